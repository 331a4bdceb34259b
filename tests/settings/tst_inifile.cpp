/*
 * Checks the settings file access object against files built byte by byte in a temporary folder.
 * Each test writes its bytes with writeBytes or settingsFile, opens an IniFile on that path, picks
 * a section with setSection, then reads or writes and compares the results and the raw bytes from
 * readBytes. Reads are expected to fall back to their default and leave the file untouched. A
 * write is expected to change only its one value, or to throw SettingsWriteError and keep the old
 * bytes. Writes between beginUpdate and endUpdate are expected to be held back until endUpdate
 * stores them as one replaced file.
 */
#include "settings/inifile.h"
#include "settings/settings.h"
#include "tests/common/testmain.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <climits>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Creates or truncates the file at path and writes every byte. The current test fails if the open
// fails or fewer bytes than given were written.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The settings file of a test, holding bytes.
QString settingsFile(const QTemporaryDir &dir, const QByteArray &bytes)
{
    // Every test uses this one file name, so the folder listings later in the file compare against
    // exactly this entry.
    const QString path = dir.filePath("relubra.INI");
    writeBytes(path, bytes);
    return path;
}

// An unopenable or missing file gives an empty array, so a missing file compares equal to an empty
// one; tests that care check existence separately.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A settings file as the program writes it, with what a user or an older version may have added.
const QByteArray kFixture = "; Relubra settings\n"
                            "\n"
                            "\n"
                            "[Options]\n"
                            "units=5\n"
                            "Language=English\n"
                            "FontName=Liberation Sans\n"
                            "\n"
                            "\n"
                            "[Data]\n"
                            "Bore_mm=100\n"
                            "\n"
                            "; chosen at the customer's site\n"
                            "Type=2\n"
                            "Custom=kept\n"
                            "\n"
                            "\n"
                            "[frmMain]\n"
                            "WinLeft=10\n"
                            "\n"
                            "; end of file note\n";

// QByteArray::replace changes every occurrence of before. Each before used below occurs once in
// kFixture, so the result is the fixture with one edit, the bytes a single write is expected to
// leave.
QByteArray replaced(const QByteArray &before, const QByteArray &after)
{
    return QByteArray(kFixture).replace(before, after);
}

// Lowers the largest file this process may write, so that writing fails part-way for every user,
// root included. The old limit and the signal's handling come back at the end of the scope.
class FileSizeLimit
{
public:
    // Saves the old limit and ignores SIGXFSZ before lowering the limit. Going past the limit then
    // makes the write call fail instead of ending the process. Only the soft limit rlim_cur is
    // lowered and the hard limit is kept, so the destructor may raise it back without privileges.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores the limit before the signal handling, so no write between the two steps can run
    // into the lowered limit while SIGXFSZ is no longer ignored.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    // A copy would restore the saved limit and handler a second time, so copying is removed.
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

// One value for each way refusedWrite makes a write fail; refusedWrite_data lists them.
enum class Refusal {
    PathIsFolder,
    FolderMissing,
    FileSizeLimit,
    ReadOnlyFile,
    ReadOnlyFolder,
    UnreadableFile
};

} // namespace

// Lets Refusal be a QtTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(Refusal)

class TestIniFile : public QObject
{
    Q_OBJECT

private slots:
    void missingReadsDefault_data();
    void missingReadsDefault();
    void readString_data();
    void readString();
    void readInteger_data();
    void readInteger();
    void readIndexSetting_data();
    void readIndexSetting();
    void storedUnits_data();
    void storedUnits();
    void writeKeepsTheRest_data();
    void writeKeepsTheRest();
    void refusedWrite_data();
    void refusedWrite();
    void infoSection();
    void groupedWrites();
};

// A null contents means no file is created at all, while the non-null empty array of the "empty
// file" row writes a file of zero bytes. In the "no key" row, [Data] exists in kFixture but holds
// no Speed key.
void TestIniFile::missingReadsDefault_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("pathIsFolder");
    QTest::addColumn<QString>("section");

    QTest::newRow("no file") << QByteArray() << false << "Data";
    QTest::newRow("no section") << kFixture << false << "Nowhere";
    QTest::newRow("no key") << kFixture << false << "Data";
    QTest::newRow("empty file") << QByteArray("") << false << "Data";
    QTest::newRow("settings path is a folder") << QByteArray() << true << "Data";
}

