// The interface text: every caption, menu item, item list and hint of the main window from the string
// table, applied at the first activation and after each change of language.

#include "reports/accessories.h"
#include "text/stringtable.h"
#include "text/texttools.h"
#include "ui/accessoriestab.h"
#include "ui/conditionstab.h"
#include "ui/dialsettingtab.h"
#include "ui/fontdialog.h"
#include "ui/mainwindow.h"
#include "ui/pagetabs.h"
#include "ui/ratetab.h"
#include "views/unitsystem.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

QString T(const char *key)
{
    return translate(QLatin1String(key));
}

} // namespace

void MainWindow::languageItemClick(QAction *item, Qt::KeyboardModifiers modifiers)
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
    for (QAction *item : std::as_const(menu.languages)) {
        if (item->data().toInt() == id)
            item->setText(caption);
    }
}

void MainWindow::applyInterfaceText()
{
    if (!m_activated)
        return;
    saveOptions(); // a settings file that cannot be written stops here, before any text is set

    setMassUnitLabel(UnitSystem::SI, T("strGram"));
    setMassUnitLabel(UnitSystem::Imperial, T("stroz"));
    setTemperatureLabels(T("strDegC"), T("strDegF"));
    buildCalcReport();
    opCondTab->showConditionDescription();
    opCondTab->setLabelTexts();
    rateTab->fillRateTable();
    loadAccessoryDescriptions();
    accTab->fillAccessoryGrid();
    setUnitSystem(currentUnitSystem());
    if (m_fontDialog != nullptr) {
        m_fontDialog->setCaption(T("strSelFont") + QStringLiteral(" (") + T("strSelFont_UK") + u')');
        m_fontDialog->setCancelText(T("strCancel")); // its OK button keeps "OK"
    }

    menu.optionsMenu->setTitle(T("strOptions1"));
    menu.miUnitSI->setText(T("strUnitSI"));
    menu.miUnitImp->setText(T("strUnitImp"));
    menu.miSelectFont->setText(T("strSelFont2"));
    menu.printAction->setText(T("strPrint1"));
    menu.languageMenu->setTitle(T("strLanguage1"));
    menu.aboutAction->setText(T("strAbout1"));
    const QString current = stringTable() != nullptr ? stringTable()->currentLanguageName() : QString();
    for (QAction *item : std::as_const(menu.languages)) {
        const int tag = item->data().toInt();
        const QString name = languageName(tag);
        setLanguageMenuCaption(tag,
                               translate(QStringLiteral("str") + name) + QStringLiteral(" (") + name + u')');
        // The current language's item is the menu's default item, drawn bold.
        if (item->text().contains(current))
            menu.languageMenu->setDefaultAction(item);
        else if (menu.languageMenu->defaultAction() == item)
            menu.languageMenu->setDefaultAction(nullptr);
    }

    static constexpr const char *kTabKeys[] = {"strDialPosition", "strDispRate", "strOpCond",
                                               "strCalculations", "strSelChart", "strAcc"};
    for (int tab = 0; tab < pgMain->count(); ++tab)
        pgMain->setTabText(tab, T(kTabKeys[tab]));

    dialTab->retranslate();
    rateTab->setTexts();
    opCondTab->setConditionTexts(dialTab->bearingTemperatureTitle());

    bnQuit->setText(T("strQuit"));
    accTab->setTexts();

    tabSelChart->fillMemo();
    opCondTab->onConditionChosen();
    buildSelectionChart();

    recalculate();
}
