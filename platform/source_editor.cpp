// TSourceEditor: construction, text as bytes, positions, selection, undo,
// clipboard, bookmarks and change markers.
#include "platform/source_editor.h"

#include <Qsci/qscicommandset.h>

#include <QScrollBar>

#include <algorithm>
#include <cstring>
#include <exception>
#include <utility>

#include <QAccessible>

#include "platform/editor_accessibility.h"
#include "platform/editor_decorations.h"
#include "platform/editor_gutter.h"
#include "platform/macro_recorder.h"
#include "platform/sci_call.h"
#include "settings/laz_settings.h"

namespace {

using B = QsciScintillaBase;

}  // namespace

// The initial line break, and the EOL mode set from it in pvt_ConfigureBase.
std::string TSourceEditor::pvt_saPlatformLineBreak() {
#ifdef Q_OS_WIN
  return "\r\n";
#else
  return "\n";
#endif
}

TSourceEditor::TSourceEditor(TEditorKind p_Kind, QWidget *p_Parent)
    : QsciScintilla(p_Parent), pvt_Kind(p_Kind) {
  pvt_ConfigureBase();
}

TSourceEditor::~TSourceEditor() = default;

void TSourceEditor::pvt_ConfigureBase() {
  TLayoutBatch batch(*this);
  InstallEditorAccessibility();
  // With UTF-8 on, Scintilla positions are byte offsets into the same bytes that saText returns.
  setUtf8(true);
  // Only the program's own key table reaches editor commands.
  standardCommands()->clearKeys();
  standardCommands()->clearAlternateKeys();
  // Both QScintilla's command set and Scintilla's own key map are emptied.
  SciCall(*this, SCI_CLEARALLCMDKEYS);

  setBraceMatching(NoBraceMatch);  // brackets are drawn by the decorations
  setFolding(NoFoldStyle);
  // Scintilla unfolds and refolds by itself when the fold structure changes. Margin clicks are
  // left to pvt_OnMarginClicked.
  SciCall(*this, SCI_SETAUTOMATICFOLD, SC_AUTOMATICFOLD_SHOW | SC_AUTOMATICFOLD_CHANGE);
  SciCall(*this, SCI_SETFOLDFLAGS, SC_FOLDFLAG_LINEAFTER_CONTRACTED);
  // Inserts and deletes only: fold levels and styling are Scintilla's own
  // business, and every report costs a signal.
  SciCall(*this, SCI_SETMODEVENTMASK, SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT);
  SciCall(*this, SCI_SETCARETSTICKY, 0);
  SciCall(*this, SCI_SETSCROLLWIDTH, 1);
  // No annotations are ever shown. QScintilla switches them on, and then
  // every insert walks each line it brought to size the line's annotation.
  SciCall(*this, SCI_ANNOTATIONSETVISIBLE, ANNOTATION_HIDDEN);

  // pvt_saLineBreak and the EOL mode are kept in step here and in ConvertLineBreaks.
  pvt_saLineBreak = pvt_saPlatformLineBreak();
  SciCall(*this, SCI_SETEOLMODE, pvt_saLineBreak == "\r\n" ? SC_EOL_CRLF : SC_EOL_LF);

  pvt_Gutter = std::make_unique<TEditorGutter>(*this, pvt_Kind == TEditorKind::PlainText ? 59 : 57);
  pvt_Decorations = std::make_unique<TEditorDecorations>(*this);
  // The output pane gets no macro recorder.
  if (pvt_Kind != TEditorKind::OutputPane) pvt_Recorder = new TMacroRecorder(*this);

  // Inside an edit scope the after-the-fact reports are masked, so pvt_EndEdits emits Change once
  // for the whole scope.
  connect(this, &QsciScintilla::textChanged, this, [this] { emit Change(this); });
  connect(this, &QsciScintilla::linesChanged, this, [this] { pvt_Gutter->LinesChanged(); });
  connect(this, &QsciScintilla::marginClicked, this, &TSourceEditor::pvt_OnMarginClicked);
  connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
          [this](int p_i4Pos, int p_i4Type, const char *, int p_i4Length, int p_i4LinesAdded, int, int, int, int,
                 int) { pvt_OnModified(p_i4Pos, p_i4Type, p_i4Length, p_i4LinesAdded);
          });
  connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, &TSourceEditor::pvt_OnUpdateUI);
  // Zero adds no update flags; it only queues the follow-up, so StateChanged reports the new
  // modified state.
  connect(this, &QsciScintillaBase::SCN_SAVEPOINTREACHED, this, [this] { pvt_OnUpdateUI(0); });
  connect(this, &QsciScintillaBase::SCN_SAVEPOINTLEFT, this, [this] { pvt_OnUpdateUI(0); });
  connect(verticalScrollBar(), &QScrollBar::sliderMoved, this, &TSourceEditor::pvt_ShowScrollHint);

  // Design-time look: the language slots and the output pane use a 13-pixel
  // Courier New without antialiasing, the plain-text slot a 12-pixel Courier.
  TWDFont font;
  // Traced per kind: Language gets "Courier New", -13, quality 3. PlainText gets "Courier", 12,
  // quality 4. OutputPane gets "courier", 12, quality 3.
  font.Name = pvt_Kind == TEditorKind::Language ? "Courier New" : "Courier";
  font.Height = pvt_Kind == TEditorKind::Language ? -13 : 12;
  font.Pitch = 2;
  font.Quality = pvt_Kind == TEditorKind::PlainText ? 4 : 3;
  if (pvt_Kind == TEditorKind::OutputPane) font.Name = "courier";
  SetEditorFont(font);
  SetBackgroundColor(static_cast<std::int32_t>(0x80000005u));  // the window colour of the palette

  // The component's own option set until settings are applied.
  TWDOptions options;
  TWDOptions2 options2;
  // Index i sets option i, so this order must follow the TEditorOption enumeration. The
  // static_assert checks only the count.
  const bool flags[] = {
      options.AltSetsColumnMode, options.AutoIndent, options.AutoIndentOnPaste,
      options.AutoSizeMaxScrollWidth, options.BracketHighlight, options.DisableScrollArrows,
      options.DoubleClickSelectsLine, options.DragDropEditing, options.DropFiles,
      options.EnhanceHomeKey, options.GroupUndo, options.HalfPageScroll, options.HideRightMargin,
      options.HideShowScrollBars, options.KeepCaretX, options.NoCaret, options.NoSelection,
      options.PersistentCaret, options.RightMouseMovesCursor, options.ScrollByOneLess,
      options.ScrollHintFollows, options.ScrollPastEof, options.ScrollPastEol,
      options.ShowCtrlMouseLinks, options.ShowScrollHint, options.ShowSpecialChars,
      options.SmartTabDelete, options.SmartTabs, options.SpacesToTabs, options.TabIndent,
      options.TabsToSpaces, options.TrimTrailingSpaces, options2.CaretSkipsSelection,
      options2.AlwaysHideVisibleCaret, options2.EnhanceEndKey, options2.FoldedCopyPaste,
      options2.PersistentBlock, options2.OverwriteBlock, options2.AutoHideCursor,
  };
  static_assert(std::size(flags) == static_cast<size_t>(TEditorOption::Count));
  for (int i = 0; i < i4EditorOptionCount; ++i) SetOption(static_cast<TEditorOption>(i), flags[i]);

  SetTabWidthColumns(8);
  SetBlockIndent(2);
  SetRightEdge(80);
  SetRightEdgeColor(12632256);  // silver
  SetSelectedColor(TWDAttri(clHighlight, clHighlightText, clNone));
  SetScrollBarsStyle(3);

  // ClearText lifts read-only briefly, so the pane can still be emptied.
  if (pvt_Kind == TEditorKind::OutputPane) setReadOnly(true);
}

