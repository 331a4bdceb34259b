// Language and font at run time, through the real main window: the language menu, the texts it applies,
// the item lists, and the interface font.

#include "settings/inifile.h"
#include "settings/settings.h"
#include "tests/common/testmain.h"
#include "tests/common/windowfixture.h"
#include "tests/ui/findcontrol.h"
#include "text/languages.h"
#include "text/stringtable.h"
#include "text/texttools.h"
#include "ui/application.h"
#include "ui/fontdialog.h"
#include "ui/htmlview.h"
#include "ui/lazytab.h"
#include "ui/mainwindow.h"
#include "ui/radiogroup.h"
#include "ui/resultcaption.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBox>
#include <QtTest>
#include <memory>

// Each test makes the window it needs through the fixture, after init's setUp; cleanup tears the
// fixture down again.
class TestLanguage : public QObject, protected WindowFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void germanChosen();
    void everyLanguageHasItsItem();
    void shiftOpensTheStringTable();
    void bearingTypeTexts_data();
    void bearingTypeTexts();
    void itemLists_data();
    void itemLists();
    void nothingBeforeActivation();
    void unwritableSettingsStopBeforeAnyText();
    void everyLanguageComplete_data();
    void everyLanguageComplete();
    void fontChosenAndCancelled();
    void tabsOpenedLateShowTheSame();
    void textsClearFrameLines_data();
    void textsClearFrameLines();
    void openConditionGroupShowsItsRow_data();
    void openConditionGroupShowsItsRow();
    void resultCaptionsSetApart_data();
    void resultCaptionsSetApart();
    void ownDialogsSayCancelInTheLanguage_data();
    void ownDialogsSayCancelInTheLanguage();
    void amountTextSpacedAsItsScript_data();
    void amountTextSpacedAsItsScript();

private:
    QAction *languageItem(const char *name) const;
};

void TestLanguage::init()
{
    QVERIFY(setUp());
}

void TestLanguage::cleanup()
{
    tearDown();
}

// Looks a menu item up by object name. A missing item stops the whole run through qFatal instead
// of handing a null action to the test.
QAction *TestLanguage::languageItem(const char *name) const
{
    auto *item = m_window->findChild<QAction *>(QLatin1String(name));
    if (!item)
        qFatal("no language item %s", name);
    return item;
}

