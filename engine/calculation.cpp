#include "engine/calculation.h"

#include "engine/arithmetic.h"

#include <cmath>

namespace {

constexpr int kMinFormulaSpeed = 100;     // rpm; slower shafts are calculated as 100 rpm
constexpr double kShortestInterval = 100; // h
constexpr double kHoursPerMonth = 730;
constexpr double kDialGrams = 110; // grease a KGS 125 delivers over the months of its dial
constexpr double kFifthsPerMl = 5; // the KGS 1000 pump delivers 0.2 ml per stroke
// 0.005 g per mm^2 of D x B, expressed in ounces per in^2: 0.005 x 25.4^2 / 28.3495.
constexpr double kOuncesPerSquareInch = 0.113787;

void fillInches(const CalcInput &in, CalcResult &r)
{
    r.Bore_in = in.Bore_mm / kMmPerInch;
    r.D_in = in.D_mm / kMmPerInch;
    r.B_in = in.B_mm / kMmPerInch;
}

int formulaSpeed(int speed)
{
    return speed < kMinFormulaSpeed ? kMinFormulaSpeed : speed;
}

double clampedHours(double h)
{
    if (!(h >= 1))
        return 1;
    if (h > 24)
        return 24;
    return h;
}

void fillIntervals(CalcResult &r)
{
    r.Tf = intervalHours(r.TfRaw);
    r.Tfcorr = intervalHours(r.TfcorrRaw);
    r.TfColour = r.TfRaw >= 0 ? kColourBlue : kColourRed;
    r.TfcorrColour = r.TfcorrRaw >= 0 ? kColourBlue : kColourRed;
}

// Qf from the displayed quantity and corrected interval; continuous lubrication for short intervals.
void fillFeedRate(const CalcInput &in, CalcResult &r)
{
    if (r.TfcorrRaw > kShortestInterval)
        r.Qf = r.Gp * 24 / static_cast<double>(r.Tfcorr);
    else
        r.Qf = continuousFeedRate(in.D_mm, in.B_mm, in.Units);
}

// Months of a KGS 125 holding the grease for one relubrication every T hours: 110 g used up at
// GpGrams per T hours, in 730-hour months, scaled by the ambient temperature.
double dialMonths(const CalcInput &in, CalcResult &r, qint64 T, double k)
{
    r.GpGrams = roundHalfEven(in.D_mm * 0.005 * in.B_mm * k);
    return divide(kDialGrams, static_cast<double>(r.GpGrams) / static_cast<double>(T) * kHoursPerMonth) *
           factorOf(kAmbientFactor, in.Ambient);
}

ResultStatus statusOf(const CalcResult &r)
{
    if (!(r.TfRaw >= 0))
        return ResultStatus::NegativeInterval;
    if (!(r.TfcorrRaw > kShortestInterval))
        return ResultStatus::ShortInterval;
    if (!(r.Setting >= 0.5))
        return ResultStatus::DemandAboveRange;
    if (r.Setting > 12.5)
        return ResultStatus::DemandBelowRange;
    return ResultStatus::Normal;
}

double gramsOf(double amount, UnitSystem units)
{
    return units == UnitSystem::Imperial ? ouncesToGrams(amount) : amount;
}

// Out-of-domain inputs (never offered by the window) can push a formula out of the doubles; such a
// result must fail rather than show "inf" or "nan".
void requireFiniteResult(const CalcResult &r)
{
    for (double v :
         {r.Bore_in, r.D_in, r.B_in, r.TfRaw, r.TfcorrRaw, r.GpRaw, r.Gp, r.Qf, r.Setting, r.PauseHours})
        requireFinite(v);
}

} // namespace

double fahrenheitToCelsius(double x)
{
    return (x - 32) * 5 / 9;
}

double ouncesToGrams(double x)
{
    return x * kGramsPerOunce;
}

double gramsToOunces(double x)
{
    return x / kGramsPerOunce;
}

// The multiple is formed as a real and then rounded, so that a value beyond 64 bits fails as an invalid
// operation instead of overflowing the whole number.
qint64 roundToTen(double x)
{
    return roundHalfEven(std::nearbyint(x / 10) * 10);
}

double gramsToMillilitres(double x)
{
    return x / kGreaseDensity;
}

qint64 intervalHours(double rawHours)
{
    return rawHours > kShortestInterval ? roundHalfEven(std::nearbyint(rawHours / 100) * 100)
                                        : static_cast<qint64>(kShortestInterval);
}

double continuousFeedRate(double D, double B, UnitSystem units)
{
    const double grams = 0.4 * D * B * 0.0001 * 24;
    return units == UnitSystem::Imperial ? grams / kGramsPerOunce : grams;
}

int dialPositionCode(const Lubricator &lubricator, double q)
{
    const double m = gramsToMillilitres(q);
    const double c = lubricator.rateScale;
    const auto &limits = kDialPositionRateLimits;
    int code = kKesCodeTooFast;
    if (m < limits[0] * c)
        code = kKesCodeTooSlow;
    else {
        // Codes 5 (12 months) down to 1 (1 month) for the bands between the limits.
        for (std::size_t i = 1; i < limits.size(); ++i) {
            if (m < limits[i] * c) {
                code = static_cast<int>(limits.size() - i);
                break;
            }
        }
    }
    if (code != kKesCodeTooFast)
        code += lubricator.firstPosition;
    return code;
}

