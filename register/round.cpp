/*
 * Turns a calculation's grease quantity and interval into a grease-gun setting, and orders and
 * counts the points of a round. wholeOrNot lets a quotient that is whole within a small relative
 * tolerance stay whole. On that basis shotsPerRelubrication rounds the rest up, gunIntervalDays
 * rounds it down, and demandGrams rounds a month's grams up. quantityText and GunUnit give a
 * stroke's output in grams or ounces with the places it needs. demandOf steps each point from its
 * due date through dueDateOf into monthly rows, which demandCsv then writes out.
 */
#include "register/round.h"

#include "engine/calculation.h"
#include "engine/definitions.h"
#include "text/csv.h"
#include "text/format.h"

#include <QCollator>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace {

// A quotient within this much (relative) of a whole number is that number: 1.1 / 0.1 gives
// 11.000000000000002, and eleven strokes deliver 1.1 g exactly.
constexpr double kWholeTolerance = 1e-9;

// The nearest whole number when the quotient is within kWholeTolerance of it. For
// 11.000000000000002 the nearest is 11 and the gap of about 2e-15 is under 1.1e-8, so the result
// is 11.
std::optional<double> wholeOrNot(double quotient)
{
    const double nearest = std::nearbyint(quotient);
    // max(1.0, nearest) keeps the tolerance from shrinking to nothing near zero: for a quotient
    // below one it is 1e-9 absolute.
    if (std::abs(quotient - nearest) <= kWholeTolerance * std::max(1.0, nearest))
        return nearest;
    return std::nullopt;
}

bool positive(double x)
{
    return std::isfinite(x) && x > 0;
}

constexpr int kMostMonths = 120;
constexpr int kMostDecimals = 9;

} // namespace

std::optional<int> shotsPerRelubrication(double greaseGrams, double gramsPerStroke)
{
    if (!positive(greaseGrams) || !positive(gramsPerStroke))
        return std::nullopt;
    const double quotient = greaseGrams / gramsPerStroke;
    // For 8.4 g at 0.7 g a stroke the quotient is whole, so 12 shots; for 8.5 g it is about 12.14,
    // so ceil gives 13.
    const double shots = wholeOrNot(quotient).value_or(std::ceil(quotient));
    // Written negated so that an infinite quotient, e.g. a huge grease quantity over a tiny
    // stroke, is refused along with anything past int.
    if (!(shots <= std::numeric_limits<int>::max()))
        return std::nullopt;
    return static_cast<int>(shots);
}

std::optional<int> gunIntervalDays(double correctedIntervalHours, double hoursPerDay)
{
    if (!positive(correctedIntervalHours) || !positive(hoursPerDay))
        return std::nullopt;
    const double quotient = correctedIntervalHours / hoursPerDay;
    // For 1000 h at 24 h a day the quotient is about 41.67, so 41 days; for 10 h it is 0 and the
    // max below makes it 1.
    const double days = wholeOrNot(quotient).value_or(std::floor(quotient));
    if (!(days <= std::numeric_limits<int>::max()))
        return std::nullopt;
    return std::max(1, static_cast<int>(days));
}

namespace {

// A quantity with decimals places, more where a small one needs them for two significant digits (an
// output of a hundredth of a gram is not "0"), without the zeros a fixed count would trail.
QString quantityText(double value, int decimals, const QLocale &locale)
{
    // Places enough for two significant digits, never fewer than asked nor more than
    // kMostDecimals. For 0.013, ceil(1.886) + 1 gives 3 places; for 12, ceil(-1.08) + 1 gives 0,
    // so it is raised to the unit's count.
    if (value > 0 && std::isfinite(value))
        decimals = std::clamp(static_cast<int>(std::ceil(-std::log10(value))) + 1, decimals, kMostDecimals);
    QString text = formatNumber(value, decimals, locale);
    const QString mark = locale.decimalPoint();
    // Trailing zeros are trimmed only behind a decimal mark, so "120" keeps its zero; "12.00"
    // becomes "12".
    if (text.contains(mark)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(mark))
            text.chop(mark.size());
    }
    return text;
}

} // namespace