void TestIniFile::missingReadsDefault()
{
    QFETCH(QByteArray, contents);
    QFETCH(bool, pathIsFolder);
    QFETCH(QString, section);
    QTemporaryDir dir;
    const QString path = dir.filePath("relubra.INI");
    // A folder with the settings file's name stands where the file should be, so the reads must
    // cope with a path that cannot be read as a file.
    if (pathIsFolder)
        QVERIFY(QDir(dir.path()).mkdir("relubra.INI"));
    else if (!contents.isNull())
        writeBytes(path, contents);

    IniFile ini(path);
    ini.setSection(section);
    // All three kinds of read must return the caller's default in every row.
    QCOMPARE(ini.readString(u"Speed", "fallback"), "fallback");
    QCOMPARE(ini.readInteger(u"Speed", 2000), 2000);
    QCOMPARE(::readIndexSetting(ini, kShockLoad, 1), 1);
    // Reading never creates or touches the file.
    QCOMPARE(QFileInfo::exists(path), pathIsFolder || !contents.isNull());
    // A folder has no bytes to compare; for the other rows the bytes must equal what was written,
    // or stay empty when there was no file.
    if (!pathIsFolder)
        QCOMPARE(readBytes(path), contents);
}

void TestIniFile::readString_data()
{
    QTest::addColumn<QByteArray>("stored"); // the entries of [Options]
    QTest::addColumn<QString>("expected");  // what "Language" reads

    // The rows show the quoting rule. After the blanks around the value are trimmed, one pair of
    // double quotes around the whole value is taken off, and blanks inside it are kept. A quote
    // without its partner is kept, and so is any quote that is not the outermost pair: "Ger" "man"
    // reads as Ger" "man.
    QTest::newRow("in double quotes") << QByteArray("Language=\"German\"") << "German";
    QTest::newRow("in double quotes, blanks outside") << QByteArray("Language = \"German\" ") << "German";
    QTest::newRow("blanks inside the quotes kept") << QByteArray("Language=\" German \"") << " German ";
    QTest::newRow("quotes around nothing") << QByteArray("Language=\"\"") << "";
    QTest::newRow("lone quote") << QByteArray("Language=\"") << "\"";
    QTest::newRow("opening quote only") << QByteArray("Language=\"German") << "\"German";
    QTest::newRow("inner quote") << QByteArray("Language=Ger\"man") << "Ger\"man";
    QTest::newRow("outer pair only") << QByteArray("Language=\"Ger\" \"man\"") << "Ger\" \"man";
    // Key names match without letter case, so LANGUAGE is the same key, and the first entry wins.
    QTest::newRow("key twice: the first") << QByteArray("Language=German\nLANGUAGE=French") << "German";
    // [options] matches [Options] without letter case, and the first section's value still wins.
    QTest::newRow("key twice in sections of one name: the first")
        << QByteArray("Language=German\n[options]\nlanguage=French") << "German";
}

void TestIniFile::readString()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    // [Data] comes before [Options], so the looked-up section is not the first in the file.
    IniFile ini(settingsFile(dir, "[Data]\nBore_mm=1\n[Options]\n" + stored + "\n"));
    ini.setSection("Options");
    QCOMPARE(ini.readString(u"Language", "missing"), expected);
    // The same inside a group of writes, and after a save of another key.
    ini.beginUpdate();
    QCOMPARE(ini.readString(u"Language", "missing"), expected);
    ini.setSection("Data");
    ini.writeInteger(u"Bore_mm", 2);
    ini.endUpdate();
    ini.setSection("Options");
    QCOMPARE(ini.readString(u"Language", "missing"), expected);
}