// ------------------------------------------------------------------ text

std::string TSourceEditor::saText() const {
  const long i8Length = SciCall(*this, SCI_GETLENGTH);
  // An empty buffer returns without asking for the pointer. The pointer stays valid only until the
  // next change, so it is copied at once.
  if (i8Length <= 0) return {};
  // The buffer as one block; the copy is the only pass over the bytes.
  const char *lpText = static_cast<const char *>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
  return std::string(lpText, static_cast<size_t>(i8Length));
}

std::string TSourceEditor::saLineBreak() const { return pvt_saLineBreak; }

void TSourceEditor::ClearText() {
  TEditScope edits(*this);
  // Read-only is lifted for the clear and then restored, so a read-only editor can still be
  // emptied.
  const bool bReadOnly = isReadOnly();
  if (bReadOnly) SciCall(*this, SCI_SETREADONLY, 0);
  SciCall(*this, SCI_CLEARALL);
  if (bReadOnly) SciCall(*this, SCI_SETREADONLY, 1);
}

void TSourceEditor::ConvertLineBreaks(const std::string &p_saBreak) {
  // Anything other than "\r\n" or "\r" means LF; "\n\r", for instance, gives SC_EOL_LF.
  const long i8Mode = p_saBreak == "\r\n" ? SC_EOL_CRLF : p_saBreak == "\r" ? SC_EOL_CR : SC_EOL_LF;
  {
    TEditScope edits(*this);
    TUndoBlock undo(*this);
    // Done in one undo block, so a single undo reverts the whole conversion.
    SciCall(*this, SCI_CONVERTEOLS, i8Mode);
  }
  // The mode is set after the conversion, so breaks typed from now on match it.
  SciCall(*this, SCI_SETEOLMODE, i8Mode);
  pvt_saLineBreak = i8Mode == SC_EOL_CRLF ? "\r\n" : i8Mode == SC_EOL_CR ? "\r" : "\n";
  // Typing after it is a step of its own.
  pvt_i8TypingEnd = -1;
}

std::int64_t TSourceEditor::i8TextLength() const { return SciCall(*this, SCI_GETLENGTH); }

std::int32_t TSourceEditor::i4LineCount() const {
  return static_cast<std::int32_t>(SciCall(*this, SCI_GETLINECOUNT));
}

