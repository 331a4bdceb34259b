// The main window worked as a keyboard-only user and a screen reader work it: the Tab chain walked key
// by key, the condition sections opened from the keyboard, the pages turned with Ctrl+Tab, mnemonics
// pressed, and every control's name read through Qt's accessibility interfaces, in every language.
#include "tests/common/testmain.h"
#include "tests/common/windowfixture.h"
#include "tests/ui/findcontrol.h"
#include "text/stringtable.h"
#include "text/texttools.h"
#include "ui/aboutdialog.h"
#include "ui/application.h"
#include "ui/demanddialog.h"
#include "ui/designationdialog.h"
#include "ui/dialwidgets.h"
#include "ui/fontdialog.h"
#include "ui/labelsdialog.h"
#include "ui/mainwindow.h"
#include "ui/pointdetailsdialog.h"
#include "ui/radiogroup.h"
#include "ui/registerwindow.h"
#include "ui/routedialog.h"
#include "ui/serverconnectiondialog.h"
#include "ui/stringtablewindow.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBox>
#include <QtTest>
#include <memory>

namespace {

const char *const kLanguageItems[] = {"miEnglish", "miGerman",     "miFrench",  "miItalian",
                                      "miSwedish", "miSpanish",    "miChinese", "miThai",
                                      "miRussian", "miPortuguese", "miJapanese"};

QString accessibleName(QWidget *widget)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(QAccessible::Name) : QString();
}

// What a screen reader announces on the way to widget: the names of the pages and groups around it.
QString announcedPath(QWidget *widget, const QTabWidget *pages)
{
    QStringList path{accessibleName(widget)};
    for (QWidget *w = widget->parentWidget(); w && !w->isWindow(); w = w->parentWidget()) {
        if (qobject_cast<QGroupBox *>(w) ||
            w->parentWidget() == pages->findChild<QWidget *>(QStringLiteral("qt_tabwidget_stackedwidget")))
            path.prepend(accessibleName(w));
    }
    return path.join(QStringLiteral(" / "));
}

// The widgets a screen reader meets: every one that can take the focus, and the painted ones.
bool isMetByReader(const QWidget *widget)
{
    if (widget->objectName() == QLatin1String("qt_spinbox_lineedit"))
        return false; // read as its spin box
    if (qobject_cast<const DialBadge *>(widget) || qobject_cast<const DialPicture *>(widget) ||
        qobject_cast<const RadioGroup *>(widget))
        return true;
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return !label->pixmap().isNull();
    if (widget->focusProxy() != nullptr && isMetByReader(widget->focusProxy()))
        return false; // the reader meets its proxy
    return widget->focusPolicy() != Qt::NoFocus;
}

// The name a focus stop goes by in the expected chains: its own objectName, a radio item its group's,
// a spin box's edit its spin box's, a condition section's caption "caption".
QString stopName(QWidget *widget)
{
    if (widget == nullptr)
        return QStringLiteral("(none)");
    if (qobject_cast<QRadioButton *>(widget) && qobject_cast<RadioGroup *>(widget->parentWidget()))
        return widget->parentWidget()->objectName();
    if (widget->objectName() == QLatin1String("qt_spinbox_lineedit"))
        return widget->parentWidget()->objectName();
    if (widget->objectName() == QLatin1String("qt_toolbox_toolboxbutton"))
        return QStringLiteral("caption");
    return widget->objectName();
}

QStringList dialTabChain(bool kgs1000)
{
    QStringList chain{"pgMainTabs", "spedBore",     "spedD",       "spedB",
                      "rgBrgType",  "rgGreaseType", "rgLubricator"};
    if (kgs1000)
        chain << "rgPowerSource"
              << "rgOutlets";
    chain << "spedSpeed"
          << "spedOpHrs"
          << "rgBrgOpTemp"
          << "caption"
          << "rgContMoist";
    for (int i = 1; i < 7; ++i)
        chain << "caption";
    return chain << "memoNotes"
                 << "bnQuit";
}

} // namespace

class TestKeyboardAccess : public QObject, protected WindowFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void namesInEveryLanguage_data();
    void namesInEveryLanguage();
    void otherWindowsNamed_data();
    void otherWindowsNamed();
    void tabFollowsTheLayout_data();
    void tabFollowsTheLayout();
    void focusSurvivesLanguageChange();
    void conditionSectionsOpenFromKeyboard_data();
    void conditionSectionsOpenFromKeyboard();
    void pagesTurnFromAnywhere_data();
    void pagesTurnFromAnywhere();
    void mnemonicsDoNotCollide_data();
    void mnemonicsDoNotCollide();
    void mnemonicReachesItsField();
    void registerWindowsMnemonics_data();
    void registerWindowsMnemonics();