// The rows expect the trimmed value to be an optional sign and decimal digits that fit in int.
// Anything else, including overflow, gives the default. For example, 2147483648 is INT_MAX + 1, so
// the row reads 77. Trailing text, a decimal point, a 0x prefix and digits outside ASCII are all
// refused.
void TestIniFile::readInteger_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("expected");

    // 77 differs from every value a valid row reads, so a fallback to the default cannot pass for
    // a parsed value.
    constexpr int d = 77; // the default
    QTest::newRow("plain") << QByteArray("42") << 42;
    QTest::newRow("negative") << QByteArray("-3") << -3;
    QTest::newRow("plus sign") << QByteArray("+7") << 7;
    QTest::newRow("leading zeros") << QByteArray("007") << 7;
    QTest::newRow("blanks around") << QByteArray("  12\t") << 12;
    QTest::newRow("largest int") << QByteArray("2147483647") << INT_MAX;
    QTest::newRow("smallest int") << QByteArray("-2147483648") << INT_MIN;
    QTest::newRow("one above int") << QByteArray("2147483648") << d;
    QTest::newRow("one below int") << QByteArray("-2147483649") << d;
    QTest::newRow("twenty digits") << QByteArray("99999999999999999999") << d;
    QTest::newRow("letters") << QByteArray("abc") << d;
    QTest::newRow("number then letters") << QByteArray("12abc") << d;
    QTest::newRow("number then blank and text") << QByteArray("12 mm") << d;
    QTest::newRow("decimal") << QByteArray("1.5") << d;
    QTest::newRow("hexadecimal") << QByteArray("0x10") << d;
    QTest::newRow("empty") << QByteArray("") << d;
    QTest::newRow("sign alone") << QByteArray("-") << d;
    QTest::newRow("two signs") << QByteArray("+-5") << d;
    QTest::newRow("non-ASCII digits") << QByteArray("٣") << d;
}

void TestIniFile::readInteger()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, expected);
    QTemporaryDir dir;
    IniFile ini(settingsFile(dir, "[Data]\nSpeed=" + stored + "\n"));
    ini.setSection("Data");
    QCOMPARE(ini.readInteger(u"Speed", 77), expected);
}

void TestIniFile::readIndexSetting_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("expected");

    // "Type": three items, default the second.
    QTest::newRow("in range") << QByteArray("Type=2") << 2;
    // The valid indices are 0 to 2, so 7 is clamped to the last index, 2, and -3 to the first, 0.
    // Text, or a number too large for int, gives the default index 1.
    QTest::newRow("Type=7 takes the last") << QByteArray("Type=7") << 2;
    QTest::newRow("Type=-3 takes the first") << QByteArray("Type=-3") << 0;
    QTest::newRow("Type=abc takes the default") << QByteArray("Type=abc") << 1;
    QTest::newRow("too large for a number takes the default") << QByteArray("Type=99999999999") << 1;
    QTest::newRow("key missing") << QByteArray("Grease=3") << 1;
    // The key matches in any letter case.
    QTest::newRow("key in another letter case") << QByteArray("TYPE=0") << 0;
}

void TestIniFile::readIndexSetting()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, expected);
    QTemporaryDir dir;
    IniFile ini(settingsFile(dir, "[data]\n" + stored + "\n"));
    ini.setSection(kSectionData);
    QCOMPARE(::readIndexSetting(ini, kBrgType.key, 2, kBrgType.defaultValue), expected);
}

// -1 and 5 count as Imperial. 65536 is 1 << 16: it is nonzero, yet its low bits are all zero and
// it counts as SI. So only the low bits decide, not whether the whole value is zero.
void TestIniFile::storedUnits_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("imperial");

    QTest::newRow("0 is SI") << 0 << false;
    QTest::newRow("1 is Imperial") << 1 << true;
    QTest::newRow("5 is Imperial") << 5 << true;
    QTest::newRow("-1 is Imperial") << -1 << true;
    QTest::newRow("65536 has zero low bits: SI") << 65536 << false;
}

void TestIniFile::storedUnits()
{
    QFETCH(int, stored);
    QFETCH(bool, imperial);
    QCOMPARE(storedUnitsAreImperial(stored), imperial);
}

