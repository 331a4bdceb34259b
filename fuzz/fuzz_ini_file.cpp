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
#include <QStringDecoder>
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

// Text as it stands in the file: a U+FEFF at its start is kept, as the access object keeps it.
QString Utf8Text(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    return decoder(bytes);
}

// Names as they stand in the file, found the simple way: "[section]" lines and "key=" lines. Names
// that are no valid UTF-8 or hold a NUL cannot be asked for and are left out.
QList<Name> NamesInFile(const QByteArray &bytes)
{
    constexpr qsizetype kMaxNames = 24;
    QList<Name> names;
    QString section;
    for (const QByteArray &raw : bytes.split('\n')) {
        const QString line = Utf8Text(raw).trimmed();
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
            entries.insert({Utf8Text(section.pItem).toLower(), Utf8Text(key.pItem).toLower()},
                           Utf8Text(ini.GetValue(section.pItem, key.pItem, "")));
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

using Write = std::pair<Name, QString>;

// Writes the values, one alone or several as one group as the program saves at exit, and returns the
// file's entries afterwards: the same as before, but for the ones written.
Snapshot WriteAndCheck(const QString &path, const Snapshot &before, const QList<Write> &writes)
{
    TStRegIni ini(path);
    try {
        if (writes.size() > 1)
            ini.BeginUpdate();
        for (const auto &[name, value] : writes) {
            ini.Section = name.first;
            ini.WriteString(name.second, value);
        }
        ini.EndUpdate();
    } catch (const SettingsWriteError &) {
        if (AllEntries(path) != before)
            FuzzFail("a refused write changed the file");
        return before;
    }
    const Snapshot after = AllEntries(path);
    Snapshot expected = before;
    for (const auto &[name, value] : writes) {
        const Name written{name.first.toLower(), name.second.toLower()};
        ini.Section = name.first;
        const QString read = ini.ReadString(name.second, kMissing);
        if (read != after.value(written, kMissing) || (Storable(value) && read != value))
            FuzzFail("written value does not read back",
                     name.second + u'=' + value + QStringLiteral(" -> ") + read);
        expected[written] = read;
    }
    if (after != expected) {
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            if (after.value(it.key(), kMissing) != it.value())
                FuzzFail("a write changed another entry", it.key().first + u'/' + it.key().second);
        FuzzFail("a write added another entry");
    }
    return after;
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
    const auto number = [&input] { return QString::number(input.ConsumeIntegral<int>()); };
    const auto text = [&input] { return Utf8Text(input.ConsumeRandomLengthString(40)); };
    held = WriteAndCheck(path, held, {{{kSectionOptions, kUnits.Key}, number()}});
    held = WriteAndCheck(path, held, {{{kSectionOptions, kFontNameKey}, text()}});
    // The exit save: the information block, the options and the inputs in one group.
    held = WriteAndCheck(path, held,
                         {{{kSectionInfo, kInfoVersion}, text()},
                          {{kSectionOptions, kFontNameKey}, text()},
                          {{kSectionData, kSpeed.Key}, number()},
                          {{kSectionData, kBore.Key}, number()},
                          {{kSectionMainWindow, kWinLeft.Key}, number()}});
    // A name found in the file, when it is one the program could use: letters, digits and '_'.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_]+$"));
    const Name &fromFile = names[input.ConsumeIntegralInRange<qsizetype>(0, names.size() - 1)];
    if (plainName.match(fromFile.first).hasMatch() && plainName.match(fromFile.second).hasMatch())
        WriteAndCheck(path, held, {{fromFile, text()}});
    return 0;
}
