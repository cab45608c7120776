// TSourceEditor: the editor commands the keystroke table runs, folding and
// word markup.
#include <QKeyEvent>

#include <algorithm>
#include <cstdlib>

#include "platform/editor_decorations.h"
#include "platform/editor_gutter.h"
#include "platform/macro_recorder.h"
#include "platform/sci_call.h"
#include "platform/source_editor.h"

namespace {

using B = QsciScintillaBase;

// Scintilla's messages for a movement: plain, extending the stream
// selection, extending a rectangular one (0 when Scintilla has none).
struct TMoveMessages {
  // When u4Rect is 0, pvt_MoveStep builds the block corner itself: it runs u4Plain from the caret
  // and then puts back the rectangular anchor it saved beforehand.
  unsigned u4Plain, u4Stream, u4Rect;
};

// The movement a selection or column-selection command extends with.
TEditorCommand BaseMove(TEditorCommand p_Command) {
  // Selection and column-selection variants map to the same plain movement. The word movements
  // have only selection variants here. Anything else gives ecNone, which pvt_Move ignores.
  switch (p_Command) {
    case ecSelLeft: case ecColSelLeft: return ecLeft;
    case ecSelRight: case ecColSelRight: return ecRight;
    case ecSelUp: case ecColSelUp: return ecUp;
    case ecSelDown: case ecColSelDown: return ecDown;
    case ecSelWordLeft: return ecWordLeft;
    case ecSelWordRight: return ecWordRight;
    case ecSelLineStart: case ecColSelLineStart: return ecLineStart;
    case ecSelLineEnd: case ecColSelLineEnd: return ecLineEnd;
    case ecSelPageUp: case ecColSelPageUp: return ecPageUp;
    case ecSelPageDown: case ecColSelPageDown: return ecPageDown;
    case ecSelPageTop: case ecColSelPageTop: return ecPageTop;
    case ecSelPageBottom: case ecColSelPageBottom: return ecPageBottom;
    case ecSelEditorTop: case ecColSelEditorTop: return ecEditorTop;
    case ecSelEditorBottom: case ecColSelEditorBottom: return ecEditorBottom;
    default: return ecNone;
  }
}

bool bIsColumnCommand(TEditorCommand p_Command) {
  // This relies on the column-selection commands lying next to each other in the enum, from
  // ecColSelUp to ecColSelEditorBottom. Every ColSel case in BaseMove must fall inside that range.
  return p_Command >= ecColSelUp && p_Command <= ecColSelEditorBottom;
}

}  // namespace

// ------------------------------------------------------------- dispatch

void TSourceEditor::ExecuteCommand(TEditorCommand p_Command, const std::string &p_saChar) {
  // ecNone returns before the recorder and the signal, so it leaves no trace anywhere.
  if (p_Command == ecNone) return;
  // The command is recorded before it runs, so it is recorded even when running it changes
  // nothing.
  if (pvt_Recorder) pvt_Recorder->AddCommand(p_Command, p_saChar);
  {
    TEditScope edits(*this);
    // Anything but typing (a line break, a deletion, a caret move) ends the
    // typing run, and an edit of its own is its own undo step.
    if (p_Command != ecChar) pvt_BreakUndoStep();
    // Order matters: the caret-line check and the bracket highlight run after the command has
    // moved the caret or changed the text. They stay inside the edit scope, while the caret report
    // and the signal come after it closes.
    pvt_Execute(p_Command, p_saChar);
    pvt_CheckCaretLine();
    pvt_Decorations->UpdateBrackets();
  }
  pvt_ReportCaret();
  emit CommandProcessed(this, p_Command, p_saChar, nullptr);
}

TEditorCommand TSourceEditor::CommandForKey(std::uint16_t p_u2ShortCut) const {
  // The lookup takes the editor's kind as well as the shortcut, so one key can map to different
  // commands in different editors.
  return CommandForShortCut(p_u2ShortCut, pvt_Kind);
}

