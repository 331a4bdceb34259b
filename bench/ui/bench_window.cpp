// From a change of the speed spin edit to the result fields updated, in-process, against a baseline of
// the same spin-edit change with no handler behind it.
#include "text/stringtable.h"
#include "ui/mainwindow.h"
#include "ui/pagetabs.h"

#include <QAction>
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

// The shipped texts and an activated main window with a settings file of its own.
struct ActivatedWindow
{
    ActivatedWindow()
    {
        table.loadLanguageFile(QStringLiteral(RELUBRA_LANGUAGE_FILE));
        setStringTable(&table);
        window.show();
        window.activateOnce();
    }
    ~ActivatedWindow() { setStringTable(nullptr); }

    StringTable table;
    QTemporaryDir dir;
    MainWindow window{false, dir.filePath(QStringLiteral("relubra.INI"))};
};

void BM_SpeedChangeToResults(benchmark::State &state)
{
    ActivatedWindow activated;
    MainWindow &window = activated.window;
    auto *speed = window.findChild<QSpinBox *>(QStringLiteral("spedSpeed"));
    int value = 0;
    for (auto _ : state) {
        speed->setValue(1000 + (++value % 2000));
        benchmark::DoNotOptimize(window.result().Qf);
    }
}
BENCHMARK(BM_SpeedChangeToResults);

// One language switch from the menu item to the last caption and the recalculation, alternating between
// German and Japanese. Argument 0: the window on its Dial Setting tab, so the two pages wait for their
// tabs; argument 1: both pages written and shown after each switch as well.
void BM_LanguageSwitch(benchmark::State &state)
{
    ActivatedWindow activated;
    MainWindow &window = activated.window;
    const QTemporaryDir &dir = activated.dir;
    auto *calc = window.findChild<CalculationsTab *>(QStringLiteral("tabCalc"));
    auto *chart = window.findChild<SelectionChartTab *>(QStringLiteral("tabSelChart"));
    calc->setPageFolder(dir.path());
    chart->setPageFolder(dir.path());
    QAction *languages[] = {window.findChild<QAction *>(QStringLiteral("miGerman")),
                            window.findChild<QAction *>(QStringLiteral("miJapanese"))};
    int switches = 0;
    for (auto _ : state) {
        window.onLanguageItemTriggered(languages[++switches % 2], Qt::NoModifier);
        if (state.range(0) == 1) {
            calc->buildCalcReport();
            chart->buildSelectionChart();
        }
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_LanguageSwitch)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Repetitions(50)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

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
