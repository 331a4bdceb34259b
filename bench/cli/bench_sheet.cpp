// The calculation sheet's cost: one sheet drawn and written in this process, one sheet from the command
// line (a start of relubra-calc with its fonts included), and a batch of 1,000 rows written with a sheet
// per row against the same rows written as CSV only, the baseline.
//
// The command-line runs are timed in the child's CPU seconds (the kernel's accounting), which a busy
// machine disturbs far less than the clock; items_per_second is rows (sheets) per CPU second.

#include "bench/cli/batchrun.h"
#include "engine/recalculate.h"
#include "reports/calculationsheet.h"
#include "text/stringtable.h"

#include <QDir>
#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

constexpr int kBatchRows = 1000;

// Times a run of the calculator; the folder of its sheets (if any) is emptied after each run.
void timeCalculator(benchmark::State &state, const std::vector<std::string> &arguments, int items,
                    const QString &sheets = {})
{
    for (auto _ : state) {
        const RunResult run = runCalculator(arguments);
        if (!run.ok) {
            state.SkipWithError("relubra-calc failed");
            return;
        }
        state.SetIterationTime(run.cpuSeconds);
        if (!sheets.isEmpty())
            QDir(sheets).removeRecursively();
    }
    state.SetItemsProcessed(state.iterations() * items);
}

void BM_Baseline_CsvBatch(benchmark::State &state)
{
    const std::string csv = csvFile(kBatchRows);
    timeCalculator(state, {"--csv", csv}, kBatchRows);
}
BENCHMARK(BM_Baseline_CsvBatch)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime();

void BM_SheetsBatch(benchmark::State &state)
{
    const std::string csv = csvFile(kBatchRows);
    const QString sheets = QDir(workDir().path()).filePath(QStringLiteral("sheets"));
    timeCalculator(state, {"--csv", csv, "--sheets", sheets.toStdString()}, kBatchRows, sheets);
}
BENCHMARK(BM_SheetsBatch)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseManualTime();

void BM_OneSheetFromCommandLine(benchmark::State &state)
{
    const QString sheets = QDir(workDir().path()).filePath(QStringLiteral("one"));
    QDir().mkpath(sheets);
    timeCalculator(state, {"--sheet", QDir(sheets).filePath(QStringLiteral("sheet.pdf")).toStdString()}, 1);
}
BENCHMARK(BM_OneSheetFromCommandLine)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();

// One sheet as the window makes it: the texts built from the result, drawn and written all or nothing.
void BM_OneSheetInProcess(benchmark::State &state)
{
    const QString path = QDir(workDir().path()).filePath(QStringLiteral("inprocess.pdf"));
    CalcInput in;
    CalcResult r;
    recalculate(in, true, r, QLocale::c());
    SheetContext context;
    context.programTitle = QStringLiteral("Relubra");
    context.locale = QLocale::c();
    for (auto _ : state)
        writeCalculationSheet(path, buildCalculationSheet(in, r, context), QStringLiteral("Arial"),
                              QPageSize::A4);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OneSheetInProcess)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char *argv[])
{
    // The sheets need fonts, and no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return runBenchmarks(argc, argv, "bench_sheet");
}
