// The main window driven as a user drives it: typing into the spin edits, clicking radio items and
// menu items, and reading the result fields, the badge and the notes.
#include "tests/common/testmain.h"
#include "tests/common/windowfixture.h"
#include "tests/ui/findcontrol.h"
#include "text/stringtable.h"
#include "ui/application.h"
#include "ui/dialsettingtab.h"
#include "ui/dialwidgets.h"
#include "ui/mainwindow.h"
#include "ui/radiogroup.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBox>
#include <QtTest>
#include <memory>

// Each private slot is a test function; Qt Test calls init before every one of them and cleanup
// after it. m_window, m_dir and the find helper are used here without being declared in this
// class.
class TestMainWindow : public QObject, protected WindowFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void workedExampleTypedIn();
    void everyModelShowsItsSetting_data();
    void everyModelShowsItsSetting();
    void robuxAndKgs1000ExcludeEachOther();
    void powerSourceRebuildsOutlets();
    void ballBearingsFeedFromTheSide();
    void lowSpeedStrikesOut();
    void secondActivationRepeatsNothing();
    void oneCalculationPerUnitSwitch();
    void feedRateUnitWrittenOneWay();
    void oneCalculationPerChoice_data();
    void oneCalculationPerChoice();
    void activationOpensFirstConditionGroup();
    void v2Lists();
    void lubricatorItemsNavy_data();
    void lubricatorItemsNavy();
    void pictureClick_data();
    void pictureClick();
    void caretAfterRecalculation_data();
    void caretAfterRecalculation();
    void settingsRoundTrip();
    void missingLanguageFileEndsTheStart_data();
    void missingLanguageFileEndsTheStart();

private:
    void type(const char *spinName, int value);
    void choose(const char *groupName, int index);
};

// Every test gets a freshly built window. Choices, typed values and recalculation counts therefore
// never carry over from the test that ran before.
void TestMainWindow::init()
{
    // If setUp fails, QVERIFY records the failure and returns from init, so the window is never
    // made.
    QVERIFY(setUp());
    m_window = makeWindow();
}

void TestMainWindow::cleanup()
{
    tearDown();
}

// Simulates typing a whole number into a spin box. The focus and select-all come first, so the
// typed digits replace the current value instead of being inserted beside it. keyClicks sends one
// key event per character, for example '1','5','0','0' for 1500. The spin box's own validation and
// change signals then run as they would for a user.
void TestMainWindow::type(const char *spinName, int value)
{
    auto *spin = find<QSpinBox>(spinName);
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, QString::number(value));
}

