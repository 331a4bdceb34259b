// The Operating Conditions and Dispense Rate tabs, driven through the activated main window and read
// as the user reads them.
#include "assets/pictures.h"
#include "tests/common/testmain.h"
#include "tests/common/windowfixture.h"
#include "tests/ui/findcontrol.h"
#include "text/format.h"
#include "text/stringtable.h"
#include "ui/application.h"
#include "ui/mainwindow.h"
#include "ui/radiogroup.h"

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// A description line as the catalogue names it: a key, " " for a blank line, or "decrease"/"increase"
// for the lubricator-output line that carries that word.
QString expectedText(const QString &token)
{
    // The two direction words become catalogue keys by capitalising their first letter: "decrease"
    // gives "str" + "D" + "ecrease" = "strDecrease". That translated word is then put into the
    // electric-and-gas line, formatted in the current language.
    if (token == QLatin1String("decrease") || token == QLatin1String("increase")) {
        const QString word = translate(QStringLiteral("str") + token.at(0).toUpper() + token.mid(1));
        return formatText(translate(QStringLiteral("strElectricAndGas"), currentLanguageId()), {word});
    }
    // Only tokens starting with "str" are looked up. Anything else is expected verbatim, such as
    // the " " blank line, "x 0.5" or "n/a".
    return token.startsWith(QLatin1String("str")) ? translate(token) : token;
}

} // namespace

// Each test slot gets a freshly built main window from init() and gives it up in cleanup(), so a
// choice made in one test never reaches the next.
class TestExplanatoryTabs : public QObject, protected WindowFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void catalogue_data();
    void catalogue();
    void settingCarriesOver();
    void oneDescriptionPerConditionChoice();
    void normalTemperatureFollowsUnits();
    void ambientSettingsFollowUnits();
    void settingColumns_data();
    void settingColumns();
    void nothingStartedFromThisTab();

    void rateTables_data();
    void rateTables();
    void copiedText();
    void unitSwitchChangesNothing();

private:
    void choose(const char *groupName, int index);
    QStringList memoLines() const;
    QList<QStringList> gridCells() const;
};

void TestExplanatoryTabs::init()
{
    // The fixture must be set up before makeWindow() is called; a failed setUp stops the test
    // here, before any window exists.
    QVERIFY(setUp());
    m_window = makeWindow();
}

void TestExplanatoryTabs::cleanup()
{
    tearDown();
}

