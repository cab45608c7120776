// TSourceEditor: the editor of the main window's language slots and of its
// output pane, one QsciScintilla with the program's own key table, gutter,
// selection modes, bookmarks, folding, macro recorder and settings.
//
// Text goes in and out as bytes (std::string), byte-exact: NUL bytes,
// invalid UTF-8 and any line breaks survive a round trip. Positions are
// 1-based byte offsets into that text (a CR LF counts two).
//
// Keys: every key is first reported through KeyDown with its virtual-key
// code; a handler that sets the code to 0 takes the key and the editor does
// nothing with it. Then the macro recorder's keys, then the keystroke table;
// a printable key outside the table is reported through KeyPress and typed.
// QScintilla's own key map is empty.
#pragma once

#include <QPointer>
#include <QStringList>
#include <Qsci/qsciscintilla.h>

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/u01g_encoding.h"
#include "platform/editor_keystrokes.h"
#include "platform/editor_types.h"

class QsciLexer;
class TWDAttri;
class TWDBookmarkOptions;
class TWDBorderSpacing;
class TWDEditorOptions;
class TWDFont;
class TWDGutter;
class TEditorDecorations;
class TEditorGutter;
class TMacroRecorder;

class TSourceEditor : public QsciScintilla {
  Q_OBJECT

public:
  explicit TSourceEditor(TEditorKind p_Kind, QWidget *p_Parent = nullptr);
  ~TSourceEditor() override;

  TEditorKind Kind() const { return pvt_Kind; }

  // ---------------------------------------------------------------- text
  std::string saText() const;
  // Replaces the whole text and starts afresh: no undo history, no change
  // markers, bookmarks, folds or word markup; the caret at the start. In
  // large-file mode only when asked (a document moved between editors).
  void SetText(std::string_view p_saText, bool p_bLargeFile = false);
  // The same with a file's bytes, read straight into the editor's buffer.
  // On failure the editor keeps its text (the caret and scroll position
  // come back too) and p_u2IOResult holds the file code.
  bool bLoadFile(const std::string &p_saPath, std::uint16_t &p_u2IOResult);
  // The same with the file's encoding decided at its edge (see
  // u01g_encoding.h); the editor gets the text as UTF-8. With p_bDetect,
  // p_Encoding's id is the fallback for text that is not UTF-8 and comes
  // back as the encoding found (Bytes when nothing decodes without loss).
  // Without it the file is read in p_Encoding's id, its mark cut when it
  // has one (p_Encoding.bBom tells); bytes that are not text in that
  // encoding fail the load with p_u2IOResult 0 and the editor unchanged.
  bool bLoadFile(const std::string &p_saPath, std::uint16_t &p_u2IOResult, TTextEncoding &p_Encoding,
                 bool p_bDetect);
  class TTextWriter;
  // Files of more than this many bytes open in large-file mode: no style
  // buffer, no highlighting, no folding; 0 never. The mode belongs to the
  // document: an edit that shrinks it below the threshold keeps it, the
  // next text loaded or set decides afresh.
  static constexpr std::uint64_t kDefaultLargeFileBytes = 64ull * 1024 * 1024;
  void SetLargeFileBytes(std::uint64_t p_u8Bytes) { pvt_u8LargeFileBytes = p_u8Bytes; }
  std::uint64_t u8LargeFileBytes() const { return pvt_u8LargeFileBytes; }
  bool bLargeFile() const { return pvt_bLargeFile; }
  // The largest file bLoadFile takes. The engine counts positions in 32 bits
  // (a document below 2 GiB); the rest is room for editing. A larger file is
  // refused before a byte is read, with kIOResultTooLarge.
  static constexpr std::uint64_t kMaxFileBytes = 0x7fffffffull - 256ull * 1024 * 1024;
  static const std::uint16_t kIOResultTooLarge;
  // Empties the editor as one undoable edit.
  void ClearText();
  std::int64_t i8TextLength() const;
  std::int32_t i4LineCount() const;
  // Line by 0-based index, without its line break; empty beyond the end.
  std::string saLine(std::int32_t p_i4Index) const;
  // Replaces a line's text (not its line break) as one undoable edit.
  void SetLine(std::int32_t p_i4Index, const std::string &p_saText);
  std::string saSelText() const;
  // Replaces the selection (or inserts at the caret) as one undoable edit.
  void SetSelText(const std::string &p_saText);
  // The line break Enter inserts: the document's first one, else the platform's.
  std::string saLineBreak() const;
  // Every line break made p_saBreak ("\r\n", "\n" or "\r") as one undo
  // step; Enter inserts it from now on.
  void ConvertLineBreaks(const std::string &p_saBreak);

