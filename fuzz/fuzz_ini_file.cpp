// The settings file as anyone may have left it: every key the program reads is read, a few are written,
// and every write must keep what the file held under every other name.
//
// Input: the whole input is the file; the values written are taken from its last bytes as well (the
// data provider reads numbers from the end).

#include "TStRegIni.h"
#include "rlFuzzSupport.h"
#include "rlSettingsKeys.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <fuzzer/FuzzedDataProvider.h>

#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

namespace {

using Name = std::pair<QString, QString>; // section, key

// Every name the program reads, by section.
QList<Name> ProgramNames()
{
    QList<Name> names;
    for (QLatin1StringView key : {kUnits.Key, kLanguage.Key, kFontNameKey})
        names.append({kSectionOptions, key});
    for (const IntSetting &setting :
         {kBore, kOuterDiameter, kWidth, kSpeed, kOpHours, kBrgType, kGrease, kPowerSource, kOutlets,
          kBrgOpTemp, kContMoist, kLoad, kShockLoad, kAmbient, kShaftOrientation, kReplenishment, kRotOR})
        names.append({kSectionData, setting.Key});
    for (QLatin1StringView section : {kSectionMainWindow, kSectionStringsWindow})
        for (const IntSetting &setting : {kWinLeft, kWinTop, kWinWidth, kWinHeight})
            names.append({section, setting.Key});
    return names;
}

// Names as they stand in the file, found the simple way: "[section]" lines and "key=" lines. Names
// that are no valid UTF-8, hold a NUL or start with a byte-order mark (which QString::fromUtf8 drops)
// cannot be asked for and are left out.
QList<Name> NamesInFile(const QByteArray &bytes)
{
    constexpr qsizetype kMaxNames = 24;
    QList<Name> names;
    QString section;
    for (const QByteArray &raw : bytes.split('\n')) {
        if (raw.contains("\xEF\xBB\xBF"))
            continue;
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.contains(QChar::ReplacementCharacter) || line.contains(QChar::Null))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.mid(1, line.size() - 2).trimmed();
        } else if (const qsizetype eq = line.indexOf(u'='); eq > 0 && !line.startsWith(u';')) {
            names.append({section, line.left(eq).trimmed()});
            if (names.size() == kMaxNames)
                break;
        }
    }
    return names;
}

// Every entry of the file as SimpleIni, which the access object is built on, reads it.
using Snapshot = QMap<Name, QString>;

Snapshot AllEntries(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        FuzzFail("cannot read the test file");
    const QByteArray bytes = WithClosedSectionLines(file.readAll());
    CSimpleIniA ini;
    ini.SetUnicode(true);
    Snapshot entries;
    if (ini.LoadData(bytes.constData(), size_t(bytes.size())) < 0)
        return entries;
    CSimpleIniA::TNamesDepend sections;
    ini.GetAllSections(sections);
    for (const auto &section : sections) {
        CSimpleIniA::TNamesDepend keys;
        ini.GetAllKeys(section.pItem, keys);
        for (const auto &key : keys)
            entries.insert(
                {QString::fromUtf8(section.pItem).toLower(), QString::fromUtf8(key.pItem).toLower()},
                QString::fromUtf8(ini.GetValue(section.pItem, key.pItem, "")));
    }
    return entries;
}

const QString kMissing = QStringLiteral("\x01missing");

// Reads each name as the program does and holds it against the file's entries.
void ReadNames(const QString &path, const QList<Name> &names, const Snapshot &entries)
{
    TStRegIni ini(path);
    for (const auto &[section, key] : names) {
        ini.Section = section;
        const QString text = ini.ReadString(key, kMissing);
        if (text != entries.value({section.toLower(), key.toLower()}, kMissing))
            FuzzFail("read value differs from the entry", section + u'/' + key + u'=' + text);
        // A whole number reads the same whatever the default; anything else reads as the default.
        const int a = ini.ReadInteger(key, -7);
        const int b = ini.ReadInteger(key, 7);
        if (a != b && (a != -7 || b != 7))
            FuzzFail("number read depends on the default", key);
        if (a == b && text.trimmed().toInt() != a)
            FuzzFail("number read that the text does not hold", key + u'=' + text);
    }
}

// A value the file format can hold as it is: one line, no blanks at its ends.
bool Storable(const QString &value)
{
    for (QChar c : value)
        if (c.unicode() < 0x20 || c == QChar(0x7F))
            return false;
    return value == value.trimmed();
}

// Writes one value and returns the file's entries afterwards: the same as before, but for the one
// written.
Snapshot WriteAndCheck(const QString &path, const Snapshot &before, const Name &name, const QString &value)
{
    TStRegIni ini(path);
    ini.Section = name.first;
    try {
        ini.WriteString(name.second, value);
    } catch (const SettingsWriteError &) {
        if (AllEntries(path) != before)
            FuzzFail("a refused write changed the file", value);
        return before;
    }
    Snapshot after = AllEntries(path);
    const Name written{name.first.toLower(), name.second.toLower()};
    const QString read = ini.ReadString(name.second, kMissing);
    if (read != after.value(written, kMissing) || (Storable(value) && read != value))
        FuzzFail("written value does not read back",
                 name.second + u'=' + value + QStringLiteral(" -> ") + read);
    const Snapshot afterAll = after;
    after.remove(written);
    Snapshot expected = before;
    expected.remove(written);
    if (after != expected) {
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            if (after.value(it.key(), kMissing) != it.value())
                FuzzFail("a write changed another entry",
                         it.key().first + u'/' + it.key().second + QStringLiteral(" after ") + name.second);
        FuzzFail("a write added another entry", name.second + u'=' + value);
    }
    return afterAll;
}

const QString &SettingsPath()
{
    // In memory where the system offers it: every access reads and writes the whole file.
    static const QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                       ? QStringLiteral("/dev/shm/relubra-fuzz-XXXXXX")
                                       : QDir::tempPath() + QStringLiteral("/relubra-fuzz-XXXXXX"));
    static const QString path = dir.filePath(QStringLiteral("relubra.INI"));
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString &path = SettingsPath();
    const QByteArray bytes = FuzzBytes(data, size);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            FuzzFail("cannot write the test file");
    }
    static const QList<Name> programNames = ProgramNames();
    const QList<Name> names = programNames + NamesInFile(bytes);
    Snapshot held = AllEntries(path);
    ReadNames(path, names, held);

    FuzzedDataProvider input(data, size);
    held = WriteAndCheck(path, held, {kSectionOptions, kUnits.Key},
                         QString::number(input.ConsumeIntegral<int>()));
    held =
        WriteAndCheck(path, held, {kSectionData, kSpeed.Key}, QString::number(input.ConsumeIntegral<int>()));
    held = WriteAndCheck(path, held, {kSectionOptions, kFontNameKey},
                         QString::fromUtf8(input.ConsumeRandomLengthString(40)));
    held = WriteAndCheck(path, held, {kSectionMainWindow, kWinLeft.Key},
                         QString::number(input.ConsumeIntegral<int>()));
    // A name found in the file, when it is one the program could use: letters, digits and '_'.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_]+$"));
    const Name &fromFile = names[input.ConsumeIntegralInRange<qsizetype>(0, names.size() - 1)];
    if (plainName.match(fromFile.first).hasMatch() && plainName.match(fromFile.second).hasMatch())
        WriteAndCheck(path, held, fromFile, QString::fromUtf8(input.ConsumeRandomLengthString(40)));
    return 0;
}
