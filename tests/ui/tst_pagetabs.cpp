// The Calculations and Selection Chart tabs: the pages they write and show, what a link click does,
// the copies a Shift + double-click saves, and what a user sees when a page cannot be written.
#include "reports/calculationpage.h"
#include "tests/common/filebytes.h"
#include "tests/common/testmain.h"
#include "tests/common/windowfixture.h"
#include "text/savefile.h"
#include "text/stringtable.h"
#include "text/texttools.h"
#include "ui/application.h"
#include "ui/htmlview.h"
#include "ui/mainwindow.h"
#include "ui/pagetabs.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QtTest>
#include <memory>

// Each test builds a fresh calculations tab and selection chart tab in init, both writing their
// pages into the fixture's temporary folder, and sends error reports and informer messages into
// two lists instead of showing dialogs. Most tests build a page, then check the bytes on disk, the
// viewer's source and rendered text, or what a link click, a double-click or a blocked write
// leaves behind. The last test goes through MainWindow instead. It checks that the first
// activation writes both pages without creating viewers, that a viewer appears only when its tab
// is first shown, and that a hidden report's rebuild is queued.
class TestPageTabs : public QObject, protected WindowFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void calcPageWrittenAndShown();
    void chartPageShownWithMemo();
    void linkClick_data();
    void linkClick();
    void doubleClick_data();
    void doubleClick();
    void failedWriteReported_data();
    void failedWriteReported();
    void mainWindowBuildsBothPages();

private:
    // Any tab name other than exactly "calc" gives the chart's viewer, so data rows must use
    // "calc" or "chart".
    HtmlView *view(const QString &tab) const { return tab == "calc" ? m_calc->view() : m_chart->view(); }

    // Both tabs are rebuilt for every test in init and released in cleanup, so no page or folder
    // setting carries over between rows.
    std::unique_ptr<CalculationsTab> m_calc;
    std::unique_ptr<SelectionChartTab> m_chart;
    // m_errors holds what the error reporter received and m_messages what the informer received;
    // init empties both, so each row sees only its own.
    QStringList m_errors, m_messages;
};

void TestPageTabs::init()
{
    // setUp must succeed first, because the tabs take m_dir's path on the next lines.
    QVERIFY(setUp());
    m_calc = std::make_unique<CalculationsTab>();
    m_calc->setPageFolder(m_dir->path());
    m_calc->resize(600, 400);
    m_chart = std::make_unique<SelectionChartTab>();
    m_chart->setPageFolder(m_dir->path());
    m_chart->resize(700, 500);
    m_errors.clear();
    m_messages.clear();
    // Both lambdas capture this, so they record into this test object's lists; no dialog appears
    // and the tests can compare the exact wording.
    Application::setErrorReporter([this](const QString &message) { m_errors << message; });
    HtmlView::setInformer([this](QWidget *, const QString &message) { m_messages << message; });
}

void TestPageTabs::cleanup()
{
    // The tabs go before tearDown, so they are destroyed while the fixture's folder and state
    // still exist.
    m_calc.reset();
    m_chart.reset();
    tearDown();
}

void TestPageTabs::calcPageWrittenAndShown()
{
    m_calc->buildCalcReport();
    const QString path = m_dir->filePath("calc.html");
    const QByteArray bytes = readBytes(path);
    // The page starts with the UTF-8 byte order mark and uses CR LF line ends throughout, the
    // closing tags included.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF<html>\r\n<head>\r\n"));
    QVERIFY(bytes.endsWith("</body>\r\n</html>\r\n"));
    // 43 line breaks: a line added to or dropped from the report fails here, with a plainer
    // message than the full byte comparison below.
    QCOMPARE(bytes.count("\r\n"), 43);
    QCOMPARE(bytes, pageBytes(calcReportLines()));
    // The viewer loads the written file by its local URL rather than being handed the HTML as a
    // string.
    QCOMPARE(m_calc->view()->source(), QUrl::fromLocalFile(path));
    // The user reads the page's text, not its markup.
    const QString shown = m_calc->view()->toPlainText();
    // The heading is cut from the translated string between <h2> and </h2>; the emptiness check
    // keeps the contains test below from passing trivially on an empty string.
    const QString heading = textBefore(textAfter(translate("strCalc_01"), "<h2>"), "</h2>");
    QVERIFY(!heading.isEmpty());
    QVERIFY(shown.contains(heading));
    // No "<p>" in the shown text proves the markup was rendered, not displayed as text.
    QVERIFY(!shown.contains("<p>"));
}

