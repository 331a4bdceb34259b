/*
 * Builds the note lines beside the results for each status, choosing the suggested model, the
 * capacity scale and the longest setting with a switch on the lubricator model. BuildNotes fills
 * language patterns through Fill, which rethrows a formatter mismatch as NoteTextError carrying
 * the key, and the status's leading line is prepended last. SetStatus replaces all notes, so
 * AddSpeedNote and AddAmbientNote append afterwards. ShowCalcFailure zeroes the displayed texts
 * before adding its message after the failure notes.
 */
#include "rlNotes.h"

#include "rlCalc.h"
#include "rlDial.h"
#include "rlFormat.h"
#include "rlStrings.h"

namespace {

// The language file's patterns are data: they only ever go through the checked formatter, and a
// mismatch names the key so that a translator can find it.
QString Fill(const QString &key, const QString &pattern, std::initializer_list<FormatValue> values,
             const QLocale &locale)
{
    try {
        // Only FormatError is rethrown as NoteTextError; other exceptions leave unchanged.
        return FormatText(pattern, values, locale);
    } catch (const FormatError &error) {
        throw NoteTextError(QStringLiteral("Language text \"%1\" does not fit its values: %2")
                                .arg(key, error.message())
                                .toStdString());
    }
}

QString FillKey(const QString &key, std::initializer_list<FormatValue> values, const QLocale &locale)
{
    // The key both selects the pattern and labels any mismatch.
    return Fill(key, Translate(key), values, locale);
}

// Capacities of the lubricators in ounces, as the notes quote them: the KGS 60 holds half, the KES 250
// twice what the others hold.
double NoteAmount(ResultStatus status, LubricatorModel model)
{
    const double base = status == ResultStatus::DemandAboveRange ? 3.88 : 0.32;
    // KGS60 halves either base and KES250 doubles it, so 3.88 becomes 1.94 or 7.76; every other
    // model quotes the base unchanged.
    if (model == LubricatorModel::KGS60)
        return base / 2;
    if (model == LubricatorModel::KES250)
        return base * 2;
    return base;
}

void AppendSeparated(QStringList &notes, const QString &line)
{
    // The separator is its own entry, so each append after the first adds two entries.
    if (!notes.isEmpty())
        notes.append(QStringLiteral(" "));
    notes.append(line);
}

} // namespace

QString FormatNoteAmount(const QString &key, int decimals, double ounces, const std::optional<QString> &extra,
                         const std::optional<QString> &unit, UnitSystem units, const QLocale &locale)
{
    QString text = Translate(key);
    static const QString kStarFormat = QStringLiteral(".*f");
    if (text.contains(QStringLiteral("%.*f"))) {
        // Only SI converts the ounce amount, and the decimals rule below judges the converted
        // value.
        const double x = units == UnitSystem::SI ? OuncesToGrams(ounces) : ounces;
        // Decimals 0 means automatic: 2.0 shows no decimals and 0.32 shows two.
        if (decimals == 0)
            decimals = x >= 1 ? 0 : 2;
        // The first ".*f" is replaced, turning "%.*f" into, for example, "%.0f".
        text.replace(text.indexOf(kStarFormat), kStarFormat.size(),
                     QLatin1Char('.') + QString::number(decimals) + QLatin1Char('f'));
        // Amount, unit and extra are passed in that order; a missing extra is an empty string.
        return Fill(key, text, {x, unit.value_or(MassUnitLabel(units)), extra.value_or(QString())}, locale);
    }
    // Without an amount placeholder, the pattern is filled only when extra is present and is
    // otherwise returned as it stands.
    if (text.contains(QStringLiteral("%s")) && extra)
        return Fill(key, text, {*extra}, locale);
    return text;
}

