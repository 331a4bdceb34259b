/*
 * Builds the operating-conditions explainer tab on demand and keeps it in step with the main
 * window's input groups. Picking a condition in rgCond fills rgSetting from the matching group in
 * m_inputs. Picking a setting looks up the catalogue text for that condition, setting and the
 * current unit system, then shows it in edDialComp and Memo2. Each public method after the
 * constructor first passes through DeferUntilBuilt with its own KeptCall key and a lambda that
 * repeats the call, so callers may use the tab before BuildControls has run. Language, font and
 * unit changes are pushed in from outside; nothing here writes back to the inputs.
 */
#include "TOpCondTab.h"

#include "TRadioGroup.h"
#include "rlCondCatalogue.h"
#include "rlStrings.h"
#include "rlTextTools.h"
#include "rlWidgetFont.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSignalBlocker>

namespace {

// The calls the tab keeps until its controls exist.
enum KeptCall { kFillSettings, kDescription, kUnits, kLabels, kConditions, kCondClick, kFont };

// Sets the object name and hands back the same pointer, so a widget can be created, named and
// stored in one expression.
template <typename W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The caller picks only the horizontal alignment; AlignTop is always added so wrapped text starts
// at the top of the fixed geometry.
QLabel *boldLabel(QWidget *parent, const char *name, const QString &text, const QRect &geometry,
                  Qt::Alignment alignment)
{
    auto *label = named(new QLabel(text, parent), name);
    label->setGeometry(geometry);
    label->setWordWrap(true);
    label->setAlignment(alignment | Qt::AlignTop);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// Pixel size rather than point size is set, so the text keeps the same height on screens of any
// density.
void SetBlueText(QWidget *widget, int pixelSize, bool bold)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Text, Qt::blue);
    widget->setPalette(palette);
    QFont font = widget->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    widget->setFont(font);
}

} // namespace

// No child widgets are created here; the labels, groups and memo stay null until BuildControls
// runs.
TOpCondTab::TOpCondTab(const std::array<TRadioGroup *, 8> &inputs, std::function<UnitSystem()> units,
                       QWidget *parent)
    : TLazyTab(parent), m_inputs(inputs), m_units(std::move(units))
{
    setObjectName(QStringLiteral("tabOpCond"));
}

// All geometry is in fixed pixels. The two click connections come last, after both radio groups
// exist, so building the tab fires no handler.
void TOpCondTab::BuildControls()
{
    labAmountOfLub1 =
        boldLabel(this, "labAmountOfLub1",
                  QStringLiteral("The amount of grease a bearing needs depends on its operating "
                                 "conditions."),
                  QRect(8, 12, 617, 45), Qt::AlignLeft);

    rgCond = named(new TRadioGroup(QStringLiteral("Condition"), this), "rgCond");
    rgCond->setItems({QStringLiteral("Contamination/Moisture"), QStringLiteral("Load"),
                      QStringLiteral("Shock Load"), QStringLiteral("Bearing operating temperature"),
                      QStringLiteral("Shaft orientation"), QStringLiteral("Ambient temperature"),
                      QStringLiteral("Replenishment"), QStringLiteral("Rotating OR")});
    // Starting on the first condition ensures FillConditionSettings has a valid index to copy
    // settings from.
    rgCond->setItemIndex(0);
    rgCond->setGeometry(44, 60, 200, 153); // 16 px a row: the buttons must not overlap

    rgSetting = named(new TRadioGroup(QStringLiteral("Setting"), this), "rgSetting");
    rgSetting->setGeometry(252, 100, 333, 61);

    gbDesc = named(new QGroupBox(QStringLiteral("Description"), this), "gbDesc");
    gbDesc->setGeometry(44, 218, 541, 173);
    labDialComp = named(new QLabel(QStringLiteral("Dial Compensation"), gbDesc), "labDialComp");
    labDialComp->move(16, 22);
    labDialComp->adjustSize();
    edDialComp = named(new QLineEdit(gbDesc), "edDialComp");
    edDialComp->setGeometry(140, 16, 141, 33); // room for Thai marks at 16 px
    edDialComp->setReadOnly(true);
    SetBlueText(edDialComp, 16, true);
    Memo2 = named(new QPlainTextEdit(gbDesc), "Memo2");
    Memo2->setGeometry(8, 52, 525, 113);
    Memo2->setReadOnly(true);
    Memo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SetBlueText(Memo2, 15, false);

    labPleaseContact = boldLabel(
        this, "labPleaseContact",
        QStringLiteral("Please contact Torvex in case of special operating conditions such as rotating outer "
                       "rings, heavy vibration applications or low bearing speeds (100 rpm and less)."),
        QRect(8, 396, 617, 47), Qt::AlignHCenter);
    labBrgSpeedLow1 = boldLabel(
        this, "labBrgSpeedLow1",
        QStringLiteral("In cases where the bearing speed is low, keeping contamination out may become the "
                       "first priority. Consider changing the DOSAFLEX dial setting to a lower value."),
        QRect(12, 446, 617, 39), Qt::AlignHCenter);

    connect(rgCond, &TRadioGroup::clicked, this, &TOpCondTab::rgCondClick);
    connect(rgSetting, &TRadioGroup::clicked, this, &TOpCondTab::rgSettingClick);
}

// Reached both from rgCond's click and from the main window, which calls it to redisplay the
// current condition.
void TOpCondTab::rgCondClick()
{
    if (DeferUntilBuilt(kCondClick, [this] { rgCondClick(); }))
        return;
    FillConditionSettings();
}

void TOpCondTab::rgSettingClick()
{
    ShowConditionDescription();
}

