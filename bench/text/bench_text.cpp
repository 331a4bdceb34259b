// Loading a language file of 1,000 lines and 500 lookups, each beside a baseline measured in the same
// run: reading the file's bytes, and the same 500 keys in a plain QHash.

#include "text/stringtable.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kLines = 1000;
constexpr int kLookups = 500;

QString keyOf(int i)
{
    return QStringLiteral("strBenchKey%1").arg(i, 4, 10, QChar(u'0'));
}

// A file shaped like the real one: column lines with eleven texts, every tenth key per language.
QByteArray languageFileBytes()
{
    QByteArray bytes("\xEF\xBB\xBF");
    for (int i = 0; i < kLines; ++i) {
        QString line = keyOf(i) + u'=';
        for (int column = 0; column < kLanguageCount; ++column) {
            if (column > 0)
                line += u'~';
            line += QStringLiteral("Text %1 of the interface in language %2, long enough to be typical")
                        .arg(i)
                        .arg(column);
        }
        bytes += line.toUtf8() + "\r\n";
    }
    return bytes;
}

// The keys asked for: spread over the file, in the caller's letter case.
QStringList lookupKeys()
{
    QStringList keys;
    for (int i = 0; i < kLookups; ++i)
        keys << keyOf((i * 7919) % kLines);
    return keys;
}

class LanguageFile
{
public:
    LanguageFile()
    {
        m_path = m_dir.filePath(QStringLiteral("bench.sil"));
        QFile file(m_path);
        if (file.open(QIODevice::WriteOnly))
            file.write(languageFileBytes());
    }
    const QString &path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

void BM_ReadFileBytes(benchmark::State &state)
{
    const LanguageFile file;
    for (auto _ : state) {
        QFile f(file.path());
        if (!f.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot read the file");
        benchmark::DoNotOptimize(f.readAll());
    }
}
BENCHMARK(BM_ReadFileBytes);

void BM_LoadLanguageFile(benchmark::State &state)
{
    const LanguageFile file;
    StringTable table;
    for (auto _ : state) {
        if (!table.loadLanguageFile(file.path()))
            state.SkipWithError("cannot load the file");
        benchmark::DoNotOptimize(table.stringCount());
    }
}
BENCHMARK(BM_LoadLanguageFile);

void BM_QHashLookups(benchmark::State &state)
{
    QHash<QString, QString> hash;
    for (int i = 0; i < kLines; ++i)
        hash.insert(keyOf(i).toUpper(), QStringLiteral("Text %1").arg(i));
    const QStringList keys = lookupKeys();
    for (auto _ : state) {
        for (const QString &key : keys)
            benchmark::DoNotOptimize(hash.value(key.toUpper()));
    }
}
BENCHMARK(BM_QHashLookups);

void BM_TranslateLookups(benchmark::State &state)
{
    StringTable table;
    table.loadBytes(languageFileBytes());
    table.selectLanguage(6); // a middle column: the walk along '~' is part of the cost
    setStringTable(&table);
    const QStringList keys = lookupKeys();
    for (auto _ : state) {
        for (const QString &key : keys)
            benchmark::DoNotOptimize(translate(key));
    }
    setStringTable(nullptr);
}
BENCHMARK(BM_TranslateLookups);

} // namespace

BENCHMARK_MAIN();
