/*
 * Draws short text such as digits as an outline path filled and stroked in one colour. The path is
 * centred in a rectangle by its visible ink, and the pen width makes the regular face look bold.
 */
#include "platform/tile_text.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>

void DrawTileText(QPainter &p_Painter, const QRect &p_Rect, const QString &p_sText, QFont p_Font,
                  const QColor &p_Color) {
  p_Font.setBold(false);
  QPainterPath Path;
  Path.addText(0, 0, p_Font, p_sText);
  // Centred by the ink, which for digits is what the eye centres.
  const QRectF Ink = Path.boundingRect();
  Path.translate(QRectF(p_Rect).center() - Ink.center());
  // Without a pixel size, the point size stands in: 13 gives a 1 px pen, and below 7.8 the floor
  // of 0.6 holds.
  const qreal rPixels = p_Font.pixelSize() > 0 ? p_Font.pixelSize() : p_Font.pointSizeF();
  p_Painter.save();
  p_Painter.setRenderHint(QPainter::Antialiasing);
  p_Painter.setPen(QPen(p_Color, std::max<qreal>(0.6, rPixels / 13.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p_Painter.setBrush(p_Color);
  p_Painter.drawPath(Path);
  p_Painter.restore();
}
