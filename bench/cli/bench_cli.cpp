// Rows per second of `relubra-calc --csv` against the engine alone on the same generated rows, and the
// batch's peak memory at two sizes: the batch streams, so 100,000 and 1,000,000 rows should need the same.
//
// BM_Baseline_Recalculate runs Recalculate in this process over the rows the batch reads, so the ratio of
// BM_CliCsv/1000000 to it is what reading, checking and writing the CSV add to the calculation. Both are
// timed in CPU seconds (the calculator's own, from the kernel's accounting of the child), which a busy
// machine disturbs far less than the clock; items_per_second is rows per CPU second, wall_rows_per_s
// rows per second of the clock.

#include "bench/cli/batchrun.h"
#include "engine/recalculate.h"
#include "text/stringtable.h"

#include <QCoreApplication>
#include <QDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace {

void BM_Baseline_Recalculate(benchmark::State &state)
{
    const auto rows = static_cast<int>(state.range(0));
    const QLocale c = QLocale::c();
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        RowGenerator generator;
        for (int row = 0; row < rows; ++row) {
            const CalcInput in = generator.next();
            CalcResult r;
            recalculate(in, true, r, c);
            benchmark::DoNotOptimize(r);
        }
    }
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    state.SetItemsProcessed(state.iterations() * rows);
    // The same counters as the batch's (the CSV report needs them in every row); memory is this process's.
    state.counters["wall_rows_per_s"] = static_cast<double>(state.iterations() * rows) / wallSeconds;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_kB"] = static_cast<double>(usage.ru_maxrss);
}
BENCHMARK(BM_Baseline_Recalculate)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5);

void BM_CliCsv(benchmark::State &state)
{
    const auto rows = static_cast<int>(state.range(0));
    const std::string csv = csvFile(rows);
    if (csv.empty()) {
        state.SkipWithError("the rows could not be written");
        return;
    }
    long maxRssKb = 0;
    double wallSeconds = 0;
    for (auto _ : state) {
        const RunResult run = runCalculator({"--csv", csv});
        if (!run.ok) {
            state.SkipWithError("relubra-calc failed");
            return;
        }
        state.SetIterationTime(run.cpuSeconds);
        wallSeconds += run.wallSeconds;
        maxRssKb = std::max(maxRssKb, run.maxRssKb);
    }
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["wall_rows_per_s"] = static_cast<double>(state.iterations() * rows) / wallSeconds;
    state.counters["peak_kB"] = static_cast<double>(maxRssKb);
}
BENCHMARK(BM_CliCsv)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime();

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    return runBenchmarks(argc, argv, "bench_cli");
}
