// The Accessories tab and its picture window, driven through the activated main window.
#include "reports/accessories.h"
#include "tests/common/testmain.h"
#include "tests/common/windowfixture.h"
#include "tests/ui/findcontrol.h"
#include "text/savefile.h"
#include "text/stringtable.h"
#include "ui/accessoriestab.h"
#include "ui/accessorypicturewindow.h"
#include "ui/application.h"
#include "ui/htmlview.h"
#include "ui/mainwindow.h"
#include "ui/radiogroup.h"

#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

// Each test builds a fresh main window in init and drives it through named controls; m_window
// holds that window.
class TestAccessories : public QObject, protected WindowFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void familyRows_data();
    void familyRows();
    void firstShowingSelectsFirstRow();
    void rowCarriedOver_data();
    void rowCarriedOver();
    void wheelLeavesSelection();
    void pictureWindowFollowsTabAndWindow();
    void unknownDesignationHasNoPicture();
    void rowColours();
    void copiedText();
    void doubleClick_data();
    void doubleClick();

private:
    void chooseFamily(int family);
    void showTab() { find<QTabWidget>("pgMain")->setCurrentWidget(find<QWidget>("tabAcc")); }
    QTableWidget *grid() const { return find<QTableWidget>("sgAcc"); }
    AccessoryPictureWindow *picture() const { return find<AccessoryPictureWindow>("frmAccPic"); }
    QList<QStringList> expectedCells(int family) const;

    // Messages from HtmlView and errors from the application are collected here instead of being
    // shown, and init clears both for each test.
    QStringList m_messages, m_errors;
};

void TestAccessories::init()
{
    QVERIFY(setUp());
    m_window = makeWindow();
    m_messages.clear();
    m_errors.clear();
    // The error reporter must be replaced before any step can fail, so that doubleClick can read
    // the write error.
    Application::setErrorReporter([this](const QString &message) { m_errors << message; });
    HtmlView::setInformer([this](QWidget *, const QString &message) { m_messages << message; });
}

void TestAccessories::cleanup()
{
    tearDown();
}

void TestAccessories::chooseFamily(int family)
{
    QRadioButton *button = find<RadioGroup>("rgAccSelLub")->button(family);
    QVERIFY(button);
    // The click lands 6 pixels from the button's left edge, halfway down its height.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

QList<QStringList> TestAccessories::expectedCells(int family) const
{
    // The first entry holds the two translated header captions, so body row r of the grid is
    // compared with expected[r + 1].
    QList<QStringList> cells{{translate(u"strAccDesig"_s), translate(u"strAccDesc"_s)}};
    return cells + accessoryRows(family);
}

void TestAccessories::familyRows_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("rows");
    // The KGS family fills 35 rows and the KES family 36.
    QTest::newRow("KGS 60/125") << 0 << 35;
    QTest::newRow("KES 125/250") << 1 << 36;
}

void TestAccessories::familyRows()
{
    QFETCH(int, family);
    QFETCH(int, rows);
    chooseFamily(family);
    QCOMPARE(grid()->rowCount(), rows);
    const QList<QStringList> expected = expectedCells(family);
    QCOMPARE(grid()->horizontalHeaderItem(0)->text(), expected[0][0]);
    for (int row = 0; row < rows; ++row) {
        QCOMPARE(grid()->item(row, 0)->text(), expected[row + 1][0]);
        QCOMPARE(grid()->item(row, 1)->text(), expected[row + 1][1]);
        // No description may end in a quote mark followed by a question mark.
        QVERIFY2(!grid()->item(row, 1)->text().endsWith(u"\"?"_s), qPrintable(expected[row + 1][0]));
    }
}

void TestAccessories::firstShowingSelectsFirstRow()
{
    showTab();
    // The first showing of the tab selects row 0 and opens the picture window titled with that
    // row's designation.
    QCOMPARE(grid()->currentRow(), 0);
    QVERIFY(picture()->isVisible());
    QCOMPARE(picture()->windowTitle(), accessoryRows(0).first().first());
}

