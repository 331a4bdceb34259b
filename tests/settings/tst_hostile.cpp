// Settings files as people leave them: numbers no control can hold, words where numbers belong,
// sections and keys twice, sections without a name, a section line without its ']', a megabyte of
// garbage. Each is read as the window reads it (every value with its default, indices clamped) and
// written as the window writes it at exit, and whatever the file held beside the program's values is
// still there afterwards. Then the kill test: the settings file and the pages, written over and over
// and killed at random moments, are always found whole, the old version or the new one.

#include "settings/inifile.h"
#include "settings/settings.h"
#include "tests/common/filebytes.h"
#include "tests/common/readonlyguard.h"
#include "tests/common/testmain.h"
#include "tests/settings/killtestfiles.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <csignal>

using namespace Qt::StringLiterals;

namespace {

using Values = QMap<QString, QString>; // "Section/Key" -> value

QByteArray fixture(const QString &name)
{
    return readBytes(QStringLiteral(RELUBRA_FIXTURES "/") + name);
}

// A megabyte of bytes of every kind, NUL, '[', '=' and line ends among them; the same every run.
QByteArray garbage()
{
    QRandomGenerator random(1406);
    QByteArray bytes(1 << 20, Qt::Uninitialized);
    for (char &c : bytes)
        c = static_cast<char>(random.bounded(256));
    return bytes;
}

struct IndexSetting
{
    const IntSetting &setting;
    int items;
};

const IntSetting *const kWholeNumbers[] = {&kBore, &kOuterDiameter, &kWidth, &kSpeed, &kOpHours};
const IndexSetting kIndices[] = {{kBrgType, 3}, {kGrease, 7},           {kPowerSource, 3},
                                 {kOutlets, 6}, {kBrgOpTemp, 4},        {kContMoist, 3},
                                 {kLoad, 4},    {kShockLoad, 2},        {kAmbient, 3},
                                 {kRotOR, 2},   {kShaftOrientation, 2}, {kReplenishment, 2}};

// What the window takes from the file when it starts: every value as it reads it.
Values readAsTheProgram(const QString &path)
{
    Values values;
    IniFile ini(path);
    ini.setSection(kSectionOptions);
    values[u"Options/Units"_s] =
        storedUnitsAreImperial(ini.readInteger(kUnits.key, kUnits.defaultValue)) ? u"Imperial"_s : u"SI"_s;
    values[u"Options/Language"_s] = ini.readString(kLanguage.key, kLanguage.defaultValue);
    values[u"Options/FontName"_s] = ini.readString(kFontNameKey, kDefaultFontName);
    ini.setSection(kSectionData);
    for (const IntSetting *setting : kWholeNumbers)
        values[u"Data/"_s + setting->key] =
            QString::number(ini.readInteger(setting->key, setting->defaultValue));
    for (const IndexSetting &index : kIndices)
        values[u"Data/"_s + index.setting.key] =
            QString::number(readIndexSetting(ini, index.setting, index.items - 1));
    ini.setSection(kSectionMainWindow);
    for (const IntSetting &setting : {kWinLeft, kWinTop})
        values[u"frmMain/"_s + setting.key] =
            QString::number(ini.readInteger(setting.key, setting.defaultValue));
    return values;
}

// What the window writes: the options when its texts are applied, everything else at exit.
void writeAsTheProgram(const QString &path, const Values &values)
{
    IniFile ini(path);
    ini.setSection(kSectionOptions);
    ini.writeInteger(kUnits.key, values[u"Options/Units"_s] == u"SI"_s ? 0 : 1);
    ini.writeString(kLanguage.key, values[u"Options/Language"_s]);
    writeInfoSection(ini, QDateTime(QDate(2010, 6, 10), QTime(14, 5, 9)), QLocale::c());
    ini.setSection(kSectionOptions);
    ini.writeString(kFontNameKey, values[u"Options/FontName"_s]);
    ini.setSection(kSectionData);
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (it.key().startsWith(u"Data/"_s))
            ini.writeInteger(it.key().mid(5), it.value().toInt());
    }
    ini.setSection(kSectionMainWindow);
    for (const IntSetting &setting : {kWinLeft, kWinTop})
        ini.writeInteger(setting.key, values[u"frmMain/"_s + setting.key].toInt());
    ini.writeInteger(kWinState, 0);
}