void TestLanguage::germanChosen()
{
    m_window = makeWindow();
    QAction *german = languageItem("miGerman");
    // Without Shift the trigger switches the language; with Shift it only shows the string window,
    // as shiftOpensTheStringTable checks.
    m_window->onLanguageItemTriggered(german, Qt::NoModifier);

    QCOMPARE(m_table->currentLanguageName(), QString("German"));
    QCOMPARE(find<QGroupBox>("gbBrgBasic")->title(), translate("strBrgBasic"));
    // Guards against the title comparison passing only because the German text happens to match
    // the English one.
    QVERIFY(translate("strBrgBasic") != "Bearing Basics");
    QCOMPARE(find<QTabWidget>("pgMain")->tabText(0), translate("strDialPosition"));
    QCOMPARE(withoutMnemonic(find<QLabel>("labOpHrs")->text()),
             translate("strOpHrs")); // underlined: Alt reaches it
    QCOMPARE(find<QPushButton>("bnQuit")->text(), translate("strQuit"));
    // The load choice's items come from the translated, comma-separated item list; the fourth item
    // must match.
    QCOMPARE(find<RadioGroup>("rgLoad")->itemText(3), readItemList(translate("strLoadItems")).at(3));
    // The line-break escape of the result labels: one line break, at the first pair only.
    QCOMPARE(find<QLabel>("labTf")->text(), expandLineBreak(translate("strTf")));
    QCOMPARE(find<QLabel>("labTf")->text().count(u'\n'), 1);

    // Each item carries the language's own name and its English name; only German is bold.
    auto *menu = find<QMenu>("Language1");
    QCOMPARE(menu->defaultAction(), german);
    QCOMPARE(german->text(), translate("strGerman") + " (German)");
    QCOMPARE(languageItem("miThai")->text(), translate("strThai") + " (Thai)");

    // The choice is stored in the settings file's Options section under Language, as the
    // language's English name.
    IniFile ini(settingsPath());
    ini.setSection("Options");
    QCOMPARE(ini.readString(u"Language", {}), QString("German"));
    // Qt's own dialogs and buttons follow the language where Qt has a translation.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Abbrechen"));

    // Switching back restores both the English captions and Qt's own English "Cancel".
    m_window->onLanguageItemTriggered(languageItem("miEnglish"), Qt::NoModifier);
    QCOMPARE(menu->defaultAction(), languageItem("miEnglish"));
    QCOMPARE(find<QGroupBox>("gbBrgBasic")->title(), QString("Bearing Basics"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Cancel"));
}

void TestLanguage::everyLanguageHasItsItem()
{
    // The menu is made from the language table: one item a language, and each chooses its own.
    m_window = makeWindow();
    auto *menu = find<QMenu>("Language1");
    // One action per language in the table. The check below also requires each item to appear in
    // the menu exactly once.
    QCOMPARE(menu->actions().size(), kLanguageCount);
    for (const InterfaceLanguage &language : kInterfaceLanguages) {
        const QString name = QString::fromUtf16(language.name);
        QAction *item = languageItem(language.menuItem);
        QCOMPARE(menu->actions().count(item), 1);
        m_window->onLanguageItemTriggered(item, Qt::NoModifier);
        QCOMPARE(m_table->currentLanguageName(), name);
        QCOMPARE(menu->defaultAction(), item);
        // The text is the translated name plus the English name in brackets; for German,
        // translate("strGerman") followed by " (German)".
        QCOMPARE(item->text(), translate(QStringLiteral("str") + name) + QStringLiteral(" (") + name + u')');
    }
}

void TestLanguage::shiftOpensTheStringTable()
{
    m_window = makeWindow();
    QWidget stringWindow;
    m_window->setStringWindow(&stringWindow);
    const QString caption = find<QGroupBox>("gbBrgBasic")->title();

    // Shift with a language item shows the string window only. The language stays English and the
    // captions keep their text.
    m_window->onLanguageItemTriggered(languageItem("miFrench"), Qt::ShiftModifier);
    QVERIFY(stringWindow.isVisible());
    QCOMPARE(m_table->currentLanguageName(), QString("English"));
    QCOMPARE(find<QGroupBox>("gbBrgBasic")->title(), caption);

    stringWindow.hide();
    // The same item without Shift switches to French and leaves the hidden string window hidden.
    m_window->onLanguageItemTriggered(languageItem("miFrench"), Qt::NoModifier);
    QVERIFY(!stringWindow.isVisible());
    QCOMPARE(m_table->currentLanguageName(), QString("French"));
}

void TestLanguage::bearingTypeTexts_data()
{
    QTest::addColumn<bool>("v2");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("hintLines");
    // Standard windows show three abbreviation groups, and their hint has eight lines, each an
    // abbreviation with its meaning.
    QTest::newRow("standard: abbreviations, eight hint lines")
        << false << QStringList{"DGBB/ACBB/SABB", "SRB/CRB/TXB", "TRB/TBB"} << 8;
    QTest::newRow("v2: translated items, three hint lines") << true << QStringList() << 3;
}

void TestLanguage::bearingTypeTexts()
{
    QFETCH(bool, v2);
    QFETCH(QStringList, items);
    QFETCH(int, hintLines);
    // Spanish is chosen before the window is made, so the window is built in Spanish from the
    // start.
    QVERIFY(m_table->selectLanguageByName("Spanish"));
    m_window = makeWindow(v2);
    // An empty items column means the expected items are the translated v2 strings. They are
    // looked up only now, with Spanish selected.
    if (items.isEmpty())
        items = {translate("strBrgType0_v2"), translate("strBrgType1_v2"), translate("strBrgType2_v2")};
    auto *types = find<RadioGroup>("rgBrgType");
    for (int i = 0; i < 3; ++i)
        QCOMPARE(types->itemText(i), items[i]);
    const QStringList hint = types->toolTip().split(u'\n');
    QCOMPARE(hint.size(), hintLines);
    // In the standard layout the hint's first line pairs the abbreviation DGBB with its translated
    // meaning.
    QCOMPARE(hint.first(), v2 ? translate("strBrgTypeHint0_v2") : "DGBB=" + translate("strBrgType_DGBB"));
}

void TestLanguage::itemLists_data()
{
    QTest::addColumn<QByteArray>("loadItems");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("chosenAfter");
    // Index 3 is saved before the window opens and is limited to the new last index. Two items
    // give 1, three give 2. With the key missing, the list reads as "strLoadItems" and "?", and
    // the choice is 1.
    QTest::newRow("quoted item keeps its blank")
        << QByteArray("\"Very High\",Low") << QStringList{"Very High", "Low"} << 1;
    QTest::newRow("unquoted blank ends the item")
        << QByteArray("Very High,Low") << QStringList{"Very", "High", "Low"} << 2;
    QTest::newRow("missing key: two items") << QByteArray() << QStringList{"strLoadItems", "?"} << 1;
}

void TestLanguage::itemLists()
{
    QFETCH(QByteArray, loadItems);
    QFETCH(QStringList, items);
    QFETCH(int, chosenAfter);
    // The shipped file with one item list replaced; the chosen index (3, "Very High") is limited to
    // the new last item.
    QFile shipped(QStringLiteral(RELUBRA_LANGUAGE_FILE));
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    // A null column adds no replacement line, so the file ends up with no strLoadItems key at all.
    QByteArray bytes = loadItems.isNull() ? QByteArray() : "strLoadItems=" + loadItems + "\r\n";
    for (const QByteArray &line : shipped.readAll().split('\n')) {
        // Drops the shipped strLoadItems line. This also covers the file's first line, which may
        // begin with the UTF-8 byte-order mark. The other lines keep their carriage returns, since
        // only '\n' is split off and added back.
        if (!line.startsWith("strLoadItems=") && !line.startsWith("\xEF\xBB\xBFstrLoadItems="))
            bytes += line + '\n';
    }
    // The edited text is loaded into the table before the window is made, so the window reads the
    // replaced list.
    m_table->loadBytes(bytes);
    IniFile ini(settingsPath());
    ini.setSection("Data");
    // Stores the load choice at index 3 in the Data section; the window reads it when made.
    ini.writeInteger(u"Load", 3);
    m_window = makeWindow();

    auto *load = find<RadioGroup>("rgLoad");
    QStringList shown;
    for (int i = 0; i < load->count(); ++i)
        shown << load->itemText(i);
    QCOMPARE(shown, items);
    QCOMPARE(load->currentIndex(), chosenAfter);
}

void TestLanguage::nothingBeforeActivation()
{
    // Made with both flags false, the same way the keyboard tests' init makes its window before
    // waiting for activation. Selecting and applying Russian must then change no caption and write
    // no settings file.
    m_window = makeWindow(false, false);
    QVERIFY(m_table->selectLanguageByName("Russian"));
    m_window->applyLanguage();
    QCOMPARE(find<QGroupBox>("gbBrgBasic")->title(), QString("Bearing Basics"));
    QCOMPARE(find<QTabWidget>("pgMain")->tabText(1), QString("Dispense Rate"));
    QVERIFY(!QFile::exists(settingsPath()));
}

void TestLanguage::unwritableSettingsStopBeforeAnyText()
{
    m_window = makeWindow();
    // A folder where the settings file should be: refused for root as for anyone.
    QVERIFY(QFile::remove(settingsPath()) || !QFile::exists(settingsPath()));
    // A directory at the settings file's path makes any write fail, even for a user who may write
    // anywhere. The file is removed first, unless it never existed.
    QVERIFY(QDir().mkpath(settingsPath()));
    // The refusal leaves the handler (and so reaches the program's error report) before any text is set.
    try {
        // The handler must throw SettingsWriteError. Falling through to QFAIL means the failed
        // write went unreported.
        m_window->onLanguageItemTriggered(languageItem("miItalian"), Qt::NoModifier);
        QFAIL("the refused write was not reported");
    } catch (const SettingsWriteError &error) {
        QCOMPARE(error.message(), "Unable to write to " + QDir::toNativeSeparators(settingsPath()));
    }
    // The table has already switched to Italian, yet the captions are still English: the write
    // failed before any text was applied.
    QCOMPARE(m_table->currentLanguageName(), QString("Italian"));
    QCOMPARE(find<QGroupBox>("gbBrgBasic")->title(), QString("Bearing Basics"));
    QCOMPARE(find<QTabWidget>("pgMain")->tabText(0), QString("Dial Setting"));
}

void TestLanguage::everyLanguageComplete_data()
{
    QTest::addColumn<bool>("v2");
    QTest::newRow("standard") << false;
    QTest::newRow("v2") << true;
}

void TestLanguage::everyLanguageComplete()
{
    // Every text the user can read, in every language: no missing-key or lookup-failure marker.
    QFETCH(bool, v2);
    m_window = makeWindow(v2);
    m_window->show();
    auto *pages = find<QTabWidget>("pgMain");
    // Matches a quoted key followed by a question mark, such as "strFoo"?, or the markers ExcErr:
    // and frmString=nil!.
    const QRegularExpression marker(QStringLiteral("\"[^\"]+\"\\?|ExcErr:|frmString=nil!"));
    for (QAction *item : find<QMenu>("Language1")->actions()) {
        m_window->onLanguageItemTriggered(item, Qt::NoModifier);
        // Showing every tab makes each page write its content, so all texts exist before they are
        // collected.
        for (int tab = 0; tab < pages->count(); ++tab)
            pages->setCurrentIndex(tab); // the pages are written when their tab is shown
        pages->setCurrentIndex(0);
        const QString language = m_table->currentLanguageName();
        // The window follows the menu bar's height in every script; the client keeps its size.
        QCOMPARE(m_window->centralWidget()->size(), QSize(792, 554));

        // Collects menu titles and items, every tooltip, and each kind of widget's visible text,
        // including table headers and cells and tab captions.
        QStringList texts;
        for (const QMenu *menu : m_window->menuBar()->findChildren<QMenu *>()) {
            texts << menu->title();
            for (const QAction *action : menu->actions())
                texts << action->text();
        }
        for (const QAction *action : m_window->menuBar()->actions())
            texts << action->text();
        for (const QWidget *widget : m_window->findChildren<QWidget *>()) {
            texts << widget->toolTip();
            if (auto *label = qobject_cast<const QLabel *>(widget))
                texts << label->text();
            else if (auto *button = qobject_cast<const QAbstractButton *>(widget))
                texts << button->text();
            else if (auto *box = qobject_cast<const QGroupBox *>(widget))
                texts << box->title();
            else if (auto *edit = qobject_cast<const QLineEdit *>(widget))
                texts << edit->text();
            else if (auto *memo = qobject_cast<const QPlainTextEdit *>(widget))
                texts << memo->toPlainText();
            else if (auto *view = qobject_cast<const HtmlView *>(widget))
                texts << view->toPlainText();
            else if (auto *grid = qobject_cast<const QTableWidget *>(widget)) {
                for (int column = 0; column < grid->columnCount(); ++column) {
                    if (grid->horizontalHeaderItem(column))
                        texts << grid->horizontalHeaderItem(column)->text();
                    for (int row = 0; row < grid->rowCount(); ++row)
                        texts << (grid->item(row, column) ? grid->item(row, column)->text() : QString());
                }
            } else if (auto *tabs = qobject_cast<const QTabWidget *>(widget)) {
                for (int tab = 0; tab < tabs->count(); ++tab)
                    texts << tabs->tabText(tab);
            }
        }
        for (const QString &text : std::as_const(texts)) {
            const QRegularExpressionMatch found = marker.match(text);
            QVERIFY2(!found.hasMatch(),
                     qPrintable(language + ": " + found.captured() + " in " + text.left(120)));
        }
        // A calculation page of over 1000 characters shows its text was actually written in this
        // language.
        QVERIFY2(find<HtmlView>("htmlCalc")->toPlainText().size() > 1000, qPrintable(language));
    }
}

void TestLanguage::fontChosenAndCancelled()
{
    m_window = makeWindow();
    FontDialog fonts({"DejaVu Sans", "Liberation Sans", "Liberation Serif"}, m_window.get());
    m_window->setFontWindow(&fonts);
    m_window->show();
    auto *pages = find<QTabWidget>("pgMain");
    const QString before = find<QGroupBox>("gbBrgBasic")->font().family();

    // The zero-delay timer fires only once an event loop runs, here the one chooseFont waits in
    // until the dialog closes. It then picks the name and accepts or rejects.
    const auto closeWith = [&fonts](const QString &name, bool accept) {
        QTimer::singleShot(0, &fonts, [&fonts, name, accept] {
            fonts.selectFontByName(name);
            accept ? fonts.accept() : fonts.reject();
        });
    };
    // Rejecting the dialog leaves both the controls' family and the stored font name as they were.
    closeWith("Liberation Serif", false);
    m_window->chooseFont();
    QCOMPARE(find<QGroupBox>("gbBrgBasic")->font().family(), before);
    QCOMPARE(m_window->fontName(), before);

    closeWith("Liberation Serif", true);
    m_window->chooseFont();
    QCOMPARE(m_window->fontName(), QString("Liberation Serif"));
    // Each control listed here switches to the chosen family.
    for (const char *name : {"gbBrgBasic", "spedBore", "labTf", "rgLoad", "bnQuit", "sgRate", "sgAcc"})
        QVERIFY2(FindControl<QWidget>(m_window.get(), name)->font().family() == "Liberation Serif", name);
    // The system label keeps its bold weight; only the family is replaced.
    QVERIFY(find<QLabel>("labSystem")->font().bold()); // only the family changed
    // Both pages are built in the new font.
    pages->setCurrentWidget(find<QWidget>("tabSelChart"));
    // The selection chart page is a file written with the font name in it, so the file must
    // contain the new family.
    QFile chart(find<HtmlView>("htmlSelChart")->source().toLocalFile());
    QVERIFY(chart.open(QIODevice::ReadOnly));
    QVERIFY(chart.readAll().contains("Liberation Serif"));
    pages->setCurrentWidget(find<QWidget>("tabCalc"));
    QCOMPARE(find<HtmlView>("htmlCalc")->document()->defaultFont().family(), QString("Liberation Serif"));
    // The window opens on the font in use.
    closeWith("no such font", false);
    m_window->chooseFont();
    QCOMPARE(fonts.selectedFontName(), QString("Liberation Serif"));
}

namespace {

// What the user sees of a tab: every control's kind, name, texts, font family, visibility and place.
QStringList tabSnapshot(const QWidget *tab)
{
    // One line per descendant, in findChildren order. Two snapshots therefore match only when the
    // widgets come in the same order with the same kind, name, texts, family, visibility and
    // geometry.
    QStringList seen;
    for (const QWidget *w : tab->findChildren<QWidget *>()) {
        QStringList texts;
        if (auto *label = qobject_cast<const QLabel *>(w))
            texts << label->text();
        else if (auto *button = qobject_cast<const QAbstractButton *>(w))
            texts << button->text() << QString::number(button->isChecked());
        else if (auto *box = qobject_cast<const QGroupBox *>(w))
            texts << box->title();
        else if (auto *edit = qobject_cast<const QLineEdit *>(w))
            texts << edit->text();
        else if (auto *view = qobject_cast<const HtmlView *>(w))
            texts << view->source().fileName() << view->toPlainText();
        else if (auto *memo = qobject_cast<const QPlainTextEdit *>(w))
            texts << memo->toPlainText();
        else if (auto *grid = qobject_cast<const QTableWidget *>(w)) {
            // A table also contributes its current row and every cell, reading row by row; an
            // empty cell gives an empty string.
            texts << QString::number(grid->currentRow());
            for (int row = 0; row < grid->rowCount(); ++row)
                for (int column = 0; column < grid->columnCount(); ++column)
                    texts << (grid->item(row, column) ? grid->item(row, column)->text() : QString());
        }
        QRect place = w->geometry();
        seen << QStringLiteral("%1 %2 [%3] %4 %5 %6,%7 %8x%9")
                    .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), texts.join(u'|'),
                         w->font().family())
                    .arg(w->isVisibleTo(tab))
                    .arg(place.x())
                    .arg(place.y())
                    .arg(place.width())
                    .arg(place.height());
    }
    return seen;
}

} // namespace

