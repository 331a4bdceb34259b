#pragma once

// The two relubrication methods and the conversions they share.
//
// Both methods read a CalcInput and fill the interval, corrected interval, grease quantity, feed rate,
// setting and status of a CalcResult. Intervals and the setting are always computed from millimetres and
// grams; the unit system changes only the displayed quantity and feed rate. Every rounding is roundHalfEven()
// (halves to even), every constant is exact, and the comparisons keep their sense: a NaN must fail the
// "is not >= 0" tests the same way the formulas below state them.

#include "engine/definitions.h"
#include "engine/lubricatorcatalogue.h"

// Unit conversions.
inline constexpr double kMmPerInch = 25.4;
inline constexpr double kGramsPerOunce = 28.3495;
inline constexpr double kGreaseDensity = 0.9; // g/ml
inline constexpr double kMlPerFluidOunce = 28.41;

double fahrenheitToCelsius(double x);
double ouncesToGrams(double x);
double gramsToOunces(double x);
qint64 roundToTen(double x);
double gramsToMillilitres(double x);

// Codes of the shared dial (see dialPositionCode) outside its positions.
inline constexpr int kKesCodeTooSlow = 14; // below the slowest period, before the model's first position
inline constexpr int kKesCodeTooFast = 0;  // above the fastest period

// Shown interval: whole hundreds of hours, never under 100.
qint64 intervalHours(double rawHours);

// Feed rate of continuous lubrication for D and B in mm: g/day, or oz/day in Imperial.
double continuousFeedRate(double D, double B, UnitSystem units);

// Code of the shared dial for a feed rate q in g/day: position + 1 for the model's position of the
// rate's band (the model's first position added), or one of the two codes above.
int dialPositionCode(const Lubricator &lubricator, double q);

// Turns the months of a KGS 125 into the model's own setting value.
double modelSetting(LubricatorModel model, double setting, double q);

// Standard method. Returns the feed rate in grams per day. Throws ArithmeticFailure.
double calcStandard(const CalcInput &in, CalcResult &r);

// v2 method. Returns the feed rate in the display unit. Throws ArithmeticFailure.
double calcV2(const CalcInput &in, CalcResult &r);

// v2 for bores of 300 mm and more: continuous lubrication, no interval.
double calcV2Continuous(const CalcInput &in, CalcResult &r);