QString readOne(const QString &path, const QString &name)
{
    IniFile ini(path);
    ini.setSection(name.section(u'/', 0, 0));
    return ini.readString(name.section(u'/', 1), u"<missing>"_s);
}

} // namespace

class TestHostileSettings : public QObject
{
    Q_OBJECT
private slots:
    void hostileFile_data();
    void hostileFile();
    void entryThatLooksLikeComment_data();
    void entryThatLooksLikeComment();
    void valueStartingWithMarkReadsBack();
    void lineBreakInValueStaysOneEntry();
    void unterminatedSectionLines_data();
    void unterminatedSectionLines();
    void readOnlyFileOrFolder_data();
    void readOnlyFileOrFolder();
    void killedWhileWriting_data();
    void killedWhileWriting();
};

void TestHostileSettings::hostileFile_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<Values>("read");   // what differs from the first-start values
    QTest::addColumn<Values>("others"); // entries the program does not use, kept through a save

    QTest::newRow("huge numbers") << fixture(u"huge-numbers.INI"_s)
                                  << Values{{u"Data/B_mm"_s, u"2147483647"_s},
                                            {u"Data/Type"_s, u"2"_s}, // clamped to the last item
                                            {u"Data/Load"_s, u"0"_s}} // clamped to the first
                                  << Values{{u"Data/Custom"_s, u"kept"_s}};
    QTest::newRow("text in number keys")
        << fixture(u"text-in-numbers.INI"_s)
        << Values{{u"Options/Language"_s, u"Klingon"_s}, // the window then keeps English
                  {u"Options/FontName"_s, QString()},    // the window then takes its default font
                  {u"Data/Load"_s, u"3"_s},
                  {u"Data/ShockLoad"_s, u"0"_s}}
        << Values{{u"Data/Custom"_s, u"kept"_s}};
    // Sections and keys match without letter case; of a key given twice the first one counts.
    QTest::newRow("duplicate sections and keys") << fixture(u"duplicates.INI"_s)
                                                 << Values{{u"Options/Units"_s, u"Imperial"_s},
                                                           {u"Data/Speed"_s, u"100"_s},
                                                           {u"Data/Type"_s, u"2"_s},
                                                           {u"Data/B_mm"_s, u"50"_s},
                                                           {u"Data/Bore_mm"_s, u"120"_s}}
                                                 << Values{{u"Data/Custom"_s, u"kept"_s}};
    QTest::newRow("quoted values") << QByteArray("[Options]\nLanguage=\"German\"\n[Data]\nSpeed=\"900\"\n")
                                   << Values{{u"Options/Language"_s, u"German"_s},
                                             {u"Data/Speed"_s, u"900"_s}}
                                   << Values();
    QTest::newRow("section with no name")
        << fixture(u"no-section-name.INI"_s) << Values{{u"Data/Bore_mm"_s, u"120"_s}}
        << Values{{u"/Top"_s, u"kept"_s},
                  {u"/Speed"_s, u"5"_s},
                  {u"/Load"_s, u"3"_s},
                  {u"Data/Custom"_s, u"kept"_s}};
    QTest::newRow("section line without its bracket") << fixture(u"unterminated-section.INI"_s)
                                                      << Values{{u"Options/Units"_s, u"Imperial"_s},
                                                                {u"Data/Speed"_s, u"900"_s},
                                                                {u"Data/Bore_mm"_s, u"120"_s},
                                                                {u"frmMain/WinLeft"_s, u"10"_s}}
                                                      << Values{{u"Data/Custom"_s, u"kept"_s}};
    // Found by the fuzz target: after a byte-order mark the first line's missing ']' went unnoticed.
    QTest::newRow("section line without its bracket after a byte-order mark")
        << QByteArray("\xEF\xBB\xBF[Data\r\nSpeed=900\r\n[Options]\r\nUnits=1\r\n")
        << Values{{u"Options/Units"_s, u"Imperial"_s}, {u"Data/Speed"_s, u"900"_s}} << Values();
    // Found by the fuzz target: a mark inside the file (files joined) belongs to the name after it.
    QTest::newRow("byte-order mark before a key")
        << QByteArray("[Data]\n\xEF\xBB\xBFSpeed=5\nBore_mm=120\n") << Values{{u"Data/Bore_mm"_s, u"120"_s}}
        << Values{{u"Data/\uFEFFSpeed"_s, u"5"_s}};
    // Found by the fuzz target: such a name in no section was saved first in the file, and its mark was
    // then read as the file's own.
    QTest::newRow("byte-order mark before a name in no section")
        << QByteArray("\n\xEF\xBB\xBF; note=1\n[Data]\nBore_mm=120\n")
        << Values{{u"Data/Bore_mm"_s, u"120"_s}} << Values{{u"/\uFEFF; note"_s, u"1"_s}};
    QTest::newRow("a megabyte of garbage") << garbage() << Values() << Values();
}

