// The round's printouts for 1,000 points: the route list (the points chosen and ordered as the register
// does, then written as PDF) and their labels on A4 sheets, against one calculation sheet written the
// same way, the baseline.

#include "engine/recalculate.h"
#include "register/round.h"
#include "reports/calculationsheet.h"
#include "reports/roundsheets.h"
#include "text/stringtable.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kPoints = 1000;
const QString kFont = QStringLiteral("Arial");
const QDate kToday(2026, 1, 10);

QTemporaryDir &workDir()
{
    static QTemporaryDir dir;
    return dir;
}

// Forty areas, machines of a few points each, due from a week ago to seven weeks ahead; every fifth a
// grease-gun point.
QList<LubricationPoint> points()
{
    QList<LubricationPoint> list;
    for (int i = 0; i < kPoints; ++i) {
        LubricationPoint p;
        p.tag = QStringLiteral("P-%1").arg(i, 4, 10, QLatin1Char('0'));
        p.area = QStringLiteral("Area %1").arg(i % 40);
        p.machine = QStringLiteral("Machine %1").arg(i / 3);
        p.setting = QStringLiteral("6");
        p.running.months = 6;
        p.dueDate = kToday.addDays(-7 + (i * 7919) % 56);
        p.setDate = p.dueDate.addMonths(-6);
        if (i % 5 == 0) {
            p.gunGramsPerStroke = 1.5;
            p.shots = 8;
        }
        list << p;
    }
    return list;
}

void BM_Baseline_CalculationSheet(benchmark::State &state)
{
    CalcResult r;
    recalculate(CalcInput{}, true, r);
    const CalculationSheet sheet = buildCalculationSheet(CalcInput{}, r, SheetContext{});
    const QString path = workDir().filePath(QStringLiteral("sheet.pdf"));
    for (auto _ : state)
        writeCalculationSheet(path, sheet, kFont, QPageSize::A4);
}
BENCHMARK(BM_Baseline_CalculationSheet)->Unit(benchmark::kMillisecond)->Repetitions(3);

void BM_RouteList1000(benchmark::State &state)
{
    const QList<LubricationPoint> all = points();
    const QString path = workDir().filePath(QStringLiteral("route.pdf"));
    for (auto _ : state) {
        writeRouteList(path, routeListOf(all, kToday, 60, QStringLiteral("Relubra")), kFont, QPageSize::A4);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_RouteList1000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void BM_Labels1000(benchmark::State &state)
{
    const QList<LubricationPoint> all = points();
    const QString path = workDir().filePath(QStringLiteral("labels.pdf"));
    for (auto _ : state) {
        QList<RoundPoint> labels;
        for (const LubricationPoint &p : all)
            labels << roundPointOf(p);
        writeLabels(path, labels, LabelFormat::A4, kFont, QStringLiteral("Relubra"));
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_Labels1000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    StringTable table;
    if (!table.loadLanguageFile(QStringLiteral(RELUBRA_LANGUAGE_FILE)) ||
        !table.selectLanguageByName(QStringLiteral("English")))
        return 1;
    setStringTable(&table);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