  // ----------------------------------------------------------- positions
  std::int64_t i8SelStart() const;
  // Moves the caret there and drops the selection.
  void SetSelStart(std::int64_t p_i8Pos);
  std::int64_t i8SelEnd() const;
  // Selects from SelStart to there.
  void SetSelEnd(std::int64_t p_i8Pos);
  TTextPoint BlockBegin() const;
  TTextPoint BlockEnd() const;
  TTextPoint CaretXY() const;
  bool bSelAvail() const;
  TSelectionMode SelectionMode() const;
  void SetSelectionMode(TSelectionMode p_Mode);
  TSelectionMode DefaultSelectionMode() const { return pvt_DefaultSelMode; }
  void SetDefaultSelectionMode(TSelectionMode p_Mode);

  // ------------------------------------------------------ undo, clipboard
  void BeginUndoBlock();
  void EndUndoBlock();
  void Undo();
  void Redo();
  bool bCanUndo() const;
  bool bCanRedo() const;
  void CutToClipboard();
  void CopyToClipboard();
  void PasteFromClipboard();
  void SelectAll();

  // ------------------------------------------------------------- commands
  // Runs one editor command as its key would; ecChar types p_saChar.
  void ExecuteCommand(TEditorCommand p_Command, const std::string &p_saChar = {});
  // The command a stored shortcut runs in this editor (ecNone outside its table).
  TEditorCommand CommandForKey(std::uint16_t p_u2ShortCut) const;

  // ------------------------------------------------------------ bookmarks
  static constexpr int i4BookmarkCount = 10;
  // Lines are 0-based, columns 0-based bytes in the line.
  void SetBookmark(int p_i4Mark, std::int32_t p_i4Line, std::int32_t p_i4Column);
  void ClearBookmark(int p_i4Mark);
  bool bGetBookmark(int p_i4Mark, std::int32_t &p_i4Line, std::int32_t &p_i4Column) const;
  // Sets bookmark n on the caret's line, or removes it when it is already there.
  void ToggleBookmark(int p_i4Mark);
  bool GotoBookmark(int p_i4Mark);
  // The lowest bookmark on a line, or -1.
  int i4BookmarkAtLine(std::int32_t p_i4Line) const;

  // ------------------------------------------------------- change markers
  TLineChange LineChange(std::int32_t p_i4Line) const;
  // After a successful save: lines modified since load become saved lines.
  void MarkSaved();
  // The text differs from the one last marked saved (undo back to it reads
  // as unmodified again). Text set by SetText counts as modified until it is
  // marked saved, and with undo off every edit counts.
  bool bModified() const;
  // Trailing blanks of an edited line go when the caret leaves it; this
  // trims the line being edited now (before saving, for instance).
  void TrimEditedLine();

  // -------------------------------------------------------------- folding
  // Collapses every block nested n deep or deeper; 0 unfolds everything.
  void FoldToLevel(int p_i4Level);
  void FoldCurrent();
  void UnfoldCurrent();
  bool bLineShown(std::int32_t p_i4Line) const;

