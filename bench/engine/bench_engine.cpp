// One calculation of each method against a baseline of the exponential that the standard method
// cannot avoid, so that the ratio says how much the rest of the calculation costs.
#include "engine/calculation.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

CalcInput typicalBearing(CalcMethod method)
{
    CalcInput in;
    in.Bore_mm = 100;
    in.D_mm = 180;
    in.B_mm = 46;
    in.Speed = 1500;
    in.OpHours = 16;
    in.Method = method;
    return in;
}

void BM_Baseline_Exp(benchmark::State &state)
{
    double x = -0.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(std::exp(x) * 30000);
    }
}
BENCHMARK(BM_Baseline_Exp);

void BM_CalcStandard(benchmark::State &state)
{
    CalcInput in = typicalBearing(CalcMethod::Standard);
    CalcResult r;
    for (auto _ : state) {
        benchmark::DoNotOptimize(in);
        benchmark::DoNotOptimize(calcStandard(in, r));
    }
}
BENCHMARK(BM_CalcStandard);

void BM_CalcV2(benchmark::State &state)
{
    CalcInput in = typicalBearing(CalcMethod::V2);
    CalcResult r;
    for (auto _ : state) {
        benchmark::DoNotOptimize(in);
        benchmark::DoNotOptimize(calcV2(in, r));
    }
}
BENCHMARK(BM_CalcV2);

} // namespace

BENCHMARK_MAIN();
