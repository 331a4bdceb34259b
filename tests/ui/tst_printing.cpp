// Printing and the Shift copies of the menu command Print. Every printout goes to a PDF file in a
// temporary folder and is read back as the user would read the paper: its text through pdftotext, its
// job name through pdfinfo, its look through pdftoppm.
#include "reports/accessories.h"
#include "reports/printing.h"
#include "tests/common/pdfreader.h"
#include "tests/common/testmain.h"
#include "tests/common/windowfixture.h"
#include "tests/ui/findcontrol.h"
#include "text/stringtable.h"
#include "ui/application.h"
#include "ui/htmlview.h"
#include "ui/mainwindow.h"
#include "ui/printersetup.h"
#include "ui/radiogroup.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// These tests exercise the grid, memo, document and image printing routines directly, and also
// MainWindow's print and calculation-sheet commands, all redirected into PDF files. init installs
// a printer-setup hook that records whether a dialog was requested and the job name. The hook also
// sends every job to out.pdf, can apply margins, and can cancel. The helpers in the anonymous
// namespace read the PDFs back: word boxes through pdftotext -bbox, page images through pdftoppm,
// and an in-order check for expected strings. Errors and informer messages are collected in lists,
// and cleanup removes the printer-setup and sheet-chooser hooks before tearDown. kFooter is the
// exact text each tab printout must show as its last line.
const QString kFooter = u"Printed with Torvex Relubra v04.07 (100610)"_s;

// One word from the bounding-box output of pdftotext, with its text and its rectangle.
struct PdfWord
{
    QString text;
    QRectF box; // points from the paper's top left
};

// The words of every page with their boxes, in page order.
QList<QList<PdfWord>> pdfWords(const QString &path)
{
    // The groups capture xMin, yMin, xMax and yMax, then the word; each word element is expected
    // on a line of its own.
    static const QRegularExpression word(
        u"<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">(.*)</word>"_s);
    QList<QList<PdfWord>> pages;
    // A line opening a page element starts a new list; the isEmpty check below drops any word seen
    // before the first page.
    for (const QString &line : runTool(u"pdftotext"_s, {u"-bbox"_s, path, u"-"_s}).split(u'\n')) {
        if (line.trimmed().startsWith(u"<page"_s))
            pages.append(QList<PdfWord>());
        const QRegularExpressionMatch m = word.match(line);
        if (m.hasMatch() && !pages.isEmpty())
            pages.last().append(
                {m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                       QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return pages;
}

// The first page rendered at dpi dots per inch, through a file stem.png.
QImage pdfImage(const QString &pdf, const QString &stem, int dpi)
{
    // -singlefile makes pdftoppm write the first page as stem.png with no page-number suffix,
    // which is the name read back below.
    runTool(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, QString::number(dpi), u"-singlefile"_s, pdf, stem});
    // If the tool wrote nothing, QImage gives a null image, which callers check for.
    return QImage(stem + u".png"_s);
}

// The share of a rendered page that is not white.
double inkedShare(const QString &pdf, const QString &folder)
{
    // At 20 dpi the page has few pixels, so the loop below is quick, while the share of ink stays
    // meaningful.
    const QImage page = pdfImage(pdf, QDir(folder).filePath(u"page"_s), 20);
    // -1 stands for no image, and fails any range check a caller makes.
    if (page.isNull())
        return -1;
    qsizetype inked = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            inked += page.pixel(x, y) != qRgb(255, 255, 255);
    // For example, 1000 inked pixels out of 4000 give 0.25.
    return double(inked) / (page.width() * page.height());
}

// True when every needle occurs in text, each after the one before.
bool inOrder(const QString &text, const QStringList &needles, QString *missing)
{
    // Each search starts just past the previous match, so a needle listed twice must occur twice;
    // needles {"a", "a"} fail on the text "a".
    qsizetype at = 0;
    for (const QString &needle : needles) {
        at = text.indexOf(needle, at);
        if (at < 0) {
            *missing = needle;
            return false;
        }
        at += needle.size();
    }
    return true;
}

std::unique_ptr<QPrinter> pdfPrinter(const QString &path)
{
    // The printer belongs to the caller through the unique_ptr and writes straight to a PDF at the
    // given path, with no setup hook involved.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    return printer;
}

} // namespace

class TestPrinting : public QObject, protected WindowFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pageTextFit_data();
    void pageTextFit();
    void longGridGoesOnOverPages();
    void memoGoesOnOverPages();
    void chosenPagesAndCopies_data();
    void chosenPagesAndCopies();

    void gridTabPrints_data();
    void gridTabPrints();
    void pageTabPrintsWithFooter_data();
    void pageTabPrintsWithFooter();
    void selectionChartMemoIsSecondJob();
    void selectionChartKeepsWordsWhole_data();
    void selectionChartKeepsWordsWhole();
    void windowTabPrintsItsImageOnWhite_data();
    void windowTabPrintsItsImageOnWhite();
    void keyboardPrintLeavesMenuBarAtRest();
    void shiftCopies_data();
    void shiftCopies();
    void shiftCopiesWindowOnWhite();
    void cancelledDialogDoesNothing();
    void failureReachesErrorReport_data();
    void failureReachesErrorReport();
    void calculationSheetSaved();
    void calculationSheetPrinted();
    void calculationSheetFailureReported();

private:
    void showTab(const QString &name)
    {
        find<QTabWidget>("pgMain")->setCurrentWidget(find<QWidget>(name.toLatin1().constData()));
    }
    QString pdf() const { return m_dir->filePath(u"out.pdf"_s); }

    // Both lists grow by one entry per call to the hook, so their sizes count printer setups and
    // their entries show each call's arguments.
    QList<bool> m_asked; // one entry per printer setup: whether the dialog was asked for
    QStringList m_named; // the job's name the printer had by then
    // m_cancel makes the hook return false, which the code under test treats as a cancelled
    // dialog.
    bool m_cancel = false;
    double m_marginMm = 0; // the printer's own margins; 0 keeps the default
    QStringList m_messages, m_errors;
};

void TestPrinting::initTestCase()
{
    for (const char *tool : {"pdftotext", "pdfinfo", "pdftoppm"})
        QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(), "poppler-utils missing");
}

