#pragma once
// White digits on the small coloured tiles of the tool bar and the bookmark
// margin, drawn bold from the regular face.
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

// Draws p_sText centred in p_Rect, its outline thickened to look bold. The
// regular face is one the window shows anyway; loading the bold face for a
// few digits would hold its file and tables in memory for the whole run.
void DrawTileText(QPainter &p_Painter, const QRect &p_Rect, const QString &p_sText, QFont p_Font,
                  const QColor &p_Color);