void TSourceEditor::pvt_Execute(TEditorCommand p_Command, const std::string &p_saChar) {
  // These range checks depend on the enum order. Plain movements run unextended, the Sel variants
  // extend a stream selection, and the ColSel variants extend a rectangle.
  if (p_Command >= ecLeft && p_Command <= ecEditorBottom) {
    pvt_Move(p_Command, TExtend::None);
    return;
  }
  if (p_Command >= ecSelLeft && p_Command <= ecSelEditorBottom) {
    pvt_Move(BaseMove(p_Command), TExtend::Stream);
    return;
  }
  if (bIsColumnCommand(p_Command)) {
    pvt_Move(BaseMove(p_Command), TExtend::Column);
    return;
  }
  // The offset is the bookmark index, for example ecGotoMarker3 - ecGotoMarker0 = 3.
  if (p_Command >= ecGotoMarker0 && p_Command <= ecGotoMarker9) {
    GotoBookmark(p_Command - ecGotoMarker0);
    return;
  }
  if (p_Command >= ecSetMarker0 && p_Command <= ecSetMarker9) {
    ToggleBookmark(p_Command - ecSetMarker0);
    return;
  }
  // EcFoldLevel0 gives FoldToLevel(0), which only expands everything.
  if (p_Command >= EcFoldLevel0 && p_Command <= EcFoldLevel9) {
    FoldToLevel(p_Command - EcFoldLevel0);
    return;
  }
  // Commands that no case handles fall to default and do nothing.
  switch (p_Command) {
    case ecScrollUp: SciCall(*this, SCI_LINESCROLLUP); break;
    case ecScrollDown: SciCall(*this, SCI_LINESCROLLDOWN); break;
    case ecToggleMode: SciCall(*this, SCI_EDITTOGGLEOVERTYPE); break;
    case ecCopy: SciCall(*this, SCI_COPY); break;
    case ecCut: SciCall(*this, SCI_CUT); break;
    case ecPaste: pvt_Paste(); break;
    case ecDeleteChar: SciCall(*this, SCI_CLEAR); break;
    case ecDeleteLastChar: SciCall(*this, SCI_DELETEBACK); break;
    case ecDeleteLastWord: SciCall(*this, SCI_DELWORDLEFT); break;
    case ecDeleteWord: SciCall(*this, SCI_DELWORDRIGHTEND); break;
    case ecDeleteLine: SciCall(*this, SCI_LINEDELETE); break;
    case ecDeleteEOL: SciCall(*this, SCI_DELLINERIGHT); break;
    case ecUndo:
      SciCall(*this, SCI_UNDO);
      pvt_FollowFirstLineBreak();
      break;
    case ecRedo:
      SciCall(*this, SCI_REDO);
      pvt_FollowFirstLineBreak();
      break;
    case ecLineBreak: SciCall(*this, SCI_NEWLINE); break;
    case ecInsertLine: pvt_InsertLine(); break;
    case ecSelectAll: SciCall(*this, SCI_SELECTALL); break;
    case ecBlockIndent: pvt_BlockIndent(true); break;
    case ecBlockUnindent: pvt_BlockIndent(false); break;
    case ecTab: pvt_Tab(); break;
    case ecShiftTab: pvt_ShiftTab(); break;
    case ecMatchBracket: moveToMatchingBrace(); break;
    case ecChar: pvt_TypeText(p_saChar); break;
    case EcFoldCurrent: FoldCurrent(); break;
    case EcUnFoldCurrent: UnfoldCurrent(); break;
    case ecNormalSelect: SetSelectionMode(TSelectionMode::Normal); break;
    case ecColumnSelect: SetSelectionMode(TSelectionMode::Column); break;
    case ecLineSelect: SetSelectionMode(TSelectionMode::Line); break;
    case EcToggleMarkupWord: ToggleMarkupWord(); break;
    default: break;
  }
}

// ------------------------------------------------------------- movement

std::int32_t TSourceEditor::pvt_i4PageLines() const {
  // Halving comes before subtracting. For example, 40 lines on screen with both options gives 40 /
  // 2 - 1 = 19. The clamp to 1 means a very short view still moves one line.
  long i8Lines = SciCall(*this, SCI_LINESONSCREEN);
  if (bOption(TEditorOption::HalfPageScroll)) i8Lines /= 2;
  if (bOption(TEditorOption::ScrollByOneLess)) i8Lines -= 1;
  return static_cast<std::int32_t>(std::max(1L, i8Lines));
}

// One Scintilla line message is sent per line. The sign chooses up or down, and the extend mode
// chooses the plain, stream or rectangular variant. For example, -3 with Stream sends
// SCI_LINEUPEXTEND three times, and 0 sends nothing.
void TSourceEditor::pvt_MoveLines(std::int32_t p_i4Lines, TExtend p_Extend) {
  unsigned u4Msg;
  if (p_i4Lines < 0)
    u4Msg = p_Extend == TExtend::None ? SCI_LINEUP : p_Extend == TExtend::Column ? SCI_LINEUPRECTEXTEND : SCI_LINEUPEXTEND;
  else
    u4Msg = p_Extend == TExtend::None ? SCI_LINEDOWN
            : p_Extend == TExtend::Column ? SCI_LINEDOWNRECTEXTEND : SCI_LINEDOWNEXTEND;
  for (std::int32_t i = std::abs(p_i4Lines); i > 0; --i) SciCall(*this, u4Msg);
}