// Clicks item index of the named RadioGroup with the left mouse button. The click lands 6 pixels
// from the left edge and halfway down the button.
void TestMainWindow::choose(const char *groupName, int index)
{
    QRadioButton *button = find<RadioGroup>(groupName)->button(index);
    // On a null button, QVERIFY records the failure and returns from this helper only. The calling
    // test goes on.
    QVERIFY(button);
    // Near the indicator: the centre of a wide button may lie beyond its hit area.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Enters every input by hand and then checks the outputs as the user sees them. That covers
// formatted text, the tooltip, the badge text, the picture number and a caption of the condition
// group.
void TestMainWindow::workedExampleTypedIn()
{
    type("spedBore", 100);
    type("spedD", 180);
    type("spedB", 46);
    type("spedSpeed", 1500);
    auto *hours = find<QSpinBox>("spedOpHrs");
    hours->setFocus();
    // The hours box only moves by arrow keys. Eight Down presses must leave it at 16, which also
    // proves the key events reached the box.
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(hours, Qt::Key_Down); // typing is off: arrows only
    QCOMPARE(hours->value(), 16);
    choose("rgBrgType", 1);
    choose("rgGreaseType", 1);
    choose("rgLubricator", 0);
    choose("rgBrgOpTemp", 1);
    choose("rgContMoist", 1);
    choose("rgLoad", 1);
    choose("rgShockLoad", 0);
    choose("rgAmbTemp", 1);
    choose("rgShaftOri", 0);
    choose("rgReplenish", 0);
    choose("rgRotOR", 0);

    // Outputs are compared as display strings, so the number of decimals is part of the
    // expectation: "41.0" has one, "0.45" two.
    QCOMPARE(find<QLineEdit>("edTf")->text(), "2800");
    QCOMPARE(find<QLineEdit>("edTfcorr")->text(), "2200");
    QCOMPARE(find<QLineEdit>("edGp")->text(), "41.0");
    QCOMPARE(find<QLineEdit>("edQf")->text(), "0.45");
    QCOMPARE(find<QLineEdit>("edB_in")->text(), "1.81");
    QVERIFY(find<QLineEdit>("edQf")->toolTip().startsWith("3.13 "));
    QCOMPARE(find<DialBadge>("pbDS")->dial().Text, "4");
    QCOMPARE(find<DialPicture>("imgDial")->picture(), 5);
    QCOMPARE(find<QToolBox>("ocOpCond")->itemText(1), "Load: Moderate");
}

// One row per lubricator model, with the badge text and picture expected after choosing that model
// on top of the first-start inputs.
void TestMainWindow::everyModelShowsItsSetting_data()
{
    // The first-start inputs: a 100 x 180 x 100 roller bearing at 2000 rpm.
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("badge");
    // Only whether this column is zero is used below; the non-zero numbers are never compared.
    QTest::addColumn<int>("picture"); // 0: no picture
    QTest::newRow("KGS 60") << 0 << "--" << 14;
    QTest::newRow("KGS 125") << 1 << "--" << 14;
    QTest::newRow("KES 125") << 2 << "--" << 31;
    QTest::newRow("KES 250") << 3 << "--" << 31;
    // Continuous lubrication: 17.28 g/day, that is 19.2 ml/day, above the KGS 400's 10 ml/day.
    QTest::newRow("KGS 400") << 4 << "--" << 0;
    // The KGS 1000 badge holds two settings joined by '|'.
    QTest::newRow("KGS 1000") << 5 << "tCo=1.0 min|tPa=0.5 hs" << 0;
}

// Chooses one lubricator model and checks the window against its own result(). It also checks the
// expected badge text, the picture's visibility, the KGS 1000 panel's visibility and the system
// label ending.
void TestMainWindow::everyModelShowsItsSetting()
{
    QFETCH(int, model);
    QFETCH(QString, badge);
    QFETCH(int, picture);
    choose("rgLubricator", model);
    const CalcResult &r = m_window->result();
    QCOMPARE(find<DialBadge>("pbDS")->dial().Text, r.Dial.Text);
    // When the dial text is empty, the result's notes, joined line by line, are printed to explain
    // why.
    QVERIFY2(!r.Dial.Text.isEmpty(), qPrintable(r.Notes.join('\n')));
    QCOMPARE(r.Dial.Text, badge);
    // isVisibleTo asks whether the widget would be visible relative to the window, so the window
    // never has to be shown on screen.
    QCOMPARE(find<DialPicture>("imgDial")->isVisibleTo(m_window.get()), picture != 0);
    QCOMPARE(find<QWidget>("pnKGS1000")->isVisibleTo(m_window.get()), model == 5);
    QVERIFY(find<QLabel>("labSystem")->text().endsWith(modelName(static_cast<LubricatorModel>(model))));
}

// Grease item 4 and lubricator item 5 disable each other. Choosing grease 4 disables lubricator 5,
// and moving the grease back enables it again. The same holds in the other direction.
void TestMainWindow::robuxAndKgs1000ExcludeEachOther()
{
    auto *lubricator = find<RadioGroup>("rgLubricator");
    auto *grease = find<RadioGroup>("rgGreaseType");
    choose("rgGreaseType", 4);
    QVERIFY(!lubricator->isItemEnabled(5));
    choose("rgGreaseType", 1);
    QVERIFY(lubricator->isItemEnabled(5));
    choose("rgLubricator", 5);
    QVERIFY(!grease->isItemEnabled(4));
    choose("rgLubricator", 1);
    QVERIFY(grease->isItemEnabled(4));
}

// The outlet list is rebuilt whenever the power source changes: four items for source 0 and six
// for source 1. Each rebuild selects the first item. Lubricator 5 is chosen first, as in the KGS
// 1000 row of the model test.
void TestMainWindow::powerSourceRebuildsOutlets()
{
    choose("rgLubricator", 5);
    auto *outlets = find<RadioGroup>("rgOutlets");
    choose("rgPowerSource", 0);
    QCOMPARE(outlets->items(), (QStringList{"6", "8", "10", "12"}));
    QCOMPARE(outlets->currentIndex(), 0);
    choose("rgPowerSource", 1);
    QCOMPARE(outlets->items(), (QStringList{"10", "12", "14", "16", "18", "20"}));
    QCOMPARE(outlets->currentIndex(), 0);
}

// Choosing bearing type 0 forces the replenish group back to item 0 and disables it. Moving on to
// type 2 enables the group again but keeps item 0; the earlier choice of 1 is not restored.
void TestMainWindow::ballBearingsFeedFromTheSide()
{
    auto *replenish = find<RadioGroup>("rgReplenish");
    choose("rgBrgType", 1);
    choose("rgReplenish", 1);
    choose("rgBrgType", 0);
    QCOMPARE(replenish->currentIndex(), 0);
    QVERIFY(!replenish->isEnabled());
    choose("rgBrgType", 2);
    QVERIFY(replenish->isEnabled());
    QCOMPARE(replenish->currentIndex(), 0);
}

// At 50 rpm the results are struck through, the feed field is also bold, the speed text turns red
// and the notes are filled. At 150 rpm the strike-through is gone again.
void TestMainWindow::lowSpeedStrikesOut()
{
    type("spedSpeed", 50);
    QVERIFY(find<QLineEdit>("edTf")->font().strikeOut());
    QVERIFY(find<QLineEdit>("edQf")->font().strikeOut());
    QVERIFY(find<QLineEdit>("edQf")->font().bold());
    QCOMPARE(find<QSpinBox>("spedSpeed")->palette().color(QPalette::Text), QColor(Qt::red));
    QVERIFY(!find<QPlainTextEdit>("memoNotes")->toPlainText().isEmpty());
    type("spedSpeed", 150);
    QVERIFY(!find<QLineEdit>("edTf")->font().strikeOut());
}

// The window from init has already been through its activation, so a further activateOnce must not
// add a recalculation.
void TestMainWindow::secondActivationRepeatsNothing()
{
    const int before = m_window->recalculations();
    m_window->activateOnce();
    QCOMPARE(m_window->recalculations(), before);
}

// Each unit switch costs exactly one recalculation and becomes the Options menu's default action.
// It also keeps the selected temperature band while rewriting that band's label in the new units.
// The ambient temperature choice is left at item 1.
void TestMainWindow::oneCalculationPerUnitSwitch()
{
    auto *options = m_window->findChild<QMenu *>(QStringLiteral("Options1"));
    auto *imperial = m_window->findChild<QAction *>(QStringLiteral("miUnitImp"));
    auto *si = m_window->findChild<QAction *>(QStringLiteral("miUnitSI"));
    auto *bands = find<RadioGroup>("rgBrgOpTemp");
    choose("rgBrgOpTemp", 2);
    const int before = m_window->recalculations();
    imperial->trigger();
    QCOMPARE(m_window->recalculations(), before + 1);
    QCOMPARE(options->defaultAction(), imperial);
    QCOMPARE(bands->currentIndex(), 2);
    QVERIFY(bands->itemText(2).contains("172"));
    // Only the presence of a decimal point is checked here, not the converted value.
    QVERIFY(find<QLineEdit>("edGp")->text().contains('.'));
    si->trigger();
    QCOMPARE(m_window->recalculations(), before + 2);
    QVERIFY(bands->itemText(2).contains(" 78 "));
    QCOMPARE(find<RadioGroup>("rgAmbTemp")->currentIndex(), 1);
}

void TestMainWindow::feedRateUnitWrittenOneWay()
{
    // The unit reads the same whether the start, a unit switch or a language switch wrote it last.
    auto *unit = find<QLabel>("labUnitQf");
    const QString atStart = unit->text();
    // The unit label at start is "g/" followed by the translated day word.
    QCOMPARE(atStart, "g/" + translate("strDay"));
    m_window->findChild<QAction *>(QStringLiteral("miUnitImp"))->trigger();
    m_window->findChild<QAction *>(QStringLiteral("miUnitSI"))->trigger();
    QCOMPARE(unit->text(), atStart);
    // Choosing English through the language handler rewrites the label, which must not change it.
    m_window->onLanguageItemTriggered(m_window->findChild<QAction *>(QStringLiteral("miEnglish")),
                                      Qt::NoModifier);
    QCOMPARE(unit->text(), atStart);
}

void TestMainWindow::oneCalculationPerChoice_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("index"); // another item than the first-start one
    QTest::newRow("power source, outlets refilled") << "rgPowerSource" << 0;
    QTest::newRow("outlets") << "rgOutlets" << 2;
    QTest::newRow("lubricator") << "rgLubricator" << 5;
    QTest::newRow("grease") << "rgGreaseType" << 2;
    QTest::newRow("condition") << "rgLoad" << 3;
    QTest::newRow("bearing temperature") << "rgBrgOpTemp" << 2;
}

