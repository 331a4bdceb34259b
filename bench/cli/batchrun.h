#pragma once

// What the command-line benchmarks share: the same generated rows on every run, written once as a batch
// file, and the built relubra-calc run on them as a child process, timed by the kernel's accounting.
// RELUBRA_CALC is the calculator's path.

#include "engine/inputcatalogue.h"
#include "text/stringtable.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

// The same rows on every run, spread over every field's domain and every lubricator model. Bearings are
// kept plausible (D above d) so that most rows take the full calculation rather than an early failure.
class RowGenerator
{
public:
    CalcInput next()
    {
        CalcInput in;
        in.Bore_mm = uniform(1, 1000);
        in.D_mm = in.Bore_mm + uniform(5, 400);
        in.B_mm = uniform(1, 300);
        in.Type = uniform(0, 2);
        in.Lubricator = static_cast<LubricatorModel>(uniform(0, kLubricatorCount - 1));
        in.Grease = uniform(0, 6);
        if (greaseExcludesLubricator(in.Grease, in.Lubricator))
            in.Grease = 3; // refused together; every row should be calculated
        in.PowerSource = uniform(0, 2);
        in.Outlets = uniform(0, outletCount(in.PowerSource) - 1);
        in.Speed = uniform(0, 10000);
        in.OpHours = uniform(1, 24);
        in.BrgOpTemp = uniform(0, 3);
        in.ContMoist = uniform(0, 2);
        in.Load = uniform(0, 3);
        in.ShockLoad = uniform(0, 1);
        in.Ambient = uniform(0, 2);
        in.ShaftOrientation = uniform(0, 1);
        in.Replenishment = typeFeedsFromSide(in.Type) ? kReplenishmentFromSide : uniform(0, 1);
        in.RotOR = uniform(0, 1);
        return in;
    }

private:
    // splitmix64: small, fast and the same everywhere, unlike the standard distributions.
    int uniform(int lo, int hi)
    {
        m_state += 0x9E3779B97F4A7C15ULL;
        std::uint64_t z = m_state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        z ^= z >> 31;
        return lo + static_cast<int>(z % static_cast<std::uint64_t>(hi - lo + 1));
    }

    std::uint64_t m_state = 20240601;
};

inline QTemporaryDir &workDir()
{
    static QTemporaryDir dir;
    return dir;
}

// The batch file of `rows` generated rows, written once per size; empty when it cannot be written.
inline std::string csvFile(int rows)
{
    static std::map<int, std::string> files;
    if (const auto found = files.find(rows); found != files.end())
        return found->second;
    const std::string path =
        QDir(workDir().path()).filePath(QStringLiteral("rows%1.csv").arg(rows)).toStdString();
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (!file)
        return {};
    std::string text;
    const auto appendRow = [&text](auto cell) {
        for (std::size_t i = 0; i < kInputFieldCount; ++i) {
            text += cell(kInputFields[i]);
            text += i + 1 < kInputFieldCount ? ',' : '\n';
        }
    };
    appendRow([](const InputField &field) { return std::string(field.name); });
    RowGenerator generator;
    bool written = true;
    for (int row = 0; row < rows; ++row) {
        const CalcInput in = generator.next();
        appendRow([&in](const InputField &field) { return std::to_string(field.get(in)); });
        if (text.size() > (1 << 16)) {
            written = written && std::fwrite(text.data(), 1, text.size(), file) == text.size();
            text.clear();
        }
    }
    written = written && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    written = std::fclose(file) == 0 && written;
    return written ? files.emplace(rows, path).first->second : std::string();
}

struct RunResult
{
    bool ok = false;
    double cpuSeconds = 0;
    double wallSeconds = 0;
    long maxRssKb = 0;
};

inline double seconds(const timeval &t)
{
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

// Runs the calculator with its arguments and its output thrown away; the peak memory is the child's own.
inline RunResult runCalculator(std::vector<std::string> arguments)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::string program = RELUBRA_CALC;
    std::vector<char *> argv{program.data()};
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const auto started = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    RunResult result;
    if (spawned != 0)
        return result;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return result;
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    result.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    result.maxRssKb = usage.ru_maxrss;
    return result;
}

// The benchmarks' main once the application object exists: the language file beside the program in
// English, then every benchmark, the repetitions of a batch and of its baseline taking turns so that a
// change in the machine's load falls on both alike (a flag or variable of the caller's own still decides).
inline int runBenchmarks(int argc, char *argv[], const char *name)
{
    StringTable table;
    if (!table.loadLanguageFile(
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("relubra.sil"))) ||
        !table.selectLanguageByName(QStringLiteral("English"))) {
        std::fprintf(stderr, "%s: the language file beside the program cannot be read\n", name);
        return 1;
    }
    setStringTable(&table);
    setMassUnitLabel(UnitSystem::SI, translate(QStringLiteral("strGram")));
    setMassUnitLabel(UnitSystem::Imperial, translate(QStringLiteral("stroz")));
    setTemperatureLabels(translate(QStringLiteral("strDegC")), translate(QStringLiteral("strDegF")));
    setenv("BENCHMARK_ENABLE_RANDOM_INTERLEAVING", "true", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    setStringTable(nullptr);
    return 0;
}
