/*
 * Tests the font helpers and the font selection window. fontExists() compares a name with family
 * names by exact spelling, cutting both to their first 32 characters, and the listing helpers give
 * installed families without duplicates or symbol faces. applyFontToChildren() changes only the
 * family, and only on some kinds of child widget, keeping each widget's other font settings. The
 * FontDialog tests use the fixed three-family list kListed, so indexes 0, 1 and 2 mean the same
 * families on any machine. They cover the first selection, the sample written on first show,
 * selection by name or by click, and closing.
 */
#include "tests/common/testmain.h"
#include "ui/fontdialog.h"
#include "ui/fonts.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QtTest>

namespace {

// The window's radio groups are group boxes of their own class.
class RadioGroupStandIn : public QGroupBox
{
public:
    using QGroupBox::QGroupBox;
};

// A family every test machine has, in its exact spelling.
QString installedTextFamily()
{
    // Returns the first of the two families the font database lists, or an empty string if neither
    // is present; fontExistsOnThisMachine reports that case.
    for (const char *family : {"Liberation Sans", "DejaVu Sans"}) {
        if (QFontDatabase::families().contains(QLatin1String(family)))
            return QLatin1String(family);
    }
    return {};
}

// Kept in this order: item 0 is the dialog's initial selection, item 1 is clicked and item 2 is
// reached with Down or a click.
const QStringList kListed = {"DejaVu Sans", "Liberation Sans", "Liberation Serif"};

// The sample is written when the window is on screen.
QString sampleFirstLine(FontDialog &window)
{
    // Showing the window comes first, because the sample memo is empty until the first show.
    window.show();
    return window.findChild<QPlainTextEdit *>("memoSample")->toPlainText().section('\n', 0, 0);
}

} // namespace

class TestFonts : public QObject
{
    Q_OBJECT

private slots:
    void fontExists_data();
    void fontExists();
    void fontExistsOnThisMachine();
    void symbolFontsNotOffered();
    void applyFontToChildren();
    void fontWindowOpens();
    void selectFontByName_data();
    void selectFontByName();
    void clickShowsFontInSample();
    void closes_data();
    void closes();
};

void TestFonts::fontExists_data()
{
    // Exactly 32 characters: 26 capitals and 6 small letters. The second name has 37.
    const QString family32 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef";
    const QString family37 = "Zeta Sans Condensed Extra Bold Italic";
    const QStringList families = {"Arial", "Liberation Sans", "Fönt Äöü", "Шрифт", family32, family37};

    QTest::addColumn<QStringList>("families");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");

    // Matching is case-sensitive, does not trim and rejects an empty name. Latin-1 letters match,
    // but a name with characters outside Latin-1 does not.
    QTest::newRow("same spelling") << families << "Arial" << true;
    QTest::newRow("other letter case") << families << "arial" << false;
    QTest::newRow("trailing blank") << families << "Arial " << false;
    QTest::newRow("empty") << families << "" << false;
    QTest::newRow("Latin-1 letters") << families << "Fönt Äöü" << true;
    QTest::newRow("outside Latin-1") << families << "Шрифт" << false;
    // Only the first 32 characters count: family32 + "XYZ" cuts down to family32, which is listed.
    QTest::newRow("first 32 characters are a family") << families << family32 + "XYZ" << true;
    // Cut to 32 characters this is "Liberation Sans with a long tail", which is not listed, and a
    // shorter listed family at its start does not count.
    QTest::newRow("over 32 characters, Liberation Sans first")
        << families << "Liberation Sans with a long tail added" << false;
    // Even the exact spelling fails, because the name cut to 32 characters no longer equals the
    // 37-character family.
    QTest::newRow("family over 32 characters") << families << family37 << false;
    // The character outside Latin-1 sits beyond the 32nd position, so the cut removes it before it
    // can make the name fail.
    QTest::newRow("outside Latin-1 after 32 characters") << families << family32 + "Ш" << true;
}

void TestFonts::fontExists()
{
    QFETCH(QStringList, families);
    QFETCH(QString, name);
    QFETCH(bool, exists);
    QCOMPARE(::fontExists(name, families), exists);
}

void TestFonts::fontExistsOnThisMachine()
{
    const QString family = installedTextFamily();
    QVERIFY2(!family.isEmpty(), "neither Liberation Sans nor DejaVu Sans is installed");
    // With no list given, the installed families are used, under the same case-sensitive rule.
    QVERIFY(::fontExists(family));
    QVERIFY(!::fontExists(family.toLower()));
    QVERIFY(!::fontExists(family.toUpper()));
    QVERIFY(!::fontExists(family + " Шрифт"));

    // A family from several foundries is one family by its plain name.
    const QStringList installed = installedFontFamilies();
    for (const QString &listed : QFontDatabase::families()) {
        // Families offered by several foundries are listed as "Family [Foundry]"; cutting at " ["
        // leaves the plain name, which must be found in the installed list.
        const QString plain = listed.section(" [", 0, 0);
        QVERIFY2(installed.contains(plain), qPrintable(listed));
        QVERIFY2(::fontExists(plain), qPrintable(listed));
    }
    // Equal sizes of set and list mean no family is listed twice.
    QCOMPARE(QSet<QString>(installed.begin(), installed.end()).size(), installed.size());
}

