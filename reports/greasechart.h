#pragma once

// The grease selection chart: the six greases the program knows, compared row by row.
//
// Each grease is one comma-separated record: its name, three level ranges (temperature, speed, load),
// eight ratings and the comma-separated parts of its text from the language file. Chart row n shows
// field n of every record, so the language file decides through its row count and its texts how many
// of the text parts appear. The chart's knowledge is built in; the headings and texts are the
// language file's.

#include "text/stringtable.h"

#include <QString>
#include <QStringList>

// A row count from the language file beyond this is a typing error, not a chart: every row costs a
// heading lookup and a table row, so an absurd count would hang the window and exhaust its memory.
inline constexpr int kMaxChartRows = 100;

class GreaseChart
{
public:
    // Takes the row count of the current language (strSelChartHeadCount) when it is a whole number.
    GreaseChart();

    int rowCount = 16; // including the header row
    int colCount = 6;  // one column per grease

    // Columns count from 1 to ColCount.
    static QString rowHeading(int row);
    static QString greaseName(int column);
    static QString greaseKey(int column);
    static QString headerColour(int column);
    static QString headerTextColour(int column);
    static QString bodyColour(int column);
    static QString ratings(int column);
    static QString rangeText(int column, LanguageId language);
    static QString greaseText(int column, LanguageId language);
    static QString greaseRecord(int column, LanguageId language);
    // Field row of the column's record; empty where the record has fewer fields.
    static QString cell(LanguageId language, int column, int row);

    // Appends the whole page to lines.
    void writeHtml(LanguageId language, const QString &fontName, QStringList &lines) const;
};

// The range word that joins two levels ("L to M") in a language.
QString rangeWord(LanguageId language);

// The 16 lines of the explanation below the chart: its texts with single-blank separator lines.
QStringList selChartMemoLines();