  // ------------------------------------------------------ wrap and zoom
  // Long lines wrap at word boundaries in the window (the text is unchanged).
  void SetWordWrap(bool p_bOn);
  bool bWordWrap() const;
  // Steps of one point added to every font's size, 0 for none; kept within
  // kMinZoom..kMaxZoom. The gutter widens with the numbers.
  static constexpr std::int32_t kMinZoom = -10;
  static constexpr std::int32_t kMaxZoom = 20;
  void SetZoom(std::int32_t p_i4Steps);
  std::int32_t i4Zoom() const;

  // --------------------------------------------------------- word markup
  // Highlights every occurrence of the word at the caret, or clears that.
  void ToggleMarkupWord();
  bool bMarkupActive() const;

  // ----------------------------------------------------------- highlighter
  // Not owned; null for none. Fonts and colours of the editor carry over.
  // A large file's document keeps it aside and shows plain text.
  void SetHighlighter(QsciLexer *p_Lexer);
  QsciLexer *Highlighter() const { return pvt_bLargeFile ? pvt_lpHighlighter : lexer(); }

  // ------------------------------------------------------------- settings
  // Copies the editor-wide settings onto this editor.
  void ApplyEditorOptions(const TWDEditorOptions &p_Options);

  void SetOption(TEditorOption p_Option, bool p_bOn);
  bool bOption(TEditorOption p_Option) const { return pvt_Options.test(static_cast<size_t>(p_Option)); }

  void SetBlockIndent(std::int32_t p_i4Columns);
  std::int32_t i4BlockIndent() const { return pvt_i4BlockIndent; }
  void SetBookmarkOptions(const TWDBookmarkOptions &p_Options);
  void SetBorderSpacing(const TWDBorderSpacing &p_Spacing);
  void SetBorderStyle(std::int32_t p_i4Style);
  void SetBracketHighlightStyle(std::int32_t p_i4Style);
  void SetBackgroundColor(std::int32_t p_i4Color);
  void SetExtraCharSpacing(std::int32_t p_i4Pixels);
  std::int32_t i4ExtraCharSpacing() const { return pvt_i4ExtraCharSpacing; }
  void SetExtraLineSpacing(std::int32_t p_i4Pixels);
  void SetEditorFont(const TWDFont &p_Font);
  void SetGutter(const TWDGutter &p_Gutter);
  void SetHideSelection(bool p_bHide);
  void SetMaxLeftChar(std::int32_t p_i4Chars);
  void SetMaxUndo(std::int32_t p_i4Steps);
  void SetRightEdge(std::int32_t p_i4Column);
  void SetRightEdgeColor(std::int32_t p_i4Color);
  void SetScrollBarsStyle(std::int32_t p_i4ScrollBars);
  void SetTabWidthColumns(std::int32_t p_i4Columns);
  void SetWantTabs(bool p_bWant);
  bool bWantTabs() const { return pvt_bWantTabs; }

  // The seven decoration colours (TWDAttri copy rules: no colour keeps the
  // editor's own, system colours follow the palette).
  void SetBracketMatchColor(const TWDAttri &p_Attri);
  void SetFoldedCodeColor(const TWDAttri &p_Attri);
  void SetHighlightAllColor(const TWDAttri &p_Attri);
  void SetIncrementColor(const TWDAttri &p_Attri);
  void SetLineHighlightColor(const TWDAttri &p_Attri);
  void SetMouseLinkColor(const TWDAttri &p_Attri);
  void SetSelectedColor(const TWDAttri &p_Attri);

  // Colours as they are now on the editor (invalid when it has none).
  QColor TextColor() const { return pvt_TextColor(); }
  QColor PaperColor() const { return pvt_PaperColor(); }
  const QFont &EditorFont() const { return pvt_Font; }
  QColor SelectionBackground() const { return pvt_SelBack; }
  QColor SelectionForeground() const { return pvt_SelFore; }
  QColor HighlightAllBackground() const;
  QColor IncrementBackground() const { return pvt_IncrementBack; }
  QColor IncrementForeground() const { return pvt_IncrementFore; }
  QColor MouseLinkForeground() const;