std::string TSourceEditor::saLine(std::int32_t p_i4Index) const {
  // An out-of-range index gives "". The line end excludes the line break, so the result never
  // contains one.
  if (p_i4Index < 0 || p_i4Index >= i4LineCount()) return {};
  const long i8Start = SciCall(*this, SCI_POSITIONFROMLINE, p_i4Index);
  const long i8End = SciCall(*this, SCI_GETLINEENDPOSITION, p_i4Index);
  if (i8End <= i8Start) return {};
  // One byte longer because the range copy writes a NUL, which is popped afterwards.
  std::string sa(static_cast<size_t>(i8End - i8Start) + 1, '\0');  // Scintilla adds a NUL
  SendScintilla(SCI_GETTEXTRANGE, i8Start, i8End, sa.data());
  sa.pop_back();
  return sa;
}

void TSourceEditor::SetLine(std::int32_t p_i4Index, const std::string &p_saText) {
  if (p_i4Index < 0 || p_i4Index >= i4LineCount()) return;
  TEditScope edits(*this);
  const long i8Start = SciCall(*this, SCI_POSITIONFROMLINE, p_i4Index);
  const long i8End = SciCall(*this, SCI_GETLINEENDPOSITION, p_i4Index);
  SciCall(*this, SCI_SETTARGETSTART, i8Start);
  SciCall(*this, SCI_SETTARGETEND, i8End);
  // The target is the line without its break, so the break stays. The explicit length means a NUL
  // in the text does not cut it short.
  SendScintilla(SCI_REPLACETARGET, static_cast<uintptr_t>(p_saText.size()), p_saText.data());
}

std::string TSourceEditor::saSelText() const {
  // The first answer is treated as the length plus one terminating byte. So 1 or less means no
  // selection, and the last byte is dropped after the copy.
  const long i8Size = SendScintilla(SCI_GETSELTEXT, 0UL, static_cast<void *>(nullptr));
  if (i8Size <= 1) return {};
  std::string sa(static_cast<size_t>(i8Size), '\0');
  SendScintilla(SCI_GETSELTEXT, 0UL, static_cast<void *>(sa.data()));
  sa.resize(static_cast<size_t>(i8Size - 1));
  return sa;
}

void TSourceEditor::SetSelText(const std::string &p_saText) {
  TUndoBlock undo(*this);
  // The selection is replaced by "" and the text is then added at the caret. The undo block makes
  // both one step.
  SciCallText(*this, SCI_REPLACESEL, 0, "");
  SendScintilla(SCI_ADDTEXT, static_cast<uintptr_t>(p_saText.size()), p_saText.data());
}

// ------------------------------------------------------------- positions

std::int64_t TSourceEditor::pvt_i8Clamp(std::int64_t p_i8Pos) const {
  return std::clamp<std::int64_t>(p_i8Pos, 0, i8TextLength());
}

// Positions are exposed 1-based: Scintilla byte 0 is 1. SetSelStart(0) becomes -1 and is clamped
// to 0.
std::int64_t TSourceEditor::i8SelStart() const { return SciCall(*this, SCI_GETSELECTIONSTART) + 1; }

std::int64_t TSourceEditor::i8SelEnd() const { return SciCall(*this, SCI_GETSELECTIONEND) + 1; }

void TSourceEditor::SetSelStart(std::int64_t p_i8Pos) {
  SciCall(*this, SCI_SETEMPTYSELECTION, pvt_i8Clamp(p_i8Pos - 1));
  SciCall(*this, SCI_SCROLLCARET);
  SciCall(*this, SCI_CHOOSECARETX);  // up and down start from here
  // The remembered line selection no longer matches what is shown, so it is cleared.
  pvt_LineSel = TLineSelection{};
  pvt_CheckCaretLine();
}

void TSourceEditor::SetSelEnd(std::int64_t p_i8Pos) {
  // The selection start is used as anchor. A selection dragged backwards from 10 to 5 (0-based),
  // followed by SetSelEnd(21), selects 5..20.
  const long i8Anchor = SciCall(*this, SCI_GETSELECTIONSTART);
  SciCall(*this, SCI_SETSEL, i8Anchor, pvt_i8Clamp(p_i8Pos - 1));
  SciCall(*this, SCI_CHOOSECARETX);
  pvt_LineSel = TLineSelection{};
  pvt_CheckCaretLine();
}

TTextPoint TSourceEditor::pvt_PointOf(std::int64_t p_i8Pos, std::int64_t p_i8Virtual) const {
  // The column the user sees: a column block lines up on these, not on bytes.
  const long i8Line = SciCall(*this, SCI_LINEFROMPOSITION, p_i8Pos);
  const long i8Column = SciCall(*this, SCI_GETCOLUMN, p_i8Pos);
  return TTextPoint{static_cast<std::int32_t>(i8Column + p_i8Virtual + 1), static_cast<std::int32_t>(i8Line + 1)};
}

