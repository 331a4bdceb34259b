#pragma once

// Every section and key of the settings file with the value a read falls back to. The windows read and
// write their controls through these names; nothing else spells them but the input catalogue, whose
// names and first-start values the "Data" section takes.

#include "engine/inputcatalogue.h"

#include <QLatin1StringView>

struct IntSetting
{
    QLatin1StringView key;
    int defaultValue;
};

struct TextSetting
{
    QLatin1StringView key;
    QLatin1StringView defaultValue;
};

// Sections. A window's placement is kept in a section named after the window.
inline constexpr QLatin1StringView kSectionOptions("Options");
inline constexpr QLatin1StringView kSectionData("Data");
inline constexpr QLatin1StringView kSectionInfo("Info");
inline constexpr QLatin1StringView kSectionMainWindow("frmMain");
inline constexpr QLatin1StringView kSectionStringsWindow("frmStrings");

// "Options". Units: 0 SI, anything else Imperial (see storedUnitsAreImperial); written as 0 or 1.
inline constexpr IntSetting kUnits{QLatin1StringView("Units"), 0};
inline constexpr TextSetting kLanguage{QLatin1StringView("Language"), QLatin1StringView("English")};
// The font read falls back to the font in use; an empty stored name means kDefaultFontName.
inline constexpr QLatin1StringView kFontNameKey("FontName");
inline constexpr QLatin1StringView kDefaultFontName("Arial Unicode MS");
// The bearing designation last taken from the designation window, as the user wrote it; empty for none.
inline constexpr QLatin1StringView kLastDesignationKey("LastDesignation");
// The shared register last opened, as its postgresql:// URI without a password; empty for none.
inline constexpr QLatin1StringView kSharedRegisterKey("SharedRegister");

// "Data": the inputs kept between runs, under their names in the input catalogue and falling back to
// their first-start values. Whole numbers are taken as they are; the chosen items of radio groups are
// read through readIndexSetting with the group's item count.
template <auto Member> constexpr IntSetting dataSetting()
{
    constexpr const InputField &field = inputFieldOf<Member>();
    static_assert(field.stored, "the input is not kept in the settings file");
    return {QLatin1StringView(field.name), static_cast<int>(firstStartValue(field))};
}

inline constexpr IntSetting kBore = dataSetting<&CalcInput::Bore_mm>();
inline constexpr IntSetting kOuterDiameter = dataSetting<&CalcInput::D_mm>();
inline constexpr IntSetting kWidth = dataSetting<&CalcInput::B_mm>();
inline constexpr IntSetting kSpeed = dataSetting<&CalcInput::Speed>();
inline constexpr IntSetting kOpHours = dataSetting<&CalcInput::OpHours>();
inline constexpr IntSetting kBrgType = dataSetting<&CalcInput::Type>();
inline constexpr IntSetting kGrease = dataSetting<&CalcInput::Grease>();
inline constexpr IntSetting kPowerSource = dataSetting<&CalcInput::PowerSource>();
inline constexpr IntSetting kOutlets = dataSetting<&CalcInput::Outlets>();
inline constexpr IntSetting kBrgOpTemp = dataSetting<&CalcInput::BrgOpTemp>();
inline constexpr IntSetting kContMoist = dataSetting<&CalcInput::ContMoist>();
inline constexpr IntSetting kLoad = dataSetting<&CalcInput::Load>();
inline constexpr IntSetting kShockLoad = dataSetting<&CalcInput::ShockLoad>();
inline constexpr IntSetting kAmbient = dataSetting<&CalcInput::Ambient>();
inline constexpr IntSetting kShaftOrientation = dataSetting<&CalcInput::ShaftOrientation>();
inline constexpr IntSetting kReplenishment = dataSetting<&CalcInput::Replenishment>();
inline constexpr IntSetting kRotOR = dataSetting<&CalcInput::RotOR>();

// "Info": written at exit for whoever reads the file, never read by the program.
inline constexpr QLatin1StringView kInfoDateTime("DateTime");
inline constexpr QLatin1StringView kInfoVersion("Version");
inline constexpr QLatin1StringView kInfoDecimalSeparator("DecimalSeparator");
inline constexpr QLatin1StringView kInfoListSeparator("ListSeparator");

// Window sections. A size of 0 keeps the designed size; the state is written, never applied.
inline constexpr IntSetting kWinLeft{QLatin1StringView("WinLeft"), 0};
inline constexpr IntSetting kWinTop{QLatin1StringView("WinTop"), 0};
inline constexpr IntSetting kWinWidth{QLatin1StringView("WinWidth"), 0};
inline constexpr IntSetting kWinHeight{QLatin1StringView("WinHeight"), 0};
inline constexpr QLatin1StringView kWinState("WinState");