  // The gutter: total width in pixels and that of each part.
  enum TGutterPart { gpLeftOffset, gpMarks, gpLineNumbers, gpChanges, gpSeparator, gpFold,
                     gpRightOffset, gpCount };
  int i4GutterWidth() const;
  int i4GutterPartWidth(TGutterPart p_Part) const;
  int GutterMargin(TGutterPart p_Part) const { return static_cast<int>(p_Part); }

  // ------------------------------------------------------- macro recorder
  // Null on the output pane.
  TMacroRecorder *MacroRecorder() const { return pvt_Recorder; }

signals:
  // The editor's events; each carries the sending editor first. Mouse
  // coordinates are those of the editor's view, gutter included; the
  // gutter-click line is 1-based and its mark is the bookmark there or -1.
  // KeyDown and KeyUp carry the Windows virtual-key code; a handler that
  // sets it to 0 takes the key. A KeyPress handler that empties the
  // character takes it. DragOver's accept flag starts as the editor's own
  // answer. EndDock never comes: the editor sits in a layout and never docks.
  void Change(TSourceEditor *p_Sender);
  void Click(TSourceEditor *p_Sender);
  void ClickLink(TSourceEditor *p_Sender, Qt::MouseButton p_Button, TShiftState p_Shift, int p_i4X,
                 int p_i4Y);
  void CommandProcessed(TSourceEditor *p_Sender, TEditorCommand p_Command,
                        const std::string &p_saChar, void *p_lpData);
  void DblClick(TSourceEditor *p_Sender);
  void DragDrop(TSourceEditor *p_Sender, QObject *p_Source, int p_i4X, int p_i4Y);
  void DragOver(TSourceEditor *p_Sender, QObject *p_Source, int p_i4X, int p_i4Y,
                TDragState p_State, bool &p_bAccept);
  void DropFiles(TSourceEditor *p_Sender, int p_i4X, int p_i4Y, const QStringList &p_Files);
  void EndDock(TSourceEditor *p_Sender, QObject *p_Target, int p_i4X, int p_i4Y);
  void EndDrag(TSourceEditor *p_Sender, QObject *p_Target, int p_i4X, int p_i4Y);
  void Enter(TSourceEditor *p_Sender);
  void Exit(TSourceEditor *p_Sender);
  void GutterClick(TSourceEditor *p_Sender, int p_i4X, int p_i4Y, int p_i4Line, int p_i4Mark);
  void KeyDown(TSourceEditor *p_Sender, std::uint16_t &p_u2Key, TShiftState p_Shift);
  void KeyPress(TSourceEditor *p_Sender, std::string &p_saChar);
  void KeyUp(TSourceEditor *p_Sender, std::uint16_t &p_u2Key, TShiftState p_Shift);
  void MouseDown(TSourceEditor *p_Sender, Qt::MouseButton p_Button, TShiftState p_Shift, int p_i4X,
                 int p_i4Y);
  void MouseEnter(TSourceEditor *p_Sender);
  void MouseLeave(TSourceEditor *p_Sender);
  void MouseMove(TSourceEditor *p_Sender, TShiftState p_Shift, int p_i4X, int p_i4Y);
  void MouseUp(TSourceEditor *p_Sender, Qt::MouseButton p_Button, TShiftState p_Shift, int p_i4X,
               int p_i4Y);
  // The caret, the selection, the text or the saved state changed: once per
  // event-loop turn after any number of such changes, for read-outs.
  void StateChanged(TSourceEditor *p_Sender);

protected:
  bool event(QEvent *e) override;
  void keyPressEvent(QKeyEvent *e) override;
  void keyReleaseEvent(QKeyEvent *e) override;
  void mousePressEvent(QMouseEvent *e) override;
  void mouseReleaseEvent(QMouseEvent *e) override;
  void mouseDoubleClickEvent(QMouseEvent *e) override;
  void mouseMoveEvent(QMouseEvent *e) override;
  void enterEvent(QEnterEvent *e) override;
  void leaveEvent(QEvent *e) override;
  void focusInEvent(QFocusEvent *e) override;
  void focusOutEvent(QFocusEvent *e) override;
  bool focusNextPrevChild(bool p_bNext) override;
  void dragEnterEvent(QDragEnterEvent *e) override;
  void dragMoveEvent(QDragMoveEvent *e) override;
  void dragLeaveEvent(QDragLeaveEvent *e) override;
  void dropEvent(QDropEvent *e) override;
  void inputMethodEvent(QInputMethodEvent *e) override;

private:
  // The edits of the editor's own commands are reported by Scintilla only
  // before they happen; the bookkeeping that needs the changed text (change
  // markers, the line-number width, Change) runs when the outermost scope
  // ends. QScintilla's handling of the reports made after an insert or
  // delete counts the characters from the start of the document each time.
  class TEditScope {
  public:
    explicit TEditScope(TSourceEditor &p_Editor) : pvt_Editor(p_Editor) { pvt_Editor.pvt_BeginEdits(); }
    ~TEditScope() { pvt_Editor.pvt_EndEdits(); }
    TEditScope(const TEditScope &) = delete;
    TEditScope &operator=(const TEditScope &) = delete;

