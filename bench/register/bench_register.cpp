// Registers of 10,000 and 100,000 lubrication points: opening one (the store and its points), filtering
// it, the register window from opening to its table laid out, the due list as `relubra-calc --due` makes
// it, and importing a plant's CSV file. The baseline is the same opening of an empty register, measured in
// the same run.
#include "engine/designations.h"
#include "engine/lubricatorcatalogue.h"
#include "register/lubricationpoint.h"
#include "register/pointexchange.h"
#include "register/pointfields.h"
#include "register/registerservice.h"
#include "register/registerstore.h"
#include "text/stringtable.h"
#include "ui/registermodel.h"
#include "ui/registerwindow.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kPoints = 10000;
constexpr int kLargePoints = 100000;
// The day the due lists are asked for.
const QDate kToday(2025, 6, 1);

// A register as a plant keeps it: 40 areas, six lubricator models.
QList<LubricationPoint> plantPoints(int count)
{
    QList<LubricationPoint> points;
    const QDate first = kToday.addDays(-365);
    for (int i = 0; i < count; ++i) {
        LubricationPoint p;
        p.tag = QStringLiteral("P-%1 %2")
                    .arg(i, 6, 10, QLatin1Char('0'))
                    .arg(QLatin1StringView(i % 2 ? "DE" : "NDE"));
        p.area = QStringLiteral("Area %1").arg(i % 40);
        p.machine = QStringLiteral("Machine %1").arg(i % 700);
        if (i % 3 == 0) {
            const QString designation = QStringLiteral("62%1").arg(i % 30, 2, 10, QLatin1Char('0'));
            if (!applyDesignation(p.input, designation))
                p.designation = designation;
        }
        p.input.Lubricator = static_cast<LubricatorModel>(i % kLubricatorCount);
        p.input.Speed = 500 + i % 3000;
        p.cartridgeMl = 250;
        p.notes = QStringLiteral("checked");
        recalculatePoint(p, first, QLocale::c());
        // Due dates spread evenly from a week overdue to a year ahead, as in a plant that keeps up.
        const qint64 running = first.daysTo(p.dueDate);
        recalculatePoint(p, kToday.addDays(-7 + (i * 7919LL) % 365 - running), QLocale::c());
        points << p;
    }
    return points;
}

struct Registers
{
    Registers()
    {
        {
            const RegisterStore created(empty());
        } // an empty register, as the first opening makes it
        RegisterStore(full()).importPoints(plantPoints(kPoints));
        const QList<LubricationPoint> large = plantPoints(kLargePoints);
        RegisterStore(largeRegister()).importPoints(large);
        exportCsvFile(largeCsv(), large);
    }
    QString empty() const { return dir.filePath(QStringLiteral("empty.db")); }
    QString full() const { return dir.filePath(QStringLiteral("full.db")); }
    QString largeRegister() const { return dir.filePath(QStringLiteral("large.db")); }
    QString largeCsv() const { return dir.filePath(QStringLiteral("large.csv")); }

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

// relubra-calc --due 14 without the process: the register opened for reading, the due points read and
// written as CSV.
void BM_DueList100k(benchmark::State &state)
{
    qsizetype due = 0;
    for (auto _ : state) {
        const auto store = RegisterService::open(RegisterSource{registers().largeRegister(), std::nullopt},
                                                 RegisterStore::OpenMode::ReadOnly);
        const auto points = RegisterService(**store).pointsDueBy(kToday.addDays(14));
        due = points->size();
        benchmark::DoNotOptimize(pointsAsCsv(*points));
    }
    state.counters["due"] = static_cast<double>(due);
}
BENCHMARK(BM_DueList100k)->Unit(benchmark::kMillisecond);

// What a keystroke in the filter costs: every point matched and the matches sorted by due date.
void BM_FilterRegister10k(benchmark::State &state)
{
    const QList<LubricationPoint> points = RegisterStore(registers().full()).points();
    const QDate today = kToday;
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

void BM_ShowRegisterWindow100k(benchmark::State &state)
{
    for (auto _ : state) {
        RegisterWindow window(
            registers().largeRegister(), [] { return RegisterWindow::Calculation{}; },
            [](const CalcInput &) {});
        window.showRegister();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window.model()->rowCount());
    }
}
BENCHMARK(BM_ShowRegisterWindow100k)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// A plant's file of 100,000 points into an empty register, read, checked and stored.
void BM_Import100k(benchmark::State &state)
{
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = registers().dir.filePath(QStringLiteral("import-%1.db").arg(++run));
        state.ResumeTiming();
        const RegisterSource source{path, std::nullopt};
        RegisterService::open(source, RegisterStore::OpenMode::CreateIfMissing); // the empty register
        ImportOptions options;
        options.today = kToday;
        options.locale = QLocale::c();
        const auto import = RegisterService::importCsv(source, registers().largeCsv(), options);
        state.PauseTiming();
        if (!import || !import->accepted()) {
            const QString why =
                !import ? import.problem().text : import->unreadable + import->read.errors.value(0);
            state.SkipWithError(why.toStdString().c_str());
            break;
        }
        QFile::remove(path);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kLargePoints);
}
BENCHMARK(BM_Import100k)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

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