void TestLanguage::tabsOpenedLateShowTheSame()
{
    // The tabs make their controls when first opened. Opened after a change of language, font, unit
    // system and lubricator, they show what tabs that were open all along show after the same changes.
    QTemporaryDir otherDir;
    std::unique_ptr<MainWindow> early = makeWindow();
    // The second window has its own settings file in another directory, so the two windows never
    // read or write each other's settings.
    auto late = std::make_unique<MainWindow>(false, otherDir.filePath(QStringLiteral("relubra.INI")));
    late->activateOnce();
    for (MainWindow *window : {early.get(), late.get()})
        window->show();
    auto *earlyPages = FindControl<QTabWidget>(early.get(), "pgMain");
    auto *latePages = FindControl<QTabWidget>(late.get(), "pgMain");
    // Visiting every tab of the early window builds all of its pages before any change is made.
    for (int tab = 1; tab < earlyPages->count(); ++tab)
        earlyPages->setCurrentIndex(tab);
    earlyPages->setCurrentIndex(0);
    const QList<LazyTab *> lateTabs = late->findChildren<LazyTab *>();
    // The late window's five lazy tabs are all still unbuilt here, so every later change reaches
    // them before they exist.
    QCOMPARE(lateTabs.size(), 5);
    for (const LazyTab *tab : lateTabs)
        QVERIFY(!tab->isBuilt());

    // Both windows go through the same changes in the same order: German, DejaVu Sans, imperial
    // units, then the third lubricator.
    for (MainWindow *window : {early.get(), late.get()}) {
        window->onLanguageItemTriggered(window->findChild<QAction *>(QStringLiteral("miGerman")),
                                        Qt::NoModifier);
        window->applyFont(QStringLiteral("DejaVu Sans"));
        window->findChild<QAction *>(QStringLiteral("miUnitImp"))->trigger();
        FindControl<RadioGroup>(window, "rgLubricator")->button(2)->click();
    }
    for (int tab = 1; tab < earlyPages->count(); ++tab) {
        earlyPages->setCurrentIndex(tab);
        latePages->setCurrentIndex(tab);
        // Showing a lazy tab builds it. Its snapshot must then equal the page of the early window,
        // which was built from the start.
        QVERIFY(qobject_cast<LazyTab *>(latePages->widget(tab))->isBuilt());
        QCOMPARE(tabSnapshot(latePages->widget(tab)), tabSnapshot(earlyPages->widget(tab)));
    }
}

