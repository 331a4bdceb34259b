/*
 * Small rules of the settings file: where it lies, how a stored index is clamped, which list
 * separator goes with a locale, and how the Info section is written with time, version and
 * separators.
 */
#include "rlSettings.h"

#include "rlPaths.h"
#include "rlVer.h"

using namespace Qt::StringLiterals;

QString SettingsFilePath()
{
    return ProgramFileWithExtension(u".INI"_s);
}

int ReadIndexSetting(const TStRegIni &ini, QAnyStringView key, int last, int defaultIndex)
{
    // A missing key yields defaultIndex, which is clamped like any stored value: with last 4, a
    // stored -3 gives 0 and a stored 7 gives 4.
    const int stored = ini.ReadInteger(key, defaultIndex);
    if (stored < 0)
        return 0;
    if (stored > last)
        return last;
    return stored;
}

QString ListSeparator(const QLocale &locale)
{
    // Only a comma as decimal point switches to ';'. A locale with '.' or any other point gets
    // ','.
    return locale.decimalPoint() == u","_s ? u";"_s : u","_s;
}

void WriteInfoSection(TStRegIni &ini, const QDateTime &now, const QLocale &locale)
{
    const auto quoted = [](const QString &text) { return u'"' + text + u'"'; };
    ini.Section = kSectionInfo;
    ini.WriteString(kInfoDateTime, locale.toString(now.date(), QLocale::ShortFormat) + u' ' +
                                       locale.toString(now.time(), QLocale::LongFormat));
    // The build number is the fourth part of FileVersion, appended after "/B" to the fixed version
    // text.
    ini.WriteString(kInfoVersion, VersionText() + u"/B"_s + QString::number(BuildNumber()));
    ini.WriteString(kInfoDecimalSeparator, quoted(locale.decimalPoint()));
    ini.WriteString(kInfoListSeparator, quoted(ListSeparator(locale)));
}
