#pragma once

// The grease selection chart: the six greases the program knows, compared row by row.
//
// Each grease is one comma-separated record: its name, three level ranges (temperature, speed, load),
// eight ratings and the comma-separated parts of its text from the language file. Chart row n shows
// field n of every record, so the language file decides through its row count and its texts how many
// of the text parts appear. The chart's knowledge is built in; the headings and texts are the
// language file's.

#include "rlStrings.h"

#include <QString>
#include <QStringList>

// A row count from the language file beyond this is a typing error, not a chart: every row costs a
// heading lookup and a table row, so an absurd count would hang the window and exhaust its memory.
inline constexpr int kMaxChartRows = 100;

class TGreaseChart
{
public:
    // Takes the row count of the current language (strSelChartHeadCount) when it is a whole number.
    TGreaseChart();

    int RowCount = 16; // including the header row
    int ColCount = 6;  // one column per grease

    // Columns count from 1 to ColCount.
    static QString RowHeading(int row);
    static QString GreaseName(int column);
    static QString GreaseKey(int column);
    static QString HeaderColour(int column);
    static QString HeaderTextColour(int column);
    static QString BodyColour(int column);
    static QString Ratings(int column);
    static QString RangeText(int column, LanguageId language);
    static QString GreaseText(int column, LanguageId language);
    static QString GreaseRecord(int column, LanguageId language);
    // Field row of the column's record; empty where the record has fewer fields.
    static QString Cell(LanguageId language, int column, int row);

    // Appends the whole page to lines.
    void WriteHtml(LanguageId language, const QString &fontName, QStringList &lines) const;
};

// The range word that joins two levels ("L to M") in a language.
QString RangeWord(LanguageId language);

// The 16 lines of the explanation below the chart: its texts with single-blank separator lines.
QStringList SelChartMemoLines();
