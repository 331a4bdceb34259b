#pragma once

// The operating-condition catalogue of the Operating Conditions tab: for each condition and setting the
// dial compensation shown beside it and the lines that describe it. The factors shown are those of the
// calculation's condition tables; the tab only explains them, it never feeds them back into an input.

#include "engine/definitions.h"

#include <QStringList>
#include <optional>

// Conditions in the order of the tab's condition list.
enum class Condition {
    ContMoist = 0,
    Load = 1,
    ShockLoad = 2,
    BrgOpTemp = 3,
    ShaftOri = 4,
    AmbTemp = 5,
    Replenish = 6,
    RotOR = 7,
};
inline constexpr int kConditionCount = 8;

struct ConditionText
{
    QString compensation;
    QStringList lines;
};

// The texts of one combination in the current language; nullopt for a combination the catalogue does
// not list (no condition or no setting chosen, or an index out of range). The normal bearing
// temperature names its band in the given unit system. A translation whose pattern does not fit its
// values throws FormatError.
std::optional<ConditionText> conditionCatalogueText(int condition, int setting, UnitSystem units);

// Number of settings the catalogue lists for a condition (0 for an unknown one).
int conditionSettingCount(int condition);