// Choosing a new item must stick and must add exactly one recalculation. This includes the
// power-source row, whose change also refills the outlet list.
void TestMainWindow::oneCalculationPerChoice()
{
    QFETCH(QString, group);
    QFETCH(int, index);
    const int before = m_window->recalculations();
    choose(qPrintable(group), index);
    QCOMPARE(find<RadioGroup>(qPrintable(group))->currentIndex(), index);
    QCOMPARE(m_window->recalculations(), before + 1);
}

void TestMainWindow::activationOpensFirstConditionGroup()
{
    // Another group open before the first activation: the activation still opens the first one.
    m_window = makeWindow(false, false);
    // Opens group 3 before activation to prove the activation moves the tool box back to group 0.
    auto *bar = find<QToolBox>("ocOpCond");
    bar->setCurrentIndex(3);
    m_window->activateOnce();
    QCOMPARE(bar->currentIndex(), 0);
    // QToolBox's caption buttons are internal children with this object name. There must be one
    // per page, and only the first caption is bold after activation.
    const auto captions = bar->findChildren<QAbstractButton *>(QStringLiteral("qt_toolbox_toolboxbutton"));
    QCOMPARE(captions.size(), bar->count());
    for (int i = 0; i < captions.size(); ++i)
        QCOMPARE(captions[i]->font().bold(), i == 0);
}