// Moves the caret to an absolute position. Stream keeps the current anchor. Column reads the
// anchor and its virtual space from the existing rectangle, or from the main stream selection when
// there is none. It sets the caret first and then the anchor, which leaves a rectangular
// selection, and finally scrolls the new corner into view.
void TSourceEditor::pvt_MoveTo(std::int64_t p_i8Target, TExtend p_Extend) {
  switch (p_Extend) {
    case TExtend::None:
      SciCall(*this, SCI_GOTOPOS, p_i8Target);
      break;
    case TExtend::Stream:
      SciCall(*this, SCI_SETSEL, SciCall(*this, SCI_GETANCHOR), p_i8Target);
      break;
    case TExtend::Column: {
      const bool bRect = SciCall(*this, SCI_SELECTIONISRECTANGLE) != 0;
      const long i8Anchor = bRect ? SciCall(*this, SCI_GETRECTANGULARSELECTIONANCHOR) : SciCall(*this, SCI_GETANCHOR);
      const long i8AnchorVS = bRect ? SciCall(*this, SCI_GETRECTANGULARSELECTIONANCHORVIRTUALSPACE)
                                    : SciCall(*this, SCI_GETSELECTIONNANCHORVIRTUALSPACE, 0);
      SciCall(*this, SCI_SETRECTANGULARSELECTIONCARET, p_i8Target);
      SciCall(*this, SCI_SETRECTANGULARSELECTIONANCHOR, i8Anchor);
      SciCall(*this, SCI_SETRECTANGULARSELECTIONANCHORVIRTUALSPACE, i8AnchorVS);
      SciCall(*this, SCI_SCROLLCARET);
      break;
    }
  }
}

// Resolves the real extension before moving. A stream extension becomes a plain move under
// NoSelection, a rectangle in column mode, or a line-mode move. A plain move drops the tracked
// line selection and ends a mode started by an Alt column drag, restoring the default selection
// mode.
void TSourceEditor::pvt_Move(TEditorCommand p_Base, TExtend p_Extend) {
  if (p_Base == ecNone) return;
  if (p_Extend == TExtend::Stream) {
    if (bOption(TEditorOption::NoSelection)) p_Extend = TExtend::None;
    else if (pvt_SelMode == TSelectionMode::Column) p_Extend = TExtend::Column;
    else if (pvt_SelMode == TSelectionMode::Line) {
      pvt_MoveLineMode(p_Base);
      return;
    }
  }
  // This covers both the column commands themselves and stream extensions that were rewritten to
  // Column above.
  if (p_Extend == TExtend::Column && bOption(TEditorOption::NoSelection)) p_Extend = TExtend::None;
  if (p_Extend == TExtend::None) {
    // Clears the tracked line-mode positions, so a later line-mode move starts from Scintilla's
    // actual anchor and caret.
    pvt_LineSel = TLineSelection{};
    // Without the option a plain move starts from the caret, not from the
    // near edge of the selection.
    if (!bOption(TEditorOption::CaretSkipsSelection) && !SciCall(*this, SCI_GETSELECTIONEMPTY) &&
        (p_Base == ecLeft || p_Base == ecRight)) {
      const long i8Caret = SciCall(*this, SCI_GETCURRENTPOS);
      SciCall(*this, SCI_SETEMPTYSELECTION, i8Caret);
    }
    // The Alt-drag column mode lasts only until the next plain movement.
    if (pvt_bAltColumnDrag) {
      pvt_bAltColumnDrag = false;
      pvt_SelMode = pvt_DefaultSelMode;
    }
  }
  pvt_MoveStep(p_Base, p_Extend);
  // After a vertical plain move, SCI_CHOOSECARETX makes the column the caret lands in the new
  // remembered column, unless KeepCaretX keeps the old one.
  if (p_Extend == TExtend::None && (p_Base == ecUp || p_Base == ecDown || p_Base == ecPageUp ||
                                    p_Base == ecPageDown || p_Base == ecPageTop || p_Base == ecPageBottom) &&
      !bOption(TEditorOption::KeepCaretX))
    SciCall(*this, SCI_CHOOSECARETX);
}

