// Frame colours and strike-out of highlighter styles: Scintilla styles have
// neither, so they are drawn with indicators over the visible lines of the
// editor the lexer is on, and redrawn whenever that view changes.
#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>

#include <array>
#include <cstdint>
#include <optional>

class QsciScintilla;

class THlDecorator : public QObject {
 public:
  THlDecorator(int p_i4FrameIndicator, int p_i4StrikeIndicator);
  ~THlDecorator() override;

  // Follows this editor from now on (null: none).
  void Attach(QsciScintilla *p_Editor);
  QsciScintilla *lpEditor() const { return pvt_Editor; }

  // The decorations of one style: a frame colour and a strike-out colour, each optional.
  void SetStyle(int p_i4Style, std::optional<QColor> p_Frame, std::optional<QColor> p_StrikeOut);
  bool bAny() const { return pvt_i4Decorated > 0; }

  // Redraws the decorations of the visible lines.
  void Refresh();

 private:
  void pvt_Clear(long p_i8Length);

  int pvt_i4IndFrame;
  int pvt_i4IndStrike;
  QPointer<QsciScintilla> pvt_Editor;
  QMetaObject::Connection pvt_Connection;
  std::array<std::int32_t, 256> pvt_Frame{};  // Scintilla colour, -1 for none
  std::array<std::int32_t, 256> pvt_Strike{};
  int pvt_i4Decorated = 0;  // styles with a frame or a strike-out
  bool pvt_bDrawn = false;  // indicators may still be on the text
  bool pvt_bBusy = false;
};
