#pragma once

// A batch of bearings from CSV: a header row naming fields, then one bearing per record. Every record
// is calculated or refused on its own, so one bad row never costs the others their results.

#include "engine/definitions.h"

#include <QString>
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
    QString message; // for NoHeader, BadHeader and ReadFailed; names the input
};

// The batch's column (and the command line's option) that names a bearing by designation; any letter case.
bool isDesignationColumn(std::string_view name);

// Reads input (called inputName in messages) to its end and hands the output CSV to write in pieces;
// write returns false when the output refuses more. Rows start from defaults; the numbers in the output
// are written without locale.
BatchOutcome runCsvBatch(std::FILE *input, const QString &inputName, const CalcInput &defaults,
                         const std::function<bool(std::string_view)> &write);