void TestHostileSettings::hostileFile()
{
    QFETCH(QByteArray, contents);
    QFETCH(Values, read);
    QFETCH(Values, others);
    QVERIFY(!contents.isEmpty());
    QTemporaryDir dir;
    const QString path = dir.filePath(u"relubra.INI"_s);
    const QString empty = dir.filePath(u"none.INI"_s);
    QVERIFY(writeBytes(path, contents));

    // Every value is the first-start value but for those the row names.
    Values expected = readAsTheProgram(empty);
    for (auto it = read.cbegin(); it != read.cend(); ++it)
        expected[it.key()] = it.value();
    const Values values = readAsTheProgram(path);
    QCOMPARE(values, expected);

    // Saved as at exit: the program's values read back, the rest is as it was, and a second save
    // changes nothing.
    writeAsTheProgram(path, values);
    QCOMPARE(readAsTheProgram(path), values);
    for (auto it = others.cbegin(); it != others.cend(); ++it)
        QCOMPARE(readOne(path, it.key()), it.value());
    const QByteArray saved = readBytes(path);
    writeAsTheProgram(path, values);
    QCOMPARE(readBytes(path), saved);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"relubra.INI"_s});
}

void TestHostileSettings::entryThatLooksLikeComment_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<Values>("kept");    // entries still where they were after the save
    QTest::addColumn<QString>("absent"); // where the save must not put one

    QTest::newRow("vertical tab before ';'")
        << QByteArray("[Data]\r\n\v; Hours=24\r\n") << Values{{u"Data/\v; Hours"_s, u"24"_s}}
        << u"frmMain/\v; Hours"_s;
    QTest::newRow("form feed before '#'") << QByteArray("[Data]\n\f# Note=x\n")
                                          << Values{{u"Data/\f# Note"_s, u"x"_s}} << u"frmMain/\f# Note"_s;
    // The fuzz target's input: the reader stops at the NUL and never sees the last line.
    QTest::newRow("after a NUL") << QByteArray("; Relubra settings\r\n[Info]\r=10.0610)/B37=\0\0\0"
                                               "24\r\n;4\r\v; Hours=24\r",
                                               63)
                                 << Values() << u"frmMain/\v; Hours"_s;
}

// Found by the fuzz target: a line that starts with a control character and then ';' or '#' is an entry
// to the reader, but the save took it for a comment after the last entry and put it at the end of the
// file, where it became an entry of another section.
void TestHostileSettings::entryThatLooksLikeComment()
{
    QFETCH(QByteArray, contents);
    QFETCH(Values, kept);
    QFETCH(QString, absent);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"relubra.INI"_s);
    QVERIFY(writeBytes(path, contents));
    const Values values = readAsTheProgram(path);
    writeAsTheProgram(path, values);
    QCOMPARE(readAsTheProgram(path), values);
    for (auto it = kept.cbegin(); it != kept.cend(); ++it)
        QCOMPARE(readOne(path, it.key()), it.value());
    QCOMPARE(readOne(path, absent), u"<missing>"_s);
}

