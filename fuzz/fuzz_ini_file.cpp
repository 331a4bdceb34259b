// The settings file as anyone may have left it: every key the program reads is read, a few are written,
// and every write must keep what the file held under every other name.
//
// Input: the whole input is the file; the values written are taken from its last bytes as well (the
// data provider reads numbers from the end).

#include "fuzz/fuzzsupport.h"
#include "settings/inifile.h"
#include "settings/settingskeys.h"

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
QList<Name> programNames()
{
    QList<Name> names;
    for (QLatin1StringView key : {kUnits.key, kLanguage.key, kFontNameKey})
        names.append({kSectionOptions, key});
    for (const IntSetting &setting :
         {kBore, kOuterDiameter, kWidth, kSpeed, kOpHours, kBrgType, kGrease, kPowerSource, kOutlets,
          kBrgOpTemp, kContMoist, kLoad, kShockLoad, kAmbient, kShaftOrientation, kReplenishment, kRotOR})
        names.append({kSectionData, setting.key});
    for (QLatin1StringView section : {kSectionMainWindow, kSectionStringsWindow})
        for (const IntSetting &setting : {kWinLeft, kWinTop, kWinWidth, kWinHeight})
            names.append({section, setting.key});
    return names;
}

// Text as it stands in the file: a U+FEFF at its start is kept, as the access object keeps it.
QString utf8Text(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    return decoder(bytes);
}

// Names as they stand in the file, found the simple way: "[section]" lines and "key=" lines. Names
// that are no valid UTF-8 or hold a NUL cannot be asked for and are left out.
QList<Name> namesInFile(const QByteArray &bytes)
{
    constexpr qsizetype kMaxNames = 24;
    QList<Name> names;
    QString section;
    for (const QByteArray &raw : bytes.split('\n')) {
        const QString line = utf8Text(raw).trimmed();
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

Snapshot allEntries(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fuzzFail("cannot read the test file");
    const QByteArray bytes = withClosedSectionLines(file.readAll());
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
            entries.insert({utf8Text(section.pItem).toLower(), utf8Text(key.pItem).toLower()},
                           utf8Text(ini.GetValue(section.pItem, key.pItem, "")));
    }
    return entries;
}

const QString kMissing = QStringLiteral("\x01missing");

// Reads each name as the program does and holds it against the file's entries.
void readNames(const QString &path, const QList<Name> &names, const Snapshot &entries)
{
    IniFile ini(path);
    for (const auto &[section, key] : names) {
        ini.setSection(section);
        const QString text = ini.readString(key, kMissing);
        if (text != entries.value({section.toLower(), key.toLower()}, kMissing))
            fuzzFail("read value differs from the entry", section + u'/' + key + u'=' + text);
        // A whole number reads the same whatever the default; anything else reads as the default.
        const int a = ini.readInteger(key, -7);
        const int b = ini.readInteger(key, 7);
        if (a != b && (a != -7 || b != 7))
            fuzzFail("number read depends on the default", key);
        if (a == b && text.trimmed().toInt() != a)
            fuzzFail("number read that the text does not hold", key + u'=' + text);
    }
}

// A value the file format can hold as it is: one line, no blanks at its ends.
bool storable(const QString &value)
{
    for (QChar c : value)
        if (c.unicode() < 0x20 || c == QChar(0x7F))
            return false;
    return value == value.trimmed();
}

using Write = std::pair<Name, QString>;

// Writes the values, one alone or several as one group as the program saves at exit, and returns the
// file's entries afterwards: the same as before, but for the ones written.
Snapshot writeAndCheck(const QString &path, const Snapshot &before, const QList<Write> &writes)
{
    IniFile ini(path);
    try {
        if (writes.size() > 1)
            ini.beginUpdate();
        for (const auto &[name, value] : writes) {
            ini.setSection(name.first);
            ini.writeString(name.second, value);
        }
        ini.endUpdate();
    } catch (const SettingsWriteError &) {
        if (allEntries(path) != before)
            fuzzFail("a refused write changed the file");
        return before;
    }
    const Snapshot after = allEntries(path);
    Snapshot expected = before;
    for (const auto &[name, value] : writes) {
        const Name written{name.first.toLower(), name.second.toLower()};
        ini.setSection(name.first);
        const QString read = ini.readString(name.second, kMissing);
        if (read != after.value(written, kMissing) || (storable(value) && read != value))
            fuzzFail("written value does not read back",
                     name.second + u'=' + value + QStringLiteral(" -> ") + read);
        expected[written] = read;
    }
    if (after != expected) {
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            if (after.value(it.key(), kMissing) != it.value())
                fuzzFail("a write changed another entry", it.key().first + u'/' + it.key().second);
        fuzzFail("a write added another entry");
    }
    return after;
}

const QString &settingsPath()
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
    const QString &path = settingsPath();
    const QByteArray bytes = fuzzBytes(data, size);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            fuzzFail("cannot write the test file");
    }
    static const QList<Name> kProgramNames = programNames();
    const QList<Name> names = kProgramNames + namesInFile(bytes);
    Snapshot held = allEntries(path);
    readNames(path, names, held);

    FuzzedDataProvider input(data, size);
    const auto number = [&input] { return QString::number(input.ConsumeIntegral<int>()); };
    const auto text = [&input] { return utf8Text(input.ConsumeRandomLengthString(40)); };
    held = writeAndCheck(path, held, {{{kSectionOptions, kUnits.key}, number()}});
    held = writeAndCheck(path, held, {{{kSectionOptions, kFontNameKey}, text()}});
    // The exit save: the information block, the options and the inputs in one group.
    held = writeAndCheck(path, held,
                         {{{kSectionInfo, kInfoVersion}, text()},
                          {{kSectionOptions, kFontNameKey}, text()},
                          {{kSectionData, kSpeed.key}, number()},
                          {{kSectionData, kBore.key}, number()},
                          {{kSectionMainWindow, kWinLeft.key}, number()}});
    // A name found in the file, when it is one the program could use: letters, digits and '_'.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_]+$"));
    const Name &fromFile = names[input.ConsumeIntegralInRange<qsizetype>(0, names.size() - 1)];
    if (plainName.match(fromFile.first).hasMatch() && plainName.match(fromFile.second).hasMatch())
        writeAndCheck(path, held, {{fromFile, text()}});
    return 0;
}