// Clicks like a user would, six pixels in from the button's left edge and halfway down, so the
// group's own click handling runs. A failed QVERIFY returns only from this helper; the calling
// test records the failure and goes on.
void TestExplanatoryTabs::choose(const char *groupName, int index)
{
    QRadioButton *button = find<RadioGroup>(groupName)->button(index);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

QStringList TestExplanatoryTabs::memoLines() const
{
    // Each newline-separated line of the description box becomes one entry, in order, so a blank
    // line in the description shows up as an empty or " " entry.
    return find<QPlainTextEdit>("Memo2")->toPlainText().split(QLatin1Char('\n'));
}

// Row 0 is the heading row as the grid holds it, followed by one row per dial setting. Every cell
// must hold an item, because its text is read without a check.
QList<QStringList> TestExplanatoryTabs::gridCells() const
{
    const auto *grid = find<QTableWidget>("sgRate");
    QList<QStringList> cells;
    for (int row = 0; row < grid->rowCount(); ++row) {
        QStringList line;
        for (int column = 0; column < grid->columnCount(); ++column)
            line << grid->item(row, column)->text();
        cells << line;
    }
    return cells;
}

// The condition and setting are indexes into rgCond and rgSetting. The compensation is what
// edDialComp shows, and the lines are the memo contents, as tokens resolved through
// expectedText().
void TestExplanatoryTabs::catalogue_data()
{
    QTest::addColumn<int>("condition");
    QTest::addColumn<int>("setting");
    QTest::addColumn<QString>("compensation");
    QTest::addColumn<QStringList>("lines");

    const QString none = QStringLiteral("strNone");
    const QStringList normal{"strNormalSituation"};
    const auto row = [](const char *name, int condition, int setting, const QString &compensation,
                        const QStringList &lines) {
        QTest::newRow(name) << condition << setting << compensation << lines;
    };
    // Conditions are indexed 0 to 7 in this order: contamination, load, shock load, bearing
    // temperature, shaft, ambient, replenishment and rotating outer ring. Bearing setting 1 is
    // left out because its text depends on the units; normalTemperatureFollowsUnits covers it.
    row("contamination low", 0, 0, none, normal);
    row("contamination moderate", 0, 1, "x 0.5", {"strAppReqMoreLub"});
    row("contamination high", 0, 2, "x 0.2", {"strAppReqMoreLub"});
    row("load low", 1, 0, none, {"strLoadsLow"});
    row("load moderate", 1, 1, "x 0.7", {"strLoadsMedium", "strIncFlowRate"});
    row("load high", 1, 2, "x 0.35", {"strLoadsHigh", "strIncFlowRate"});
    row("load very high", 1, 3, "x 0.15", {"strLoadsVeryHigh", "strIncFlowRate"});
    row("shock load no", 2, 0, none, normal);
    row("shock load yes", 2, 1, "x 0.5",
        {"strShockLoad_1", "strShockLoad_2", "strShockLoad_3", "strShockLoad_4"});
    row("bearing low", 3, 0, "x 2.0", {"strRelubQuantMay_1", "strRelubQuantMay_2", "strRelubQuantMay_3"});
    row("bearing high", 3, 2, "x 0.5", {"strAccAge2_1", "strAccAge2_2", "strAccAge2_3"});
    row("bearing very high", 3, 3, "x 0.25", {"strAccAge4_1", "strAccAge4_2", "strAccAge4_3"});
    row("shaft horizontal", 4, 0, none, normal);
    row("shaft vertical", 4, 1, "x 0.5",
        {"strVertShaft_1", "strVertShaft_2", "strVertShaft_3", "strVertShaft_4"});
    // The " " tokens are blank lines kept as a single space, and "decrease" expands to the
    // lubricator-output line carrying that word.
    row("ambient below", 5, 0, "x 0.5",
        {"strIncResReq_1", " ", "decrease", " ", "strNoteLowTemp_1", "strNoteLowTemp_2"});
    row("ambient average", 5, 1, none, {"strAccurateEvenWith_1", "strAccurateEvenWith_2"});
    row("ambient above", 5, 2, "x 2.0",
        {"strDecResReq_1", " ", "increase", " ", "strNoteHighTemp_1", "strNoteHighTemp_2"});
    row("replenishment side", 6, 0, none, normal);
    row("replenishment groove", 6, 1, "x 2.5", {"strRelubQ55_1", "strRelubQ55_2", "strRelubQ55_3"});
    row("rotating outer ring no", 7, 0, none, normal);
    row("rotating outer ring yes", 7, 1, "n/a", {"strRotOR_1", "strRotOR_2"});
}

void TestExplanatoryTabs::catalogue()
{
    QFETCH(int, condition);
    QFETCH(int, setting);
    QFETCH(QString, compensation);
    QFETCH(QStringList, lines);
    // The condition is chosen first because choosing it refills rgSetting; choosing the setting
    // first would pick from the previous condition's group.
    choose("rgCond", condition);
    choose("rgSetting", setting);
    // The expected value goes through expectedText(), so "strNone" is compared in its translated
    // form while "x 0.5" is compared as written.
    QCOMPARE(find<QLineEdit>("edDialComp")->text(), expectedText(compensation));
    QStringList expected;
    for (const QString &token : lines)
        expected << expectedText(token);
    QCOMPARE(memoLines(), expected);
    QVERIFY(!find<QPlainTextEdit>("Memo2")->isHidden()); // hidden only while it is filled
}

void TestExplanatoryTabs::settingCarriesOver()
{
    auto *setting = find<RadioGroup>("rgSetting");
    // Traced: the setting index carries over but stays within the new group. Index 3 in the
    // four-setting load group becomes 1, the last of shock load's two settings, which gives "x
    // 0.5" and four memo lines. Back on load, index 1 shows "x 0.7".
    QCOMPARE(setting->currentIndex(), 0); // the first activation chooses the first setting
    choose("rgCond", 1);
    choose("rgSetting", 3);
    choose("rgCond", 2);
    QCOMPARE(setting->currentIndex(), 1);
    QCOMPARE(find<QLineEdit>("edDialComp")->text(), "x 0.5");
    QCOMPARE(memoLines().size(), 4);
    choose("rgCond", 1);
    QCOMPARE(setting->currentIndex(), 1);
    QCOMPARE(find<QLineEdit>("edDialComp")->text(), "x 0.7");
}

void TestExplanatoryTabs::oneDescriptionPerConditionChoice()
{
    auto *memo = find<QPlainTextEdit>("Memo2");
    // A rebuild is counted each time a text change leaves the memo empty, so a description built
    // twice for one click would give 2.
    int builds = 0; // every build starts from an empty box
    // This object is the connection's context, so the connection ends when it goes out of scope
    // and the lambda never reaches a dead builds.
    QObject counting;
    connect(memo, &QPlainTextEdit::textChanged, &counting, [memo, &builds] {
        if (memo->toPlainText().isEmpty())
            ++builds;
    });
    choose("rgCond", 2);
    QCOMPARE(builds, 1);
    QVERIFY(!memoLines().isEmpty());
}

void TestExplanatoryTabs::normalTemperatureFollowsUnits()
{
    // Condition 3 is bearing temperature and setting 1 is its normal band, whose description
    // carries temperature limits in the current units.
    choose("rgCond", 3);
    choose("rgSetting", 1);
    // The band words without their limits, keeping the blanks that line the limits up.
    QStringList words = find<RadioGroup>("rgSetting")->items();
    QCOMPARE(words.last(), translate("strVeryHigh"));
    // replaceInStrings strips the leading blanks in place and returns the same list, so the words
    // are compared bare.
    QCOMPARE(words.replaceInStrings(QRegularExpression("^ +"), ""),
             (QStringList{translate("strLow"), translate("strNormal"), translate("strHigh"),
                          translate("strVeryHigh")}));
    QCOMPARE(find<QLineEdit>("edDialComp")->text(), translate("strNone"));
    const QString pattern = translate("strNormalBrgTemp");
    // In SI units the band is 63 to 78 °C. The imperial figures 145 and 172 are these limits
    // converted (63 × 1.8 + 32 = 145.4) with the fraction left off.
    QCOMPARE(memoLines(), QStringList{formatText(pattern, {63, 78, translate("strDegC")})});
    // The menu action is triggered directly. The setting stays at 1 and only the memo is
    // rewritten, and switching back restores the exact SI text.
    m_window->findChild<QAction *>(QStringLiteral("miUnitImp"))->trigger();
    QCOMPARE(memoLines(), QStringList{formatText(pattern, {145, 172, translate("strDegF")})});
    QCOMPARE(find<RadioGroup>("rgSetting")->currentIndex(), 1);
    m_window->findChild<QAction *>(QStringLiteral("miUnitSI"))->trigger();
    QCOMPARE(memoLines(), QStringList{formatText(pattern, {63, 78, translate("strDegC")})});
}

void TestExplanatoryTabs::ambientSettingsFollowUnits()
{
    // Condition 5 is ambient temperature and setting 2 is its "above" choice, which shows "x 2.0".
    choose("rgCond", 5);
    choose("rgSetting", 2);
    auto *setting = find<RadioGroup>("rgSetting");
    // The spy starts after both clicks, so it counts only index changes caused by the unit switch.
    QSignalSpy clicks(setting, &RadioGroup::currentIndexChanged);
    m_window->findChild<QAction *>(QStringLiteral("miUnitImp"))->trigger();
    // After the switch, the explainer's ambient settings carry the same texts as the rgAmbTemp
    // input group, limits included.
    QCOMPARE(setting->items(), find<RadioGroup>("rgAmbTemp")->items());
    QVERIFY(setting->itemText(2).contains(QLatin1String("105")));
    QCOMPARE(setting->currentIndex(), 2);
    QCOMPARE(find<QLineEdit>("edDialComp")->text(), "x 2.0");
    QCOMPARE(clicks.count(), 0); // the refill is not a choice
}

void TestExplanatoryTabs::settingColumns_data()
{
    QTest::addColumn<int>("condition");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    // Two settings give 2 columns in 1 row, three settings give 3 columns in 1 row, and four
    // settings (load) give 2 columns in 2 rows.
    QTest::newRow("two settings") << 2 << 2 << 1;
    QTest::newRow("three settings") << 0 << 3 << 1;
    QTest::newRow("four settings") << 1 << 2 << 2;
}

void TestExplanatoryTabs::settingColumns()
{
    QFETCH(int, condition);
    QFETCH(int, columns);
    QFETCH(int, rows);
    choose("rgCond", condition);
    auto *setting = find<RadioGroup>("rgSetting");
    QCOMPARE(setting->columns(), columns);
    // Polishing and activating the layout places the buttons without showing the window, so their
    // y positions are real.
    setting->ensurePolished();
    setting->layout()->activate();
    // Each distinct button top is one row: four buttons in two columns share two tops.
    QSet<int> tops;
    for (int i = 0; i < setting->count(); ++i)
        tops.insert(setting->button(i)->y());
    QCOMPARE(tops.size(), rows);
}

void TestExplanatoryTabs::nothingStartedFromThisTab()
{
    const int before = m_window->recalculations();
    const CalcInput input = m_window->currentInput();
    // Walks all 8 conditions and every one of their settings, from the last setting down, so each
    // group ends on setting 0.
    for (int condition = 0; condition < 8; ++condition) {
        choose("rgCond", condition);
        for (int setting = find<RadioGroup>("rgSetting")->count() - 1; setting >= 0; --setting)
            choose("rgSetting", setting);
    }
    // The walk must not start a recalculation or change any of the four inputs compared below.
    QCOMPARE(m_window->recalculations(), before);
    const CalcInput after = m_window->currentInput();
    QCOMPARE(after.Load, input.Load);
    QCOMPARE(after.BrgOpTemp, input.BrgOpTemp);
    QCOMPARE(after.Ambient, input.Ambient);
    QCOMPARE(after.RotOR, input.RotOR);

    // And the other way round: choosing an input leaves the explainer as it was.
    const QString shown = find<QLineEdit>("edDialComp")->text();
    // After the walk, condition 7 stands at setting 0. Choosing the rotating-outer-ring input must
    // leave that index and the shown compensation as they were.
    choose("rgRotOR", 1);
    QCOMPARE(find<RadioGroup>("rgSetting")->currentIndex(), 0);
    QCOMPARE(find<QLineEdit>("edDialComp")->text(), shown);
}

void TestExplanatoryTabs::rateTables_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<int>("picture");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("firstRow");
    QTest::addColumn<int>("height");

    // Both KGS choices label their 12 rows with the dial settings 1 to 12. KES 125/250 has 10
    // rows, labelled by model, index and months.
    const QStringList settings{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"};
    QTest::newRow("KGS 60") << 0 << "KGS 60" << 34 << settings
                            << QStringList{"1", "0.46", "1.94", "", "12.8", "55.0"} << 289;
    QTest::newRow("KGS 125") << 1 << "KGS 125" << 35 << settings
                             << QStringList{"1", "0.91", "3.90", "", "25.7", "110.0"} << 289;
    QTest::newRow("KES 125/250") << 2 << "KES 125/KES 250" << 36
                                 << QStringList{"KES125: 0/ 1M", "KES125: 1/ 3M", "KES125: 2/ 6M",
                                                "KES125: 3/ 9M", "KES125: 4/12M", "KES250: 5/ 1M",
                                                "KES250: 6/ 3M", "KES250: 7/ 6M", "KES250: 8/ 9M",
                                                "KES250: 9/12M"}
                                 << QStringList{"KES125: 0/ 1M", "0.89", "3.87", "", "25.3", "110.0"} << 245;
}

void TestExplanatoryTabs::rateTables()
{
    QFETCH(int, choice);
    QFETCH(QString, heading);
    QFETCH(int, picture);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, firstRow);
    QFETCH(int, height);
    // Traced: for choice 0 this clicks 1 first, for choice 2 it clicks 0 first, so the second
    // click always changes the selection.
    choose("rgRateSelLub", (choice + 1) % 3); // from elsewhere, so that the choice below is a change
    choose("rgRateSelLub", choice);

    QCOMPARE(find<QLabel>("labADR")->text(), heading + " - " + translate("strAvgDispRate"));
    const QList<QStringList> cells = gridCells();
    // One heading row plus one row per label.
    QCOMPARE(cells.size(), labels.size() + 1);
    const QString oz = translate("stroz"), g = translate("strGram");
    const QString week = "/" + translate("strWeek"), month = "/" + translate("strMonth");
    QCOMPARE(cells[0],
             (QStringList{translate("strDialPosition"), oz + week, oz + month, "", g + week, g + month}));
    QStringList column0;
    // The fourth column stays empty in every data row, separating the ounce columns from the gram
    // columns, as the heading row shows.
    for (qsizetype row = 1; row < cells.size(); ++row) {
        column0 << cells[row][0];
        QCOMPARE(cells[row][3], QString());
    }
    QCOMPARE(column0, labels);
    QCOMPARE(cells[1], firstRow);

    auto *grid = find<QTableWidget>("sgRate");
    // The grid's position and width are fixed; only its height differs between the KGS and KES
    // tables.
    QCOMPARE(grid->geometry(), QRect(16, 52, 521, height));
    auto *image = find<QLabel>("imgRate");
    // The picture starts 32 pixels past the grid's right edge: 16 + 521 + 32 = 569.
    QCOMPARE(image->x(), 16 + 521 + 32);
    // The cut-away is drawn once the tab is on screen.
    m_window->show();
    find<QTabWidget>("pgMain")->setCurrentIndex(1);
    QCOMPARE(image->pixmap().toImage(), pictureByNumber(picture, image->devicePixelRatioF()).toImage());
}

