// The interface text: every caption, menu item, item list and hint of the main window from the string
// table, applied at the first activation and after each change of language.

#include "reports/accessories.h"
#include "text/stringtable.h"
#include "text/texttools.h"
#include "ui/accessoriestab.h"
#include "ui/conditionstab.h"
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

// The hint of the bearing-type group: one line per type.
QString bearingTypeHint(CalcMethod method)
{
    QStringList lines;
    if (method == CalcMethod::V2) {
        for (const char *key : {"strBrgTypeHint0_v2", "strBrgTypeHint1_v2", "strBrgTypeHint2_v2"})
            lines << T(key);
    } else {
        for (const char *type : {"DGBB", "ACBB", "SABB", "SRB", "CRB", "TXB", "TRB", "TBB"})
            lines << QLatin1String(type) + u'=' +
                         translate(QStringLiteral("strBrgType_") + QLatin1String(type));
    }
    return lines.join(u'\n');
}

// Replaces a group's items by the item list of key; the chosen index stays, limited to the new last item.
void setItemList(RadioGroup *group, const char *key)
{
    const int chosen = group->currentIndex();
    const QStringList items = readItemList(T(key));
    const QSignalBlocker quiet(group); // new words, not a new choice
    group->setItems(items);
    group->setCurrentIndex(std::min(chosen, static_cast<int>(items.size()) - 1));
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

    ui.gbBrgBasic->setTitle(T("strBrgBasic"));
    ui.gbBrgDim->setTitle(T("strBrgDim"));
    ui.rgBrgType->setTitle(T("strBrgType"));
    if (m_method == CalcMethod::V2) {
        ui.rgBrgType->setItemText(0, T("strBrgType0_v2"));
        ui.rgBrgType->setItemText(1, T("strBrgType1_v2"));
        ui.rgBrgType->setItemText(2, T("strBrgType2_v2"));
    }
    ui.rgBrgType->setToolTip(bearingTypeHint(m_method));

    ui.gbGreaseType->setTitle(T("strGrease"));
    ui.rgGreaseType->setItemText(0, T("strUnspecified"));
    ui.gbLubricator->setTitle(T("strLubricator"));
    rateTab->setTexts();

    ui.rgPowerSource->setTitle(T("strPowerSource"));
    setItemList(ui.rgPowerSource, "strPowerSourceItems");
    ui.rgOutlets->setTitle(T("strOutlets"));

    ui.gbOpCond->setTitle(T("strOpCond"));
    ui.labSpeed->setText(T("strSpeed"));
    ui.labOpHrs->setText(T("strOpHrs"));
    ui.labOpHrsUnit->setText(T("strOpHrsUnit"));
    ui.rgBrgOpTemp->setTitle(T("strBrgOpTemp"));

    const std::pair<RadioGroup *, const char *> itemLists[] = {
        {ui.rgContMoist, "strContMoistItems"}, {ui.rgLoad, "strLoadItems"},
        {ui.rgShockLoad, "strShockLoadItems"}, {ui.rgShaftOri, "strShaftOriItems"},
        {ui.rgReplenish, "strReplenishItems"}, {ui.rgRotOR, "strRotORItems"}};
    for (const auto &[group, key] : itemLists)
        setItemList(group, key);
    updateConditionCaptions();

    opCondTab->setConditionTexts(ui.rgBrgOpTemp->title());
    ui.gbResults->setTitle(T("strResults"));

    ui.labTf->setText(expandLineBreak(T("strTf")));
    ui.labUnitTf->setText(T("strUnitTf"));
    ui.labTcorr->setText(expandLineBreak(T("strTcorr")));
    ui.labUnitTcorr->setText(T("strUnitTcorr"));
    ui.labGp->setText(expandLineBreak(T("strGp")));
    ui.labUnitGp->setText(massUnitLabel(currentUnitSystem()));
    ui.labQf->setText(expandLineBreak(T("strQf")));
    ui.labUnitQf->setText(massUnitLabel(currentUnitSystem()) + u'/' + T("strDay"));

    bnQuit->setText(T("strQuit"));
    accTab->setTexts();

    tabSelChart->fillMemo();
    opCondTab->onConditionChosen();
    buildSelectionChart();

    showModelHeading();
    recalculate();
}

void MainWindow::showModelHeading()
{
    // The two gas-driven dials carry the name of the lubricator family before the model.
    const int model = ui.rgLubricator->currentIndex();
    ui.labSystem->setText(model == 0 || model == 1 ? T("strDflxDS") + u' ' + modelName(m_model)
                                                   : modelName(m_model));
}