void TestPrinting::init()
{
    QVERIFY(setUp());
    m_window = makeWindow();
    m_window->show();
    // The window must be exposed before tests grab it, send keys to it or print its picture.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Earlier tests may have left Shift down in the keyboard state the menu command reads.
    QTest::mouseMove(m_window->windowHandle(), QPoint(1, 1));
    m_asked.clear();
    m_named.clear();
    m_cancel = false;
    m_marginMm = 0;
    m_messages.clear();
    m_errors.clear();
    // ask and docName are recorded before the output settings are changed, so m_named shows the
    // job name the caller set.
    setPrinterSetup([this](QPrinter &printer, QWidget *, bool ask) {
        m_asked << ask;
        m_named << printer.docName();
        printer.setOutputFormat(QPrinter::PdfFormat);
        // Every job is given the same out.pdf; tests that print twice must remove or rename the
        // earlier file first.
        printer.setOutputFileName(pdf());
        // Margins are only applied when a row asks for them, so the other rows print with the
        // printer's default margins.
        if (m_marginMm > 0)
            printer.setPageMargins(QMarginsF(m_marginMm, m_marginMm, m_marginMm, m_marginMm),
                                   QPageLayout::Millimeter);
        return !m_cancel;
    });
    Application::setErrorReporter([this](const QString &message) { m_errors << message; });
    HtmlView::setInformer([this](QWidget *, const QString &message) { m_messages << message; });
    // The clipboard is emptied so that the Shift-copy checks see only what the current test put
    // there.
    QGuiApplication::clipboard()->clear();
}

void TestPrinting::cleanup()
{
    // Clearing both hooks matters: the printer hook captures this, and some sheet choosers capture
    // local variables by reference that are gone after the test.
    setPrinterSetup({});
    setSheetChooser({});
    tearDown();
}

void TestPrinting::pageTextFit_data()
{
    // The text measures widthPerPoint and heightPerPoint for every point of its size.
    QTest::addColumn<int>("start");
    QTest::addColumn<double>("pageWidth");
    QTest::addColumn<double>("maxHeight");
    QTest::addColumn<double>("widthPerPoint");
    QTest::addColumn<double>("heightPerPoint");
    QTest::addColumn<int>("size");
    QTest::addColumn<double>("x");
    // 12 points measure 1200 by 48, which fits 2000 by 100, so the size stays 12 and x = (2000 -
    // 1200) / 2 = 400.
    QTest::newRow("header fits at 12 points") << 12 << 2000.0 << 100.0 << 100.0 << 4.0 << 12 << 400.0;
    // (2001 - 1200) / 2 = 400.5, but x is 400: the half unit is dropped rather than rounded up.
    QTest::newRow("half a unit of margin is dropped") << 12 << 2001.0 << 100.0 << 100.0 << 4.0 << 12 << 400.0;
    // 12 points give 1200 and 11 give 1100, both too wide; 10 points give exactly 1000, so the
    // text fits and x = 0.
    QTest::newRow("too wide: one point at a time until it fits")
        << 12 << 1000.0 << 100.0 << 100.0 << 4.0 << 10 << 0.0;
    // 12 and 11 points are 120 and 110 high, over 100; 10 points are exactly 100 high and 100
    // wide, so x = (5000 - 100) / 2 = 2450.
    QTest::newRow("too high: shrinks until 10 mm") << 12 << 5000.0 << 100.0 << 10.0 << 10.0 << 10 << 2450.0;
    // Even 2 points measure 200, wider than 10, yet the size stops at 2 and x = (10 - 200) / 2 =
    // -95, to the left of the paper.
    QTest::newRow("never below 2 points, even when still too wide")
        << 12 << 10.0 << 100.0 << 100.0 << 4.0 << 2 << -95.0;
    // Starting at 10 points: heights 60 and 54 exceed 50, 8 points gives 48, width 80, so x =
    // (5000 - 80) / 2 = 2460.
    QTest::newRow("footer starts at the header's size, 5 mm high")
        << 10 << 5000.0 << 50.0 << 10.0 << 6.0 << 8 << 2460.0;
}