void TestPageTabs::chartPageShownWithMemo()
{
    // retranslate must follow the language change and come before the build, so that the chart and
    // memo use the strings checked below.
    m_table->selectLanguage(2);
    m_chart->retranslate();
    m_chart->setFontName("Liberation Serif");
    m_chart->buildSelectionChart();
    const QString page = QString::fromUtf8(readBytes(m_dir->filePath("chart.html")));
    // The chosen font name goes into a font element with size -1, on its own CR LF terminated line
    // of the written page.
    QVERIFY(page.contains("<font face=\"Liberation Serif\" size=\"-1\">\r\n"));
    QVERIFY(page.contains(">L bis M</td>"));
    const QString shown = m_chart->view()->toPlainText();
    QVERIFY(shown.contains("TEMPA 2"));
    QVERIFY(shown.contains("L bis M"));
    // The explanation memo holds 16 blocks; its second block is a single space, kept as a separate
    // line.
    QCOMPARE(m_chart->explanation()->document()->blockCount(), 16);
    QCOMPARE(m_chart->explanation()->document()->findBlockByNumber(1).text(), QString(" "));
}

void TestPageTabs::linkClick_data()
{
    // Each row pairs the link that is clicked with the file the viewer must show afterwards.
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("shownFile");
    // The exact-case link is inert: the report stays even though a file of that name exists.
    QTest::newRow("KGS400 is inert") << "KGS400"
                                     << "calc.html";
    // Only the exact spelling is inert: the lowercase link is followed to its own file, so the
    // match is case-sensitive.
    QTest::newRow("other letter case is followed") << "kgs400"
                                                   << "kgs400";
    // A link to a local file that does not exist leaves the report on screen rather than showing
    // an empty page.
    QTest::newRow("missing local page keeps the page") << "nowhere.html"
                                                       << "calc.html";
    QTest::newRow("anchor stays on the page") << "#limits"
                                              << "calc.html";
}

void TestPageTabs::linkClick()
{
    QFETCH(QString, link);
    QFETCH(QString, shownFile);
    // Both spellings exist as pages, so only the inert rule can keep the report on screen.
    QVERIFY(writeBytes(m_dir->filePath("KGS400"), "<p>capital</p>"));
    QVERIFY(writeBytes(m_dir->filePath("kgs400"), "<p>small</p>"));
    m_calc->buildCalcReport();
    const QString before = m_calc->view()->toPlainText();
    // Emitting anchorClicked directly runs the same handler a real click would, without having to
    // locate the link on the page.
    emit m_calc->view()->anchorClicked(QUrl(link));
    QCOMPARE(m_calc->view()->source(), QUrl::fromLocalFile(m_dir->filePath(shownFile)));
    // Where the report must stay, the text is compared as well, so a reload of some other content
    // under the same source would also fail.
    if (shownFile == "calc.html")
        QCOMPARE(m_calc->view()->toPlainText(), before);
}

void TestPageTabs::doubleClick_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QString>("copy");
    QTest::addColumn<QString>("page");
    // The copy's name differs by tab: the calculations copy is calc.htm, the chart copy
    // selchart.html; page names the file whose bytes the copy must equal.
    QTest::newRow("calc with Shift") << "calc" << true << "calc.htm"
                                     << "calc.html";
    QTest::newRow("calc without Shift") << "calc" << false << "calc.htm"
                                        << "calc.html";
    QTest::newRow("chart with Shift") << "chart" << true << "selchart.html"
                                      << "chart.html";
    QTest::newRow("chart without Shift") << "chart" << false << "selchart.html"
                                         << "chart.html";
}

