#pragma once

// The Add dialog of the register window: what the user gives for a new point of the current
// calculation (tag, area, machine, designation, cartridge, a grease-gun point's output, notes). OK stays
// off while the details are not ones the register takes, and the dialog says why.

#include "engine/definitions.h"
#include "register/registerservice.h"

#include <optional>

class QWidget;

// The details, starting from start; nullopt when cancelled.
std::optional<PointDetails> askDetails(QWidget *parent, const CalcInput &input, const PointDetails &start);