// Chooses a message triple for the movement and sends the entry for the extend mode. The enhanced
// line end, the page moves and the page top/bottom moves handle themselves and return before the
// final switch. EnhanceHomeKey uses Scintilla's VCHOME family, which goes to the first non-blank
// character.
void TSourceEditor::pvt_MoveStep(TEditorCommand p_Base, TExtend p_Extend) {
  const bool bHomeEnhanced = bOption(TEditorOption::EnhanceHomeKey);
  TMoveMessages m{0, 0, 0};
  switch (p_Base) {
    case ecLeft: m = {SCI_CHARLEFT, SCI_CHARLEFTEXTEND, SCI_CHARLEFTRECTEXTEND}; break;
    case ecRight: m = {SCI_CHARRIGHT, SCI_CHARRIGHTEXTEND, SCI_CHARRIGHTRECTEXTEND}; break;
    case ecUp: m = {SCI_LINEUP, SCI_LINEUPEXTEND, SCI_LINEUPRECTEXTEND}; break;
    case ecDown: m = {SCI_LINEDOWN, SCI_LINEDOWNEXTEND, SCI_LINEDOWNRECTEXTEND}; break;
    // Word and document moves have no rectangular message, so column extension takes the fallback
    // at the bottom.
    case ecWordLeft: m = {SCI_WORDLEFT, SCI_WORDLEFTEXTEND, 0}; break;
    case ecWordRight: m = {SCI_WORDRIGHT, SCI_WORDRIGHTEXTEND, 0}; break;
    case ecLineStart:
      m = bHomeEnhanced ? TMoveMessages{SCI_VCHOME, SCI_VCHOMEEXTEND, SCI_VCHOMERECTEXTEND}
                        : TMoveMessages{SCI_HOME, SCI_HOMEEXTEND, SCI_HOMERECTEXTEND};
      break;
    case ecLineEnd:
      if (bOption(TEditorOption::EnhanceEndKey)) {
        pvt_EnhancedEnd(p_Extend);
        return;
      }
      m = {SCI_LINEEND, SCI_LINEENDEXTEND, SCI_LINEENDRECTEXTEND};
      break;
    case ecEditorTop: m = {SCI_DOCUMENTSTART, SCI_DOCUMENTSTARTEXTEND, 0}; break;
    case ecEditorBottom: m = {SCI_DOCUMENTEND, SCI_DOCUMENTENDEXTEND, 0}; break;
    case ecPageUp:
    case ecPageDown: {
      // The caret moves a page and the view with it, so the caret keeps
      // its place on the screen.
      const std::int32_t i4Lines = pvt_i4PageLines() * (p_Base == ecPageUp ? -1 : 1);
      const long i8First = SciCall(*this, SCI_GETFIRSTVISIBLELINE);
      pvt_MoveLines(i4Lines, p_Extend);
      SciCall(*this, SCI_SETFIRSTVISIBLELINE, std::max(0L, i8First + i4Lines));
      return;
    }
    case ecPageTop:
    case ecPageBottom: {
      // Works in visible (display) lines so that folded lines do not count. The difference is then
      // walked with line messages.
      const long i8CaretLine = SciCall(*this, SCI_LINEFROMPOSITION, SciCall(*this, SCI_GETCURRENTPOS));
      const long i8CaretVisible = SciCall(*this, SCI_VISIBLEFROMDOCLINE, i8CaretLine);
      const long i8First = SciCall(*this, SCI_GETFIRSTVISIBLELINE);
      long i8Target = i8First;
      if (p_Base == ecPageBottom) {
        const long i8LastLine = SciCall(*this, SCI_GETLINECOUNT) - 1;
        const long i8LastVisible = SciCall(*this, SCI_VISIBLEFROMDOCLINE, i8LastLine);
        i8Target = std::min(i8First + std::max(1L, SciCall(*this, SCI_LINESONSCREEN)) - 1, i8LastVisible);
      }
      pvt_MoveLines(static_cast<std::int32_t>(i8Target - i8CaretVisible), p_Extend);
      return;
    }
    default: return;
  }
  switch (p_Extend) {
    case TExtend::None: SciCall(*this, m.u4Plain); break;
    case TExtend::Stream: SciCall(*this, m.u4Stream); break;
    case TExtend::Column:
      if (m.u4Rect) {
        SciCall(*this, m.u4Rect);
      } else {
        // Where the plain movement would take the caret, as a block corner.
        const bool bRect = SciCall(*this, SCI_SELECTIONISRECTANGLE) != 0;
        const long i8Anchor = bRect ? SciCall(*this, SCI_GETRECTANGULARSELECTIONANCHOR) : SciCall(*this, SCI_GETANCHOR);
        const long i8AnchorVS = bRect ? SciCall(*this, SCI_GETRECTANGULARSELECTIONANCHORVIRTUALSPACE)
                                      : SciCall(*this, SCI_GETSELECTIONNANCHORVIRTUALSPACE, 0);
        SciCall(*this, SCI_SETEMPTYSELECTION, SciCall(*this, SCI_GETCURRENTPOS));
        SciCall(*this, m.u4Plain);
        const long i8Caret = SciCall(*this, SCI_GETCURRENTPOS);
        // The caret is set before the anchor, as in pvt_MoveTo, so the result is a rectangle
        // spanning the saved anchor and the new caret.
        SciCall(*this, SCI_SETRECTANGULARSELECTIONCARET, i8Caret);
        SciCall(*this, SCI_SETRECTANGULARSELECTIONANCHOR, i8Anchor);
        SciCall(*this, SCI_SETRECTANGULARSELECTIONANCHORVIRTUALSPACE, i8AnchorVS);
      }
      break;
  }
}

