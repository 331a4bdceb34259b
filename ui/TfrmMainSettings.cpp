// The main window's part of the settings file: the options and the last inputs, read once at the first
// activation and written at exit; the unit system and language also whenever the interface text is
// applied.

#include "TfrmMain.h"
#include "rlSettings.h"
#include "rlStrings.h"
#include "rlWindowPlacement.h"

#include <QSpinBox>

namespace {

// Pairs a stored setting with the radio group that shows it, so that the operating conditions load
// in one loop. It holds a reference to the setting, not a copy.
struct StoredIndex
{
    const IntSetting &setting;
    TRadioGroup *group;
};

} // namespace

// Reads the options section first: the unit system, the language (only when a string table exists)
// and the font name, where an empty name falls back to kDefaultFontName. Then the data section is
// read into the controls. Each control it sets fires its change handler, which before activation
// leaves the results alone.
void TfrmMain::LoadSettings()
{
    TStRegIni ini(m_settingsPath);
    ini.Section = kSectionOptions;
    MarkUnitSystem(StoredUnitsAreImperial(ini.ReadInteger(kUnits.Key, kUnits.Default)) ? UnitSystem::Imperial
                                                                                       : UnitSystem::SI);
    if (TStringTable *table = StringTable())
        table->SelectLanguageByName(ini.ReadString(kLanguage.Key, kLanguage.Default));
    m_fontName = ini.ReadString(kFontNameKey, m_fontName);
    if (m_fontName.isEmpty())
        m_fontName = kDefaultFontName;

    ini.Section = kSectionData;
    ui.spedBore->setValue(ini.ReadInteger(kBore.Key, kBore.Default));
    ui.spedD->setValue(ini.ReadInteger(kOuterDiameter.Key, kOuterDiameter.Default));
    ui.spedB->setValue(ini.ReadInteger(kWidth.Key, kWidth.Default));
    // Every stored index is read with the group's last index as its upper bound. For example, a
    // group of four items passes 3.
    const auto readIndex = [&ini](TRadioGroup *group, const IntSetting &setting) {
        group->setItemIndex(ReadIndexSetting(ini, setting, group->count() - 1));
    };
    readIndex(ui.rgBrgType, kBrgType);
    readIndex(ui.rgGreaseType, kGrease);
    // When the stored grease is kGreaseRobux, the KGS1000 lubricator item is disabled at once.
    // This happens only if the lubricator group has an item at that index.
    if (ui.rgGreaseType->itemIndex() == kGreaseRobux && ui.rgLubricator->count() > kKgs1000)
        ui.rgLubricator->setItemEnabled(kKgs1000, false);
    // The power source rebuilds the outlet list that the stored outlet index is then clamped to.
    readIndex(ui.rgPowerSource, kPowerSource);
    readIndex(ui.rgOutlets, kOutlets);
    ui.spedSpeed->setValue(ini.ReadInteger(kSpeed.Key, kSpeed.Default));
    ui.spedOpHrs->setValue(ini.ReadInteger(kOpHours.Key, kOpHours.Default));
    for (const StoredIndex &stored :
         {StoredIndex{kBrgOpTemp, ui.rgBrgOpTemp}, StoredIndex{kContMoist, ui.rgContMoist},
          StoredIndex{kLoad, ui.rgLoad}, StoredIndex{kShockLoad, ui.rgShockLoad},
          StoredIndex{kAmbient, ui.rgAmbTemp}, StoredIndex{kShaftOrientation, ui.rgShaftOri},
          StoredIndex{kReplenishment, ui.rgReplenish}, StoredIndex{kRotOR, ui.rgRotOR}})
        readIndex(stored.group, stored.setting);
}

// Writes only the unit system (0 for SI, 1 for imperial) and the language name. Without a string
// table the default language name is written.
void TfrmMain::SaveOptions()
{
    TStRegIni ini(m_settingsPath);
    ini.BeginUpdate();
    ini.Section = kSectionOptions;
    ini.WriteInteger(kUnits.Key, CurrentUnitSystem() == UnitSystem::SI ? 0 : 1);
    ini.WriteString(kLanguage.Key, StringTable() ? StringTable()->CurrentLanguageName() : kLanguage.Default);
    ini.EndUpdate();
}

// Writes the info section with the current time and the system locale, then the units and the font
// name, then every input. The language is not written here. The window placement is saved last,
// after EndUpdate, through its own access to the same file.
void TfrmMain::SaveSettings()
{
    TStRegIni ini(m_settingsPath);
    ini.BeginUpdate(); // one replacement of the file for all of them
    WriteInfoSection(ini, QDateTime::currentDateTime(), QLocale::system());
    ini.Section = kSectionOptions;
    ini.WriteInteger(kUnits.Key, CurrentUnitSystem() == UnitSystem::SI ? 0 : 1);
    ini.WriteString(kFontNameKey, m_fontName);
    ini.Section = kSectionData;
    // Spin edits are stored as their values and radio groups as item indexes. LoadSettings reads
    // back the same keys and limits each index to its group.
    const std::pair<const IntSetting &, int> values[] = {
        {kBore, ui.spedBore->value()},
        {kOuterDiameter, ui.spedD->value()},
        {kWidth, ui.spedB->value()},
        {kBrgType, ui.rgBrgType->itemIndex()},
        {kGrease, ui.rgGreaseType->itemIndex()},
        {kPowerSource, ui.rgPowerSource->itemIndex()},
        {kOutlets, ui.rgOutlets->itemIndex()},
        {kSpeed, ui.spedSpeed->value()},
        {kOpHours, ui.spedOpHrs->value()},
        {kBrgOpTemp, ui.rgBrgOpTemp->itemIndex()},
        {kContMoist, ui.rgContMoist->itemIndex()},
        {kLoad, ui.rgLoad->itemIndex()},
        {kShockLoad, ui.rgShockLoad->itemIndex()},
        {kAmbient, ui.rgAmbTemp->itemIndex()},
        {kShaftOrientation, ui.rgShaftOri->itemIndex()},
        {kReplenishment, ui.rgReplenish->itemIndex()},
        {kRotOR, ui.rgRotOR->itemIndex()},
    };
    for (const auto &[setting, value] : values)
        ini.WriteInteger(setting.Key, value);
    ini.EndUpdate();
    SaveWindowPlacement(this, kSectionMainWindow, m_settingsPath);
}
