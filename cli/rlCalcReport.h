#pragma once

// One calculation written out for people (labelled lines in the interface language), for programs
// (JSON) and for batches (one CSV row).

#include "rlDef.h"

#include <QJsonObject>
#include <QLocale>
#include <string>

QString ResultAsText(const CalcInput &in, const CalcResult &r, const QLocale &locale);

QJsonObject ResultAsJson(const CalcInput &in, const CalcResult &r, const QLocale &locale);

void AppendCsvHeader(std::string &row);
// One output row: the inputs as used, then the results, or empty results and the error.
void AppendCsvRow(std::string &row, const CalcInput &in, const CalcResult *r, const QString &error);

// Shortest text that reads back as the same double, with '.' as the decimal separator.
std::string FullPrecision(double x);
