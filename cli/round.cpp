#include "cli/round.h"

#include "register/registerstore.h"
#include "register/round.h"
#include "reports/calculationsheet.h"
#include "reports/printing.h"
#include "reports/roundsheets.h"
#include "settings/version.h"
#include "text/savefile.h"
#include "text/stringtable.h"

#include <QDate>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kExitUsage = 2;
const QString kFont = QStringLiteral("Arial");

int failed(const QString &message)
{
    std::fprintf(stderr, "relubra-calc: %s\n", qPrintable(message));
    return kExitUsage;
}

void writeOut(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
}

RoundPoint roundPointOf(const LubricationPoint &p)
{
    return roundPoint(p.tag, p.area, p.machine, p.input.Lubricator, p.setting,
                      isGunPoint(p) ? std::optional<int>(p.shots) : std::nullopt, p.input.Grease, p.setDate,
                      p.dueDate);
}

int route(const QList<LubricationPoint> &points, const RoundRequest &request, QDate today)
{
    RouteList list{today, *request.routeDays, {}, programTitle()};
    for (const qsizetype i : routePoints(points, today, *request.routeDays))
        list.points << roundPointOf(points[i]);
    if (request.pdfPath.isEmpty()) {
        writeOut(routeListCsv(list));
        return 0;
    }
    writeRouteList(request.pdfPath, list, kFont, sheetPageSize(paperLocale()));
    return 0;
}

int labels(const QList<LubricationPoint> &points, const RoundRequest &request)
{
    QList<RoundPoint> chosen;
    for (const LubricationPoint &p : points) {
        if (request.area.isEmpty() || p.area.compare(request.area, Qt::CaseInsensitive) == 0)
            chosen << roundPointOf(p);
    }
    if (chosen.isEmpty())
        return failed(
            request.area.isEmpty()
                ? QStringLiteral("the register holds no point to label")
                : QStringLiteral("no point of the register is in the area \"%1\"").arg(request.area));
    std::sort(chosen.begin(), chosen.end(), [](const RoundPoint &a, const RoundPoint &b) {
        return a.area != b.area ? a.area < b.area : a.tag < b.tag;
    });
    const LabelFormat format = request.labelFormat == QStringLiteral("letter")     ? LabelFormat::Letter
                               : request.labelFormat == QStringLiteral("a4")       ? LabelFormat::A4
                               : sheetPageSize(paperLocale()) == QPageSize::Letter ? LabelFormat::Letter
                                                                                   : LabelFormat::A4;
    writeLabels(request.labelsPath, chosen, format, kFont, programTitle());
    return 0;
}

} // namespace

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
    const QDate today = QDate::currentDate();
    try {
        const RegisterStore store(registerPath, RegisterStore::OpenMode::ReadOnly);
        const QList<LubricationPoint> points = store.points();
        if (request.routeDays)
            return route(points, request, today);
        if (!request.labelsPath.isEmpty())
            return labels(points, request);
        const DemandTable table = demandOf(points, today, *request.demandMonths);
        writeOut(demandCsv(table, roundGreaseNames()));
        if (table.withoutDueDate > 0)
            std::fprintf(stderr, "relubra-calc: %d points without a due date are not counted\n",
                         table.withoutDueDate);
        return 0;
    } catch (const RegisterError &error) {
        return failed(QString::fromUtf8(error.what()));
    } catch (const FileWriteError &error) {
        return failed(QStringLiteral("cannot write %1").arg(error.fileName()));
    } catch (const PrintError &error) {
        return failed(QString::fromUtf8(error.what()));
    }
}
