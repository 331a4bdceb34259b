#pragma once

// The round from the command line: the route list, the labels and the cartridge demand of a register,
// as the register window makes them.

#include <QString>
#include <optional>

struct RoundRequest
{
    std::optional<int> routeDays;    // --route DAYS
    QString pdfPath;                 // --pdf FILE: the route list as PDF instead of CSV on standard output
    QString labelsPath;              // --labels FILE.pdf
    QString labelFormat;             // --format a4|letter; empty: the paper of the locale
    QString area;                    // --area NAME: the labels of that area only
    std::optional<int> demandMonths; // --demand MONTHS

    bool any() const { return routeDays || !labelsPath.isEmpty() || demandMonths; }
    int count() const
    {
        return int(routeDays.has_value()) + int(!labelsPath.isEmpty()) + int(demandMonths.has_value());
    }
};

// What is wrong with the request's own options; empty when nothing.
QString roundRequestProblem(const RoundRequest &request);

// Runs the request on the register at registerPath (a file or a server's URI), only reading it. Returns
// the exit status: 0, or 2 with the reason on standard error.
int runRound(const QString &registerPath, const RoundRequest &request);
