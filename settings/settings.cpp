/*
 * Small rules of the settings file: its path beside the program or in the user's data folder, the
 * clamping of a stored radio-group index, the list separator that goes with a locale, and the
 * writing of the Info section.
 */
#include "settings/settings.h"

#include "settings/version.h"
#include "text/paths.h"

using namespace Qt::StringLiterals;

QString settingsFilePath()
{
    return programFileWithExtension(u".INI"_s);
}

int readIndexSetting(const IniFile &ini, QAnyStringView key, int last, int defaultIndex)
{
    // The default passes through the same clamp as a stored value: with last 2, a default of 5
    // would come back as 2.
    const int stored = ini.readInteger(key, defaultIndex);
    if (stored < 0)
        return 0;
    if (stored > last)
        return last;
    return stored;
}

QString listSeparator(const QLocale &locale)
{
    // A locale with a comma as decimal point gets ';', so a list of decimals stays readable; every
    // other locale gets ','.
    return locale.decimalPoint() == u","_s ? u";"_s : u","_s;
}

void writeInfoSection(IniFile &ini, const QDateTime &now, const QLocale &locale)
{
    const auto quoted = [](const QString &text) { return u'"' + text + u'"'; };
    ini.setSection(kSectionInfo);
    ini.writeString(kInfoDateTime, locale.toString(now.date(), QLocale::ShortFormat) + u' ' +
                                       locale.toString(now.time(), QLocale::LongFormat));
    // buildNumber is the fourth element of fileVersion, so the version line changes with each
    // build while versionText does not.
    ini.writeString(kInfoVersion, versionText() + u"/B"_s + QString::number(buildNumber()));
    ini.writeString(kInfoDecimalSeparator, quoted(locale.decimalPoint()));
    ini.writeString(kInfoListSeparator, quoted(listSeparator(locale)));
}
