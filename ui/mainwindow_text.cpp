// The interface text: every caption, menu item, item list and hint of the main window from the string
// table, applied at the first activation and after each change of language.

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
    applyInterfaceText();
}

void MainWindow::setLanguageMenuCaption(LanguageId id, const QString &caption)
{
    for (QAction *item : std::as_const(m_menu.languages)) {
        if (item->data().toInt() == id)
            item->setText(caption);
    }
}

void MainWindow::applyInterfaceText()
{
    if (!m_activated)
        return;
    saveOptions(); // a settings file that cannot be written stops here, before any text is set
    Application::useQtTranslations(currentLanguageId());

    setMassUnitLabel(UnitSystem::SI, translated("strGram"));
    setMassUnitLabel(UnitSystem::Imperial, translated("stroz"));
    setTemperatureLabels(translated("strDegC"), translated("strDegF"));
    buildCalcReport();
    m_conditionsTab->showConditionDescription();
    m_conditionsTab->setLabelTexts();
    m_rateTab->fillRateTable();
    loadAccessoryDescriptions();
    m_accessoriesTab->fillAccessoryGrid();
    setUnitSystem(currentUnitSystem());
    if (m_fontDialog != nullptr) {
        m_fontDialog->setCaption(translated("strSelFont") + QStringLiteral(" (") +
                                 translated("strSelFont_UK") + u')');
        m_fontDialog->setCancelText(translated("strCancel")); // its OK button keeps "OK"
    }

    m_menu.optionsMenu->setTitle(translated("strOptions1"));
    m_menu.miUnitSI->setText(translated("strUnitSI"));
    m_menu.miUnitImp->setText(translated("strUnitImp"));
    m_menu.miSelectFont->setText(translated("strSelFont2"));
    m_menu.miDesignation->setText(translated("strDsgMenu"));
    m_menu.miCalcSheet->setText(translated("strSheetMenu"));
    m_menu.miRegister->setText(translated("strRegMenu"));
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
    for (int tab = 0; tab < pgMain->count(); ++tab)
        pgMain->setTabText(tab, translated(kTabKeys[tab]));

    m_dialTab->retranslate();
    m_rateTab->setTexts();
    m_conditionsTab->setConditionTexts(m_dialTab->bearingTemperatureTitle());

    bnQuit->setText(translated("strQuit"));
    m_accessoriesTab->setTexts();

    tabSelChart->fillMemo();
    m_conditionsTab->onConditionChosen();
    buildSelectionChart();

    recalculate();
    updateKeyboardAccess();
}

void MainWindow::updateKeyboardAccess()
{
    tabBar->setAccessibleName(translated("strAccTabs"));
    for (int tab = 0; tab < pgMain->count(); ++tab)
        pgMain->widget(tab)->setAccessibleName(withoutMnemonic(pgMain->tabText(tab)));
    if (tabCalc->htmlCalc != nullptr) // the page is all the tab shows
        tabCalc->htmlCalc->setAccessibleName(tabCalc->accessibleName());
    // Alt with a letter reaches a control of the page on screen, the Quit button or a menu: the
    // pages' mnemonics keep clear of the other two.
    QSet<QChar> windowWide = menuBarMnemonics(menuBar());
    if (const QChar quit = mnemonicOf(bnQuit->text()); !quit.isNull())
        windowWide.insert(quit);
    for (int tab = 0; tab < pgMain->count(); ++tab)
        assignMnemonics(pgMain->widget(tab), windowWide);
    arrangeTabOrder(this);
}
