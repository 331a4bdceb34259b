#pragma once

// The register's exchange with CSV files, as the register window and relubra-calc both do it: one
// routine each way, so that a scheduled job imports by the window's rules.

#include "register/pointcsv.h"

#include <QString>
#include <functional>
#include <optional>

class RegisterStore;

// Files past this are no register export; reading one whole would only cost memory.
inline constexpr qint64 kMaxImportBytes = 64 * 1024 * 1024;

struct CsvImport
{
    QString unreadable; // why the file could not be read; empty when it was
    CsvPoints read;     // the points to store, or the bad rows
    bool accepted() const { return unreadable.isEmpty() && read.errors.isEmpty(); }
};

// Reads and checks the CSV file at path against the register's points as they are now (see
// pointsFromCsv); writes nothing.
CsvImport readCsvImport(const QString &path, const QList<LubricationPoint> &existing, QDate today,
                        const QLocale &locale = QLocale::system());

// Told the bytes read so far of all of the file; returning false cancels the import.
using ImportProgress = std::function<bool(qint64 read, qint64 total)>;

// Reads the CSV file at path and, when every row is sound, stores its points in the register, all or
// nothing: a file refused or an import cancelled (read.cancelled) leaves the register as it was. Each
// point is stored as it is read, so that memory does not grow with the file. A row that would set a
// point's date before the newest entry of its history (an export older than a replacement) is refused,
// naming that entry. existing: the register's points, when the caller has them at hand; else they are
// read from the store. Throws RegisterError when the register refuses the change.
CsvImport importCsvFile(RegisterStore &store, const QString &path, QDate today,
                        const QLocale &locale = QLocale::system(),
                        const std::optional<QList<LubricationPoint>> &existing = std::nullopt,
                        const ImportProgress &progress = {});

// Writes points to path as CSV, all or nothing. Throws FileWriteError (text/savefile.h).
void exportCsvFile(const QString &path, const QList<LubricationPoint> &points);
