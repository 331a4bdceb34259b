#include "rlUnitSystem.h"

#include "rlArith.h"
#include "rlCalc.h"

qint64 BandLimit(UnitSystem units, int fahrenheit)
{
    return units == UnitSystem::SI ? Round(FahrenheitToCelsius(fahrenheit)) : fahrenheit;
}

namespace {

qint64 AmbientLimit(UnitSystem units, int fahrenheit)
{
    return units == UnitSystem::SI ? RoundToTen(FahrenheitToCelsius(fahrenheit)) : fahrenheit;
}

} // namespace

QStringList PaddedBandLabels(const QStringList &words, const std::function<int(const QString &)> &width)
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

QStringList BandItems(UnitSystem units, const QStringList &labels, const QString &toWord, const QString &unit)
{
    QStringList items;
    const QString blank = QStringLiteral(" ");
    for (qsizetype i = 0; i < labels.size() && i + 1 < qsizetype(kBandLimitsF.size()); ++i) {
        items << labels[i] + blank + QString::number(BandLimit(units, kBandLimitsF[i])) + blank + toWord +
                     blank + QString::number(BandLimit(units, kBandLimitsF[i + 1])) + blank + unit;
    }
    return items;
}

QStringList AmbientItems(UnitSystem units, const QString &below, const QString &average, const QString &above,
                         const QString &unit)
{
    const QString blank = QStringLiteral(" ");
    return {below + blank + QString::number(AmbientLimit(units, kAmbientBelowF)) + blank + unit, average,
            above + blank + QString::number(AmbientLimit(units, kAmbientAboveF)) + blank + unit};
}
