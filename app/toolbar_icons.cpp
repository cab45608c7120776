/*
 * ToolbarIcon turns an image index from 0 to 19 into an icon through the kIcons table. Each row
 * names a theme icon and a glyph that pvt_DrawGlyph paints as a 16 by 16 pixmap. The drawn pixmap
 * always exists and is returned by itself unless a theme other than hicolor is named and the row
 * has a theme name. In that case it becomes the fallback of QIcon::fromTheme, which returns it
 * when the theme lacks that name. Rows 14 to 18 draw numbered tiles.
 */
#include "app/toolbar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "platform/tile_text.h"

namespace {

// What to draw when the icon theme has no picture. Drawn rather than taken
// from the style, whose pictures are image files: reading the first one
// loads every image format the system has, and each is kept in several sizes.
enum class TGlyph { New, Open, Save, SaveAs, Cut, Copy, Paste, Find, Undo, Redo, Stop, Compile, Run, Web, User, Pane };

// An empty saTheme makes the row always use the drawn glyph.
struct TIconRow {
  const char* saTheme;
  TGlyph Glyph;
};

// By image index, 0 to 19.
const TIconRow kIcons[ToolbarImageCount] = {
    {"document-new", TGlyph::New},
    {"document-open", TGlyph::Open},
    {"document-save", TGlyph::Save},
    {"document-save-as", TGlyph::SaveAs},
    {"edit-copy", TGlyph::Copy},
    {"edit-cut", TGlyph::Cut},
    {"edit-paste", TGlyph::Paste},
    {"edit-find", TGlyph::Find},
    {"edit-undo", TGlyph::Undo},
    {"edit-redo", TGlyph::Redo},
    {"media-playback-stop", TGlyph::Stop},
    {"run-build", TGlyph::Compile},
    {"media-playback-start", TGlyph::Run},
    {"internet-web-browser", TGlyph::Web},
    {"", TGlyph::User},
    {"", TGlyph::User},
    {"", TGlyph::User},
    {"", TGlyph::User},
    {"", TGlyph::User},
    {"view-split-top-bottom", TGlyph::Pane},
};

// A round green button with a white arrow, pointing left or right.
void pvt_DrawArrowButton(QPainter& p_P, bool p_bRight) {
  // The disk spans 1.5 to 14.5 on both axes, inside the 16-pixel tile.
  p_P.setPen(QPen(QColor(30, 110, 30), 1));
  p_P.setBrush(QColor(70, 170, 60));
  p_P.drawEllipse(QPointF(8, 8), 6.5, 6.5);
  // rDir mirrors every x offset around the centre 8: pointing right, the tip is at 12.5 and the
  // tail at 4; pointing left, the tip is at 3.5 and the tail at 12.
  const qreal rDir = p_bRight ? 1 : -1;
  QPainterPath Arrow;
  Arrow.moveTo(8 + rDir * 4.5, 8);
  Arrow.lineTo(8 + rDir * 0.5, 4);
  Arrow.lineTo(8 + rDir * 0.5, 6.5);
  Arrow.lineTo(8 - rDir * 4, 6.5);
  Arrow.lineTo(8 - rDir * 4, 9.5);
  Arrow.lineTo(8 + rDir * 0.5, 9.5);
  Arrow.lineTo(8 + rDir * 0.5, 12);
  Arrow.closeSubpath();
  p_P.setPen(Qt::NoPen);
  p_P.setBrush(Qt::white);
  p_P.drawPath(Arrow);
}

// The blue disk of Save, which Save As draws a pencil over.
void pvt_DrawDisk(QPainter& p_P, const QColor& p_Paper) {
  // The caller's pen outlines the disk; the two fills are drawn over it afterwards and have no
  // outline.
  p_P.setBrush(QColor(70, 110, 180));
  p_P.drawRect(QRectF(1.5, 1.5, 13, 13));
  p_P.fillRect(QRectF(4, 2, 8, 5), p_Paper);
  p_P.fillRect(QRectF(5, 10, 6, 4), QColor(40, 60, 100));
}

// p_i4User is read only by the User glyph.
QPixmap pvt_DrawGlyph(TGlyph p_Glyph, int p_i4User) {
  QPixmap Pixmap(16, 16);
  // A transparent start means only the painted shapes show against the toolbar.
  Pixmap.fill(Qt::transparent);
  QPainter P(&Pixmap);
  P.setRenderHint(QPainter::Antialiasing);
  const QColor Ink(40, 40, 40);
  const QColor Paper(250, 250, 250);
  // A 1-pixel pen on half-pixel coordinates (2.5, 15.5) lies on pixel centres, so the outlines
  // stay sharp even with antialiasing on.
  P.setPen(QPen(Ink, 1));
  switch (p_Glyph) {
    case TGlyph::New: {
      QPainterPath Page;
      Page.moveTo(2.5, 0.5);
      Page.lineTo(9.5, 0.5);
      Page.lineTo(13.5, 4.5);
      Page.lineTo(13.5, 15.5);
      Page.lineTo(2.5, 15.5);
      Page.closeSubpath();
      P.setBrush(Paper);
      P.drawPath(Page);
      // The fold is drawn from 9.5,0.5 down to 9.5,4.5 and across to 13.5,4.5, which meets the
      // page's cut corner.
      P.drawPolyline(QPolygonF({QPointF(9.5, 0.5), QPointF(9.5, 4.5), QPointF(13.5, 4.5)}));
      break;
    }
    case TGlyph::Open: {
      P.setPen(QPen(QColor(120, 80, 20), 1));
      P.setBrush(QColor(230, 180, 80));
      P.drawPolygon(QPolygonF({QPointF(0.5, 2.5), QPointF(5.5, 2.5), QPointF(7, 4.5), QPointF(15.5, 4.5),
                               QPointF(15.5, 13.5), QPointF(0.5, 13.5)}));
      P.setBrush(QColor(245, 205, 110));
      // A lighter, slanted front panel is drawn over the lower part of the back panel.
      P.drawPolygon(QPolygonF({QPointF(2.5, 7.5), QPointF(15.5, 7.5), QPointF(13.5, 13.5), QPointF(0.5, 13.5)}));
      break;
    }
    case TGlyph::Save: {
      pvt_DrawDisk(P, Paper);
      break;
    }
    case TGlyph::SaveAs: {
      pvt_DrawDisk(P, Paper);
      P.setPen(QPen(QColor(200, 60, 30), 2));
      // A 2-pixel red stroke from 9,14 to 14.5,8.5 is drawn over the disk.
      P.drawLine(QPointF(9, 14), QPointF(14.5, 8.5));
      break;
    }
    case TGlyph::Cut: {
      P.drawLine(QPointF(4, 1), QPointF(10, 11));
      P.drawLine(QPointF(12, 1), QPointF(6, 11));
      // No brush, so both rings stay hollow and keep the ink pen set above.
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
      // Round caps on the 2.5-pixel handle keep its ends from looking cut off at the corner.
      P.setPen(QPen(Ink, 2.5, Qt::SolidLine, Qt::RoundCap));
      P.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
      break;
    }
    // Both use the arrow button: Redo points right and Undo points left.
    case TGlyph::Undo:
    case TGlyph::Redo: {
      pvt_DrawArrowButton(P, p_Glyph == TGlyph::Redo);
      break;
    }
    case TGlyph::Stop: {
      P.setPen(QPen(QColor(40, 40, 40), 1));
      P.setBrush(QColor(110, 110, 110));
      P.drawRect(QRectF(3.5, 3.5, 9, 9));
      break;
    }
    case TGlyph::Run: {
      // The triangle is filled with ink and drawn with no outline.
      P.setPen(Qt::NoPen);
      P.setBrush(Ink);
      P.drawPolygon(QPolygonF({QPointF(4, 2), QPointF(13, 8), QPointF(4, 14)}));
      break;
    }
    case TGlyph::Web: {
      P.setBrush(QColor(110, 160, 220));
      P.drawEllipse(QPointF(8, 8), 6.5, 6.5);
      P.setBrush(Qt::NoBrush);
      // A narrow 3 by 6.5 ellipse inside the disk, crossed by the two lines below.
      P.drawEllipse(QPointF(8, 8), 3, 6.5);
      P.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
      P.drawLine(QPointF(8, 1.5), QPointF(8, 14.5));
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
      // The tile's number is the image index minus 13, so image 14 shows 1 and image 18 shows 5.
      DrawTileText(P, QRect(0, 0, 16, 16), QString::number(p_i4User), Font, Qt::white);
      break;
    }
    case TGlyph::Pane: {
      P.setBrush(Paper);
      P.drawRect(QRectF(1.5, 1.5, 13, 13));
      // fillRect draws no outline, so the dark band sits inside the frame.
      P.fillRect(QRectF(2, 9, 12, 5), QColor(60, 60, 60));
      break;
    }
  }
  return Pixmap;
}

}  // namespace

QIcon ToolbarIcon(int p_i4Image) {
  // An out-of-range index gives a null icon.
  if (p_i4Image < 0 || p_i4Image >= ToolbarImageCount) return {};
  const TIconRow& Row = kIcons[p_i4Image];
  // Drawn first, so it can serve as the fallback for a theme lookup that finds nothing.
  const QIcon Drawn(pvt_DrawGlyph(Row.Glyph, p_i4Image - 13));
  // Where the desktop names no icon theme, Qt falls back to "hicolor", which
  // holds programs' own icons and none of these: looking there would only
  // cost the start the reading of its index.
  const QString sTheme = QIcon::themeName();
  if (*Row.saTheme && !sTheme.isEmpty() && sTheme != QLatin1String("hicolor"))
    return QIcon::fromTheme(QString::fromLatin1(Row.saTheme), Drawn);
  return Drawn;
}
