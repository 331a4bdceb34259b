#include "rlCalc.h"

#include "rlArith.h"

#include <cmath>

namespace {

constexpr int kMinFormulaSpeed = 100;     // rpm; slower shafts are calculated as 100 rpm
constexpr double kShortestInterval = 100; // h
constexpr double kHoursPerMonth = 730;
constexpr double kDialGrams = 110; // grease a KGS 125 delivers over the months of its dial
constexpr double kFifthsPerMl = 5; // the KGS 1000 pump delivers 0.2 ml per stroke
// 0.005 g per mm^2 of D x B, expressed in ounces per in^2: 0.005 x 25.4^2 / 28.3495.
constexpr double kOuncesPerSquareInch = 0.113787;

void FillInches(const CalcInput &in, CalcResult &r)
{
    r.Bore_in = in.Bore_mm / kMmPerInch;
    r.D_in = in.D_mm / kMmPerInch;
    r.B_in = in.B_mm / kMmPerInch;
}

int FormulaSpeed(int speed)
{
    return speed < kMinFormulaSpeed ? kMinFormulaSpeed : speed;
}

double ClampedHours(double h)
{
    if (!(h >= 1))
        return 1;
    if (h > 24)
        return 24;
    return h;
}

void FillIntervals(CalcResult &r)
{
    r.Tf = IntervalHours(r.TfRaw);
    r.Tfcorr = IntervalHours(r.TfcorrRaw);
    r.TfColour = r.TfRaw >= 0 ? kColourBlue : kColourRed;
    r.TfcorrColour = r.TfcorrRaw >= 0 ? kColourBlue : kColourRed;
}

// Qf from the displayed quantity and corrected interval; continuous lubrication for short intervals.
void FillFeedRate(const CalcInput &in, CalcResult &r)
{
    if (r.TfcorrRaw > kShortestInterval)
        r.Qf = r.Gp * 24 / static_cast<double>(r.Tfcorr);
    else
        r.Qf = ContinuousFeedRate(in.D_mm, in.B_mm, in.Units);
}

// Months of a KGS 125 holding the grease for one relubrication every T hours: 110 g used up at
// GpGrams per T hours, in 730-hour months, scaled by the ambient temperature.
double DialMonths(const CalcInput &in, CalcResult &r, qint64 T, double k)
{
    r.GpGrams = Round(in.D_mm * 0.005 * in.B_mm * k);
    return Divide(kDialGrams, static_cast<double>(r.GpGrams) / static_cast<double>(T) * kHoursPerMonth) *
           FactorOf(kAmbientFactor, in.Ambient);
}

ResultStatus StatusOf(const CalcResult &r)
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

double GramsOf(double amount, UnitSystem units)
{
    return units == UnitSystem::Imperial ? OuncesToGrams(amount) : amount;
}

// Out-of-domain inputs (never offered by the window) can push a formula out of the doubles; such a
// result must fail rather than show "inf" or "nan".
void RequireFiniteResult(const CalcResult &r)
{
    for (double v :
         {r.Bore_in, r.D_in, r.B_in, r.TfRaw, r.TfcorrRaw, r.GpRaw, r.Gp, r.Qf, r.Setting, r.PauseHours})
        RequireFinite(v);
}

} // namespace

double FahrenheitToCelsius(double x)
{
    return (x - 32) * 5 / 9;
}

double OuncesToGrams(double x)
{
    return x * kGramsPerOunce;
}

double GramsToOunces(double x)
{
    return x / kGramsPerOunce;
}

// The multiple is formed as a real and then rounded, so that a value beyond 64 bits fails as an invalid
// operation instead of overflowing the whole number.
qint64 RoundToTen(double x)
{
    return Round(std::nearbyint(x / 10) * 10);
}

double GramsToMillilitres(double x)
{
    return x / kGreaseDensity;
}

qint64 IntervalHours(double rawHours)
{
    return rawHours > kShortestInterval ? Round(std::nearbyint(rawHours / 100) * 100)
                                        : static_cast<qint64>(kShortestInterval);
}

double ContinuousFeedRate(double D, double B, UnitSystem units)
{
    const double grams = 0.4 * D * B * 0.0001 * 24;
    return units == UnitSystem::Imperial ? grams / kGramsPerOunce : grams;
}

int KesPosition(int size, double q)
{
    const double m = GramsToMillilitres(q);
    const double c = size == 0 ? 1.0 : 2.0;
    int code = kKesCodeTooFast;
    if (m < kKesRateLimits[0] * c)
        code = kKesCodeTooSlow;
    else {
        // Codes 5 (12 months) down to 1 (1 month) for the bands between the limits.
        for (std::size_t i = 1; i < kKesRateLimits.size(); ++i) {
            if (m < kKesRateLimits[i] * c) {
                code = static_cast<int>(kKesRateLimits.size() - i);
                break;
            }
        }
    }
    if (size == 1 && code >= 1 && code <= 98)
        code += kKes250CodeOffset;
    return code;
}

