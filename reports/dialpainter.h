#pragma once

// Draws the setting badge of the results: a rounded badge with the setting's text lines centred as a
// block, and the red cross laid over a dial picture that shows no valid position.

#include "engine/definitions.h"

#include <QColor>

class QPainter;

// Paints the badge into an area of dial.BadgeBounds' size, origin at the painter's origin.
void paintDial(QPainter &painter, const DialDisplay &dial, const QColor &background, const QString &fontName);

// The two red diagonals over a crossed-out dial picture of the given size.
void paintDialCross(QPainter &painter, const QSize &picture);

inline QColor toQColor(Rgb rgb)
{
    return QColor::fromRgb(static_cast<QRgb>(rgb));
}