void TestPrinting::pageTextFit()
{
    QFETCH(int, start);
    QFETCH(double, pageWidth);
    QFETCH(double, maxHeight);
    QFETCH(double, widthPerPoint);
    QFETCH(double, heightPerPoint);
    QFETCH(int, size);
    QFETCH(double, x);
    // The measuring function is linear in the point size; fitPageText calls it for each size it
    // tries.
    const FittedText fitted = fitPageText(start, pageWidth, maxHeight, [&](int points) {
        return QSizeF(points * widthPerPoint, points * heightPerPoint);
    });
    QCOMPARE(fitted.pointSize, size);
    QCOMPARE(fitted.x, x);
}

void TestPrinting::longGridGoesOnOverPages()
{
    // 150 rows and a last column wider than the paper: every row and every word must reach the paper.
    PrintGridData grid;
    // The second column is 1400 wide, so row 7's long text has to be wrapped rather than cut off
    // at the paper's edge.
    grid.columnWidths = {100, 1400};
    grid.rows << QList<PrintCell>{{u"Label"_s}, {u"Text"_s}};
    QStringList labels, words;
    for (int i = 1; i <= 60; ++i)
        words << u"w%1x"_s.arg(i, 2, 10, QChar(u'0'));
    for (int i = 1; i <= 150; ++i) {
        // The padding and semicolon work the same way here: "row 1;" cannot match inside "row
        // 010;".
        labels << u"row %1;"_s.arg(i, 3, 10, QChar(u'0'));
        grid.rows << QList<PrintCell>{{labels.last()}, {i == 7 ? words.join(u' ') : u"plain"_s}};
    }
    const auto printer = pdfPrinter(pdf());
    const int printed =
        printGrid(*printer, u"Job"_s, grid, u"Header text"_s, u"Footer text"_s, u"Liberation Sans"_s);

    const QStringList pages = pdfPages(pdf());
    QCOMPARE(pages.size(), printed);
    QVERIFY(printed > 1);
    QCOMPARE(pdfTitle(pdf()), u"Job"_s);
    for (const QString &page : pages) {
        QString missing;
        // Every page repeats the header, then the column heading, then at least one row, then the
        // footer.
        QVERIFY2(inOrder(page, {u"Header text"_s, u"Label"_s, u"row"_s, u"Footer text"_s}, &missing),
                 qPrintable(missing));
    }
    QString missing;
    QVERIFY2(inOrder(pages.join(u'\n'), labels, &missing), qPrintable(missing));
    QVERIFY2(inOrder(pages.join(u'\n'), words, &missing), qPrintable(missing));
    // The last row occurs exactly once, so no row is printed twice across a page break.
    QCOMPARE(pages.join(u'\n').count(u"row 150;"_s), 1);
}

void TestPrinting::memoGoesOnOverPages()
{
    QStringList lines, expected, words;
    for (int i = 1; i <= 120; ++i) {
        lines << u"memo line %1;"_s.arg(i, 3, 10, QChar(u'0'));
        expected << lines.last();
    }
    lines.insert(1, QString()); // prints as a blank line
    for (int i = 1; i <= 90; ++i)
        words << u"word%1"_s.arg(i, 2, 10, QChar(u'0'));
    lines.insert(5, words.join(u' ')); // far wider than the paper
    QFont font(u"Liberation Sans"_s);
    font.setPointSize(9);
    const auto printer = pdfPrinter(pdf());
    const int printed = printMemo(*printer, u"Memo job"_s, lines, font);

    const QStringList pages = pdfPages(pdf());
    QCOMPARE(pages.size(), printed);
    QVERIFY(printed > 1);
    // Nothing, not even a header, comes before the memo's first line on the first page.
    QVERIFY(pages.first().trimmed().startsWith(u"memo line 001;"_s));
    QString missing;
    QVERIFY2(inOrder(pages.join(u'\n'), expected, &missing), qPrintable(missing));
    QVERIFY2(inOrder(pages.join(u'\n'), words, &missing), qPrintable(missing));
    // The blank line keeps its place: an empty line between the first two memo lines.
    QVERIFY(pages.first().contains(QRegularExpression(u"memo line 001;\\s*\\n\\s*\\n\\s*memo line 002;"_s)));
}