  private:
    TSourceEditor &pvt_Editor;
  };

  // source_editor.cpp
  void pvt_ConfigureBase();
  void pvt_OnModified(int p_i4Pos, int p_i4Type, int p_i4Length, int p_i4LinesAdded);
  void pvt_BeginEdits();
  void pvt_EndEdits() noexcept;
  void pvt_FinishPendingEdit();
  void pvt_ReportCaret();
  // p_bJoined: the edit was a delete that removed lines.
  void pvt_MarkEdited(std::int64_t p_i8Pos, std::int64_t p_i8Inserted, bool p_bJoined);
  void pvt_OnUpdateUI(int p_i4Updated);
  void pvt_OnMarginClicked(int p_i4Margin, int p_i4Line, Qt::KeyboardModifiers p_State);
  void pvt_DetectLineBreak();
  void pvt_CheckCaretLine();
  long pvt_i8EditedLine();
  void pvt_TrimLine(std::int32_t p_i4Line);
  std::int64_t pvt_i8Clamp(std::int64_t p_i8Pos) const;
  TTextPoint pvt_PointOf(std::int64_t p_i8Pos, std::int64_t p_i8Virtual) const;
  void pvt_ShowLineSelection(std::int64_t p_i8Anchor, std::int64_t p_i8Caret);

  // source_editor_load.cpp
  class TFreshDocument;
  // p_bSaved: the new text is the saved one (a file's), not one the program made.
  void pvt_StartAfresh(bool p_bSaved);
  // After an undo or redo: Enter follows the first line's break again, so
  // that undoing a conversion of the line breaks brings their style back.
  void pvt_FollowFirstLineBreak();
  static std::string pvt_saPlatformLineBreak();

  // source_editor_commands.cpp
  enum class TExtend { None, Stream, Column };
  void pvt_Execute(TEditorCommand p_Command, const std::string &p_saChar);
  void pvt_Move(TEditorCommand p_Base, TExtend p_Extend);
  void pvt_MoveStep(TEditorCommand p_Base, TExtend p_Extend);
  void pvt_MoveLines(std::int32_t p_i4Lines, TExtend p_Extend);
  void pvt_MoveTo(std::int64_t p_i8Target, TExtend p_Extend);
  void pvt_MoveLineMode(TEditorCommand p_Base);
  void pvt_EnhancedEnd(TExtend p_Extend);
  std::int32_t pvt_i4PageLines() const;
  void pvt_TypeText(const std::string &p_saChar);
  // The next edit starts an undo step of its own.
  void pvt_BreakUndoStep();
  void pvt_InsertLine();
  void pvt_Tab();
  void pvt_ShiftTab();
  void pvt_BlockIndent(bool p_bIndent);
  void pvt_Paste();
  void pvt_ContractFold(std::int32_t p_i4Line);

