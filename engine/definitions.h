#pragma once

// The calculation's vocabulary: the input record, the result record, the enumerations, the factor
// tables and the unit labels.
//
// Data flow: the Dial Setting tab gives the window a CalcInput, recalculate() runs one of the two
// methods (calculation.h) on it and fills the CalcResult it keeps between calculations; the window only shows
// that result. Lengths are millimetres in both unit systems; the unit system decides the displayed mass
// (grams or ounces) and temperature units only.

#include "engine/lubricatorcatalogue.h"

#include <QLocale>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

enum class UnitSystem : int { SI = 0, Imperial = 1 };

enum class CalcMethod : int { V2 = 2, Standard = 3 };

enum class ResultStatus : int {
    Normal = 0,
    DemandAboveRange = 1, // setting under half a month: the lubricator empties too fast
    DemandBelowRange = 2, // setting over 12.5 months
    NegativeInterval = 3,
    ShortInterval = 4, // corrected interval of 100 h or less: continuous lubrication
    CalcFailed = 5,
    RateAboveMaximum = 6, // KGS 400
    RateNote = 7,         // KGS 400
    CycleTooLong = 8,     // KGS 1000
};

// Colours as 0xRRGGBB; the engine is below QtGui, the window turns them into QColor.
using Rgb = std::uint32_t;
inline constexpr Rgb kColourBlack = 0x000000;
inline constexpr Rgb kColourWhite = 0xFFFFFF;
inline constexpr Rgb kColourRed = 0xFF0000;
inline constexpr Rgb kColourBlue = 0x0000FF;
inline constexpr Rgb kBadgeColour = 0x0066CC;

struct CalcInput
{
    // Defaults are the first-start values, taken when the settings file holds none; the input catalogue
    // (engine/inputcatalogue.h) reads them from here and holds no second copy.
    double Bore_mm = 100; // d
    double D_mm = 180;
    double B_mm = 100;
    int Type = 1; // 0 ball types, 1 and 2 roller types
    int Grease = 0;
    LubricatorModel Lubricator = LubricatorModel::KGS125;
    int PowerSource = 1; // models with outlets: index into their power sources (0 battery, 1 AC, 2 DC)
    int Outlets = 0;     // models with outlets: index into the outlet list of the power source
    int Speed = 2000;    // rpm
    double OpHours = 24; // hours per day
    int BrgOpTemp = 0;
    int ContMoist = 1;
    int Load = 1;
    int ShockLoad = 1;
    int Ambient = 1;
    int ShaftOrientation = 1;
    int Replenishment = 1; // 0 from the side, 1 through the groove
    int RotOR = 1;         // rotating outer ring
    UnitSystem Units = UnitSystem::SI;
    CalcMethod Method = CalcMethod::Standard;
};

// The setting as the badge beside the results shows it. Bounds are window pixels.
struct DialDisplay
{
    QString Text; // lines separated by '|'
    Rgb TextColour = kColourWhite;
    Rgb BadgeColour = kBadgeColour;
    QRect BadgeBounds;
    int FontSize = 24;
    int Picture = 0; // dial picture number, 0 for none
    QRect PictureBounds;
    bool PictureVisible = false;
    bool Cross = false; // two red diagonals over the picture
};

// Kept by the window between calculations: a calculation that stops early (the v2 continuous path, the
// first events before activation) leaves the fields it does not reach as they were.
struct CalcResult
{
    double Bore_in = 0, D_in = 0, B_in = 0;
    double TfRaw = 0; // relubrication interval, h
    qint64 Tf = 0;    // shown, whole hundreds of hours, at least 100
    double TfcorrRaw = 0;
    qint64 Tfcorr = 0;
    Rgb TfColour = kColourBlue;
    Rgb TfcorrColour = kColourBlue;
    double GpRaw = 0; // grease quantity per relubrication, grams (SI) or ounces (Imperial)
    double Gp = 0;    // GpRaw rounded for display
    double Qf = 0;    // feed rate per day in the mass unit of the unit system
    QString QfHint;   // feed rate per week and month
    // The four results as the window shows them ("0" after a failure).
    QString TfText, TfcorrText, GpText, QfText;
    qint64 GpGrams = 0;
    double Setting = 0;    // months (KGS dials) or KES position code
    double PauseHours = 0; // KGS 1000 pause per single stroke; survives into the display step
    DialDisplay Dial;
    ResultStatus Status = ResultStatus::Normal;
    QStringList Notes;
    bool LowSpeed = false;
    bool ResultsHidden = false;
    bool BoreWarning = false;
};

// Factor tables, indexed by the CalcInput field of the same name.
inline constexpr std::array<double, 4> kBrgOpTempFactor{2.0, 1.0, 0.5, 0.25};
inline constexpr std::array<double, 3> kContMoistFactor{1.0, 0.5, 0.2};
inline constexpr std::array<double, 4> kLoadFactor{1.0, 0.7, 0.35, 0.15};
inline constexpr std::array<double, 2> kShockLoadFactor{1.0, 0.5};
inline constexpr std::array<double, 2> kShaftOrientationFactor{1.0, 0.5};
inline constexpr std::array<double, 3> kAmbientFactor{0.5, 1.0, 2.0};
inline constexpr std::array<double, 2> kReplenishmentFactor{1.0, 0.4};
inline constexpr std::array<double, 7> kGreaseFactor{1.0, 1.5, 1.8, 1.7, 1.0, 0.7, 0.7};
inline constexpr std::array<double, 3> kBearingTypeFactor{1.0, 2.0, 2.0};

// The window keeps every index inside its list; an index from anywhere else (a hand-edited settings
// file, the command line) is clamped here so that no table is read out of bounds.
template <std::size_t N> constexpr double factorOf(const std::array<double, N> &table, int index)
{
    if (index < 0)
        return table.front();
    if (static_cast<std::size_t>(index) >= N)
        return table.back();
    return table[static_cast<std::size_t>(index)];
}

// The model's name; a value no model has is named "KGS 125".
QString modelName(LubricatorModel model);

// Unit labels: set whenever interface text is applied, empty before.
QString massUnitLabel(UnitSystem units);
void setMassUnitLabel(UnitSystem units, const QString &text);
QString volumeUnitLabel(UnitSystem units);
QString celsiusLabel();
QString fahrenheitLabel();
void setTemperatureLabels(const QString &celsius, const QString &fahrenheit);
