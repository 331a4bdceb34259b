#pragma once

// The lubricator's setting as the badge beside the results shows it. Each kind of setting (see
// SettingKind in engine/lubricatorcatalogue.h) is shown its own way: a dial of months (KGS 60/125), the
// shared ten-position dial (KES 125/250), a feed rate (KGS 400), a pump cycle and a pause (KGS 1000).
// These functions only fill the DialDisplay record (and, for a feed rate or a pump cycle, the status);
// painting it is the window's business.

#include "engine/definitions.h"
#include "engine/lubricatorcatalogue.h"

#include <QLocale>

inline constexpr int kKgsCrossedPicture = 14;
inline constexpr int kKesFirstPicture = 21;
inline constexpr int kKesCrossedPicture = 31;

// The longest pump cycle a power source of the pump allows, in minutes; 0 for a model without one.
int kgs1000MaxCycleMinutes(const Lubricator &pump, int powerSource);

// Fills r.Dial for the model of `in`; for a feed rate or a pump cycle also r.Status.
// s is the method's setting, q the feed rate in g/day.
void showSetting(const CalcInput &in, double s, double q, CalcResult &r, const QLocale &locale);

// The months a dial model runs at setting s (the KGS dial in months, the KES dial by its code); 0 where s
// is no position of the dial, or for the models set by a feed rate.
int settingMonths(LubricatorModel model, double s);

void showKgsDial(double s, DialDisplay &dial);
void showKesDial(double s, DialDisplay &dial, const QLocale &locale);
// Returns the status: RateAboveMaximum or RateNote.
ResultStatus showKgs400Rate(const Lubricator &unit, double q, UnitSystem units, DialDisplay &dial,
                            const QLocale &locale);
// Returns the status: Normal or CycleTooLong.
ResultStatus showKgs1000Times(const Lubricator &pump, double pauseHours, int powerSource, int outlets,
                              DialDisplay &dial, const QLocale &locale);