void TestExplanatoryTabs::copiedText()
{
    // Starts from the initial choice, index 1.
    QCOMPARE(find<RadioGroup>("rgRateSelLub")->currentIndex(), 1); // the KGS 125 at start
    // Clearing first means leftover clipboard text cannot satisfy the checks.
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(find<QPushButton>("bnCopyRate"), Qt::LeftButton);
    const QString text = QGuiApplication::clipboard()->text();
    // Every line, the last one included, ends in CRLF. Chopping the final two characters keeps
    // split() from adding an empty last entry.
    QVERIFY(text.endsWith(QLatin1String("\r\n")));
    const QStringList lines = text.chopped(2).split(QStringLiteral("\r\n"));
    // One heading line plus the 12 dial settings; lines[k] holds setting k, with six tab-separated
    // fields and an empty fourth.
    QCOMPARE(lines.size(), 13);
    for (const QString &line : lines) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        QCOMPARE(fields.size(), 6);
        QCOMPARE(fields[3], QString());
    }
    QCOMPARE(lines[2], "2\t0.46\t1.95\t\t12.9\t55.0");
    QCOMPARE(lines[12], "12\t0.08\t0.30\t\t2.1\t9.0");
}

void TestExplanatoryTabs::unitSwitchChangesNothing()
{
    // The KES table is chosen so that the check covers a table with model-labelled rows.
    choose("rgRateSelLub", 2);
    const QList<QStringList> before = gridCells();
    const QString heading = find<QLabel>("labADR")->text();
    m_window->findChild<QAction *>(QStringLiteral("miUnitImp"))->trigger();
    // The rate table already shows ounces and grams side by side, so switching units leaves its
    // cells, heading and choice unchanged.
    QCOMPARE(gridCells(), before);
    QCOMPARE(find<QLabel>("labADR")->text(), heading);
    QCOMPARE(find<RadioGroup>("rgRateSelLub")->currentIndex(), 2);
}

RELUBRA_TEST_MAIN(Application, TestExplanatoryTabs)

#include "tst_explanatorytabs.moc"