TTextPoint TSourceEditor::BlockBegin() const {
  // In a rectangle, each corner includes virtual space. Begin takes the smaller x and y, End the
  // larger, whichever way it was dragged.
  if (SciCall(*this, SCI_SELECTIONISRECTANGLE)) {
    const TTextPoint a = pvt_PointOf(SciCall(*this, SCI_GETRECTANGULARSELECTIONANCHOR),
                                     SciCall(*this, SCI_GETRECTANGULARSELECTIONANCHORVIRTUALSPACE));
    const TTextPoint c = pvt_PointOf(SciCall(*this, SCI_GETRECTANGULARSELECTIONCARET),
                                     SciCall(*this, SCI_GETRECTANGULARSELECTIONCARETVIRTUALSPACE));
    return TTextPoint{std::min(a.i4X, c.i4X), std::min(a.i4Y, c.i4Y)};
  }
  const long i8Start = SciCall(*this, SCI_GETSELECTIONSTART);
  const bool bEmpty = SciCall(*this, SCI_GETSELECTIONEMPTY) != 0;
  // Virtual space counts only when the selection is empty, because only then is the start also the
  // caret.
  return pvt_PointOf(i8Start, bEmpty ? SciCall(*this, SCI_GETSELECTIONNCARETVIRTUALSPACE, 0) : 0);
}

TTextPoint TSourceEditor::BlockEnd() const {
  if (SciCall(*this, SCI_SELECTIONISRECTANGLE)) {
    const TTextPoint a = pvt_PointOf(SciCall(*this, SCI_GETRECTANGULARSELECTIONANCHOR),
                                     SciCall(*this, SCI_GETRECTANGULARSELECTIONANCHORVIRTUALSPACE));
    const TTextPoint c = pvt_PointOf(SciCall(*this, SCI_GETRECTANGULARSELECTIONCARET),
                                     SciCall(*this, SCI_GETRECTANGULARSELECTIONCARETVIRTUALSPACE));
    return TTextPoint{std::max(a.i4X, c.i4X), std::max(a.i4Y, c.i4Y)};
  }
  const long i8End = SciCall(*this, SCI_GETSELECTIONEND);
  const long i8Caret = SciCall(*this, SCI_GETCURRENTPOS);
  // Virtual space counts only when the caret is at the end of the selection.
  return pvt_PointOf(i8End, i8Caret == i8End ? SciCall(*this, SCI_GETSELECTIONNCARETVIRTUALSPACE, 0) : 0);
}

TTextPoint TSourceEditor::CaretXY() const {
  return pvt_PointOf(SciCall(*this, SCI_GETCURRENTPOS), SciCall(*this, SCI_GETSELECTIONNCARETVIRTUALSPACE, 0));
}

bool TSourceEditor::bSelAvail() const { return SciCall(*this, SCI_GETSELECTIONEMPTY) == 0; }

TSelectionMode TSourceEditor::SelectionMode() const {
  // A rectangle in Scintilla always reads as Column, whatever pvt_SelMode holds.
  if (SciCall(*this, SCI_SELECTIONISRECTANGLE)) return TSelectionMode::Column;
  return pvt_SelMode;
}

void TSourceEditor::SetSelectionMode(TSelectionMode p_Mode) {
  if (p_Mode == TSelectionMode::Current) return;
  pvt_SelMode = p_Mode;
  pvt_bAltColumnDrag = false;
  const bool bRect = SciCall(*this, SCI_SELECTIONISRECTANGLE) != 0;
  long i8Anchor = SciCall(*this, SCI_GETANCHOR);
  long i8Caret = SciCall(*this, SCI_GETCURRENTPOS);
  if (bRect) {
    i8Anchor = SciCall(*this, SCI_GETRECTANGULARSELECTIONANCHOR);
    i8Caret = SciCall(*this, SCI_GETRECTANGULARSELECTIONCARET);
  }
  // When the shown selection is the widened one pvt_ShowLineSelection made, the positions the user
  // actually chose are used instead. Leaving Line mode therefore restores them.
  if (pvt_LineSel.i8ShownAnchor == i8Anchor && pvt_LineSel.i8ShownCaret == i8Caret) {
    i8Anchor = pvt_LineSel.i8Anchor;
    i8Caret = pvt_LineSel.i8Caret;
  }
  pvt_LineSel = TLineSelection{};
  switch (p_Mode) {
    case TSelectionMode::Column:
      // An empty stream selection stays as it is; only pvt_SelMode records the mode.
      if (i8Anchor != i8Caret || bRect) {
        SciCall(*this, SCI_SETRECTANGULARSELECTIONCARET, i8Caret);
        SciCall(*this, SCI_SETRECTANGULARSELECTIONANCHOR, i8Anchor);
      }
      break;
    case TSelectionMode::Line:
      if (i8Anchor != i8Caret) pvt_ShowLineSelection(i8Anchor, i8Caret);
      break;
    default:
      // Leaving a rectangle gives a plain selection between the same anchor and caret.
      if (bRect) SciCall(*this, SCI_SETSEL, i8Anchor, i8Caret);
      break;
  }
}

void TSourceEditor::SetDefaultSelectionMode(TSelectionMode p_Mode) {
  if (p_Mode == TSelectionMode::Current) return;
  pvt_DefaultSelMode = p_Mode;
  SetSelectionMode(p_Mode);
}

