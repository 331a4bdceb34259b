/*
 * Keeps the mass and temperature unit labels in one shared record that the setters overwrite and
 * the getters read, so each label stays empty until its setter runs. Model names come from the
 * lubricator catalogue; the volume labels are fixed.
 */
#include "engine/definitions.h"

#include "engine/lubricatorcatalogue.h"

namespace {

struct UnitLabels
{
    QString massSi;
    QString massImperial;
    QString celsius;
    QString fahrenheit;
};

// Built on first call, so the labels exist whichever static initialisation runs first.
UnitLabels &labels()
{
    static UnitLabels instance;
    return instance;
}

} // namespace

QString modelName(LubricatorModel model)
{
    return QString::fromLatin1(lubricatorOf(model).name);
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
