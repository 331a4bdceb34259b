// Where the program keeps what it writes: beside itself when it can create files there, else in the
// user's data folder. The package test covers the installed program on a read-only folder; these cover
// the rule, which must hold for the superuser too, who passes every permission check.

#include "settings/settings.h"
#include "tests/common/testmain.h"
#include "text/paths.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestFilesFolder : public QObject
{
    Q_OBJECT

private slots:
    void choose_data();
    void choose();
    void probeLeavesNothing();
    void namesFollowTheFilesFolder();
};

void TestFilesFolder::choose_data()
{
    QTest::addColumn<QString>("programFolder"); // relative to a fresh temporary folder
    QTest::addColumn<bool>("makeFileInstead");  // a file stands where the folder should be
    QTest::addColumn<bool>("haveDataFolder");
    QTest::addColumn<bool>("expectProgramFolder");

    QTest::newRow("writable folder keeps its files") << "program" << false << true << true;
    QTest::newRow("missing folder: data folder") << "gone" << false << true << false;
    QTest::newRow("file in place of folder: data folder") << "program" << true << true << false;
    QTest::newRow("no data folder: stays beside") << "gone" << false << false << true;
}

void TestFilesFolder::choose()
{
    QFETCH(QString, programFolder);
    QFETCH(bool, makeFileInstead);
    QFETCH(bool, haveDataFolder);
    QFETCH(bool, expectProgramFolder);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString program = root.filePath(programFolder);
    if (programFolder == u"program") {
        if (makeFileInstead) {
            QFile blocker(program);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        } else {
            QVERIFY(QDir(root.path()).mkdir(programFolder));
        }
    }
    const QString data = haveDataFolder ? root.filePath("data") : QString();

    QCOMPARE(chooseFilesFolder(program, data), expectProgramFolder ? program : data);
}

// Testing whether the folder takes a file must not leave one behind in the user's folder.
void TestFilesFolder::probeLeavesNothing()
{
    QTemporaryDir folder;
    QVERIFY(folderIsWritable(folder.path()));
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

// The test binary's folder is writable, so every written file lies beside it under its own name while
// the language file is always looked for there.
void TestFilesFolder::namesFollowTheFilesFolder()
{
    const QString folder = QCoreApplication::applicationDirPath();
    QCOMPARE(filesFolder(), folder);
    QCOMPARE(settingsFilePath(), folder + "/test_settings_filesfolder.INI");
    QCOMPARE(programFileWithExtension(".six"), folder + "/test_settings_filesfolder.six");
    QCOMPARE(fileBesideProgram("chart.html"), folder + "/chart.html");
    QCOMPARE(executableFileWithExtension(".sil"), folder + "/test_settings_filesfolder.sil");
}

RELUBRA_TEST_MAIN(QApplication, TestFilesFolder)

#include "tst_filesfolder.moc"
