/*
 * Tests window placement in three layers. placeWindow is a pure function, checked against the 1920
 * x 1080 screen kScreen with a worked expected rectangle per row. writeWindowPlacement and
 * readWindowPlacement are checked for the exact keys they store in a section.
 * restoreWindowPlacement and saveWindowPlacement are checked on real widgets on the primary
 * screen, and a saved geometry must come back unchanged.
 */
#include "settings/placement.h"
#include "tests/common/testmain.h"
#include "ui/windowplacement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>
#include <climits>

namespace {

// Every expected rectangle in placeWindow_data is worked out against this size.
constexpr QSize kScreen(1920, 1080);
// The designed size of a fixed window. Centred, it starts at (1920 - 792) / 2 = 564 across and
// (1080 - 554) / 2 = 263 down; at the right and bottom edges, at 1128 and 526.
constexpr QSize kMainWindow(792, 554);

} // namespace

Q_DECLARE_METATYPE(HorizontalPlace)
Q_DECLARE_METATYPE(VerticalPlace)
Q_DECLARE_METATYPE(StoredPlacement)

class TestPlacement : public QObject
{
    Q_OBJECT

private slots:
    void placeWindow_data();
    void placeWindow();
    void sectionKeys_data();
    void sectionKeys();
    void windowRoundTrip();
};

void TestPlacement::placeWindow_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QSize>("current");
    QTest::addColumn<bool>("resizable");
    QTest::addColumn<HorizontalPlace>("horizontal");
    QTest::addColumn<VerticalPlace>("vertical");
    QTest::addColumn<QRect>("expected");

    // Short names for the centre choice on each axis, which most rows use.
    const auto centre = HorizontalPlace::Centre;
    const auto middle = VerticalPlace::Centre;
    QTest::newRow("nothing stored: top-left corner")
        << 0 << 0 << 0 << 0 << kMainWindow << false << centre << middle << QRect(QPoint(0, 0), kMainWindow);
    // A negative coordinate picks the row's placement choice: here centring, giving 564.
    QTest::newRow("WinLeft=-50 centres horizontally") << -50 << 20 << 0 << 0 << kMainWindow << false << centre
                                                      << middle << QRect(QPoint(564, 20), kMainWindow);
    QTest::newRow("WinTop=-1 centres vertically") << 30 << -1 << 0 << 0 << kMainWindow << false << centre
                                                  << middle << QRect(QPoint(30, 263), kMainWindow);
    // 5000 would put the window off the screen, so its left becomes 1920 - 792 = 1128.
    QTest::newRow("WinLeft=5000 puts the right edge on the screen's")
        << 5000 << 0 << 0 << 0 << kMainWindow << false << centre << middle
        << QRect(QPoint(1128, 0), kMainWindow);
    // 900 + 554 is past 1080, so top becomes 1080 - 554 = 526.
    QTest::newRow("below the screen moves up") << 0 << 900 << 0 << 0 << kMainWindow << false << centre
                                               << middle << QRect(QPoint(0, 526), kMainWindow);
    // With the edge choices, a negative coordinate places the window at that edge instead of
    // centring it.
    QTest::newRow("negative places at the left and top edges")
        << -1 << -1 << 0 << 0 << kMainWindow << false << HorizontalPlace::LeftEdge << VerticalPlace::TopEdge
        << QRect(QPoint(0, 0), kMainWindow);
    QTest::newRow("negative places at the right and bottom edges")
        << -1 << -1 << 0 << 0 << kMainWindow << false << HorizontalPlace::RightEdge
        << VerticalPlace::BottomEdge << QRect(QPoint(1128, 526), kMainWindow);
    // The left is not clamped to zero: 1920 - 2000 = -80, so the window's right edge meets the
    // screen's.
    QTest::newRow("wider than the screen ends with a negative left")
        << 0 << 0 << 0 << 0 << QSize(2000, 554) << false << centre << middle << QRect(-80, 0, 2000, 554);
    // Centring would give (1920 - 2001) / 2. The expected -81 is 1920 - 2001, so a window wider
    // than the screen takes the right-edge rule even when centring was asked.
    QTest::newRow("centred and wider than the screen")
        << -50 << 0 << 0 << 0 << QSize(2001, 554) << false << centre << middle << QRect(-81, 0, 2001, 554);
    // Only a resizable window takes a stored width and height.
    QTest::newRow("resizable takes the stored size") << 300 << 200 << 640 << 480 << QSize(500, 400) << true
                                                     << centre << middle << QRect(300, 200, 640, 480);
    // A stored size of zero or less counts as none, so the current size is kept.
    QTest::newRow("WinWidth=0 keeps the designed size")
        << 300 << 200 << 0 << 0 << QSize(500, 400) << true << centre << middle << QRect(300, 200, 500, 400);
    QTest::newRow("negative size keeps the designed size")
        << 300 << 200 << -640 << -1 << QSize(500, 400) << true << centre << middle
        << QRect(300, 200, 500, 400);
    QTest::newRow("fixed window ignores a stored size")
        << 300 << 200 << 640 << 480 << QSize(500, 400) << false << centre << middle
        << QRect(300, 200, 500, 400);
    // The stored 640 x 480 is centred: (1920 - 640) / 2 = 640 and (1080 - 480) / 2 = 300.
    QTest::newRow("stored size centred")
        << -1 << -1 << 640 << 480 << QSize(500, 400) << true << centre << middle << QRect(640, 300, 640, 480);
    // The largest coordinates take the right and bottom edges, 1128 and 526, without overflow.
    QTest::newRow("largest left") << INT_MAX << INT_MAX << 0 << 0 << kMainWindow << false << centre << middle
                                  << QRect(QPoint(1128, 526), kMainWindow);
    // The smallest coordinates are negative, so they centre.
    QTest::newRow("smallest left") << INT_MIN << INT_MIN << 0 << 0 << kMainWindow << false << centre << middle
                                   << QRect(QPoint(564, 263), kMainWindow);
    // An INT_MAX size is wider and taller than the screen, so the window ends at the screen's
    // right and bottom: 1920 - INT_MAX, which still fits in int.
    QTest::newRow("largest stored size") << 5 << 5 << INT_MAX << INT_MAX << kMainWindow << true << centre
                                         << middle << QRect(1920 - INT_MAX, 1080 - INT_MAX, INT_MAX, INT_MAX);
}