void TestPrinting::chosenPagesAndCopies_data()
{
    QTest::addColumn<QString>("printout");
    QTest::addColumn<int>("from"); // 0: all pages
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("collate");
    QTest::addColumn<QList<int>>("pages"); // the pages of the whole printout, as they reach the paper
    QTest::newRow("grid, pages 2 to 3") << "grid" << 2 << 3 << 1 << false << QList<int>{2, 3};
    QTest::newRow("grid, a range past its end prints nothing")
        << "grid" << 40 << 50 << 1 << false << QList<int>{};
    QTest::newRow("memo, pages 1 to 2 twice, collated")
        << "memo" << 1 << 2 << 2 << true << QList<int>{1, 2, 1, 2};
    QTest::newRow("document, pages 2 to 3 three times, not collated")
        << "document" << 2 << 3 << 3 << false << QList<int>{2, 2, 2, 3, 3, 3};
    // from 0 keeps the default range, so the single image page prints once per copy.
    QTest::newRow("image, two copies") << "image" << 0 << 0 << 2 << true << QList<int>{1, 1};
    QTest::newRow("image, a range without its page prints nothing")
        << "image" << 2 << 3 << 1 << true << QList<int>{};
}

void TestPrinting::chosenPagesAndCopies()
{
    QFETCH(QString, printout);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, copies);
    QFETCH(bool, collate);
    QFETCH(QList<int>, pages);
    QStringList lines;
    for (int i = 1; i <= 200; ++i)
        lines << u"line %1;"_s.arg(i, 3, 10, QChar(u'0'));
    PrintGridData grid;
    grid.columnWidths = {300};
    for (const QString &line : lines)
        grid.rows << QList<PrintCell>{{line}};
    QTextDocument document;
    document.setPlainText(lines.join(u'\n'));
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::black);
    // Each printing routine returns the number of pages it put on paper, and this lambda passes
    // that count on.
    const auto print = [&](QPrinter &printer) {
        if (printout == u"grid")
            return printGrid(printer, u"Job"_s, grid, u"Header"_s, u"Footer"_s, u"Liberation Sans"_s);
        if (printout == u"memo")
            return printMemo(printer, u"Job"_s, lines, QFont(u"Liberation Sans"_s, 12));
        if (printout == u"document")
            return printDocument(printer, document, u"Footer"_s, u"Liberation Sans"_s);
        return printImage(printer, u"Job"_s, image);
    };
    const QString whole = m_dir->filePath(u"whole.pdf"_s);
    // The reference printout, taken without any range or copies; wholePages is indexed by page
    // number minus one.
    print(*pdfPrinter(whole));
    const QStringList wholePages = pdfPages(whole);
    QVERIFY(pdfPageCount(whole) >= 3 || printout == u"image");

    const auto printer = pdfPrinter(pdf());
    if (from > 0) {
        // The range is set only when a row gives one, so from 0 keeps QPrinter's default of all
        // pages.
        printer->setPrintRange(QPrinter::PageRange);
        printer->setFromTo(from, to);
    }
    printer->setCopyCount(copies);
    printer->setCollateCopies(collate);
    QCOMPARE(print(*printer), pages.size());
    QCOMPARE(QFile::exists(pdf()), !pages.isEmpty());
    if (pages.isEmpty())
        return;
    QCOMPARE(pdfPageCount(pdf()), pages.size());
    const QStringList printed = pdfPages(pdf());
    for (qsizetype i = 0; i < printed.size(); ++i)
        QCOMPARE(printed[i], wholePages[pages[i] - 1]);
}

void TestPrinting::gridTabPrints_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<int>("lubricator"); // chosen on the Dial Setting tab
    QTest::addColumn<int>("rateChoice"); // chosen on the Dispense Rate tab; -1 keeps the tab's own
    QTest::addColumn<QString>("job");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QStringList>("heading");
    QTest::addColumn<QStringList>("texts"); // in this order somewhere in the printout

    // The header names the lubricator whose rates are printed, never the one of the calculation.
    QTest::newRow("rate grid, the tab's KGS 125 beside a KES 250 calculation")
        << "tabDispRate" << 3 << -1 << "Torvex Relubra_Rate"
        << "Dispense Rate KGS 125" << QStringList{"Dial Setting", "oz/week", "g/month"}
        << QStringList{"1", "0.91", "3.90", "25.7", "110.0", "12", "0.08", "0.30", "9.0"};
    QTest::newRow("rate grid, KES beside a KGS 125 calculation")
        << "tabDispRate" << 1 << 2 << "Torvex Relubra_Rate"
        << "Dispense Rate KES 125/KES 250" << QStringList{"oz/week", "g/month"}
        << QStringList{"0.89", "3.87", "25.3", "110.0", "1.83", "7.94", "51.9", "225.0"};
    QStringList designations;
    // The expected texts are the first column of every accessory row, in order.
    for (const QStringList &row : accessoryRows(0))
        designations << row[0];
    QTest::newRow("accessory grid") << "tabAcc" << 1 << -1 << "Torvex Relubra_Acc"
                                    << "Torvex Relubra - Accessories"
                                    << QStringList{"Designation", "Description"} << designations;
}

