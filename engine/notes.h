#pragma once

// The notes beside the results: each result status becomes a few lines of language text, some of them
// patterns filled with amounts. A pattern whose placeholders do not fit its values throws NoteTextError,
// which ends the calculation like an arithmetic failure.

#include "engine/definitions.h"

#include <QLocale>
#include <optional>
#include <stdexcept>

class NoteTextError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
    QString message() const { return QString::fromUtf8(what()); }
};

inline const QString kCalculationFailed = QStringLiteral("Calculation failed");

// Fills a note pattern holding "%.*f" with an amount given in ounces (grams in SI): the amount, the unit
// (the mass unit label unless one is given) and the extra text, in that order. decimals 0 picks 0 for
// amounts of 1 and more, else 2. A pattern without "%.*f" takes only the extra text, when there is one.
QString formatNoteAmount(const QString &key, int decimals, double ounces, const std::optional<QString> &extra,
                         const std::optional<QString> &unit, UnitSystem units, const QLocale &locale);

QStringList buildNotes(const CalcInput &in, ResultStatus status, const QLocale &locale);

// Sets the status and rebuilds the notes from empty.
void setStatus(const CalcInput &in, ResultStatus status, CalcResult &r, const QLocale &locale);

void addSpeedNote(CalcResult &r);
void addAmbientNote(const CalcInput &in, CalcResult &r, const QLocale &locale);

// The result of a calculation that failed: zeros, no badge text, the failure notes.
void showCalcFailure(const CalcInput &in, const QString &message, CalcResult &r, const QLocale &locale);