void TestLanguage::amountTextSpacedAsItsScript_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("between"); // what stands between the first part and the second
    QTest::newRow("English") << "miEnglish"
                             << " ";
    QTest::newRow("Thai") << "miThai"
                          << " ";
    QTest::newRow("Chinese: no space") << "miChinese"
                                       << "";
    QTest::newRow("Japanese: no space") << "miJapanese"
                                        << "";
}

void TestLanguage::amountTextSpacedAsItsScript()
{
    // The text above the condition list is kept in three parts; Chinese and Japanese run them on
    // without the spaces that would stand inside their sentences.
    QFETCH(QString, language);
    QFETCH(QString, between);
    m_window = makeWindow();
    m_window->onLanguageItemTriggered(languageItem(language.toLatin1().constData()), Qt::NoModifier);
    const QString shown = find<QLabel>("labAmountOfLub1")->text();
    const QString first = translate("strAmountOfLub1").trimmed(),
                  second = translate("strAmountOfLub2").trimmed();
    // Each part is trimmed before joining. English with parts "A" and "B" must start "A B", while
    // Chinese and Japanese must start "AB".
    QVERIFY2(shown.startsWith(first + between + second), qPrintable(shown));
}

RELUBRA_TEST_MAIN(Application, TestLanguage)

void TestLanguage::textsClearFrameLines_data()
{
    QTest::addColumn<QString>("language"); // the language item's object name
    // A negative gap lets a control start above the computed line. Thai's -1 allows one pixel of
    // overlap under its taller titles.
    QTest::addColumn<int>("leastGap");     // pixels from the frame line to the group's first controls
    QTest::newRow("English") << "miEnglish" << 3;
    QTest::newRow("Japanese") << "miJapanese" << 1;
    QTest::newRow("Chinese") << "miChinese" << 1;
    QTest::newRow("Thai: taller group titles, lower frame lines") << "miThai" << -1;
}

