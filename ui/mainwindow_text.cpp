// The language switch: at the first activation and after each choice from the Language menu, the choice
// is saved, every window takes its texts from the string table (retranslate), and the pages and the
// results follow in the new language.

#include "reports/accessories.h"
#include "text/stringtable.h"
#include "text/texttools.h"
#include "ui/accessoriestab.h"
#include "ui/application.h"
#include "ui/conditionstab.h"
#include "ui/dialsettingtab.h"
#include "ui/drawntabbar.h"
#include "ui/fontdialog.h"
#include "ui/htmlview.h"
#include "ui/keyboardaccess.h"
#include "ui/mainwindow.h"
#include "ui/pagetabs.h"
#include "ui/ratetab.h"
#include "ui/registerwindow.h"
#include "views/unitsystem.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

void MainWindow::onLanguageItemTriggered(QAction *item, Qt::KeyboardModifiers modifiers)
{
    if (modifiers.testFlag(Qt::ShiftModifier)) {
        if (m_stringWindow != nullptr) {
            m_stringWindow->show();
            m_stringWindow->raise();
            m_stringWindow->activateWindow();
        }
        return;
    }
    if (StringTable *table = stringTable())
        table->selectLanguage(item->data().toInt());
    applyLanguage();
}

void MainWindow::setLanguageMenuCaption(LanguageId id, const QString &caption)
{
    for (QAction *item : std::as_const(m_menu.languages)) {
        if (item->data().toInt() == id)
            item->setText(caption);
    }
}

void MainWindow::applyLanguage()
{
    if (!m_activated)
        return;
    saveOptions(); // a settings file that cannot be written stops here, before any text is set
    Application::useQtTranslations(currentLanguageId());

    setMassUnitLabel(UnitSystem::SI, translated("strGram"));
    setMassUnitLabel(UnitSystem::Imperial, translated("stroz"));
    setTemperatureLabels(translated("strDegC"), translated("strDegF"));
    buildCalcReport();
    // The contents made of the language's words first, the captions after them: where both set a text
    // (the unit of Qf), the caption's stands.
    m_conditionsTab->showConditionDescription();
    m_rateTab->fillRateTable();
    loadAccessoryDescriptions();
    m_accessoriesTab->fillAccessoryGrid();
    setUnitSystem(m_units);

    retranslate();

    m_conditionsTab->onConditionChosen(); // the settings it lists are the inputs' items, now translated
    buildSelectionChart();
    recalculate();
    updateKeyboardAccess();
}

void MainWindow::retranslate()
{
    if (m_fontDialog != nullptr)
        m_fontDialog->retranslate();

    m_menu.optionsMenu->setTitle(translated("strOptions1"));
    m_menu.unitSIAction->setText(translated("strUnitSI"));
    m_menu.unitImperialAction->setText(translated("strUnitImp"));
    m_menu.fontAction->setText(translated("strSelFont2"));
    m_menu.designationAction->setText(translated("strDsgMenu"));
    m_menu.sheetAction->setText(translated("strSheetMenu"));
    m_menu.registerAction->setText(translated("strRegMenu"));
    if (m_registerWindow != nullptr)
        m_registerWindow->retranslate();
    m_menu.printAction->setText(translated("strPrint1"));
    m_menu.languageMenu->setTitle(translated("strLanguage1"));
    m_menu.aboutAction->setText(translated("strAbout1"));
    const QString current = stringTable() != nullptr ? stringTable()->currentLanguageName() : QString();
    for (QAction *item : std::as_const(m_menu.languages)) {
        const int tag = item->data().toInt();
        const QString name = languageName(tag);
        setLanguageMenuCaption(tag,
                               translate(QStringLiteral("str") + name) + QStringLiteral(" (") + name + u')');
        // The current language's item is the menu's default item, drawn bold.
        if (item->text().contains(current))
            m_menu.languageMenu->setDefaultAction(item);
        else if (m_menu.languageMenu->defaultAction() == item)
            m_menu.languageMenu->setDefaultAction(nullptr);
    }

    fitToMenuBar();

    static constexpr const char *kTabKeys[] = {"strDialPosition", "strDispRate", "strOpCond",
                                               "strCalculations", "strSelChart", "strAcc"};
    for (int tab = 0; tab < m_pages->count(); ++tab)
        m_pages->setTabText(tab, translated(kTabKeys[tab]));

    m_dialTab->retranslate();
    m_rateTab->retranslate();
    m_conditionsTab->retranslate(m_dialTab->bearingTemperatureTitle());

    m_quitButton->setText(translated("strQuit"));
    m_accessoriesTab->retranslate();
    m_selectionChartTab->retranslate();
}

void MainWindow::updateKeyboardAccess()
{
    m_tabBar->setAccessibleName(translated("strAccTabs"));
    m_pages->setAccessibleName(translated("strAccTabs"));
    for (int tab = 0; tab < m_pages->count(); ++tab)
        m_pages->widget(tab)->setAccessibleName(withoutMnemonic(m_pages->tabText(tab)));
    if (m_calculationsTab->view() != nullptr) // the page is all the tab shows
        m_calculationsTab->view()->setAccessibleName(m_calculationsTab->accessibleName());
    // Alt with a letter reaches a control of the page on screen, the Quit button or a menu: the
    // pages' mnemonics keep clear of the other two.
    QSet<QChar> windowWide = menuBarMnemonics(menuBar());
    if (const QChar quit = mnemonicOf(m_quitButton->text()); !quit.isNull())
        windowWide.insert(quit);
    for (int tab = 0; tab < m_pages->count(); ++tab)
        assignMnemonics(m_pages->widget(tab), windowWide);
    arrangeTabOrder(this);
}
