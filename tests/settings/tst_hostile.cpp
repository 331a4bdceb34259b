// Settings files as people leave them: numbers no control can hold, words where numbers belong,
// sections and keys twice, sections without a name, a section line without its ']', a megabyte of
// garbage. Each is read as the window reads it (every value with its default, indices clamped) and
// written as the window writes it at exit, and whatever the file held beside the program's values is
// still there afterwards. Then the kill test: the settings file and the pages, written over and over
// and killed at random moments, are always found whole, the old version or the new one.

#include "TStRegIni.h"
#include "fileBytes.h"
#include "killTestFiles.h"
#include "readOnlyGuard.h"
#include "rlSettings.h"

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

QByteArray Fixture(const QString &name)
{
    return ReadBytes(QStringLiteral(RELUBRA_FIXTURES "/") + name);
}

// A megabyte of bytes of every kind, NUL, '[', '=' and line ends among them; the same every run.
QByteArray Garbage()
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
Values ReadAsTheProgram(const QString &path)
{
    Values values;
    TStRegIni ini(path);
    ini.Section = kSectionOptions;
    values[u"Options/Units"_s] =
        StoredUnitsAreImperial(ini.ReadInteger(kUnits.Key, kUnits.Default)) ? u"Imperial"_s : u"SI"_s;
    values[u"Options/Language"_s] = ini.ReadString(kLanguage.Key, kLanguage.Default);
    values[u"Options/FontName"_s] = ini.ReadString(kFontNameKey, kDefaultFontName);
    ini.Section = kSectionData;
    for (const IntSetting *setting : kWholeNumbers)
        values[u"Data/"_s + setting->Key] = QString::number(ini.ReadInteger(setting->Key, setting->Default));
    for (const IndexSetting &index : kIndices)
        values[u"Data/"_s + index.setting.Key] =
            QString::number(ReadIndexSetting(ini, index.setting, index.items - 1));
    ini.Section = kSectionMainWindow;
    for (const IntSetting &setting : {kWinLeft, kWinTop})
        values[u"frmMain/"_s + setting.Key] = QString::number(ini.ReadInteger(setting.Key, setting.Default));
    return values;
}

// What the window writes: the options when its texts are applied, everything else at exit.
void WriteAsTheProgram(const QString &path, const Values &values)
{
    TStRegIni ini(path);
    ini.Section = kSectionOptions;
    ini.WriteInteger(kUnits.Key, values[u"Options/Units"_s] == u"SI"_s ? 0 : 1);
    ini.WriteString(kLanguage.Key, values[u"Options/Language"_s]);
    WriteInfoSection(ini, QDateTime(QDate(2010, 6, 10), QTime(14, 5, 9)), QLocale::c());
    ini.Section = kSectionOptions;
    ini.WriteString(kFontNameKey, values[u"Options/FontName"_s]);
    ini.Section = kSectionData;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (it.key().startsWith(u"Data/"_s))
            ini.WriteInteger(it.key().mid(5), it.value().toInt());
    }
    ini.Section = kSectionMainWindow;
    for (const IntSetting &setting : {kWinLeft, kWinTop})
        ini.WriteInteger(setting.Key, values[u"frmMain/"_s + setting.Key].toInt());
    ini.WriteInteger(kWinState, 0);
}

QString ReadOne(const QString &path, const QString &name)
{
    TStRegIni ini(path);
    ini.Section = name.section(u'/', 0, 0);
    return ini.ReadString(name.section(u'/', 1), u"<missing>"_s);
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

    QTest::newRow("huge numbers") << Fixture(u"huge-numbers.INI"_s)
                                  << Values{{u"Data/B_mm"_s, u"2147483647"_s},
                                            {u"Data/Type"_s, u"2"_s}, // clamped to the last item
                                            {u"Data/Load"_s, u"0"_s}} // clamped to the first
                                  << Values{{u"Data/Custom"_s, u"kept"_s}};
    QTest::newRow("text in number keys")
        << Fixture(u"text-in-numbers.INI"_s)
        << Values{{u"Options/Language"_s, u"Klingon"_s}, // the window then keeps English
                  {u"Options/FontName"_s, QString()},    // the window then takes its default font
                  {u"Data/Load"_s, u"3"_s},
                  {u"Data/ShockLoad"_s, u"0"_s}}
        << Values{{u"Data/Custom"_s, u"kept"_s}};
    // Sections and keys match without letter case; of a key given twice the last one counts.
    QTest::newRow("duplicate sections and keys") << Fixture(u"duplicates.INI"_s)
                                                 << Values{{u"Options/Units"_s, u"Imperial"_s},
                                                           {u"Data/Speed"_s, u"300"_s},
                                                           {u"Data/Type"_s, u"2"_s},
                                                           {u"Data/B_mm"_s, u"50"_s},
                                                           {u"Data/Bore_mm"_s, u"120"_s}}
                                                 << Values{{u"Data/Custom"_s, u"kept"_s}};
    QTest::newRow("section with no name")
        << Fixture(u"no-section-name.INI"_s) << Values{{u"Data/Bore_mm"_s, u"120"_s}}
        << Values{{u"/Top"_s, u"kept"_s},
                  {u"/Speed"_s, u"5"_s},
                  {u"/Load"_s, u"3"_s},
                  {u"Data/Custom"_s, u"kept"_s}};
    QTest::newRow("section line without its bracket") << Fixture(u"unterminated-section.INI"_s)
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
    QTest::newRow("a megabyte of garbage") << Garbage() << Values() << Values();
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
    QVERIFY(WriteBytes(path, contents));

    // Every value is the first-start value but for those the row names.
    Values expected = ReadAsTheProgram(empty);
    for (auto it = read.cbegin(); it != read.cend(); ++it)
        expected[it.key()] = it.value();
    const Values values = ReadAsTheProgram(path);
    QCOMPARE(values, expected);

    // Saved as at exit: the program's values read back, the rest is as it was, and a second save
    // changes nothing.
    WriteAsTheProgram(path, values);
    QCOMPARE(ReadAsTheProgram(path), values);
    for (auto it = others.cbegin(); it != others.cend(); ++it)
        QCOMPARE(ReadOne(path, it.key()), it.value());
    const QByteArray saved = ReadBytes(path);
    WriteAsTheProgram(path, values);
    QCOMPARE(ReadBytes(path), saved);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"relubra.INI"_s});
}

