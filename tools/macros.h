// Keystroke macros: each language editor has its own recorder (record with
// Shift+Ctrl+R, play back with Shift+F5); the toolbar's stop button follows
// their state changes and stops them all.
#pragma once

#include <QObject>

class TEditorHost;
class TMacroRecorder;
class TSourceEditor;

class TMacroTools : public QObject {
  Q_OBJECT

public:
  explicit TMacroTools(TEditorHost &p_Host);

  // Fixes the recorders' keys and reports their state changes to
  // sranyStateChange, guarded: of every slot made so far, or of one made later.
  void Bind();
  void Bind(TSourceEditor &p_Editor);

  // Any recorder's state changed.
  void sranyStateChange(TMacroRecorder *p_Sender);
  // Inverts tbStopRecord: a recording's start enables it, its end disables
  // it, a replay (two changes) leaves it as it was.
  void Editor_MacroState();
  // Stops every recorder, srany first and srbas last.
  void tbStopRecordClick();

private:
  TEditorHost &pvt_Host;
};