// Each row gives the whole expected file. Only the written value may change; comments, blank lines
// and the spelling of names stay. The rows expect a new key right after the last entry of its
// section, and a new section after the file's last entry with two blank lines before it, so the
// trailing comment stays last.
void TestIniFile::writeKeepsTheRest_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("value replaced where it stands") << kFixture << "Data"
                                                    << "Type"
                                                    << "0" << replaced("Type=2", "Type=0");
    QTest::newRow("names matched without letter case, spelling kept")
        << kFixture << "OPTIONS"
        << "Units"
        << "1" << replaced("units=5", "units=1");
    QTest::newRow("new key at the end of its section")
        << kFixture << "Options"
        << "Extra"
        << "x" << replaced("FontName=Liberation Sans\n", "FontName=Liberation Sans\nExtra=x\n");
    QTest::newRow("new section at the end, last comment kept")
        << kFixture << "frmStrings"
        << "WinTop"
        << "3" << replaced("WinLeft=10\n", "WinLeft=10\n\n\n[frmStrings]\nWinTop=3\n");
    QTest::newRow("UTF-8 value") << kFixture << "Options"
                                 << "FontName"
                                 << "Noto Sans CJK 日本語"
                                 << replaced("Liberation Sans", "Noto Sans CJK 日本語");
    // With no file, the write creates one holding just the section and key, with no blank lines
    // before them.
    QTest::newRow("no file yet") << QByteArray() << "Data"
                                 << "Bore_mm"
                                 << "120" << QByteArray("[Data]\nBore_mm=120\n");
    // With no entries at all, the new section is expected after the first comment line, and the
    // second comment stays after it.
    QTest::newRow("file of comments only")
        << QByteArray("; first\n\n; second\n") << "Data"
        << "Bore_mm"
        << "1" << QByteArray("; first\n\n\n[Data]\nBore_mm=1\n\n; second\n");
    // The UTF-8 byte-order mark stays in front of the first section.
    QTest::newRow("byte-order mark kept") << QByteArray("\xEF\xBB\xBF[Options]\nUnits=0\n") << "Options"
                                          << "Units"
                                          << "1" << QByteArray("\xEF\xBB\xBF[Options]\nUnits=1\n");
}

void TestIniFile::writeKeepsTheRest()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    QTemporaryDir dir;
    const QString path = dir.filePath("relubra.INI");
    if (!before.isNull())
        writeBytes(path, before);

    IniFile writer(path);
    writer.setSection(section);
    // A write outside any group is expected to save at once, so the bytes are compared right after
    // it.
    writer.writeString(key, value);
    QCOMPARE(readBytes(path), after);

    // Another access object sees the value at once, and nothing is left beside the file.
    IniFile reader(path);
    reader.setSection(section);
    QCOMPARE(reader.readString(key, "missing"), value);
    // Hidden files are listed too, so any file left over by the save would show up here.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"relubra.INI"});
}

void TestIniFile::refusedWrite_data()
{
    QTest::addColumn<Refusal>("refusal");

    QTest::newRow("settings path is a folder") << Refusal::PathIsFolder;
    QTest::newRow("folder missing") << Refusal::FolderMissing;
    QTest::newRow("disk takes only part of the file") << Refusal::FileSizeLimit;
    QTest::newRow("read-only file") << Refusal::ReadOnlyFile;
    QTest::newRow("read-only folder") << Refusal::ReadOnlyFolder;
    QTest::newRow("unreadable file") << Refusal::UnreadableFile;
}

void TestIniFile::refusedWrite()
{
    QFETCH(Refusal, refusal);
    const bool byPermissions = refusal == Refusal::ReadOnlyFile || refusal == Refusal::ReadOnlyFolder ||
                               refusal == Refusal::UnreadableFile;
    // The permission rows are skipped for root, since permission bits would not stop the write.
    // The size-limit row still runs, because the limit applies to root as well.
    if (byPermissions && geteuid() == 0)
        QSKIP("permission bits do not stop root");

    QTemporaryDir dir;
    QString path = dir.filePath("relubra.INI");
    switch (refusal) {
    case Refusal::PathIsFolder:
        QVERIFY(QDir(dir.path()).mkdir("relubra.INI"));
        break;
    case Refusal::FolderMissing:
        // The subfolder is never created.
        path = dir.filePath("gone/relubra.INI");
        break;
    default:
        writeBytes(path, kFixture);
        break;
    }
    // Saved so the folder can be made writable again before any check. A failing QCOMPARE returns
    // from the test at once, and QTemporaryDir must still be able to delete the folder.
    QFile::Permissions folderPermissions = QFile::permissions(dir.path());
    if (refusal == Refusal::ReadOnlyFile)
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
    if (refusal == Refusal::UnreadableFile)
        QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
    if (refusal == Refusal::ReadOnlyFolder)
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));

    IniFile ini(path);
    ini.setSection("Data");
    QString message;
    try {
        // The limit lives only inside the try block, so it is lifted as soon as the write returns
        // or throws, before any later file work. kFixture is far longer than 16 bytes, so
        // rewriting it stops part-way.
        std::optional<FileSizeLimit> limit;
        if (refusal == Refusal::FileSizeLimit)
            limit.emplace(16);
        // If nothing is thrown, message stays empty and the comparison below fails.
        ini.writeInteger(u"Type", 0);
    } catch (const SettingsWriteError &error) {
        message = error.message();
    }
    // Restored before the checks, because a failed check returns early and would leave the folder
    // undeletable.
    QFile::setPermissions(dir.path(), folderPermissions);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);

    // The message names the path with the platform's separators.
    QCOMPARE(message, "Unable to write to " + QDir::toNativeSeparators(path));
    const QStringList left =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // Nothing may be left beside the file; with the missing folder, the temporary folder stays
    // empty.
    QCOMPARE(left, refusal == Refusal::FolderMissing ? QStringList() : QStringList{"relubra.INI"});
    // A folder at the path or a missing folder leaves no file content to check.
    if (!byPermissions && refusal != Refusal::FileSizeLimit)
        return;
    // A refused or cut-short write must leave the original bytes intact.
    QCOMPARE(readBytes(path), kFixture);
}

