#pragma once

// The two dials, drawn from code because their pictures differ only by the position shown.

#include <QImage>

inline constexpr int kKgsDialPositions = 13; // months 0..12
inline constexpr int kKesDialPositions = 10; // 0..4 the 125 ml side, 5..9 the 250 ml side

// The KGS dial of months at a position 0..12, or without a pointer for any other position. 75×75.
QImage DrawKgsDial(int position, qreal devicePixelRatio);

// The KES dial at a position 0..9, or crossed out for any other position. 138×85.
QImage DrawKesDial(int position, qreal devicePixelRatio);