void TestAccessories::rowCarriedOver_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("row"); // body rows count from 1
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("keptRow");
    QTest::addColumn<int>("index"); // catalogue index then in the row
    // Row 36 of KES doesn't exist in the 35-row KGS list, so the last row, 35, is kept; it holds
    // catalogue index 39.
    QTest::newRow("last KES row into the shorter KGS list") << 1 << 36 << 0 << 35 << 39;
    QTest::newRow("row 10 from KES to KGS") << 1 << 10 << 0 << 10 << 10;
    QTest::newRow("row 10 from KGS to KES") << 0 << 10 << 1 << 10 << 9;
}

void TestAccessories::rowCarriedOver()
{
    QFETCH(int, from);
    QFETCH(int, row);
    QFETCH(int, to);
    QFETCH(int, keptRow);
    QFETCH(int, index);
    showTab();
    chooseFamily(from);
    // Body rows count from 1 in the data, so row 10 is grid row 9.
    grid()->setCurrentCell(row - 1, 0);
    chooseFamily(to);
    QCOMPARE(grid()->currentRow() + 1, keptRow);
    QCOMPARE(grid()->item(keptRow - 1, 0)->text(), accessoryDesignation(index));
    QVERIFY(picture()->isVisible());
    QCOMPARE(picture()->windowTitle(), accessoryDesignation(index));
}

void TestAccessories::wheelLeavesSelection()
{
    showTab();
    chooseFamily(1);
    grid()->setCurrentCell(4, 0);
    picture()->hide();
    const int scrolled = grid()->verticalScrollBar()->value();
    QWidget *viewport = grid()->viewport();
    const QPoint at(20, 30);
    // One wheel notch up and one down; each must leave the selection and the scroll position as
    // they were.
    for (const int delta : {-120, 120}) {
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
        QCOMPARE(grid()->currentRow(), 4);
        QCOMPARE(grid()->verticalScrollBar()->value(), scrolled);
        QVERIFY(picture()->isVisible()); // shown again by the wheel
        QCOMPARE(picture()->windowTitle(), grid()->item(4, 0)->text());
        picture()->hide();
    }
}

void TestAccessories::pictureWindowFollowsTabAndWindow()
{
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QVERIFY(!picture()->isVisible()); // the program starts on the Dial Setting tab
    showTab();
    QVERIFY(picture()->isVisible());
    // The picture window sits where placeFor puts it for the main window's frame geometry.
    QCOMPARE(picture()->pos(), picture()->placeFor(m_window->frameGeometry()));
    QVERIFY(picture()->findChild<QLabel *>(u"Image1"_s)->isVisible());
    QVERIFY(!picture()->findChild<QLabel *>(u"labNoPic"_s)->isVisible());

    // Switching to tab 0 must hide the picture window.
    find<QTabWidget>("pgMain")->setCurrentIndex(0);
    QVERIFY(!picture()->isVisible());
    chooseFamily(1); // a refill off the tab keeps it hidden
    QVERIFY(!picture()->isVisible());

    showTab();
    const QPoint before = picture()->pos();
    m_window->move(m_window->pos() + QPoint(37, 23));
    // QTRY_COMPARE waits, since the window system can deliver the move with a delay before the
    // picture window follows by the same offset.
    QTRY_COMPARE(picture()->pos(), before + QPoint(37, 23));
    QVERIFY(picture()->isVisible());
}

