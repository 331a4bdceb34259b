// The main window's part of the settings file: the options and the last inputs, read once at the first
// activation and written at exit; the unit system and language also whenever the interface text is
// applied.

#include "settings/settings.h"
#include "text/stringtable.h"
#include "ui/mainwindow.h"
#include "ui/windowplacement.h"

#include <QSpinBox>

namespace {

struct StoredIndex
{
    const IntSetting &setting;
    RadioGroup *group;
};

} // namespace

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

    ini.setSection(kSectionData);
    ui.spedBore->setValue(ini.readInteger(kBore.key, kBore.defaultValue));
    ui.spedD->setValue(ini.readInteger(kOuterDiameter.key, kOuterDiameter.defaultValue));
    ui.spedB->setValue(ini.readInteger(kWidth.key, kWidth.defaultValue));
    const auto readIndex = [&ini](RadioGroup *group, const IntSetting &setting) {
        group->setCurrentIndex(readIndexSetting(ini, setting, group->count() - 1));
    };
    readIndex(ui.rgBrgType, kBrgType);
    readIndex(ui.rgGreaseType, kGrease);
    if (ui.rgGreaseType->currentIndex() == kGreaseRobux && ui.rgLubricator->count() > kKgs1000)
        ui.rgLubricator->setItemEnabled(kKgs1000, false);
    // The power source rebuilds the outlet list that the stored outlet index is then clamped to.
    readIndex(ui.rgPowerSource, kPowerSource);
    readIndex(ui.rgOutlets, kOutlets);
    ui.spedSpeed->setValue(ini.readInteger(kSpeed.key, kSpeed.defaultValue));
    ui.spedOpHrs->setValue(ini.readInteger(kOpHours.key, kOpHours.defaultValue));
    for (const StoredIndex &stored :
         {StoredIndex{kBrgOpTemp, ui.rgBrgOpTemp}, StoredIndex{kContMoist, ui.rgContMoist},
          StoredIndex{kLoad, ui.rgLoad}, StoredIndex{kShockLoad, ui.rgShockLoad},
          StoredIndex{kAmbient, ui.rgAmbTemp}, StoredIndex{kShaftOrientation, ui.rgShaftOri},
          StoredIndex{kReplenishment, ui.rgReplenish}, StoredIndex{kRotOR, ui.rgRotOR}})
        readIndex(stored.group, stored.setting);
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
    const std::pair<const IntSetting &, int> values[] = {
        {kBore, ui.spedBore->value()},
        {kOuterDiameter, ui.spedD->value()},
        {kWidth, ui.spedB->value()},
        {kBrgType, ui.rgBrgType->currentIndex()},
        {kGrease, ui.rgGreaseType->currentIndex()},
        {kPowerSource, ui.rgPowerSource->currentIndex()},
        {kOutlets, ui.rgOutlets->currentIndex()},
        {kSpeed, ui.spedSpeed->value()},
        {kOpHours, ui.spedOpHrs->value()},
        {kBrgOpTemp, ui.rgBrgOpTemp->currentIndex()},
        {kContMoist, ui.rgContMoist->currentIndex()},
        {kLoad, ui.rgLoad->currentIndex()},
        {kShockLoad, ui.rgShockLoad->currentIndex()},
        {kAmbient, ui.rgAmbTemp->currentIndex()},
        {kShaftOrientation, ui.rgShaftOri->currentIndex()},
        {kReplenishment, ui.rgReplenish->currentIndex()},
        {kRotOR, ui.rgRotOR->currentIndex()},
    };
    for (const auto &[setting, value] : values)
        ini.writeInteger(setting.key, value);
    ini.endUpdate();
    saveWindowPlacement(this, kSectionMainWindow, m_settingsPath);
}