void TestFonts::symbolFontsNotOffered()
{
    const QStringList offered = textFontFamilies();
    QVERIFY(offered.contains(installedTextFamily()));
    for (const QString &family : installedFontFamilies()) {
        // Every installed family that supports the Symbol writing system must be missing from the
        // text-font list.
        if (QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol))
            QVERIFY2(!offered.contains(family), qPrintable(family));
    }
    // Debian's symbol faces, where installed.
    QVERIFY(!offered.contains("Standard Symbols PS"));
    QVERIFY(!offered.contains("D050000L"));
}

void TestFonts::applyFontToChildren()
{
    QWidget container;
    // Only the family names set on the fonts are compared, so these faces need not be installed.
    QFont containerFont("Container Face");
    containerFont.setPixelSize(11);
    container.setFont(containerFont);

    auto *label = new QLabel("label", &container);
    QFont bold = label->font();
    bold.setBold(true);
    bold.setItalic(true);
    bold.setPixelSize(15);
    label->setFont(bold);
    auto *spin = new QSpinBox(&container);
    auto *doubleSpin = new QDoubleSpinBox(&container);
    auto *edit = new QLineEdit(&container);
    auto *group = new QGroupBox("group", &container);
    // A group box subclass, to show that the change also reaches widgets derived from QGroupBox.
    auto *radioGroup = new RadioGroupStandIn("radio group", &container);
    auto *button = new QPushButton("button", &container);
    auto *check = new QCheckBox("check", &container);
    auto *ownFont = new QLabel("inner with its own font", group);
    ownFont->setFont(QFont("Own Face", 9));
    auto *inherits = new QLabel("inner taking the group's font", group);

    ::applyFontToChildren(&container, "Chosen Face");

    // Label, both spin boxes, line edit, group box and its subclass get the new family, while the
    // label keeps bold, italic and 15 px and the spin box keeps the container's 11 px.
    for (QWidget *changed :
         std::initializer_list<QWidget *>{label, spin, doubleSpin, edit, group, radioGroup})
        QVERIFY2(changed->font().family() == "Chosen Face", changed->metaObject()->className());
    QVERIFY(label->font().bold());
    QVERIFY(label->font().italic());
    QCOMPARE(label->font().pixelSize(), 15);
    QCOMPARE(spin->font().pixelSize(), 11);

    // The container itself, push buttons and check boxes keep their family, and a group box child
    // with a font of its own keeps both face and size.
    QCOMPARE(container.font().family(), "Container Face");
    QCOMPARE(button->font().family(), "Container Face");
    QCOMPARE(check->font().family(), "Container Face");
    QCOMPARE(ownFont->font().family(), "Own Face");
    QCOMPARE(ownFont->font().pointSize(), 9);
    // Not reached by the call, but it takes its font from the group box.
    QCOMPARE(inherits->font().family(), "Chosen Face");
}

void TestFonts::fontWindowOpens()
{
    FontDialog installed;
    auto *list = installed.findChild<QListWidget *>("lbFonts");
    QStringList shown;
    for (int row = 0; row < list->count(); ++row)
        shown << list->item(row)->text();
    // Built without a list, the window offers exactly textFontFamilies(), in the same order.
    QCOMPARE(shown, textFontFamilies());

    FontDialog window(kListed);
    QCOMPARE(window.windowTitle(), "Select Font");
    QCOMPARE(window.size(), QSize(667, 429));
    // Equal minimum and maximum sizes keep the window at 667 by 429.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QCOMPARE(window.findChild<QListWidget *>("lbFonts")->width(), 289);
    QCOMPARE(window.findChild<QWidget *>("pnButtons")->height(), 41);

    // The first font is selected and shown at once.
    QCOMPARE(window.selectedFontName(), "DejaVu Sans");
    // The stored sample starts with a fixed font line, which the window replaces with the selected
    // family when it is shown; the other lines are kept as they are.
    QStringList sample = FontDialog::sampleLines();
    QCOMPARE(sample.first(), "Font: MS Sans Serif");
    sample.first() = "Font: DejaVu Sans";
    const auto *memo = window.findChild<QPlainTextEdit *>("memoSample");
    QVERIFY(memo->toPlainText().isEmpty()); // written when the window is first shown
    window.show();
    QCOMPARE(memo->toPlainText().split('\n'), sample);
    QVERIFY(memo->isReadOnly());
    QCOMPARE(memo->font().family(), "DejaVu Sans");
    // The sample is shown in the selected family at 11 points.
    QCOMPARE(memo->font().pointSize(), 11);

    // Caption and Cancel text can be changed after construction, for a translated interface.
    window.setCaption("Schriftart wählen");
    window.setCancelText("Abbrechen");
    QCOMPARE(window.windowTitle(), "Schriftart wählen");
    QCOMPARE(window.findChild<QPushButton *>("bnCancel")->text(), "Abbrechen");

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Centred but for the window frame, which is not known before the first showing.
    QVERIFY((window.geometry().center() - window.screen()->geometry().center()).manhattanLength() <= 8);
}