// pvt_LineSel pairs the anchor and caret as moved with the positions last displayed by
// pvt_ShowLineSelection. When the current selection still equals the displayed one, the tracked
// positions are restored, so the move continues from them. Otherwise the selection was changed
// elsewhere, and the current positions are used.
void TSourceEditor::pvt_MoveLineMode(TEditorCommand p_Base) {
  long i8Anchor = SciCall(*this, SCI_GETANCHOR);
  long i8Caret = SciCall(*this, SCI_GETCURRENTPOS);
  if (i8Anchor == pvt_LineSel.i8ShownAnchor && i8Caret == pvt_LineSel.i8ShownCaret) {
    i8Anchor = pvt_LineSel.i8Anchor;
    i8Caret = pvt_LineSel.i8Caret;
  }
  SciCall(*this, SCI_SETSEL, i8Anchor, i8Caret);
  pvt_MoveStep(p_Base, TExtend::Stream);
  // The original anchor and the moved caret are passed on for display, and the tracking is updated
  // there.
  pvt_ShowLineSelection(i8Anchor, SciCall(*this, SCI_GETCURRENTPOS));
}

// Example: in "  x = 1;   " (end 11), the last text ends at 8. From caret 3 the first press goes
// to 8, and a second press goes to 11. On a line of only blanks the last text is the line start.
void TSourceEditor::pvt_EnhancedEnd(TExtend p_Extend) {
  // First to the last non-blank character, then to the line's end.
  const long i8Caret = SciCall(*this, SCI_GETCURRENTPOS);
  const long i8Line = SciCall(*this, SCI_LINEFROMPOSITION, i8Caret);
  const long i8Start = SciCall(*this, SCI_POSITIONFROMLINE, i8Line);
  const long i8End = SciCall(*this, SCI_GETLINEENDPOSITION, i8Line);
  long i8LastText = i8End;
  while (i8LastText > i8Start) {
    const char ch = static_cast<char>(SciCall(*this, SCI_GETCHARAT, i8LastText - 1));
    if (ch != ' ' && ch != '\t') break;
    --i8LastText;
  }
  pvt_MoveTo(i8Caret == i8LastText ? i8End : i8LastText, p_Extend);
}

// -------------------------------------------------------------- editing

void TSourceEditor::pvt_TypeText(const std::string &p_saChar) {
  // Empty text does nothing, not even an undo break.
  if (p_saChar.empty()) return;
  // Without OverwriteBlock, a selection is collapsed to the caret, so typed text goes in beside it
  // instead of replacing it.
  if (!bOption(TEditorOption::OverwriteBlock) && !SciCall(*this, SCI_GETSELECTIONEMPTY))
    SciCall(*this, SCI_SETEMPTYSELECTION, SciCall(*this, SCI_GETCURRENTPOS));
  // Scintilla merges consecutive typing into one undo step; a step of its
  // own per character keeps them apart.
  const bool bSeparate = !bOption(TEditorOption::GroupUndo);
  // Scintilla would merge every adjacent insertion, line breaks and all, and
  // even typing resumed where the caret left off; a run of typing is one
  // step only while it goes on where the last character went in.
  if (pvt_i8TypingEnd < 0 || SciCall(*this, SCI_GETCURRENTPOS) != pvt_i8TypingEnd ||
      !SciCall(*this, SCI_GETSELECTIONEMPTY))
    pvt_BreakUndoStep();
  // With GroupUndo off, each character gets its own undo group.
  if (bSeparate) SciCall(*this, SCI_BEGINUNDOACTION);
  // Typed through Scintilla's character path so overwrite mode, virtual
  // space and the character-added notification behave as for a real key.
  QKeyEvent ev(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8(p_saChar.data(), static_cast<int>(p_saChar.size())));
  QsciScintilla::keyPressEvent(&ev);
  if (bSeparate) SciCall(*this, SCI_ENDUNDOACTION);
  // Example: with grouping, typing 'a' at 10 records 11, so a 'b' typed at 11 joins the same step.
  // After a click elsewhere the caret no longer matches, and the next character starts a new step.
  // Without grouping, -1 forces a break every time.
  pvt_i8TypingEnd = bSeparate ? -1 : SciCall(*this, SCI_GETCURRENTPOS);
}