void TestIniFile::infoSection()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("relubra.INI");
    IniFile ini(path);
    // A fixed moment, so the stored date and time are known in advance.
    const QDateTime exit(QDate(2010, 6, 10), QTime(14, 5, 9));

    writeInfoSection(ini, exit, QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(ini.section(), "Info");
    // Only the start is compared, day.month.two-digit-year then the time, so whatever follows may
    // vary.
    QVERIFY2(ini.readString(u"DateTime", {}).startsWith("10.06.10 14:05:09"),
             qPrintable(ini.readString(u"DateTime", {})));
    QCOMPARE(ini.readString(u"Version", {}), "v04.07 (100610)/B37");
    // The separators are stored in double quotes, which a read would take off.
    QVERIFY(readBytes(path).contains("\nDecimalSeparator=\",\"\nListSeparator=\";\"\n"));

    // A second call on the same object must store the separators of the new locale.
    writeInfoSection(ini, exit, QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY(readBytes(path).contains("\nDecimalSeparator=\".\"\nListSeparator=\",\"\n"));
}

// The file's inode tells a rewrite in place from a replacement by another file.
void TestIniFile::groupedWrites()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("relubra.INI");
    writeBytes(path, kFixture);
    // Gives a zero inode when stat fails.
    const auto inode = [&path] {
        struct stat info
        {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : ino_t{};
    };
    const ino_t original = inode();

    // Writes of unchanged values replace nothing.
    {
        // Writing back the value just read must not replace the file, so the inode stays the same.
        IniFile same(path);
        same.setSection("Options");
        same.beginUpdate();
        same.writeString(u"Language", same.readString(u"Language", {}));
        same.endUpdate();
    }
    QCOMPARE(inode(), original);

    // A group that never ends leaves the file as it was; its own reads saw the new values.
    {
        // Destroying the object while the group is still open drops its writes, yet the read
        // inside the group already saw 555.
        IniFile dropped(path);
        dropped.setSection("Data");
        dropped.beginUpdate();
        dropped.writeInteger(u"Bore_mm", 555);
        QCOMPARE(dropped.readInteger(u"Bore_mm", 0), 555);
    }
    QCOMPARE(readBytes(path), kFixture);

    // A group that ends is one replacement holding every write, as the single writes would have left it.
    IniFile single(dir.filePath("single.INI"));
    writeBytes(single.fileName(), kFixture);
    IniFile grouped(path);
    // The same four writes go to both files; only grouped has an open group, so its file must
    // still hold kFixture until endUpdate.
    for (IniFile *ini : {&single, &grouped}) {
        if (ini == &grouped)
            ini->beginUpdate();
        ini->setSection("Data");
        ini->writeInteger(u"Bore_mm", 555);
        ini->setSection("NewSection");
        ini->writeString(u"Key", "value");
    }
    QCOMPARE(readBytes(path), kFixture);
    grouped.endUpdate();
    // The group's single save must give exactly the bytes of the four separate saves.
    QCOMPARE(readBytes(path), readBytes(single.fileName()));
    // A new inode shows that endUpdate replaced the file rather than rewriting it in place.
    QVERIFY(inode() != original);
}

RELUBRA_TEST_MAIN(QApplication, TestIniFile)

#include "tst_inifile.moc"