void TSourceEditor::pvt_ShowLineSelection(std::int64_t p_i8Anchor, std::int64_t p_i8Caret) {
  const long i8Lines = SciCall(*this, SCI_GETLINECOUNT);
  const long i8AnchorLine = SciCall(*this, SCI_LINEFROMPOSITION, p_i8Anchor);
  const long i8CaretLine = SciCall(*this, SCI_LINEFROMPOSITION, p_i8Caret);
  auto lineStart = [&](long p_i8Line) {
    return p_i8Line >= i8Lines ? SciCall(*this, SCI_GETLENGTH) : SciCall(*this, SCI_POSITIONFROMLINE, p_i8Line);
  };
  long i8ShownAnchor, i8ShownCaret;
  if (p_i8Caret >= p_i8Anchor) {
    i8ShownAnchor = lineStart(i8AnchorLine);
    i8ShownCaret = lineStart(i8CaretLine + 1);
  } else {
    i8ShownAnchor = lineStart(i8AnchorLine + 1);
    i8ShownCaret = lineStart(i8CaretLine);
  }
  SciCall(*this, SCI_SETSEL, i8ShownAnchor, i8ShownCaret);
  pvt_LineSel = TLineSelection{p_i8Anchor, p_i8Caret, i8ShownAnchor, i8ShownCaret};
}

// ------------------------------------------------------ undo, clipboard

// An undo block is an edit scope too, so the edits of other code grouped
// in one are cheap as well.
void TSourceEditor::BeginUndoBlock() {
  // Each begin needs one matching EndUndoBlock; nesting is counted in pvt_i4EditDepth.
  SciCall(*this, SCI_BEGINUNDOACTION);
  pvt_BeginEdits();
}

void TSourceEditor::EndUndoBlock() {
  SciCall(*this, SCI_ENDUNDOACTION);
  pvt_EndEdits();
}

void TSourceEditor::Undo() {
  // Undo and redo run in an edit scope, so gutter marks and Change come once at its end.
  TEditScope edits(*this);
  SciCall(*this, SCI_UNDO);
  pvt_FollowFirstLineBreak();
}

void TSourceEditor::Redo() {
  TEditScope edits(*this);
  SciCall(*this, SCI_REDO);
  pvt_FollowFirstLineBreak();
}

bool TSourceEditor::bCanUndo() const { return SciCall(*this, SCI_CANUNDO) != 0; }
bool TSourceEditor::bCanRedo() const { return SciCall(*this, SCI_CANREDO) != 0; }

void TSourceEditor::CutToClipboard() {
  TEditScope edits(*this);
  SciCall(*this, SCI_CUT);
}

// Copying changes no text, so it needs no edit scope.
void TSourceEditor::CopyToClipboard() { SciCall(*this, SCI_COPY); }

void TSourceEditor::PasteFromClipboard() {
  TEditScope edits(*this);
  pvt_Paste();
}
void TSourceEditor::SelectAll() { SciCall(*this, SCI_SELECTALL); }

// ------------------------------------------------------------- bookmarks

void TSourceEditor::SetBookmark(int p_i4Mark, std::int32_t p_i4Line, std::int32_t p_i4Column) {
  pvt_Gutter->SetBookmark(p_i4Mark, p_i4Line, p_i4Column);
}

void TSourceEditor::ClearBookmark(int p_i4Mark) { pvt_Gutter->ClearBookmark(p_i4Mark); }

bool TSourceEditor::bGetBookmark(int p_i4Mark, std::int32_t &p_i4Line, std::int32_t &p_i4Column) const {
  return pvt_Gutter->bBookmark(p_i4Mark, p_i4Line, p_i4Column);
}

void TSourceEditor::ToggleBookmark(int p_i4Mark) {
  const long i8Caret = SciCall(*this, SCI_GETCURRENTPOS);
  const auto i4Line = static_cast<std::int32_t>(SciCall(*this, SCI_LINEFROMPOSITION, i8Caret));
  std::int32_t i4OldLine = -1, i4OldColumn = 0;
  // Toggling on the line that holds the mark clears it. On any other line the mark moves to the
  // caret, with its column as a byte offset from the line start.
  if (bGetBookmark(p_i4Mark, i4OldLine, i4OldColumn) && i4OldLine == i4Line) {
    ClearBookmark(p_i4Mark);
    return;
  }
  const long i8LineStart = SciCall(*this, SCI_POSITIONFROMLINE, i4Line);
  SetBookmark(p_i4Mark, i4Line, static_cast<std::int32_t>(i8Caret - i8LineStart));
}

bool TSourceEditor::GotoBookmark(int p_i4Mark) {
  std::int32_t i4Line = 0, i4Column = 0;
  if (!bGetBookmark(p_i4Mark, i4Line, i4Column)) return false;
  const long i8Start = SciCall(*this, SCI_POSITIONFROMLINE, i4Line);
  const long i8End = SciCall(*this, SCI_GETLINEENDPOSITION, i4Line);
  SciCall(*this, SCI_ENSUREVISIBLEENFORCEPOLICY, i4Line);
  // The column is clamped to the line end, so a line shortened since still gets the caret.
  SciCall(*this, SCI_GOTOPOS, std::min(i8Start + i4Column, i8End));
  return true;
}

int TSourceEditor::i4BookmarkAtLine(std::int32_t p_i4Line) const { return pvt_Gutter->i4BookmarkAtLine(p_i4Line); }

// -------------------------------------------------------- change markers