double ModelSetting(LubricatorModel model, double setting, double q)
{
    switch (model) {
    case LubricatorModel::KGS60:
        return setting / 2;
    case LubricatorModel::KES125:
        return KesPosition(0, q);
    case LubricatorModel::KES250:
        return KesPosition(1, q);
    default:
        return setting;
    }
}

double CalcStandard(const CalcInput &in, CalcResult &r)
{
    FillInches(in, r);
    const int n = FormulaSpeed(in.Speed);
    const double bf = FactorOf(kBearingTypeFactor, in.Type);
    const double g = in.Grease > 0 ? FactorOf(kGreaseFactor, in.Grease) : 1.0;
    const double dm = in.RotOR == 1 ? in.D_mm : (in.Bore_mm + in.D_mm) / 2;
    r.TfRaw = std::exp(-5.62e-6 * bf * n * dm) * 30000;

    const double k = kReplenishmentFactor[in.Replenishment == 1 ? 1 : 0];
    if (in.Units == UnitSystem::Imperial)
        r.GpRaw = k * r.D_in * r.B_in * kOuncesPerSquareInch;
    else
        r.GpRaw = 0.005 * k * in.D_mm * in.B_mm;

    const double h = ClampedHours(in.OpHours);
    r.TfcorrRaw = r.TfRaw * FactorOf(kContMoistFactor, in.ContMoist) * FactorOf(kLoadFactor, in.Load) *
                  FactorOf(kShockLoadFactor, in.ShockLoad) *
                  FactorOf(kShaftOrientationFactor, in.ShaftOrientation) *
                  FactorOf(kBrgOpTempFactor, in.BrgOpTemp) * g * (24 / h);
    FillIntervals(r);

    // Imperial quantities are shown to a tenth of an ounce.
    r.Gp = in.Units == UnitSystem::Imperial ? static_cast<double>(Round(r.GpRaw * 10)) / 10
                                            : static_cast<double>(Round(r.GpRaw));
    FillFeedRate(in, r);

    r.Setting = 0;
    r.PauseHours = 0;
    if (r.TfcorrRaw > 0) {
        const qint64 T = Round(r.TfcorrRaw);
        if (T != 0) {
            r.Setting = DialMonths(in, r, T, k);
            const double gpGrams = GramsOf(r.Gp, in.Units);
            if (gpGrams != 0)
                r.PauseHours = static_cast<double>(T) / kFifthsPerMl / GramsToMillilitres(gpGrams);
        }
    }

    const double qfGrams = GramsOf(r.Qf, in.Units);
    r.Setting = ModelSetting(in.Lubricator, r.Setting, qfGrams);
    r.Status = StatusOf(r);
    RequireFiniteResult(r);
    return qfGrams;
}

double CalcV2(const CalcInput &in, CalcResult &r)
{
    FillInches(in, r);
    const double d = in.Bore_mm;
    if (d >= 300)
        return CalcV2Continuous(in, r);
    const double K = d <= 125 ? 0.024 * d + 0.76 : -0.007333 * d + 4.666;

    const int n = FormulaSpeed(in.Speed);
    const double t = d > 0 ? (100000000 / (n * d) - 300) * K : 0;
    const double ball = t > 625 ? std::sqrt(t) * 250 : t * 10;
    const double roller = t > 1600 ? std::sqrt(t) * 200 : t * 5;
    const double byType = in.Type == 0 ? ball : in.Type == 1 ? roller : t;
    r.TfRaw = FactorOf(kBrgOpTempFactor, in.BrgOpTemp) * byType;

    if (in.Units == UnitSystem::Imperial)
        r.GpRaw = r.D_in * r.B_in * kOuncesPerSquareInch;
    else
        r.GpRaw = in.D_mm * 0.005 * in.B_mm;

    const double h = ClampedHours(in.OpHours);
    r.TfcorrRaw = r.TfRaw * FactorOf(kContMoistFactor, in.ContMoist) * FactorOf(kLoadFactor, in.Load) *
                  FactorOf(kShaftOrientationFactor, in.ShaftOrientation) * (24 / h);
    FillIntervals(r);

    r.Gp = static_cast<double>(Round(r.GpRaw)); // whole grams or whole ounces
    FillFeedRate(in, r);

    r.Setting = 0;
    if (r.TfcorrRaw > 0) {
        const qint64 T = Round(r.TfcorrRaw);
        if (T != 0)
            r.Setting = DialMonths(in, r, T, 1.0);
    }
    if (in.Lubricator == LubricatorModel::KGS60)
        r.Setting = r.Setting / 2;
    r.Status = StatusOf(r);
    RequireFiniteResult(r);
    return r.Qf;
}

double CalcV2Continuous(const CalcInput &in, CalcResult &r)
{
    r.Qf = RequireFinite(ContinuousFeedRate(in.D_mm, in.B_mm, in.Units));
    r.Setting = ModelSetting(in.Lubricator, 0, r.Qf);
    r.Status = ResultStatus::ShortInterval;
    return r.Qf;
}
