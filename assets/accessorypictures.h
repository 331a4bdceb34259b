#pragma once

// The accessory pictures 151..190, one per catalogue entry in catalogue order, 200×200 on white. Each
// kind of accessory has one drawing; the entry's variant (thread, length, size) changes it and is
// written under it, so that pictures of one kind still tell their variants apart.

#include <QImage>

inline constexpr int kAccessoryPictureFirst = 151;
inline constexpr int kAccessoryPictureLast = 190;
inline constexpr int kAccessoryPictureSide = 200;

QImage drawAccessoryPicture(int number, qreal devicePixelRatio);