// A window made with a true first argument offers shorter lists: three bearing types and two
// lubricators. The grease, shock-load and rotating-ring groups are disabled at item 0.
void TestMainWindow::v2Lists()
{
    m_window = makeWindow(true);
    QCOMPARE(find<RadioGroup>("rgBrgType")->items(),
             (QStringList{"Radial ball", "CRB/NRB/TXB", "SRB/TRB/Thrust BB"}));
    QCOMPARE(find<RadioGroup>("rgLubricator")->count(), 2);
    for (const char *locked : {"rgGreaseType", "rgShockLoad", "rgRotOR"}) {
        QVERIFY(!find<RadioGroup>(locked)->isEnabled());
        QCOMPARE(find<RadioGroup>(locked)->currentIndex(), 0);
    }
    // With a 300 mm bore, the result field is hidden and the badge shows "--".
    type("spedBore", 300);
    QVERIFY(!find<QLineEdit>("edTf")->isVisibleTo(m_window.get()));
    QCOMPARE(find<DialBadge>("pbDS")->dial().Text, "--");
}

void TestMainWindow::lubricatorItemsNavy_data()
{
    QTest::addColumn<bool>("v2");
    QTest::newRow("standard") << false;
    QTest::newRow("v2, list refilled") << true;
}

// Every lubricator item's text colour must be kLubricatorItemColour. This holds for all six
// standard items and for the two items of the refilled v2 list.
void TestMainWindow::lubricatorItemsNavy()
{
    QFETCH(bool, v2);
    m_window = makeWindow(v2);
    auto *lubricator = find<RadioGroup>("rgLubricator");
    QCOMPARE(lubricator->count(), v2 ? 2 : 6);
    for (int i = 0; i < lubricator->count(); ++i)
        QCOMPARE(lubricator->button(i)->palette().color(QPalette::WindowText), QColor(kLubricatorItemColour));
}