TLineChange TSourceEditor::LineChange(std::int32_t p_i4Line) const { return pvt_Gutter->Change(p_i4Line); }

void TSourceEditor::MarkSaved() {
  // A pending edit is completed first, so its marks exist before the gutter records the saved
  // state.
  pvt_FinishPendingEdit();
  pvt_Gutter->MarkSaved();
  // Undo stops at the saved text, and reaching it again reads as unmodified.
  SciCall(*this, SCI_SETSAVEPOINT);
  pvt_bSavePointValid = true;
  pvt_i8TypingEnd = -1;
}

bool TSourceEditor::bModified() const {
  // Modified when no save point is valid, when undo collection is off, or when Scintilla reports a
  // change since the save point.
  return !pvt_bSavePointValid || !SciCall(*this, SCI_GETUNDOCOLLECTION) || SciCall(*this, SCI_GETMODIFY) != 0;
}

int TSourceEditor::i4GutterWidth() const { return pvt_Gutter->i4Width(); }

int TSourceEditor::i4GutterPartWidth(TGutterPart p_Part) const {
  return pvt_Gutter->i4PartWidth(static_cast<TEditorGutter::TPart>(p_Part));
}

// ------------------------------------------------------ notifications

void TSourceEditor::pvt_OnModified(int p_i4Pos, int p_i4Type, int p_i4Length, int p_i4LinesAdded) {
  // Before-events arrive only inside edit scopes, where pvt_BeginEdits asks for them. Each one
  // completes the edit before it and stores itself as pending. While loading, marks are skipped,
  // but pvt_bChangedInScope is still set, so Change is emitted.
  if (p_i4Type & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE)) {
    // Inside an edit scope: the edit reported before is complete by now.
    pvt_FinishPendingEdit();
    pvt_bChangedInScope = true;
    if (pvt_bLoading) return;
    pvt_i8PendingPos = p_i4Pos;
    pvt_i8PendingInserted = (p_i4Type & SC_MOD_BEFOREINSERT) ? p_i4Length : 0;
    // Scintilla moves the markers of removed lines onto the line that stays.
    pvt_bPendingJoin = (p_i4Type & SC_MOD_BEFOREDELETE) && p_i4Length > 0 &&
                       SciCall(*this, SCI_LINEFROMPOSITION, p_i4Pos + p_i4Length) >
                           SciCall(*this, SCI_LINEFROMPOSITION, p_i4Pos);
    if ((p_i4Type & SC_MOD_BEFOREDELETE) && QAccessible::isActive()) {
      // Gone once the edit is over.
      pvt_i4RemovedOffset = i4AccessOffset(*this, p_i4Pos);
      // Read now, because the text is gone once the delete is done.
      std::string sa(static_cast<size_t>(p_i4Length) + 1, '\0');
      SendScintilla(SCI_GETTEXTRANGE, p_i4Pos, p_i4Pos + p_i4Length, sa.data());
      pvt_Removed = QString::fromUtf8(sa.data(), p_i4Length);
    }
    // Edits made by trimming do not count, so trimming does not put the edited-line marker back.
    if (!pvt_bTrimming) pvt_bEditedSinceCheck = true;
    return;
  }
  if (pvt_bLoading) return;
  if (!(p_i4Type & (SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT))) return;
  // Outside a scope the report comes after the edit. A delete that removed lines (lines added
  // below zero) is a join.
  pvt_MarkEdited(p_i4Pos, (p_i4Type & SC_MOD_INSERTTEXT) ? p_i4Length : 0,
                 (p_i4Type & SC_MOD_DELETETEXT) && p_i4LinesAdded < 0);
  if (!pvt_bTrimming) pvt_bEditedSinceCheck = true;
}

void TSourceEditor::pvt_MarkEdited(std::int64_t p_i8Pos, std::int64_t p_i8Inserted, bool p_bJoined) {
  const auto i4First = static_cast<std::int32_t>(SciCall(*this, SCI_LINEFROMPOSITION, p_i8Pos));
  // When the joined-away line carried the edited-line marker, the gutter returns its handle, and
  // this line becomes the one tracked.
  if (p_bJoined) {
    const int i4EditedHandle = pvt_Gutter->i4MarkJoinedLine(i4First);
    if (i4EditedHandle >= 0) {
      pvt_i4EditedLineHandle = i4EditedHandle;
      pvt_i8EditedLineSeen = i4First;
    }
    return;
  }
  std::int32_t i4Last = i4First;
  if (p_i8Inserted > 0)
    i4Last = static_cast<std::int32_t>(SciCall(*this, SCI_LINEFROMPOSITION, p_i8Pos + p_i8Inserted));
  pvt_Gutter->MarkModified(i4First, i4Last);
}

