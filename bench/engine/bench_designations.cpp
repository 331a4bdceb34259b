// The designation lookup as the window runs it on every key press: a full designation, one with a long
// suffix, one with suffixes the table does not know, one on a sleeve, the start of designations (the list
// the window offers; "N" starts the most of them) and one the table does not hold. The
// baseline is a single hash lookup of a basic designation in a table of the same size, the least any
// lookup by name costs.
#include "engine/designations.h"

#include <QHash>
#include <benchmark/benchmark.h>

namespace {

void BM_Baseline_HashLookup(benchmark::State &state)
{
    QHash<QString, qsizetype> keys;
    for (const Designation &d : allDesignations())
        keys.insert(d.basic, keys.size());
    const QString key = QStringLiteral("6215");
    for (auto _ : state) {
        benchmark::DoNotOptimize(keys.value(key, -1));
    }
}
BENCHMARK(BM_Baseline_HashLookup);

void lookUp(benchmark::State &state, const char *text)
{
    allDesignations(); // the table is built once, on first use
    const QString input = QString::fromLatin1(text);
    for (auto _ : state) {
        DesignationLookup lookup = lookUpDesignation(input);
        benchmark::DoNotOptimize(lookup);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(lookUp, found_6215, "6215");
BENCHMARK_CAPTURE(lookUp, found_with_suffixes, "NU 2212 ECM/P6/S1");
BENCHMARK_CAPTURE(lookUp, found_sealed, "6205-2RS1/C3");
BENCHMARK_CAPTURE(lookUp, found_unknown_suffix, "6206-2RS1/HC5C3WT");
BENCHMARK_CAPTURE(lookUp, found_on_sleeve, "22220 K/C3 + AH 320");
BENCHMARK_CAPTURE(lookUp, partial_621, "621");
BENCHMARK_CAPTURE(lookUp, partial_6, "6");
BENCHMARK_CAPTURE(lookUp, partial_N, "N");
BENCHMARK_CAPTURE(lookUp, unknown_inch, "R8-2RS");

} // namespace

BENCHMARK_MAIN();
