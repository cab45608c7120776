#include "platform/editor_gutter.h"

#include <Qsci/qsciscintilla.h>

#include <QFontDatabase>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <array>
#include <map>
#include <string>

#include "platform/sci_call.h"
#include "platform/tile_text.h"

namespace {

using B = QsciScintillaBase;

constexpr int i4ChangesWidth = 4;
constexpr int i4SeparatorWidth = 2;
constexpr int i4FoldWidth = 11;
// Widths and offsets from a configuration file are kept within what a screen can show.
constexpr std::int32_t kMaxPartPixels = 1000;

std::int32_t i4Pixels(std::int32_t p_i4) { return std::clamp(p_i4, 0, kMaxPartPixels); }

// Scintilla's own cursor numbers for margins.
constexpr int sciCursorText = 1, sciCursorArrow = 2, sciCursorUp = 3, sciCursorWait = 4,
              sciCursorHoriz = 5, sciCursorVert = 6, sciCursorHand = 8;

int SciCursorOf(std::int16_t p_i2Cursor) {
  switch (p_i2Cursor) {
    case -4: return sciCursorText;  // IBeam
    case -10: return sciCursorUp;
    case -11:                       // HourGlass
    case -17:                       // SQLWait
    case -19: return sciCursorWait; // AppStart
    case -9:                        // SizeWE
    case -14: return sciCursorHoriz;  // HSplit
    case -7:                          // SizeNS
    case -15: return sciCursorVert;   // VSplit
    case -21: return sciCursorHand;
    default: return sciCursorArrow;   // Default, Arrow and the shapes margins cannot show
  }
}

// Each bookmark shows its digit on a small blue tile. Drawn as images:
// Scintilla's character markers measure their text in a font the margin does
// not use and end up a sliver wide. Every editor of a line height shares one
// set: drawing text is what made a new editor slow to build.
const std::array<QImage, 10> &BookmarkGlyphs(int p_i4Height) {
  static std::map<int, std::array<QImage, 10>> s_Sets;
  const auto Found = s_Sets.find(p_i4Height);
  if (Found != s_Sets.end()) return Found->second;
  const int i4Width = std::clamp(p_i4Height - 2, 9, 16);
  QFont Font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  Font.setPixelSize(std::max(7, p_i4Height - 5));
  std::array<QImage, 10> Glyphs;
  for (int n = 0; n < 10; ++n) {
    QImage Glyph(i4Width, p_i4Height, QImage::Format_ARGB32);
    Glyph.fill(Qt::transparent);
    QPainter Painter(&Glyph);
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(QColor(0x00, 0x00, 0x80));
    Painter.drawRoundedRect(QRectF(0, 1, i4Width, p_i4Height - 2), 2, 2);
    DrawTileText(Painter, QRect(0, 0, i4Width, p_i4Height), QString::number(n), Font, Qt::white);
    Painter.end();
    Glyphs[static_cast<std::size_t>(n)] = Glyph;
  }
  return s_Sets.emplace(p_i4Height, std::move(Glyphs)).first->second;
}

}  // namespace

