#include "engine/dialdisplay.h"

#include "engine/arithmetic.h"
#include "engine/calculation.h"
#include "text/format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace {

const QString kNoSetting = QStringLiteral("--");

struct Layout
{
    QRect badge;
    int fontSize;
    QSize picture; // empty: no picture
    int pictureTop;
};

// The picture sits 5 px to the right of the badge.
void applyLayout(const Layout &layout, DialDisplay &dial)
{
    dial.BadgeBounds = layout.badge;
    dial.FontSize = layout.fontSize;
    dial.BadgeColour = kBadgeColour;
    dial.TextColour = kColourWhite;
    dial.Cross = false;
    dial.PictureVisible = !layout.picture.isEmpty();
    dial.Picture = 0;
    dial.PictureBounds = dial.PictureVisible
                             ? QRect(QPoint(layout.badge.right() + 1 + 5, layout.pictureTop), layout.picture)
                             : QRect();
}

const Layout kKgsLayout{QRect(308, 44, 57, 57), 24, QSize(75, 75), 36};
const Layout kKesLayout{QRect(232, 32, 177, 73), 24, QSize(135, 85), 32};
const Layout kRateLayout{QRect(288, 36, 177, 73), 18, QSize(), 0};

void showNoSetting(DialDisplay &dial, int picture)
{
    dial.Text = kNoSetting;
    dial.TextColour = kColourRed;
    dial.Picture = picture;
}

// The window and the command line keep the power source in range; any other value is clamped here so
// that no table is read out of bounds.
int knownSource(const Lubricator &pump, int powerSource)
{
    return std::clamp(powerSource, 0, static_cast<int>(pump.powerSources.size()) - 1);
}

const PowerSource &sourceOf(const Lubricator &pump, int powerSource)
{
    return pump.powerSources[static_cast<std::size_t>(knownSource(pump, powerSource))];
}

// Smallest whole e >= 1 with e * w >= minimum, as the pump repeats single strokes until the pause is
// long enough. Counted from the quotient rather than stroke by stroke: a tiny w would mean millions of
// steps. Past 2^52 strokes the cycle is far beyond any maximum, and whole steps no longer exist.
double strokesPerPause(double w, double minimum)
{
    constexpr double kExactWhole = 4503599627370496.0; // 2^52
    double e = std::max(1.0, std::ceil(minimum / w));
    if (e >= kExactWhole)
        return e;
    while (e > 1 && (e - 1) * w >= minimum)
        e -= 1;
    while (e * w < minimum)
        e += 1;
    return e;
}

bool isKgsPosition(double s)
{
    return s >= 0.5 && s <= 12.5;
}

bool isKesCode(double s)
{
    return s >= 0.5 && s <= 10.5;
}

} // namespace

int settingMonths(LubricatorModel model, double s)
{
    const Lubricator *lubricator = findLubricator(model);
    if (lubricator == nullptr)
        return 0;
    switch (lubricator->setting) {
    case SettingKind::DialMonths:
        return isKgsPosition(s) ? static_cast<int>(roundHalfEven(s)) : 0;
    case SettingKind::DialPosition:
        return isKesCode(s) ? dialPositionMonths(static_cast<int>(roundHalfEven(s - 1))) : 0;
    case SettingKind::FeedRate:
    case SettingKind::PumpCycle:
        return 0;
    }
    return 0;
}

int kgs1000MaxCycleMinutes(const Lubricator &pump, int powerSource)
{
    return pump.powerSources.empty() ? 0 : sourceOf(pump, powerSource).maxCycleMinutes;
}

void showKgsDial(double s, DialDisplay &dial)
{
    applyLayout(kKgsLayout, dial);
    if (isKgsPosition(s)) {
        const qint64 p = roundHalfEven(s);
        dial.Text = formatNumber(p);
        dial.Picture = static_cast<int>(p) + 1;
    } else {
        showNoSetting(dial, kKgsCrossedPicture);
        dial.Cross = true;
    }
}

