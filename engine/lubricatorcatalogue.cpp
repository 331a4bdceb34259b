#include "engine/lubricatorcatalogue.h"

#include "engine/definitions.h"

namespace {

constexpr int kQuestionMarkPicture = 99;

// What an index outside the catalogue falls back to.
constexpr Lubricator kUnknownLubricator{.model = static_cast<LubricatorModel>(-1),
                                        .name = "KGS 125",
                                        .family = LubricatorFamily::GasDriven,
                                        .setting = SettingKind::DialMonths,
                                        .monthsScale = 1,
                                        .picture = kQuestionMarkPicture};

} // namespace

const Lubricator &lubricatorOf(LubricatorModel model)
{
    const Lubricator *row = findLubricator(model);
    return row != nullptr ? *row : kUnknownLubricator;
}

bool offeredBy(const Lubricator &row, CalcMethod method)
{
    return method != CalcMethod::V2 || row.inV2List;
}

int lubricatorCount(CalcMethod method)
{
    int count = 0;
    for (const Lubricator &row : kLubricators)
        count += offeredBy(row, method) ? 1 : 0;
    return count;
}

QStringList lubricatorItems(CalcMethod method)
{
    QStringList items;
    for (const Lubricator &row : kLubricators)
        if (offeredBy(row, method))
            items << QString::fromLatin1(row.name);
    return items;
}
