/*
 * Runs one round task on a register that it only reads: the route list (CSV on standard output, or
 * PDF), the labels PDF, or the cartridge demand CSV. They are tried in that order.
 * roundRequestProblem checks the options on their own beforehand. runRound treats a request with
 * neither route days nor a labels path as a demand request, taking demandMonths as given, so it
 * expects a request for which any() holds. Every failure returns 2, with a message on standard
 * error prefixed by the program's name.
 */
#include "cli/round.h"

#include "register/registerservice.h"
#include "register/round.h"
#include "reports/calculationsheet.h"
#include "reports/printing.h"
#include "reports/roundsheets.h"
#include "settings/version.h"
#include "text/savefile.h"
#include "text/stringtable.h"

#include <QDate>
#include <cstdio>

namespace {

constexpr int kExitUsage = 2;
const QString kFont = QStringLiteral("Arial");

// Reports and returns the exit status in one step, so callers can write return failed(...).
int failed(const QString &message)
{
    std::fprintf(stderr, "relubra-calc: %s\n", qPrintable(message));
    return kExitUsage;
}

// Writes the bytes as UTF-8 whatever the terminal's locale.
void writeOut(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
}

int route(const QList<LubricationPoint> &points, const RoundRequest &request, QDate today)
{
    const RouteList list = routeListOf(points, today, *request.routeDays, programTitle());
    if (request.pdfPath.isEmpty()) {
        writeOut(routeListCsv(list));
        return 0;
    }
    writeRouteList(request.pdfPath, list, kFont, sheetPageSize(paperLocale()));
    return 0;
}

// An empty selection is an error whose message tells apart an empty register from an area with no
// points.
int labels(const QList<LubricationPoint> &points, const RoundRequest &request)
{
    QList<RoundPoint> chosen;
    for (const LubricationPoint &p : labelPoints(points, request.area))
        chosen << roundPointOf(p);
    if (chosen.isEmpty())
        return failed(
            request.area.isEmpty()
                ? QStringLiteral("the register holds no point to label")
                : QStringLiteral("no point of the register is in the area \"%1\"").arg(request.area));
    // An explicit --format wins. Otherwise the locale's paper decides: Letter when the sheet page
    // size is Letter, A4 for anything else.
    const LabelFormat format = request.labelFormat == QStringLiteral("letter")     ? LabelFormat::Letter
                               : request.labelFormat == QStringLiteral("a4")       ? LabelFormat::A4
                               : sheetPageSize(paperLocale()) == QPageSize::Letter ? LabelFormat::Letter
                                                                                   : LabelFormat::A4;
    writeLabels(request.labelsPath, chosen, format, kFont, programTitle());
    return 0;
}

} // namespace

// Checks run in order and only the first failing one is reported.
QString roundRequestProblem(const RoundRequest &request)
{
    if (request.count() > 1)
        return QStringLiteral("--route, --labels and --demand go one at a time");
    if (!request.pdfPath.isEmpty() && !request.routeDays)
        return QStringLiteral("--pdf FILE is the route list's (--route DAYS)");
    if ((!request.labelFormat.isEmpty() || !request.area.isEmpty()) && request.labelsPath.isEmpty())
        return QStringLiteral("--format and --area are the labels' (--labels FILE.pdf)");
    if (!request.labelFormat.isEmpty() && request.labelFormat != QStringLiteral("a4") &&
        request.labelFormat != QStringLiteral("letter"))
        return QStringLiteral("--format is a4 or letter, not \"%1\"").arg(request.labelFormat);
    return {};
}

int runRound(const QString &registerPath, const RoundRequest &request)
{
    // The date is read once, so the route list or demand is built for a single day.
    const QDate today = QDate::currentDate();
    try {
        const auto read = RegisterService::readPoints(RegisterSource{registerPath, std::nullopt});
        if (!read)
            return failed(read.problem().text);
        const QList<LubricationPoint> &points = *read;
        if (request.routeDays)
            return route(points, request, today);
        if (!request.labelsPath.isEmpty())
            return labels(points, request);
        const DemandTable table = demandOf(points, today, *request.demandMonths);
        writeOut(demandCsv(table, roundGreaseNames()));
        // Points without a due date are left out of the table and only reported; the exit status
        // stays 0.
        if (table.withoutDueDate > 0)
            std::fprintf(stderr, "relubra-calc: %d points without a due date are not counted\n",
                         table.withoutDueDate);
        return 0;
    } catch (const FileWriteError &error) {
        return failed(QStringLiteral("cannot write %1").arg(error.fileName()));
    } catch (const PrintError &error) {
        return failed(QString::fromUtf8(error.what()));
    }
}