void TestPrinting::gridTabPrints()
{
    QFETCH(QString, tab);
    QFETCH(int, lubricator);
    QFETCH(int, rateChoice);
    QFETCH(QString, job);
    QFETCH(QString, header);
    QFETCH(QStringList, heading);
    QFETCH(QStringList, texts);
    // The lubricator is chosen before the tab is shown; the rows check that the rate grid's header
    // follows the tab's own choice, not this one.
    find<RadioGroup>("rgLubricator")->setCurrentIndex(lubricator);
    showTab(tab);
    if (rateChoice >= 0)
        find<RadioGroup>("rgRateSelLub")->setCurrentIndex(rateChoice);
    m_window->printActiveTab(Qt::NoModifier);

    QCOMPARE(m_asked, QList<bool>{true});
    QCOMPARE(m_named, QStringList{job}); // the dialog offers its file under the job's name
    QCOMPARE(pdfTitle(pdf()), job);
    const QStringList pages = pdfPages(pdf());
    QVERIFY(!pages.isEmpty());
    for (const QString &page : pages) {
        QString missing;
        // Header, then column heading, then footer, in that order on every page.
        QVERIFY2(inOrder(page, QStringList{header} + heading + QStringList{kFooter}, &missing),
                 qPrintable(missing));
    }
    QString missing;
    QVERIFY2(inOrder(pages.join(u'\n'), texts, &missing), qPrintable(missing));
    QVERIFY(m_errors.isEmpty());
}

void TestPrinting::pageTabPrintsWithFooter_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<double>("marginMm"); // the printer's own margins; 0: the default
    QTest::addColumn<QString>("job");
    QTest::addColumn<QString>("text");
    QTest::newRow("Calculations") << "tabCalc" << 0.0 << "Calculations"
                                  << "How Relubra calculates";
    QTest::newRow("Calculations, printer with wide margins") << "tabCalc" << 30.0 << "Calculations"
                                                             << "How Relubra calculates";
    QTest::newRow("Selection Chart") << "tabSelChart" << 0.0 << "Selection Chart"
                                     << "TEMPA 2";
}

void TestPrinting::pageTabPrintsWithFooter()
{
    QFETCH(QString, tab);
    QFETCH(double, marginMm);
    QFETCH(QString, job);
    QFETCH(QString, text);
    m_marginMm = marginMm;
    showTab(tab);
    m_window->printActiveTab(Qt::NoModifier);

    QCOMPARE(m_asked, QList<bool>{true});
    QCOMPARE(pdfTitle(pdf()), job);
    const QStringList pages = pdfPages(pdf());
    QVERIFY(!pages.isEmpty());
    QVERIFY(pages.first().contains(text));
    for (const QString &page : pages)
        QCOMPARE(page.trimmed().section(u'\n', -1).trimmed(), kFooter);
    // The footer stays on the printable area, below the last line of the page's text.
    const qreal edge = std::max(marginMm, 3.5) / 25.4 * 72;
    for (const QList<PdfWord> &words : pdfWords(pdf())) {
        const auto footer =
            std::find_if(words.begin(), words.end(), [](const PdfWord &w) { return w.text == u"Printed"; });
        QVERIFY(footer != words.end());
        for (const PdfWord &word : words) {
            // Words whose top is more than 1 point above the footer's are body text and must end
            // at or above it; the 1-point allowance lets words on the footer's own line through.
            if (word.box.top() < footer->box.top() - 1)
                QVERIFY2(word.box.bottom() <= footer->box.top(), qPrintable(word.text));
        }
        QVERIFY(footer->box.left() >= edge - 0.5);
        // 842 points is the paper height these rows assume, and 0.5 points allows for rounding in
        // the word boxes.
        QVERIFY(footer->box.bottom() <= 842 - edge + 0.5);
    }
    QVERIFY(m_errors.isEmpty());
}

void TestPrinting::selectionChartKeepsWordsWhole_data()
{
    QTest::addColumn<QString>("language");  // the language item's object name
    QTest::addColumn<QStringList>("words"); // each printed whole, on one line
    QTest::newRow("English") << "miEnglish"
                             << QStringList{"Environmentally", "(biodegradable)", "temperatures"};
    QTest::newRow("German") << "miGerman" << QStringList{"Getränkeindustrie"};
}

