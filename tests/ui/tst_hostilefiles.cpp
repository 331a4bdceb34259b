// The window with files it cannot write or should not trust: a read-only settings file, a read-only
// program folder, settings files full of numbers no control holds. It starts, shows its results, says
// clearly what it could not write, and leaves every file as it was.

#include "tests/common/filebytes.h"
#include "tests/common/readonlyguard.h"
#include "tests/common/testmain.h"
#include "tests/common/windowfixture.h"
#include "tests/ui/findcontrol.h"
#include "text/stringtable.h"
#include "ui/application.h"
#include "ui/mainwindow.h"
#include "ui/pagetabs.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

class TestHostileFiles : public QObject, protected WindowFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void readOnly_data();
    void readOnly();
    void hostileSettingsFile_data();
    void hostileSettingsFile();

private:
    // A window over the settings file and the page folder in dir, started as the program starts it.
    std::unique_ptr<MainWindow> start(const QString &settingsPath, const QString &pageFolder);

    QStringList m_errors;
};

void TestHostileFiles::init()
{
    QVERIFY(loadStrings());
    m_errors.clear();
    Application::setErrorReporter([this](const QString &message) { m_errors << message; });
}

void TestHostileFiles::cleanup()
{
    tearDown();
}

std::unique_ptr<MainWindow> TestHostileFiles::start(const QString &settingsPath, const QString &pageFolder)
{
    auto window = std::make_unique<MainWindow>(false, settingsPath);
    window->findChild<CalculationsTab *>()->setPageFolder(pageFolder);
    window->findChild<SelectionChartTab *>()->setPageFolder(pageFolder);
    // The first activation runs from the event loop, where a failure reaches the error report.
    window->show();
    if (!QTest::qWaitFor([&window] { return window->activated() && window->recalculations() > 0; }, 5000))
        qWarning("the window never finished its first activation");
    return window;
}

void TestHostileFiles::readOnly_data()
{
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QStringList>("unwritten"); // the files the user is told about, in this order
    QTest::addColumn<QStringList>("files");     // in the folder afterwards
    // The pages are written when their tabs are shown, which the start does not do.
    QTest::newRow("read-only settings file")
        << false << QStringList{u"relubra.INI"_s} << QStringList{u"relubra.INI"_s};
    QTest::newRow("read-only program folder")
        << true << QStringList{u"relubra.INI"_s} << QStringList{u"relubra.INI"_s};
}

// The results do not depend on files being written: the window starts with its stored inputs, shows
// readable captions (the designed English ones where the refused options write stops the texts) and its
// results, and tells once per file what it could not write. At exit the settings file is refused again
// and stays as it was.
void TestHostileFiles::readOnly()
{
    QFETCH(bool, folder);
    QFETCH(QStringList, unwritten);
    QFETCH(QStringList, files);
    QTemporaryDir dir;
    const QString settings = dir.filePath(u"relubra.INI"_s);
    const QByteArray stored = "[Options]\nUnits=0\nLanguage=English\n[Data]\nBore_mm=120\n";
    QVERIFY(writeBytes(settings, stored));
    {
        const ReadOnlyGuard readOnly(folder ? dir.path() : settings);
        if (!readOnly.active())
            QSKIP("this file system cannot make a file read-only for this user");
        std::unique_ptr<MainWindow> window = start(settings, dir.path());
        QVERIFY(window->activated());
        QCOMPARE(FindControl<QSpinBox>(window.get(), "spedBore")->value(), 120);
        QVERIFY(!FindControl<QLineEdit>(window.get(), "edTf")->text().isEmpty());
        QCOMPARE(FindControl<QPushButton>(window.get(), "bnCopyRate")->text(), translate(u"strCopyClip"_s));

        QStringList expected;
        for (const QString &file : unwritten)
            expected << u"Unable to write to "_s + QDir::toNativeSeparators(dir.filePath(file));
        QCOMPARE(m_errors, expected);

        m_errors.clear();
        window->close();
        QCOMPARE(m_errors, QStringList{expected.last()});
    }
    QCOMPARE(readBytes(settings), stored);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), files);
}

void TestHostileFiles::hostileSettingsFile_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("bore");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("speed");
    // Numbers beyond an edit's range stop at its end; anything that is no number gives the first-start
    // value; a section line without its bracket still holds its keys.
    QTest::newRow("huge numbers") << u"huge-numbers.INI"_s << 100 << -1 << 2000;
    QTest::newRow("text in number keys") << u"text-in-numbers.INI"_s << 100 << 100 << 2000;
    QTest::newRow("section line without its bracket") << u"unterminated-section.INI"_s << 120 << 100 << 900;
}

void TestHostileFiles::hostileSettingsFile()
{
    QFETCH(QString, fixture);
    QFETCH(int, bore);
    QFETCH(int, width);
    QFETCH(int, speed);
    QTemporaryDir dir;
    const QString settings = dir.filePath(u"relubra.INI"_s);
    QVERIFY(QFile::copy(QStringLiteral(RELUBRA_SETTINGS_FIXTURES "/") + fixture, settings));
    QVERIFY(QFile::setPermissions(settings, QFile::ReadOwner | QFile::WriteOwner));

    std::unique_ptr<MainWindow> window = start(settings, dir.path());
    QVERIFY(window->activated());
    QCOMPARE(m_errors, QStringList());
    auto *spedB = FindControl<QSpinBox>(window.get(), "spedB");
    QCOMPARE(FindControl<QSpinBox>(window.get(), "spedBore")->value(), bore);
    QCOMPARE(spedB->value(), width < 0 ? spedB->maximum() : width);
    QCOMPARE(FindControl<QSpinBox>(window.get(), "spedSpeed")->value(), speed);
    QVERIFY(!FindControl<QLineEdit>(window.get(), "edQf")->text().isEmpty());

    // What the window saves at exit it reads back at the next start.
    window->close();
    window.reset();
    QCOMPARE(m_errors, QStringList());
    window = start(settings, dir.path());
    QCOMPARE(FindControl<QSpinBox>(window.get(), "spedBore")->value(), bore);
    QCOMPARE(FindControl<QSpinBox>(window.get(), "spedSpeed")->value(), speed);
}

RELUBRA_TEST_MAIN(Application, TestHostileFiles)

#include "tst_hostilefiles.moc"
