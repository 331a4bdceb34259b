#pragma once

// The inputs of one calculation as named fields with their domains, and the input rules the main window
// enforces through its controls. Used by the command-line calculator, which takes its inputs as text.

#include "engine/definitions.h"

#include <QString>
#include <optional>
#include <span>
#include <string_view>

struct InputField
{
    const char *name; // the CalcInput member's name
    qint64 min, max;  // whole numbers only, as the window's controls give them
    qint64 (*get)(const CalcInput &);
    void (*set)(CalcInput &, qint64);
};

inline constexpr std::size_t kInputFieldCount = 18;

// In the order of CalcInput's members, which is also the order of the batch's output columns.
std::span<const InputField, kInputFieldCount> inputFields();

// Case-insensitive lookup of a field by name; nullptr when there is none.
const InputField *findInputField(std::string_view name);

// Parses a whole number in the field's domain into `in`; the error names the field and its domain.
std::optional<QString> setInputField(CalcInput &in, const InputField &field, std::string_view text);

// Applies what the window's controls enforce: type 0 feeds from the side; v2 knows no grease, shock
// load, replenishment or rotating outer ring and only the two KGS dials; the KGS 1000's outlet choices
// depend on the power source; grease 4 and the KGS 1000 exclude each other. Returns why `in` is refused.
std::optional<QString> applyInputRules(CalcInput &in);
