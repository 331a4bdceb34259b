// A register of 10,000 lubrication points: opening it (the store and its points), filtering it, and the
// register window from opening to its table laid out. The baseline is the same opening of an empty
// register, measured in the same run.
#include "engine/lubricatorcatalogue.h"
#include "register/lubricationpoint.h"
#include "register/pointfields.h"
#include "register/registerstore.h"
#include "text/stringtable.h"
#include "ui/registermodel.h"
#include "ui/registerwindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kPoints = 10000;

// A register as a plant keeps it: 40 areas, six lubricator models, set over two years.
struct Registers
{
    Registers()
    {
        {
            const RegisterStore created(empty());
        } // an empty register, as the first opening makes it
        RegisterStore store(full());
        QList<LubricationPoint> points;
        const QDate first(2024, 1, 1);
        for (int i = 0; i < kPoints; ++i) {
            LubricationPoint p;
            p.tag = QStringLiteral("P-%1 %2")
                        .arg(i, 5, 10, QLatin1Char('0'))
                        .arg(QLatin1StringView(i % 2 ? "DE" : "NDE"));
            p.area = QStringLiteral("Area %1").arg(i % 40);
            p.machine = QStringLiteral("Machine %1").arg(i % 700);
            if (i % 3 == 0)
                p.designation = QStringLiteral("62%1").arg(i % 30, 2, 10, QLatin1Char('0'));
            p.input.Lubricator = static_cast<LubricatorModel>(i % kLubricatorCount);
            p.input.Speed = 500 + i % 3000;
            p.cartridgeMl = 250;
            p.notes = QStringLiteral("checked");
            recalculatePoint(p, first.addDays(i % 730), QLocale::c());
            points << p;
        }
        store.importPoints(points);
    }
    QString empty() const { return dir.filePath(QStringLiteral("empty.db")); }
    QString full() const { return dir.filePath(QStringLiteral("full.db")); }

    QTemporaryDir dir;
};

const Registers &registers()
{
    static const Registers r;
    return r;
}

void openAndRead(benchmark::State &state, const QString &path)
{
    for (auto _ : state) {
        RegisterStore store(path, RegisterStore::OpenMode::ExistingOnly);
        benchmark::DoNotOptimize(store.points());
    }
}

void BM_Baseline_OpenEmptyRegister(benchmark::State &state)
{
    openAndRead(state, registers().empty());
}
BENCHMARK(BM_Baseline_OpenEmptyRegister)->Unit(benchmark::kMillisecond);

void BM_OpenRegister10k(benchmark::State &state)
{
    openAndRead(state, registers().full());
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_OpenRegister10k)->Unit(benchmark::kMillisecond);

// What a keystroke in the filter costs: every point matched and the matches sorted by due date.
void BM_FilterRegister10k(benchmark::State &state)
{
    const QList<LubricationPoint> points = RegisterStore(registers().full()).points();
    const QDate today(2025, 6, 1);
    const QString texts[] = {QStringLiteral("P-1"), QStringLiteral("area 3"), QStringLiteral("6205"),
                             QString()};
    int i = 0;
    for (auto _ : state) {
        PointFilter filter;
        filter.text = texts[++i % 4];
        benchmark::DoNotOptimize(selectPoints(
            points, filter, today, registerColumnIndex(QLatin1StringView("due_date")), Qt::AscendingOrder));
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_FilterRegister10k)->Unit(benchmark::kMillisecond);

// The window from the menu command to its table on show (offscreen), and one filter keystroke in it.
void BM_ShowRegisterWindow10k(benchmark::State &state)
{
    for (auto _ : state) {
        RegisterWindow window(
            registers().full(), [] { return RegisterWindow::Calculation{}; }, [](const CalcInput &) {});
        window.showRegister();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window.model()->rowCount());
    }
}
BENCHMARK(BM_ShowRegisterWindow10k)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FilterKeystrokeInWindow10k(benchmark::State &state)
{
    RegisterWindow window(
        registers().full(), [] { return RegisterWindow::Calculation{}; }, [](const CalcInput &) {});
    window.showRegister();
    auto *filter = window.findChild<QLineEdit *>(QStringLiteral("edFilter"));
    int i = 0;
    for (auto _ : state) {
        filter->setText(++i % 2 ? QStringLiteral("area 1") : QString());
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_FilterKeystrokeInWindow10k)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    StringTable table;
    table.loadLanguageFile(QStringLiteral(RELUBRA_LANGUAGE_FILE));
    setStringTable(&table);
    benchmark::Initialize(&argc, argv);
    registers();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    setStringTable(nullptr);
    return 0;
}
