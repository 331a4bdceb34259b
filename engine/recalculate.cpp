/*
 * Runs the selected method, formats its numbers and builds the notes, turning an arithmetic or
 * note-text failure into a failure result. recalculate refreshes the bore warning, the low-speed
 * flag and visibility on every call, and calls calculate only once the window has been activated.
 * Speed and ambient notes are appended afterwards, so setStatus inside calculate cannot erase
 * them.
 */
#include "engine/recalculate.h"

#include "engine/arithmetic.h"
#include "engine/calculation.h"
#include "engine/dialdisplay.h"
#include "engine/notes.h"
#include "text/format.h"
#include "text/stringtable.h"

namespace {

constexpr double kV2ContinuousBore = 300; // mm

void fillTexts(CalcResult &r, const QLocale &locale)
{
    r.TfText = formatNumber(r.Tf);
    r.TfcorrText = formatNumber(r.Tfcorr);
    r.GpText = formatNumber(r.Gp, 1, locale);
    r.QfText = formatNumber(r.Qf, 2, locale);
}

QString feedRateHint(double qf, UnitSystem units, const QLocale &locale)
{
    const QString mass = massUnitLabel(units);
    // For qf 0.5 this gives "3.50 <mass>/<week> = 15.00 <mass>/<month>", with the unit and period
    // words taken from the labels and the string table.
    return formatNumber(qf * 7, 2, locale) + QLatin1Char(' ') + mass + QLatin1Char('/') +
           translate(QStringLiteral("strWeek")) + QStringLiteral(" = ") + formatNumber(qf * 30, 2, locale) +
           QLatin1Char(' ') + mass + QLatin1Char('/') + translate(QStringLiteral("strMonth"));
}

void calculate(const CalcInput &in, CalcResult &r, const QLocale &locale)
{
    const double qfForSetting = in.Method == CalcMethod::V2 ? calcV2(in, r) : calcStandard(in, r);
    fillTexts(r, locale);
    r.QfHint = feedRateHint(r.Qf, in.Units, locale);
    // showSetting may change r.Status, so the status is read back from r before setStatus rebuilds
    // the notes from empty.
    showSetting(in, r.Setting, qfForSetting, r, locale); // a feed rate or a pump cycle sets the status here
    setStatus(in, r.Status, r, locale);
}

} // namespace

void recalculate(const CalcInput &in, bool activated, CalcResult &r, const QLocale &locale)
{
    bool visible = true;
    if (in.Method == CalcMethod::V2) {
        // Only V2 sets the bore flag; with any other method, BoreWarning keeps its earlier value.
        r.BoreWarning = in.Bore_mm >= kV2ContinuousBore;
        visible = !r.BoreWarning;
    }
    r.LowSpeed = in.Speed < 100;
    r.ResultsHidden = !visible;

    try {
        if (activated)
            calculate(in, r, locale);
        if (r.LowSpeed)
            addSpeedNote(r);
        // The ambient note is added only when the input's ambient value is 0 and the model's
        // family dispenses less in the cold.
        if (dispensesLessInTheCold(lubricatorOf(in.Lubricator).family) && in.Ambient == 0)
            addAmbientNote(in, r, locale);
    } catch (const ArithmeticFailure &failure) {
        showCalcFailure(in, failure.message(), r, locale);
    } catch (const NoteTextError &error) {
        showCalcFailure(in, error.message(), r, locale);
    }
}