// Buttons are stored as int and cast back to Qt::MouseButton below. Only the row where the left
// button is both pressed and released on the picture counts as a click.
void TestMainWindow::pictureClick_data()
{
    QTest::addColumn<int>("pressButton");
    QTest::addColumn<bool>("pressOnPicture");
    QTest::addColumn<int>("releaseButton");
    QTest::addColumn<bool>("releaseOnPicture");
    QTest::addColumn<int>("clicks");
    const int left = Qt::LeftButton, right = Qt::RightButton;
    QTest::newRow("left click") << left << true << left << true << 1;
    QTest::newRow("right click") << right << true << right << true << 0;
    QTest::newRow("pressed elsewhere") << left << false << left << true << 0;
    QTest::newRow("released off the picture") << left << true << left << false << 0;
    QTest::newRow("left press, right release") << left << true << right << true << 0;
}

void TestMainWindow::pictureClick()
{
    QFETCH(int, pressButton);
    QFETCH(bool, pressOnPicture);
    QFETCH(int, releaseButton);
    QFETCH(bool, releaseOnPicture);
    QFETCH(int, clicks);
    // The tab alone: in the window a click opens the modal About window.
    DialSettingTab tab(CalcMethod::Standard);
    auto *picture = FindControl<QLabel>(&tab, "imgUnit");
    QSignalSpy clicked(&tab, &DialSettingTab::pictureClicked);
    const QPoint inside = picture->rect().center();
    // A press "elsewhere" goes to the tab at (2,2) instead of the picture.
    QTest::mousePress(pressOnPicture ? static_cast<QWidget *>(picture) : &tab,
                      static_cast<Qt::MouseButton>(pressButton), {}, pressOnPicture ? inside : QPoint(2, 2));
    // The release always goes to the picture widget. (-5,-5) is in the picture's own coordinates,
    // so it lies outside its rectangle.
    QTest::mouseRelease(picture, static_cast<Qt::MouseButton>(releaseButton), {},
                        releaseOnPicture ? inside : QPoint(-5, -5));
    QCOMPARE(clicked.count(), clicks);
}

void TestMainWindow::caretAfterRecalculation_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("caretAtEnd");
    QTest::newRow("bore") << "spedBore" << true;
    QTest::newRow("speed") << "spedSpeed" << true;
    QTest::newRow("outside diameter keeps its selection") << "spedD" << false;
}

// The window is shown and must become active before the spin box can really take keyboard focus.
// The first character of the spin box's inner line edit is selected, and then a recalculation
// runs. Bore and speed lose the selection and put the caret after the last character, while the
// outside diameter keeps the selection.
void TestMainWindow::caretAfterRecalculation()
{
    QFETCH(QString, field);
    QFETCH(bool, caretAtEnd);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    auto *spin = find<QSpinBox>(qPrintable(field));
    spin->setFocus();
    QVERIFY(spin->hasFocus());
    auto *edit = spin->findChild<QLineEdit *>();
    edit->setSelection(0, 1);
    m_window->recalculate();
    QCOMPARE(edit->hasSelectedText(), !caretAtEnd);
    if (caretAtEnd)
        QCOMPARE(edit->cursorPosition(), edit->text().size());
}

