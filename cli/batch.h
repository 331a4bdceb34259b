#pragma once

// A batch of bearings from CSV: a header row naming fields, then one bearing per record. Every record
// is calculated or refused on its own, so one bad row never costs the others their results.

#include "engine/definitions.h"

#include <QString>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string_view>

enum class BatchStatus {
    AllCalculated,
    RowRefused,  // at least one row was refused; the others were calculated
    NoHeader,    // the input is empty or could not be read at all
    BadHeader,   // a column the program does not know
    ReadFailed,  // the input stopped with a read error after the header
    WriteFailed, // the output took no more; the batch stopped there
};

struct BatchOutcome
{
    BatchStatus status = BatchStatus::AllCalculated;
    QString message;            // for NoHeader, BadHeader and ReadFailed; names the input
    bool handlerFailed = false; // hooks.calculated returned false for at least one row
};

// A calculated row, for what a batch does beside its CSV (the sheets of its rows).
struct BatchRow
{
    std::int64_t number = 0; // counted from 1 among the rows after the header, blank lines not counted
    QString tag;             // the Tag column's text; empty when the file has none
    QString designation;     // the Designation column's text; empty when the file or the row has none
};

// Called after each calculated row (not for a refused one) with its input and its result; returns false
// to say it failed, which the batch remembers (SheetFailed) and goes on.
using BatchRowHandler = std::function<bool(const BatchRow &row, const CalcInput &in, const CalcResult &r)>;
// Called after each row with the number of rows done so far.
using BatchProgress = std::function<void(std::int64_t rowsDone)>;

struct BatchHooks
{
    BatchRowHandler calculated;
    BatchProgress progress;
};

// The column that names a row (a tag of the lubrication point) rather than an input; any letter case.
inline constexpr char kTagColumn[] = "Tag";

// The batch's column (and the command line's option) that names a bearing by designation; any letter case.
bool isDesignationColumn(std::string_view name);

// Reads input (called inputName in messages) to its end and hands the output CSV to write in pieces;
// write returns false when the output refuses more. Rows start from defaults; the numbers in the output
// are written without locale.
// A Tag column is read but not written back. hooks.calculated failing for a row does not stop the batch;
// handlerFailed then says so.
BatchOutcome runCsvBatch(std::FILE *input, const QString &inputName, const CalcInput &defaults,
                         const std::function<bool(std::string_view)> &write, const BatchHooks &hooks = {});
