// Find and replace in the visible editor through the find dialog FD and the
// replace dialog RD. Literal search unless the regular expression or whole
// word box is on; a search that finds nothing reports nothing, an invalid
// pattern is reported in the dialog. Both dialogs live as long as the main
// window and keep their texts and options for the run.
#pragma once

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/editor_buffer.h"
#include "tools/pattern_search.h"

class TEditorHost;
class TfrmFind;
class TfrmReplace;
class TfrmSearchDialog;
class TSourceEditor;

class TFindReplace : public QObject {
  Q_OBJECT

public:
  explicit TFindReplace(TEditorHost &p_Host);
  ~TFindReplace() override;

  TfrmFind *FD() const;
  TfrmReplace *RD() const;

  // Edit > Find, the Find button, Ctrl+F: takes the selection as find text
  // when FD has none yet, then shows FD.
  void Editor_Find();
  // One search with FD's text and options.
  void FDFind_OnFind();
  // F3 and Edit > Find Next: direction down, then one search.
  void mnuEdit_FindNextClick();
  // Shift+F3 and Edit > Find Previous: direction up, then one search.
  void mnuEdit_FindPreviousClick();

  // Edit > Replace, Ctrl+H: as Editor_Find, for RD.
  void Editor_Replace();
  // RD's Find button.
  void RDReplace_OnFind();
  // One search with RD's text and options: greater than 0 when a match was
  // found and selected.
  std::int32_t iFind();
  // RD's Replace and Replace All buttons. Without a selection nothing happens.
  void RDReplace_OnReplace();
  // Replaces whatever is selected by RD's replace text as one undoable
  // edit; the caret ends before the inserted text.
  void ReplaceSelection();

private:
  enum class TSearchResult { Skipped, Missed, Found };
  TSearchResult pvt_Search(TfrmSearchDialog &p_Dialog);
  // The match a search with these options selects, as byte offsets; -1 when none.
  TByteRange pvt_FindLiteral(std::string_view p_svText, std::int64_t p_i8SelStart, const std::string &p_saFind,
                             bool p_bDown, const TSearchOptions &p_Options) const;
  // Replace All in one pass: the result of replacing and searching again
  // until nothing is found, resuming after each inserted text, made as one edit.
  void pvt_ReplaceAll();
  // Replace All with a regular expression or whole word, same rules.
  void pvt_ReplaceAllPattern(TPatternSearch &p_Pattern);
  // The replace text for the selection: back-references filled in when the
  // pattern is a regular expression and matches the selection.
  std::string pvt_ReplacementForSelection(const TSourceEditor &p_SE, TPatternSearch *p_lpPattern) const;
  void pvt_FocusEditor();
  // A found match is selected at once; bringing it into view waits for the
  // event loop, so a burst of searches lays out and scrolls only once.
  void pvt_SettleSelectionLater(TSourceEditor &p_SE);
  void pvt_TakeSelection(TfrmSearchDialog &p_Dialog);
  // The compiled pattern for a find text and options; kept while they stay
  // the same, so stepping through matches compiles it once.
  TPatternSearch &pvt_PatternFor(const std::string &p_saFind, const TSearchOptions &p_Options);

  TEditorHost &pvt_Host;
  QPointer<TfrmFind> pvt_lpFD;
  QPointer<TfrmReplace> pvt_lpRD;
  QPointer<TSourceEditor> pvt_lpUnsettled;  // the editor whose selection still waits
  std::int64_t pvt_i8SettleAnchor = 0, pvt_i8SettleCaret = 0;
  bool pvt_bDialogKeepsFocus = false;  // a dialog's own button searches
  std::unique_ptr<TPatternSearch> pvt_lpPattern;
  std::string pvt_saPatternFind;
  TSearchOptions pvt_PatternOptions;
};
