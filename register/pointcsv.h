#pragma once

// The register as CSV (RFC 4180, UTF-8), for spreadsheets and scheduled jobs, and back.
//
// The columns are the register's fields (register/pointfields.h), in their order: Tag, Area, Machine,
// Designation, the 18 inputs under the names the command line's batch uses, Units (SI or Imperial),
// Method (standard or v2), then what the calculation gave and the dates: Setting, FeedRate_ml_per_day,
// Cartridge_ml, SetDate, RunningMonths, RunningDays, DueDate, Notes.
//
// Reading takes the fields the user gives (tag, area, machine, designation, inputs, units, method,
// cartridge volume, set date, notes); the setting, running time and due date are calculated afresh from
// them, so that a register never holds a due date its inputs do not give. Every row is checked; one bad
// row refuses the file.

#include "register/lubricationpoint.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

QByteArray pointsAsCsv(const QList<LubricationPoint> &points);

struct CsvPoints
{
    QList<LubricationPoint> points;
    QStringList errors; // one per bad row, naming the row and why; empty when every row was read
};

// today is the set date of rows that give none.
CsvPoints pointsFromCsv(const QByteArray &bytes, QDate today, const QLocale &locale = QLocale::system());

// Records of RFC 4180 text: fields split at commas, quotes undone. An unclosed quote sets *unclosed.
QList<QStringList> csvRecords(const QString &text, bool *unclosed);
