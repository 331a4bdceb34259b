#pragma once

// A lubrication point of the register: one lubricator on one bearing of a plant, the calculation that
// gave its setting, when it was set and when it runs empty.
//
// How long a setting lasts depends on the model. The dial models (KGS 60/125, KES 125/250) are set in
// months: the point is due that many calendar months after it was set (a 31st moves to the month's last
// day). The models set by a feed rate (KGS 400, KGS 1000) run for the cartridge's volume over the rate
// they are set to (which the badge shows, not the demand), twelve months at most; the calculation knows
// no cartridge volume of its own, so the point keeps the one the user gives, and without it has no due
// date.

#include "engine/definitions.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// Points due within this many days are shown as due soon.
inline constexpr int kDueSoonDays = 14;

struct RunningTime
{
    int months = 0; // dial models
    int days = 0;   // models set by a feed rate
    bool known() const { return months > 0 || days > 0; }
    bool operator==(const RunningTime &) const = default;
};

enum class DueState { NoDueDate = 0, Overdue = 1, DueSoon = 2, Later = 3 };

struct Replacement
{
    QDate date;
    QString setting;
    QString note;
    // Who recorded it, when: the server's user and clock; empty in a file.
    QString changedBy = {};
    QDateTime changedAt = {};
    // The entry as the user made it; who and when are the server's record of it.
    bool operator==(const Replacement &other) const
    {
        return date == other.date && setting == other.setting && note == other.note;
    }
};

struct LubricationPoint
{
    qint64 id = 0; // 0 until stored
    QString tag;   // unique in the register
    QString area;
    QString machine;
    std::optional<QString> designation;
    CalcInput input;                   // the 18 inputs, the method and the unit system
    QString setting;                   // the setting as calculated, as the badge shows it on one line
    double feedRateMl = 0;             // ml per day, as calculated
    std::optional<double> cartridgeMl; // models set by a feed rate
    // A grease-gun point: the gun's output per stroke in grams, as weighed; none for a lubricator point.
    std::optional<double> gunGramsPerStroke;
    int shots = 0; // a grease-gun point's strokes per greasing; 0 where the calculation gives none
    QDate setDate;
    RunningTime running;
    QDate dueDate; // invalid: none
    QString notes;
    QList<Replacement> history; // oldest first
    // On a server: the point's row version as read (0: not known, or a file), and who changed it last,
    // when.
    qint64 rowVersion = 0;
    QString changedBy;
    QDateTime changedAt;
};

// A point greased by hand with a gun rather than by a lubricator.
inline bool isGunPoint(const LubricationPoint &p)
{
    return p.gunGramsPerStroke.has_value();
}

// A hand gun gives a gram or two a stroke, a lever gun of a large bearing a dozen: an output outside these
// is a slip of the unit or of the scale, not a gun. New points are held to them; a register that holds
// another output from before keeps it.
inline constexpr double kLeastGunGramsPerStroke = 0.05;
inline constexpr double kMostGunGramsPerStroke = 20;

// Whether a gun's output per stroke, as weighed, is one a new point takes.
bool gunOutputAccepted(double gramsPerStroke);

// Models whose setting is a feed rate rather than a period.
bool isRateModel(LubricatorModel model);

// The longest a setting runs: a dial's longest setting. A cartridge set by a rate that would last longer
// runs this many months; no 12-month period is shorter than kLongestRunningDays.
inline constexpr int kLongestRunningMonths = 12;
inline constexpr int kLongestRunningDays = 365;

// The running time of the setting calculated in r for the inputs in: for the models set by a rate, the
// cartridge over what the unit is set to deliver, at most kLongestRunningMonths.

RunningTime runningTimeOf(const CalcInput &in, const CalcResult &r, std::optional<double> cartridgeMl);

// The feed rate of r in ml per day.
double feedRateMlPerDay(const CalcInput &in, const CalcResult &r);

// Whether p's cartridge would last, or its greasings could wait, longer than its running time, which was cut
// to kLongestRunningMonths.
bool runningTimeCapped(const LubricationPoint &p);

// The day a setting made on setDate runs out; invalid when the running time is not known.
QDate dueDateOf(QDate setDate, RunningTime running);

DueState dueStateOf(QDate dueDate, QDate today);

// A point for the calculation in and r, set on setDate: setting, feed rate, running time and due date.
// A grease-gun point (gunGramsPerStroke given) has no cartridge: its shots and its interval in days
// come from the grease quantity and the corrected interval as the window shows them, the interval at most
// kLongestRunningMonths as a lubricator's.
// Its setting says the shots and the grease they deliver, in the numbers of locale.
LubricationPoint pointFromCalculation(const CalcInput &in, const CalcResult &r, QDate setDate,
                                      std::optional<double> cartridgeMl,
                                      std::optional<double> gunGramsPerStroke = std::nullopt,
                                      const QLocale &locale = QLocale::system());

// Recalculates the setting, running time and due date of p from its inputs, set on setDate.
void recalculatePoint(LubricationPoint &p, QDate setDate, const QLocale &locale = QLocale::system());

// The cartridge was replaced on day: a history entry with the setting, and the due date moves on.
void recordReplacement(LubricationPoint &p, QDate day, const QString &note);

// --- Filtering and sorting, as the register window shows the points ---

enum class StateFilter { All = 0, Overdue = 1, DueSoon = 2, DueOrOverdue = 3, Later = 4, NoDueDate = 5 };

struct PointFilter
{
    QString text; // in the tag, area, machine, designation, setting or notes; any letter case
    QString area; // empty: every area
    StateFilter state = StateFilter::All;
};

bool matchesFilter(const LubricationPoint &p, const PointFilter &filter, QDate today);

// Indexes into points of those that match, sorted by column, an index into registerColumns()
// (register/pointfields.h); ties by tag.
QList<qsizetype> selectPoints(const QList<LubricationPoint> &points, const PointFilter &filter, QDate today,
                              int column, Qt::SortOrder order);
