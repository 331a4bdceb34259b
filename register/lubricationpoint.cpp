/*
 * Turns a calculation into a register point and keeps its dates. pointFromCalculation fills the
 * setting, feed rate, running time and due date; recalculatePoint reruns the engine and copies
 * only those fields back; recordReplacement moves the due date on. dueStateOf classes a due date,
 * and the filter and sort use it.
 */
#include "register/lubricationpoint.h"

#include "engine/calculation.h"
#include "engine/dialdisplay.h"
#include "engine/lubricatorcatalogue.h"
#include "engine/recalculate.h"
#include "register/pointfields.h"
#include "register/round.h"

#include <QCollator>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

bool hasRateSetting(const CalcInput &in, const CalcResult &r)
{
    // A failed calculation, a rate above the maximum or a cycle too long leaves no rate to set, so
    // no running time follows.
    if (r.Status == ResultStatus::CalcFailed || r.Status == ResultStatus::RateAboveMaximum ||
        r.Status == ResultStatus::CycleTooLong)
        return false;
    // A pump is set by its pause: without one it has no setting.
    return lubricatorOf(in.Lubricator).setting != SettingKind::PumpCycle || r.PauseHours > 0;
}

// Whole days a setting runs, but grease does not keep for ever in a cartridge or a bearing: nothing runs
// longer than the longest a dial can be set to.
RunningTime cappedRunningTime(double days)
{
    RunningTime running;
    // 400 days gives 12 months and no days, and 200.7 gives 200 days. A negative count gives 0,
    // which known() treats as no running time.
    if (days > kLongestRunningDays)
        running.months = kLongestRunningMonths;
    else
        running.days = static_cast<int>(std::max(days, 0.0));
    return running;
}

} // namespace

bool isRateModel(LubricatorModel model)
{
    const Lubricator *lubricator = findLubricator(model);
    return lubricator != nullptr && setByRate(lubricator->setting);
}

double feedRateMlPerDay(const CalcInput &in, const CalcResult &r)
{
    // Qf is in ounces for imperial inputs and is brought to grams before the volume is taken.
    const double grams = in.Units == UnitSystem::Imperial ? ouncesToGrams(r.Qf) : r.Qf;
    return gramsToMillilitres(grams);
}

RunningTime runningTimeOf(const CalcInput &in, const CalcResult &r, std::optional<double> cartridgeMl)
{
    RunningTime running;
    if (r.Status == ResultStatus::CalcFailed)
        return running;
    if (!isRateModel(in.Lubricator)) {
        running.months = settingMonths(in.Lubricator, r.Setting);
        return running;
    }
    // !(x > 0) also turns away NaN. Without a positive cartridge, a rate model has no running time
    // and so no due date.
    if (!cartridgeMl || !(*cartridgeMl > 0) || !hasRateSetting(in, r))
        return running;
    // What the unit is set to take, not the demand: the badge's rate is rounded to the unit's steps
    // (up to its lowest rate), and a pump's cycle feeds every outlet from the one cartridge.
    const double rate = deliveredMlPerDay(in, r);
    if (!(rate > 0))
        return running;
    // For example, 250 ml at 0.8 ml a day gives floor(312.5) = 312 days; 500 ml at 1.2 gives 416
    // days, cut to 12 months.
    return cappedRunningTime(std::floor(*cartridgeMl / rate));
}

bool gunOutputAccepted(double gramsPerStroke)
{
    return gramsPerStroke >= kLeastGunGramsPerStroke && gramsPerStroke <= kMostGunGramsPerStroke;
}

bool runningTimeCapped(const LubricationPoint &p)
{
    // Only gun and rate points count. A dial point's months are its setting, not a cut, so it is
    // never reported as capped.
    return (isGunPoint(p) || isRateModel(p.input.Lubricator)) &&
           (p.running.months > 0 || p.running.days > kLongestRunningDays);
}

QDate dueDateOf(QDate setDate, RunningTime running)
{
    if (!setDate.isValid() || !running.known())
        return {};
    // A gun point stored before its interval was cut still counts the days it was given.
    if (running.days > kLongestRunningDays)
        return setDate.addMonths(kLongestRunningMonths);
    // Set on 2024-01-31 with 1 month, the due date is 2024-02-29; 30 days from 2025-06-01 gives
    // 2025-07-01.
    return running.months > 0 ? setDate.addMonths(running.months) : setDate.addDays(running.days);
}

DueState dueStateOf(QDate dueDate, QDate today)
{
    if (!dueDate.isValid())
        return DueState::NoDueDate;
    const qint64 daysLeft = today.daysTo(dueDate);
    if (daysLeft < 0)
        return DueState::Overdue;
    // A due date of today has 0 days left and is due soon; 14 days left is still due soon, and 15
    // is later.
    return daysLeft <= kDueSoonDays ? DueState::DueSoon : DueState::Later;
}

