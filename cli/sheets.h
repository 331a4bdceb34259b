#pragma once

// The calculation sheets of relubra-calc: one PDF file for the bearing of the command line, or one per
// calculated row of a batch, in a folder. Sheets need fonts, so the program makes a QGuiApplication
// (off screen: no display is needed) before it writes any.

#include "cli/batch.h"
#include "engine/definitions.h"

#include <QDir>
#include <QSet>
#include <QString>
#include <cstdint>
#include <optional>

// Writes the sheet of in and its result to path; the error names the file and the reason. The sheet names
// the designation the bearing was given by, as long as in's d, D and B are still its own (fields given
// beside a designation may have changed them).
std::optional<QString> writeSheetFile(const QString &path, const CalcInput &in, const QString &tag = {},
                                      const QString &designation = {});

// A file name for the sheet of a batch row: its tag where it has one that makes a usable name, else the
// row number; a name taken by an earlier row of the batch gets the row number added.
QString batchSheetName(const BatchRow &row, QSet<QString> &taken);

// Writes the sheets of a batch's rows into one folder, telling each failure on standard error.
class BatchSheets
{
public:
    explicit BatchSheets(const QDir &folder) : m_folder(folder) {}
    bool write(const BatchRow &row, const CalcInput &in);

private:
    QDir m_folder;
    QSet<QString> m_taken;
};

// Rows done and rows per second on standard error while a batch runs, from its second on, and only
// where standard error is a terminal; the line is rewritten in place and ended when the batch is.
class BatchProgressLine
{
public:
    BatchProgressLine();
    ~BatchProgressLine();
    BatchProgressLine(const BatchProgressLine &) = delete;
    BatchProgressLine &operator=(const BatchProgressLine &) = delete;

    void update(std::int64_t rowsDone);

private:
    void show(std::int64_t now);

    bool m_terminal;
    std::int64_t m_start;
    std::int64_t m_lastShown = 0;
    std::int64_t m_rows = 0;
};