void TestHostileSettings::valueStartingWithMarkReadsBack()
{
    // Found by the fuzz target: a value that starts with U+FEFF lost it on the way back, and (in the
    // first fix) a value that ends inside a character lost its last bytes.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"relubra.INI"_s);
    QVERIFY(writeBytes(path, "[Options]\nFontName=\xEF\xBB\xBF"
                             "Arial\nLanguage=English\xF0\n"));
    IniFile ini(path);
    ini.setSection(u"Options"_s);
    QCOMPARE(ini.readString(u"FontName", QString()), u"\uFEFFArial"_s);
    QCOMPARE(ini.readString(u"Language", QString()), u"English"_s + QChar(QChar::ReplacementCharacter));
    ini.writeString(u"FontName", u"\uFEFFArial"_s);
    QCOMPARE(ini.readString(u"FontName", QString()), u"\uFEFFArial"_s);
}

void TestHostileSettings::lineBreakInValueStaysOneEntry()
{
    // Found by the fuzz target: a value with line breaks wrote a section and a key of its own.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"relubra.INI"_s);
    QVERIFY(writeBytes(path, "[Info]\r\nDateTime=10.06.10 14:05:09\r\n[Options]\r\nFontName=Arial\r\n"));
    IniFile ini(path);
    ini.setSection(u"Options"_s);
    ini.writeString(u"FontName", u"; Relubra settings\r\n[Info]\r\nDateTime=10.\0x"_s);

    QCOMPARE(readOne(path, u"Info/DateTime"_s), u"10.06.10 14:05:09"_s);
    QCOMPARE(readOne(path, u"Options/FontName"_s), u"; Relubra settings  [Info]  DateTime=10. x"_s);
    QStringList sectionLines;
    for (const QByteArray &line : readBytes(path).split('\n'))
        if (line.startsWith('['))
            sectionLines << QString::fromUtf8(line);
    QCOMPARE(sectionLines, (QStringList{u"[Info]"_s, u"[Options]"_s}));
}

void TestHostileSettings::unterminatedSectionLines_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after"); // after writing Data/Type=1

    // Found by the fuzz target: the keys after such a line went to a section whose name grew at every
    // save. The line now counts as the section it names.
    QTest::newRow("bracket missing") << QByteArray("[Data\nSpeed=900\n")
                                     << QByteArray("[Data]\nSpeed=900\nType=1\n");
    QTest::newRow("blanks before and after")
        << QByteArray("  [Data  \r\nSpeed=900\r\n") << QByteArray("[Data]\nSpeed=900\nType=1\n");
    QTest::newRow("bracket alone, keys of no section")
        << QByteArray("[\nSpeed=1\n[Data]\nSpeed=2\n")
        << QByteArray("Speed=1\n\n\n[Data]\nSpeed=2\nType=1\n");
    QTest::newRow("bracket inside a value is a value")
        << QByteArray("[Data]\nFont=[x\n") << QByteArray("[Data]\nFont=[x\nType=1\n");
}

void TestHostileSettings::unterminatedSectionLines()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"relubra.INI"_s);
    QVERIFY(writeBytes(path, before));
    const QString speed = readOne(path, u"Data/Speed"_s);
    IniFile ini(path);
    ini.setSection(u"Data"_s);
    ini.writeInteger(u"Type", 1);
    QCOMPARE(readBytes(path), after);
    QCOMPARE(readOne(path, u"Data/Speed"_s), speed);
    ini.writeInteger(u"Type", 1);
    QCOMPARE(readBytes(path), after);
}

void TestHostileSettings::readOnlyFileOrFolder_data()
{
    QTest::addColumn<bool>("folder");
    QTest::newRow("read-only settings file") << false;
    QTest::newRow("read-only program folder") << true;
}