void TestPlacement::placeWindow()
{
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QSize, current);
    QFETCH(bool, resizable);
    QFETCH(HorizontalPlace, horizontal);
    QFETCH(VerticalPlace, vertical);
    QFETCH(QRect, expected);

    const StoredPlacement stored{left, top, width, height};
    QCOMPARE(::placeWindow(stored, current, resizable, horizontal, vertical, kScreen), expected);
}

// Maximised is stored as WinState=2. A fixed window stores no WinWidth or WinHeight.
void TestPlacement::sectionKeys_data()
{
    QTest::addColumn<bool>("resizable");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<StoredPlacement>("readBack");

    QTest::newRow("fixed window: position and state")
        << false << QByteArray("[frmMain]\nWinLeft=-20\nWinTop=30\nWinState=2\n")
        << StoredPlacement{-20, 30, 0, 0};
    QTest::newRow("resizable window: size as well")
        << true << QByteArray("[frmMain]\nWinLeft=-20\nWinTop=30\nWinWidth=640\nWinHeight=480\nWinState=2\n")
        << StoredPlacement{-20, 30, 640, 480};
}

void TestPlacement::sectionKeys()
{
    QFETCH(bool, resizable);
    QFETCH(QByteArray, written);
    QFETCH(StoredPlacement, readBack);
    QTemporaryDir dir;
    const QString path = dir.filePath("relubra.INI");

    // No file exists yet, so the write creates it holding only this section.
    IniFile ini(path);
    writeWindowPlacement(ini, u"frmMain", QRect(-20, 30, 640, 480), WindowShowState::Maximised, resizable);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), written);

    // A fixed window does not read a size even when the file holds one.
    IniFile reader(path);
    const StoredPlacement stored = readWindowPlacement(reader, u"frmMain", resizable);
    QCOMPARE(stored.left, readBack.left);
    QCOMPARE(stored.top, readBack.top);
    QCOMPARE(stored.width, readBack.width);
    QCOMPARE(stored.height, readBack.height);
}

// The window side: fixed windows are told from resizable ones, the rule is applied on the primary
// screen, and what is saved comes back.
void TestPlacement::windowRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("relubra.INI");
    // Expected positions are worked out from the primary screen's real size, not kScreen.
    const QSize screen = QGuiApplication::primaryScreen()->size();
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Both sections store a negative or zero value. The fixed window must centre and ignore
    // WinWidth=300. The resizable one must take WinWidth=320 and keep its current height, 200,
    // because WinHeight=0.
    file.write("[frmMain]\nWinLeft=-50\nWinTop=-50\nWinWidth=300\n[frmStrings]\nWinLeft=7\nWinTop=9\n"
               "WinWidth=320\nWinHeight=0\n");
    file.close();

    QWidget fixed;
    fixed.setFixedSize(400, 300);
    restoreWindowPlacement(&fixed, kSectionMainWindow, HorizontalPlace::Centre, VerticalPlace::Centre, path);
    QCOMPARE(fixed.geometry().size(), QSize(400, 300));
    // Centred with integer division, like the rule checked in placeWindow.
    QCOMPARE(fixed.pos(), QPoint((screen.width() - 400) / 2, (screen.height() - 300) / 2));

    QWidget resizable;
    resizable.resize(250, 200);
    restoreWindowPlacement(&resizable, kSectionStringsWindow, HorizontalPlace::Centre, VerticalPlace::Centre,
                           path);
    QCOMPARE(resizable.pos(), QPoint(7, 9));
    QCOMPARE(resizable.size(), QSize(320, 200));

    // The geometry is changed after the restore, so the round trip proves these new values were
    // saved, not the ones that were read.
    resizable.move(11, 13);
    resizable.resize(280, 190);
    saveWindowPlacement(&resizable, kSectionStringsWindow, path);
    QWidget again;
    // A different starting size, so a match below can only come from the saved file.
    again.resize(100, 100);
    restoreWindowPlacement(&again, kSectionStringsWindow, HorizontalPlace::Centre, VerticalPlace::Centre,
                           path);
    QCOMPARE(QRect(again.pos(), again.size()), QRect(11, 13, 280, 190));
}

RELUBRA_TEST_MAIN(QApplication, TestPlacement)

#include "tst_placement.moc"
