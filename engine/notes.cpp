/*
 * Turns a result status into the note lines shown beside the results, taking the model to suggest
 * and the capacity scale from the lubricator's range advice. buildNotes picks language keys for
 * each status and fills patterns through fill, which turns a FormatError into a NoteTextError
 * naming the key. A status's leading line is held apart and put first at the end. setStatus
 * replaces the notes wholesale, so addSpeedNote and addAmbientNote only survive if they run after
 * it. showCalcFailure zeroes the texts, then appends its message after the failure notes.
 */
#include "engine/notes.h"

#include "engine/calculation.h"
#include "engine/dialdisplay.h"
#include "text/format.h"
#include "text/stringtable.h"

namespace {

// The language file's patterns are data: they only ever go through the checked formatter, and a
// mismatch names the key so that a translator can find it.
QString fill(const QString &key, const QString &pattern, std::initializer_list<FormatValue> values,
             const QLocale &locale)
{
    // Only FormatError is converted here; any other exception from formatText passes through
    // unchanged.
    try {
        return formatText(pattern, values, locale);
    } catch (const FormatError &error) {
        throw NoteTextError(QStringLiteral("Language text \"%1\" does not fit its values: %2")
                                .arg(key, error.message())
                                .toStdString());
    }
}

QString fillKey(const QString &key, std::initializer_list<FormatValue> values, const QLocale &locale)
{
    // The key is used twice: to look up the pattern, and to name it in the error if the values do
    // not fit.
    return fill(key, translate(key), values, locale);
}

// The amounts the notes quote in ounces, for a 125 ml cartridge, scaled by the model's.
double noteAmount(ResultStatus status, const Lubricator &lubricator)
{
    // Only DemandAboveRange gets the larger base; buildNotes calls this for the two demand
    // statuses alone, so DemandBelowRange gets the smaller one.
    const double base = status == ResultStatus::DemandAboveRange ? 3.88 : 0.32;
    // The same scale applies to both bases, so a scale of 0.5 quotes 3.88 as 1.94 and 0.32 as
    // 0.16.
    return base * lubricator.advice.amountScale;
}

void appendSeparated(QStringList &notes, const QString &line)
{
    // The space goes in as its own list entry, not joined onto a line: appending "b" to ["a"]
    // gives ["a", " ", "b"].
    if (!notes.isEmpty())
        notes.append(QStringLiteral(" "));
    notes.append(line);
}

} // namespace

QString formatNoteAmount(const QString &key, int decimals, double ounces, const std::optional<QString> &extra,
                         const std::optional<QString> &unit, UnitSystem units, const QLocale &locale)
{
    // The pattern is fetched raw so that its variable precision can be rewritten before the
    // checked formatter sees it.
    QString text = translate(key);
    static const QString kStarFormat = QStringLiteral(".*f");
    if (text.contains(QStringLiteral("%.*f"))) {
        // Amounts arrive in ounces and only SI converts, so the decimals rule below compares the
        // converted value.
        const double x = units == UnitSystem::SI ? ouncesToGrams(ounces) : ounces;
        // With decimals 0, an amount of 1.5 shows no decimals and 0.32 shows two. A caller passing
        // 1 keeps one decimal for any amount.
        if (decimals == 0)
            decimals = x >= 1 ? 0 : 2;
        // The first ".*f" becomes a fixed precision, so with decimals 2 "%.*f" reads "%.2f".
        text.replace(text.indexOf(kStarFormat), kStarFormat.size(),
                     QLatin1Char('.') + QString::number(decimals) + QLatin1Char('f'));
        // The values go in the order amount, unit, extra, and a missing extra becomes an empty
        // string.
        return fill(key, text, {x, unit.value_or(massUnitLabel(units)), extra.value_or(QString())}, locale);
    }
    // A pattern without the amount placeholder is filled only when extra is given; otherwise it
    // comes back as translated, placeholders included.
    if (text.contains(QStringLiteral("%s")) && extra)
        return fill(key, text, {*extra}, locale);
    return text;
}

