#pragma once

// The register as CSV (RFC 4180, UTF-8), for spreadsheets and scheduled jobs, and back.
//
// The columns are the register's fields (register/pointfields.h), in their order: Tag, Area, Machine,
// Designation, the 18 inputs under the names the command line's batch uses, Units (SI or Imperial),
// Method (standard or v2), then what the calculation gave and the dates: Setting, FeedRate_ml_per_day,
// Cartridge_ml, SetDate, RunningMonths, RunningDays, DueDate, Notes, and a grease-gun point's
// Gun_g_per_stroke (empty for a lubricator point) and Shots.
//
// Reading takes the fields the user gives (tag, area, machine, designation, inputs, units, method,
// cartridge volume, set date, notes, the gun's output); the setting, running time and due date are calculated
// afresh from them, so that a register never holds a due date its inputs do not give. Every row is checked;
// one bad row refuses the file. A file without a column that a point needs (its tag, every input, the units
// and the method) is refused as a whole: a value made up in its place would be stored as the user's.
//
// A spreadsheet set to a language whose decimal mark is a comma saves its CSV with semicolons between
// the fields; the header row tells which, and with semicolons a decimal comma is read as the mark.

#include "register/lubricationpoint.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <functional>

QByteArray pointsAsCsv(const QList<LubricationPoint> &points);

struct CsvPoints
{
    QList<LubricationPoint> points; // unless they went to CsvReadHooks::point
    QStringList errors;             // one per bad row, naming the row and why; empty when every row was read
    qsizetype count = 0;            // of the points read, wherever they went
    bool cancelled = false;
};

// For a file of any size: the points handed on as they are read, and its progress told.
struct CsvReadHooks
{
    // Takes each sound point, in the order of the file, until the first bad row; the points are then not
    // kept in CsvPoints::points. Whoever stores them must drop them all when the file is refused.
    std::function<void(const LubricationPoint &)> point;
    // Told the bytes read so far of all of them, every few hundred rows; returning false stops the
    // reading as cancelled.
    std::function<bool(qint64 read, qint64 total)> progress;
};

// existing: the register's points as they are. A row whose tag is one of theirs updates that point:
// what the file has no column for (area, machine, designation, cartridge, notes) stays as it was, and
// the set date stays unless the row gives one. A new point is set on today unless its row gives a date;
// a date given is one from 1990 to ten years after today (a typing slip or a spreadsheet's day zero
// would otherwise put a point years out of the due list).
CsvPoints pointsFromCsv(const QByteArray &bytes, QDate today, const QLocale &locale = QLocale::system(),
                        const QList<LubricationPoint> &existing = {}, const CsvReadHooks &hooks = {});
