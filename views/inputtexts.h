#pragma once

// The inputs of a calculation as words, the way the Dial Setting tab shows its choices: the bearing type,
// the grease, the bearing temperature band, the seven operating conditions as "caption: value" and the
// lubricator with its power source. A printed sheet and the command line take their words from here, so
// that what they say matches the window. Texts come from the current language; the unit labels from the
// unit system's labels (engine/definitions.h).

#include "engine/definitions.h"

#include <QStringList>

// The bearing types in list order: the standard method's fixed groups, or the v2 method's own words.
QStringList bearingTypeItems(CalcMethod method);
// The greases in list order; unspecified is the first item's text.
QStringList greaseItems(const QString &unspecified);

// The item of a list for a choice, or "?" where the list is empty; a choice outside it takes the nearest.
QString itemOf(const QStringList &items, int index);

// "<band word>: <from> <to-word> <to> <unit>" for the band of in.BrgOpTemp, without the window's padding.
QString bearingTemperatureText(const CalcInput &in);

// The seven conditions in the order of the window's condition bar, each "caption: value".
QStringList conditionLines(const CalcInput &in);

// The KGS 1000's power source and the number of outlets, as the window lists them.
QString powerSourceText(const CalcInput &in);
QString outletsText(const CalcInput &in);