// Starts with no settings file and checks the first-start values. It then changes the bore and the
// load and closes the window, which writes relubra.INI into the fixture directory. The test edits
// the stored unit by hand and reopens the window.
void TestMainWindow::settingsRoundTrip()
{
    // No settings file: the first-start values.
    QCOMPARE(find<QSpinBox>("spedBore")->value(), 100);
    QCOMPARE(find<QSpinBox>("spedB")->value(), 100);
    QCOMPARE(find<QSpinBox>("spedSpeed")->value(), 2000);
    QCOMPARE(find<RadioGroup>("rgBrgType")->currentIndex(), 1);
    QCOMPARE(find<RadioGroup>("rgPowerSource")->currentIndex(), 1);
    QCOMPARE(find<RadioGroup>("rgBrgOpTemp")->currentIndex(), 0);
    QCOMPARE(find<RadioGroup>("rgLoad")->currentIndex(), 1);
    QCOMPARE(m_window->unitSystem(), UnitSystem::SI);

    // What the user leaves at exit is there at the next start; a stored Units of 5 means Imperial.
    type("spedBore", 120);
    choose("rgLoad", 3);
    m_window->close();
    const QString ini = m_dir->filePath(QStringLiteral("relubra.INI"));
    QFile file(ini);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    QVERIFY(text.contains("Bore_mm=120"));
    QVERIFY(text.contains("Load=3"));
    QVERIFY(text.contains("WinLeft="));
    // Replaces whatever digits follow "Units=" with 5.
    text.replace(QRegularExpression("Units=\\d+"), "Units=5");
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
    file.close();

    m_window = makeWindow();
    QCOMPARE(find<QSpinBox>("spedBore")->value(), 120);
    QCOMPARE(find<RadioGroup>("rgLoad")->currentIndex(), 3);
    // The reopened window reads the stored 5 as Imperial. On the next close it writes Units=1, as
    // the last check shows.
    QCOMPARE(m_window->unitSystem(), UnitSystem::Imperial);
    m_window->close();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(file.readAll()).contains("Units=1"));
}

void TestMainWindow::missingLanguageFileEndsTheStart_data()
{
    QTest::addColumn<bool>("folder");
    QTest::newRow("no file") << false;
    QTest::newRow("a folder of that name") << true;
}

// Checks that the start is refused when no language file exists at languageFilePath(), and also
// when a directory stands at that path. The refusal is shown in a four-line message box.
void TestMainWindow::missingLanguageFileEndsTheStart()
{
    // The test binary has no language file of its own beside it: the start must be refused.
    QFETCH(bool, folder);
    const QString path = languageFilePath();
    QVERIFY(!QFileInfo::exists(path));
    if (folder)
        QVERIFY(QDir().mkdir(path));
    // The scope guard removes the created folder even when a later QVERIFY returns early.
    const auto removeFolder = qScopeGuard([&] {
        if (folder)
            QDir().rmdir(path);
    });
    QString shown;
    // The zero-delay timer fires once the message box's modal loop is running. It copies the box
    // text and accepts the box, so that checkLanguageFile can return.
    QTimer::singleShot(0, this, [&shown] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    QVERIFY(!MainWindow::checkLanguageFile());
    const QStringList lines = shown.split('\n');
    // The message must have four lines, of which the first, second and fourth are checked.
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines[0].startsWith("Language file \""));
    QCOMPARE(lines[1], "not found in the program directory.");
    QCOMPARE(lines[3], "Program will be aborted.");
}

// The .moc include after this line is needed because TestMainWindow, a Q_OBJECT class, is declared
// in this .cpp file.
RELUBRA_TEST_MAIN(Application, TestMainWindow)

#include "tst_mainwindow.moc"
