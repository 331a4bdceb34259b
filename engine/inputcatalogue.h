#pragma once

// The inputs of one calculation, each written once, and the rules between them.
//
// An input's name is the CalcInput member's; the same name is its key in the settings file's "Data"
// section, its command-line option and its CSV column. Its first-start value is the default of that
// member, so CalcInput{} is the input of a first start. The rules are the ones the window enforces
// through its controls (which items it offers, which it fixes); the command line and the batch apply
// them to what they read through applyInputRules.

#include "engine/definitions.h"
#include "engine/lubricatorcatalogue.h"

#include <QString>
#include <array>
#include <optional>
#include <string_view>
#include <type_traits>

struct InputField
{
    const char *name; // the CalcInput member's name
    qint64 min, max;  // whole numbers only, as the window's controls give them
    bool stored;      // kept in the settings file between runs
    qint64 (*get)(const CalcInput &);
    void (*set)(CalcInput &, qint64);
};

namespace inputcatalogue {

template <auto Member> constexpr qint64 readMember(const CalcInput &in)
{
    return static_cast<qint64>(in.*Member);
}

template <auto Member> constexpr void writeMember(CalcInput &in, qint64 value)
{
    in.*Member = static_cast<std::remove_cvref_t<decltype(in.*Member)>>(value);
}

template <auto Member>
constexpr InputField whole(const char *name, qint64 min, qint64 max, bool stored = true)
{
    return InputField{name, min, max, stored, &readMember<Member>, &writeMember<Member>};
}

} // namespace inputcatalogue

inline constexpr std::size_t kInputFieldCount = 18;

// In the order of CalcInput's members, which is also the order of the batch's columns and of the
// "Data" section as the window writes it. The lubricator is chosen afresh at every start.
inline constexpr std::array<InputField, kInputFieldCount> kInputFields{{
    inputcatalogue::whole<&CalcInput::Bore_mm>("Bore_mm", 0, 10000),
    inputcatalogue::whole<&CalcInput::D_mm>("D_mm", 0, 10000),
    inputcatalogue::whole<&CalcInput::B_mm>("B_mm", 0, 10000),
    inputcatalogue::whole<&CalcInput::Type>("Type", 0, 2),
    inputcatalogue::whole<&CalcInput::Grease>("Grease", 0, 6),
    inputcatalogue::whole<&CalcInput::Lubricator>("Lubricator", 0, kLubricatorCount - 1, false),
    inputcatalogue::whole<&CalcInput::PowerSource>("PowerSource", 0, 2),
    inputcatalogue::whole<&CalcInput::Outlets>("Outlets", 0, 5),
    inputcatalogue::whole<&CalcInput::Speed>("Speed", 0, 10000),
    inputcatalogue::whole<&CalcInput::OpHours>("OpHours", 1, 24),
    inputcatalogue::whole<&CalcInput::BrgOpTemp>("BrgOpTemp", 0, 3),
    inputcatalogue::whole<&CalcInput::ContMoist>("ContMoist", 0, 2),
    inputcatalogue::whole<&CalcInput::Load>("Load", 0, 3),
    inputcatalogue::whole<&CalcInput::ShockLoad>("ShockLoad", 0, 1),
    inputcatalogue::whole<&CalcInput::Ambient>("Ambient", 0, 2),
    inputcatalogue::whole<&CalcInput::ShaftOrientation>("ShaftOrientation", 0, 1),
    inputcatalogue::whole<&CalcInput::Replenishment>("Replenishment", 0, 1),
    inputcatalogue::whole<&CalcInput::RotOR>("RotOR", 0, 1),
}};

// The field of a CalcInput member, found at compile time; a member the catalogue lacks does not compile.
template <auto Member> consteval const InputField &inputFieldOf()
{
    std::size_t i = 0;
    while (kInputFields[i].get != &inputcatalogue::readMember<Member>)
        ++i;
    return kInputFields[i];
}

constexpr qint64 firstStartValue(const InputField &field)
{
    return field.get(CalcInput{});
}

// Case-insensitive lookup of a field by name; nullptr when there is none.
const InputField *findInputField(std::string_view name);

// Parses a whole number in the field's range into `in`; the error names the field and its range.
std::optional<QString> setInputField(CalcInput &in, const InputField &field, std::string_view text);

// --- Rules between inputs ---

// Ball bearings (type 0) are fed from the side: their replenishment is fixed to kReplenishmentFromSide.
inline constexpr int kReplenishmentFromSide = 0;
constexpr bool typeFeedsFromSide(int type)
{
    return type == 0;
}

// An input a calculation method fixes: the window shows it at `value` and takes no other.
struct FixedInput
{
    const InputField *field;
    int value;
};

// The v2 method knows no grease, shock load, replenishment through the groove or rotating outer ring.
inline constexpr std::array<FixedInput, 4> kV2FixedInputs{{
    {&inputFieldOf<&CalcInput::Grease>(), 0},
    {&inputFieldOf<&CalcInput::ShockLoad>(), 0},
    {&inputFieldOf<&CalcInput::Replenishment>(), 0},
    {&inputFieldOf<&CalcInput::RotOR>(), 0},
}};

// The outlet choices of a pump's power source (see kPumpPowerSources); a source outside the list offers
// those of the last.
constexpr const PowerSource &outletSource(int powerSource)
{
    return powerSource >= 0 && powerSource < static_cast<int>(kPumpPowerSources.size())
               ? kPumpPowerSources[static_cast<std::size_t>(powerSource)]
               : kPumpPowerSources.back();
}
constexpr int outletCount(int powerSource)
{
    return outletSource(powerSource).outletChoices;
}
constexpr int outletNumber(int powerSource, int choice)
{
    return outletSource(powerSource).firstOutlets + 2 * choice;
}

// Applies the rules to what came from outside the window: fixes what the type and the method fix and
// returns why `in` is refused where it holds a choice the window would not offer.
std::optional<QString> applyInputRules(CalcInput &in);
