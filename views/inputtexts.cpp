#include "views/inputtexts.h"

#include "engine/inputcatalogue.h"
#include "text/stringtable.h"
#include "text/texttools.h"
#include "views/unitsystem.h"

#include <algorithm>

namespace {

QString unitOf(UnitSystem units)
{
    return units == UnitSystem::SI ? celsiusLabel() : fahrenheitLabel();
}

} // namespace

QStringList bearingTypeItems(CalcMethod method)
{
    if (method == CalcMethod::V2)
        return {translated("strBrgType0_v2"), translated("strBrgType1_v2"), translated("strBrgType2_v2")};
    return {QStringLiteral("DGBB/ACBB/SABB"), QStringLiteral("SRB/CRB/TXB"), QStringLiteral("TRB/TBB")};
}

QStringList greaseItems(const QString &unspecified)
{
    return {unspecified,
            QStringLiteral("VARO 2"),
            QStringLiteral("TEMPA 2"),
            QStringLiteral("FORTA 2"),
            QStringLiteral("ROBUX 2"),
            QStringLiteral("NATURA 2"),
            QStringLiteral("PURA 2")};
}

QString itemOf(const QStringList &items, int index)
{
    if (items.isEmpty())
        return QStringLiteral("?");
    return items[std::clamp<qsizetype>(index, 0, items.size() - 1)];
}

QString bearingTemperatureText(const CalcInput &in)
{
    const QStringList labels{translated("strLow") + u':', translated("strNormal") + u':',
                             translated("strHigh") + u':', translated("strVeryHigh") + u':'};
    return itemOf(bandItems(in.Units, labels, translated("strTo"), unitOf(in.Units)), in.BrgOpTemp);
}

QStringList conditionLines(const CalcInput &in)
{
    const auto list = [](const char *key) { return readItemList(translated(key)); };
    const QStringList ambient = ambientItems(in.Units, translated("strBelow"), translated("strAverage"),
                                             translated("strAbove"), unitOf(in.Units));
    const std::pair<const char *, QString> conditions[] = {
        {"strContMoist", itemOf(list("strContMoistItems"), in.ContMoist)},
        {"strLoad", itemOf(list("strLoadItems"), in.Load)},
        {"strShockLoad", itemOf(list("strShockLoadItems"), in.ShockLoad)},
        {"strAmbTemp", itemOf(ambient, in.Ambient)},
        {"strShaftOri", itemOf(list("strShaftOriItems"), in.ShaftOrientation)},
        {"strReplenish", itemOf(list("strReplenishItems"), in.Replenishment)},
        {"strRotOR", itemOf(list("strRotORItems"), in.RotOR)},
    };
    QStringList lines;
    for (const auto &[key, value] : conditions)
        lines << translated(key) + QStringLiteral(": ") + value;
    return lines;
}

QString powerSourceText(const CalcInput &in)
{
    return itemOf(readItemList(translated("strPowerSourceItems")), in.PowerSource);
}

QString outletsText(const CalcInput &in)
{
    const int source = std::clamp(in.PowerSource, 0, 2);
    return QString::number(outletNumber(source, std::clamp(in.Outlets, 0, outletCount(source) - 1)));
}