void TestLanguage::textsClearFrameLines()
{
    // The first line of a group starts a few pixels under the group's frame line, in every script, and
    // the condition bar's captions leave the open group room for its row of choices.
    QFETCH(QString, language);
    QFETCH(int, leastGap);
    m_window = makeWindow();
    m_window->show();
    m_window->onLanguageItemTriggered(languageItem(language.toLatin1().constData()), Qt::NoModifier);
    // Opening the conditions page once and returning to the first page leaves both pages shown
    // before the positions are read.
    find<QTabWidget>("pgMain")->setCurrentWidget(find<QWidget>("tabOpCond"));
    find<QTabWidget>("pgMain")->setCurrentIndex(0);
    // Lets the language change's pending layout run, so geometry reflects the new texts.
    QCoreApplication::processEvents();

    // Where the style draws the frame line: under the title.
    const auto frameLine = [](const QGroupBox *group) {
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.lineWidth = 1;
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        return group->style()
                   ->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group)
                   .bottom() +
               2;
    };
    const QList<QPair<const char *, const char *>> firstLines = {
        {"gbOpCond", "labSpeed"}, {"gbOpCond", "labOpHrs"},   {"gbOpCond", "ocOpCond"},
        {"gbResults", "labTf"},   {"gbResults", "labSystem"}, {"gbDesc", "edDialComp"}};
    for (const auto &[groupName, controlName] : firstLines) {
        const auto *group = find<QGroupBox>(groupName);
        const QWidget *control = find<QWidget>(controlName);
        // The gap is the control's top in the group's coordinates minus the frame line's y.
        const int gap = control->mapTo(group, QPoint(0, 0)).y() - frameLine(group);
        QVERIFY2(gap >= leastGap,
                 qPrintable(QStringLiteral("%1: %2 px").arg(QLatin1String(controlName)).arg(gap)));
    }
}

