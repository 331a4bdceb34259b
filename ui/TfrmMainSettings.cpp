// The main window's part of the settings file: the options and the last inputs, read once at the first
// activation and written at exit; the unit system and language also whenever the interface text is
// applied.

#include "TfrmMain.h"
#include "TStRegIni.h"
#include "rlPlacement.h"
#include "rlSettingsKeys.h"
#include "rlStrings.h"

#include <QSpinBox>

void TfrmMain::LoadSettings()
{
    TStRegIni ini(m_settingsPath);
    ini.Section = QStringLiteral("Options");
    MarkUnitSystem(static_cast<qint16>(ini.ReadInteger(QStringLiteral("Units"), 0)) == 0 ? UnitSystem::SI
                                                                                          : UnitSystem::Imperial);
    if (TStringTable *table = StringTable())
        table->SelectLanguageByName(ini.ReadString(QStringLiteral("Language"), QStringLiteral("English")));
    m_fontName = ini.ReadString(QStringLiteral("FontName"), m_fontName);
    if (m_fontName.isEmpty())
        m_fontName = QStringLiteral("Arial Unicode MS");

    ini.Section = QStringLiteral("Data");
    ui.spedBore->setValue(ini.ReadInteger(QStringLiteral("Bore_mm"), 100));
    ui.spedD->setValue(ini.ReadInteger(QStringLiteral("D_mm"), 180));
    ui.spedB->setValue(ini.ReadInteger(QStringLiteral("B_mm"), 100));
    const auto index = [&ini](TRadioGroup *group, const char *key, int fallback) {
        group->setItemIndex(ReadIndexSetting(ini, QLatin1String(key), group->count() - 1, fallback));
    };
    index(ui.rgBrgType, "Type", 1);
    index(ui.rgGreaseType, "Grease", 0);
    if (ui.rgGreaseType->itemIndex() == 4 && ui.rgLubricator->count() > 5)
        ui.rgLubricator->setItemEnabled(5, false);
    index(ui.rgPowerSource, "PowerSource", 1); // rebuilds the outlet list the next index is clamped to
    index(ui.rgOutlets, "Outlets", 0);
    ui.spedSpeed->setValue(ini.ReadInteger(QStringLiteral("Speed"), 2000));
    ui.spedOpHrs->setValue(ini.ReadInteger(QStringLiteral("OpHours"), 24));
    index(ui.rgBrgOpTemp, "BrgOpTemp", 0);
    index(ui.rgContMoist, "ContMoist", 1);
    index(ui.rgLoad, "Load", 1);
    index(ui.rgShockLoad, "ShockLoad", 1);
    index(ui.rgAmbTemp, "Ambient", 1);
    index(ui.rgShaftOri, "ShaftOrientation", 1);
    index(ui.rgReplenish, "Replenishment", 1);
    index(ui.rgRotOR, "RotOR", 1);
    m_settingsLoaded = true;
}

void TfrmMain::SaveOptions()
{
    TStRegIni ini(m_settingsPath);
    ini.Section = QStringLiteral("Options");
    ini.WriteInteger(QStringLiteral("Units"), CurrentUnitSystem() == UnitSystem::SI ? 0 : 1);
    ini.WriteString(QStringLiteral("Language"), StringTable() ? StringTable()->CurrentLanguageName()
                                                              : QStringLiteral("English"));
}

void TfrmMain::SaveSettings()
{
    TStRegIni ini(m_settingsPath);
    WriteInfoSection(ini);
    ini.Section = QStringLiteral("Options");
    ini.WriteInteger(QStringLiteral("Units"), CurrentUnitSystem() == UnitSystem::SI ? 0 : 1);
    ini.WriteString(QStringLiteral("FontName"), m_fontName);
    ini.Section = QStringLiteral("Data");
    const std::pair<const char *, int> values[] = {
        {"Bore_mm", ui.spedBore->value()},
        {"D_mm", ui.spedD->value()},
        {"B_mm", ui.spedB->value()},
        {"Type", ui.rgBrgType->itemIndex()},
        {"Grease", ui.rgGreaseType->itemIndex()},
        {"PowerSource", ui.rgPowerSource->itemIndex()},
        {"Outlets", ui.rgOutlets->itemIndex()},
        {"Speed", ui.spedSpeed->value()},
        {"OpHours", ui.spedOpHrs->value()},
        {"BrgOpTemp", ui.rgBrgOpTemp->itemIndex()},
        {"ContMoist", ui.rgContMoist->itemIndex()},
        {"Load", ui.rgLoad->itemIndex()},
        {"ShockLoad", ui.rgShockLoad->itemIndex()},
        {"Ambient", ui.rgAmbTemp->itemIndex()},
        {"ShaftOrientation", ui.rgShaftOri->itemIndex()},
        {"Replenishment", ui.rgReplenish->itemIndex()},
        {"RotOR", ui.rgRotOR->itemIndex()},
    };
    for (const auto &[key, value] : values)
        ini.WriteInteger(QLatin1String(key), value);
    SaveWindowPlacement(this, m_settingsPath, QStringLiteral("frmMain"));
}