namespace {

// A stroke of a gram or two is a few hundredths of an ounce: one more place than grams take.
struct GunUnit
{
    // Multiplier from grams into the unit that name shows.
    double perGram;
    int decimals;
    QString name;
};

GunUnit gunUnit(UnitSystem units)
{
    return units == UnitSystem::Imperial ? GunUnit{gramsToOunces(1.0), 3, QStringLiteral("oz")}
                                         : GunUnit{1.0, 2, QStringLiteral("g")};
}

} // namespace

QString gunOutputText(double gramsPerStroke, UnitSystem units, const QLocale &locale)
{
    const GunUnit unit = gunUnit(units);
    return quantityText(gramsPerStroke * unit.perGram, unit.decimals, locale) + u' ' + unit.name;
}

QString gunSetting(int shots, double gramsPerStroke, UnitSystem units, const QLocale &locale)
{
    if (shots <= 0 || !positive(gramsPerStroke))
        return {};
    const GunUnit unit = gunUnit(units);
    return QStringLiteral("%1 × %2 = %3")
        .arg(QString::number(shots), gunOutputText(gramsPerStroke, units, locale),
             gunOutputText(shots * gramsPerStroke, units, locale));
}

double gramsPerGreasing(const LubricationPoint &p)
{
    // The stroke output is read only when isGunPoint holds for p.
    return isGunPoint(p) ? p.shots * *p.gunGramsPerStroke : 0.0;
}

QList<qsizetype> routePoints(const QList<LubricationPoint> &points, QDate today, int days)
{
    // A negative days counts as zero: only points due by today.
    const QDate last = today.addDays(std::max(0, days));
    QList<qsizetype> rows;
    for (qsizetype i = 0; i < points.size(); ++i) {
        if (points[i].dueDate.isValid() && points[i].dueDate <= last)
            rows.append(i);
    }
    struct Keys
    {
        QCollatorSortKey area, machine, tag;
    };
    // Sort keys are built once per row and looked up by row index, rather than collated again in
    // each comparison.
    const QCollator collator;
    std::map<qsizetype, Keys> keys;
    for (const qsizetype row : rows)
        keys.emplace(row, Keys{collator.sortKey(points[row].area), collator.sortKey(points[row].machine),
                               collator.sortKey(points[row].tag)});
    // Stable, so points equal on every key keep their order in points.
    std::stable_sort(rows.begin(), rows.end(), [&](qsizetype x, qsizetype y) {
        const Keys &a = keys.at(x);
        const Keys &b = keys.at(y);
        if (const int c = a.area.compare(b.area))
            return c < 0;
        // Being overdue ranks below area but above machine, so within an area the late points come
        // first.
        const bool xOverdue = points[x].dueDate < today;
        const bool yOverdue = points[y].dueDate < today;
        if (xOverdue != yOverdue)
            return xOverdue;
        if (const int c = a.machine.compare(b.machine))
            return c < 0;
        return a.tag.compare(b.tag) < 0;
    });
    return rows;
}

QList<LubricationPoint> labelPoints(const QList<LubricationPoint> &points, const QString &area)
{
    QList<LubricationPoint> chosen;
    for (const LubricationPoint &p : points) {
        if (area.isEmpty() || p.area.compare(area, Qt::CaseInsensitive) == 0)
            chosen << p;
    }
    // Plain string order here, not the collator the route uses.
    std::sort(chosen.begin(), chosen.end(), [](const LubricationPoint &a, const LubricationPoint &b) {
        return a.area != b.area ? a.area < b.area : a.tag < b.tag;
    });
    return chosen;
}

qsizetype pointOfScannedTag(const QList<LubricationPoint> &points, const QString &text)
{
    const QString tag = text.trimmed();
    if (tag.isEmpty())
        return -1;
    // An exact match returns at once; a caseless one counts only if it is unique. With tags "Ab"
    // and "AB", a scan of "ab" matches both and gives -1.
    qsizetype caseless = -1;
    int caselessCount = 0;
    for (qsizetype i = 0; i < points.size(); ++i) {
        if (points[i].tag == tag)
            return i;
        if (points[i].tag.compare(tag, Qt::CaseInsensitive) == 0) {
            caseless = i;
            ++caselessCount;
        }
    }
    return caselessCount == 1 ? caseless : -1;
}

