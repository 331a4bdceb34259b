#include "rlVer.h"

#include "relubraVersion.h"

QString ProgramName()
{
    return QStringLiteral("Torvex Relubra");
}

QString VersionText()
{
    // The release line the users know; the build number changes with every build, this text does not.
    return QStringLiteral("v04.07 (100610)");
}

QString ProgramTitle()
{
    return ProgramName() + QLatin1Char(' ') + VersionText();
}

Rgb BrandColour()
{
    return 0x003399;
}

std::array<quint16, 4> FileVersion()
{
    return {RELUBRA_VERSION_MAJOR, RELUBRA_VERSION_MINOR, RELUBRA_VERSION_PATCH, RELUBRA_VERSION_BUILD};
}

int BuildNumber()
{
    return FileVersion()[3];
}