void TestLanguage::openConditionGroupShowsItsRow_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("v2");
    QTest::newRow("English") << "miEnglish" << false;
    QTest::newRow("Chinese") << "miChinese" << false;
    QTest::newRow("Japanese") << "miJapanese" << false;
    QTest::newRow("Thai") << "miThai" << false;
    QTest::newRow("Thai, v2") << "miThai" << true;
}

void TestLanguage::openConditionGroupShowsItsRow()
{
    // Every group opened in turn shows its whole row of choices without a scroll bar, and each caption
    // leaves its text's line clear of the rule along the top of the next one.
    QFETCH(QString, language);
    QFETCH(bool, v2);
    m_window = makeWindow(v2);
    m_window->show();
    m_window->onLanguageItemTriggered(languageItem(language.toLatin1().constData()), Qt::NoModifier);
    auto *bar = find<QToolBox>("ocOpCond");
    for (int page = 0; page < bar->count(); ++page) {
        bar->setCurrentIndex(page);
        QCoreApplication::processEvents();
        // The page's parent is the scroll area's viewport, and the viewport's parent is the scroll
        // area itself.
        const auto *area =
            qobject_cast<const QScrollArea *>(bar->currentWidget()->parentWidget()->parentWidget());
        QVERIFY(area);
        // Waits up to one second for the layout to settle before requiring that no vertical scroll
        // bar is shown.
        QTRY_VERIFY2_WITH_TIMEOUT(!area->verticalScrollBar()->isVisible(), qPrintable(bar->itemText(page)),
                                  1000);
        for (const QRadioButton *item : bar->currentWidget()->findChildren<QRadioButton *>()) {
            const QRect shown = QRect(item->mapTo(area->viewport(), QPoint(0, 0)), item->size());
            QVERIFY2(area->viewport()->rect().contains(shown), qPrintable(item->text()));
            QFont bold = item->font();
            bold.setBold(true);
            // Each item must be at least as tall as its text measured in bold, the taller of its
            // two weights.
            QVERIFY2(item->height() >= QFontMetrics(bold).boundingRect(item->text()).height(),
                     qPrintable(item->text()));
        }
    }
    for (const QAbstractButton *caption :
         bar->findChildren<QAbstractButton *>(QStringLiteral("qt_toolbox_toolboxbutton"))) {
        QFont bold = caption->font();
        bold.setBold(true);
        // Each caption needs two pixels beyond its bold text's height, which keeps the line clear
        // of the next rule.
        const int line = QFontMetrics(bold).boundingRect(caption->text()).height();
        QVERIFY2(
            caption->height() >= line + 2,
            qPrintable(caption->text() + QStringLiteral(": %1 px for %2").arg(caption->height()).arg(line)));
    }
}