TEditorGutter::TEditorGutter(QsciScintilla &p_Editor, int p_i4DesignWidth)
    : pvt_Editor(p_Editor), pvt_i4Width(p_i4DesignWidth) {
  pvt_Send(B::SCI_SETMARGINS, gpCount);
  for (int i = 0; i < gpCount; ++i) {
    pvt_Send(B::SCI_SETMARGINMASKN, i, 0);
    pvt_Send(B::SCI_SETMARGINSENSITIVEN, i, 1);
  }
  pvt_Send(B::SCI_SETMARGINTYPEN, gpLeftOffset, B::SC_MARGIN_COLOUR);
  pvt_Send(B::SCI_SETMARGINTYPEN, gpMarks, B::SC_MARGIN_SYMBOL);
  pvt_Send(B::SCI_SETMARGINTYPEN, gpLineNumbers, B::SC_MARGIN_NUMBER);
  pvt_Send(B::SCI_SETMARGINTYPEN, gpChanges, B::SC_MARGIN_SYMBOL);
  pvt_Send(B::SCI_SETMARGINTYPEN, gpSeparator, B::SC_MARGIN_COLOUR);
  pvt_Send(B::SCI_SETMARGINTYPEN, gpFold, B::SC_MARGIN_SYMBOL);
  pvt_Send(B::SCI_SETMARGINTYPEN, gpRightOffset, B::SC_MARGIN_COLOUR);

  pvt_Send(B::SCI_SETMARGINMASKN, gpMarks, u4BookmarkMask);
  pvt_Send(B::SCI_SETMARGINMASKN, gpChanges, (1u << i4MarkModified) | (1u << i4MarkSaved));
  pvt_Send(B::SCI_SETMARGINMASKN, gpFold, B::SC_MASK_FOLDERS);

  // The bookmark tiles are drawn when the first bookmark is set: most
  // editors never show one, and drawing them is much of making an editor.
  pvt_Send(B::SCI_MARKERDEFINE, i4MarkModified, B::SC_MARK_FULLRECT);
  SciCallColor(pvt_Editor, B::SCI_MARKERSETBACK, i4MarkModified, ModifiedColor());
  SciCallColor(pvt_Editor, B::SCI_MARKERSETFORE, i4MarkModified, ModifiedColor());
  pvt_Send(B::SCI_MARKERDEFINE, i4MarkSaved, B::SC_MARK_FULLRECT);
  SciCallColor(pvt_Editor, B::SCI_MARKERSETBACK, i4MarkSaved, SavedColor());
  SciCallColor(pvt_Editor, B::SCI_MARKERSETFORE, i4MarkSaved, SavedColor());
  pvt_Send(B::SCI_MARKERDEFINE, i4MarkEditedLine, B::SC_MARK_EMPTY);

  // Fold markers in grey.
  const struct {
    int i4Number, i4Symbol;
  } folds[] = {
      {B::SC_MARKNUM_FOLDEROPEN, B::SC_MARK_BOXMINUS},
      {B::SC_MARKNUM_FOLDER, B::SC_MARK_BOXPLUS},
      {B::SC_MARKNUM_FOLDERSUB, B::SC_MARK_VLINE},
      {B::SC_MARKNUM_FOLDERTAIL, B::SC_MARK_LCORNER},
      {B::SC_MARKNUM_FOLDEREND, B::SC_MARK_BOXPLUSCONNECTED},
      {B::SC_MARKNUM_FOLDEROPENMID, B::SC_MARK_BOXMINUSCONNECTED},
      {B::SC_MARKNUM_FOLDERMIDTAIL, B::SC_MARK_TCORNER},
  };
  for (const auto &f : folds) {
    pvt_Send(B::SCI_MARKERDEFINE, f.i4Number, f.i4Symbol);
    SciCallColor(pvt_Editor, B::SCI_MARKERSETFORE, f.i4Number, QColor(Qt::white));
    SciCallColor(pvt_Editor, B::SCI_MARKERSETBACK, f.i4Number, QColor(0x80, 0x80, 0x80));
  }

  SetColor(pvt_Editor.palette().color(QPalette::Button));
  SetCursor(-4);
  pvt_Layout();
}

long TEditorGutter::pvt_Send(unsigned p_u4Msg, unsigned long p_u8W, long p_i8L) const {
  return SciCall(pvt_Editor, p_u4Msg, p_u8W, p_i8L);
}

void TEditorGutter::SetAutoSize(bool p_bAutoSize) {
  pvt_bAutoSize = p_bAutoSize;
  pvt_Layout();
}

