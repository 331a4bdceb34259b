#pragma once

// The lubricator models, each written once: its name, how it is set, what it takes and what it shows.
//
// A model's row index is its LubricatorModel value, which the register, the CSV files and the command
// line store: a new model takes the next value at the end, and no row ever moves. The calculation, the
// setting badge, the notes, the Dispense Rate tab, the register's due dates and the sheet read the rows;
// where a model's behaviour differs by kind, they switch over SettingKind (never over the model), so
// that a new kind is named by the compiler wherever it needs a case.

#include <QStringList>
#include <array>
#include <optional>
#include <span>

// The models in the order of the lubricator choice list. The value is stored: a new model takes the next.
enum class LubricatorModel : int { KGS60 = 0, KGS125 = 1, KES125 = 2, KES250 = 3, KGS400 = 4, KGS1000 = 5 };

enum class CalcMethod : int; // engine/definitions.h

// How a model is set, and so how its setting is computed and shown.
enum class SettingKind {
    DialMonths,   // a dial of months 1..12, computed as for the KGS 125 and scaled
    DialPosition, // a side of the shared ten-position dial, chosen by the feed rate
    FeedRate,     // the feed rate itself, in ml/day or fl oz/day
    PumpCycle,    // a pump cycle and a pause per stroke, by power source and outlets
};

// How a model is driven. The gas-driven dials carry the family's name in the heading of the setting;
// the electro-mechanical ones may dispense less than set in the cold.
enum class LubricatorFamily { GasDriven, ElectroMechanical, FeedRateUnit, PumpUnit };

// A dispense rate of one dial setting, per week and per month in both unit systems.
struct RateRow
{
    double ozWeek, ozMonth, gWeek, gMonth;
};

// A power source of a pump with outlets: the outlet choices it offers (firstOutlets, +2, +2, ...), the
// cycle time of one stroke by outlet choice, the shortest pause it allows and the longest cycle.
struct PowerSource
{
    int firstOutlets;
    int outletChoices;
    std::array<double, 6> cycleMinutes;
    double minPauseHours;
    int maxCycleMinutes;
};

// What the notes advise when the demand is outside the model's range.
struct RangeAdvice
{
    std::optional<LubricatorModel> larger = std::nullopt; // demand above the range: "take the larger model"
    const char *alsoConsider = nullptr; // without a larger one: "consider ..." filled with it
    std::optional<LubricatorModel> smaller = std::nullopt; // demand below the range: "take the smaller model"
    const char *longestSetting = "12 (pos 4)"; // without a smaller one: the longest setting the note quotes
    double amountScale = 1;                    // the amounts the notes quote, relative to a 125 ml cartridge
};

// One model. Fields that its kind of setting does not use keep their defaults.
struct Lubricator
{
    LubricatorModel model;
    const char *name;
    LubricatorFamily family;
    SettingKind setting;
    double monthsScale = 0;   // DialMonths: its months per month of the KGS 125's dial
    int firstPosition = 0;    // DialPosition: its first position on the shared dial
    double rateScale = 0;     // DialPosition: its feed rate per KES 125 feed rate at the same period
    double lowestRateMl = 0;  // FeedRate: it runs at no less than this per day, however small the demand
    double highestRateMl = 0; // FeedRate: the most it delivers per day
    std::span<const PowerSource> powerSources = {}; // empty: one outlet, no power source to choose
    std::span<const int> excludedGreases = {};      // greases it cannot take, by Grease index
    bool inV2List = false;                          // the v2 method offers it
    int picture = 0;                                // the model, 170×170, beside the inputs
    int cutaway = 0;                                // the cut-away of the Dispense Rate tab; 0 none
    std::span<const RateRow> rates = {};            // one row per dial month or position
    RangeAdvice advice = {};
};

// --- The facts the rows refer to ---

// The grease the KGS 1000 cannot take.
inline constexpr int kGreaseRobux = 4;
inline constexpr std::array<int, 1> kRobuxOnly{kGreaseRobux};

// The shared ten-position dial: five positions a side, each a period in months.
inline constexpr std::array<int, 5> kDialPositionMonths{1, 3, 6, 9, 12};
// Feed-rate limits of its positions in ml/day at rate scale 1; each limit is the lowest rate of the
// band above it.
inline constexpr std::array<double, 6> kDialPositionRateLimits{0.28, 0.35, 0.5, 0.9, 2.47, 4.93};