  // source_editor_input.cpp
  static Qt::KeyboardModifiers pvt_KeyModifiers(const QKeyEvent &p_Event);
  void pvt_HandleKeyPress(QKeyEvent *e);
  void pvt_UpdateMouseLink(QMouseEvent *e);
  bool pvt_bFileDrag(const QMimeData *p_Mime) const;
  // A file drop taken as a copy, whatever the source proposed.
  static void pvt_AcceptFileDrop(QDropEvent &e);

  // source_editor_settings.cpp
  // Measuring text makes Scintilla rebuild the fonts of every style, so the
  // gutter and scroll width that depend on the font are measured once at the
  // end of a run of settings rather than after each of them.
  class TLayoutBatch {
  public:
    explicit TLayoutBatch(TSourceEditor &p_Editor) : pvt_Editor(p_Editor) { ++pvt_Editor.pvt_i4LayoutBatch; }
    ~TLayoutBatch() {
      if (--pvt_Editor.pvt_i4LayoutBatch == 0 && std::exchange(pvt_Editor.pvt_bLayoutPending, false))
        pvt_Editor.pvt_ApplyFontLayout();
    }
    TLayoutBatch(const TLayoutBatch &) = delete;
    TLayoutBatch &operator=(const TLayoutBatch &) = delete;

  private:
    TSourceEditor &pvt_Editor;
  };
  void pvt_ApplyFontLayout();
  void pvt_ApplyScrollBars();
  void pvt_ApplyTabsAndIndents();
  void pvt_ApplyCaret();
  void pvt_ApplyVirtualSpace();
  void pvt_ApplyEdge();
  void pvt_ApplyScrollWidth();
  void pvt_ReapplyStyles();
  QColor pvt_TextColor() const;
  QColor pvt_PaperColor() const;
  void pvt_ShowScrollHint(int p_i4Value);

  // Large-file mode on or off for the document just put in: the
  // highlighter is taken off the view or put back, the fold margin hidden
  // or shown.
  void pvt_SetLargeFile(bool p_bLarge);
  bool pvt_bLargeFor(std::uint64_t p_u8Bytes) const {
    return pvt_u8LargeFileBytes > 0 && p_u8Bytes > pvt_u8LargeFileBytes;
  }

  TEditorKind pvt_Kind;
  QsciLexer *pvt_lpHighlighter = nullptr;  // kept aside while a large file is in
  std::uint64_t pvt_u8LargeFileBytes = kDefaultLargeFileBytes;
  bool pvt_bLargeFile = false;
  std::unique_ptr<TEditorGutter> pvt_Gutter;
  std::unique_ptr<TEditorDecorations> pvt_Decorations;
  TMacroRecorder *pvt_Recorder = nullptr;  // child QObject

  std::bitset<static_cast<size_t>(TEditorOption::Count)> pvt_Options;
  std::int32_t pvt_i4BlockIndent = 2;
  std::int32_t pvt_i4MaxLeftChar = 1024;
  std::int32_t pvt_i4RightEdge = 80;
  std::int32_t pvt_i4ScrollBars = 3;
  std::int32_t pvt_i4ExtraCharSpacing = 0;
  bool pvt_bWantTabs = true;
  bool pvt_bUndo = true;
  bool pvt_bHideSelection = false;
  std::string pvt_saLineBreak;
  TSelectionMode pvt_SelMode = TSelectionMode::Normal;
  TSelectionMode pvt_DefaultSelMode = TSelectionMode::Normal;
  bool pvt_bAltColumnDrag = false;  // the column selection came from Alt with the mouse

  // Line mode keeps the stream selection it grew from while showing whole lines.
  struct TLineSelection {
    std::int64_t i8Anchor = -1, i8Caret = -1;       // logical stream ends
    std::int64_t i8ShownAnchor = -1, i8ShownCaret = -1;
  } pvt_LineSel;

