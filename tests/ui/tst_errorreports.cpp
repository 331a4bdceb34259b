// Every action of the windows and tabs that writes a file hands its failure to the program's error
// report itself. The test runs under a plain QApplication, whose notify() catches
// nothing: a report can only come from the action, and an exception that left it would fail the row.

#include "tests/common/readonlyguard.h"
#include "tests/common/windowfixture.h"
#include "text/stringtable.h"
#include "ui/accessoriestab.h"
#include "ui/application.h"
#include "ui/htmlview.h"
#include "ui/mainwindow.h"
#include "ui/pagetabs.h"
#include "ui/stringtablewindow.h"

#include <QAction>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

// Runs one action that writes into folder.
using FolderAction = std::function<void(const QString &folder)>;
Q_DECLARE_METATYPE(FolderAction)

namespace {

void saveStringsCopy(const QString &folder)
{
    StringTable table;
    StringTableWindow window(
        table, {QDir(folder).filePath(u"relubra.sil"_s), QDir(folder).filePath(u"relubra.six"_s)});
    window.saveCopy();
}

// Shift + double-click on the tab's page, as its viewer reports it.
template <typename Tab> void savePageTabCopy(const QString &folder)
{
    Tab tab;
    tab.setPageFolder(folder);
    tab.ensureBuilt();
    tab.onDoubleClicked(Qt::ShiftModifier);
}

// A page asked for while its tab is hidden is written when the tab is shown.
template <typename Tab> void writePageOnShow(const QString &folder)
{
    Tab tab;
    tab.setPageFolder(folder);
    tab.requestBuild();
    tab.show();
}

void saveAccessoriesCopy(const QString &folder)
{
    AccessoriesTab tab([] { return false; });
    tab.setPageFolder(folder);
    tab.onGridDoubleClicked(Qt::ShiftModifier);
}

} // namespace

// A command of the main window, given its window; the settings file cannot be written.
using WindowCommand = std::function<void(MainWindow &window)>;
Q_DECLARE_METATYPE(WindowCommand)

class TestErrorReports : public QObject, protected WindowFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void failedWriteReported_data();
    void failedWriteReported();
    void mainWindowCommandReports_data();
    void mainWindowCommandReports();

private:
    QStringList m_errors, m_messages;
};

void TestErrorReports::init()
{
    m_errors.clear();
    m_messages.clear();
    Application::setErrorReporter([this](const QString &message) { m_errors << message; });
    HtmlView::setInformer([this](QWidget *, const QString &message) { m_messages << message; });
}

void TestErrorReports::cleanup()
{
    tearDown();
}

void TestErrorReports::failedWriteReported_data()
{
    QTest::addColumn<FolderAction>("action");
    QTest::addColumn<QString>("file");        // what the action writes in the folder
    QTest::addColumn<bool>("readOnlyFolder"); // else a folder stands where the file belongs
    QTest::newRow("string table copy") << FolderAction(saveStringsCopy) << u"relubra.six"_s << false;
    QTest::newRow("string table copy, read-only folder")
        << FolderAction(saveStringsCopy) << u"relubra.six"_s << true;
    QTest::newRow("calculations copy")
        << FolderAction(savePageTabCopy<CalculationsTab>) << u"calc.htm"_s << false;
    QTest::newRow("selection chart copy")
        << FolderAction(savePageTabCopy<SelectionChartTab>) << u"selchart.html"_s << false;
    QTest::newRow("calculations page on show")
        << FolderAction(writePageOnShow<CalculationsTab>) << u"calc.html"_s << false;
    QTest::newRow("calculations page on show, read-only folder")
        << FolderAction(writePageOnShow<CalculationsTab>) << u"calc.html"_s << true;
    QTest::newRow("selection chart page on show")
        << FolderAction(writePageOnShow<SelectionChartTab>) << u"chart.html"_s << false;
    QTest::newRow("accessories copy") << FolderAction(saveAccessoriesCopy) << u"acc.htm"_s << false;
}

void TestErrorReports::failedWriteReported()
{
    QFETCH(FolderAction, action);
    QFETCH(QString, file);
    QFETCH(bool, readOnlyFolder);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    std::optional<ReadOnlyGuard> readOnly;
    if (readOnlyFolder) {
        readOnly.emplace(dir.path());
        if (!readOnly->active())
            QSKIP("this file system cannot make a folder read-only for this user");
    } else {
        QVERIFY(QDir(dir.path()).mkdir(file)); // unwritable for root too
    }

    QVERIFY_THROWS_NO_EXCEPTION(action(dir.path()));

    QCOMPARE(m_errors, QStringList(u"Unable to write to "_s + QDir::toNativeSeparators(dir.filePath(file))));
    QVERIFY(m_messages.isEmpty()); // nothing confirmed as saved
}

void TestErrorReports::mainWindowCommandReports_data()
{
    QTest::addColumn<WindowCommand>("command");
    const auto trigger = [](const char *name) {
        return WindowCommand(
            [name](MainWindow &window) { window.findChild<QAction *>(QLatin1StringView(name))->trigger(); });
    };
    // The language is stored as it is switched; the inputs and the placement when the window closes.
    QTest::newRow("language item") << trigger("miGerman");
    QTest::newRow("closing") << WindowCommand([](MainWindow &window) { window.close(); });
}

void TestErrorReports::mainWindowCommandReports()
{
    QFETCH(WindowCommand, command);
    QVERIFY(setUp());
    QVERIFY(m_dir->isValid());
    const QString settings = settingsPath();
    QVERIFY(QDir(m_dir->path()).mkdir(u"relubra.INI"_s)); // unwritable for root too
    {
        MainWindow window(false, settings);
        window.show();
        window.activateOnce();
        m_errors.clear(); // the first activation has told of the file already

        QVERIFY_THROWS_NO_EXCEPTION(command(window));

        QCOMPARE(m_errors, QStringList(u"Unable to write to "_s + QDir::toNativeSeparators(settings)));
    }
}

QTEST_MAIN(TestErrorReports)

#include "tst_errorreports.moc"
