#pragma once

// One calculation written out for people (labelled lines in the interface language), for programs
// (JSON) and for batches (one CSV row).

#include "engine/definitions.h"
#include "engine/inputcatalogue.h"

#include <QJsonObject>
#include <QLocale>
#include <array>
#include <string>

QString resultAsText(const CalcInput &in, const CalcResult &r, const QLocale &locale);

QJsonObject resultAsJson(const CalcInput &in, const CalcResult &r, const QLocale &locale);
// What the lookup understood of the designation as given: the text, the basic designation, the family,
// the prefixes and suffixes understood (code and meaning) and the codes not recognised.
QJsonObject designationAsJson(const QString &text);

void appendCsvHeader(std::string &row);
// One output row: the inputs as used, then the results.
void appendCsvRow(std::string &row, const CalcInput &in, const CalcResult &r);

// The texts a refused row gave for the fields that could not be read from them, by field index; null
// where the field was read or the row did not name it.
using UnreadFields = std::array<const std::string *, kInputFieldCount>;

// A refused row: its inputs as far as they were read, an unread field as the text the row gave (so that
// the row can be found and mended), empty results and the error. Without `in` (a record that does not
// fit the header) the input columns stay empty too.
void appendRefusedCsvRow(std::string &row, const CalcInput *in, const UnreadFields &unread,
                         const QString &error);
