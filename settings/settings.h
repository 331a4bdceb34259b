#pragma once

// The rules around the settings file that are not tied to a window: where the file lies, how a stored
// radio-group index is made safe, what the unit value means and what the "Info" section records.

#include "settings/inifile.h"
#include "settings/settingskeys.h"

#include <QDateTime>
#include <QLocale>

// The program's name with the extension ".INI" in the files folder (text/paths.h): beside the executable
// in a copy that can write there, else in the user's data folder. Read and written at the same place.
QString settingsFilePath();

// The stored index of a radio group with last + 1 items, clamped into 0..last; the default when the
// key is missing or not a whole number. Reads from ini.Section.
int readIndexSetting(const IniFile &ini, QAnyStringView key, int last, int defaultIndex);
inline int readIndexSetting(const IniFile &ini, const IntSetting &setting, int last)
{
    return readIndexSetting(ini, setting.key, last, setting.defaultValue);
}

// Only the low 16 bits of the stored "Units" count; every value other than 0 means Imperial.
inline bool storedUnitsAreImperial(int stored)
{
    return (stored & 0xFFFF) != 0;
}

// Writes the "Info" section (and leaves ini.Section on it): the time of writing in the locale's short
// date and long time format, the version with its build ("v04.07 (100610)/B37"), and the locale's
// decimal and list separators, each between double quotes.
void writeInfoSection(IniFile &ini, const QDateTime &now, const QLocale &locale);

// The separator between the items of a list as the locale's users expect it: ";" where the comma is
// the decimal separator, "," elsewhere. Qt's locale does not carry one of its own.
QString listSeparator(const QLocale &locale);
