#include "rlRecalc.h"

#include "rlArith.h"
#include "rlCalc.h"
#include "rlDial.h"
#include "rlNotes.h"
#include "rlStrings.h"

namespace {

constexpr double kV2ContinuousBore = 300; // mm

void FillTexts(CalcResult &r, const QLocale &locale)
{
    r.TfText = locale.toString(r.Tf);
    r.TfcorrText = locale.toString(r.Tfcorr);
    r.GpText = locale.toString(r.Gp, 'f', 1);
    r.QfText = locale.toString(r.Qf, 'f', 2);
}

QString FeedRateHint(double qf, UnitSystem units, const QLocale &locale)
{
    const QString mass = MassUnitLabel(units);
    return locale.toString(qf * 7, 'f', 2) + QLatin1Char(' ') + mass + QLatin1Char('/') +
           Translate(QStringLiteral("strWeek")) + QStringLiteral(" = ") + locale.toString(qf * 30, 'f', 2) +
           QLatin1Char(' ') + mass + QLatin1Char('/') + Translate(QStringLiteral("strMonth"));
}

void Calculate(const CalcInput &in, CalcResult &r, const QLocale &locale)
{
    const double qfForSetting = in.Method == CalcMethod::V2 ? CalcV2(in, r) : CalcStandard(in, r);
    FillTexts(r, locale);
    r.QfHint = FeedRateHint(r.Qf, in.Units, locale);
    ShowSetting(in, r.Setting, qfForSetting, r, locale); // the KGS 400 and KGS 1000 set the status here
    SetStatus(in, r.Status, r, locale);
}

} // namespace

void Recalculate(const CalcInput &in, bool activated, CalcResult &r, const QLocale &systemLocale)
{
    const QLocale locale = NumberLocale(systemLocale);
    bool visible = true;
    if (in.Method == CalcMethod::V2) {
        r.BoreWarning = in.Bore_mm >= kV2ContinuousBore;
        visible = !r.BoreWarning;
    }
    r.LowSpeed = in.Speed < 100;
    r.ResultsHidden = !visible;

    try {
        if (activated)
            Calculate(in, r, locale);
        if (r.LowSpeed)
            AddSpeedNote(r);
        if ((in.Lubricator == LubricatorModel::KES125 || in.Lubricator == LubricatorModel::KES250) &&
            in.Ambient == 0)
            AddAmbientNote(in, r, locale);
    } catch (const ArithmeticFailure &failure) {
        ShowCalcFailure(in, failure.message(), r, locale);
    } catch (const NoteTextError &error) {
        ShowCalcFailure(in, error.message(), r, locale);
    }
}