// Also resets the typing end, so the next typed character cannot join a run that began before this
// point.
void TSourceEditor::pvt_BreakUndoStep() {
  // An empty group: Scintilla then starts the next action as a step of its own.
  SciCall(*this, SCI_BEGINUNDOACTION);
  SciCall(*this, SCI_ENDUNDOACTION);
  pvt_i8TypingEnd = -1;
}

void TSourceEditor::pvt_InsertLine() {
  // The selection deletion and the inserted break undo as one step.
  TUndoBlock undo(*this);
  if (!SciCall(*this, SCI_GETSELECTIONEMPTY)) SciCallText(*this, SCI_REPLACESEL, 0, "");
  const long i8Pos = SciCall(*this, SCI_GETCURRENTPOS);
  SciCallText(*this, SCI_INSERTTEXT, static_cast<unsigned long>(i8Pos), pvt_saLineBreak.c_str());
  // Pins the caret at i8Pos, in front of the inserted break, so the new empty line opens below the
  // caret.
  SciCall(*this, SCI_SETEMPTYSELECTION, i8Pos);
}

// Cases are tried in order: block indent of a selection, replacing a selection, smart tab, a
// literal tab, and otherwise SCI_TAB.
void TSourceEditor::pvt_Tab() {
  const bool bSelection = !SciCall(*this, SCI_GETSELECTIONEMPTY);
  if (bSelection && bOption(TEditorOption::TabIndent)) {
    pvt_BlockIndent(true);
    return;
  }
  if (bSelection) {
    // Without block indenting a tab replaces the selection.
    TUndoBlock undo(*this);
    SciCallText(*this, SCI_REPLACESEL, 0, "");
    SciCall(*this, SCI_TAB);
    return;
  }
  if (bOption(TEditorOption::SmartTabs) && bOption(TEditorOption::TabsToSpaces)) {
    // Up to the next word start of the nearest non-empty line above.
    const long i8Caret = SciCall(*this, SCI_GETCURRENTPOS);
    // Virtual space is added, so a caret past the line's end counts by its shown column.
    const long i8Column = SciCall(*this, SCI_GETCOLUMN, i8Caret) + SciCall(*this, SCI_GETSELECTIONNCARETVIRTUALSPACE, 0);
    long i8Line = SciCall(*this, SCI_LINEFROMPOSITION, i8Caret) - 1;
    // Skips lines that are truly empty. A line holding only blanks is used, but it yields no word
    // start.
    while (i8Line >= 0 && SciCall(*this, SCI_GETLINEENDPOSITION, i8Line) == SciCall(*this, SCI_POSITIONFROMLINE, i8Line))
      --i8Line;
    if (i8Line >= 0) {
      const long i8Start = SciCall(*this, SCI_POSITIONFROMLINE, i8Line);
      const long i8End = SciCall(*this, SCI_GETLINEENDPOSITION, i8Line);
      long i8Target = -1;
      bool bPrevBlank = false;
      // A word start is a non-blank character after a blank, so the first word of an unindented
      // line never counts. Example: above "int   foo = 1;" with the caret at column 2, 'f' at
      // column 6 is the first word start past the caret, and 4 spaces are typed.
      for (long i8 = i8Start; i8 < i8End; ++i8) {
        const char ch = static_cast<char>(SciCall(*this, SCI_GETCHARAT, i8));
        const bool bBlank = ch == ' ' || ch == '\t';
        if (!bBlank && bPrevBlank) {
          const long i8Col = SciCall(*this, SCI_GETCOLUMN, i8);
          if (i8Col > i8Column) {
            i8Target = i8Col;
            break;
          }
        }
        bPrevBlank = bBlank;
      }
      // If no word start lies right of the caret, control falls through to the plain tab handling
      // below.
      if (i8Target > i8Column) {
        const std::string saBlanks(static_cast<size_t>(i8Target - i8Column), ' ');
        // The blanks go through pvt_TypeText, so they follow the same selection and undo rules as
        // typing.
        pvt_TypeText(saBlanks);
        return;
      }
    }
  }
  if (!bOption(TEditorOption::TabsToSpaces) && !SciCall(*this, SCI_GETUSETABS)) {
    // Neither conversion: the key types a tab character as it is.
    SciCallText(*this, SCI_REPLACESEL, 0, "\t");
    return;
  }
  // SCI_TAB inserts a tab or spaces according to Scintilla's use-tabs setting.
  SciCall(*this, SCI_TAB);
}

