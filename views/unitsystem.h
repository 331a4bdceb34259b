#pragma once

// The texts that change with the unit system: the four bearing-temperature bands and the three
// ambient-temperature choices. Temperatures are defined in whole degrees Fahrenheit; Celsius values are
// derived (bands to the nearest degree, ambient limits to the nearest ten).

#include "engine/definitions.h"

#include <QStringList>
#include <functional>

inline constexpr std::array<int, 5> kBandLimitsF{117, 145, 172, 199, 225};
inline constexpr int kAmbientBelowF = 15;
inline constexpr int kAmbientAboveF = 105;

// A band limit in the unit system: the Fahrenheit value, or the Celsius value to the nearest degree.
qint64 bandLimit(UnitSystem units, int fahrenheit);

// The band words each followed by ":", the first three padded with leading blanks until they measure
// at least as wide as the fourth, so that the numbers after them line up.
QStringList paddedBandLabels(const QStringList &words, const std::function<int(const QString &)> &width);

// "<label> <from> <to-word> <to> <unit>" for each band.
QStringList bandItems(UnitSystem units, const QStringList &labels, const QString &toWord,
                      const QString &unit);

// "<below-word> -10 <unit>", "<average-word>", "<above-word> 40 <unit>" (15 and 105 in Fahrenheit).
QStringList ambientItems(UnitSystem units, const QString &below, const QString &average, const QString &above,
                         const QString &unit);
