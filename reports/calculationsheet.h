#pragma once

// The calculation sheet: one page for a lubrication point, to file with the machine and to hang at the
// lubricator. It holds what the window shows of one calculation (the bearing, the operating data, the
// results, the lubricator's setting as its badge and dial, the notes) and a block of fields the
// maintenance team fills in by hand.
//
// Two steps, so that the window and the command line print the same sheet: buildCalculationSheet()
// turns an input, its result and a few facts of the moment into the texts the sheet shows, in the
// current language and unit system; paintCalculationSheet() draws them on a page as vector graphics, in
// the interface font. A text too long for its place wraps, and a sheet too long for its page is drawn
// smaller as a whole, so that nothing is ever cut.

#include "engine/definitions.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QPageSize>
#include <QString>
#include <QStringList>

class QPagedPaintDevice;
class QPainter;
class QPrinter;

// A caption and its value, shown as one row of a table.
struct SheetRow
{
    QString caption;
    QString value;
};

// One result as the window shows it: the value in its colour, struck out while the speed is too low for
// the calculation, with its unit and, for the feed rate, the week and month figures below.
struct SheetResult
{
    QString caption;
    QString value;
    QString unit;
    QString hint;
    Rgb colour = kColourBlack;
    bool struckOut = false;
    bool bold = false;
};

struct CalculationSheet
{
    QString title;        // "Calculation sheet"
    QString programTitle; // the program's name and version
    QString dateTime;     // when the sheet was made, as the locale writes it
    SheetRow method;      // the calculation method

    QString bearingHeading;
    QList<SheetRow> bearing; // designation (when one is known), d, D, B, type, grease

    QString operatingHeading;
    QList<SheetRow> operating; // speed, hours per day, bearing temperature band
    QStringList conditions;    // the seven conditions, "caption: value" each

    QString resultsHeading;
    QList<SheetResult> results; // hidden results are absent

    QString lubricatorHeading;
    QList<SheetRow> lubricator; // model, setting; power source, outlets, cycle and pause for the KGS 1000
    DialDisplay dial;           // the badge and the dial picture, as the window shows them

    QString notesHeading;
    QStringList notes;

    QString pointHeading;
    QStringList pointFields; // captions of the fields filled in by hand
    QStringList pointValues; // what is known of them already (the tag from a batch); empty lines otherwise

    QString footer;
};

// What the sheet needs besides the calculation.
struct SheetContext
{
    QString programTitle;
    QDateTime made = QDateTime::currentDateTime();
    QLocale locale = QLocale::system();
    // The bearing's designation, when one was looked up and d, D and B still match it; empty for none.
    QString designation;
    // The lubrication point's tag where it is known (a batch's Tag column); empty: filled in by hand.
    QString tag;
};

// The sheet of one calculation in the current language; r is the result of recalculate() on in.
CalculationSheet buildCalculationSheet(const CalcInput &in, const CalcResult &r, const SheetContext &context);

// A4, or Letter where the locale's country uses it.
QPageSize::PageSizeId sheetPageSize(const QLocale &locale);
// The locale that chooses the paper, as the C library reads it: LC_ALL, else LC_PAPER, else LANG (a
// user may keep English texts and the numbers of one country on the paper of another); the system
// locale when none is set.
QLocale paperLocale();

// Draws the sheet on the painter's page of the given size (in the painter's units at 96 per inch).
// Returns the scale the sheet was drawn at: 1, or less where it had to shrink to fit.
qreal paintCalculationSheet(QPainter &painter, const QSizeF &page, const CalculationSheet &sheet,
                            const QString &fontName);

// The sheet as a one-page PDF file, written all or nothing: throws FileWriteError and leaves an existing
// file as it was when it cannot be written.
void writeCalculationSheet(const QString &path, const CalculationSheet &sheet, const QString &fontName,
                           QPageSize::PageSizeId pageSize);

// The sheet on a printer the caller has set up; throws PrintError when the printer cannot be opened.
void printCalculationSheet(QPrinter &printer, const CalculationSheet &sheet, const QString &fontName);

// The file name the sheet is offered under: "<designation or d x D x B>-<model>.pdf", e.g.
// "6215-KGS125.pdf" or "75x130x25-KGS125.pdf", and a lubrication point's with its tag before,
// "P-012 fan-6215-KGS125.pdf"; without characters that a file name cannot hold.
QString sheetFileName(const CalcInput &in, const QString &designation, const QString &tag = QString());

// A tag as a file name: no folder separators, no control or reserved characters, no leading dot (a
// hidden file, or ".." climbing out of the folder), at most 100 characters and mostBytes bytes of UTF-8
// (file systems count a name's bytes, 255 on most). Empty when nothing usable is left.
QString tagFileName(const QString &tag, qsizetype mostBytes);