  // Editor font and colours, re-applied to any highlighter that is set.
  QFont pvt_Font;
  // As the settings give them (a fixed or a system colour); "no colour"
  // until set, which leaves both to the palette.
  std::int32_t pvt_i4FontColor = 536870911;
  std::int32_t pvt_i4PaperColor = 536870911;
  QColor pvt_AppliedFore;  // the text colour last given to the styles
  QColor pvt_SelBack, pvt_SelFore;
  QColor pvt_IncrementBack, pvt_IncrementFore;

  // The line the caret is on and whether the user changed it since it got there.
  std::int32_t pvt_i4CaretLine = 0;
  int pvt_i4EditedLineHandle = -1;
  long pvt_i8EditedLineSeen = -1;
  bool pvt_bEditedSinceCheck = false;
  // Where the current run of typed characters ends (0-based), -1 outside a
  // run: typing that continues the run joins its undo step.
  long pvt_i8TypingEnd = -1;
  bool pvt_bSavePointValid = true;
  // Edit scopes open, the mask they replaced, and the last edit reported
  // before it happened (position, bytes inserted; -1: none).
  int pvt_i4EditDepth = 0;
  long pvt_i8OuterMask = 0;
  std::int64_t pvt_i8PendingPos = -1;
  std::int64_t pvt_i8PendingInserted = 0;
  bool pvt_bPendingJoin = false;  // the pending delete removes lines
  bool pvt_bChangedInScope = false;
  // For assistive technology: the text a pending delete removes, and the
  // caret and anchor last reported.
  int pvt_i4RemovedOffset = -1;
  QString pvt_Removed;
  std::int64_t pvt_i8ReportedCaret = -1, pvt_i8ReportedAnchor = -1;
  int pvt_i4PendingUpdate = 0;
  bool pvt_bUpdatePosted = false;
  bool pvt_bLoading = false;
  int pvt_i4LayoutBatch = 0;
  bool pvt_bLayoutPending = false;
  bool pvt_bTrimming = false;
  bool pvt_bCursorHidden = false;
  int pvt_i4PressX = 0, pvt_i4PressY = 0;
  bool pvt_bPressed = false;
};

// A whole new text that arrives piece by piece (a tool's output while it
// runs), written straight into a fresh document of the editor, so no copy of
// it is built up elsewhere first. The editor shows what has arrived so far;
// Commit leaves it as SetText with the same bytes would, and without Commit
// the old text comes back.
class TSourceEditor::TTextWriter {
public:
  explicit TTextWriter(TSourceEditor &p_Editor);
  ~TTextWriter();
  TTextWriter(const TTextWriter &) = delete;
  TTextWriter &operator=(const TTextWriter &) = delete;

  // False, with nothing added, when the buffer cannot grow to take it.
  bool bAppend(std::string_view p_saBytes);
  std::size_t uLength() const { return pvt_uLength; }
  // The last byte written; '\0' while nothing is.
  char chLast() const { return pvt_chLast; }
  void Commit();

private:
  TSourceEditor &pvt_Ed;
  TEditScope pvt_Scope;
  std::unique_ptr<TFreshDocument> pvt_Doc;
  std::size_t pvt_uLength = 0;
  std::size_t pvt_uRoom = 0;
  char pvt_chLast = '\0';
  bool pvt_bChangedBefore = false;
  bool pvt_bDone = false;
};

// Groups edits into one undo step and ends the step on every path out.
class TUndoBlock {
public:
  explicit TUndoBlock(TSourceEditor &p_Editor) : pvt_Editor(p_Editor) { pvt_Editor.BeginUndoBlock(); }
  ~TUndoBlock() { pvt_Editor.EndUndoBlock(); }
  TUndoBlock(const TUndoBlock &) = delete;
  TUndoBlock &operator=(const TUndoBlock &) = delete;

private:
  TSourceEditor &pvt_Editor;
};
