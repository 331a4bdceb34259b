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
    for (const IntSetting *setting : {&kBore, &kOuterDiameter, &kWidth, &kBrgType, &kGrease, &kPowerSource,
                                      &kOutlets, &kSpeed, &kOpHours, &kBrgOpTemp, &kContMoist, &kLoad,
                                      &kShockLoad, &kAmbient, &kShaftOrientation, &kReplenishment, &kRotOR})
        dialTab->setInput(setting->key, ini.readInteger(setting->key, setting->defaultValue));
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
    const std::pair<const IntSetting &, int> values[] = {
        {kBore, static_cast<int>(in.Bore_mm)},
        {kOuterDiameter, static_cast<int>(in.D_mm)},
        {kWidth, static_cast<int>(in.B_mm)},
        {kBrgType, in.Type},
        {kGrease, in.Grease},
        {kPowerSource, in.PowerSource},
        {kOutlets, in.Outlets},
        {kSpeed, in.Speed},
        {kOpHours, static_cast<int>(in.OpHours)},
        {kBrgOpTemp, in.BrgOpTemp},
        {kContMoist, in.ContMoist},
        {kLoad, in.Load},
        {kShockLoad, in.ShockLoad},
        {kAmbient, in.Ambient},
        {kShaftOrientation, in.ShaftOrientation},
        {kReplenishment, in.Replenishment},
        {kRotOR, in.RotOR},
    };
    for (const auto &[setting, value] : values)
        ini.writeInteger(setting.key, value);
    ini.endUpdate();
    saveWindowPlacement(this, kSectionMainWindow, m_settingsPath);
}
