#pragma once

// The two dials, drawn from code because their pictures differ only by the position shown.

#include <QImage>

class QPainter;

// A transparent picture of the given size in device-independent pixels, ready to paint on.
inline QImage newPictureImage(QSize size, qreal devicePixelRatio)
{
    QImage image(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    return image;
}

inline constexpr int kKgsDialPositions = 13; // months 0..12
inline constexpr int kKesDialPositions = 10; // 0..4 the 125 ml side, 5..9 the 250 ml side
inline constexpr QSize kKgsDialSize{75, 75};
// The size of the window's picture box, so that nothing is cut at its sides.
inline constexpr QSize kKesDialSize{135, 85};

// The KGS dial of months at a position 0..12, or without a pointer for any other position. 75×75.
QImage drawKgsDial(int position, qreal devicePixelRatio);

// The KES dial at a position 0..9, or crossed out for any other position. 135×85, the size of its box in the
// window.
QImage drawKesDial(int position, qreal devicePixelRatio);

// The same two dials painted at the painter's origin, one unit a picture pixel: on a printer or a PDF they
// stay vector drawings. The painter's state is as it was afterwards.
void paintKgsDial(QPainter &painter, int position);
void paintKesDial(QPainter &painter, int position);
