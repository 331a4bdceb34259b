#pragma once

// The round's printouts: the route list, a checklist of the points to visit area by area, and the labels
// that go on each lubricator and grease nipple, with a QR code of the point's tag for a hand scanner.
//
// The register chooses and orders the points (register/round.h); roundPointOf() turns each into a
// RoundPoint in the interface language, and these functions lay them out. Pages are drawn as the calculation
// sheet is, in its units (96 per inch), with the same helpers.

#include "engine/definitions.h"
#include "register/lubricationpoint.h"

#include <QDate>
#include <QList>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <optional>

class QPainter;
class QPrinter;

// One point as the round's papers show it.
struct RoundPoint
{
    QString tag;
    QString area;
    QString machine;
    QString what; // "KGS 125, set 6" or "12 shots ROBUX 2": the label's line
    QString task; // "Replace KGS 125, set 6" or "12 shots ROBUX 2": the route list's
    QDate setDate;
    QDate dueDate;
};

// The texts of a lubricator point and of a grease-gun point, in the interface language. A gun point
// without shots (its calculation gave none) names its grease alone.
QString lubricatorWhat(LubricatorModel model, const QString &setting);
QString lubricatorTask(LubricatorModel model, const QString &setting);
QString gunWhat(int shots, int grease);

// The greases by their CalcInput::Grease, as the window lists them.
QStringList roundGreaseNames();

// A point of the register as the round's papers show it: a lubricator point (gunShots none) or a
// grease-gun point with its shots per greasing.
RoundPoint roundPoint(const QString &tag, const QString &area, const QString &machine, LubricatorModel model,
                      const QString &setting, std::optional<int> gunShots, int grease, QDate setDate,
                      QDate dueDate);
// The same for a point of the register: a grease-gun point with its shots, else a lubricator point.
RoundPoint roundPointOf(const LubricationPoint &p);

// --- Labels ---

enum class LabelFormat { A4 = 0, Letter = 1 };

// A sheet of labels in millimetres from the paper's top left corner.
struct LabelGrid
{
    QPageSize::PageSizeId paper;
    int columns;
    int rows;
    qreal width; // of a label
    qreal height;
    qreal left;   // of the first column
    qreal top;    // of the first row
    qreal pitchX; // from one column's left edge to the next
    qreal pitchY;
};

// A4: 3 x 8 labels of 70 x 37 mm; US Letter: 3 x 10 of 2.625 x 1 in.
LabelGrid labelGrid(LabelFormat format);

// The place of the index-th label of a page, in millimetres, row by row.
QRectF labelRect(const LabelGrid &grid, int index);

// What a label prints stays this far inside its edges: a printer clips a few millimetres at the paper's
// edge, and the first column of an A4 sheet starts there.
inline constexpr qreal kLabelMarginMm = 3.0;

// Where a label's QR code of modules a side goes, its quiet zone included, in millimetres: as large as the
// label allows (a code is read from about ten times its width), the quiet zone on the label and the dark
// modules kLabelMarginMm inside its edges, at its left and halfway down.
QRectF labelCodeSquare(const QRectF &labelMm, int modules);

// The labels of points, as many pages as they fill, as a PDF file written all or nothing (throws
// FileWriteError) or on a printer (throws PrintError). Returns the number of pages.
int writeLabels(const QString &path, const QList<RoundPoint> &points, LabelFormat format,
                const QString &fontName, const QString &programTitle);
int printLabels(QPrinter &printer, const QList<RoundPoint> &points, LabelFormat format,
                const QString &fontName);

// --- The route list ---

struct RouteList
{
    QDate today;
    int days = 0;             // the points due by today + days
    QList<RoundPoint> points; // in the order they are walked, an area's points together
    QString programTitle;
};

// The route list of points on today: those due by today + days, in the order the round walks them
// (routePoints, register/round.h).
RouteList routeListOf(const QList<LubricationPoint> &points, QDate today, int days,
                      const QString &programTitle);

// The route list, each area from a page of its own (a long one goes on over further pages, its heading
// repeated), as a PDF file written all or nothing, or on a printer. Returns the number of pages.
int writeRouteList(const QString &path, const RouteList &route, const QString &fontName,
                   QPageSize::PageSizeId pageSize);
int printRouteList(QPrinter &printer, const RouteList &route, const QString &fontName);

// The route list as CSV: the CSV names of routeColumns() as the header, a row per point in its order.
QString routeListCsv(const RouteList &route);

// Whether the round comes to point after its due date.
bool isOverdue(const RoundPoint &point, QDate today);

// --- The route list's columns ---

// The three forms of the route list.
enum class RouteForm { Csv, Paper, Screen };

// What a column's cells are besides their text.
enum class RouteCell {
    Text,
    Tag,     // what the round finds the point by: bold on paper
    Due,     // an overdue point's date is marked, each form in its own way (the CSV file by a column)
    TickBox, // a box on paper to tick when the point is done
};

// One column of the route list, for all three of its forms: the CSV file has every column, the printed
// list those with a share of the paper, the route dialog those on screen.
struct RouteColumn
{
    const char *csvName;
    const char *headingKey; // on paper and on screen; nullptr for a column of the CSV file alone
    qreal paperShare;       // of the printed table's width; 0: not on paper
    bool onScreen;
    RouteCell cell;
    QString (*value)(const RoundPoint &point, QDate today); // the cell's text, unmarked
};

// The columns of one form of the route list, in their order.
QList<RouteColumn> routeColumns(RouteForm form);