void TSourceEditor::pvt_FinishPendingEdit() {
  if (pvt_i8PendingPos < 0) return;
  // The pending state is reset before anything is called, so a report arriving meanwhile starts
  // clean. pvt_i8PendingInserted is left as is; each new pending edit sets it again.
  const std::int64_t i8Pos = std::exchange(pvt_i8PendingPos, -1);
  const int i4RemovedOffset = std::exchange(pvt_i4RemovedOffset, -1);
  const QString removed = std::exchange(pvt_Removed, QString());
  pvt_MarkEdited(i8Pos, pvt_i8PendingInserted, std::exchange(pvt_bPendingJoin, false));
  if (!QAccessible::isActive()) return;
  // Scintilla's own reports of these edits were left out, and with them
  // QScintilla's messages to assistive technology.
  if (pvt_i8PendingInserted > 0) {
    // Read after the insert is complete. Only one event goes out per edit: an insert, or else a
    // removal.
    std::string sa(static_cast<size_t>(pvt_i8PendingInserted) + 1, '\0');
    SendScintilla(SCI_GETTEXTRANGE, static_cast<long>(i8Pos), static_cast<long>(i8Pos + pvt_i8PendingInserted),
                  sa.data());
    QAccessibleTextInsertEvent ev(this, i4AccessOffset(*this, i8Pos),
                                  QString::fromUtf8(sa.data(), static_cast<qsizetype>(pvt_i8PendingInserted)));
    QAccessible::updateAccessibility(&ev);
  } else if (i4RemovedOffset >= 0) {
    QAccessibleTextRemoveEvent ev(this, i4RemovedOffset, removed);
    QAccessible::updateAccessibility(&ev);
  }
}

void TSourceEditor::pvt_ReportCaret() {
  if (!QAccessible::isActive()) return;
  const long i8Caret = SciCall(*this, SCI_GETCURRENTPOS);
  const long i8Anchor = SciCall(*this, SCI_GETANCHOR);
  // Nothing is reported unless the caret or anchor has moved since the last report.
  if (i8Caret == pvt_i8ReportedCaret && i8Anchor == pvt_i8ReportedAnchor) return;
  pvt_i8ReportedCaret = i8Caret;
  pvt_i8ReportedAnchor = i8Anchor;
  const int i4Caret = i4AccessOffset(*this, i8Caret);
  if (i8Anchor == i8Caret) {
    QAccessibleTextCursorEvent ev(this, i4Caret);
    QAccessible::updateAccessibility(&ev);
    return;
  }
  const int i4Anchor = i4AccessOffset(*this, i8Anchor);
  QAccessibleTextSelectionEvent ev(this, std::min(i4Anchor, i4Caret), std::max(i4Anchor, i4Caret));
  ev.setCursorPosition(i4Caret);
  QAccessible::updateAccessibility(&ev);
}

void TSourceEditor::pvt_BeginEdits() {
  // Only the outermost scope saves and swaps the mask; nested ones only count depth.
  if (pvt_i4EditDepth++ > 0) return;
  pvt_i8OuterMask = SciCall(*this, SCI_GETMODEVENTMASK);
  // Whatever else is asked for stays; the after-the-fact reports go, also
  // the ones that would come through a "performed by" flag.
  const long i8After = SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT | SC_PERFORMED_USER | SC_PERFORMED_UNDO |
                       SC_PERFORMED_REDO;
  SciCall(*this, SCI_SETMODEVENTMASK, (pvt_i8OuterMask & ~i8After) | SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE);
}

void TSourceEditor::pvt_EndEdits() noexcept {
  // An End without a Begin is ignored. The outer mask is restored before the pending edit is
  // completed and Change is emitted, and only if something changed in the scope.
  if (pvt_i4EditDepth == 0 || --pvt_i4EditDepth > 0) return;
  SciCall(*this, SCI_SETMODEVENTMASK, pvt_i8OuterMask);
  // Often reached from a destructor: a failing handler must not end the program.
  try {
    pvt_FinishPendingEdit();
    if (!std::exchange(pvt_bChangedInScope, false)) return;
    pvt_Gutter->LinesChanged();
    emit Change(this);
  } catch (const std::exception &e) {
    qWarning("TSourceEditor edit: %s", e.what());
  } catch (...) {
    qWarning("TSourceEditor edit: unknown error");
  }
}

void TSourceEditor::pvt_OnUpdateUI(int p_i4Updated) {
  // Scintilla may report this while painting: the follow-up work, which can
  // change the selection or the text, runs right after instead.
  pvt_i4PendingUpdate |= p_i4Updated;
  if (pvt_bUpdatePosted) return;
  pvt_bUpdatePosted = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        pvt_bUpdatePosted = false;
        const int i4Updated = std::exchange(pvt_i4PendingUpdate, 0);
        try {
          // With NoSelection on, any selection collapses to the caret.
          if (bOption(TEditorOption::NoSelection) && !SciCall(*this, SCI_GETSELECTIONEMPTY))
            SciCall(*this, SCI_SETEMPTYSELECTION, SciCall(*this, SCI_GETCURRENTPOS));
          if ((i4Updated & SC_UPDATE_V_SCROLL) && bOption(TEditorOption::AlwaysVisibleCaret))
            SciCall(*this, SCI_MOVECARETINSIDEVIEW);
          pvt_Decorations->UpdateBrackets();
          pvt_CheckCaretLine();
          pvt_ReportCaret();
          emit StateChanged(this);
        } catch (const std::exception &e) {
          qWarning("TSourceEditor: %s", e.what());
        }
      },
      Qt::QueuedConnection);
}