// Refused for root as well: the message names the file, and the file stays as it was.
void TestHostileSettings::readOnlyFileOrFolder()
{
    QFETCH(bool, folder);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"relubra.INI"_s);
    const QByteArray contents = fixture(u"duplicates.INI"_s);
    QVERIFY(writeBytes(path, contents));
    QString message;
    {
        const ReadOnlyGuard readOnly(folder ? dir.path() : path);
        if (!readOnly.active())
            QSKIP("this file system cannot make a file read-only for this user");
        try {
            writeAsTheProgram(path, readAsTheProgram(path));
        } catch (const SettingsWriteError &error) {
            message = error.message();
        }
    }
    QCOMPARE(message, u"Unable to write to "_s + QDir::toNativeSeparators(path));
    QCOMPARE(readBytes(path), contents);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"relubra.INI"_s});
}

void TestHostileSettings::killedWhileWriting_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("settings file") << u"settings"_s;
    QTest::newRow("page and saved copy") << u"page"_s;
}

// The writer is stopped by SIGKILL at random moments while it writes. Whenever it stopped, the file is
// one whole version: the last one the writer reported complete, or the one it was writing.
void TestHostileSettings::killedWhileWriting()
{
    QFETCH(QString, mode);
    constexpr int kRounds = 60;
    QTemporaryDir dir;
    const QString path = dir.filePath(mode == u"settings"_s ? u"relubra.INI"_s : u"selchart.html"_s);

    // The settings file carries a long section the program does not know, so that every write is long.
    QByteArray settings = "; Relubra settings\n[Options]\nUnits=1\n[Data]\nSpeed=0\nBore_mm=120\n[Notes]\n";
    for (int i = 0; i < 3000; ++i)
        settings += "Note" + QByteArray::number(i) + "=kept through every write\n";
    // Version n of the settings file is version 0 with the new speed, byte for byte as the writer saves.
    QByteArray settingsTemplate;
    {
        const QString reference = dir.filePath(u"reference.INI"_s);
        QVERIFY(writeBytes(reference, settings));
        IniFile ini(reference);
        ini.setSection(u"Data"_s);
        ini.writeInteger(u"Speed", 424242);
        settingsTemplate = readBytes(reference);
        QVERIFY(QFile::remove(reference));
    }
    const auto version = [&](qint64 n) {
        return mode == u"settings"_s
                   ? QByteArray(settingsTemplate).replace("Speed=424242", "Speed=" + QByteArray::number(n))
                   : pageBytes(killTestPage(n));
    };

    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    for (int round = 0; round < kRounds; ++round) {
        QVERIFY(writeBytes(path, mode == u"settings"_s ? settings : pageBytes(killTestPage(0))));
        QProcess writer;
        writer.start(QStringLiteral(RELUBRA_WRITE_LOOP), {mode, path});
        // Once the first write is complete the writer only writes: any moment from now is inside one.
        QVERIFY(writer.waitForReadyRead(60000));
        QThread::usleep(random.bounded(20000u));
        ::kill(static_cast<pid_t>(writer.processId()), SIGKILL);
        QVERIFY(writer.waitForFinished());
        QCOMPARE(writer.exitStatus(), QProcess::CrashExit);

        const QList<QByteArray> reported = writer.readAllStandardOutput().trimmed().split('\n');
        const qint64 complete = reported.last().toLongLong();
        QVERIFY(complete > 0);
        const QByteArray found = readBytes(path);
        const QString where =
            u"round %1 (seed %2), %3 versions complete: "_s.arg(round).arg(seed).arg(complete);
        QVERIFY2(found == version(complete) || found == version(complete + 1),
                 qPrintable(where + u"a torn or older file of %1 bytes"_s.arg(found.size())));
        // A temporary file a kill left behind is not the file; the next round starts without it.
        for (const QString &left : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
            if (dir.filePath(left) != path)
                QFile::remove(dir.filePath(left));
    }
}

RELUBRA_TEST_MAIN(QApplication, TestHostileSettings)

#include "tst_hostile.moc"
