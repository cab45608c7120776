/*
 * Thin wrappers that turn the editor's byte-offset operations into Scintilla messages sent through
 * SciCall on a TSourceEditor. Reads clamp the requested range to the text length and return a view
 * into the editor's own buffer, not a copy. ReplaceEditorBytes clamps the same way and makes the
 * change through the target range, as one replace message. Line, column, character-boundary and
 * selection queries each forward to one or two messages. SelectionRanges sorts its rows by start,
 * and i8EditorCharsAfter turns Scintilla's 0 past the end into the text length.
 */
#include "platform/editor_buffer.h"

#include <algorithm>

#include "platform/sci_call.h"
#include "platform/source_editor.h"

namespace {

using B = QsciScintillaBase;

}  // namespace

// The length is clamped against what remains after the clamped start. For example, with a total of
// 10, start 8 and length 5 give bytes 8..10, a length of 2. A negative start becomes 0. An empty
// range returns an empty view without sending any message.
std::string_view svEditorBytes(const TSourceEditor &p_Editor, std::int64_t p_i8Start, std::int64_t p_i8Length) {
  const std::int64_t i8Total = p_Editor.i8TextLength();
  const std::int64_t i8Start = std::clamp<std::int64_t>(p_i8Start, 0, i8Total);
  const std::int64_t i8Length = std::clamp<std::int64_t>(p_i8Length, 0, i8Total - i8Start);
  if (i8Length == 0) return {};
  const char *lpBytes = nullptr;
  // The branch is chosen at compile time. SCI_GETRANGEPOINTER takes the length in a long, and its
  // pointer comes back through SciCall's long result, so it is only usable where a long can hold a
  // pointer. The fallback covers platforms where long is 32 bits while pointers are 64.
  if constexpr (sizeof(long) >= sizeof(void *)) {
    // Only a gap inside the range is moved, so a search after an edit
    // does not shift the rest of the document.
    lpBytes = reinterpret_cast<const char *>(SciCall(p_Editor, B::SCI_GETRANGEPOINTER,
                                                     static_cast<unsigned long>(i8Start), static_cast<long>(i8Length)));
  } else {
    // A long cannot carry a pointer here: take the whole block.
    lpBytes = static_cast<const char *>(p_Editor.SendScintillaPtrResult(B::SCI_GETCHARACTERPOINTER)) + i8Start;
  }
  // A null pointer from the editor gives an empty view rather than a view over a bad address.
  if (!lpBytes) return {};
  return std::string_view(lpBytes, static_cast<std::size_t>(i8Length));
}

std::string_view svEditorText(const TSourceEditor &p_Editor) {
  return svEditorBytes(p_Editor, 0, p_Editor.i8TextLength());
}

void ReplaceEditorBytes(TSourceEditor &p_Editor, std::int64_t p_i8Start, std::int64_t p_i8Length,
                        std::string_view p_svText) {
  const std::int64_t i8Total = p_Editor.i8TextLength();
  const std::int64_t i8Start = std::clamp<std::int64_t>(p_i8Start, 0, i8Total);
  const std::int64_t i8End = i8Start + std::clamp<std::int64_t>(p_i8Length, 0, i8Total - i8Start);
  // After clamping, a start past the text appends at the end. An empty range with empty text
  // returns before the target is touched, so nothing is sent.
  if (i8End == i8Start && p_svText.empty()) return;
  // The target is the editor's shared search-and-replace range. The caller's previous target is
  // overwritten here and not restored.
  SciCall(p_Editor, B::SCI_SETTARGETSTART, static_cast<unsigned long>(i8Start));
  SciCall(p_Editor, B::SCI_SETTARGETEND, static_cast<unsigned long>(i8End));
  // The byte count is passed explicitly, so the text may hold NUL bytes and need not be
  // terminated. The "" keeps the pointer valid when an empty view's data() is null.
  SciCallText(p_Editor, B::SCI_REPLACETARGET, p_svText.size(), p_svText.empty() ? "" : p_svText.data());
}

std::int32_t i4EditorLineOf(const TSourceEditor &p_Editor, std::int64_t p_i8Offset) {
  return static_cast<std::int32_t>(SciCall(p_Editor, B::SCI_LINEFROMPOSITION, static_cast<unsigned long>(p_i8Offset)));
}

std::int64_t i8EditorLineStart(const TSourceEditor &p_Editor, std::int32_t p_i4Line) {
  return SciCall(p_Editor, B::SCI_POSITIONFROMLINE, static_cast<unsigned long>(p_i4Line));
}

std::int64_t i8EditorLineEnd(const TSourceEditor &p_Editor, std::int32_t p_i4Line) {
  return SciCall(p_Editor, B::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(p_i4Line));
}

bool bRectangularSelection(const TSourceEditor &p_Editor) {
  return SciCall(p_Editor, B::SCI_SELECTIONISRECTANGLE) != 0;
}

