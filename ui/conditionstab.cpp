/*
 * Builds the Operating Conditions tab on first need: its controls exist only after buildControls,
 * and every public entry point first asks deferUntilBuilt to keep the call under its KeptCall key,
 * returning at once while the controls are still null. Choosing a condition refills the Setting
 * group from the matching input group's items. Any refill or choice of setting then looks up the
 * catalogue text for the condition, the setting and the current unit system, and shows its
 * compensation and description lines. retranslate and setFontName rewrite captions and faces of
 * the controls already built.
 */
#include "ui/conditionstab.h"

#include "text/stringtable.h"
#include "text/texttools.h"
#include "ui/fonts.h"
#include "ui/named.h"
#include "ui/radiogroup.h"
#include "views/conditioncatalogue.h"

#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTextLayout>
#include <algorithm>

namespace {

// The calls the tab keeps until its controls exist.
enum KeptCall { kFillSettings, kDescription, kUnits, kTexts, kConditionChosen, kFont };

// The label keeps its inherited family and size and becomes bold only; wrapping and top alignment
// let a long translation grow downward inside the fixed rectangle.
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

// A line edit centres its own font's line and draws the text at the ascent of the fonts that draw it.
// Text drawn by a fallback font of another ascent (Chinese, Japanese, Thai) then sits off the middle;
// a top or bottom text margin puts its baseline where the box's own font has it.
void centreInk(QLineEdit *edit)
{
    // Lays the text out in the edit's own font, so the line's ascent is the tallest ascent of the
    // fonts that actually draw it, fallbacks included.
    QTextLayout layout(edit->text(), edit->font());
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    // Example: a fallback ascent of 20 px against the box font's 16 px gives shift 4, a top margin
    // of 8 and a bottom margin of 0. The centred text area then moves down by 4 px. A layout with
    // no valid line leaves both margins at 0.
    const int shift = line.isValid() ? qRound(line.ascent() - QFontMetricsF(edit->font()).ascent()) : 0;
    edit->setTextMargins(0, std::max(0, 2 * shift), 0, std::max(0, -2 * shift));
}

// A fixed pixel size, not points, so the text keeps its size whatever the interface font's size.
void setBlueText(QWidget *widget, int pixelSize, bool bold)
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

// The input groups are only pointed to, and units is called anew for each description, so both
// reflect the other tab's state at the time of use.
ConditionsTab::ConditionsTab(const std::array<RadioGroup *, 8> &inputs, std::function<UnitSystem()> units,
                             QWidget *parent)
    : LazyTab(parent), m_inputs(inputs), m_units(std::move(units))
{
    setObjectName(QStringLiteral("tabOpCond"));
}

void ConditionsTab::buildControls()
{
    m_amountLabel = boldLabel(this, "labAmountOfLub1",
                              QStringLiteral("The amount of grease a bearing needs depends on its operating "
                                             "conditions."),
                              QRect(8, 12, 617, 45), Qt::AlignLeft);

    // The item order must match both the order of m_inputs and that of the name keys in
    // retranslate; item 3 is the bearing temperature.
    m_condition = named(new RadioGroup(QStringLiteral("Condition"), this), "rgCond");
    m_condition->setItems({QStringLiteral("Contamination/Moisture"), QStringLiteral("Load"),
                           QStringLiteral("Shock Load"), QStringLiteral("Bearing operating temperature"),
                           QStringLiteral("Shaft orientation"), QStringLiteral("Ambient temperature"),
                           QStringLiteral("Replenishment"), QStringLiteral("Rotating OR")});
    // Chosen before the signal is connected, so building fills nothing; the first fill comes from
    // a kept or later call.
    m_condition->setCurrentIndex(0);
    m_condition->setGeometry(44, 60, 200, 153); // 16 px a row: the buttons must not overlap

    // Starts without items; fillConditionSettings supplies them from the chosen condition's input
    // group.
    m_setting = named(new RadioGroup(QStringLiteral("Setting"), this), "rgSetting");
    m_setting->setGeometry(252, 100, 333, 61);

    m_descriptionBox = named(new QGroupBox(QStringLiteral("Description"), this), "gbDesc");
    m_descriptionBox->setGeometry(44, 218, 541, 173);
    m_compensationLabel =
        named(new QLabel(QStringLiteral("Dial Compensation"), m_descriptionBox), "labDialComp");
    m_compensationLabel->move(16, 25);
    m_compensationLabel->adjustSize();
    m_compensation = named(new QLineEdit(m_descriptionBox), "edDialComp");
    m_compensation->setGeometry(140, 20, 141, 31); // under the group's line; room for Thai marks at 16 px
    m_compensation->setReadOnly(true);
    setBlueText(m_compensation, 16, true);
    m_compensationLabel->setBuddy(m_compensation);
    // Read-only, with the vertical scroll bar always shown, so the wrapping width does not change
    // when the text grows past the box.
    m_description = named(new QPlainTextEdit(m_descriptionBox), "Memo2");
    m_description->setGeometry(8, 52, 525, 113);
    m_description->setReadOnly(true);
    m_description->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setBlueText(m_description, 15, false);

    m_contactLabel = boldLabel(
        this, "labPleaseContact",
        QStringLiteral("Please contact Torvex in case of special operating conditions such as rotating outer "
                       "rings, heavy vibration applications or low bearing speeds (100 rpm and less)."),
        QRect(8, 396, 617, 47), Qt::AlignHCenter);
    m_lowSpeedLabel = boldLabel(
        this, "labBrgSpeedLow1",
        QStringLiteral("In cases where the bearing speed is low, keeping contamination out may become the "
                       "first priority. Consider changing the DOSAFLEX dial setting to a lower value."),
        QRect(12, 446, 617, 39), Qt::AlignHCenter);

    // Connected last, so the setup choices above start no refill or lookup.
    connect(m_condition, &RadioGroup::currentIndexChanged, this, &ConditionsTab::onConditionChosen);
    connect(m_setting, &RadioGroup::currentIndexChanged, this, &ConditionsTab::onSettingChosen);
}

void ConditionsTab::onConditionChosen()
{
    // The kept lambda calls the method again once the controls exist, and then the deferral
    // passes.
    if (deferUntilBuilt(kConditionChosen, [this] { onConditionChosen(); }))
        return;
    fillConditionSettings();
}

void ConditionsTab::onSettingChosen()
{
    showConditionDescription();
}

void ConditionsTab::fillConditionSettings()
{
    if (deferUntilBuilt(kFillSettings, [this] { fillConditionSettings(); }))
        return;
    // The setting carries over to the next condition as far as that condition has so many settings.
    const int remembered = std::max(0, m_setting->currentIndex());
    QStringList items;
    const int condition = m_condition->currentIndex();
    // An index of -1 or one past the eight input groups leaves the list empty, and the Setting
    // group is then emptied too.
    if (condition >= 0 && condition < static_cast<int>(m_inputs.size())) {
        for (const QString &item : m_inputs[static_cast<std::size_t>(condition)]->items()) {
            // The band items carry their limits after the word; the catalogue names the band itself.
            items << (condition == static_cast<int>(Condition::BrgOpTemp)
                          ? textBefore(item, QStringLiteral(":"))
                          : item);
        }
    }
    {
        const QSignalBlocker quiet(m_setting); // the description follows once, below
        m_setting->setItems(items);
        if (!items.isEmpty()) {
            // Up to three settings sit in one row of that many columns, more than three in two
            // columns; for example, four settings give two columns and two settings give two
            // columns.
            m_setting->setColumns(items.size() > 3 ? 2 : static_cast<int>(items.size()));
            // Example: setting 3 remembered and a new condition with two settings gives index 1;
            // an empty list keeps no choice at all.
            m_setting->setCurrentIndex(std::min(remembered, static_cast<int>(items.size()) - 1));
        }
    }
    // Outside the blocker, so the description follows exactly once, even when the setting index
    // did not change.
    showConditionDescription();
}

void ConditionsTab::showConditionDescription()
{
    if (deferUntilBuilt(kDescription, [this] { showConditionDescription(); }))
        return;
    m_description->clear();
    m_description->hide();
    // The scope guard shows the memo again on every way out, the early return included.
    const auto showAgain = qScopeGuard([this] { m_description->show(); });
    // Either index may be -1; the catalogue then answers with no text.
    const std::optional<ConditionText> text =
        conditionCatalogueText(m_condition->currentIndex(), m_setting->currentIndex(), m_units());
    if (!text)
        return; // nothing to explain: the compensation shown keeps its text
    m_compensation->setText(text->compensation);
    // After setText, since the margins depend on the fonts the new text needs.
    centreInk(m_compensation);
    for (const QString &line : text->lines)
        m_description->appendPlainText(line);
    // The last appended line would otherwise be in view; the reader starts at the top.
    m_description->moveCursor(QTextCursor::Start);
}

void ConditionsTab::unitSystemChanged()
{
    if (deferUntilBuilt(kUnits, [this] { unitSystemChanged(); }))
        return;
    // The blocker spans the whole method; the description is shown once by hand instead.
    const QSignalBlocker quiet(m_setting);
    const int condition = m_condition->currentIndex();
    if (condition == static_cast<int>(Condition::AmbTemp)) {
        const int chosen = std::max(0, m_setting->currentIndex());
        // Copies the ambient input group's items as they are now, so that group must already carry
        // the new unit's texts when this runs.
        m_setting->setItems(m_inputs[static_cast<std::size_t>(condition)]->items());
        m_setting->setCurrentIndex(chosen);
        showConditionDescription();
    } else if (condition == static_cast<int>(Condition::BrgOpTemp)) {
        // Only the description changes here: the band names keep the word before the limits, and
        // that word does not depend on the unit.
        showConditionDescription();
    }
}

namespace {

// Chinese and Japanese run on without spaces, inside sentences and between them.
bool writtenWithoutSpaces(QChar c)
{
    // Besides the Han and kana scripts, the CJK Symbols and Punctuation block and the Halfwidth
    // and Fullwidth Forms block count, so ideographic full stops and full-width marks join without
    // a space.
    switch (c.script()) {
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
        return true;
    default:
        return (c.unicode() >= 0x3000 && c.unicode() <= 0x303F) ||
               (c.unicode() >= 0xFF00 && c.unicode() <= 0xFFEF);
    }
}

// The parts of a text kept in the language file in pieces, joined by a space where the script uses one.
QString joinedText(const QStringList &parts)
{
    QString text;
    for (const QString &part : parts) {
        // Each piece is trimmed, and empty pieces add neither text nor a space. For example, "A."
        // and "B" give "A. B", while a piece ending in "。" followed by one starting with a Han
        // character join directly.
        const QString piece = part.trimmed();
        if (!text.isEmpty() && !piece.isEmpty() &&
            !(writtenWithoutSpaces(text.back()) && writtenWithoutSpaces(piece.front())))
            text += u' ';
        text += piece;
    }
    return text;
}

} // namespace

void ConditionsTab::retranslate(const QString &bearingTemperatureCaption)
{
    // The caption is captured by value, so a kept call does not depend on the caller's string
    // staying alive.
    if (deferUntilBuilt(kTexts,
                        [this, bearingTemperatureCaption] { retranslate(bearingTemperatureCaption); }))
        return;
    const auto languageLine = [](const char *key) {
        return translate(QLatin1String(key), currentLanguageId());
    };
    // The amount label's text is stored in three pieces and joined into one paragraph.
    m_amountLabel->setText(joinedText(
        {translated("strAmountOfLub1"), translated("strAmountOfLub2"), translated("strAmountOfLub3")}));
    m_contactLabel->setText(languageLine("strPleaseContact"));
    m_lowSpeedLabel->setText(languageLine("strBrgSpeedLow1"));
    m_compensationLabel->setText(translated("strDialComp"));
    // The label is placed with move and has no layout, so its width has to be recomputed for each
    // new word.
    m_compensationLabel->adjustSize();
    m_descriptionBox->setTitle(translated("strDesc"));
    // The memo has no caption of its own; it takes the box title, without the mnemonic marker.
    m_description->setAccessibleName(withoutMnemonic(m_descriptionBox->title()));

    // Index 3 has no key: the bearing temperature name comes from the caller's caption. The loop
    // reads an entry for each index below kConditionCount, so this array needs at least that many
    // entries.
    static constexpr const char *kNameKeys[] = {"strContMoist", "strLoad",    "strShockLoad", nullptr,
                                                "strShaftOri",  "strAmbTemp", "strReplenish", "strRotOR"};
    for (int i = 0; i < kConditionCount; ++i)
        m_condition->setItemText(i, kNameKeys[i] != nullptr ? translate(QLatin1String(kNameKeys[i]))
                                                            : bearingTemperatureCaption);
    m_condition->setTitle(translate(QStringLiteral("strCond")));
    m_setting->setTitle(translate(QStringLiteral("strSetting")));
}

void ConditionsTab::setFontName(const QString &name)
{
    if (deferUntilBuilt(kFont, [this, name] { setFontName(name); }))
        return;
    // Each control is listed on its own, the description box's children included.
    for (QWidget *control : std::initializer_list<QWidget *>{
             m_amountLabel, m_condition, m_setting, m_descriptionBox, m_compensationLabel, m_compensation,
             m_description, m_contactLabel, m_lowSpeedLabel})
        applyFontName(control, name);
    // The new face changes the label's width.
    m_compensationLabel->adjustSize();
}
