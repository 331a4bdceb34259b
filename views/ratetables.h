#pragma once

// The dispense rates of the lubricators per dial position, as the Dispense Rate tab shows them: fixed
// tables of the program, nothing computed from the inputs. The grid is built here cell by cell, heading
// row and label column included, so that the tab only has to show it and the copy is what is shown.

#include "engine/definitions.h"

#include <QList>
#include <QLocale>
#include <QStringList>
#include <array>
#include <span>

struct RateRow
{
    double ozWeek, ozMonth, gWeek, gMonth;
};

// Row = dial setting 1..12.
inline constexpr std::array<RateRow, 12> RateTableKGS60{{
    {0.46, 1.94, 12.8, 55.0},
    {0.23, 0.97, 6.4, 27.5},
    {0.15, 0.65, 4.3, 18.5},
    {0.12, 0.49, 3.2, 14.0},
    {0.09, 0.39, 2.6, 11.0},
    {0.08, 0.32, 2.1, 9.0},
    {0.07, 0.28, 1.8, 8.0},
    {0.06, 0.24, 1.6, 7.0},
    {0.05, 0.22, 1.4, 6.0},
    {0.05, 0.19, 1.3, 5.5},
    {0.04, 0.18, 1.2, 5.0},
    {0.04, 0.16, 1.1, 4.5},
}};

inline constexpr std::array<RateRow, 12> RateTableKGS125{{
    {0.91, 3.9, 25.7, 110.0},
    {0.46, 1.95, 12.9, 55.0},
    {0.3, 1.3, 8.6, 37.0},
    {0.23, 1.0, 6.4, 28.0},
    {0.18, 0.8, 5.1, 22.0},
    {0.15, 0.65, 4.3, 18.0},
    {0.13, 0.55, 3.7, 16.0},
    {0.11, 0.5, 3.2, 14.0},
    {0.1, 0.45, 2.9, 12.0},
    {0.09, 0.4, 2.6, 11.0},
    {0.08, 0.35, 2.3, 10.0},
    {0.08, 0.3, 2.1, 9.0},
}};

// Row = dial position 0..9: 0..4 the KES 125, 5..9 the KES 250.
inline constexpr std::array<RateRow, 10> RateTableKES{{
    {0.89, 3.87, 25.3, 110.0},
    {0.3, 1.29, 8.45, 36.6},
    {0.15, 0.64, 4.22, 18.3},
    {0.1, 0.43, 2.81, 12.2},
    {0.07, 0.32, 2.11, 9.2},
    {1.83, 7.94, 51.9, 225.0},
    {0.61, 2.64, 17.3, 75.0},
    {0.31, 1.32, 8.65, 37.5},
    {0.2, 0.88, 5.77, 25.0},
    {0.15, 0.66, 4.33, 18.8},
}};

// The tab's lubricator choice.
enum class RateChoice { KGS60 = 0, KGS125 = 1, KES = 2 };
inline constexpr int kRateChoiceCount = 3;

inline constexpr int kRateColumns = 6;
inline constexpr int kRateSpacerColumn = 3;

// The table of a choice; empty for an unknown one.
std::span<const RateRow> rateTable(int choice);

// "KGS 60", "KGS 125" or "KES 125/KES 250".
QString rateHeadingName(int choice);

// Emptying time of a KES dial position in months: 1, 3, 6, 9, 12 for each of the two models.
int kesMonths(int position);

// "KES125: 0/ 1M" ... "KES250: 9/12M".
QString kesRowLabel(int position);

// All cells of the grid, row 0 the heading with both unit systems' mass units; numbers with the
// locale's decimal separator. Every row has kRateColumns cells, the spacer column empty.
QList<QStringList> rateGrid(int choice, const QLocale &locale);

// Cells joined by a tab, each row ended by CR LF, as spreadsheets take them from the clipboard.
QString rateGridText(const QList<QStringList> &cells);

// How a body cell of the grid is painted.
enum class RateCellLook { Fixed, Current, Grey, Plain };
RateCellLook rateCellLookAt(int row, int column, int currentRow);

// The horizontal alignment of a cell. It follows the lubricator chosen on the Dial Setting tab, not
// the tab's own choice.
Qt::Alignment rateCellAlignment(int row, int column, LubricatorModel dialModel);