void TEditorGutter::SetColor(const QColor &p_Color) {
  pvt_Color = p_Color;
  SciCallColor(pvt_Editor, B::SCI_STYLESETBACK, B::STYLE_LINENUMBER, p_Color);
  SciCallColor(pvt_Editor, B::SCI_SETMARGINBACKN, gpLeftOffset, p_Color);
  SciCallColor(pvt_Editor, B::SCI_SETMARGINBACKN, gpRightOffset, p_Color);
  SciCallColor(pvt_Editor, B::SCI_SETMARGINBACKN, gpSeparator, p_Color.darker(130));
  // Same colour twice: no checker pattern in the fold part.
  pvt_Editor.SendScintilla(B::SCI_SETFOLDMARGINCOLOUR, 1UL, p_Color);
  pvt_Editor.SendScintilla(B::SCI_SETFOLDMARGINHICOLOUR, 1UL, p_Color);
}

void TEditorGutter::SetCursor(std::int16_t p_i2Cursor) {
  const int i4Cursor = SciCursorOf(p_i2Cursor);
  for (int i = 0; i < gpCount; ++i) pvt_Send(B::SCI_SETMARGINCURSORN, i, i4Cursor);
}

void TEditorGutter::SetLeftOffset(std::int32_t p_i4Pixels) {
  pvt_i4LeftOffset = i4Pixels(p_i4Pixels);
  pvt_Layout();
}

void TEditorGutter::SetRightOffset(std::int32_t p_i4Pixels) {
  pvt_i4RightOffset = i4Pixels(p_i4Pixels);
  pvt_Layout();
}

void TEditorGutter::SetVisible(bool p_bVisible) {
  pvt_bVisible = p_bVisible;
  pvt_Layout();
}

void TEditorGutter::SetWidth(std::int32_t p_i4Pixels) {
  pvt_i4Width = i4Pixels(p_i4Pixels);
  pvt_Layout();
}

void TEditorGutter::SetBookmarkGlyphs(bool p_bVisible) {
  pvt_bGlyphs = p_bVisible;
  pvt_Send(B::SCI_SETMARGINMASKN, gpMarks, p_bVisible ? u4BookmarkMask : 0);
}

void TEditorGutter::pvt_DefineBookmarkGlyphs() {
  const int i4Height = std::max(10, static_cast<int>(pvt_Send(B::SCI_TEXTHEIGHT, 0)));
  const std::array<QImage, 10> &Glyphs = BookmarkGlyphs(i4Height);
  for (int n = 0; n < 10; ++n) pvt_Editor.markerDefine(Glyphs[static_cast<std::size_t>(n)], n);
  pvt_i4GlyphHeight = i4Height;
}

void TEditorGutter::Relayout() {
  // A new font may have changed the line height the glyphs are made for.
  if (pvt_i4GlyphHeight != 0 && static_cast<int>(pvt_Send(B::SCI_TEXTHEIGHT, 0)) != pvt_i4GlyphHeight)
    pvt_DefineBookmarkGlyphs();
  pvt_Layout();
}

void TEditorGutter::SetFoldVisible(bool p_bVisible) {
  if (pvt_bFoldVisible == p_bVisible) return;
  pvt_bFoldVisible = p_bVisible;
  pvt_Layout();
}

void TEditorGutter::SetBookmarkSpacing(std::int32_t p_i4LeftMargin, std::int32_t p_i4XOffset) {
  // 2 + 12 + 9 gives the marks part its usual 23 pixels.
  pvt_i4MarksWidth = i4Pixels(p_i4LeftMargin) + i4Pixels(p_i4XOffset) + 9;
  pvt_Layout();
}

void TEditorGutter::LinesChanged() {
  const long i8Lines = pvt_Send(B::SCI_GETLINECOUNT);
  int i4Digits = 2;
  for (long i8 = 100; i8 <= i8Lines; i8 *= 10) ++i4Digits;
  if (i4Digits == pvt_i4Digits) return;
  pvt_i4Digits = i4Digits;
  // A fixed gutter still widens once its numbers no longer fit.
  pvt_Layout();
}

