#include "register/lubricationpoint.h"

#include "engine/calculation.h"
#include "engine/dialdisplay.h"
#include "engine/lubricatorcatalogue.h"
#include "engine/recalculate.h"
#include "register/pointfields.h"

#include <algorithm>
#include <cmath>

namespace {

bool hasRateSetting(const CalcInput &in, const CalcResult &r)
{
    if (r.Status == ResultStatus::CalcFailed || r.Status == ResultStatus::RateAboveMaximum ||
        r.Status == ResultStatus::CycleTooLong)
        return false;
    // A pump is set by its pause: without one it has no setting.
    return lubricatorOf(in.Lubricator).setting != SettingKind::PumpCycle || r.PauseHours > 0;
}

} // namespace

bool isRateModel(LubricatorModel model)
{
    const Lubricator *lubricator = findLubricator(model);
    return lubricator != nullptr && setByRate(lubricator->setting);
}

double feedRateMlPerDay(const CalcInput &in, const CalcResult &r)
{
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
    if (!cartridgeMl || !(*cartridgeMl > 0) || !hasRateSetting(in, r))
        return running;
    // A model with a lowest rate runs at no less, however small the demand (its badge shows the same floor).
    const double rate = std::max(feedRateMlPerDay(in, r), lubricatorOf(in.Lubricator).lowestRateMl);
    if (!(rate > 0))
        return running;
    // Whole days the cartridge lasts; capped so that a tiny rate cannot overflow the date arithmetic.
    const double days = std::floor(*cartridgeMl / rate);
    running.days = static_cast<int>(std::clamp(days, 0.0, 3650.0 * 10));
    return running;
}

QDate dueDateOf(QDate setDate, RunningTime running)
{
    if (!setDate.isValid() || !running.known())
        return {};
    return running.months > 0 ? setDate.addMonths(running.months) : setDate.addDays(running.days);
}

DueState dueStateOf(QDate dueDate, QDate today)
{
    if (!dueDate.isValid())
        return DueState::NoDueDate;
    const qint64 daysLeft = today.daysTo(dueDate);
    if (daysLeft < 0)
        return DueState::Overdue;
    return daysLeft <= kDueSoonDays ? DueState::DueSoon : DueState::Later;
}

LubricationPoint pointFromCalculation(const CalcInput &in, const CalcResult &r, QDate setDate,
                                      std::optional<double> cartridgeMl)
{
    LubricationPoint p;
    p.input = in;
    p.cartridgeMl = isRateModel(in.Lubricator) ? cartridgeMl : std::nullopt;
    p.setting = r.Dial.Text;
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
    LubricationPoint fresh = pointFromCalculation(p.input, r, setDate, p.cartridgeMl);
    p.cartridgeMl = fresh.cartridgeMl;
    p.setting = fresh.setting;
    p.feedRateMl = fresh.feedRateMl;
    p.setDate = fresh.setDate;
    p.running = fresh.running;
    p.dueDate = fresh.dueDate;
}

void recordReplacement(LubricationPoint &p, QDate day, const QString &note)
{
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
    std::stable_sort(rows.begin(), rows.end(), [&](qsizetype x, qsizetype y) {
        const LubricationPoint &a = points[x];
        const LubricationPoint &b = points[y];
        int c = sortBy != nullptr ? sortBy->compare(a, b) : 0;
        if (c == 0)
            c = a.tag.localeAwareCompare(b.tag);
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    return rows;
}
