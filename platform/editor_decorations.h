// Decorations drawn over the text: matching brackets, every occurrence of a
// word (markup), the link under the mouse with Ctrl held, the box after a
// folded line. Each one's colours and style come from a settings attribute.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

#include <cstdint>
#include <optional>

class QsciScintilla;
class TWDAttri;

// Colours and style flags of one decoration, as the editor holds them now.
struct TDecorationStyle {
  std::optional<QColor> Back, Fore, Frame;
  bool bBold = false, bItalic = false, bStrikeOut = false, bUnderline = false;

  // The settings copy rules: a colour given replaces ours, "no colour" keeps
  // ours; the four style flags are set or cleared one by one.
  void Take(const TWDAttri &p_Attri, const QPalette &p_Palette);
};

class TEditorDecorations {
public:
  // Indicator numbers (Scintilla leaves 8 and up to the container).
  static constexpr int i4IndMarkupBack = 8;
  static constexpr int i4IndMarkupFore = 9;
  static constexpr int i4IndMarkupFrame = 10;
  static constexpr int i4IndLinkFore = 11;
  static constexpr int i4IndLinkLine = 12;
  static constexpr int i4IndBracketFrame = 13;

  explicit TEditorDecorations(QsciScintilla &p_Editor);

  // Brackets: 0 left of the caret, 1 right of it, 2 both sides.
  void SetBracketsEnabled(bool p_bOn);
  void SetBracketStyle(std::int32_t p_i4Style);
  void SetBracketColor(const TWDAttri &p_Attri);
  void ApplyBracketStyle(const QFont &p_Font);
  void UpdateBrackets();
  const TDecorationStyle &BracketStyle() const { return pvt_Bracket; }

  // Word markup.
  void SetMarkupColor(const TWDAttri &p_Attri);
  void ToggleMarkup();
  void ClearMarkup();
  bool bMarkupActive() const { return pvt_bMarkup; }
  const TDecorationStyle &MarkupStyle() const { return pvt_Markup; }

  // Link under the mouse: [p_i8Start, p_i8End) in bytes.
  void SetLinkColor(const TWDAttri &p_Attri);
  void ShowLink(long p_i8Start, long p_i8End);
  void ClearLink();
  bool bLinkShown() const { return pvt_i8LinkEnd > pvt_i8LinkStart; }
  const TDecorationStyle &LinkStyle() const { return pvt_Link; }

  // The box shown after a folded line.
  void SetFoldedColor(const TWDAttri &p_Attri);
  void ApplyFoldedStyle(const QFont &p_Font);
  const TDecorationStyle &FoldedStyle() const { return pvt_Folded; }

  // After the text was replaced.
  void Forget();

private:
  long pvt_Send(unsigned p_u4Msg, unsigned long p_u8W = 0, long p_i8L = 0) const;
  void pvt_FillIndicator(int p_i4Indicator, long p_i8Start, long p_i8Length);
  void pvt_ClearIndicator(int p_i4Indicator, long p_i8Start, long p_i8Length);
  void pvt_ApplyLinkIndicators();
  void pvt_ApplyMarkupIndicators();
  void pvt_StyleFont(int p_i4Style, const QFont &p_Font, const TDecorationStyle &p_Deco);

  QsciScintilla &pvt_Editor;
  bool pvt_bBrackets = true;
  std::int32_t pvt_i4BracketStyle = 2;
  TDecorationStyle pvt_Bracket, pvt_Markup, pvt_Link, pvt_Folded;
  long pvt_i8BracketA = -1, pvt_i8BracketB = -1;
  bool pvt_bMarkup = false;
  long pvt_i8LinkStart = 0, pvt_i8LinkEnd = 0;
};
