// The register on a PostgreSQL server over loopback (a throwaway server of the benchmark's own): the
// register window opened on 10,000 and 100,000 points up to its table on show, beside the same in a
// file, and the time from a second client's committed change until an open window shows it. The
// baseline is the same opening of an empty register on the same server, measured in the same run.
// The openings count the CPU time of every thread of the process (the store's own, the file's readers),
// not the server's; the change is timed on the clock, as it waits for the server's notification.
#include "engine/lubricatorcatalogue.h"
#include "register/lubricationpoint.h"
#include "register/registerstore.h"
#include "tests/common/throwawayserver.h"
#include "text/stringtable.h"
#include "ui/registermodel.h"
#include "ui/registerwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kPoints = 10000;
constexpr int kLargePoints = 100000;

QList<LubricationPoint> plantPoints(int count)
{
    QList<LubricationPoint> points;
    for (int i = 0; i < count; ++i) {
        LubricationPoint p;
        p.tag = QStringLiteral("P-%1").arg(i, 6, 10, QLatin1Char('0'));
        p.area = QStringLiteral("Area %1").arg(i % 40);
        p.machine = QStringLiteral("Machine %1").arg(i % 700);
        p.input.Lubricator = static_cast<LubricatorModel>(i % kLubricatorCount);
        p.input.Speed = 500 + i % 3000;
        p.cartridgeMl = 250;
        p.notes = QStringLiteral("checked");
        recalculatePoint(p, QDate(2025, 1, 1).addDays(i % 365), QLocale::c());
        points << p;
    }
    return points;
}

struct Server
{
    Server()
    {
        QString error;
        if (!server.start(&error)) {
            std::fprintf(stderr, "bench_sharedregister: %s\n", qPrintable(error));
            std::exit(1);
        }
        empty = server.uri(server.createDatabase());
        full = server.uri(server.createDatabase());
        large = server.uri(server.createDatabase());
        {
            const RegisterStore created(empty);
        }
        RegisterStore(full).importPoints(plantPoints(kPoints));
        RegisterStore(large).importPoints(plantPoints(kLargePoints));
        fullFile = files.filePath(QStringLiteral("full.db"));
        largeFile = files.filePath(QStringLiteral("large.db"));
        RegisterStore(fullFile).importPoints(plantPoints(kPoints));
        RegisterStore(largeFile).importPoints(plantPoints(kLargePoints));
    }
    ThrowawayServer server;
    QTemporaryDir files;
    QString empty, full, large, fullFile, largeFile;
};

Server &server()
{
    static Server s;
    return s;
}

void showWindow(benchmark::State &state, const QString &uri)
{
    for (auto _ : state) {
        RegisterWindow window(
            uri, [] { return RegisterWindow::Calculation{}; }, [](const CalcInput &) {});
        window.showRegister();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window.model()->rowCount());
    }
}

void BM_Baseline_ShowEmptyServerRegister(benchmark::State &state)
{
    showWindow(state, server().empty);
}
BENCHMARK(BM_Baseline_ShowEmptyServerRegister)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_ShowServerRegister10k(benchmark::State &state)
{
    showWindow(state, server().full);
}
BENCHMARK(BM_ShowServerRegister10k)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_ShowServerRegister100k(benchmark::State &state)
{
    showWindow(state, server().large);
}
BENCHMARK(BM_ShowServerRegister100k)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(3);

void BM_ShowFileRegister10k(benchmark::State &state)
{
    showWindow(state, server().fullFile);
}
BENCHMARK(BM_ShowFileRegister10k)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_ShowFileRegister100k(benchmark::State &state)
{
    showWindow(state, server().largeFile);
}
BENCHMARK(BM_ShowFileRegister100k)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(3);

// A second client changes a point of the 10,000; the time until the open window's table shows it.
void BM_SecondClientChangeShown10k(benchmark::State &state)
{
    RegisterWindow window(
        server().full, [] { return RegisterWindow::Calculation{}; }, [](const CalcInput &) {});
    window.showRegister();
    RegisterStore other(server().full, RegisterStore::OpenMode::ExistingOnly);
    LubricationPoint p = *other.pointByTag(QStringLiteral("P-000001"));
    int round = 0;
    for (auto _ : state) {
        p = *other.point(p.id);
        p.area = QStringLiteral("Moved %1").arg(++round);
        QElapsedTimer clock;
        clock.start();
        other.updatePoint(p);
        const auto shown = [&] {
            for (const LubricationPoint &q : window.model()->allPoints()) {
                if (q.id == p.id)
                    return q.area == p.area;
            }
            return false;
        };
        while (!shown() && clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        if (!shown()) {
            state.SkipWithError("the change was not shown within 10 s");
            break;
        }
    }
}
BENCHMARK(BM_SecondClientChangeShown10k)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    StringTable table;
    table.loadLanguageFile(QStringLiteral(RELUBRA_LANGUAGE_FILE));
    setStringTable(&table);
    benchmark::Initialize(&argc, argv);
    server();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    setStringTable(nullptr);
    return 0;
}
