// The gutter of an editor: its parts (left offset, marks, line numbers,
// change markers, separator, fold markers, right offset) as Scintilla
// margins, the ten bookmarks drawn in the marks part, and the change
// markers that tell modified and saved lines apart.
#pragma once

#include <QColor>

#include <array>
#include <cstdint>

#include "platform/editor_types.h"

class QsciScintilla;

class TEditorGutter {
public:
  enum TPart { gpLeftOffset, gpMarks, gpLineNumbers, gpChanges, gpSeparator, gpFold, gpRightOffset,
               gpCount };

  // Marker numbers: bookmarks 0..9, then the change markers and the hidden
  // marker that follows the line being edited.
  static constexpr int i4MarkModified = 10;
  static constexpr int i4MarkSaved = 11;
  static constexpr int i4MarkEditedLine = 12;
  static constexpr unsigned u4BookmarkMask = 0x3FF;

  // The colours of the change markers: 59900 (RGB FC E9 00) and green.
  static QColor ModifiedColor() { return QColor(0xFC, 0xE9, 0x00); }
  static QColor SavedColor() { return QColor(0x00, 0x80, 0x00); }

  TEditorGutter(QsciScintilla &p_Editor, int p_i4DesignWidth);

  // Gutter settings. The toolkit cursor number is mapped to the nearest
  // margin cursor.
  void SetAutoSize(bool p_bAutoSize);
  void SetColor(const QColor &p_Color);
  void SetCursor(std::int16_t p_i2Cursor);
  void SetLeftOffset(std::int32_t p_i4Pixels);
  void SetRightOffset(std::int32_t p_i4Pixels);
  void SetVisible(bool p_bVisible);
  // The fold part; hidden for a document that has no folds to show.
  void SetFoldVisible(bool p_bVisible);
  void SetWidth(std::int32_t p_i4Pixels);
  bool bAutoSize() const { return pvt_bAutoSize; }
  QColor Color() const { return pvt_Color; }

  // Bookmark options: glyphs shown, and the marks part's width.
  void SetBookmarkGlyphs(bool p_bVisible);
  void SetBookmarkSpacing(std::int32_t p_i4LeftMargin, std::int32_t p_i4XOffset);

  // Called when the number of lines may have changed its digit count.
  void LinesChanged();
  // Called when the line-number font changed.
  void Relayout();
  int i4PartWidth(TPart p_Part) const;
  int i4Width() const;

  // Bookmarks (0-based lines and byte columns).
  void SetBookmark(int p_i4Mark, std::int32_t p_i4Line, std::int32_t p_i4Column);
  void ClearBookmark(int p_i4Mark);
  bool bBookmark(int p_i4Mark, std::int32_t &p_i4Line, std::int32_t &p_i4Column) const;
  int i4BookmarkAtLine(std::int32_t p_i4Line) const;
  // After the text was replaced: every marker is gone already.
  void Forget();

  // Change markers.
  void MarkModified(std::int32_t p_i4FirstLine, std::int32_t p_i4LastLine);
  // After a delete removed the lines that followed p_i4Line: marks it modified
  // with one copy of each marker it carries. Returns the new handle of the
  // edited-line marker, or -1 when the line has none.
  int i4MarkJoinedLine(std::int32_t p_i4Line);
  void MarkSaved();
  TLineChange Change(std::int32_t p_i4Line) const;

private:
  void pvt_Layout();
  void pvt_DefineBookmarkGlyphs();
  long pvt_Send(unsigned p_u4Msg, unsigned long p_u8W = 0, long p_i8L = 0) const;

  QsciScintilla &pvt_Editor;
  bool pvt_bAutoSize = false;
  bool pvt_bVisible = true;
  bool pvt_bFoldVisible = true;
  bool pvt_bGlyphs = true;
  std::int32_t pvt_i4Width;
  std::int32_t pvt_i4LeftOffset = 0;
  std::int32_t pvt_i4RightOffset = 0;
  std::int32_t pvt_i4MarksWidth = 23;
  int pvt_i4GlyphHeight = 0;  // 0 until the first bookmark draws the tiles
  int pvt_i4Digits = 2;
  QColor pvt_Color;
  struct TBookmark {
    int i4Handle = -1;
    std::int32_t i4Column = 0;
  };
  std::array<TBookmark, 10> pvt_Bookmarks;
};