void TestPrinting::selectionChartKeepsWordsWhole()
{
    QFETCH(QString, language);
    QFETCH(QStringList, words);
    // Several actions may share the object name; the first one is triggered, with no modifier.
    const QList<QAction *> items = m_window->findChildren<QAction *>(language);
    QVERIFY(!items.isEmpty());
    m_window->onLanguageItemTriggered(items.first(), Qt::NoModifier);
    showTab(u"tabSelChart"_s);
    m_window->printActiveTab(Qt::NoModifier);

    QStringList printed;
    for (const QList<PdfWord> &page : pdfWords(pdf()))
        for (const PdfWord &word : page)
            printed << word.text;
    // Each listed word must come back as a single pdftotext word; a word split across two lines
    // would arrive as two fragments and fail.
    for (const QString &word : words)
        QVERIFY2(printed.contains(word), qPrintable(word));
    QVERIFY(m_errors.isEmpty());
}

void TestPrinting::selectionChartMemoIsSecondJob()
{
    showTab(u"tabSelChart"_s);
    m_window->printActiveTab(Qt::NoModifier);

    // The memo is a job of its own; printed into a file, it gets a file of its own beside the chart's.
    const QString memo = m_dir->filePath(u"out_SelChart2.pdf"_s);
    QCOMPARE(pdfTitle(pdf()), u"Selection Chart"_s);
    QCOMPARE(pdfTitle(memo), u"Torvex Relubra_SelChart2"_s);
    const QStringList pages = pdfPages(memo);
    // The memo job fits on one page.
    QCOMPARE(pages.size(), 1);
    QStringList expected;
    // The memo's lines are the translated strings strSelChart_01 to strSelChart_12, with
    // zero-padded numbers.
    for (int i = 1; i <= 12; ++i)
        expected << translate(u"strSelChart_%1"_s.arg(i, 2, 10, QChar(u'0')));
    QString missing;
    // simplified collapses line breaks and runs of spaces, so strings wrapped across lines still
    // match.
    QVERIFY2(inOrder(pages.first().simplified(), expected, &missing), qPrintable(missing));
    // The chart's own file lacks the memo's first line, so the memo is not printed into the chart
    // job as well.
    QVERIFY(!pdfPages(pdf()).join(u'\n').contains(expected.first()));
}

void TestPrinting::windowTabPrintsItsImageOnWhite_data()
{
    QTest::addColumn<QString>("tab");
    QTest::newRow("Dial Setting") << "tabRelubra";
    QTest::newRow("Operating Conditions") << "tabOpCond";
}

void TestPrinting::windowTabPrintsItsImageOnWhite()
{
    QFETCH(QString, tab);
    showTab(tab);
    const QColor windowColour = m_window->palette().color(QPalette::Window);
    m_window->printActiveTab(Qt::NoModifier);

    QCOMPARE(pdfTitle(pdf()), u"Torvex Relubra_Main"_s);
    QCOMPARE(pdfPages(pdf()).size(), 1);
    const double inked = inkedShare(pdf(), m_dir->path());
    // Between 5% and 60% ink: an empty page fails, and so does the window's grey background
    // printed as it appears on screen.
    QVERIFY2(inked > 0.05 && inked < 0.6, qPrintable(QString::number(inked))); // the window, on white
    QCOMPARE(m_window->palette().color(QPalette::Window), windowColour);
}

void TestPrinting::keyboardPrintLeavesMenuBarAtRest()
{
    // Printed with the command's shortcut, the picture shows the window at rest, as a print started
    // elsewhere does: no command title lit in the menu bar. The caret of the focused field stays lit in
    // both pictures, however long the print takes.
    QApplication::setCursorFlashTime(0);
    showTab(u"tabRelubra"_s);
    m_window->printActiveTab(Qt::NoModifier);
    const QImage atRest = pdfImage(pdf(), m_dir->filePath(u"rest"_s), 60);
    QVERIFY(QFile::remove(pdf()));
    QTest::keyClick(m_window.get(), Qt::Key_P, Qt::AltModifier);
    // The keyboard shortcut has gone through the printer hook by now, a second time, even if the
    // file appears only later.
    QCOMPARE(m_asked.size(), 2);
    QTRY_VERIFY(QFile::exists(pdf()));
    const QImage fromKeyboard = pdfImage(pdf(), m_dir->filePath(u"keyboard"_s), 60);
    QVERIFY(!atRest.isNull());
    // The two renderings must be identical pixel for pixel.
    QVERIFY(fromKeyboard == atRest);
}

void TestPrinting::shiftCopies_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<bool>("printed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("lines"); // the clipboard's text, the first lines
    QTest::addColumn<int>("lineCount");
    QTest::newRow("Dispense Rate: the grid's text")
        << "tabDispRate" << false << ""
        << QStringList{"Dial Setting\toz/week\toz/month\t\tg/week\tg/month", "1\t0.91\t3.90\t\t25.7\t110.0"}
        << 13;
    QTest::newRow("Accessories: the grid's text")
        << "tabAcc" << false << "" << QStringList{"Designation\tDescription"} << 36;
    QTest::newRow("Selection Chart: no copy, a message")
        << "tabSelChart" << false << "This page cannot be copied to the clipboard." << QStringList{} << 0;
    // Shift on the Calculations tab prints at once, without a dialog, and copies nothing.
    QTest::newRow("Calculations: printed at once") << "tabCalc" << true << "" << QStringList{} << 0;
}