void TEditorGutter::pvt_Layout() {
  int widths[gpCount] = {};
  if (pvt_bVisible) {
    widths[gpLeftOffset] = pvt_i4LeftOffset;
    widths[gpMarks] = pvt_i4MarksWidth;
    widths[gpChanges] = i4ChangesWidth;
    widths[gpSeparator] = i4SeparatorWidth;
    widths[gpFold] = pvt_bFoldVisible ? i4FoldWidth : 0;
    widths[gpRightOffset] = pvt_i4RightOffset;
    const std::string saDigits(static_cast<size_t>(pvt_i4Digits), '9');
    const int i4Digits =
        static_cast<int>(SciCallText(pvt_Editor, B::SCI_TEXTWIDTH, B::STYLE_LINENUMBER, saDigits.c_str()));
    if (pvt_bAutoSize) {
      widths[gpLineNumbers] = i4Digits + 6;
    } else {
      int i4Others = 0;
      for (int i = 0; i < gpCount; ++i) i4Others += widths[i];
      // The set width, unless the line numbers would be cut.
      widths[gpLineNumbers] = std::max(std::max(0, pvt_i4Width - i4Others), i4Digits);
    }
  }
  for (int i = 0; i < gpCount; ++i) pvt_Send(B::SCI_SETMARGINWIDTHN, i, widths[i]);
}

int TEditorGutter::i4PartWidth(TPart p_Part) const {
  return static_cast<int>(pvt_Send(B::SCI_GETMARGINWIDTHN, p_Part));
}

int TEditorGutter::i4Width() const {
  int i4 = 0;
  for (int i = 0; i < gpCount; ++i) i4 += i4PartWidth(static_cast<TPart>(i));
  return i4;
}

void TEditorGutter::SetBookmark(int p_i4Mark, std::int32_t p_i4Line, std::int32_t p_i4Column) {
  if (p_i4Mark < 0 || p_i4Mark >= 10) return;
  ClearBookmark(p_i4Mark);
  const long i8Lines = pvt_Send(B::SCI_GETLINECOUNT);
  if (p_i4Line < 0 || p_i4Line >= i8Lines) return;
  if (pvt_i4GlyphHeight == 0) pvt_DefineBookmarkGlyphs();
  pvt_Bookmarks[p_i4Mark].i4Handle = static_cast<int>(pvt_Send(B::SCI_MARKERADD, p_i4Line, p_i4Mark));
  pvt_Bookmarks[p_i4Mark].i4Column = std::max(0, p_i4Column);
}

void TEditorGutter::ClearBookmark(int p_i4Mark) {
  if (p_i4Mark < 0 || p_i4Mark >= 10) return;
  TBookmark &b = pvt_Bookmarks[p_i4Mark];
  if (b.i4Handle >= 0) pvt_Send(B::SCI_MARKERDELETEHANDLE, b.i4Handle);
  b = TBookmark{};
}

bool TEditorGutter::bBookmark(int p_i4Mark, std::int32_t &p_i4Line, std::int32_t &p_i4Column) const {
  if (p_i4Mark < 0 || p_i4Mark >= 10) return false;
  const TBookmark &b = pvt_Bookmarks[p_i4Mark];
  if (b.i4Handle < 0) return false;
  const long i8Line = pvt_Send(B::SCI_MARKERLINEFROMHANDLE, b.i4Handle);
  if (i8Line < 0) return false;
  p_i4Line = static_cast<std::int32_t>(i8Line);
  p_i4Column = b.i4Column;
  return true;
}

int TEditorGutter::i4BookmarkAtLine(std::int32_t p_i4Line) const {
  const unsigned u4Marks = static_cast<unsigned>(pvt_Send(B::SCI_MARKERGET, p_i4Line)) & u4BookmarkMask;
  for (int n = 0; n < 10; ++n)
    if (u4Marks & (1u << n)) return n;
  return -1;
}

void TEditorGutter::Forget() {
  for (TBookmark &b : pvt_Bookmarks) b = TBookmark{};
}

