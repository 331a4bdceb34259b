#include "rlRateTables.h"

#include "rlFormat.h"
#include "rlStrings.h"

std::span<const RateRow> RateTable(int choice)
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

QString RateHeadingName(int choice)
{
    switch (static_cast<RateChoice>(choice)) {
    case RateChoice::KGS60:
        return ModelName(LubricatorModel::KGS60);
    case RateChoice::KGS125:
        return ModelName(LubricatorModel::KGS125);
    case RateChoice::KES:
        return ModelName(LubricatorModel::KES125) + QLatin1Char('/') + ModelName(LubricatorModel::KES250);
    }
    return {};
}

int KesMonths(int position)
{
    const int n = position <= 4 ? position : position - 5;
    return n == 0 ? 1 : 3 * n;
}

QString KesRowLabel(int position)
{
    return FormatText(u"%s: %d/%2dM", {position <= 4 ? QStringLiteral("KES125") : QStringLiteral("KES250"),
                                       position, KesMonths(position)});
}

QList<QStringList> RateGrid(int choice, const QLocale &locale)
{
    const QString week = QLatin1Char('/') + Translate(QStringLiteral("strWeek"));
    const QString month = QLatin1Char('/') + Translate(QStringLiteral("strMonth"));
    const QString oz = MassUnitLabel(UnitSystem::Imperial);
    const QString g = MassUnitLabel(UnitSystem::SI);
    QList<QStringList> grid{{Translate(QStringLiteral("strDialPosition")), oz + week, oz + month, QString(),
                             g + week, g + month}};
    const std::span<const RateRow> table = RateTable(choice);
    const bool kes = static_cast<RateChoice>(choice) == RateChoice::KES;
    for (int i = 0; i < static_cast<int>(table.size()); ++i) {
        const RateRow &row = table[static_cast<std::size_t>(i)];
        grid << QStringList{
            kes ? KesRowLabel(i) : QString::number(i + 1), FormatText(u"%.2f", {row.ozWeek}, locale),
            FormatText(u"%.2f", {row.ozMonth}, locale),    QString(),
            FormatText(u"%.1f", {row.gWeek}, locale),      FormatText(u"%.1f", {row.gMonth}, locale)};
    }
    return grid;
}

QString RateGridText(const QList<QStringList> &cells)
{
    QString text;
    for (const QStringList &row : cells)
        text += row.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
    return text;
}

RateCellLook RateCellLookAt(int row, int column, int currentRow)
{
    if (row == 0 || column == 0 || column == kRateSpacerColumn)
        return RateCellLook::Fixed;
    if (row == currentRow)
        return RateCellLook::Current;
    return row % 2 == 1 ? RateCellLook::Grey : RateCellLook::Plain;
}

Qt::Alignment RateCellAlignment(int row, int column, LubricatorModel dialModel)
{
    const bool kgsDial = dialModel == LubricatorModel::KGS60 || dialModel == LubricatorModel::KGS125;
    if (kgsDial && column == 0)
        return Qt::AlignRight;
    if (!kgsDial && row == 0)
        return Qt::AlignHCenter;
    return Qt::AlignLeft;
}
