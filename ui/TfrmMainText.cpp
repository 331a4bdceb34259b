// The interface text: every caption, menu item, item list and hint of the main window from the string
// table, applied at the first activation and after each change of language.

#include "TAccTab.h"
#include "TOpCondTab.h"
#include "TPageTabs.h"
#include "TRateTab.h"
#include "TfrmMain.h"
#include "rlAccessories.h"
#include "rlSelFont.h"
#include "rlStrings.h"
#include "rlTextTools.h"
#include "rlUnitSystem.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Turns a Latin-1 key into its string-table text through Translate.
QString T(const char *key)
{
    return Translate(QLatin1String(key));
}

// The hint of the bearing-type group: one line per type.
QString BearingTypeHint(CalcMethod method)
{
    QStringList lines;
    // The second method's hint has three fixed keys. The standard hint has eight lines of the form
    // code=name, each with the key built from the code. For example, DGBB becomes "DGBB=" plus the
    // text of strBrgType_DGBB.
    if (method == CalcMethod::V2) {
        for (const char *key : {"strBrgTypeHint0_v2", "strBrgTypeHint1_v2", "strBrgTypeHint2_v2"})
            lines << T(key);
    } else {
        for (const char *type : {"DGBB", "ACBB", "SABB", "SRB", "CRB", "TXB", "TRB", "TBB"})
            lines << QLatin1String(type) + u'=' +
                         Translate(QStringLiteral("strBrgType_") + QLatin1String(type));
    }
    return lines.join(u'\n');
}

// Replaces a group's items by the item list of key; the chosen index stays, limited to the new last item.
void SetItemList(TRadioGroup *group, const char *key)
{
    // The choice is read before the items are replaced, then restored within the new list. Index 5
    // with a new list of three items becomes 2. An empty list gives -1.
    const int chosen = group->itemIndex();
    const QStringList items = ReadItemList(T(key));
    const QSignalBlocker quiet(group); // new words, not a new choice
    group->setItems(items);
    group->setItemIndex(std::min(chosen, static_cast<int>(items.size()) - 1));
}

} // namespace

// With Shift held, the string window is brought to the front if one is set; otherwise nothing
// happens at all. Without Shift, the language id is taken from the item's data, the language is
// chosen in the string table and every text is applied.
void TfrmMain::LanguageItemClick(QAction *item, Qt::KeyboardModifiers modifiers)
{
    if (modifiers.testFlag(Qt::ShiftModifier)) {
        if (m_stringWindow != nullptr) {
            m_stringWindow->show();
            m_stringWindow->raise();
            m_stringWindow->activateWindow();
        }
        return;
    }
    if (TStringTable *table = StringTable())
        table->SelectLanguage(item->data().toInt());
    ApplyInterfaceText();
}

// Compares each language item's data with id and sets the caption on every item that matches.
void TfrmMain::SetLanguageMenuCaption(LanguageId id, const QString &caption)
{
    for (QAction *item : std::as_const(menu.languages)) {
        if (item->data().toInt() == id)
            item->setText(caption);
    }
}