void TestPrinting::shiftCopies()
{
    QFETCH(QString, tab);
    QFETCH(bool, printed);
    QFETCH(QString, message);
    QFETCH(QStringList, lines);
    QFETCH(int, lineCount);
    showTab(tab);
    m_window->printActiveTab(Qt::ShiftModifier);

    // The hook may be called with ask set to false, but never with true.
    QVERIFY(!m_asked.contains(true)); // never the dialog
    QCOMPARE(QFile::exists(pdf()), printed);
    QCOMPARE(m_messages, message.isEmpty() ? QStringList{} : QStringList{message});
    const QString text = QGuiApplication::clipboard()->text();
    QStringList copied = text.split(u"\r\n"_s);
    // Splitting on CR LF leaves one empty string after the last row. Empty clipboard text splits
    // into a single empty string, so the remaining count is 0.
    QCOMPARE(copied.takeLast(), QString()); // every row ends in CR LF
    QCOMPARE(copied.size(), lineCount);
    QCOMPARE(copied.mid(0, lines.size()), lines);
    // Grid tabs copy text only, never an image.
    QVERIFY(QGuiApplication::clipboard()->image().isNull());
}

void TestPrinting::shiftCopiesWindowOnWhite()
{
    showTab(u"tabRelubra"_s);
    const QImage screen = m_window->grab().toImage();
    const QRgb windowColour = m_window->palette().color(QPalette::Window).rgb();
    m_window->printActiveTab(Qt::ShiftModifier);

    QVERIFY(m_asked.isEmpty());
    QVERIFY(!QFile::exists(pdf()));
    const QImage copy = QGuiApplication::clipboard()->image();
    QCOMPARE(copy.size(), screen.size());
    // The window's own grey turns white: behind the active tab, and all but a few stray pixels elsewhere
    // (text edges that happen to have the grey's value).
    const auto *tabs = find<QTabBar>("pgMainTabs");
    // A point 2 pixels inside the first tab's rectangle, mapped to window coordinates, shows the
    // window background behind the active tab.
    const QPoint behindTab = tabs->mapTo(m_window.get(), tabs->tabRect(0).topLeft() + QPoint(2, 2));
    QCOMPARE(screen.pixel(behindTab), windowColour);
    QCOMPARE(copy.pixel(behindTab), qRgb(255, 255, 255));
    qsizetype onScreen = 0, inCopy = 0;
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            onScreen += screen.pixel(x, y) == windowColour;
            inCopy += copy.pixel(x, y) == windowColour;
        }
    }
    // The copy may keep fewer than a tenth as many window-coloured pixels as the screen; for
    // example, 50 against 600 passes.
    QVERIFY2(inCopy * 10 < onScreen, qPrintable(u"%1 of %2"_s.arg(inCopy).arg(onScreen)));
    QCOMPARE(m_window->palette().color(QPalette::Window).rgb(), windowColour);
}

void TestPrinting::cancelledDialogDoesNothing()
{
    m_cancel = true;
    for (const char *tab : {"tabDispRate", "tabRelubra", "tabSelChart"}) {
        showTab(QLatin1String(tab));
        m_window->printActiveTab(Qt::NoModifier);
    }
    // Each of the three tabs asked for the dialog once; after the cancel, no PDF and nothing on
    // the clipboard is left behind.
    QCOMPARE(m_asked, (QList<bool>{true, true, true}));
    QVERIFY(QDir(m_dir->path()).entryList({u"*.pdf"_s}).isEmpty());
    QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
    QVERIFY(QGuiApplication::clipboard()->image().isNull());
}

void TestPrinting::failureReachesErrorReport_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("blocked"); // a folder where the printout's file belongs
    QTest::addColumn<bool>("chartPrinted");
    QTest::newRow("grid printer cannot be opened") << "tabDispRate"
                                                   << "out.pdf" << false;
    QTest::newRow("memo job cannot be opened") << "tabSelChart"
                                               << "out_SelChart2.pdf" << true;
}

void TestPrinting::failureReachesErrorReport()
{
    QFETCH(QString, tab);
    QFETCH(QString, blocked);
    QFETCH(bool, chartPrinted);
    // A folder with the output file's name makes opening the printer fail for that job.
    QVERIFY(QDir(m_dir->path()).mkdir(blocked));
    showTab(tab);
    // The failed begin produces this Qt warning, which is declared as expected so that it does not
    // fail the test.
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    // Through the menu, as the user prints: the failure leaves the handler into the error report.
    QMetaObject::invokeMethod(m_window->findChild<QAction *>(u"Print1"_s), &QAction::trigger,
                              Qt::QueuedConnection);
    QCoreApplication::processEvents();

    // The message joins the fixed text and the blocked path, with native separators, after a
    // newline.
    QCOMPARE(m_errors, QStringList{u"An error occurred while printing.\n"_s +
                                   QDir::toNativeSeparators(m_dir->filePath(blocked))});
    // In the memo row the chart job printed out.pdf first, so it exists as a file; in the grid row
    // out.pdf is the blocking folder.
    QCOMPARE(QFileInfo(pdf()).isFile(), chartPrinted);
}