void showKesDial(double s, DialDisplay &dial, const QLocale &locale)
{
    applyLayout(kKesLayout, dial);
    if (isKesCode(s)) {
        const qint64 p = roundHalfEven(s - 1);
        const qint64 months = dialPositionMonths(static_cast<int>(p));
        dial.Text =
            formatNumber(s - 1, 0, locale) + QLatin1Char('=') + formatNumber(months) + QLatin1Char('M');
        dial.Picture = kKesFirstPicture + static_cast<int>(p);
    } else {
        showNoSetting(dial, kKesCrossedPicture);
    }
}

ResultStatus showKgs400Rate(const Lubricator &unit, double q, UnitSystem units, DialDisplay &dial,
                            const QLocale &locale)
{
    applyLayout(kRateLayout, dial);
    double r = gramsToMillilitres(q);
    if (r > unit.highestRateMl) {
        showNoSetting(dial, 0);
        return ResultStatus::RateAboveMaximum;
    }
    if (r < unit.lowestRateMl)
        r = unit.lowestRateMl;

    struct Step
    {
        double upTo;
        double step;
    };
    static constexpr Step kSiSteps[] = {{0.2, 0.02}, {0.5, 0.05}, {1, 0.1},
                                        {2, 0.25},   {5, 0.5},    {HUGE_VAL, 1.0}};
    static constexpr Step kImperialSteps[] = {{0.01, 0.001}, {0.02, 0.002}, {0.05, 0.005},
                                              {0.1, 0.01},   {0.2, 0.025},  {HUGE_VAL, 0.05}};
    const bool imperial = units == UnitSystem::Imperial;
    if (imperial)
        r = r / kMlPerFluidOunce;
    double step = 0;
    for (const Step &s : imperial ? std::span<const Step>(kImperialSteps) : std::span<const Step>(kSiSteps)) {
        if (r <= s.upTo) {
            step = s.step;
            break;
        }
    }
    // Only the step's nearest power of ten counts: the unit shows 0.01/0.1/1 ml or 0.001/0.01/0.1 fl oz.
    const double scale = std::pow(10.0, static_cast<double>(roundHalfEven(std::log10(step * 10000))));
    r = static_cast<double>(roundHalfEven(static_cast<double>(roundHalfEven(r * 10000)) / scale)) * scale /
        10000;

    dial.Text = QStringLiteral("Feed rate:|") + formatNumber(r, imperial ? 3 : 2, locale) + QLatin1Char(' ') +
                (imperial ? QStringLiteral("fl oz/day") : QStringLiteral("ml/day"));
    return ResultStatus::RateNote;
}

ResultStatus showKgs1000Times(const Lubricator &pump, double pauseHours, int powerSource, int outlets,
                              DialDisplay &dial, const QLocale &locale)
{
    applyLayout(kRateLayout, dial);
    const double w = pauseHours;
    if (!(w > 0)) {
        showNoSetting(dial, 0);
        return ResultStatus::Normal;
    }
    const PowerSource &source = sourceOf(pump, powerSource);
    const int choices = source.outletChoices;
    const double t1 = source.cycleMinutes[static_cast<std::size_t>(std::clamp(outlets, 0, choices - 1))];
    const double e = strokesPerPause(w, source.minPauseHours);
    const double pause = e * w;
    const double cycle = e * t1;
    if (cycle > source.maxCycleMinutes) {
        showNoSetting(dial, 0);
        return ResultStatus::CycleTooLong;
    }
    dial.Text = QStringLiteral("tCo=") + formatNumber(cycle, 1, locale) + QStringLiteral(" min|tPa=") +
                formatNumber(pause, 1, locale) + QStringLiteral(" hs");
    return ResultStatus::Normal;
}

void showSetting(const CalcInput &in, double s, double q, CalcResult &r, const QLocale &locale)
{
    const Lubricator &lubricator = lubricatorOf(in.Lubricator);
    switch (lubricator.setting) {
    case SettingKind::DialMonths:
        showKgsDial(s, r.Dial);
        break;
    case SettingKind::DialPosition:
        showKesDial(s, r.Dial, locale);
        break;
    case SettingKind::FeedRate:
        r.Status = showKgs400Rate(lubricator, q, in.Units, r.Dial, locale);
        break;
    case SettingKind::PumpCycle:
        r.Status = showKgs1000Times(lubricator, r.PauseHours, in.PowerSource, in.Outlets, r.Dial, locale);
        break;
    }
}