void TSourceEditor::pvt_ShiftTab() {
  if (!SciCall(*this, SCI_GETSELECTIONEMPTY) && bOption(TEditorOption::TabIndent)) {
    pvt_BlockIndent(false);
    return;
  }
  SciCall(*this, SCI_BACKTAB);
}

void TSourceEditor::pvt_BlockIndent(bool p_bIndent) {
  // Read-only text, or a block indent width of zero or less, leaves everything untouched.
  if (isReadOnly() || pvt_i4BlockIndent <= 0) return;
  const bool bSelection = !SciCall(*this, SCI_GETSELECTIONEMPTY);
  const long i8SelStart = SciCall(*this, SCI_GETSELECTIONSTART);
  const long i8SelEnd = SciCall(*this, SCI_GETSELECTIONEND);
  // Records which end the caret was on, so the selection can be rebuilt with the same direction.
  const bool bCaretAtEnd = SciCall(*this, SCI_GETCURRENTPOS) >= SciCall(*this, SCI_GETANCHOR);
  const long i8First = SciCall(*this, SCI_LINEFROMPOSITION, i8SelStart);
  long i8Last = SciCall(*this, SCI_LINEFROMPOSITION, i8SelEnd);
  if (i8Last > i8First && SciCall(*this, SCI_POSITIONFROMLINE, i8Last) == i8SelEnd) --i8Last;
  const std::string saBlanks(static_cast<size_t>(pvt_i4BlockIndent), ' ');
  {
    TUndoBlock undo(*this);
    for (long i8Line = i8First; i8Line <= i8Last; ++i8Line) {
      // Each line's start is looked up anew, because edits on earlier lines shift every later
      // position.
      const long i8Start = SciCall(*this, SCI_POSITIONFROMLINE, i8Line);
      if (p_bIndent) {
        // Indenting adds pvt_i4BlockIndent spaces to every line in range, empty lines included.
        SciCallText(*this, SCI_INSERTTEXT, static_cast<unsigned long>(i8Start), saBlanks.c_str());
        continue;
      }
      // At most BlockIndent blanks, or one tab.
      const long i8End = SciCall(*this, SCI_GETLINEENDPOSITION, i8Line);
      long i8Count = 0;
      // Leading spaces count up to the width, and a tab ends the scan as one more character. With
      // a width of 4: "      x" loses 4 characters, "  \tx" loses 3, and "\t  x" loses only the
      // tab.
      while (i8Count < pvt_i4BlockIndent && i8Start + i8Count < i8End) {
        const char ch = static_cast<char>(SciCall(*this, SCI_GETCHARAT, i8Start + i8Count));
        if (ch == ' ') ++i8Count;
        else {
          if (ch == '\t') ++i8Count;
          break;
        }
      }
      if (i8Count > 0) SciCall(*this, SCI_DELETERANGE, i8Start, i8Count);
    }
  }
  if (bSelection) {
    // Keep the same lines selected, from the first one's start.
    const long i8NewStart = SciCall(*this, SCI_POSITIONFROMLINE, i8First);
    const long i8NewEnd = SciCall(*this, SCI_GETSELECTIONEND);
    // The original direction is restored: an anchor at the start if the caret was at the end, and
    // the reverse otherwise.
    if (bCaretAtEnd) SciCall(*this, SCI_SETSEL, i8NewStart, i8NewEnd);
    else SciCall(*this, SCI_SETSEL, i8NewEnd, i8NewStart);
  }
}

void TSourceEditor::pvt_Paste() {
  if (!bOption(TEditorOption::AutoIndentOnPaste)) {
    SciCall(*this, SCI_PASTE);
    return;
  }
  // Pasted lines after the first take the indentation of the line pasted into.
  const long i8Start = SciCall(*this, SCI_GETSELECTIONSTART);
  const long i8FirstLine = SciCall(*this, SCI_LINEFROMPOSITION, i8Start);
  // Keeps the leading spaces and tabs of the target line, or the whole line if it holds nothing
  // else. For example, "    foo" gives "    ".
  std::string saIndent = saLine(static_cast<std::int32_t>(i8FirstLine));
  saIndent.resize(saIndent.find_first_not_of(" \t") == std::string::npos ? saIndent.size()
                                                                         : saIndent.find_first_not_of(" \t"));
  // The paste and the added indentation undo together.
  TUndoBlock undo(*this);
  SciCall(*this, SCI_PASTE);
  if (saIndent.empty()) return;
  const long i8LastLine = SciCall(*this, SCI_LINEFROMPOSITION, SciCall(*this, SCI_GETCURRENTPOS));
  for (long i8Line = i8FirstLine + 1; i8Line <= i8LastLine; ++i8Line)
    SciCallText(*this, SCI_INSERTTEXT, static_cast<unsigned long>(SciCall(*this, SCI_POSITIONFROMLINE, i8Line)),
                saIndent.c_str());
}

