// Any bytes as a register file, opened as the window and relubra-calc --due open one: the store either
// refuses the file with a RegisterError, leaving its bytes as they were, or reads every point of it.
// An input whose first byte is even is the file itself; an odd one is a list of changes (four bytes of
// offset, one of value) to a register the store wrote, so that most inputs are databases a few bytes away
// from a valid one, which random bytes almost never are.

#include "fuzz/fuzzsupport.h"
#include "register/registerstore.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fuzzFail("cannot write the input file");
}

// A register of a few points with a history, as the store writes it.
const QByteArray &validRegister()
{
    static const QByteArray bytes = [] {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("seed.db"));
        {
            RegisterStore store(path);
            for (int i = 0; i < 3; ++i) {
                LubricationPoint p;
                p.tag = QStringLiteral("P-%1").arg(i);
                p.area = QStringLiteral("Hall %1").arg(i % 2);
                p.setting = QStringLiteral("6");
                p.setDate = QDate(2025, 1, 31).addDays(i);
                p.running.months = 6;
                p.dueDate = dueDateOf(p.setDate, p.running);
                p.history = {{p.setDate, p.setting, QStringLiteral("first")}};
                store.addPoint(p);
            }
        }
        return readFile(path);
    }();
    return bytes;
}

QByteArray inputFile(const std::uint8_t *data, std::size_t size)
{
    if (size == 0 || data[0] % 2 == 0)
        return fuzzBytes(data, size);
    QByteArray bytes = validRegister();
    for (std::size_t i = 1; i + 5 <= size && !bytes.isEmpty(); i += 5) {
        const std::uint32_t offset = std::uint32_t(data[i]) | std::uint32_t(data[i + 1]) << 8 |
                                     std::uint32_t(data[i + 2]) << 16 | std::uint32_t(data[i + 3]) << 24;
        bytes[qsizetype(offset % std::uint32_t(bytes.size()))] = char(data[i + 4]);
    }
    return bytes;
}

void readEverything(const RegisterStore &store)
{
    for (const LubricationPoint &p : store.points()) {
        if (!store.point(p.id))
            fuzzFail("a listed point cannot be read by its id");
    }
    store.pointsDueBy(QDate(2100, 1, 1));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_register_file";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("relubra.db"));
    const QByteArray bytes = inputFile(data, size);

    // Read only first: nothing may change, whatever the file holds.
    writeFile(path, bytes);
    try {
        const RegisterStore store(path, RegisterStore::OpenMode::ReadOnly);
        readEverything(store);
    } catch (const RegisterError &) {
    }
    if (readFile(path) != bytes)
        fuzzFail("a read-only opening changed the file");

    // Then as the window opens it: a refused file is left as it was.
    try {
        const RegisterStore store(path, RegisterStore::OpenMode::ExistingOnly);
        readEverything(store);
    } catch (const RegisterError &) {
        if (readFile(path) != bytes)
            fuzzFail("a refused file was changed");
    }
    for (const QString &entry : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
        QFile::remove(dir.filePath(entry));
    return 0;
}