void TestPageTabs::doubleClick()
{
    QFETCH(QString, tab);
    QFETCH(bool, shift);
    QFETCH(QString, copy);
    QFETCH(QString, page);
    m_calc->buildCalcReport();
    m_chart->buildSelectionChart();
    // This file list is taken before the click, so the rows without Shift can prove that no file
    // appeared.
    const QStringList before = QDir(m_dir->path()).entryList(QDir::Files);

    // (20, 20) lies inside both viewports at the sizes set in init; the modifier alone decides
    // whether a copy is saved.
    QTest::mouseDClick(view(tab)->viewport(), Qt::LeftButton, shift ? Qt::ShiftModifier : Qt::NoModifier,
                       QPoint(20, 20));

    // No row may report an error; a plain double-click is simply ignored.
    QVERIFY(m_errors.isEmpty());
    const QString copyPath = m_dir->filePath(copy);
    if (!shift) {
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), before);
        QVERIFY(m_messages.isEmpty());
        return;
    }
    // The copy is byte for byte the page on disk, not a re-rendering of it.
    QCOMPARE(readBytes(copyPath), readBytes(m_dir->filePath(page)));
    // The message names the copy's absolute path with native separators and ends with a full stop.
    QCOMPARE(m_messages, QStringList("HTML has been saved as " +
                                     QDir::toNativeSeparators(QFileInfo(copyPath).absoluteFilePath()) + "."));
}

void TestPageTabs::failedWriteReported_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("blockedFile");
    QTest::newRow("calc page") << "calc"
                               << "calc.html";
    QTest::newRow("calc copy") << "calc"
                               << "calc.htm";
    QTest::newRow("chart page") << "chart"
                                << "chart.html";
    QTest::newRow("chart copy") << "chart"
                                << "selchart.html";
}

void TestPageTabs::failedWriteReported()
{
    QFETCH(QString, tab);
    QFETCH(QString, blockedFile);
    m_calc->buildCalcReport();
    m_chart->buildSelectionChart();
    // Source and text are captured before the folder is redirected, to prove that a failed write
    // leaves the viewer on the old page.
    const QUrl shownSource = view(tab)->source();
    const QString shownText = view(tab)->toPlainText();

    // The failing folder holds a folder where the file belongs: unwritable for root too.
    QTemporaryDir failing;
    QVERIFY(QDir(failing.path()).mkdir(blockedFile));
    // Both tabs are moved, so either a page write or a copy lands in the failing folder.
    m_calc->setPageFolder(failing.path());
    m_chart->setPageFolder(failing.path());
    // For example, "calc.htm" ends with "htm" and "selchart.html" starts with "sel", so they are
    // copies; "calc.html" and "chart.html" match neither, so the page itself is rebuilt.
    const bool copy = blockedFile.endsWith("htm") || blockedFile.startsWith("sel");
    if (copy) {
        QTest::mouseDClick(view(tab)->viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(20, 20));
    } else if (tab == "calc") {
        // The build is queued and then run by processEvents, so it executes from the event loop
        // rather than as a direct call inside the test.
        QMetaObject::invokeMethod(m_calc.get(), &CalculationsTab::buildCalcReport, Qt::QueuedConnection);
        QCoreApplication::processEvents();
    } else {
        QMetaObject::invokeMethod(m_chart.get(), &SelectionChartTab::buildSelectionChart,
                                  Qt::QueuedConnection);
        QCoreApplication::processEvents();
    }

    // Exactly one error, naming the blocked path with native separators; a second report or a
    // different path fails the comparison.
    QCOMPARE(m_errors,
             QStringList("Unable to write to " + QDir::toNativeSeparators(failing.filePath(blockedFile))));
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(view(tab)->source(), shownSource);
    QCOMPARE(view(tab)->toPlainText(), shownText);
    // The failing folder still contains no files: the blocking entry is a folder, and no partial
    // page or temporary file may be left beside it.
    QCOMPARE(QDir(failing.path()).entryList(QDir::Files), QStringList());
}