void TestFonts::selectFontByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("selected");

    QTest::newRow("same spelling") << "Liberation Serif"
                                   << "Liberation Serif";
    QTest::newRow("other letter case") << "liberation SERIF"
                                       << "Liberation Serif";
    QTest::newRow("not listed") << "Arial"
                                << "";
    QTest::newRow("start of a name") << "Liberation"
                                     << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestFonts::selectFontByName()
{
    QFETCH(QString, name);
    QFETCH(QString, selected);
    FontDialog window(kListed);
    auto *list = window.findChild<QListWidget *>("lbFonts");
    auto *memo = window.findChild<QPlainTextEdit *>("memoSample");
    auto *cancel = window.findChild<QPushButton *>("bnCancel");
    // Saved before the selection, to show afterwards that Cancel keeps its size and that a failed
    // selection leaves the list font alone.
    const int cancelSize = cancel->font().pointSize();
    const QFont listFont = list->font();

    window.selectFontByName(name);
    // Any name that is not a whole listed name, compared without regard to case, leaves item 0
    // selected and changes no font.
    if (selected.isEmpty()) {
        QCOMPARE(window.selectedFontName(), "DejaVu Sans");
        QCOMPARE(sampleFirstLine(window), "Font: DejaVu Sans");
        QCOMPARE(list->font(), listFont);
        return;
    }
    // A match selects the listed spelling and gives that family to the sample (at 11 points), the
    // Cancel button (at its own size) and the list.
    QCOMPARE(window.selectedFontName(), selected);
    QCOMPARE(list->currentItem()->text(), selected);
    QCOMPARE(sampleFirstLine(window), "Font: " + selected);
    QCOMPARE(memo->font().family(), selected);
    QCOMPARE(memo->font().pointSize(), 11);
    QCOMPARE(cancel->font().family(), selected);
    QCOMPARE(cancel->font().pointSize(), cancelSize);
    QCOMPARE(list->font().family(), selected);
}

void TestFonts::clickShowsFontInSample()
{
    FontDialog window(kListed);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *list = window.findChild<QListWidget *>("lbFonts");
    const QFont listFont = list->font();

    // The click goes to the list's viewport at the centre of item 1, as a mouse click would.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    QCOMPARE(window.selectedFontName(), "Liberation Sans");
    QCOMPARE(sampleFirstLine(window), "Font: Liberation Sans");
    QCOMPARE(window.findChild<QPushButton *>("bnCancel")->font().family(), "Liberation Sans");
    // Moving the current item by keyboard also rewrites the sample.
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(sampleFirstLine(window), "Font: Liberation Serif");
    // Only a selection by name gives the list the font.
    QCOMPARE(list->font(), listFont);
}

void TestFonts::closes_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");

    QTest::newRow("OK") << "bnOK" << int(QDialog::Accepted);
    QTest::newRow("Cancel") << "bnCancel" << int(QDialog::Rejected);
    QTest::newRow("Escape") << "" << int(QDialog::Rejected);
}

void TestFonts::closes()
{
    QFETCH(QString, how);
    QFETCH(int, result);
    FontDialog window(kListed);
    // The selection by name is replaced by the click on item 2 below, so the window ends on the
    // clicked family.
    window.selectFontByName("Liberation Sans");
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *list = window.findChild<QListWidget *>("lbFonts");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());

    if (how.isEmpty())
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    else
        QTest::mouseClick(window.findChild<QPushButton *>(how), Qt::LeftButton);
    // Each way of closing hides the window; only OK gives Accepted.
    QVERIFY(!window.isVisible());
    QCOMPARE(window.result(), result);
    // The caller applies the selection only after OK; the window keeps it for its next opening either way.
    QCOMPARE(window.selectedFontName(), "Liberation Serif");
}

RELUBRA_TEST_MAIN(QApplication, TestFonts)

#include "tst_fonts.moc"
