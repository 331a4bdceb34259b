#pragma once

// The one way from the current inputs to the results. The window keeps one CalcResult and passes it
// again on every change: a run before the window's first activation only refreshes the warnings and
// appends the speed and ambient notes, leaving the rest as it was.

#include "engine/definitions.h"

#include <QLocale>

void recalculate(const CalcInput &in, bool activated, CalcResult &r,
                 const QLocale &locale = QLocale::system());