void TSourceEditor::pvt_CheckCaretLine() {
  const auto i4Caret = static_cast<std::int32_t>(
      SciCall(*this, SCI_LINEFROMPOSITION, SciCall(*this, SCI_GETCURRENTPOS)));
  pvt_i4CaretLine = i4Caret;
  const long i8Edited = pvt_i8EditedLine();
  // When the caret has left the edited line, its marker goes, and trailing blanks are trimmed
  // there if the option is on. Trimming runs before a new marker is placed, and it does not set
  // pvt_bEditedSinceCheck.
  if (i8Edited >= 0 && i8Edited != i4Caret) {
    SciCall(*this, SCI_MARKERDELETE, i8Edited, TEditorGutter::i4MarkEditedLine);
    pvt_i4EditedLineHandle = -1;
    if (bOption(TEditorOption::TrimTrailingSpaces)) pvt_TrimLine(static_cast<std::int32_t>(i8Edited));
  }
  if (pvt_bEditedSinceCheck) {
    pvt_bEditedSinceCheck = false;
    // After an edit, the marker goes on the caret line unless one is still tracked.
    if (pvt_i4EditedLineHandle < 0) {
      pvt_i4EditedLineHandle =
          static_cast<int>(SciCall(*this, SCI_MARKERADD, i4Caret, TEditorGutter::i4MarkEditedLine));
      pvt_i8EditedLineSeen = i4Caret;
    }
  }
}

long TSourceEditor::pvt_i8EditedLine() {
  if (pvt_i4EditedLineHandle < 0) return -1;
  // Scintilla finds a marker by its handle by walking every line; this one
  // is nearly always where it was last seen or next to it.
  const long i8Lines = SciCall(*this, SCI_GETLINECOUNT);
  // When a line is inserted above, the marker moves from 7 to 8 and is found at seen+1. Otherwise
  // the handle lookup runs, and -1 drops the handle.
  for (const long i8Line : {pvt_i8EditedLineSeen, pvt_i8EditedLineSeen - 1, pvt_i8EditedLineSeen + 1}) {
    if (i8Line >= 0 && i8Line < i8Lines &&
        (SciCall(*this, SCI_MARKERGET, i8Line) & (1L << TEditorGutter::i4MarkEditedLine)))
      return pvt_i8EditedLineSeen = i8Line;
  }
  const long i8Line = SciCall(*this, SCI_MARKERLINEFROMHANDLE, pvt_i4EditedLineHandle);
  if (i8Line < 0) pvt_i4EditedLineHandle = -1;
  else pvt_i8EditedLineSeen = i8Line;
  return i8Line;
}

void TSourceEditor::TrimEditedLine() {
  const long i8Line = pvt_i8EditedLine();
  if (i8Line >= 0 && bOption(TEditorOption::TrimTrailingSpaces)) pvt_TrimLine(static_cast<std::int32_t>(i8Line));
}

void TSourceEditor::pvt_TrimLine(std::int32_t p_i4Line) {
  const long i8Start = SciCall(*this, SCI_POSITIONFROMLINE, p_i4Line);
  const long i8End = SciCall(*this, SCI_GETLINEENDPOSITION, p_i4Line);
  long i8Pos = i8End;
  // Walks back over spaces and tabs. For "ab  \t" it stops after "b" and deletes 3 bytes. Nothing
  // to trim, or a read-only editor, returns untouched.
  while (i8Pos > i8Start) {
    const char ch = static_cast<char>(SciCall(*this, SCI_GETCHARAT, i8Pos - 1));
    if (ch != ' ' && ch != '\t') break;
    --i8Pos;
  }
  if (i8Pos == i8End || isReadOnly()) return;
  TEditScope edits(*this);
  pvt_bTrimming = true;
  // pvt_bTrimming is reset before a throw passes on, so later edits count again.
  try {
    SciCall(*this, SCI_DELETERANGE, i8Pos, i8End - i8Pos);
  } catch (...) {
    pvt_bTrimming = false;
    throw;
  }
  pvt_bTrimming = false;
}

void TSourceEditor::pvt_OnMarginClicked(int p_i4Margin, int p_i4Line, Qt::KeyboardModifiers p_State) {
  (void)p_State;
  try {
    // A click on a fold header in the fold margin contracts or expands it. Any margin then emits
    // GutterClick with a 1-based line and the press position kept in pvt_i4PressX and
    // pvt_i4PressY.
    if (p_i4Margin == TEditorGutter::gpFold) {
      const long i8Level = SciCall(*this, SCI_GETFOLDLEVEL, p_i4Line);
      if (i8Level & SC_FOLDLEVELHEADERFLAG) {
        if (SciCall(*this, SCI_GETFOLDEXPANDED, p_i4Line)) pvt_ContractFold(p_i4Line);
        else SciCall(*this, SCI_FOLDLINE, p_i4Line, SC_FOLDACTION_EXPAND);
      }
    }
    emit GutterClick(this, pvt_i4PressX, pvt_i4PressY, p_i4Line + 1, i4BookmarkAtLine(p_i4Line));
  } catch (const std::exception &e) {
    qWarning("TSourceEditor: %s", e.what());
  }
}
