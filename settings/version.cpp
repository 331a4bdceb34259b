#include "settings/version.h"

#include "buildversion.h"

QString programName()
{
    return QStringLiteral("Torvex Relubra");
}

QString versionText()
{
    // The release line the users know; the build number changes with every build, this text does not.
    return QStringLiteral("v04.07 (100610)");
}

QString programTitle()
{
    return programName() + QLatin1Char(' ') + versionText();
}

Rgb brandColour()
{
    return 0x003399;
}

std::array<quint16, 4> fileVersion()
{
    return {RELUBRA_VERSION_MAJOR, RELUBRA_VERSION_MINOR, RELUBRA_VERSION_PATCH, RELUBRA_VERSION_BUILD};
}

int buildNumber()
{
    return fileVersion()[3];
}