std::vector<TByteRange> SelectionRanges(const TSourceEditor &p_Editor) {
  std::vector<TByteRange> aRanges;
  // Each of the editor's selections is read. Sorting by start gives top-to-bottom order, whatever
  // order the selections were made in and whichever one is main.
  const long i8Count = SciCall(p_Editor, B::SCI_GETSELECTIONS);
  for (long i = 0; i < i8Count; ++i)
    aRanges.push_back(TByteRange{SciCall(p_Editor, B::SCI_GETSELECTIONNSTART, static_cast<unsigned long>(i)),
                                 SciCall(p_Editor, B::SCI_GETSELECTIONNEND, static_cast<unsigned long>(i))});
  std::sort(aRanges.begin(), aRanges.end(),
            [](const TByteRange &a, const TByteRange &b) { return a.i8Start < b.i8Start; });
  return aRanges;
}

void SetEditorSelectionQuietly(TSourceEditor &p_Editor, std::int64_t p_i8Anchor, std::int64_t p_i8Caret) {
  // SCI_SETSELECTION takes the caret first and the anchor second, hence the swapped argument order
  // here.
  SciCall(p_Editor, B::SCI_SETSELECTION, static_cast<unsigned long>(p_i8Caret), static_cast<long>(p_i8Anchor));
}

TByteRange EditorAnchorAndCaret(const TSourceEditor &p_Editor) {
  return TByteRange{SciCall(p_Editor, B::SCI_GETANCHOR), SciCall(p_Editor, B::SCI_GETCURRENTPOS)};
}

std::int64_t i8EditorColumnOffset(const TSourceEditor &p_Editor, std::int32_t p_i4Line, std::int32_t p_i4Column) {
  return SciCall(p_Editor, B::SCI_FINDCOLUMN, static_cast<unsigned long>(p_i4Line), p_i4Column);
}

std::int64_t i8EditorColumnOf(const TSourceEditor &p_Editor, std::int64_t p_i8Offset) {
  return SciCall(p_Editor, B::SCI_GETCOLUMN, static_cast<unsigned long>(p_i8Offset));
}

std::int64_t i8EditorCharBefore(const TSourceEditor &p_Editor, std::int64_t p_i8Offset) {
  return SciCall(p_Editor, B::SCI_POSITIONBEFORE, static_cast<unsigned long>(p_i8Offset));
}

std::int64_t i8EditorCharAfter(const TSourceEditor &p_Editor, std::int64_t p_i8Offset) {
  return SciCall(p_Editor, B::SCI_POSITIONAFTER, static_cast<unsigned long>(p_i8Offset));
}

std::int64_t i8EditorCharCount(const TSourceEditor &p_Editor, std::int64_t p_i8Start, std::int64_t p_i8End) {
  return SciCall(p_Editor, B::SCI_COUNTCHARACTERS, static_cast<unsigned long>(p_i8Start), static_cast<long>(p_i8End));
}

std::int64_t i8EditorCharsAfter(const TSourceEditor &p_Editor, std::int64_t p_i8Start, std::int64_t p_i8Count) {
  // A zero or negative count returns the start unchanged; this never moves backwards.
  if (p_i8Count <= 0) return p_i8Start;
  const long i8At =
      SciCall(p_Editor, B::SCI_POSITIONRELATIVE, static_cast<unsigned long>(p_i8Start), static_cast<long>(p_i8Count));
  // Scintilla answers 0 for a count that runs past the end.
  return i8At == 0 ? p_Editor.i8TextLength() : i8At;
}

TViewPoint EditorPointOf(const TSourceEditor &p_Editor, std::int64_t p_i8Offset) {
  return TViewPoint{static_cast<int>(SciCall(p_Editor, B::SCI_POINTXFROMPOSITION, 0, static_cast<long>(p_i8Offset))),
                    static_cast<int>(SciCall(p_Editor, B::SCI_POINTYFROMPOSITION, 0, static_cast<long>(p_i8Offset)))};
}

void SetEditorColumnSelection(TSourceEditor &p_Editor, std::int64_t p_i8Anchor, std::int64_t p_i8Caret) {
  SciCall(p_Editor, B::SCI_SETRECTANGULARSELECTIONANCHOR, static_cast<unsigned long>(p_i8Anchor));
  SciCall(p_Editor, B::SCI_SETRECTANGULARSELECTIONCARET, static_cast<unsigned long>(p_i8Caret));
}

std::int32_t i4EditorFirstVisibleLine(const TSourceEditor &p_Editor) {
  return static_cast<std::int32_t>(SciCall(p_Editor, B::SCI_GETFIRSTVISIBLELINE));
}

std::int32_t i4EditorLinesOnScreen(const TSourceEditor &p_Editor) {
  return static_cast<std::int32_t>(SciCall(p_Editor, B::SCI_LINESONSCREEN));
}
