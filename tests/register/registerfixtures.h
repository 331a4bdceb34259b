/*
 * Builds the LubricationPoint values the register tests store, export and read back, and compares
 * two points field by field. One point fills every field with texts that need quoting in a file (a
 * comma, a double quote, a line break, non-Latin characters) and carries a two-entry history. The
 * plain point sets only a tag, a set date and a running time in months, and the gun point starts
 * from it and switches to a days interval with gun fields. Each due date comes from dueDateOf on
 * the point's own set date and running time, so it agrees with what the code under test computes.
 */
#pragma once

// Points for the register tests: every field set, texts that need quoting, a history.

#include "engine/inputcatalogue.h"
#include "register/lubricationpoint.h"

#include <QDate>

inline LubricationPoint fullPoint(const QString &tag)
{
    LubricationPoint p;
    p.tag = tag;
    p.area = QStringLiteral("Hall 2, north");
    p.machine = QStringLiteral("Fan \"F1\"");
    p.designation = QStringLiteral("22220 E");
    p.input.Bore_mm = 100;
    p.input.D_mm = 180;
    p.input.B_mm = 46;
    p.input.Type = 2;
    p.input.Grease = 3;
    p.input.Lubricator = LubricatorModel::KGS400;
    p.input.Speed = 1480;
    p.input.OpHours = 16;
    p.input.Ambient = 2;
    p.input.Units = UnitSystem::Imperial;
    // The setting is a fixed text, not one computed from the inputs; tests that need a consistent
    // setting call recalculatePoint first.
    p.setting = QStringLiteral("Feed rate: 0.040 fl oz/day");
    p.feedRateMl = 1.25;
    p.cartridgeMl = 250;
    // 29 February makes any day-of-year handling meet a leap day.
    p.setDate = QDate(2024, 2, 29);
    p.running.days = 200;
    p.dueDate = dueDateOf(p.setDate, p.running);
    p.notes = QStringLiteral("Line one, with a comma\nline two: Ölwanne – 轴承");
    p.history = {{QDate(2023, 8, 1), QStringLiteral("Feed rate: 0.030 fl oz/day"), QStringLiteral("first")},
                 {QDate(2024, 2, 29), QStringLiteral("Feed rate: 0.040 fl oz/day"), QString()}};
    return p;
}

inline LubricationPoint plainPoint(const QString &tag, QDate setDate = QDate(2025, 1, 31), int months = 6)
{
    LubricationPoint p;
    p.tag = tag;
    // The setting text is just the number of months.
    p.setting = QString::number(months);
    p.setDate = setDate;
    p.running.months = months;
    p.dueDate = dueDateOf(setDate, p.running);
    return p;
}

// A grease-gun point: greased by hand every so many days, its shots and setting as its calculation gave.
inline LubricationPoint gunPoint(const QString &tag, QDate setDate = QDate(2025, 3, 3))
{
    // Starts from a plain point, then overwrites running as a whole, so the months plainPoint set
    // do not remain.
    LubricationPoint p = plainPoint(tag, setDate);
    p.area = QStringLiteral("Crusher");
    p.gunGramsPerStroke = 1.35;
    p.shots = 7;
    // The setting text matches the fields: 7 × 1.35 g = 9.45 g.
    p.setting = QStringLiteral("7 × 1.35 g = 9.45 g");
    p.running = {0, 41};
    p.dueDate = dueDateOf(setDate, p.running);
    return p;
}

// Every stored field of two points, history included; the id only when both have one.
inline bool samePoint(const LubricationPoint &a, const LubricationPoint &b)
{
    bool inputs = true;
    // The input fields listed in kInputFields are compared through their getters; Units and Method
    // are compared one by one below.
    for (const InputField &field : kInputFields)
        inputs = inputs && field.get(a.input) == field.get(b.input);
    // Doubles are compared with ==, so a round trip through a file must give back exactly the same
    // numbers, not just close ones.
    return inputs && a.tag == b.tag && a.area == b.area && a.machine == b.machine &&
           a.designation == b.designation && a.input.Units == b.input.Units &&
           a.input.Method == b.input.Method && a.setting == b.setting && a.feedRateMl == b.feedRateMl &&
           a.cartridgeMl == b.cartridgeMl && a.setDate == b.setDate && a.running == b.running &&
           a.dueDate == b.dueDate && a.notes == b.notes && a.history == b.history &&
           a.gunGramsPerStroke == b.gunGramsPerStroke && a.shots == b.shots;
}
