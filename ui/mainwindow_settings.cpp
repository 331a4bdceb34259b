// The main window's part of the settings file: the options and the last inputs, read once at the first
// activation and written at exit; the unit system and language also whenever the interface text is
// applied.

#include "settings/settings.h"
#include "text/stringtable.h"
#include "ui/dialsettingtab.h"
#include "ui/mainwindow.h"
#include "ui/windowplacement.h"

#include <QSpinBox>

void MainWindow::loadSettings()
{
    IniFile ini(m_settingsPath);
    ini.setSection(kSectionOptions);
    markUnitSystem(storedUnitsAreImperial(ini.readInteger(kUnits.key, kUnits.defaultValue))
                       ? UnitSystem::Imperial
                       : UnitSystem::SI);
    if (StringTable *table = stringTable())
        table->selectLanguageByName(ini.readString(kLanguage.key, kLanguage.defaultValue));
    m_fontName = ini.readString(kFontNameKey, m_fontName);
    if (m_fontName.isEmpty())
        m_fontName = kDefaultFontName;

    // The order matters: the power source rebuilds the outlet list that the stored outlet index is then
    // clamped to.
    ini.setSection(kSectionData);
    for (const InputField &field : kInputFields) {
        if (field.stored)
            dialTab->setInput(field, ini.readInteger(QLatin1StringView(field.name),
                                                     static_cast<int>(firstStartValue(field))));
    }
}

void MainWindow::saveOptions()
{
    IniFile ini(m_settingsPath);
    ini.beginUpdate();
    ini.setSection(kSectionOptions);
    ini.writeInteger(kUnits.key, currentUnitSystem() == UnitSystem::SI ? 0 : 1);
    ini.writeString(kLanguage.key,
                    stringTable() ? stringTable()->currentLanguageName() : kLanguage.defaultValue);
    ini.endUpdate();
}

void MainWindow::saveSettings()
{
    IniFile ini(m_settingsPath);
    ini.beginUpdate(); // one replacement of the file for all of them
    writeInfoSection(ini, QDateTime::currentDateTime(), QLocale::system());
    ini.setSection(kSectionOptions);
    ini.writeInteger(kUnits.key, currentUnitSystem() == UnitSystem::SI ? 0 : 1);
    ini.writeString(kFontNameKey, m_fontName);
    ini.setSection(kSectionData);
    const CalcInput in = dialTab->currentInput();
    for (const InputField &field : kInputFields) {
        if (field.stored)
            ini.writeInteger(QLatin1StringView(field.name), static_cast<int>(field.get(in)));
    }
    ini.endUpdate();
    saveWindowPlacement(this, kSectionMainWindow, m_settingsPath);
}
