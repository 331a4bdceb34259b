// From a change of the speed spin edit to the result fields updated, in-process, against a baseline of
// the same spin-edit change with no handler behind it.
#include "TfrmMain.h"
#include "rlStrings.h"

#include <QApplication>
#include <QSpinBox>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_Baseline_SpinChange(benchmark::State &state)
{
    QSpinBox spin;
    spin.setRange(0, 10000);
    int value = 0;
    for (auto _ : state) {
        spin.setValue(1000 + (++value % 2000));
        benchmark::DoNotOptimize(spin.value());
    }
}
BENCHMARK(BM_Baseline_SpinChange);

void BM_SpeedChangeToResults(benchmark::State &state)
{
    TStringTable table;
    table.LoadLanguageFile(QStringLiteral(RELUBRA_LANGUAGE_FILE));
    SetStringTable(&table);
    QTemporaryDir dir;
    TfrmMain window(false, dir.filePath(QStringLiteral("relubra.INI")));
    window.FormActivate();
    auto *speed = window.findChild<QSpinBox *>(QStringLiteral("spedSpeed"));
    int value = 0;
    for (auto _ : state) {
        speed->setValue(1000 + (++value % 2000));
        benchmark::DoNotOptimize(window.result().Qf);
    }
    SetStringTable(nullptr);
}
BENCHMARK(BM_SpeedChangeToResults);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
