#pragma once

// The due list as it is printed: the points overdue or due within kDueSoonDays days, by due date, as an
// HTML table with the state spelled out (a printout in black and white still tells overdue from due).

#include "register/lubricationpoint.h"

#include <QList>
#include <QString>

// The points of points that are overdue or due soon on today, by due date, then tag.
QList<LubricationPoint> duePoints(const QList<LubricationPoint> &points, QDate today);

// The interface language's name of a point's state.
QString dueStateText(DueState state);
// The same for a point on today, naming a running time cut to the longest there is.
QString dueStateText(const LubricationPoint &p, QDate today);
// text, and "(12 months at most)" after it where p's running time was cut to the longest there is.
QString withCapNoted(const QString &text, const LubricationPoint &p);

// What greases p, in the interface language: its lubricator's model, or a grease gun.
QString lubricatorText(const LubricationPoint &p);

// The page: a title with the date, then one row a point. Texts from the interface language; every value
// escaped.
QString dueListHtml(const QList<LubricationPoint> &points, QDate today);