QStringList buildNotes(const CalcInput &in, ResultStatus status, const QLocale &locale)
{
    const LubricatorModel model = in.Lubricator;
    // The model's entry supplies both the range advice and the amount scale used by noteAmount.
    const Lubricator &lubricator = lubricatorOf(model);
    const UnitSystem units = in.Units;
    QStringList notes;
    QString first;
    // Lines gathered in the cases follow the leading line, which is kept in first and prepended
    // after the switch.
    switch (status) {
    // Normal yields an empty list.
    case ResultStatus::Normal:
        break;
    case ResultStatus::DemandAboveRange: {
        const RangeAdvice &advice = lubricator.advice;
        // A larger model is suggested if the advice has one, otherwise the alternative text. With
        // neither, only the leading amount line appears.
        if (advice.larger)
            notes << fillKey(QStringLiteral("strNote1_2"), {modelName(*advice.larger)}, locale);
        else if (advice.alsoConsider != nullptr)
            notes << fillKey(QStringLiteral("strNote1_3"), {QString::fromUtf8(advice.alsoConsider)}, locale);
        // Decimals is fixed at 1 here, so this amount skips the 0-or-2 rule.
        first = formatNoteAmount(QStringLiteral("strNote1_1"), 1, noteAmount(status, lubricator),
                                 std::nullopt, std::nullopt, units, locale);
        break;
    }
    case ResultStatus::DemandBelowRange: {
        const RangeAdvice &advice = lubricator.advice;
        const double amount = noteAmount(status, lubricator);
        // The smaller model's name travels as extra, filling the pattern's third value or a plain
        // "%s".
        if (advice.smaller)
            notes << formatNoteAmount(QStringLiteral("strNote2_2"), 0, amount, modelName(*advice.smaller),
                                      std::nullopt, units, locale);
        else
            notes << fillKey(QStringLiteral("strNote2_3"),
                             {modelName(model), QString::fromUtf8(advice.longestSetting)}, locale);
        first = formatNoteAmount(QStringLiteral("strNote2_1"), 0, amount, std::nullopt, std::nullopt, units,
                                 locale);
        break;
    }
    case ResultStatus::NegativeInterval:
        notes << translate(QStringLiteral("strNote3_2")) << translate(QStringLiteral("strNote3_3"))
              << translate(QStringLiteral("strNote3_4"));
        first = translate(QStringLiteral("strNote3_1"));
        break;
    case ResultStatus::ShortInterval:
        notes << translate(QStringLiteral("strNote4_4")) << translate(QStringLiteral("strNote4_5"))
              << translate(QStringLiteral("strNote4_6"));
        break;
    case ResultStatus::CalcFailed:
        // This is a constant English text, not a language key, so it reads the same in every
        // language.
        notes << kCalculationFailed;
        break;
    case ResultStatus::RateAboveMaximum:
        // The amount is fixed rather than model-scaled, and it takes the volume label in place of
        // the mass label. In ounce units, 0.35 is below 1 and shows as 0.35.
        notes << formatNoteAmount(QStringLiteral("strNote6_1"), 0, 0.35, std::nullopt, volumeUnitLabel(units),
                                  units, locale)
              << translate(QStringLiteral("strNote6_2"));
        break;
    case ResultStatus::RateNote:
        notes << translate(QStringLiteral("strNote7_1"));
        break;
    case ResultStatus::CycleTooLong:
        // The cycle limit depends on the model and the power source and is passed as a whole
        // number.
        notes << fillKey(QStringLiteral("strNote8_1"),
                         {qint64(kgs1000MaxCycleMinutes(lubricator, in.PowerSource))}, locale);
        break;
    }
    // An empty first, whether never set or translated as empty, adds no line.
    if (!first.isEmpty())
        notes.prepend(first);
    return notes;
}

void setStatus(const CalcInput &in, ResultStatus status, CalcResult &r, const QLocale &locale)
{
    r.Status = status;
    // Any notes already in r, speed and ambient ones included, are discarded here.
    r.Notes = buildNotes(in, status, locale);
}

void addSpeedNote(CalcResult &r)
{
    appendSeparated(r.Notes, translate(QStringLiteral("strSpeedNote"), currentLanguageId()));
}

void addAmbientNote(const CalcInput &in, CalcResult &r, const QLocale &locale)
{
    // The limit is text, not a converted value: 15 with the Fahrenheit label in Imperial, -10 with
    // the Celsius label in any other unit system.
    const QString limit = in.Units == UnitSystem::Imperial ? QStringLiteral("15") + fahrenheitLabel()
                                                           : QStringLiteral("-10") + celsiusLabel();
    appendSeparated(r.Notes, fillKey(QStringLiteral("strAmbNote_1"), {limit}, locale));
}

void showCalcFailure(const CalcInput &in, const QString &message, CalcResult &r, const QLocale &locale)
{
    const QString zero = QStringLiteral("0");
    // Only the texts show zeros; the numeric fields such as Tf and Qf keep their values.
    r.TfText = r.TfcorrText = r.GpText = r.QfText = zero;
    r.Dial.Text.clear();
    r.PauseHours = 0;
    // setStatus must come first, or it would clear the message that follows.
    setStatus(in, ResultStatus::CalcFailed, r, locale);
    r.Notes.append(message);
}