double modelSetting(LubricatorModel model, double setting, double q)
{
    const Lubricator &lubricator = lubricatorOf(model);
    switch (lubricator.setting) {
    case SettingKind::DialMonths:
        return setting * lubricator.monthsScale;
    case SettingKind::DialPosition:
        return dialPositionCode(lubricator, q);
    case SettingKind::FeedRate:
    case SettingKind::PumpCycle:
        return setting;
    }
    return setting;
}

double calcStandard(const CalcInput &in, CalcResult &r)
{
    fillInches(in, r);
    const int n = formulaSpeed(in.Speed);
    const double bf = factorOf(kBearingTypeFactor, in.Type);
    const double g = in.Grease > 0 ? factorOf(kGreaseFactor, in.Grease) : 1.0;
    const double dm = in.RotOR == 1 ? in.D_mm : (in.Bore_mm + in.D_mm) / 2;
    r.TfRaw = std::exp(-5.62e-6 * bf * n * dm) * 30000;

    const double k = kReplenishmentFactor[in.Replenishment == 1 ? 1 : 0];
    if (in.Units == UnitSystem::Imperial)
        r.GpRaw = k * r.D_in * r.B_in * kOuncesPerSquareInch;
    else
        r.GpRaw = 0.005 * k * in.D_mm * in.B_mm;

    const double h = clampedHours(in.OpHours);
    r.TfcorrRaw = r.TfRaw * factorOf(kContMoistFactor, in.ContMoist) * factorOf(kLoadFactor, in.Load) *
                  factorOf(kShockLoadFactor, in.ShockLoad) *
                  factorOf(kShaftOrientationFactor, in.ShaftOrientation) *
                  factorOf(kBrgOpTempFactor, in.BrgOpTemp) * g * (24 / h);
    fillIntervals(r);

    // Imperial quantities are shown to a tenth of an ounce.
    r.Gp = in.Units == UnitSystem::Imperial ? static_cast<double>(roundHalfEven(r.GpRaw * 10)) / 10
                                            : static_cast<double>(roundHalfEven(r.GpRaw));
    fillFeedRate(in, r);

    r.Setting = 0;
    r.PauseHours = 0;
    if (r.TfcorrRaw > 0) {
        const qint64 T = roundHalfEven(r.TfcorrRaw);
        if (T != 0) {
            r.Setting = dialMonths(in, r, T, k);
            const double gpGrams = gramsOf(r.Gp, in.Units);
            if (gpGrams != 0)
                r.PauseHours = static_cast<double>(T) / kFifthsPerMl / gramsToMillilitres(gpGrams);
        }
    }

    const double qfGrams = gramsOf(r.Qf, in.Units);
    r.Setting = modelSetting(in.Lubricator, r.Setting, qfGrams);
    r.Status = statusOf(r);
    requireFiniteResult(r);
    return qfGrams;
}

double calcV2(const CalcInput &in, CalcResult &r)
{
    fillInches(in, r);
    const double d = in.Bore_mm;
    if (d >= 300)
        return calcV2Continuous(in, r);
    const double K = d <= 125 ? 0.024 * d + 0.76 : -0.007333 * d + 4.666;

    const int n = formulaSpeed(in.Speed);
    const double t = d > 0 ? (100000000 / (n * d) - 300) * K : 0;
    const double ball = t > 625 ? std::sqrt(t) * 250 : t * 10;
    const double roller = t > 1600 ? std::sqrt(t) * 200 : t * 5;
    const double byType = in.Type == 0 ? ball : in.Type == 1 ? roller : t;
    r.TfRaw = factorOf(kBrgOpTempFactor, in.BrgOpTemp) * byType;

    if (in.Units == UnitSystem::Imperial)
        r.GpRaw = r.D_in * r.B_in * kOuncesPerSquareInch;
    else
        r.GpRaw = in.D_mm * 0.005 * in.B_mm;

    const double h = clampedHours(in.OpHours);
    r.TfcorrRaw = r.TfRaw * factorOf(kContMoistFactor, in.ContMoist) * factorOf(kLoadFactor, in.Load) *
                  factorOf(kShaftOrientationFactor, in.ShaftOrientation) * (24 / h);
    fillIntervals(r);

    r.Gp = static_cast<double>(roundHalfEven(r.GpRaw)); // whole grams or whole ounces
    fillFeedRate(in, r);

    r.Setting = 0;
    if (r.TfcorrRaw > 0) {
        const qint64 T = roundHalfEven(r.TfcorrRaw);
        if (T != 0)
            r.Setting = dialMonths(in, r, T, 1.0);
    }
    // The v2 method lists dials of months only; their months scale as in the standard method.
    const Lubricator &lubricator = lubricatorOf(in.Lubricator);
    if (lubricator.setting == SettingKind::DialMonths)
        r.Setting = r.Setting * lubricator.monthsScale;
    r.Status = statusOf(r);
    requireFiniteResult(r);
    return r.Qf;
}

double calcV2Continuous(const CalcInput &in, CalcResult &r)
{
    r.Qf = requireFinite(continuousFeedRate(in.D_mm, in.B_mm, in.Units));
    r.Setting = modelSetting(in.Lubricator, 0, r.Qf);
    r.Status = ResultStatus::ShortInterval;
    return r.Qf;
}
