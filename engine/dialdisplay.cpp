#include "engine/dialdisplay.h"

#include "engine/arithmetic.h"
#include "engine/calculation.h"
#include "engine/inputcatalogue.h"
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

struct Kgs1000Source
{
    std::array<double, 6> cycleMinutes; // per stroke, by outlet choice
    double minPauseHours;
    int maxCycleMinutes;
};

// By power source: battery, AC, DC; the cycle times by outlet choice, as many as outletCount offers.
constexpr std::array<Kgs1000Source, 3> kKgs1000Sources{{
    {{1.2, 1.6, 2.0, 2.4, 0, 0}, 1.0, 9},
    {{1.0, 1.2, 1.4, 1.6, 1.8, 2.0}, 0.4, 5},
    {{1.0, 1.2, 1.4, 1.6, 1.8, 2.0}, 0.8, 5},
}};

// The window and the command line keep the power source in range; any other value is clamped here so
// that no table is read out of bounds.
int knownSource(int powerSource)
{
    return std::clamp(powerSource, 0, static_cast<int>(kKgs1000Sources.size()) - 1);
}

const Kgs1000Source &sourceOf(int powerSource)
{
    return kKgs1000Sources[static_cast<std::size_t>(knownSource(powerSource))];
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

// Positions 0..4 are the KES 125 side, 5..9 the KES 250 side, each for 1, 3, 6, 9, 12 months.
qint64 kesMonths(qint64 position)
{
    return position % 5 == 0 ? 1 : 3 * (position % 5);
}

} // namespace

int settingMonths(LubricatorModel model, double s)
{
    switch (model) {
    case LubricatorModel::KGS60:
    case LubricatorModel::KGS125:
        return isKgsPosition(s) ? static_cast<int>(roundHalfEven(s)) : 0;
    case LubricatorModel::KES125:
    case LubricatorModel::KES250:
        return isKesCode(s) ? static_cast<int>(kesMonths(roundHalfEven(s - 1))) : 0;
    default:
        return 0;
    }
}

int kgs1000MaxCycleMinutes(int powerSource)
{
    return sourceOf(powerSource).maxCycleMinutes;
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
        const qint64 months = kesMonths(p);
        dial.Text =
            formatNumber(s - 1, 0, locale) + QLatin1Char('=') + formatNumber(months) + QLatin1Char('M');
        dial.Picture = kKesFirstPicture + static_cast<int>(p);
    } else {
        showNoSetting(dial, kKesCrossedPicture);
    }
}

ResultStatus showKgs400Rate(double q, UnitSystem units, DialDisplay &dial, const QLocale &locale)
{
    applyLayout(kRateLayout, dial);
    double r = gramsToMillilitres(q);
    if (r > 10) {
        showNoSetting(dial, 0);
        return ResultStatus::RateAboveMaximum;
    }
    if (r < 0.1)
        r = 0.1;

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

ResultStatus showKgs1000Times(double pauseHours, int powerSource, int outlets, DialDisplay &dial,
                              const QLocale &locale)
{
    applyLayout(kRateLayout, dial);
    const double w = pauseHours;
    if (!(w > 0)) {
        showNoSetting(dial, 0);
        return ResultStatus::Normal;
    }
    const Kgs1000Source &source = sourceOf(powerSource);
    const int choices = outletCount(knownSource(powerSource));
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
    switch (in.Lubricator) {
    case LubricatorModel::KES125:
    case LubricatorModel::KES250:
        showKesDial(s, r.Dial, locale);
        break;
    case LubricatorModel::KGS400:
        r.Status = showKgs400Rate(q, in.Units, r.Dial, locale);
        break;
    case LubricatorModel::KGS1000:
        r.Status = showKgs1000Times(r.PauseHours, in.PowerSource, in.Outlets, r.Dial, locale);
        break;
    default: // KGS 60, KGS 125 and any model the list does not know
        showKgsDial(s, r.Dial);
        break;
    }
}