// -------------------------------------------------------------- folding

void TSourceEditor::pvt_ContractFold(std::int32_t p_i4Line) {
  // A line that is already contracted is left alone, so the toggle only ever contracts.
  if (!SciCall(*this, SCI_GETFOLDEXPANDED, p_i4Line)) return;
  // Contracting with a text shows the folded-code box after the line.
  SciCallText(*this, SCI_TOGGLEFOLDSHOWTEXT, static_cast<unsigned long>(p_i4Line), "...");
  // If the caret's line is now hidden inside the fold, the caret is moved to the start of the
  // header line so it stays visible.
  const long i8CaretLine = SciCall(*this, SCI_LINEFROMPOSITION, SciCall(*this, SCI_GETCURRENTPOS));
  if (!SciCall(*this, SCI_GETLINEVISIBLE, i8CaretLine))
    SciCall(*this, SCI_GOTOPOS, SciCall(*this, SCI_POSITIONFROMLINE, p_i4Line));
}

void TSourceEditor::FoldToLevel(int p_i4Level) {
  // Expanding everything first makes the result independent of earlier folding. A level of zero or
  // less stops there.
  SciCall(*this, SCI_FOLDALL, SC_FOLDACTION_EXPAND);
  if (p_i4Level <= 0) return;
  // Styles the whole document so that every line's fold level is current.
  if (lexer()) SciCall(*this, SCI_COLOURISE, 0, -1);  // fold levels come from the highlighter
  const long i8Lines = SciCall(*this, SCI_GETLINECOUNT);
  for (long i8Line = 0; i8Line < i8Lines; ++i8Line) {
    const long i8Level = SciCall(*this, SCI_GETFOLDLEVEL, i8Line);
    if (!(i8Level & SC_FOLDLEVELHEADERFLAG)) continue;
    // A header at the base level has depth 1, and one nested inside it has depth 2. Deeper headers
    // are only flagged as contracted, not hidden again, so they stay folded when a fold at the
    // chosen level is later opened.
    const long i8Depth = (i8Level & SC_FOLDLEVELNUMBERMASK) - SC_FOLDLEVELBASE + 1;
    if (i8Depth > p_i4Level) SciCall(*this, SCI_SETFOLDEXPANDED, i8Line, 0);
    else if (i8Depth == p_i4Level) pvt_ContractFold(static_cast<std::int32_t>(i8Line));
  }
}

// On an expanded header the caret's own fold is contracted. Otherwise the enclosing parent's fold
// is, so repeating the command on an already folded header folds the next level out. With no
// parent, nothing happens.
void TSourceEditor::FoldCurrent() {
  if (lexer()) SciCall(*this, SCI_COLOURISE, 0, -1);
  const long i8Line = SciCall(*this, SCI_LINEFROMPOSITION, SciCall(*this, SCI_GETCURRENTPOS));
  long i8Header = -1;
  if ((SciCall(*this, SCI_GETFOLDLEVEL, i8Line) & SC_FOLDLEVELHEADERFLAG) && SciCall(*this, SCI_GETFOLDEXPANDED, i8Line))
    i8Header = i8Line;
  else
    i8Header = SciCall(*this, SCI_GETFOLDPARENT, i8Line);
  if (i8Header >= 0) pvt_ContractFold(static_cast<std::int32_t>(i8Header));
}

// Acts only when the caret's line is a contracted header. Unlike FoldCurrent, it does not restyle
// first.
void TSourceEditor::UnfoldCurrent() {
  const long i8Line = SciCall(*this, SCI_LINEFROMPOSITION, SciCall(*this, SCI_GETCURRENTPOS));
  if ((SciCall(*this, SCI_GETFOLDLEVEL, i8Line) & SC_FOLDLEVELHEADERFLAG) && !SciCall(*this, SCI_GETFOLDEXPANDED, i8Line))
    SciCall(*this, SCI_FOLDLINE, i8Line, SC_FOLDACTION_EXPAND);
}

bool TSourceEditor::bLineShown(std::int32_t p_i4Line) const {
  // Returns false for lines hidden inside a contracted fold.
  return SciCall(*this, SCI_GETLINEVISIBLE, p_i4Line) != 0;
}

// ---------------------------------------------------------- word markup

void TSourceEditor::ToggleMarkupWord() { pvt_Decorations->ToggleMarkup(); }

// Whether markup is active is read from the decorations object, not stored in the editor.
bool TSourceEditor::bMarkupActive() const { return pvt_Decorations->bMarkupActive(); }
