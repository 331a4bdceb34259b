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
enum KeptCall { kFillSettings, kDescription, kUnits, kLabels, kConditions, kConditionChosen, kFont };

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
    QTextLayout layout(edit->text(), edit->font());
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const int shift = line.isValid() ? qRound(line.ascent() - QFontMetricsF(edit->font()).ascent()) : 0;
    edit->setTextMargins(0, std::max(0, 2 * shift), 0, std::max(0, -2 * shift));
}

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

ConditionsTab::ConditionsTab(const std::array<RadioGroup *, 8> &inputs, std::function<UnitSystem()> units,
                             QWidget *parent)
    : LazyTab(parent), m_inputs(inputs), m_units(std::move(units))
{
    setObjectName(QStringLiteral("tabOpCond"));
}

void ConditionsTab::buildControls()
{
    labAmountOfLub1 =
        boldLabel(this, "labAmountOfLub1",
                  QStringLiteral("The amount of grease a bearing needs depends on its operating "
                                 "conditions."),
                  QRect(8, 12, 617, 45), Qt::AlignLeft);

    rgCond = named(new RadioGroup(QStringLiteral("Condition"), this), "rgCond");
    rgCond->setItems({QStringLiteral("Contamination/Moisture"), QStringLiteral("Load"),
                      QStringLiteral("Shock Load"), QStringLiteral("Bearing operating temperature"),
                      QStringLiteral("Shaft orientation"), QStringLiteral("Ambient temperature"),
                      QStringLiteral("Replenishment"), QStringLiteral("Rotating OR")});
    rgCond->setCurrentIndex(0);
    rgCond->setGeometry(44, 60, 200, 153); // 16 px a row: the buttons must not overlap

    rgSetting = named(new RadioGroup(QStringLiteral("Setting"), this), "rgSetting");
    rgSetting->setGeometry(252, 100, 333, 61);

    gbDesc = named(new QGroupBox(QStringLiteral("Description"), this), "gbDesc");
    gbDesc->setGeometry(44, 218, 541, 173);
    labDialComp = named(new QLabel(QStringLiteral("Dial Compensation"), gbDesc), "labDialComp");
    labDialComp->move(16, 25);
    labDialComp->adjustSize();
    edDialComp = named(new QLineEdit(gbDesc), "edDialComp");
    edDialComp->setGeometry(140, 20, 141, 31); // under the group's line; room for Thai marks at 16 px
    edDialComp->setReadOnly(true);
    setBlueText(edDialComp, 16, true);
    labDialComp->setBuddy(edDialComp);
    description = named(new QPlainTextEdit(gbDesc), "Memo2");
    description->setGeometry(8, 52, 525, 113);
    description->setReadOnly(true);
    description->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setBlueText(description, 15, false);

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

    connect(rgCond, &RadioGroup::currentIndexChanged, this, &ConditionsTab::onConditionChosen);
    connect(rgSetting, &RadioGroup::currentIndexChanged, this, &ConditionsTab::onSettingChosen);
}

void ConditionsTab::onConditionChosen()
{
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
    const int remembered = std::max(0, rgSetting->currentIndex());
    QStringList items;
    const int condition = rgCond->currentIndex();
    if (condition >= 0 && condition < static_cast<int>(m_inputs.size())) {
        for (const QString &item : m_inputs[static_cast<std::size_t>(condition)]->items()) {
            // The band items carry their limits after the word; the catalogue names the band itself.
            items << (condition == static_cast<int>(Condition::BrgOpTemp)
                          ? textBefore(item, QStringLiteral(":"))
                          : item);
        }
    }
    {
        const QSignalBlocker quiet(rgSetting); // the description follows once, below
        rgSetting->setItems(items);
        if (!items.isEmpty()) {
            rgSetting->setColumns(items.size() > 3 ? 2 : static_cast<int>(items.size()));
            rgSetting->setCurrentIndex(std::min(remembered, static_cast<int>(items.size()) - 1));
        }
    }
    showConditionDescription();
}

void ConditionsTab::showConditionDescription()
{
    if (deferUntilBuilt(kDescription, [this] { showConditionDescription(); }))
        return;
    description->clear();
    description->hide();
    const auto showAgain = qScopeGuard([this] { description->show(); });
    const std::optional<ConditionText> text =
        conditionCatalogueText(rgCond->currentIndex(), rgSetting->currentIndex(), m_units());
    if (!text)
        return; // nothing to explain: the compensation shown keeps its text
    edDialComp->setText(text->compensation);
    centreInk(edDialComp);
    for (const QString &line : text->lines)
        description->appendPlainText(line);
    description->moveCursor(QTextCursor::Start);
}

void ConditionsTab::unitSystemChanged()
{
    if (deferUntilBuilt(kUnits, [this] { unitSystemChanged(); }))
        return;
    const QSignalBlocker quiet(rgSetting);
    const int condition = rgCond->currentIndex();
    if (condition == static_cast<int>(Condition::AmbTemp)) {
        const int chosen = std::max(0, rgSetting->currentIndex());
        rgSetting->setItems(m_inputs[static_cast<std::size_t>(condition)]->items());
        rgSetting->setCurrentIndex(chosen);
        showConditionDescription();
    } else if (condition == static_cast<int>(Condition::BrgOpTemp)) {
        showConditionDescription();
    }
}

void ConditionsTab::setLabelTexts()
{
    if (deferUntilBuilt(kLabels, [this] { setLabelTexts(); }))
        return;
    const auto languageLine = [](const char *key) {
        return translate(QLatin1String(key), currentLanguageId());
    };
    labAmountOfLub1->setText(translated("strAmountOfLub1") + QLatin1Char(' ') +
                             translated("strAmountOfLub2") + QLatin1Char(' ') +
                             translated("strAmountOfLub3"));
    labPleaseContact->setText(languageLine("strPleaseContact"));
    labBrgSpeedLow1->setText(languageLine("strBrgSpeedLow1"));
    labDialComp->setText(translated("strDialComp"));
    labDialComp->adjustSize();
    gbDesc->setTitle(translated("strDesc"));
    description->setAccessibleName(withoutMnemonic(gbDesc->title()));
}

void ConditionsTab::setConditionTexts(const QString &brgOpTempCaption)
{
    if (deferUntilBuilt(kConditions, [this, brgOpTempCaption] { setConditionTexts(brgOpTempCaption); }))
        return;
    static constexpr const char *kNameKeys[] = {"strContMoist", "strLoad",    "strShockLoad", nullptr,
                                                "strShaftOri",  "strAmbTemp", "strReplenish", "strRotOR"};
    for (int i = 0; i < kConditionCount; ++i)
        rgCond->setItemText(i, kNameKeys[i] != nullptr ? translate(QLatin1String(kNameKeys[i]))
                                                       : brgOpTempCaption);
    rgCond->setTitle(translate(QStringLiteral("strCond")));
    rgSetting->setTitle(translate(QStringLiteral("strSetting")));
}

void ConditionsTab::setFontName(const QString &name)
{
    if (deferUntilBuilt(kFont, [this, name] { setFontName(name); }))
        return;
    for (QWidget *control :
         std::initializer_list<QWidget *>{labAmountOfLub1, rgCond, rgSetting, gbDesc, labDialComp, edDialComp,
                                          description, labPleaseContact, labBrgSpeedLow1})
        applyFontName(control, name);
    labDialComp->adjustSize();
}
