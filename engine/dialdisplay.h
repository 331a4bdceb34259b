#pragma once

// The lubricator's setting as the badge beside the results shows it. Each model is set its own way: the
// KGS 60/125 by a dial of months, the KES 125/250 by a shared ten-position dial, the KGS 400 by a feed
// rate and the KGS 1000 by a pump cycle and a pause. These functions only fill the DialDisplay record
// (and, for the KGS 400 and KGS 1000, the status); painting it is the window's business.

#include "engine/definitions.h"

#include <QLocale>

inline constexpr int kKgsCrossedPicture = 14;
inline constexpr int kKesFirstPicture = 21;
inline constexpr int kKesCrossedPicture = 31;

// KGS 1000: the longest pump cycle the power source allows, in minutes.
int kgs1000MaxCycleMinutes(int powerSource);

// Fills r.Dial for the model of `in`; for the KGS 400 and KGS 1000 also r.Status.
// s is the method's setting, q the feed rate in g/day.
void showSetting(const CalcInput &in, double s, double q, CalcResult &r, const QLocale &locale);

// The months a dial model runs at setting s (the KGS dial in months, the KES dial by its code); 0 where s
// is no position of the dial, or for the models set by a feed rate.
int settingMonths(LubricatorModel model, double s);

void showKgsDial(double s, DialDisplay &dial);
void showKesDial(double s, DialDisplay &dial, const QLocale &locale);
// Returns the status: RateAboveMaximum or RateNote.
ResultStatus showKgs400Rate(double q, UnitSystem units, DialDisplay &dial, const QLocale &locale);
// Returns the status: Normal or CycleTooLong.
ResultStatus showKgs1000Times(double pauseHours, int powerSource, int outlets, DialDisplay &dial,
                              const QLocale &locale);
