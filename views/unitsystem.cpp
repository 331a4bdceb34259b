#include "views/unitsystem.h"

#include "engine/arithmetic.h"
#include "engine/calculation.h"

qint64 bandLimit(UnitSystem units, int fahrenheit)
{
    return units == UnitSystem::SI ? roundHalfEven(fahrenheitToCelsius(fahrenheit)) : fahrenheit;
}

namespace {

qint64 ambientLimit(UnitSystem units, int fahrenheit)
{
    return units == UnitSystem::SI ? roundToTen(fahrenheitToCelsius(fahrenheit)) : fahrenheit;
}

} // namespace

QStringList paddedBandLabels(const QStringList &words, const std::function<int(const QString &)> &width)
{
    QStringList labels;
    for (const QString &word : words)
        labels << word + QLatin1Char(':');
    if (labels.isEmpty())
        return labels;
    const int target = width(labels.last());
    for (qsizetype i = 0; i + 1 < labels.size(); ++i) {
        // A label of blanks only never grows; stop there rather than loop.
        for (int guard = 0; width(labels[i]) < target && guard < 200; ++guard)
            labels[i].prepend(QLatin1Char(' '));
    }
    return labels;
}

QStringList bandItems(UnitSystem units, const QStringList &labels, const QString &toWord, const QString &unit)
{
    QStringList items;
    const QString blank = QStringLiteral(" ");
    for (qsizetype i = 0; i < labels.size() && i + 1 < qsizetype(kBandLimitsF.size()); ++i) {
        items << labels[i] + blank + QString::number(bandLimit(units, kBandLimitsF[i])) + blank + toWord +
                     blank + QString::number(bandLimit(units, kBandLimitsF[i + 1])) + blank + unit;
    }
    return items;
}

QStringList ambientItems(UnitSystem units, const QString &below, const QString &average, const QString &above,
                         const QString &unit)
{
    const QString blank = QStringLiteral(" ");
    return {below + blank + QString::number(ambientLimit(units, kAmbientBelowF)) + blank + unit, average,
            above + blank + QString::number(ambientLimit(units, kAmbientAboveF)) + blank + unit};
}
