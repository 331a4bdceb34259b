#include "views/ratetables.h"

#include "text/format.h"
#include "text/stringtable.h"

std::span<const RateRow> rateTable(int choice)
{
    switch (static_cast<RateChoice>(choice)) {
    case RateChoice::KGS60:
        return RateTableKGS60;
    case RateChoice::KGS125:
        return RateTableKGS125;
    case RateChoice::KES:
        return RateTableKES;
    }
    return {};
}

QString rateHeadingName(int choice)
{
    switch (static_cast<RateChoice>(choice)) {
    case RateChoice::KGS60:
        return modelName(LubricatorModel::KGS60);
    case RateChoice::KGS125:
        return modelName(LubricatorModel::KGS125);
    case RateChoice::KES:
        return modelName(LubricatorModel::KES125) + QLatin1Char('/') + modelName(LubricatorModel::KES250);
    }
    return {};
}

int kesMonths(int position)
{
    const int n = position <= 4 ? position : position - 5;
    return n == 0 ? 1 : 3 * n;
}

QString kesRowLabel(int position)
{
    return formatText(u"%s: %d/%2dM", {position <= 4 ? QStringLiteral("KES125") : QStringLiteral("KES250"),
                                       position, kesMonths(position)});
}

QList<QStringList> rateGrid(int choice, const QLocale &locale)
{
    const QString week = QLatin1Char('/') + translate(QStringLiteral("strWeek"));
    const QString month = QLatin1Char('/') + translate(QStringLiteral("strMonth"));
    const QString oz = massUnitLabel(UnitSystem::Imperial);
    const QString g = massUnitLabel(UnitSystem::SI);
    QList<QStringList> grid{{translate(QStringLiteral("strDialPosition")), oz + week, oz + month, QString(),
                             g + week, g + month}};
    const std::span<const RateRow> table = rateTable(choice);
    const bool kes = static_cast<RateChoice>(choice) == RateChoice::KES;
    for (int i = 0; i < static_cast<int>(table.size()); ++i) {
        const RateRow &row = table[static_cast<std::size_t>(i)];
        grid << QStringList{
            kes ? kesRowLabel(i) : QString::number(i + 1), formatText(u"%.2f", {row.ozWeek}, locale),
            formatText(u"%.2f", {row.ozMonth}, locale),    QString(),
            formatText(u"%.1f", {row.gWeek}, locale),      formatText(u"%.1f", {row.gMonth}, locale)};
    }
    return grid;
}

QString rateGridText(const QList<QStringList> &cells)
{
    QString text;
    for (const QStringList &row : cells)
        text += row.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
    return text;
}

RateCellLook rateCellLookAt(int row, int column, int currentRow)
{
    if (row == 0 || column == 0 || column == kRateSpacerColumn)
        return RateCellLook::Fixed;
    if (row == currentRow)
        return RateCellLook::Current;
    return row % 2 == 1 ? RateCellLook::Grey : RateCellLook::Plain;
}

Qt::Alignment rateCellAlignment(int row, int column, LubricatorModel dialModel)
{
    const bool kgsDial = dialModel == LubricatorModel::KGS60 || dialModel == LubricatorModel::KGS125;
    if (kgsDial && column == 0)
        return Qt::AlignRight;
    if (!kgsDial && row == 0)
        return Qt::AlignHCenter;
    return Qt::AlignLeft;
}
