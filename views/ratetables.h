#pragma once

// The dispense rates of the lubricators per dial position, as the Dispense Rate tab shows them: fixed
// tables of the program, nothing computed from the inputs. The grid is built here cell by cell, heading
// row and label column included, so that the tab only has to show it and the copy is what is shown.

#include "engine/definitions.h"
#include "engine/lubricatorcatalogue.h"

#include <QList>
#include <QLocale>
#include <QStringList>

// The tab's choices, its sheets: one per cut-away picture, in catalogue order. Models drawn in one
// cut-away (the two KES, on one dial) share a sheet, their rows one after the other.
int rateSheetCount();
// The sheet that shows the model's rates; -1 for a model without any.
int rateSheetOf(LubricatorModel model);
// The cut-away picture of a sheet.
int rateSheetPicture(int sheet);
// The sheet's item in the tab's list: "KGS 60", "KES 125/250".
QString rateSheetItem(int sheet);

inline constexpr int kRateColumns = 6;
inline constexpr int kRateSpacerColumn = 3;

// The heading's name of a sheet: "KGS 60", "KGS 125" or "KES 125/KES 250"; empty for an unknown one.
QString rateHeadingName(int sheet);

// "KES125: 0/ 1M" ... "KES250: 9/12M": a position of the shared dial, the model whose side it is on,
// and its period.
QString kesRowLabel(int position);

// All cells of the grid, row 0 the heading with both unit systems' mass units; numbers with the
// locale's decimal separator. Every row has kRateColumns cells, the spacer column empty. An unknown
// sheet has the heading alone.
QList<QStringList> rateGrid(int sheet, const QLocale &locale);

// Cells joined by a tab, each row ended by CR LF, as spreadsheets take them from the clipboard.
QString rateGridText(const QList<QStringList> &cells);

// How a body cell of the grid is painted.
enum class RateCellLook { Fixed, Current, Grey, Plain };
RateCellLook rateCellLookAt(int row, int column, int currentRow);

// The horizontal alignment of a cell. It follows the lubricator chosen on the Dial Setting tab, not
// the tab's own sheet.
Qt::Alignment rateCellAlignment(int row, int column, LubricatorModel dialModel);
