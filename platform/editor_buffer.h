// The editor's bytes read where they lie and changed range by range, each
// change one editor edit. Offsets here are 0-based byte offsets; the tools
// speak the 1-based positions of SelStart/SelEnd and convert at the call.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

class TSourceEditor;

// The bytes [p_i8Start, p_i8Start + p_i8Length), clamped to the text. The
// view points into the editor's own buffer and is valid until its next edit.
std::string_view svEditorBytes(const TSourceEditor &p_Editor, std::int64_t p_i8Start, std::int64_t p_i8Length);
// The whole text, in place.
std::string_view svEditorText(const TSourceEditor &p_Editor);

// Replaces the range with p_svText as one edit. Selection and caret move as
// the editor moves them for any edit; callers set them afterwards.
void ReplaceEditorBytes(TSourceEditor &p_Editor, std::int64_t p_i8Start, std::int64_t p_i8Length,
                        std::string_view p_svText);

// Line of an offset and offsets of a line (0-based line numbers); the end is
// before the line break.
std::int32_t i4EditorLineOf(const TSourceEditor &p_Editor, std::int64_t p_i8Offset);
std::int64_t i8EditorLineStart(const TSourceEditor &p_Editor, std::int32_t p_i4Line);
std::int64_t i8EditorLineEnd(const TSourceEditor &p_Editor, std::int32_t p_i4Line);

// A column (rectangular) selection, and the byte range of each of its rows,
// top to bottom. A normal selection gives its one range.
bool bRectangularSelection(const TSourceEditor &p_Editor);
struct TByteRange {
  std::int64_t i8Start = 0;
  std::int64_t i8End = 0;
};
std::vector<TByteRange> SelectionRanges(const TSourceEditor &p_Editor);

// Makes [p_i8Anchor, p_i8Caret) the only selection without scrolling or
// laying out a line: for callers that may move the selection many times
// before the editor is next drawn.
void SetEditorSelectionQuietly(TSourceEditor &p_Editor, std::int64_t p_i8Anchor, std::int64_t p_i8Caret);
// The main selection's anchor and caret.
TByteRange EditorAnchorAndCaret(const TSourceEditor &p_Editor);

// Visual columns, 0-based here, as BlockBegin/BlockEnd count them from 1: a
// tab reaches the next tab stop of the editor's tab width, any other
// character (one byte, a UTF-8 sequence, an invalid byte) is one column.
// The offset at a column of a 0-based line is the last character boundary
// at or before it (a tab across the column is not entered), or the line's
// end when the line ends before the column.
std::int64_t i8EditorColumnOffset(const TSourceEditor &p_Editor, std::int32_t p_i4Line, std::int32_t p_i4Column);
std::int64_t i8EditorColumnOf(const TSourceEditor &p_Editor, std::int64_t p_i8Offset);

// Whole characters, so that no edit splits a UTF-8 sequence (a CR LF is one
// character too): the boundary before and after an offset, clamped to the
// text; how many characters [p_i8Start, p_i8End) holds; the offset
// p_i8Count characters after p_i8Start, at most the text's end.
std::int64_t i8EditorCharBefore(const TSourceEditor &p_Editor, std::int64_t p_i8Offset);
std::int64_t i8EditorCharAfter(const TSourceEditor &p_Editor, std::int64_t p_i8Offset);
std::int64_t i8EditorCharCount(const TSourceEditor &p_Editor, std::int64_t p_i8Start, std::int64_t p_i8End);
std::int64_t i8EditorCharsAfter(const TSourceEditor &p_Editor, std::int64_t p_i8Start, std::int64_t p_i8Count);

// Where things are on screen, for callers that place the mouse: the view
// coordinates of an offset's top left.
struct TViewPoint {
  int i4X = 0;
  int i4Y = 0;
};
TViewPoint EditorPointOf(const TSourceEditor &p_Editor, std::int64_t p_i8Offset);
// Makes [p_i8Anchor, p_i8Caret) a column (rectangular) selection.
void SetEditorColumnSelection(TSourceEditor &p_Editor, std::int64_t p_i8Anchor, std::int64_t p_i8Caret);
// The first line shown (0-based) and how many whole lines the view shows.
std::int32_t i4EditorFirstVisibleLine(const TSourceEditor &p_Editor);
std::int32_t i4EditorLinesOnScreen(const TSourceEditor &p_Editor);
