// TEditorHost: the window services the editing tools need from the main
// window: its editors, read-outs, actions, the owner of their dialogs and the
// document's changed flag. The main window implements it, the tools' tests
// with a small double. Commands of the window itself are not here: the
// window's action table carries them, keys included. The tools act on the
// visible editor only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "settings/laz_languages.h"

class QAction;
class QLabel;
class QWidget;
class TSourceEditor;
struct TStatusReadouts;

class TEditorHost {
public:
  static constexpr int i4SlotCount = i4LanguageCount;

  virtual ~TEditorHost() = default;

  // The visible language editor (the main window's SE); never null once the window is built.
  virtual TSourceEditor *VisibleEditor() const = 0;
  // The sixteen language slots in their fixed order, SEANY first; their
  // macro recorders are srany, srpas, ... srbas in the same order. A slot's
  // editor may be made on first use: null until then.
  virtual const std::array<TSourceEditor *, i4SlotCount> &Slots() const = 0;
  // The main window: owner of the dialogs and boxes, and the window whose
  // keys the key preview sees first.
  virtual QWidget *HostWindow() = 0;
  // The diagnostic read-outs under the editor; a host without them leaves
  // them all null.
  virtual const TStatusReadouts &Readouts() const;
  // A toolbar button ("tbStopRecord") by component name; null when there is none.
  virtual QAction *Action(const std::string &p_saName) const = 0;

  // The document record's changed flag.
  virtual bool bFileChanged() const = 0;
  virtual void SetFileChanged(bool p_bValue) = 0;
};