void TOpCondTab::FillConditionSettings()
{
    if (DeferUntilBuilt(kFillSettings, [this] { FillConditionSettings(); }))
        return;
    // The setting carries over to the next condition as far as that condition has so many settings.
    const int remembered = std::max(0, rgSetting->itemIndex());
    QStringList items;
    const int condition = rgCond->itemIndex();
    // An index of -1 or one beyond m_inputs leaves the list empty; rgSetting is then cleared and
    // its columns and index are left alone.
    if (condition >= 0 && condition < static_cast<int>(m_inputs.size())) {
        for (const QString &item : m_inputs[static_cast<std::size_t>(condition)]->items()) {
            // The band items carry their limits after the word; the catalogue names the band itself.
            items << (condition == static_cast<int>(Condition::BrgOpTemp)
                          ? TextBefore(item, QStringLiteral(":"))
                          : item);
        }
    }
    rgSetting->setItems(items);
    if (!items.isEmpty()) {
        // More than three items go in two columns; fewer are laid out one per column. Example: 5
        // items give 2 columns, 3 items give 3.
        rgSetting->setColumns(items.size() > 3 ? 2 : static_cast<int>(items.size()));
        rgSetting->setItemIndex(std::min(remembered, static_cast<int>(items.size()) - 1));
    }
    // The description is refreshed directly here rather than waiting for a click on rgSetting.
    ShowConditionDescription();
}

void TOpCondTab::ShowConditionDescription()
{
    if (DeferUntilBuilt(kDescription, [this] { ShowConditionDescription(); }))
        return;
    // Memo2 is cleared and hidden before the lookup, and the scope guard shows it again on every
    // way out. So when the catalogue has no text, the memo is left empty while edDialComp keeps
    // its old value.
    Memo2->clear();
    Memo2->hide();
    const auto showAgain = qScopeGuard([this] { Memo2->show(); });
    const std::optional<ConditionText> text =
        ConditionCatalogueText(rgCond->itemIndex(), rgSetting->itemIndex(), m_units());
    if (!text)
        return; // nothing to explain: the compensation shown keeps its text
    edDialComp->setText(text->compensation);
    for (const QString &line : text->lines)
        Memo2->appendPlainText(line);
    // Moves the cursor back to the top so the first line of the description is visible, not the
    // end of the last append.
    Memo2->moveCursor(QTextCursor::Start);
}

void TOpCondTab::UnitSystemChanged()
{
    if (DeferUntilBuilt(kUnits, [this] { UnitSystemChanged(); }))
        return;
    // Blocks rgSetting's signals for the whole method, so refilling its items triggers no setting
    // click.
    const QSignalBlocker quiet(rgSetting);
    const int condition = rgCond->itemIndex();
    // The ambient items carry limits in the current unit, so they are copied again from the input
    // group. The chosen index is kept.
    if (condition == static_cast<int>(Condition::AmbTemp)) {
        const int chosen = std::max(0, rgSetting->itemIndex());
        rgSetting->setItems(m_inputs[static_cast<std::size_t>(condition)]->items());
        rgSetting->setItemIndex(chosen);
        ShowConditionDescription();
    } else if (condition == static_cast<int>(Condition::BrgOpTemp)) {
        ShowConditionDescription();
    }
}

void TOpCondTab::SetLabelTexts()
{
    if (DeferUntilBuilt(kLabels, [this] { SetLabelTexts(); }))
        return;
    // T uses Translate with only the key; L also passes CurrentLanguageId() explicitly.
    const auto T = [](const char *key) { return Translate(QLatin1String(key)); };
    const auto L = [](const char *key) { return Translate(QLatin1String(key), CurrentLanguageId()); };
    labAmountOfLub1->setText(T("strAmountOfLub1") + QLatin1Char(' ') + T("strAmountOfLub2") +
                             QLatin1Char(' ') + T("strAmountOfLub3"));
    labPleaseContact->setText(L("strPleaseContact"));
    labBrgSpeedLow1->setText(L("strBrgSpeedLow1"));
    labDialComp->setText(T("strDialComp"));
    // The label was placed with move and sized by adjustSize, so it is resized again whenever its
    // text changes.
    labDialComp->adjustSize();
    gbDesc->setTitle(T("strDesc"));
}

void TOpCondTab::SetConditionTexts(const QString &brgOpTempCaption)
{
    // The caption is captured by value, so a call that is kept for later still has its text when
    // it runs.
    if (DeferUntilBuilt(kConditions, [this, brgOpTempCaption] { SetConditionTexts(brgOpTempCaption); }))
        return;
    // The null entry at index 3 is the bearing-temperature condition: it has no key of its own and
    // takes brgOpTempCaption instead.
    static constexpr const char *kNameKeys[] = {"strContMoist", "strLoad",    "strShockLoad", nullptr,
                                                "strShaftOri",  "strAmbTemp", "strReplenish", "strRotOR"};
    for (int i = 0; i < kConditionCount; ++i)
        rgCond->setItemText(i, kNameKeys[i] != nullptr ? Translate(QLatin1String(kNameKeys[i]))
                                                       : brgOpTempCaption);
    rgCond->setTitle(Translate(QStringLiteral("strCond")));
    rgSetting->setTitle(Translate(QStringLiteral("strSetting")));
}

void TOpCondTab::SetFontName(const QString &name)
{
    if (DeferUntilBuilt(kFont, [this, name] { SetFontName(name); }))
        return;
    for (QWidget *control :
         std::initializer_list<QWidget *>{labAmountOfLub1, rgCond, rgSetting, gbDesc, labDialComp, edDialComp,
                                          Memo2, labPleaseContact, labBrgSpeedLow1})
        SetFontFamily(control, name);
    // The new family changes the text width, so the auto-sized label is measured again.
    labDialComp->adjustSize();
}