// By power source: battery, AC, DC.
inline constexpr std::array<PowerSource, 3> kPumpPowerSources{{
    {6, 4, {1.2, 1.6, 2.0, 2.4, 0, 0}, 1.0, 9},
    {10, 6, {1.0, 1.2, 1.4, 1.6, 1.8, 2.0}, 0.4, 5},
    {10, 6, {1.0, 1.2, 1.4, 1.6, 1.8, 2.0}, 0.8, 5},
}};

// Row = dial setting 1..12 months.
inline constexpr std::array<RateRow, 12> kRatesKgs60{{
    {0.46, 1.94, 12.8, 55.0},
    {0.23, 0.97, 6.4, 27.5},
    {0.15, 0.65, 4.3, 18.5},
    {0.12, 0.49, 3.2, 14.0},
    {0.09, 0.39, 2.6, 11.0},
    {0.08, 0.32, 2.1, 9.0},
    {0.07, 0.28, 1.8, 8.0},
    {0.06, 0.24, 1.6, 7.0},
    {0.05, 0.22, 1.4, 6.0},
    {0.05, 0.19, 1.3, 5.5},
    {0.04, 0.18, 1.2, 5.0},
    {0.04, 0.16, 1.1, 4.5},
}};

inline constexpr std::array<RateRow, 12> kRatesKgs125{{
    {0.91, 3.9, 25.7, 110.0},
    {0.46, 1.95, 12.9, 55.0},
    {0.3, 1.3, 8.6, 37.0},
    {0.23, 1.0, 6.4, 28.0},
    {0.18, 0.8, 5.1, 22.0},
    {0.15, 0.65, 4.3, 18.0},
    {0.13, 0.55, 3.7, 16.0},
    {0.11, 0.5, 3.2, 14.0},
    {0.1, 0.45, 2.9, 12.0},
    {0.09, 0.4, 2.6, 11.0},
    {0.08, 0.35, 2.3, 10.0},
    {0.08, 0.3, 2.1, 9.0},
}};

// Row = the model's positions on the shared dial, 1, 3, 6, 9 and 12 months.
inline constexpr std::array<RateRow, 5> kRatesKes125{{
    {0.89, 3.87, 25.3, 110.0},
    {0.3, 1.29, 8.45, 36.6},
    {0.15, 0.64, 4.22, 18.3},
    {0.1, 0.43, 2.81, 12.2},
    {0.07, 0.32, 2.11, 9.2},
}};

inline constexpr std::array<RateRow, 5> kRatesKes250{{
    {1.83, 7.94, 51.9, 225.0},
    {0.61, 2.64, 17.3, 75.0},
    {0.31, 1.32, 8.65, 37.5},
    {0.2, 0.88, 5.77, 25.0},
    {0.15, 0.66, 4.33, 18.8},
}};

// --- The catalogue ---

// clang-format off
inline constexpr std::array<Lubricator, 6> kLubricators{{
    {.model = LubricatorModel::KGS60, .name = "KGS 60",
     .family = LubricatorFamily::GasDriven, .setting = SettingKind::DialMonths, .monthsScale = 0.5,
     .inV2List = true, .picture = 15, .cutaway = 34, .rates = kRatesKgs60,
     .advice = {.larger = LubricatorModel::KGS125, .longestSetting = "12", .amountScale = 0.5}},
    {.model = LubricatorModel::KGS125, .name = "KGS 125",
     .family = LubricatorFamily::GasDriven, .setting = SettingKind::DialMonths, .monthsScale = 1,
     .inV2List = true, .picture = 16, .cutaway = 35, .rates = kRatesKgs125,
     .advice = {.alsoConsider = ", DOSAFLEX QTR", .smaller = LubricatorModel::KGS60}},
    {.model = LubricatorModel::KES125, .name = "KES 125",
     .family = LubricatorFamily::ElectroMechanical, .setting = SettingKind::DialPosition,
     .firstPosition = 0, .rateScale = 1,
     .picture = 32, .cutaway = 36, .rates = kRatesKes125,
     .advice = {.larger = LubricatorModel::KES250}},
    {.model = LubricatorModel::KES250, .name = "KES 250",
     .family = LubricatorFamily::ElectroMechanical, .setting = SettingKind::DialPosition,
     .firstPosition = 5, .rateScale = 2,
     .picture = 33, .cutaway = 36, .rates = kRatesKes250,
     .advice = {.alsoConsider = "", .smaller = LubricatorModel::KES125, .amountScale = 2}},
    {.model = LubricatorModel::KGS400, .name = "KGS 400",
     .family = LubricatorFamily::FeedRateUnit, .setting = SettingKind::FeedRate,
     .lowestRateMl = 0.1, .highestRateMl = 10,
     .picture = 19},
    {.model = LubricatorModel::KGS1000, .name = "KGS 1000",
     .family = LubricatorFamily::PumpUnit, .setting = SettingKind::PumpCycle,
     .powerSources = kPumpPowerSources, .excludedGreases = kRobuxOnly,
     .picture = 20},
}};
// clang-format on

