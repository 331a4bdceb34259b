#pragma once

// The page of the Calculations tab. It explains how the program calculates and does not depend on the
// inputs: its 35 texts come from the language file with their own HTML markup, inside a fixed frame.

#include <QStringList>

inline constexpr int kCalcReportTexts = 35;

// The page's lines in the current language: six head lines, one line per report text (an entry "-"
// gives an empty line), two tail lines.
QStringList calcReportLines();