LubricationPoint pointFromCalculation(const CalcInput &in, const CalcResult &r, QDate setDate,
                                      std::optional<double> cartridgeMl,
                                      std::optional<double> gunGramsPerStroke, const QLocale &locale)
{
    LubricationPoint p;
    p.input = in;
    if (gunGramsPerStroke) {
        p.gunGramsPerStroke = gunGramsPerStroke;
        p.setDate = setDate;
        // The gun point then keeps only its set date: no shots, no setting, no running time and no
        // due date.
        if (r.Status == ResultStatus::CalcFailed || r.Status == ResultStatus::NegativeInterval)
            return p;
        const double grams = in.Units == UnitSystem::Imperial ? ouncesToGrams(r.Gp) : r.Gp;
        p.shots = shotsPerRelubrication(grams, *gunGramsPerStroke).value_or(0);
        p.setting = gunSetting(p.shots, *gunGramsPerStroke, in.Units, locale);
        // Where gunIntervalDays gives nothing, the value is 0 days: an unknown running time, so
        // the point has no due date.
        p.running = cappedRunningTime(gunIntervalDays(static_cast<double>(r.Tfcorr), in.OpHours).value_or(0));
        p.dueDate = dueDateOf(setDate, p.running);
        return p;
    }
    // A cartridge is kept only for models set by a rate; for any other model the one given is
    // dropped.
    p.cartridgeMl = isRateModel(in.Lubricator) ? cartridgeMl : std::nullopt;
    p.setting = r.Dial.Text;
    // Each '|' in the dial text becomes a space, so the setting stands on one line.
    p.setting.replace(QLatin1Char('|'), QLatin1Char(' '));
    p.feedRateMl = r.Status == ResultStatus::CalcFailed ? 0 : feedRateMlPerDay(in, r);
    p.setDate = setDate;
    p.running = runningTimeOf(in, r, p.cartridgeMl);
    p.dueDate = dueDateOf(setDate, p.running);
    return p;
}

void recalculatePoint(LubricationPoint &p, QDate setDate, const QLocale &locale)
{
    CalcResult r;
    recalculate(p.input, true, r, locale);
    LubricationPoint fresh =
        pointFromCalculation(p.input, r, setDate, p.cartridgeMl, p.gunGramsPerStroke, locale);
    // Only the calculated fields are copied back; id, tag, area, designation, notes, history and
    // the server fields stay. Passing the gun output in keeps a gun point a gun point.
    p.shots = fresh.shots;
    p.cartridgeMl = fresh.cartridgeMl;
    p.setting = fresh.setting;
    p.feedRateMl = fresh.feedRateMl;
    p.setDate = fresh.setDate;
    p.running = fresh.running;
    p.dueDate = fresh.dueDate;
}

void recordReplacement(LubricationPoint &p, QDate day, const QString &note)
{
    // The entry records the setting that was in force. The running time is unchanged, so the new
    // due date is day plus that same time.
    p.history.append(Replacement{day, p.setting, note});
    p.setDate = day;
    p.dueDate = dueDateOf(day, p.running);
}

namespace {

bool stateMatches(StateFilter filter, DueState state)
{
    switch (filter) {
    case StateFilter::All:
        return true;
    case StateFilter::Overdue:
        return state == DueState::Overdue;
    case StateFilter::DueSoon:
        return state == DueState::DueSoon;
    case StateFilter::DueOrOverdue:
        return state == DueState::DueSoon || state == DueState::Overdue;
    case StateFilter::Later:
        return state == DueState::Later;
    case StateFilter::NoDueDate:
        return state == DueState::NoDueDate;
    }
    return true;
}

} // namespace

bool matchesFilter(const LubricationPoint &p, const PointFilter &filter, QDate today)
{
    // The area must equal the filter's, ignoring case; containing it is not enough.
    if (!filter.area.isEmpty() && p.area.compare(filter.area, Qt::CaseInsensitive) != 0)
        return false;
    if (!stateMatches(filter.state, dueStateOf(p.dueDate, today)))
        return false;
    const QString &text = filter.text;
    if (text.isEmpty())
        return true;
    for (const QString *field : {&p.tag, &p.area, &p.machine, &p.setting, &p.notes}) {
        if (field->contains(text, Qt::CaseInsensitive))
            return true;
    }
    return p.designation && p.designation->contains(text, Qt::CaseInsensitive);
}

QList<qsizetype> selectPoints(const QList<LubricationPoint> &points, const PointFilter &filter, QDate today,
                              int column, Qt::SortOrder order)
{
    const QList<RegisterColumn> &columns = registerColumns();
    const RegisterColumn *sortBy = column >= 0 && column < columns.size() ? &columns[column] : nullptr;
    QList<qsizetype> rows;
    rows.reserve(points.size());
    for (qsizetype i = 0; i < points.size(); ++i) {
        if (matchesFilter(points[i], filter, today))
            rows.append(i);
    }
    // Ties (a due date shared by hundreds of points) are broken by the tag as the language sorts it; its
    // sort key is made once a row rather than the tags compared afresh at every step.
    const QCollator collator;
    std::vector<std::optional<QCollatorSortKey>> tagKeys(static_cast<std::size_t>(points.size()));
    // Only matched rows get a key. The comparator sees only those rows, so every key it reads is
    // set.
    for (const qsizetype row : rows)
        tagKeys[static_cast<std::size_t>(row)].emplace(collator.sortKey(points[row].tag));
    std::stable_sort(rows.begin(), rows.end(), [&](qsizetype x, qsizetype y) {
        int c = sortBy != nullptr ? sortBy->compare(points[x], points[y]) : 0;
        if (c == 0)
            c = tagKeys[static_cast<std::size_t>(x)]->compare(*tagKeys[static_cast<std::size_t>(y)]);
        // Descending order reverses the tag tie-break too. Rows equal in column and tag keep their
        // index order.
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    return rows;
}
