#pragma once

// The program's pictures, all drawn for this program: the numbered bitmaps the windows show, the maker's
// logo, the program icon and the question-mark cursor. Artwork lives as SVG in the compiled-in resources;
// the dials, which differ only by their position, are drawn from code.
//
// Every picture is rendered at its designed size in device-independent pixels. A device pixel ratio above
// 1 renders it sharper for high-density screens without changing that size. Rendered pictures are kept in
// QPixmapCache, so asking again on every calculation costs a lookup, not a drawing.
//
// Needs a QGuiApplication (fonts and pixmaps).

#include <QCursor>
#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QSize>

// Numbers and their sizes:
//   1..13   the KGS dial turned to position 0..12 (number = position + 1)              75×75
//   14      the KGS dial without a pointer (the window lays its red cross over it)     75×75
//   21..30  the KES dial turned to position 0..9 (number = 21 + position)             138×85
//   31      the KES dial crossed out                                                  138×85
//   15..20, 32..36  artwork: the lubricator models (170×170) and their cut-aways beside the dispense
//           rates, numbered as the lubricator catalogue (engine/lubricatorcatalogue.h) names them
//   151..190  the accessories in catalogue order, each with its variant written under it 200×200
//   99      a question mark, for a model without a picture                             54×110
// Any other number has no picture: pictureSize() is invalid and pictureByNumber() null.
QSize pictureSize(int number);
QPixmap pictureByNumber(int number, qreal devicePixelRatio = 1.0);
// The numbers of the artwork, the question mark last.
QList<int> artworkNumbers();

// The maker's word mark in white for the #0066CC footer, 125×25.
QPixmap footerLogo(qreal devicePixelRatio = 1.0);

// The About window: the program picture 32×32, the maker's logo 64×32 and the large picture 229×289.
QPixmap aboutProgramPicture(qreal devicePixelRatio = 1.0);
QPixmap aboutLogo(qreal devicePixelRatio = 1.0);
QPixmap aboutLargePicture(qreal devicePixelRatio = 1.0);

// The window icon, with hand-tuned small sizes; the SVG below is the same picture for icon themes.
QIcon programIcon();
inline constexpr char kProgramIconResource[] = ":/relubra/pictures/program-icon.svg";

// The picture of the Copy buttons: two overlapping sheets, drawn at any size.
QIcon copyIcon();

// "CRQMARK": an arrow with a question mark, 32×32, pointing with the arrow's tip.
QCursor questionCursor();
inline constexpr QPoint kQuestionCursorHotSpot{1, 1};
