#include "views/ratetables.h"

#include "text/format.h"
#include "text/stringtable.h"

#include <algorithm>

namespace {

using RateSheet = QList<const Lubricator *>;

const QList<RateSheet> &rateSheets()
{
    static const QList<RateSheet> sheets = [] {
        QList<RateSheet> built;
        for (const Lubricator &row : kLubricators) {
            if (row.cutaway == 0 || row.rates.empty())
                continue;
            const auto shared = std::find_if(built.begin(), built.end(), [&row](const RateSheet &sheet) {
                return sheet.front()->cutaway == row.cutaway;
            });
            if (shared != built.end())
                shared->append(&row);
            else
                built.append(RateSheet{&row});
        }
        return built;
    }();
    return sheets;
}

RateSheet sheetAt(int sheet)
{
    const QList<RateSheet> &sheets = rateSheets();
    return sheet >= 0 && sheet < sheets.size() ? sheets[sheet] : RateSheet{};
}

QString rowLabel(const Lubricator &lubricator, int row)
{
    switch (lubricator.setting) {
    case SettingKind::DialMonths:
        return QString::number(row + 1);
    case SettingKind::DialPosition:
        return kesRowLabel(lubricator.firstPosition + row);
    case SettingKind::FeedRate:
    case SettingKind::PumpCycle:
        return {};
    }
    return {};
}

} // namespace

int rateSheetCount()
{
    return static_cast<int>(rateSheets().size());
}

int rateSheetOf(LubricatorModel model)
{
    const QList<RateSheet> &sheets = rateSheets();
    for (int sheet = 0; sheet < sheets.size(); ++sheet) {
        for (const Lubricator *row : sheets[sheet])
            if (row->model == model)
                return sheet;
    }
    return -1;
}

int rateSheetPicture(int sheet)
{
    const RateSheet models = sheetAt(sheet);
    return models.isEmpty() ? 0 : models.front()->cutaway;
}

QString rateSheetItem(int sheet)
{
    // The models of one sheet share their family's word: "KES 125/250".
    QString item;
    QString firstWord;
    for (const Lubricator *row : sheetAt(sheet)) {
        const QString name = QString::fromLatin1(row->name);
        const QString word = name.section(u' ', 0, 0);
        if (item.isEmpty()) {
            item = name;
            firstWord = word;
        } else {
            item += u'/' + (word == firstWord ? name.section(u' ', 1) : name);
        }
    }
    return item;
}

QString rateHeadingName(int sheet)
{
    QStringList names;
    for (const Lubricator *row : sheetAt(sheet))
        names << QString::fromLatin1(row->name);
    return names.join(u'/');
}

QString kesRowLabel(int position)
{
    QString name;
    for (const Lubricator &row : kLubricators) {
        if (row.setting == SettingKind::DialPosition && position >= row.firstPosition &&
            position < row.firstPosition + static_cast<int>(row.rates.size()))
            name = QString::fromLatin1(row.name).remove(u' ');
    }
    return formatText(u"%s: %d/%2dM", {name, position, dialPositionMonths(position)});
}

QList<QStringList> rateGrid(int sheet, const QLocale &locale)
{
    const QString week = QLatin1Char('/') + translate(QStringLiteral("strWeek"));
    const QString month = QLatin1Char('/') + translate(QStringLiteral("strMonth"));
    const QString oz = massUnitLabel(UnitSystem::Imperial);
    const QString g = massUnitLabel(UnitSystem::SI);
    QList<QStringList> grid{{translate(QStringLiteral("strDialPosition")), oz + week, oz + month, QString(),
                             g + week, g + month}};
    for (const Lubricator *lubricator : sheetAt(sheet)) {
        for (int i = 0; i < static_cast<int>(lubricator->rates.size()); ++i) {
            const RateRow &row = lubricator->rates[static_cast<std::size_t>(i)];
            grid << QStringList{rowLabel(*lubricator, i),
                                formatText(u"%.2f", {row.ozWeek}, locale),
                                formatText(u"%.2f", {row.ozMonth}, locale),
                                QString(),
                                formatText(u"%.1f", {row.gWeek}, locale),
                                formatText(u"%.1f", {row.gMonth}, locale)};
        }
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
    const Lubricator *lubricator = findLubricator(dialModel);
    const bool kgsDial = lubricator != nullptr && lubricator->setting == SettingKind::DialMonths;
    if (kgsDial && column == 0)
        return Qt::AlignRight;
    if (!kgsDial && row == 0)
        return Qt::AlignHCenter;
    return Qt::AlignLeft;
}