void TestHostileSettings::entryThatLooksLikeComment_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<Values>("kept");    // entries still where they were after the save
    QTest::addColumn<QString>("absent"); // where the save must not put one

    QTest::newRow("vertical tab before ';'") << QByteArray("[Data]\r\n\v; Hours=24\r\n")
                                             << Values{{u"Data/\v; Hours"_s, u"24"_s}} << u"frmMain/\v; Hours"_s;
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
    QVERIFY(WriteBytes(path, contents));
    const Values values = ReadAsTheProgram(path);
    WriteAsTheProgram(path, values);
    QCOMPARE(ReadAsTheProgram(path), values);
    for (auto it = kept.cbegin(); it != kept.cend(); ++it)
        QCOMPARE(ReadOne(path, it.key()), it.value());
    QCOMPARE(ReadOne(path, absent), u"<missing>"_s);
}

void TestHostileSettings::valueStartingWithMarkReadsBack()
{
    // Found by the fuzz target: a value that starts with U+FEFF lost it on the way back, and (in the
    // first fix) a value that ends inside a character lost its last bytes.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"relubra.INI"_s);
    QVERIFY(WriteBytes(path, "[Options]\nFontName=\xEF\xBB\xBF"
                             "Arial\nLanguage=English\xF0\n"));
    TStRegIni ini(path);
    ini.Section = u"Options"_s;
    QCOMPARE(ini.ReadString(u"FontName", QString()), u"\uFEFFArial"_s);
    QCOMPARE(ini.ReadString(u"Language", QString()), u"English"_s + QChar(QChar::ReplacementCharacter));
    ini.WriteString(u"FontName", u"\uFEFFArial"_s);
    QCOMPARE(ini.ReadString(u"FontName", QString()), u"\uFEFFArial"_s);
}

void TestHostileSettings::lineBreakInValueStaysOneEntry()
{
    // Found by the fuzz target: a value with line breaks wrote a section and a key of its own.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"relubra.INI"_s);
    QVERIFY(WriteBytes(path, "[Info]\r\nDateTime=10.06.10 14:05:09\r\n[Options]\r\nFontName=Arial\r\n"));
    TStRegIni ini(path);
    ini.Section = u"Options"_s;
    ini.WriteString(u"FontName", u"; Relubra settings\r\n[Info]\r\nDateTime=10.\0x"_s);

    QCOMPARE(ReadOne(path, u"Info/DateTime"_s), u"10.06.10 14:05:09"_s);
    QCOMPARE(ReadOne(path, u"Options/FontName"_s), u"; Relubra settings  [Info]  DateTime=10. x"_s);
    QStringList sectionLines;
    for (const QByteArray &line : ReadBytes(path).split('\n'))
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
    QVERIFY(WriteBytes(path, before));
    const QString speed = ReadOne(path, u"Data/Speed"_s);
    TStRegIni ini(path);
    ini.Section = u"Data"_s;
    ini.WriteInteger(u"Type", 1);
    QCOMPARE(ReadBytes(path), after);
    QCOMPARE(ReadOne(path, u"Data/Speed"_s), speed);
    ini.WriteInteger(u"Type", 1);
    QCOMPARE(ReadBytes(path), after);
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
    const QByteArray contents = Fixture(u"duplicates.INI"_s);
    QVERIFY(WriteBytes(path, contents));
    QString message;
    {
        const ReadOnlyGuard readOnly(folder ? dir.path() : path);
        if (!readOnly.active())
            QSKIP("this file system cannot make a file read-only for this user");
        try {
            WriteAsTheProgram(path, ReadAsTheProgram(path));
        } catch (const SettingsWriteError &error) {
            message = error.Message();
        }
    }
    QCOMPARE(message, u"Unable to write to "_s + QDir::toNativeSeparators(path));
    QCOMPARE(ReadBytes(path), contents);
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
        QVERIFY(WriteBytes(reference, settings));
        TStRegIni ini(reference);
        ini.Section = u"Data"_s;
        ini.WriteInteger(u"Speed", 424242);
        settingsTemplate = ReadBytes(reference);
        QVERIFY(QFile::remove(reference));
    }
    const auto version = [&](qint64 n) {
        return mode == u"settings"_s
                   ? QByteArray(settingsTemplate).replace("Speed=424242", "Speed=" + QByteArray::number(n))
                   : PageBytes(KillTestPage(n));
    };

    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    for (int round = 0; round < kRounds; ++round) {
        QVERIFY(WriteBytes(path, mode == u"settings"_s ? settings : PageBytes(KillTestPage(0))));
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
        const QByteArray found = ReadBytes(path);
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

int runHostileSettingsTests(int argc, char *argv[])
{
    TestHostileSettings test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hostile.moc"
