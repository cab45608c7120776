#include "app/toolbar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>

#include "platform/tile_text.h"

namespace {

// What to draw when neither the icon theme nor the style has a picture.
enum class TGlyph { None, SaveAs, Cut, Copy, Paste, Find, Compile, User, Pane };

struct TIconRow {
  const char* saTheme;
  QStyle::StandardPixmap StandardPixmap;  // used when there is no glyph
  TGlyph Glyph;
};

constexpr auto kNoPixmap = QStyle::SP_CustomBase;

// By image index, 0 to 19.
const TIconRow kIcons[ToolbarImageCount] = {
    {"document-new", QStyle::SP_FileIcon, TGlyph::None},
    {"document-open", QStyle::SP_DialogOpenButton, TGlyph::None},
    {"document-save", QStyle::SP_DialogSaveButton, TGlyph::None},
    {"document-save-as", kNoPixmap, TGlyph::SaveAs},
    {"edit-copy", kNoPixmap, TGlyph::Copy},
    {"edit-cut", kNoPixmap, TGlyph::Cut},
    {"edit-paste", kNoPixmap, TGlyph::Paste},
    {"edit-find", kNoPixmap, TGlyph::Find},
    {"edit-undo", QStyle::SP_ArrowBack, TGlyph::None},
    {"edit-redo", QStyle::SP_ArrowForward, TGlyph::None},
    {"media-playback-stop", QStyle::SP_MediaStop, TGlyph::None},
    {"run-build", kNoPixmap, TGlyph::Compile},
    {"media-playback-start", QStyle::SP_MediaPlay, TGlyph::None},
    {"internet-web-browser", QStyle::SP_DriveNetIcon, TGlyph::None},
    {"", kNoPixmap, TGlyph::User},
    {"", kNoPixmap, TGlyph::User},
    {"", kNoPixmap, TGlyph::User},
    {"", kNoPixmap, TGlyph::User},
    {"", kNoPixmap, TGlyph::User},
    {"view-split-top-bottom", kNoPixmap, TGlyph::Pane},
};

QPixmap pvt_DrawGlyph(TGlyph p_Glyph, int p_i4User) {
  QPixmap Pixmap(16, 16);
  Pixmap.fill(Qt::transparent);
  QPainter P(&Pixmap);
  P.setRenderHint(QPainter::Antialiasing);
  const QColor Ink(40, 40, 40);
  const QColor Paper(250, 250, 250);
  P.setPen(QPen(Ink, 1));
  switch (p_Glyph) {
    case TGlyph::SaveAs: {
      P.setBrush(QColor(70, 110, 180));
      P.drawRect(QRectF(1.5, 1.5, 11, 11));
      P.fillRect(QRectF(4, 2, 6, 4), Paper);
      P.setPen(QPen(QColor(200, 60, 30), 2));
      P.drawLine(QPointF(9, 14), QPointF(14.5, 8.5));
      break;
    }
    case TGlyph::Cut: {
      P.drawLine(QPointF(4, 1), QPointF(10, 11));
      P.drawLine(QPointF(12, 1), QPointF(6, 11));
      P.setBrush(Qt::NoBrush);
      P.drawEllipse(QPointF(4.5, 12.5), 2.5, 2.5);
      P.drawEllipse(QPointF(11.5, 12.5), 2.5, 2.5);
      break;
    }
    case TGlyph::Copy: {
      P.setBrush(Paper);
      P.drawRect(QRectF(1.5, 1.5, 8, 10));
      P.drawRect(QRectF(6.5, 4.5, 8, 10));
      break;
    }
    case TGlyph::Paste: {
      P.setBrush(QColor(190, 140, 70));
      P.drawRect(QRectF(2.5, 2.5, 11, 12));
      P.setBrush(Paper);
      P.drawRect(QRectF(5.5, 1.5, 5, 3));
      P.drawRect(QRectF(5.5, 6.5, 7, 7));
      break;
    }
    case TGlyph::Find: {
      P.setPen(QPen(Ink, 1.6));
      P.setBrush(QColor(200, 225, 250));
      P.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
      P.setPen(QPen(Ink, 2.5, Qt::SolidLine, Qt::RoundCap));
      P.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
      break;
    }
    case TGlyph::Compile: {
      P.setBrush(QColor(120, 120, 120));
      P.drawRect(QRectF(1.5, 9.5, 13, 5));
      P.setPen(QPen(QColor(200, 120, 20), 2.5, Qt::SolidLine, Qt::RoundCap));
      P.drawLine(QPointF(4, 7), QPointF(12, 2));
      break;
    }
    case TGlyph::User: {
      P.setBrush(QColor(80, 140, 80));
      P.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
      QFont Font = P.font();
      Font.setPixelSize(11);
      DrawTileText(P, QRect(0, 0, 16, 16), QString::number(p_i4User), Font, Qt::white);
      break;
    }
    case TGlyph::Pane: {
      P.setBrush(Paper);
      P.drawRect(QRectF(1.5, 1.5, 13, 13));
      P.fillRect(QRectF(2, 9, 12, 5), QColor(60, 60, 60));
      break;
    }
    case TGlyph::None:
      break;
  }
  return Pixmap;
}

// The style's own icons come in sizes up to 128 pixels, each held in memory
// for as long as the icon lives; a tool bar and its menus need two sizes.
QIcon pvt_InToolbarSizes(const QIcon& p_Icon, const QStyle& p_Style) {
  QIcon Icon;
  for (const QStyle::PixelMetric Metric : {QStyle::PM_SmallIconSize, QStyle::PM_ToolBarIconSize}) {
    const int i4Size = p_Style.pixelMetric(Metric);
    Icon.addPixmap(p_Icon.pixmap(QSize(i4Size, i4Size)));
  }
  return Icon;
}

}  // namespace

QIcon ToolbarIcon(int p_i4Image, const QStyle* p_lpStyle) {
  if (p_i4Image < 0 || p_i4Image >= ToolbarImageCount) return {};
  const TIconRow& Row = kIcons[p_i4Image];
  QIcon Fallback;
  if (Row.Glyph != TGlyph::None) Fallback = QIcon(pvt_DrawGlyph(Row.Glyph, p_i4Image - 13));
  else if (p_lpStyle) Fallback = pvt_InToolbarSizes(p_lpStyle->standardIcon(Row.StandardPixmap), *p_lpStyle);
  if (*Row.saTheme) return QIcon::fromTheme(QString::fromLatin1(Row.saTheme), Fallback);
  return Fallback;
}