// The unit labels are set before the report, tables and unit captions that show them. The item
// lists are replaced before the condition captions and the chart that use them. Recalculate comes
// last, so the results appear under the new texts.
void TfrmMain::ApplyInterfaceText()
{
    if (!m_activated)
        return;
    SaveOptions(); // a settings file that cannot be written stops here, before any text is set

    SetMassUnitLabel(UnitSystem::SI, T("strGram"));
    SetMassUnitLabel(UnitSystem::Imperial, T("stroz"));
    SetTemperatureLabels(T("strDegC"), T("strDegF"));
    BuildCalcReport();
    opCondTab->ShowConditionDescription();
    opCondTab->SetLabelTexts();
    rateTab->FillRateTable();
    LoadAccessoryDescriptions();
    accTab->FillAccessoryGrid();
    SetUnitSystem(CurrentUnitSystem());
    if (m_frmSelFont != nullptr) {
        m_frmSelFont->setCaption(T("strSelFont") + QStringLiteral(" (") + T("strSelFont_UK") + u')');
        m_frmSelFont->setCancelText(T("strCancel")); // its OK button keeps "OK"
    }

    menu.Options1->setTitle(T("strOptions1"));
    menu.miUnitSI->setText(T("strUnitSI"));
    menu.miUnitImp->setText(T("strUnitImp"));
    menu.miSelectFont->setText(T("strSelFont2"));
    menu.Print1->setText(T("strPrint1"));
    menu.Language1->setTitle(T("strLanguage1"));
    menu.About1->setText(T("strAbout1"));
    // An item becomes the menu's default item when its new caption contains the current language's
    // name. An item that was the default and no longer matches loses that mark.
    const QString current = StringTable() != nullptr ? StringTable()->CurrentLanguageName() : QString();
    for (QAction *item : std::as_const(menu.languages)) {
        const int tag = item->data().toInt();
        const QString name = LanguageName(tag);
        SetLanguageMenuCaption(tag,
                               Translate(QStringLiteral("str") + name) + QStringLiteral(" (") + name + u')');
        // The current language's item is the menu's default item, drawn bold.
        if (item->text().contains(current))
            menu.Language1->setDefaultAction(item);
        else if (menu.Language1->defaultAction() == item)
            menu.Language1->setDefaultAction(nullptr);
    }

    // Six keys in tab order; each tab takes the key at its position.
    static constexpr const char *kTabKeys[] = {"strDialPosition", "strDispRate", "strOpCond",
                                               "strCalculations", "strSelChart", "strAcc"};
    for (int tab = 0; tab < pgMain->count(); ++tab)
        pgMain->setTabText(tab, T(kTabKeys[tab]));

    ui.gbBrgBasic->setTitle(T("strBrgBasic"));
    ui.gbBrgDim->setTitle(T("strBrgDim"));
    ui.rgBrgType->setTitle(T("strBrgType"));
    // Only the second method renames the first three bearing types; the standard method keeps its
    // items.
    if (m_method == CalcMethod::V2) {
        ui.rgBrgType->setItemText(0, T("strBrgType0_v2"));
        ui.rgBrgType->setItemText(1, T("strBrgType1_v2"));
        ui.rgBrgType->setItemText(2, T("strBrgType2_v2"));
    }
    ui.rgBrgType->setToolTip(BearingTypeHint(m_method));

    ui.gbGreaseType->setTitle(T("strGrease"));
    ui.rgGreaseType->setItemText(0, T("strUnspecified"));
    ui.gbLubricator->setTitle(T("strLubricator"));
    rateTab->SetTexts();

    ui.rgPowerSource->setTitle(T("strPowerSource"));
    // The power source gets a new item list with its choice kept; the outlets only get a new
    // title.
    SetItemList(ui.rgPowerSource, "strPowerSourceItems");
    ui.rgOutlets->setTitle(T("strOutlets"));

    ui.gbOpCond->setTitle(T("strOpCond"));
    ui.labSpeed->setText(T("strSpeed"));
    ui.labOpHrs->setText(T("strOpHrs"));
    ui.labOpHrsUnit->setText(T("strOpHrsUnit"));
    ui.rgBrgOpTemp->setTitle(T("strBrgOpTemp"));

    const std::pair<TRadioGroup *, const char *> itemLists[] = {
        {ui.rgContMoist, "strContMoistItems"}, {ui.rgLoad, "strLoadItems"},
        {ui.rgShockLoad, "strShockLoadItems"}, {ui.rgShaftOri, "strShaftOriItems"},
        {ui.rgReplenish, "strReplenishItems"}, {ui.rgRotOR, "strRotORItems"}};
    for (const auto &[group, key] : itemLists)
        SetItemList(group, key);
    // Runs after the new condition item lists are in place.
    UpdateConditionCaptions();

    opCondTab->SetConditionTexts(ui.rgBrgOpTemp->title());
    ui.gbResults->setTitle(T("strResults"));

    ui.labTf->setText(ExpandLineBreak(T("strTf")));
    ui.labUnitTf->setText(T("strUnitTf"));
    ui.labTcorr->setText(ExpandLineBreak(T("strTcorr")));
    ui.labUnitTcorr->setText(T("strUnitTcorr"));
    ui.labGp->setText(ExpandLineBreak(T("strGp")));
    // Uses the mass unit label set at the start of this method for the current system. The rate
    // unit adds "/" and the day word.
    ui.labUnitGp->setText(MassUnitLabel(CurrentUnitSystem()));
    ui.labQf->setText(ExpandLineBreak(T("strQf")));
    ui.labUnitQf->setText(MassUnitLabel(CurrentUnitSystem()) + u'/' + T("strDay"));

    bnQuit->setText(T("strQuit"));
    accTab->SetTexts();

    // The chart's memo, the conditions tab and the chart page are redone in the new language
    // before the heading and the results.
    tabSelChart->FillMemo();
    opCondTab->rgCondClick();
    BuildSelectionChart();

    ShowModelHeading();
    Recalculate();
}

// Lubricator items 0 and 1 get the family name before the model name. Any other item shows the
// model name alone. The name comes from m_model, not from the item index.
void TfrmMain::ShowModelHeading()
{
    // The two gas-driven dials carry the name of the lubricator family before the model.
    const int model = ui.rgLubricator->itemIndex();
    ui.labSystem->setText(model == 0 || model == 1 ? T("strDflxDS") + u' ' + ModelName(m_model)
                                                   : ModelName(m_model));
}
