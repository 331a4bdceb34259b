#pragma once

// The boundary dimensions behind the designation lookup (designations.h), as data: the dimension plan
// of the radial series and the rows that the plan does not give. designationtable.cpp holds the values
// and says where they were checked.

#include "engine/designations.h"

#include <span>

namespace designationtable {

// One bore of a dimension series: outside diameter D and width B in millimetres.
struct PlanRow
{
    int d;
    int D;
    double B;
};

// A radial series whose envelope follows a dimension series of the plan: the basic designation is
// prefix + series + bore code, and each bore code from firstCode to lastCode that the dimension series
// lists is a bearing of the table.
struct PlanSeries
{
    const char *prefix; // "NU", "QJ", "C" or ""
    const char *series; // "62", "2", "222"
    BearingFamily family;
    std::span<const PlanRow> dimensions;
    int firstCode, lastCode;
};

// A bearing given row by row, where the width is not the plan's (the tapered series: B is the total
// width T).
struct ExplicitRow
{
    const char *series;
    int code;
    int d;
    int D;
    double B;
};

struct ExplicitSeries
{
    BearingFamily family;
    std::span<const ExplicitRow> rows;
};

std::span<const PlanSeries> planSeries();
std::span<const ExplicitSeries> explicitSeries();

// The bore of a code: 00 10 mm, 01 12, 02 15, 03 17, from 04 on five times the code.
constexpr int boreOfCode(int code)
{
    constexpr int kSmall[] = {10, 12, 15, 17};
    return code < 4 ? kSmall[code] : 5 * code;
}

} // namespace designationtable
