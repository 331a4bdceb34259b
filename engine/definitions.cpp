#include "engine/definitions.h"

namespace {

struct UnitLabels
{
    QString massSi;
    QString massImperial;
    QString celsius;
    QString fahrenheit;
};

UnitLabels &labels()
{
    static UnitLabels instance;
    return instance;
}

} // namespace

QString modelName(LubricatorModel model)
{
    switch (model) {
    case LubricatorModel::KGS60:
        return QStringLiteral("KGS 60");
    case LubricatorModel::KGS125:
        return QStringLiteral("KGS 125");
    case LubricatorModel::KES125:
        return QStringLiteral("KES 125");
    case LubricatorModel::KES250:
        return QStringLiteral("KES 250");
    case LubricatorModel::KGS400:
        return QStringLiteral("KGS 400");
    case LubricatorModel::KGS1000:
        return QStringLiteral("KGS 1000");
    }
    return QStringLiteral("KGS 125");
}

QString massUnitLabel(UnitSystem units)
{
    return units == UnitSystem::Imperial ? labels().massImperial : labels().massSi;
}

void setMassUnitLabel(UnitSystem units, const QString &text)
{
    (units == UnitSystem::Imperial ? labels().massImperial : labels().massSi) = text;
}

QString volumeUnitLabel(UnitSystem units)
{
    return units == UnitSystem::Imperial ? QStringLiteral("fl oz.") : QStringLiteral("ml");
}

QString celsiusLabel()
{
    return labels().celsius;
}

QString fahrenheitLabel()
{
    return labels().fahrenheit;
}

void setTemperatureLabels(const QString &celsius, const QString &fahrenheit)
{
    labels().celsius = celsius;
    labels().fahrenheit = fahrenheit;
}
