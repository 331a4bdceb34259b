#pragma once

// Every section and key of the settings file with the value a read falls back to, in one table. The
// windows read and write their controls through these names; nothing else spells them.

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

// "Data": whole numbers, taken as they are.
inline constexpr IntSetting kBore{QLatin1StringView("Bore_mm"), 100};
inline constexpr IntSetting kOuterDiameter{QLatin1StringView("D_mm"), 180};
inline constexpr IntSetting kWidth{QLatin1StringView("B_mm"), 100};
inline constexpr IntSetting kSpeed{QLatin1StringView("Speed"), 2000};
inline constexpr IntSetting kOpHours{QLatin1StringView("OpHours"), 24};

// "Data": chosen items of radio groups, read through readIndexSetting with the group's item count.
inline constexpr IntSetting kBrgType{QLatin1StringView("Type"), 1};
inline constexpr IntSetting kGrease{QLatin1StringView("Grease"), 0};
inline constexpr IntSetting kPowerSource{QLatin1StringView("PowerSource"), 1};
inline constexpr IntSetting kOutlets{QLatin1StringView("Outlets"), 0};
inline constexpr IntSetting kBrgOpTemp{QLatin1StringView("BrgOpTemp"), 0};
inline constexpr IntSetting kContMoist{QLatin1StringView("ContMoist"), 1};
inline constexpr IntSetting kLoad{QLatin1StringView("Load"), 1};
inline constexpr IntSetting kShockLoad{QLatin1StringView("ShockLoad"), 1};
inline constexpr IntSetting kAmbient{QLatin1StringView("Ambient"), 1};
inline constexpr IntSetting kShaftOrientation{QLatin1StringView("ShaftOrientation"), 1};
inline constexpr IntSetting kReplenishment{QLatin1StringView("Replenishment"), 1};
inline constexpr IntSetting kRotOR{QLatin1StringView("RotOR"), 1};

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
