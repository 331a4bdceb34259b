#pragma once

// The lubrication round: what the team carries through the plant. Grease-gun points beside the
// lubricators, the points to visit within a number of days in the order they are walked, and the
// cartridges and grease the coming months will take.
//
// A grease-gun point is greased by hand: the calculation's grease quantity given in strokes of a gun
// that was weighed (grams per stroke), every so many calendar days (the corrected interval over the
// hours the machine runs a day). A stroke more rather than a gram short: shots are rounded up; a day
// early rather than late: the interval is rounded down, at least one day, and, as a lubricator's setting,
// twelve months at most (register/lubricationpoint.h). A quotient that is whole stays whole although
// binary fractions (1.1 g over 0.1 g a stroke) land a hair beside it.

#include "register/lubricationpoint.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>

// Strokes of a gun delivering gramsPerStroke for greaseGrams; none where either is not a positive
// number or the strokes would not fit in an int.
std::optional<int> shotsPerRelubrication(double greaseGrams, double gramsPerStroke);

// Calendar days between greasings; none where either is not a positive number.
std::optional<int> gunIntervalDays(double correctedIntervalHours, double hoursPerDay);

// A gun's output per stroke with the places it needs: "0.05 g", "1.5 g", "12 g", in ounces where units
// show grease in ounces.
QString gunOutputText(double gramsPerStroke, UnitSystem units, const QLocale &locale);

// A gun point's setting: "12 × 0.7 g = 8.4 g", the shots, the output of a stroke and what they deliver,
// in ounces where the point's units show grease in ounces; empty without shots.
QString gunSetting(int shots, double gramsPerStroke, UnitSystem units, const QLocale &locale);

// The grams one greasing of p takes (its shots times the gun's output); 0 for a lubricator point.
double gramsPerGreasing(const LubricationPoint &p);

// --- The route ---

// Indexes into points of those due on or before today + days, in the order the round walks them: by area,
// within an area the overdue ones first, then by machine and tag, as the language sorts them. Points
// without a due date are not on a route.
QList<qsizetype> routePoints(const QList<LubricationPoint> &points, QDate today, int days);

// The points of area (any letter case; empty: every area) in the order their labels are printed: by
// area, then tag.
QList<LubricationPoint> labelPoints(const QList<LubricationPoint> &points, const QString &area);

// The index of the point a scanned tag names: the one whose tag is text exactly (blanks around it aside, as
// a scanner may send them), else the only one that differs from it in letter case alone; -1 for none.
qsizetype pointOfScannedTag(const QList<LubricationPoint> &points, const QString &text);

// --- Demand ---

// Cartridges of one model filled with one grease, per month.
struct CartridgeDemand
{
    LubricatorModel model = LubricatorModel::KGS125;
    int grease = 0;      // CalcInput::Grease
    QList<int> perMonth; // as many as the table's months
    bool operator==(const CartridgeDemand &) const = default;
};

// Grams of one grease the gun points take, per month.
struct GreaseDemand
{
    int grease = 0;
    QList<double> perMonth;
    bool operator==(const GreaseDemand &) const = default;
};

struct DemandTable
{
    QList<QDate> months;               // the first day of each month, the current month first
    QList<CartridgeDemand> cartridges; // by model, then grease
    QList<GreaseDemand> gunGrease;     // by grease
    int withoutDueDate = 0;            // points left out: nothing says when they need grease
};

// What points need over the current month and the months after it (months in all, 1 to 120): every
// replacement or greasing that comes due, each next one counted from the day the one before it was due,
// as recording it on its day would set it. An overdue point counts in the current month as done today.
DemandTable demandOf(const QList<LubricationPoint> &points, QDate today, int months);

// Grams of the demand as the table shows them: whole grams, rounded up (a gun short of grease halfway
// through the round is no round), a sum that lands a hair above a whole gram staying on it.
qint64 demandGrams(double grams);

// The table as CSV: a header row (Model, Grease, then each month as yyyy-MM), a row per model and
// grease, then a row per grease of the gun points in grams (Model "grams"). greaseNames: the grease
// items as the window lists them.
QString demandCsv(const DemandTable &table, const QStringList &greaseNames);