void TEditorGutter::MarkModified(std::int32_t p_i4FirstLine, std::int32_t p_i4LastLine) {
  constexpr unsigned u4Change = (1u << i4MarkModified) | (1u << i4MarkSaved);
  std::int32_t i4 = p_i4FirstLine;
  // One search skips a run of unmarked lines, which then need one call each;
  // it may read on to the end of the document, so only for long ranges.
  const bool bSearch =
      p_i4LastLine - p_i4FirstLine >= 32 &&
      (p_i4LastLine - p_i4FirstLine) * 16L >= pvt_Send(B::SCI_GETLINECOUNT) - p_i4LastLine;
  while (i4 <= p_i4LastLine) {
    long i8Marked = i4;
    if (bSearch) {
      i8Marked = pvt_Send(B::SCI_MARKERNEXT, i4, u4Change);
      if (i8Marked < 0 || i8Marked > p_i4LastLine) i8Marked = p_i4LastLine + 1L;
      for (; i4 < i8Marked; ++i4) pvt_Send(B::SCI_MARKERADD, i4, i4MarkModified);
      if (i4 > p_i4LastLine) break;
    }
    const unsigned u4Marks = static_cast<unsigned>(pvt_Send(B::SCI_MARKERGET, i4));
    if (u4Marks & (1u << i4MarkSaved)) pvt_Send(B::SCI_MARKERDELETE, i4, i4MarkSaved);
    if (!(u4Marks & (1u << i4MarkModified))) pvt_Send(B::SCI_MARKERADD, i4, i4MarkModified);
    ++i4;
  }
}

int TEditorGutter::i4MarkJoinedLine(std::int32_t p_i4Line) {
  // Scintilla moved every marker of the removed lines onto this one, copies
  // included; deleting them one by one would take a walk of the whole list
  // each, so they all go at once and one of each kind comes back.
  const unsigned u4Marks = static_cast<unsigned>(pvt_Send(B::SCI_MARKERGET, p_i4Line));
  pvt_Send(B::SCI_MARKERDELETE, p_i4Line, -1);
  int i4EditedHandle = -1;
  for (int n = 0; n < 32; ++n) {
    if (!(u4Marks & (1u << n)) || n == i4MarkSaved) continue;
    const int i4Handle = static_cast<int>(pvt_Send(B::SCI_MARKERADD, p_i4Line, n));
    if (n < 10 && pvt_Bookmarks[n].i4Handle >= 0) pvt_Bookmarks[n].i4Handle = i4Handle;
    if (n == i4MarkEditedLine) i4EditedHandle = i4Handle;
  }
  if (!(u4Marks & (1u << i4MarkModified))) pvt_Send(B::SCI_MARKERADD, p_i4Line, i4MarkModified);
  return i4EditedHandle;
}

void TEditorGutter::MarkSaved() {
  // Visits only the modified lines.
  long i8Line = pvt_Send(B::SCI_MARKERNEXT, 0, 1L << i4MarkModified);
  while (i8Line >= 0) {
    pvt_Send(B::SCI_MARKERDELETE, i8Line, i4MarkModified);
    const unsigned u4Marks = static_cast<unsigned>(pvt_Send(B::SCI_MARKERGET, i8Line));
    if (!(u4Marks & (1u << i4MarkSaved))) pvt_Send(B::SCI_MARKERADD, i8Line, i4MarkSaved);
    i8Line = pvt_Send(B::SCI_MARKERNEXT, i8Line + 1, 1L << i4MarkModified);
  }
}

TLineChange TEditorGutter::Change(std::int32_t p_i4Line) const {
  const unsigned u4Marks = static_cast<unsigned>(pvt_Send(B::SCI_MARKERGET, p_i4Line));
  if (u4Marks & (1u << i4MarkModified)) return TLineChange::Modified;
  if (u4Marks & (1u << i4MarkSaved)) return TLineChange::Saved;
  return TLineChange::None;
}