void TestPageTabs::mainWindowBuildsBothPages()
{
    // Both pages are written right after the first activation, without making a viewer: a page left by
    // an earlier run in another language does not stay on disk. A tab's viewer is made when the tab is
    // first shown.
    const QString calcPage = m_dir->filePath("calc.html");
    const QString chartPage = m_dir->filePath("chart.html");
    // The settings file lives in the temporary folder, so the window reads and writes nothing
    // outside the test.
    MainWindow window(false, m_dir->filePath("relubra.INI"));
    QSignalSpy written(&window, &MainWindow::pagesWritten);
    window.show();
    window.activateOnce();
    // pagesWritten may already have fired during activateOnce; a count of 1 accepts that, and
    // otherwise the test waits for it.
    QVERIFY(written.count() == 1 || written.wait());
    QVERIFY(QFile::exists(calcPage));
    QVERIFY(QFile::exists(chartPage));
    auto *pages = window.findChild<QTabWidget *>("pgMain");
    QVERIFY(pages);
    QVERIFY(!window.findChild<HtmlView *>("htmlCalc"));
    QVERIFY(!window.findChild<HtmlView *>("htmlSelChart"));

    // Showing the tab is what creates htmlCalc; before this line findChild returned null for it.
    pages->setCurrentWidget(window.findChild<QWidget *>("tabCalc"));
    auto *htmlCalc = window.findChild<HtmlView *>("htmlCalc");
    QVERIFY(htmlCalc && htmlCalc->isVisible());
    QCOMPARE(htmlCalc->source().fileName(), QString("calc.html"));
    QVERIFY(!window.findChild<HtmlView *>("htmlSelChart"));
    pages->setCurrentWidget(window.findChild<QWidget *>("tabSelChart"));
    auto *htmlSelChart = window.findChild<HtmlView *>("htmlSelChart");
    auto *memo = window.findChild<QPlainTextEdit *>("memoSelChart");
    QVERIFY(htmlSelChart && memo && htmlSelChart->isVisible() && memo->isVisible());
    QCOMPARE(htmlSelChart->source().fileName(), QString("chart.html"));
    // The memo created with the chart tab holds the same 16 blocks as in chartPageShownWithMemo,
    // and begins with the translated strSelChart_01.
    QCOMPARE(memo->document()->blockCount(), 16);
    QCOMPARE(memo->document()->firstBlock().text(), translate("strSelChart_01"));
    QVERIFY(htmlSelChart->toPlainText().contains(translate("strSelectionChartTitle")));

    // The chart is on screen: a change rebuilds it at once; the hidden report is written right after,
    // and shown when its tab is.
    QFile::remove(htmlSelChart->source().toLocalFile());
    QFile::remove(htmlCalc->source().toLocalFile());
    written.clear();
    window.buildSelectionChart();
    window.buildCalcReport();
    // The visible chart is rewritten at once, while the hidden report is not yet on disk.
    QVERIFY(QFile::exists(htmlSelChart->source().toLocalFile()));
    QVERIFY(!QFile::exists(htmlCalc->source().toLocalFile()));
    QVERIFY(written.wait());
    QCOMPARE(written.count(), 1); // one queued write for both requests
    QVERIFY(QFile::exists(htmlCalc->source().toLocalFile()));
    pages->setCurrentWidget(window.findChild<QWidget *>("tabCalc"));
    QCOMPARE(htmlCalc->source().fileName(), QString("calc.html"));
    QVERIFY(htmlCalc->toPlainText().size() > 0);
}

RELUBRA_TEST_MAIN(Application, TestPageTabs)

#include "tst_pagetabs.moc"
