/*
 * Turns a condition and one of its settings into display text from a fixed table. Each entry holds
 * a compensation factor and up to six lines, each line a kind plus a language key.
 * conditionCatalogueText finds the entry by linear search, translates the compensation when it is
 * a key, and renders lines up to the first End. conditionSettingCount counts a condition's
 * entries. That count equals the highest setting plus one because the settings in the table run 0,
 * 1, 2 without gaps.
 */
#include "views/conditioncatalogue.h"

#include "text/format.h"
#include "text/stringtable.h"
#include "views/unitsystem.h"

#include <array>
#include <span>

namespace {

enum class LineKind {
    End,
    Text,           // the text of the key
    Blank,          // a line of one blank, which keeps the paragraph gap visible in the memo
    NormalBrgTemp,  // the key's text filled with the normal band's limits and the temperature unit
    LubricatorFlow, // the per-language text of strElectricAndGas filled with the key's text
};

// A default Line is End, so the unused tail of an entry's six lines is End; an entry given two
// lines has four End lines after them.
struct Line
{
    LineKind kind = LineKind::End;
    const char *key = nullptr;
};

constexpr Line textLine(const char *key)
{
    return {LineKind::Text, key};
}
constexpr Line kBlank{LineKind::Blank, nullptr};

struct Entry
{
    Condition condition;
    int setting;
    const char *compensation; // a key when it begins with "str", else the same text in every language
    std::array<Line, 6> lines;
};

// Each condition and setting pair appears once, and find returns the first match.
constexpr std::array kCatalogue{
    Entry{Condition::ContMoist, 0, "strNone", {textLine("strNormalSituation")}},
    Entry{Condition::ContMoist, 1, "x 0.5", {textLine("strAppReqMoreLub")}},
    Entry{Condition::ContMoist, 2, "x 0.2", {textLine("strAppReqMoreLub")}},
    Entry{Condition::Load, 0, "strNone", {textLine("strLoadsLow")}},
    Entry{Condition::Load, 1, "x 0.7", {textLine("strLoadsMedium"), textLine("strIncFlowRate")}},
    Entry{Condition::Load, 2, "x 0.35", {textLine("strLoadsHigh"), textLine("strIncFlowRate")}},
    Entry{Condition::Load, 3, "x 0.15", {textLine("strLoadsVeryHigh"), textLine("strIncFlowRate")}},
    Entry{Condition::ShockLoad, 0, "strNone", {textLine("strNormalSituation")}},
    Entry{Condition::ShockLoad,
          1,
          "x 0.5",
          {textLine("strShockLoad_1"), textLine("strShockLoad_2"), textLine("strShockLoad_3"),
           textLine("strShockLoad_4")}},
    Entry{Condition::BrgOpTemp,
          0,
          "x 2.0",
          {textLine("strRelubQuantMay_1"), textLine("strRelubQuantMay_2"), textLine("strRelubQuantMay_3")}},
    Entry{Condition::BrgOpTemp, 1, "strNone", {Line{LineKind::NormalBrgTemp, "strNormalBrgTemp"}}},
    Entry{Condition::BrgOpTemp,
          2,
          "x 0.5",
          {textLine("strAccAge2_1"), textLine("strAccAge2_2"), textLine("strAccAge2_3")}},
    Entry{Condition::BrgOpTemp,
          3,
          "x 0.25",
          {textLine("strAccAge4_1"), textLine("strAccAge4_2"), textLine("strAccAge4_3")}},
    Entry{Condition::ShaftOri, 0, "strNone", {textLine("strNormalSituation")}},
    Entry{Condition::ShaftOri,
          1,
          "x 0.5",
          {textLine("strVertShaft_1"), textLine("strVertShaft_2"), textLine("strVertShaft_3"),
           textLine("strVertShaft_4")}},
    Entry{Condition::AmbTemp,
          0,
          "x 0.5",
          {textLine("strIncResReq_1"), kBlank, Line{LineKind::LubricatorFlow, "strDecrease"}, kBlank,
           textLine("strNoteLowTemp_1"), textLine("strNoteLowTemp_2")}},
    Entry{Condition::AmbTemp,
          1,
          "strNone",
          {textLine("strAccurateEvenWith_1"), textLine("strAccurateEvenWith_2")}},
    Entry{Condition::AmbTemp,
          2,
          "x 2.0",
          {textLine("strDecResReq_1"), kBlank, Line{LineKind::LubricatorFlow, "strIncrease"}, kBlank,
           textLine("strNoteHighTemp_1"), textLine("strNoteHighTemp_2")}},
    Entry{Condition::Replenish, 0, "strNone", {textLine("strNormalSituation")}},
    Entry{Condition::Replenish,
          1,
          "x 2.5",
          {textLine("strRelubQ55_1"), textLine("strRelubQ55_2"), textLine("strRelubQ55_3")}},
    Entry{Condition::RotOR, 0, "strNone", {textLine("strNormalSituation")}},
    Entry{Condition::RotOR, 1, "n/a", {textLine("strRotOR_1"), textLine("strRotOR_2")}},
};

// Linear search by condition as int and setting; an unknown pair gives null, which
// conditionCatalogueText turns into nullopt.
const Entry *find(int condition, int setting)
{
    for (const Entry &entry : kCatalogue) {
        if (static_cast<int>(entry.condition) == condition && entry.setting == setting)
            return &entry;
    }
    return nullptr;
}

QString languageKey(const char *key)
{
    return translate(QLatin1String(key));
}

QString normalBrgTempLine(const char *key, UnitSystem units)
{
    // The normal band is the second of the four; its limits are defined in Fahrenheit.
    return formatText(languageKey(key), {bandLimit(units, kBandLimitsF[1]), bandLimit(units, kBandLimitsF[2]),
                                         units == UnitSystem::SI ? celsiusLabel() : fahrenheitLabel()});
}

QString lineText(const Line &line, UnitSystem units)
{
    switch (line.kind) {
    case LineKind::Text:
        return languageKey(line.key);
    case LineKind::Blank:
        return QStringLiteral(" ");
    case LineKind::NormalBrgTemp:
        return normalBrgTempLine(line.key, units);
    case LineKind::LubricatorFlow:
        // Unlike languageKey, this call passes the current language id to translate explicitly.
        return formatText(
            translate(QStringLiteral("strElectricAndGas"), static_cast<int>(currentLanguageId())),
            {languageKey(line.key)});
    case LineKind::End:
        break;
    }
    // End yields empty text, but conditionCatalogueText stops at End before it would be rendered.
    return {};
}

} // namespace

std::optional<ConditionText> conditionCatalogueText(int condition, int setting, UnitSystem units)
{
    const Entry *entry = find(condition, setting);
    if (entry == nullptr)
        return std::nullopt;
    ConditionText text;
    const QLatin1String compensation(entry->compensation);
    // A key such as "strNone" is translated; a literal such as "x 0.5" or "n/a" passes through
    // unchanged.
    text.compensation =
        compensation.startsWith(QLatin1String("str")) ? translate(compensation) : compensation;
    for (const Line &line : entry->lines) {
        // Stops at the first End, so any line placed after an End would not show.
        if (line.kind == LineKind::End)
            break;
        text.lines << lineText(line, units);
    }
    return text;
}

int conditionSettingCount(int condition)
{
    int count = 0;
    // Counts every entry of the condition, whatever its setting values.
    for (const Entry &entry : kCatalogue)
        count += static_cast<int>(entry.condition) == condition ? 1 : 0;
    return count;
}