private:
    void chooseLanguage(const char *item);
    QWidget *focus() const { return QApplication::focusWidget(); }
    // Presses Tab (or Shift+Tab) until the focus is back where it started; the stops on the way.
    QStringList walk(Qt::Key key);
};

void TestKeyboardAccess::init()
{
    QVERIFY(setUp());
    m_window = makeWindow(false, false);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QTRY_VERIFY(m_window->activated());
}

void TestKeyboardAccess::cleanup()
{
    tearDown();
}

void TestKeyboardAccess::chooseLanguage(const char *item)
{
    m_window->onLanguageItemTriggered(m_window->findChild<QAction *>(QLatin1String(item)), Qt::NoModifier);
}

QStringList TestKeyboardAccess::walk(Qt::Key key)
{
    QStringList stops;
    QWidget *start = focus();
    QWidget *previous = start;
    for (int guard = 0; guard < 200; ++guard) {
        QTest::keyClick(focus(), key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        if (focus() == previous)
            continue; // Tab goes from link to link inside a page
        previous = focus();
        stops << stopName(focus());
        // A radio group is entered at its chosen item.
        if (auto *item = qobject_cast<QRadioButton *>(focus()); item && !item->isChecked())
            stops.last() += QStringLiteral(" (not its chosen item)");
        if (focus() == start || focus() == nullptr)
            break;
    }
    return stops;
}

void TestKeyboardAccess::namesInEveryLanguage_data()
{
    QTest::addColumn<QString>("item");
    for (const char *item : kLanguageItems)
        QTest::newRow(item) << QString::fromLatin1(item);
}

void TestKeyboardAccess::namesInEveryLanguage()
{
    QFETCH(QString, item);
    buildAllTabs(m_window.get());
    chooseLanguage(item.toLatin1().constData());
    auto *pages = find<QTabWidget>("pgMain");

    QHash<QString, QString> seen; // announced path -> objectName
    for (QWidget *widget : m_window->findChildren<QWidget *>()) {
        if (!isMetByReader(widget) || widget->isWindow())
            continue;
        const QString name = accessibleName(widget);
        QVERIFY2(!name.trimmed().isEmpty(), qPrintable(widget->objectName() + " has no name"));
        const QString path = announcedPath(widget, pages);
        QVERIFY2(!seen.contains(path), qPrintable(path + ": " + widget->objectName() + " and " + seen[path]));
        seen.insert(path, widget->objectName());
    }

    // The names follow the language: fields by what they hold, the painted badge, the tabs.
    QCOMPARE(accessibleName(find<QSpinBox>("spedBore")), translate("strAccBore") + ", mm");
    QCOMPARE(accessibleName(find<QWidget>("edB_in")), translate("strAccWidth") + ", in");
    QVERIFY(accessibleName(find<QWidget>("pbDS")).startsWith(translate("strAccDialSetting") + ": "));
    QCOMPARE(accessibleName(find<QWidget>("rgContMoist")), translate("strContMoist"));
    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(find<QTabBar>("pgMainTabs"));
    QVERIFY(bar->childCount() >= pages->count()); // the tabs, then the bar's scroll buttons
    for (int tab = 0; tab < pages->count(); ++tab)
        QCOMPARE(bar->child(tab)->text(QAccessible::Name), withoutMnemonic(pages->tabText(tab)));
    // Around the bar: the pages, a named pane, not an unnamed filler.
    QAccessibleInterface *around = bar->parent();
    QCOMPARE(around->object(), pages);
    QCOMPARE(around->role(), QAccessible::Pane);
    QCOMPARE(around->text(QAccessible::Name), translate("strAccTabs"));
    // The bands' words are padded to line up their ranges; the names carry no padding.
    auto *bands = find<RadioGroup>("rgBrgOpTemp");
    for (int i = 0; i < bands->count(); ++i) {
        const QString name = accessibleName(bands->button(i));
        QCOMPARE(name, name.simplified());
        QCOMPARE(name, bands->itemText(i).simplified());
    }
}

void TestKeyboardAccess::otherWindowsNamed_data()
{
    QTest::addColumn<QString>("window");
    for (const char *window : {"About", "Font", "Strings", "Designation"})
        QTest::newRow(window) << QString::fromLatin1(window);
}

void TestKeyboardAccess::otherWindowsNamed()
{
    // The windows the main window opens, as a screen reader meets them.
    QFETCH(QString, window);
    chooseLanguage("miGerman");
    std::unique_ptr<QWidget> shown;
    if (window == u"About")
        shown = std::make_unique<AboutDialog>(standardAboutPictures());
    else if (window == u"Font") {
        auto font = std::make_unique<FontDialog>(QStringList{"Arial", "DejaVu Sans"});
        font->retranslate(); // as the language switch does
        shown = std::move(font);
    } else if (window == u"Strings")
        shown = std::make_unique<StringTableWindow>(*m_table);
    else
        shown = std::make_unique<DesignationDialog>(CalcMethod::Standard, QStringList{"A", "B", "C"});
    QHash<QString, QString> seen;
    for (QWidget *widget : shown->findChildren<QWidget *>()) {
        if (!isMetByReader(widget) || widget->isWindow())
            continue;
        const QString name = accessibleName(widget);
        QVERIFY2(!name.trimmed().isEmpty(), qPrintable(widget->objectName() + " (" +
                                                       widget->metaObject()->className() + ") has no name"));
        QVERIFY2(!seen.contains(name), qPrintable(name + ": " + widget->objectName() + " and " + seen[name]));
        seen.insert(name, widget->objectName());
    }
}

void TestKeyboardAccess::tabFollowsTheLayout_data()
{
    QTest::addColumn<bool>("germanFirst");
    QTest::addColumn<bool>("kgs1000");
    QTest::newRow("at the start") << false << false;
    QTest::newRow("after a language change") << true << false;
    QTest::newRow("outlets rebuilt") << false << true;
    QTest::newRow("outlets rebuilt, then a language change") << true << true;
}

void TestKeyboardAccess::tabFollowsTheLayout()
{
    QFETCH(bool, germanFirst);
    QFETCH(bool, kgs1000);
    if (kgs1000) {
        find<RadioGroup>("rgLubricator")->setCurrentIndex(5);
        find<RadioGroup>("rgPowerSource")->setCurrentIndex(1); // the outlet items are made anew
    }
    if (germanFirst)
        chooseLanguage("miGerman");
    auto *pages = find<QTabWidget>("pgMain");
    const QList<QStringList> chains{
        dialTabChain(kgs1000),
        {"pgMainTabs", "rgRateSelLub", "bnCopyRate", "bnQuit"},
        {"pgMainTabs", "rgCond", "rgSetting", "edDialComp", "Memo2", "bnQuit"},
        {"pgMainTabs", "htmlCalc", "bnQuit"},
        {"pgMainTabs", "htmlSelChart", "memoSelChart", "bnQuit"},
        {"pgMainTabs", "sgAcc", "rgAccSelLub", "bnCopyAcc", "bnQuit"},
    };
    QCOMPARE(chains.size(), pages->count());
    for (int tab = 0; tab < pages->count(); ++tab) {
        pages->setCurrentIndex(tab);
        find<QWidget>("pgMainTabs")->setFocus(Qt::TabFocusReason);
        QStringList forward = chains[tab].mid(1);
        forward << chains[tab].first();
        QCOMPARE(walk(Qt::Key_Tab).join(u", "), forward.join(u", "));
        QStringList backward = chains[tab];
        std::reverse(backward.begin(), backward.end());
        QCOMPARE(walk(Qt::Key_Backtab).join(u", "), backward.join(u", "));
    }
}

void TestKeyboardAccess::focusSurvivesLanguageChange()
{
    // The power-source items are made anew by the language change, the bands by the unit switch.
    find<RadioGroup>("rgLubricator")->setCurrentIndex(5);
    auto *power = find<RadioGroup>("rgPowerSource");
    power->setCurrentIndex(2);
    power->button(2)->setFocus(Qt::TabFocusReason);
    chooseLanguage("miRussian");
    QCOMPARE(focus(), power->button(2));

    auto *bands = find<RadioGroup>("rgBrgOpTemp");
    bands->button(bands->currentIndex())->setFocus(Qt::TabFocusReason);
    m_window->findChild<QAction *>("miUnitImp")->trigger();
    QCOMPARE(focus(), bands->button(bands->currentIndex()));
}

void TestKeyboardAccess::conditionSectionsOpenFromKeyboard_data()
{
    QTest::addColumn<int>("openKey");
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Enter") << int(Qt::Key_Return);
}

void TestKeyboardAccess::conditionSectionsOpenFromKeyboard()
{
    QFETCH(int, openKey);
    auto *bar = find<QToolBox>("ocOpCond");
    QCOMPARE(bar->currentIndex(), 0);
    find<QSpinBox>("spedOpHrs")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(focus(), Qt::Key_Tab);
    QTest::keyClick(focus(), Qt::Key_Tab); // past the temperature bands onto the first caption
    QCOMPARE(stopName(focus()), QString("caption"));
    for (int section = 1; section < bar->count(); ++section) {
        QTest::keyClick(focus(), Qt::Key_Down);
        QTest::keyClick(focus(), Qt::Key(openKey));
        QCOMPARE(bar->currentIndex(), section);
        // Into the section: its chosen setting, which the arrow keys change, and the caption shows.
        auto *group = qobject_cast<RadioGroup *>(bar->widget(section)->findChild<RadioGroup *>());
        QVERIFY(group);
        QTest::keyClick(focus(), Qt::Key_Tab);
        QCOMPARE(focus(), group->button(group->currentIndex()));
        if (group->isEnabled()) {
            const int before = group->currentIndex();
            QTest::keyClick(focus(), before == 0 ? Qt::Key_Right : Qt::Key_Left);
            QVERIFY(group->currentIndex() != before);
            QVERIFY(bar->itemText(section).endsWith(group->itemText(group->currentIndex())));
        }
        QTest::keyClick(focus(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(stopName(focus()), QString("caption"));
    }
}

void TestKeyboardAccess::pagesTurnFromAnywhere_data()
{
    QTest::addColumn<QString>("focused");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("step");
    const int ctrl = Qt::ControlModifier, ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    for (const char *control : {"bnQuit", "spedBore", "memoNotes", "pgMainTabs"}) {
        const QString name = QString::fromLatin1(control);
        QTest::addRow("%s Ctrl+Tab", control) << name << int(Qt::Key_Tab) << ctrl << 1;
        QTest::addRow("%s Ctrl+Shift+Tab", control) << name << int(Qt::Key_Backtab) << ctrlShift << -1;
        QTest::addRow("%s Ctrl+PgDn", control) << name << int(Qt::Key_PageDown) << ctrl << 1;
        QTest::addRow("%s Ctrl+PgUp", control) << name << int(Qt::Key_PageUp) << ctrl << -1;
    }
}

void TestKeyboardAccess::pagesTurnFromAnywhere()
{
    QFETCH(QString, focused);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, step);
    auto *pages = find<QTabWidget>("pgMain");
    find<QWidget>(focused.toLatin1().constData())->setFocus(Qt::TabFocusReason);
    // Round the whole ring: the last page is followed by the first.
    for (int turn = 1; turn <= pages->count(); ++turn) {
        QTest::keyClick(focus(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(pages->currentIndex(), ((turn * step) % pages->count() + pages->count()) % pages->count());
        QVERIFY(focus() != nullptr);
    }
}

void TestKeyboardAccess::mnemonicsDoNotCollide_data()
{
    namesInEveryLanguage_data();
}

void TestKeyboardAccess::mnemonicsDoNotCollide()
{
    QFETCH(QString, item);
    buildAllTabs(m_window.get());
    chooseLanguage(item.toLatin1().constData());

    const auto checkUnique = [](const QString &where, const QStringList &texts) {
        QHash<QChar, QString> owner;
        for (const QString &text : texts) {
            const QChar key = mnemonicOf(text);
            if (key.isNull())
                continue;
            QVERIFY2(!owner.contains(key), qPrintable(where + ": " + owner[key] + " and " + text));
            owner.insert(key, text);
        }
    };
    QStringList windowWide;
    for (QAction *action : m_window->menuBar()->actions())
        windowWide << (action->menu() ? action->menu()->title() : action->text());
    for (QMenu *menu : m_window->menuBar()->findChildren<QMenu *>()) {
        QStringList texts;
        for (QAction *action : menu->actions())
            texts << action->text();
        checkUnique(menu->objectName(), texts);
    }
    // Every command of the Options menu has its letter, and those that open a window end alike.
    for (QAction *action : find<QMenu>("Options1")->actions()) {
        if (action->isSeparator())
            continue;
        QVERIFY2(!mnemonicOf(action->text()).isNull(), qPrintable(action->text()));
        QVERIFY2(!action->text().contains(u'…'), qPrintable(action->text()));
    }
    windowWide << find<QPushButton>("bnQuit")->text();
    checkUnique(QStringLiteral("menu bar"), windowWide);

    auto *pages = find<QTabWidget>("pgMain");
    for (int tab = 0; tab < pages->count(); ++tab) {
        QStringList texts = windowWide;
        for (QWidget *widget : pages->widget(tab)->findChildren<QWidget *>()) {
            if (auto *label = qobject_cast<QLabel *>(widget); label && label->buddy())
                texts << label->text();
            else if (auto *button = qobject_cast<QAbstractButton *>(widget))
                texts << button->text();
            else if (auto *box = qobject_cast<QGroupBox *>(widget))
                texts << box->title();
        }
        checkUnique(pages->widget(tab)->objectName(), texts);
    }

    // The main fields carry one wherever their caption has a letter that can: in every language
    // written with cased letters.
    const QString speed = find<QLabel>("labSpeed")->text();
    if (std::any_of(speed.cbegin(), speed.cend(), [](QChar c) { return c.isUpper() || c.isLower(); }))
        QVERIFY2(!mnemonicOf(speed).isNull(), qPrintable(speed));
}

void TestKeyboardAccess::mnemonicReachesItsField()
{
    // Alt with the caption's letter puts the keyboard in the field; the caption reads as before.
    for (const char *caption : {"labSpeed", "labOpHrs", "labBore"}) {
        auto *label = find<QLabel>(caption);
        const QChar key = mnemonicOf(label->text());
        QVERIFY2(!key.isNull(), caption);
        find<QWidget>("pgMainTabs")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(m_window.get(), key.toLatin1(), Qt::AltModifier);
        QVERIFY2(label->buddy()->isAncestorOf(focus()) || label->buddy() == focus(), caption);
    }
    QCOMPARE(withoutMnemonic(find<QLabel>("labOpHrs")->text()), translate("strOpHrs"));
}

void TestKeyboardAccess::registerWindowsMnemonics_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("window");
    for (const char *item : kLanguageItems) {
        for (const char *window : {"Register", "Add", "Route", "Labels", "Demand", "Server"})
            QTest::addRow("%s %s", item, window) << QString::fromLatin1(item) << QString::fromLatin1(window);
    }
}

// Found in use: the register window had 2 mnemonics for its 19 captions, and in French "&Filtre" and
// "&Fiche de calcul" both took F; the Add dialog and the round's had none. Every caption of the register
// window and of the dialogs it opens has one of its own, in every language (a Latin letter in brackets
// where the script has no case, as the language file marks such captions).
void TestKeyboardAccess::registerWindowsMnemonics()
{
    QFETCH(QString, item);
    QFETCH(QString, window);
    chooseLanguage(item.toLatin1().constData());
    std::unique_ptr<QWidget> own;
    QWidget *shown = nullptr;
    if (window == u"Register") {
        find<QAction>("miRegister")->trigger();
        shown = m_window->registerWindow();
    } else if (window == u"Add") {
        own = std::make_unique<PointDetailsDialog>(CalcInput{}, PointDetails{}, m_window.get());
    } else if (window == u"Route") {
        own = std::make_unique<RouteDialog>(QList<LubricationPoint>{}, QDate::currentDate(),
                                            QStringLiteral("Liberation Sans"), m_window.get());
    } else if (window == u"Labels") {
        own = std::make_unique<LabelsDialog>(QList<LubricationPoint>{}, QStringLiteral("Liberation Sans"),
                                             m_window.get());
    } else if (window == u"Demand") {
        own = std::make_unique<DemandDialog>(QList<LubricationPoint>{}, QDate::currentDate(), m_window.get());
    } else {
        own = std::make_unique<ServerConnectionDialog>(ServerConnection{}, m_window.get());
    }
    if (own)
        shown = own.get();
    QVERIFY(shown);
    QStringList captions;
    for (QWidget *widget : shown->findChildren<QWidget *>()) {
        if (auto *label = qobject_cast<QLabel *>(widget); label && label->buddy())
            captions << label->text();
        else if (auto *button = qobject_cast<QPushButton *>(widget))
            captions << button->text();
        else if (auto *box = qobject_cast<QGroupBox *>(widget); box && !box->title().isEmpty())
            captions << box->title();
    }
    QVERIFY(captions.size() >= 3);
    QHash<QChar, QString> owner;
    for (const QString &caption : std::as_const(captions)) {
        const QChar key = mnemonicOf(caption);
        QVERIFY2(!key.isNull(), qPrintable(caption));
        QVERIFY2(!owner.contains(key), qPrintable(owner[key] + " and " + caption));
        owner.insert(key, caption);
    }
}

RELUBRA_TEST_MAIN(Application, TestKeyboardAccess)

#include "tst_keyboardaccess.moc"