void TestAccessories::unknownDesignationHasNoPicture()
{
    // An unknown name, an empty one, and a known designation in lower case all show the no-picture
    // label, so the lookup matches case exactly.
    for (const QString &designation : {u"XYZ 1"_s, QString(), accessoryDesignation(0).toLower()}) {
        picture()->showPicture(designation);
        QVERIFY(picture()->isVisible());
        QCOMPARE(picture()->windowTitle(), designation);
        QVERIFY(!picture()->findChild<QLabel *>(u"Image1"_s)->isVisible());
        QVERIFY(picture()->findChild<QLabel *>(u"labNoPic"_s)->isVisible());
    }
    picture()->showPicture(accessoryDesignation(0));
    QVERIFY(picture()->findChild<QLabel *>(u"Image1"_s)->isVisible());
    QVERIFY(!picture()->findChild<QLabel *>(u"labNoPic"_s)->isVisible());
}

void TestAccessories::rowColours()
{
    showTab();
    grid()->resize(700, 300);
    grid()->setCurrentCell(2, 0); // body row 3, odd: the selection colour wins over the grey
    const QImage image = grid()->viewport()->grab().toImage();
    const auto colourAt = [&](int tableRow) {
        // The colour is sampled 124 pixels from the left, halfway down the row.
        return image.pixelColor(124, grid()->rowViewportPosition(tableRow) + grid()->rowHeight(tableRow) / 2);
    };
    // Grid rows 0 and 4 (body rows 1 and 5) are grey, row 1 keeps the base colour and the selected
    // row 2 shows the highlight.
    QCOMPARE(colourAt(0), QColor(0xD8, 0xD8, 0xD8));
    QCOMPARE(colourAt(1), grid()->palette().color(QPalette::Base));
    QCOMPARE(colourAt(2), grid()->palette().color(QPalette::Highlight));
    QCOMPARE(colourAt(4), QColor(0xD8, 0xD8, 0xD8));
}

void TestAccessories::copiedText()
{
    chooseFamily(1);
    QTest::mouseClick(find<QPushButton>("bnCopyAcc"), Qt::LeftButton);
    QString expected;
    for (const QStringList &row : expectedCells(1))
        expected += row.join(u'\t') + u"\r\n"_s;
    QCOMPARE(QApplication::clipboard()->text(), expected);
}

void TestAccessories::doubleClick_data()
{
    QTest::addColumn<bool>("shift");
    QTest::addColumn<bool>("blocked"); // a folder stands where "acc.htm" belongs: unwritable for root too
    QTest::newRow("plain double-click writes nothing") << false << false;
    QTest::newRow("Shift + double-click saves the table") << true << false;
    QTest::newRow("failed save reported, no success message") << true << true;
}

void TestAccessories::doubleClick()
{
    QFETCH(bool, shift);
    QFETCH(bool, blocked);
    QTemporaryDir folder;
    const QString path = folder.filePath(u"acc.htm"_s);
    if (blocked)
        QVERIFY(QDir(folder.path()).mkdir(u"acc.htm"_s));
    // The page folder is pointed at the temporary folder, so the save lands at path.
    find<AccessoriesTab>("tabAcc")->setPageFolder(folder.path());
    showTab();

    // The tab was only shown and no family chosen, so the saved table is expected to be family
    // 0's.
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, shift ? Qt::ShiftModifier : Qt::NoModifier,
                       QPoint(20, 20));

    QFile file(path);
    if (!shift) {
        QVERIFY(!file.exists());
        QVERIFY(m_messages.isEmpty());
    } else if (blocked) {
        // The error names the path with the platform's native separators, and no success message
        // follows.
        QCOMPARE(m_errors, QStringList{u"Unable to write to "_s + QDir::toNativeSeparators(path)});
        QVERIFY(m_messages.isEmpty());
        // A failed save must leave no file behind in the folder.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList());
    } else {
        QVERIFY(m_errors.isEmpty());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The saved bytes must equal the page built from the expected cells, header included.
        QCOMPARE(file.readAll(), pageBytes(accessoryGridHtml(expectedCells(0))));
        QCOMPARE(m_messages,
                 QStringList{u"HTML has been saved as "_s + QDir::toNativeSeparators(path) + u'.'});
    }
}

RELUBRA_TEST_MAIN(Application, TestAccessories)

#include "tst_accessories.moc"