void TestLanguage::resultCaptionsSetApart_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << "miEnglish";
    QTest::newRow("Chinese") << "miChinese";
    QTest::newRow("Japanese") << "miJapanese";
    QTest::newRow("Thai") << "miThai";
}

void TestLanguage::resultCaptionsSetApart()
{
    // A caption's symbol and name stand closer to each other than to the next caption, and all four
    // stay inside the results band.
    QFETCH(QString, language);
    m_window = makeWindow();
    m_window->show();
    m_window->onLanguageItemTriggered(languageItem(language.toLatin1().constData()), Qt::NoModifier);
    QCoreApplication::processEvents();
    const auto *band = find<QGroupBox>("gbResults");
    QList<QList<QRectF>> inks; // each caption's lines in the band's coordinates
    for (const char *name : {"labTf", "labTcorr", "labGp", "labQf"}) {
        const auto *caption = find<ResultCaption>(name);
        // Exactly one line break, so each caption has a first line, the symbol, and a second line,
        // the name.
        QCOMPARE(caption->text().count(u'\n'), 1);
        QList<QRectF> lines;
        for (const QRectF &ink : caption->inkRects())
            lines << ink.translated(caption->mapTo(band, QPoint(0, 0)));
        QVERIFY2(band->rect().contains(lines.first().toAlignedRect()) &&
                     band->rect().contains(lines.last().toAlignedRect()),
                 name);
        inks << lines;
    }
    for (qsizetype i = 0; i < inks.size(); ++i) {
        // Within a caption the two lines stand at least a pixel apart.
        const qreal within = inks[i][1].top() - inks[i][0].bottom();
        QVERIFY2(within >= 1, qPrintable(QStringLiteral("caption %1: lines %2 px apart").arg(i).arg(within)));
        if (i + 1 < inks.size()) {
            // The gap to the next caption's first line must exceed that: 2 px within and 5 px
            // between passes, and 2 and 2 fail.
            const qreal between = inks[i + 1][0].top() - inks[i][1].bottom();
            QVERIFY2(between > within,
                     qPrintable(QStringLiteral("captions %1 and %2: %3 px apart, their lines %4 px")
                                    .arg(i)
                                    .arg(i + 1)
                                    .arg(between)
                                    .arg(within)));
        }
    }
}

void TestLanguage::ownDialogsSayCancelInTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("command"); // the menu item that opens the dialog
    for (const char *language : {"miThai", "miSwedish"}) {
        for (const char *command : {"miCalcSheet", "miDesignation"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(language, command))) << language << command;
    }
}

void TestLanguage::ownDialogsSayCancelInTheLanguage()
{
    // Qt has no translation of its own "Cancel" for several of the program's languages; the program's
    // dialogs use the language file's word.
    QFETCH(QString, language);
    QFETCH(QString, command);
    m_window = makeWindow();
    m_window->onLanguageItemTriggered(languageItem(language.toLatin1().constData()), Qt::NoModifier);
    QStringList captions;
    // The zero-delay timer runs once the dialog's modal loop is running. It reads the dialog's
    // button captions without mnemonics, then closes the dialog with Escape.
    QTimer::singleShot(0, this, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog)
            qFatal("no dialog open");
        for (const QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
            captions << withoutMnemonic(button->text());
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    m_window->findChild<QAction *>(command)->trigger();
    // The dialog shows the language file's cancel word and never Qt's untranslated English
    // "Cancel".
    QVERIFY2(captions.contains(translate("strCancel")), qPrintable(captions.join(u'|')));
    QVERIFY2(!captions.contains(QStringLiteral("Cancel")), qPrintable(captions.join(u'|')));
}

#include "tst_language.moc"