// The command "Calculation sheet…" offers the name of the designation (or the dimensions) and the model,
// and writes the window's calculation into the file chosen: its values, its designation, one page.
void TestPrinting::calculationSheetSaved()
{
    QStringList suggested;
    const QString path = m_dir->filePath(u"sheet.pdf"_s);
    // The chooser records each suggested name and always answers with a save to the same path.
    setSheetChooser([&](QWidget *, const QString &name) {
        suggested << name;
        return SheetChoice{SheetChoice::Action::Save, path};
    });
    auto *command = m_window->findChild<QAction *>(u"miCalcSheet"_s);
    QVERIFY(command);
    QCOMPARE(command->text(), u"&Calculation sheet..."_s); // its letter, and "..." as the menu writes it
    command->trigger();
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
    // With no designation applied, the name is built from the dimensions, then the model, with the
    // pdf extension.
    QCOMPARE(suggested.value(0), u"100x180x100-KGS125.pdf"_s);
    QCOMPARE(pdfPageCount(path), 1);
    const QString text = runTool(u"pdftotext"_s, {path, u"-"_s}).simplified();
    const CalcResult &r = m_window->result();
    for (const QString &expected :
         {r.TfText + u" hrs"_s, r.TfcorrText + u" hrs"_s, r.QfText + u" g/day"_s, r.QfHint, u"KGS 125"_s})
        QVERIFY2(text.contains(expected), qPrintable(expected + u" missing from "_s + text));
    // No designation line appears until one is applied.
    QVERIFY(!text.contains(u"Designation"_s));

    // A designation taken names the sheet and its file, until the dimensions are no longer its own.
    QVERIFY(m_window->applyDesignation(u"6215"_s));
    command->trigger();
    QCOMPARE(suggested.value(1), u"6215-KGS125.pdf"_s);
    // -layout keeps the label and the value on one line, so "Designation 6215" can be matched as
    // one string.
    QVERIFY(
        runTool(u"pdftotext"_s, {u"-layout"_s, path, u"-"_s}).simplified().contains(u"Designation 6215"_s));
    // After the bore changes, the name goes back to the dimensions and the designation line
    // disappears.
    find<QSpinBox>("spedBore")->setValue(76);
    command->trigger();
    QCOMPARE(suggested.value(2), u"76x130x25-KGS125.pdf"_s);
    QVERIFY(!runTool(u"pdftotext"_s, {path, u"-"_s}).contains(u"Designation"_s));
    QVERIFY(m_asked.isEmpty()); // saving asks for no printer
}

void TestPrinting::calculationSheetPrinted()
{
    // A print choice carries no path; the sheet goes through the printer hook instead of being
    // saved.
    setSheetChooser([](QWidget *, const QString &) { return SheetChoice{SheetChoice::Action::Print, {}}; });
    m_window->findChild<QAction *>(u"miCalcSheet"_s)->trigger();
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
    QCOMPARE(m_asked, QList<bool>{true});
    QCOMPARE(pdfPageCount(pdf()), 1);
    QVERIFY(runTool(u"pdftotext"_s, {pdf(), u"-"_s}).contains(u"Lubrication point"_s));
}

// A file that cannot be written: the error report says so, and the old file stays as it was.
void TestPrinting::calculationSheetFailureReported()
{
    const QString taken = m_dir->filePath(u"taken.pdf"_s);
    // A folder at the chosen path makes the save fail.
    QVERIFY(QDir().mkpath(taken));
    setSheetChooser([&](QWidget *, const QString &) {
        return SheetChoice{SheetChoice::Action::Save, taken};
    });
    m_window->findChild<QAction *>(u"miCalcSheet"_s)->trigger();
    QCOMPARE(m_errors.size(), 1);
    QVERIFY2(m_errors.front().contains(u"taken.pdf"_s), qPrintable(m_errors.front()));
    // The folder is still a folder, so the failed save replaced nothing.
    QVERIFY(QFileInfo(taken).isDir());

    m_errors.clear();
    // A default-constructed choice produces neither an error nor a printer setup.
    setSheetChooser([](QWidget *, const QString &) { return SheetChoice{}; });
    m_window->findChild<QAction *>(u"miCalcSheet"_s)->trigger();
    QVERIFY(m_errors.isEmpty());
    QVERIFY(m_asked.isEmpty());
}

RELUBRA_TEST_MAIN(Application, TestPrinting)

#include "tst_printing.moc"