inline constexpr int kLubricatorCount = static_cast<int>(kLubricators.size());

// The stored value of a model is its row: no row may stand elsewhere.
consteval bool rowsInValueOrder()
{
    for (int i = 0; i < kLubricatorCount; ++i)
        if (static_cast<int>(kLubricators[static_cast<std::size_t>(i)].model) != i)
            return false;
    return true;
}
static_assert(rowsInValueOrder(), "a model's row index must be its LubricatorModel value");

// A method's list shows its models from value 0 without gaps, so that a list index is a model value.
consteval bool v2ListIsLeading()
{
    bool listed = true;
    for (const Lubricator &row : kLubricators) {
        if (row.inV2List && !listed)
            return false;
        listed = row.inV2List;
    }
    return true;
}
static_assert(v2ListIsLeading(), "the v2 list must be the first models of the catalogue");

// The row of a model; nullptr for a value no model has (a hand-edited file, a fuzzer).
constexpr const Lubricator *findLubricator(LubricatorModel model)
{
    const int index = static_cast<int>(model);
    return index >= 0 && index < kLubricatorCount ? &kLubricators[static_cast<std::size_t>(index)] : nullptr;
}

// The row of a model; a value no model has gets a KGS 125 dial named "KGS 125" with the question mark
// for a picture, no cut-away and no advice.
const Lubricator &lubricatorOf(LubricatorModel model);

// Whether the method lists the model, and how many models its list holds.
bool offeredBy(const Lubricator &row, CalcMethod method);
int lubricatorCount(CalcMethod method);

// The names the method's list shows, in list order.
QStringList lubricatorItems(CalcMethod method);

constexpr bool greaseExcludesLubricator(int grease, LubricatorModel model)
{
    const Lubricator *row = findLubricator(model);
    if (row == nullptr)
        return false;
    for (const int excluded : row->excludedGreases)
        if (excluded == grease)
            return true;
    return false;
}

// Models whose setting is a feed rate rather than a period of months.
constexpr bool setByRate(SettingKind kind)
{
    switch (kind) {
    case SettingKind::DialMonths:
    case SettingKind::DialPosition:
        return false;
    case SettingKind::FeedRate:
    case SettingKind::PumpCycle:
        return true;
    }
    return false;
}

constexpr bool namedInHeading(LubricatorFamily family)
{
    switch (family) {
    case LubricatorFamily::GasDriven:
        return true;
    case LubricatorFamily::ElectroMechanical:
    case LubricatorFamily::FeedRateUnit:
    case LubricatorFamily::PumpUnit:
        return false;
    }
    return false;
}

constexpr bool dispensesLessInTheCold(LubricatorFamily family)
{
    switch (family) {
    case LubricatorFamily::ElectroMechanical:
        return true;
    case LubricatorFamily::GasDriven:
    case LubricatorFamily::FeedRateUnit:
    case LubricatorFamily::PumpUnit:
        return false;
    }
    return false;
}

// The period of a position 0..9 of the shared dial.
constexpr int dialPositionMonths(int position)
{
    constexpr int kSide = static_cast<int>(kDialPositionMonths.size());
    return kDialPositionMonths[static_cast<std::size_t>((position % kSide + kSide) % kSide)];
}