DemandTable demandOf(const QList<LubricationPoint> &points, QDate today, int months)
{
    DemandTable table;
    months = std::clamp(months, 1, kMostMonths);
    const QDate first(today.year(), today.month(), 1);
    for (int m = 0; m < months; ++m)
        table.months.append(first.addMonths(m));
    const QDate end = first.addMonths(months); // the first day after the table
    // A date's index in the table. With first in month 11 of a year, month 2 of the next year
    // gives 12 + 2 - 11 = 3.
    const auto monthOf = [&](QDate day) {
        return (day.year() - first.year()) * 12 + day.month() - first.month();
    };

    std::map<std::pair<int, int>, QList<int>> cartridges; // (model, grease)
    std::map<int, QList<double>> grams;                   // grease
    for (const LubricationPoint &p : points) {
        // Also counted here: points whose running time is unknown, and gun points without shots.
        if (!p.dueDate.isValid() || !p.running.known() || (isGunPoint(p) && p.shots <= 0)) {
            ++table.withoutDueDate;
            continue;
        }
        // An overdue point counts as done today.
        QDate due = std::max(p.dueDate, today);
        // A point first due past the table is left out without being counted in withoutDueDate.
        if (due >= end)
            continue;
        QList<int> *counts = nullptr;
        QList<double> *mass = nullptr;
        if (isGunPoint(p)) {
            // The row is filled with zeros at first use so that indexing by month is valid; due
            // lies between today and end, so m is within 0 to months - 1.
            mass = &grams[p.input.Grease];
            if (mass->isEmpty())
                mass->fill(0.0, months);
        } else {
            counts = &cartridges[{static_cast<int>(p.input.Lubricator), p.input.Grease}];
            if (counts->isEmpty())
                counts->fill(0, months);
        }
        for (; due < end; due = dueDateOf(due, p.running)) {
            const int m = monthOf(due);
            if (counts != nullptr)
                ++(*counts)[m];
            else
                (*mass)[m] += gramsPerGreasing(p);
        }
    }
    // std::map iterates in key order, which gives the rows by model, then grease, as DemandTable
    // promises.
    for (const auto &[key, counts] : cartridges)
        table.cartridges.append({static_cast<LubricatorModel>(key.first), key.second, counts});
    for (const auto &[grease, mass] : grams)
        table.gunGrease.append({grease, mass});
    return table;
}

qint64 demandGrams(double grams)
{
    // For a sum of 12.000000000000002 the tolerance of 1.2e-8 brings it just under 12, and ceil
    // gives 12; 12.3 gives 13.
    return static_cast<qint64>(std::ceil(grams - kWholeTolerance * std::max(1.0, grams)));
}

QString demandCsv(const DemandTable &table, const QStringList &greaseNames)
{
    // A grease index outside greaseNames is written as its number.
    const auto greaseName = [&](int grease) {
        return grease >= 0 && grease < greaseNames.size() ? greaseNames[grease] : QString::number(grease);
    };
    QStringList header{QStringLiteral("Model"), QStringLiteral("Grease"), QStringLiteral("Unit")};
    for (const QDate &month : table.months)
        header << month.toString(QStringLiteral("yyyy-MM"));
    QString csv = csvLine(header);
    for (const CartridgeDemand &row : table.cartridges) {
        QStringList fields{modelName(row.model), greaseName(row.grease), QStringLiteral("cartridges")};
        for (const int count : row.perMonth)
            fields << QString::number(count);
        csv += csvLine(fields);
    }
    for (const GreaseDemand &row : table.gunGrease) {
        QStringList fields{QStringLiteral("grease gun"), greaseName(row.grease), QStringLiteral("g")};
        for (const double mass : row.perMonth)
            fields << QString::number(demandGrams(mass));
        csv += csvLine(fields);
    }
    return csv;
}