QStringList BuildNotes(const CalcInput &in, ResultStatus status, const QLocale &locale)
{
    const LubricatorModel model = in.Lubricator;
    const UnitSystem units = in.Units;
    QStringList notes;
    QString first;
    switch (status) {
    case ResultStatus::Normal:
        break;
    case ResultStatus::DemandAboveRange: {
        // Both keys take one value: a model name for 1_2, and for 1_3 a suffix that may be empty.
        const QString key1_2 = QStringLiteral("strNote1_2");
        const QString key1_3 = QStringLiteral("strNote1_3");
        switch (model) {
        case LubricatorModel::KGS60:
            notes << FillKey(key1_2, {ModelName(LubricatorModel::KGS125)}, locale);
            break;
        case LubricatorModel::KGS125:
            // The alternative starts with a comma and a space so that it continues the pattern's
            // own text.
            notes << FillKey(key1_3, {QStringLiteral(", DOSAFLEX QTR")}, locale);
            break;
        case LubricatorModel::KES125:
            notes << FillKey(key1_2, {ModelName(LubricatorModel::KES250)}, locale);
            break;
        case LubricatorModel::KES250:
            // The empty value leaves the 1_3 line without any alternative.
            notes << FillKey(key1_3, {QString()}, locale);
            break;
        // Any other model gets only the leading amount line.
        default:
            break;
        }
        // One decimal is fixed, so the automatic rule does not apply to this amount.
        first = FormatNoteAmount(QStringLiteral("strNote1_1"), 1, NoteAmount(status, model), std::nullopt,
                                 std::nullopt, units, locale);
        break;
    }
    case ResultStatus::DemandBelowRange: {
        const double amount = NoteAmount(status, model);
        // Only these two models have a smaller model to point to. All others get the
        // longest-setting note: "12" for KGS60 and "12 (pos 4)" for every other model.
        if (model == LubricatorModel::KGS125 || model == LubricatorModel::KES250) {
            const LubricatorModel smaller =
                model == LubricatorModel::KGS125 ? LubricatorModel::KGS60 : LubricatorModel::KES125;
            notes << FormatNoteAmount(QStringLiteral("strNote2_2"), 0, amount, ModelName(smaller),
                                      std::nullopt, units, locale);
        } else {
            const QString longest =
                model == LubricatorModel::KGS60 ? QStringLiteral("12") : QStringLiteral("12 (pos 4)");
            notes << FillKey(QStringLiteral("strNote2_3"), {ModelName(model), longest}, locale);
        }
        // The leading line quotes the same amount without any extra text.
        first = FormatNoteAmount(QStringLiteral("strNote2_1"), 0, amount, std::nullopt, std::nullopt, units,
                                 locale);
        break;
    }
    case ResultStatus::NegativeInterval:
        notes << Translate(QStringLiteral("strNote3_2")) << Translate(QStringLiteral("strNote3_3"))
              << Translate(QStringLiteral("strNote3_4"));
        // NegativeInterval is the only fixed-text status with a leading line.
        first = Translate(QStringLiteral("strNote3_1"));
        break;
    // ShortInterval has no leading line.
    case ResultStatus::ShortInterval:
        notes << Translate(QStringLiteral("strNote4_4")) << Translate(QStringLiteral("strNote4_5"))
              << Translate(QStringLiteral("strNote4_6"));
        break;
    case ResultStatus::CalcFailed:
        // This is a constant, not a language key, so it is identical in every language.
        notes << kCalculationFailed;
        break;
    case ResultStatus::RateAboveMaximum:
        // The amount is fixed, not model-scaled, and shown with the volume label. In ounce units,
        // 0.35 is below 1 and keeps two decimals.
        notes << FormatNoteAmount(QStringLiteral("strNote6_1"), 0, 0.35, std::nullopt, VolumeUnitLabel(units),
                                  units, locale)
              << Translate(QStringLiteral("strNote6_2"));
        break;
    case ResultStatus::RateNote:
        notes << Translate(QStringLiteral("strNote7_1"));
        break;
    case ResultStatus::CycleTooLong:
        // Only the power source determines the cycle limit passed here.
        notes << FillKey(QStringLiteral("strNote8_1"), {qint64(Kgs1000MaxCycleMinutes(in.PowerSource))},
                         locale);
        break;
    }
    // An empty first line, unset or translated as empty, is not added.
    if (!first.isEmpty())
        notes.prepend(first);
    return notes;
}

void SetStatus(const CalcInput &in, ResultStatus status, CalcResult &r, const QLocale &locale)
{
    r.Status = status;
    // Previous notes are dropped, so later appends must follow this call.
    r.Notes = BuildNotes(in, status, locale);
}

void AddSpeedNote(CalcResult &r)
{
    AppendSeparated(r.Notes, Translate(QStringLiteral("strSpeedNote"), CurrentLanguageId()));
}

void AddAmbientNote(const CalcInput &in, CalcResult &r, const QLocale &locale)
{
    // The limit is fixed text: 15 with the Fahrenheit label in Imperial, -10 with the Celsius
    // label in any other unit system.
    const QString limit = in.Units == UnitSystem::Imperial ? QStringLiteral("15") + FahrenheitLabel()
                                                           : QStringLiteral("-10") + CelsiusLabel();
    AppendSeparated(r.Notes, FillKey(QStringLiteral("strAmbNote_1"), {limit}, locale));
}

void ShowCalcFailure(const CalcInput &in, const QString &message, CalcResult &r, const QLocale &locale)
{
    const QString zero = QStringLiteral("0");
    // Only the texts are zeroed; numeric fields such as Tf and Qf keep their values.
    r.TfText = r.TfcorrText = r.GpText = r.QfText = zero;
    r.Dial.Text.clear();
    r.PauseHours = 0;
    // SetStatus runs before the append so that the message is not cleared and follows the failure
    // notes.
    SetStatus(in, ResultStatus::CalcFailed, r, locale);
    r.Notes.append(message);
}
