/*
 * Binds the calculation's input fields to the tab's spin boxes and radio groups through two lookup
 * tables. The tab reads them back as one CalcInput and emits inputChanged when the user changes an
 * input. A few rules link the controls: the bearing type can force the replenishment setting and
 * disable it, the grease disables lubricators, and the power source rebuilds the outlet list. Unit
 * and language switches rebuild item lists under signal blockers, so they do not count as choices.
 * The condition toolbox's captions show each condition as a name and its chosen setting, and their
 * heights are refitted whenever texts or fonts change. showResult writes a calculation's figures,
 * colours and notes back into the tab.
 */
#include "ui/dialsettingtab.h"

#include "assets/pictures.h"
#include "text/format.h"
#include "text/stringtable.h"
#include "text/texttools.h"
#include "ui/dialwidgets.h"
#include "ui/fonts.h"
#include "views/unitsystem.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QToolBox>
#include <utility>

namespace {

// The palette is compared first, so setting the same colour does not make the widget repaint.
void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    if (palette.color(QPalette::Text) == colour)
        return; // repaint only on a real change
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

void setStrikeOut(QWidget *widget, bool strikeOut)
{
    QFont font = widget->font();
    font.setStrikeOut(strikeOut);
    widget->setFont(font);
}

// The hint of the bearing-type group: one line per type.
QString bearingTypeHint(CalcMethod method)
{
    QStringList lines;
    if (method == CalcMethod::V2) {
        for (const char *key : {"strBrgTypeHint0_v2", "strBrgTypeHint1_v2", "strBrgTypeHint2_v2"})
            lines << translated(key);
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
    // A group without a choice stays at -1, and an empty list yields -1 too, since the minimum
    // then falls below zero.
    const int chosen = group->currentIndex();
    const QStringList items = readItemList(translated(key));
    const QSignalBlocker quiet(group); // new words, not a new choice
    group->setItems(items);
    group->setCurrentIndex(std::min(chosen, static_cast<int>(items.size()) - 1));
}

// The control of an input in a table of the tab's controls; nullptr when the table has none for it.
template <typename Control, std::size_t N>
Control *controlFor(const std::pair<const InputField &, Control *> (&controls)[N], const InputField &field)
{
    // Entries are matched by address, so the field must be the table's own InputField object, not
    // an equal copy.
    for (const auto &[input, control] : controls) {
        if (&input == &field)
            return control;
    }
    return nullptr;
}

// The unit of the feed rate, the same whether a unit switch or a language switch wrote it last.
QString feedRateUnit(UnitSystem units)
{
    return massUnitLabel(units) + u'/' + translated("strDay");
}

QList<QAbstractButton *> conditionCaptions(const QToolBox *bar)
{
    // The caption buttons are found by the object name Qt gives toolbox buttons, and the code
    // pairs them with the pages by position.
    return bar->findChildren<QAbstractButton *>(QStringLiteral("qt_toolbox_toolboxbutton"));
}

} // namespace

DialSettingTab::DialSettingTab(CalcMethod method, QWidget *parent) : QWidget(parent), m_method(method)
{
    setObjectName(QStringLiteral("tabRelubra"));
    setupBands();
    // The V2 lists are replaced before connectInputs, so these changes reach no handler.
    if (m_method == CalcMethod::V2) {
        m_bearingType->setItems({QStringLiteral("Radial ball"), QStringLiteral("CRB/NRB/TXB"),
                                 QStringLiteral("SRB/TRB/Thrust BB")});
        m_bearingType->setCurrentIndex(0);
        // The list is refilled with the two KGS dials; the KGS 125 stays chosen as in the other method.
        m_lubricator->setItems(lubricatorItems(m_method));
        m_lubricator->setCurrentIndex(1);
    }
    // The picture starts at the model m_model holds at construction; from then on
    // onLubricatorChanged keeps it current.
    m_lubricatorPicture->setPixmap(pictureByNumber(lubricatorOf(m_model).picture, devicePixelRatioF()));
    // Stays hidden until onLubricatorChanged finds a model with power sources.
    m_kgs1000Panel->hide();
    connectInputs();
    setupKeyboardAccess();
    // Applies the replenishment rule to the bearing type chosen at start.
    updateReplenishAvailability();
}

void DialSettingTab::connectInputs()
{
    for (QSpinBox *spin : {m_bore, m_outerDiameter, m_width, m_speed, m_operatingHours})
        connect(spin, &QSpinBox::valueChanged, this, &DialSettingTab::inputChanged);
    connect(m_bearingTemperature, &RadioGroup::currentIndexChanged, this, &DialSettingTab::inputChanged);
    connect(m_bearingType, &RadioGroup::currentIndexChanged, this, &DialSettingTab::onBearingTypeChanged);
    connect(m_grease, &RadioGroup::currentIndexChanged, this, &DialSettingTab::onGreaseChanged);
    connect(m_lubricator, &RadioGroup::currentIndexChanged, this, &DialSettingTab::onLubricatorChanged);
    connect(m_powerSource, &RadioGroup::currentIndexChanged, this, &DialSettingTab::onPowerSourceChanged);
    connect(m_outlets, &RadioGroup::currentIndexChanged, this, &DialSettingTab::inputChanged);
    // The lambda carries the group, so the handler knows which caption to rewrite.
    for (RadioGroup *group : conditionGroups())
        connect(group, &RadioGroup::currentIndexChanged, this, [this, group] { onConditionChanged(group); });
    connect(m_conditionBar, &QToolBox::currentChanged, this, &DialSettingTab::onConditionGroupOpened);
    m_lubricatorPicture->installEventFilter(this);
}

bool DialSettingTab::eventFilter(QObject *watched, QEvent *event)
{
    // A key meant for a condition caption is handled and consumed before anything else.
    if (handleConditionCaptionKey(watched, event))
        return true;
    if (watched == m_lubricatorPicture) {
        // A click is a left press and a left release both on the picture: a press begun elsewhere or a
        // release dragged off the picture is the user changing their mind.
        if (event->type() == QEvent::MouseButtonPress) {
            m_picturePressed = static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const bool clicked = std::exchange(m_picturePressed, false) &&
                                 mouse->button() == Qt::LeftButton &&
                                 m_lubricatorPicture->rect().contains(mouse->position().toPoint());
            if (clicked)
                emit pictureClicked();
            // Every release on the picture is consumed, whether or not it completes a click;
            // presses go on to the base class.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QList<RadioGroup *> DialSettingTab::conditionGroups() const
{
    // Seven groups, in the toolbox page order and the order of the name keys in conditionName. The
    // bearing temperature is not among them, and ambient comes before shaft orientation here.
    return {m_contamination,    m_load,          m_shockLoad,        m_ambientTemperature,
            m_shaftOrientation, m_replenishment, m_outerRingRotation};
}

std::array<RadioGroup *, 8> DialSettingTab::explainedInputs() const
{
    // Eight groups in the order of the Conditions tab's list: bearing temperature at index 3,
    // shaft orientation before ambient.
    return {
        m_contamination,      m_load,          m_shockLoad,        m_bearingTemperature, m_shaftOrientation,
        m_ambientTemperature, m_replenishment, m_outerRingRotation};
}

QString DialSettingTab::bearingTemperatureTitle() const
{
    return withoutMnemonic(m_bearingTemperature->title()); // it names a condition item on another tab
}

CalcInput DialSettingTab::currentInput() const
{
    CalcInput in;
    // Each field is read from its spin box or from its group's index; a field with neither control
    // keeps CalcInput's default.
    for (const InputField &field : kInputFields) {
        if (const QSpinBox *spin = numberControl(field))
            field.set(in, spin->value());
        else if (const RadioGroup *group = choiceControl(field))
            field.set(in, group->currentIndex());
    }
    // m_model, kept by onLubricatorChanged, is written after the loop, so it has the last word on
    // the lubricator.
    in.Lubricator = m_model;
    in.Units = m_units;
    in.Method = m_method;
    return in;
}

QSpinBox *DialSettingTab::numberControl(const InputField &field) const
{
    // Rebuilt on each call; the entries refer to the fields that inputFieldOf returns and to the
    // current control pointers.
    const std::pair<const InputField &, QSpinBox *> numbers[] = {
        {inputFieldOf<&CalcInput::Bore_mm>(), m_bore},
        {inputFieldOf<&CalcInput::D_mm>(), m_outerDiameter},
        {inputFieldOf<&CalcInput::B_mm>(), m_width},
        {inputFieldOf<&CalcInput::Speed>(), m_speed},
        {inputFieldOf<&CalcInput::OpHours>(), m_operatingHours}};
    return controlFor(numbers, field);
}

RadioGroup *DialSettingTab::choiceControl(const InputField &field) const
{
    const std::pair<const InputField &, RadioGroup *> choices[] = {
        {inputFieldOf<&CalcInput::Type>(), m_bearingType},
        {inputFieldOf<&CalcInput::Grease>(), m_grease},
        {inputFieldOf<&CalcInput::Lubricator>(), m_lubricator},
        {inputFieldOf<&CalcInput::PowerSource>(), m_powerSource},
        {inputFieldOf<&CalcInput::Outlets>(), m_outlets},
        {inputFieldOf<&CalcInput::BrgOpTemp>(), m_bearingTemperature},
        {inputFieldOf<&CalcInput::ContMoist>(), m_contamination},
        {inputFieldOf<&CalcInput::Load>(), m_load},
        {inputFieldOf<&CalcInput::ShockLoad>(), m_shockLoad},
        {inputFieldOf<&CalcInput::Ambient>(), m_ambientTemperature},
        {inputFieldOf<&CalcInput::ShaftOrientation>(), m_shaftOrientation},
        {inputFieldOf<&CalcInput::Replenishment>(), m_replenishment},
        {inputFieldOf<&CalcInput::RotOR>(), m_outerRingRotation}};
    return controlFor(choices, field);
}

void DialSettingTab::setInput(const InputField &field, int value)
{
    if (QSpinBox *spin = numberControl(field)) {
        // QSpinBox limits the value to its own range.
        spin->setValue(value);
    } else if (RadioGroup *group = choiceControl(field)) {
        // Out-of-range indexes are clamped, e.g. 9 in a four-item group becomes 3 and -2 becomes
        // 0.
        group->setCurrentIndex(std::clamp(value, 0, group->count() - 1));
        // After a grease change, the lubricator items' enabled states follow the new grease.
        if (group == m_grease)
            updateLubricatorAvailability();
    }
}

void DialSettingTab::setInputs(const QList<std::pair<const InputField *, int>> &values)
{
    const CalcInput before = currentInput();
    {
        const QSignalBlocker quiet(this); // the controls' own rules still run; the change is reported once
        for (const auto &[field, value] : values)
            setInput(*field, value);
    }
    const CalcInput after = currentInput();
    // Compares field by field and emits once at the first difference; a batch that changes nothing
    // emits nothing.
    for (const InputField &field : kInputFields) {
        if (field.get(before) != field.get(after)) {
            emit inputChanged();
            return;
        }
    }
}

void DialSettingTab::showResult(const CalcResult &r, bool complete)
{
    // Only V2 colours the bore; other methods leave its colour as it was.
    if (m_method == CalcMethod::V2)
        setTextColour(m_bore, r.BoreWarning ? Qt::red : Qt::black);
    setTextColour(m_speed, r.LowSpeed ? Qt::red : Qt::black);

    const bool visible = !r.ResultsHidden;
    // Hidden results take the Tf, corrected Tf and Gp rows away; the feed rate row stays visible.
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_tfLabel, m_tf, m_tfUnitLabel, m_tfcorrLabel, m_tfcorr,
                                          m_tfcorrUnitLabel, m_gpLabel, m_gp, m_gpUnitLabel})
        w->setVisible(visible);
    // Low speed strikes through all four figures, the feed rate included, while their texts stay.
    for (QWidget *w : {m_tf, m_tfcorr, m_gp, m_qf})
        setStrikeOut(w, r.LowSpeed);
    keepCaretAtEnd();

    if (!complete)
        return; // the results keep their texts until the first full calculation
    // Inch figures use two decimals in the system locale.
    const QLocale locale = QLocale::system();
    m_boreInches->setText(formatNumber(r.Bore_in, 2, locale));
    m_outerDiameterInches->setText(formatNumber(r.D_in, 2, locale));
    m_widthInches->setText(formatNumber(r.B_in, 2, locale));
    m_tf->setText(r.TfText);
    m_tfcorr->setText(r.TfcorrText);
    m_gp->setText(r.GpText);
    m_qf->setText(r.QfText);
    setTextColour(m_tf, QColor::fromRgb(r.TfColour));
    setTextColour(m_tfcorr, QColor::fromRgb(r.TfcorrColour));
    m_qf->setToolTip(r.QfHint);
    // The badge and the dial show the same dial value.
    m_badge->display(r.Dial);
    m_dial->display(r.Dial);
    m_notes->setPlainText(r.Notes.join(QLatin1Char('\n')));
    showDialNames();
}

void DialSettingTab::keepCaretAtEnd()
{
    // The user typing a bore or a speed goes on typing after the last digit, with nothing selected that
    // the next key would replace, however the calculation left the field.
    for (QSpinBox *spin : {m_bore, m_speed}) {
        if (!spin->hasFocus())
            continue;
        // The spin box's line edit is its direct child; a box without one is skipped.
        if (auto *edit = spin->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly)) {
            edit->deselect();
            // Setting the cursor to the text length puts the caret after the last digit.
            edit->setCursorPosition(static_cast<int>(edit->text().size()));
        }
    }
}

void DialSettingTab::onBearingTypeChanged()
{
    updateReplenishAvailability();
    emit inputChanged();
}

void DialSettingTab::updateReplenishAvailability()
{
    // A type that is not fed from the side leaves the replenishment choice as it was and makes it
    // selectable again.
    if (!typeFeedsFromSide(m_bearingType->currentIndex())) {
        m_replenishment->setEnabled(true);
        return;
    }
    // A side-fed type forces the from-side setting, which the user then cannot change.
    m_replenishment->setCurrentIndex(kReplenishmentFromSide);
    m_replenishment->setEnabled(false);
}

void DialSettingTab::updateLubricatorAvailability()
{
    const int grease = m_grease->currentIndex();
    // An item's index is taken as its LubricatorModel value, so the list order must follow that
    // enum.
    for (int model = 0; model < m_lubricator->count(); ++model)
        m_lubricator->setItemEnabled(model,
                                     !greaseExcludesLubricator(grease, static_cast<LubricatorModel>(model)));
}

void DialSettingTab::onGreaseChanged()
{
    updateLubricatorAvailability();
    emit inputChanged();
}

void DialSettingTab::onLubricatorChanged()
{
    const int model = m_lubricator->currentIndex();
    // The same index-to-model rule applies here.
    m_model = static_cast<LubricatorModel>(model);
    m_lubricatorPicture->setPixmap(pictureByNumber(lubricatorOf(m_model).picture, devicePixelRatioF()));
    // The power source panel appears only for models that have power sources.
    m_kgs1000Panel->setVisible(!lubricatorOf(m_model).powerSources.empty());
    showModelHeading();
    updateAccessibleNames(); // the picture names the model
    // The reverse rule: the model can disable the kGreaseRobux item in the grease list.
    m_grease->setItemEnabled(kGreaseRobux, !greaseExcludesLubricator(kGreaseRobux, m_model));
    emit inputChanged();
}

void DialSettingTab::onPowerSourceChanged()
{
    {
        const QSignalBlocker quiet(m_outlets); // the new outlet list is part of this change, not one more
        m_outlets->setItems(outletItems(m_powerSource->currentIndex()));
        // The outlet list is always laid out in three columns and starts at its first choice.
        m_outlets->setColumns(3);
        m_outlets->setCurrentIndex(0);
    }
    emit inputChanged();
}

QStringList DialSettingTab::outletItems(int powerSource)
{
    QStringList outlets;
    // One item per outlet choice, showing the outlet number that outletNumber returns for that
    // choice.
    for (int choice = 0; choice < outletCount(powerSource); ++choice)
        outlets << QString::number(outletNumber(powerSource, choice));
    return outlets;
}

void DialSettingTab::onConditionGroupOpened()
{
    const auto buttons = conditionCaptions(m_conditionBar);
    // Only the open group's caption is bold, at a fixed 12 px.
    for (int i = 0; i < buttons.size(); ++i) {
        QFont font = buttons[i]->font();
        font.setPixelSize(12);
        font.setBold(i == m_conditionBar->currentIndex());
        buttons[i]->setFont(font);
    }
}

QString DialSettingTab::conditionName(const RadioGroup *group) const
{
    // Same order as conditionGroups; a group outside that list gets a placeholder text instead of
    // a name.
    static const char *const kNameKeys[] = {"strContMoist", "strLoad",      "strShockLoad", "strAmbTemp",
                                            "strShaftOri",  "strReplenish", "strRotOR"};
    const int index = static_cast<int>(conditionGroups().indexOf(const_cast<RadioGroup *>(group)));
    if (index < 0)
        return QStringLiteral("OpCondStr not found");
    return translated(kNameKeys[index]);
}

QString DialSettingTab::conditionItemText(RadioGroup *group)
{
    if (group->count() == 0)
        return QStringLiteral("?");
    const int chosen = group->currentIndex();
    // A choice of -1 or one past the end is moved to the nearest item without a signal, e.g. -1
    // becomes item 0.
    const int corrected = std::clamp(chosen, 0, group->count() - 1);
    if (corrected != chosen) {
        const QSignalBlocker quiet(group); // correcting the display starts no calculation
        group->setCurrentIndex(corrected);
    }
    return group->itemText(corrected);
}

void DialSettingTab::updateConditionCaptions()
{
    const QList<RadioGroup *> groups = conditionGroups();
    // Page i belongs to conditionGroups()[i].
    for (int i = 0; i < groups.size(); ++i)
        m_conditionBar->setItemText(i, conditionName(groups[i]) + QStringLiteral(": ") +
                                           conditionItemText(groups[i]));
    fitConditionCaptions();
}

void DialSettingTab::fitConditionCaptions()
{
    // The open group's row of choices is as high as its line of text, fallback fonts included (Thai's
    // marks reach above and below Latin lines), so that it shows whole without a scroll bar. The
    // captions share what is left of the bar: each as high as its line and a few pixels more, so that
    // the rule drawn along the top of the next caption runs clear of descenders and lower marks.
    constexpr int kDesignedHeight = 16, kClearance = 4, kRowClearance = 2, kRowTop = 1;
    // Measured in bold, since the open caption is drawn bold.
    const auto lineHeight = [](const QWidget *widget, const QString &text) {
        QFont bold = widget->font();
        bold.setBold(true);
        return QFontMetrics(bold).boundingRect(text).height();
    };
    int rowHeight = 0;
    for (RadioGroup *group : conditionGroups()) {
        // All items are measured as one line; the row is never lower than the style's radio
        // indicator.
        const int height = std::max(lineHeight(group, group->items().join(u' ')) + kRowClearance,
                                    group->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight));
        group->setRowHeight(height, kRowTop);
        // Keeps the tallest row, its top offset included.
        rowHeight = std::max(rowHeight, kRowTop + height);
    }
    const QList<QAbstractButton *> captions = conditionCaptions(m_conditionBar);
    if (captions.isEmpty())
        return;
    int height = kDesignedHeight;
    for (const QAbstractButton *caption : captions)
        height = std::max(height, lineHeight(caption, caption->text()) + kClearance);
    // Example: a bar 200 px high, rows of 23 px and seven captions leave 25 px each. With 20 px
    // needed the captions get 20; with only 12 px of room they get the designed 16. height starts
    // at 16, so the clamp bounds are always in order.
    const int room = (m_conditionBar->height() - rowHeight) / static_cast<int>(captions.size());
    height = std::clamp(room, kDesignedHeight, height);
    for (QAbstractButton *caption : captions)
        caption->setFixedHeight(height);
}

void DialSettingTab::onConditionChanged(RadioGroup *group)
{
    const int page = static_cast<int>(conditionGroups().indexOf(group));
    const int chosen = group->currentIndex();
    // Here an index of -1 shows as "?", and unlike conditionItemText nothing is corrected.
    m_conditionBar->setItemText(page, conditionName(group) + QStringLiteral(": ") +
                                          (chosen < 0 ? QStringLiteral("?") : group->itemText(chosen)));
    emit inputChanged();
}

void DialSettingTab::activate()
{
    if (m_method == CalcMethod::V2) {
        // Each V2 fixed input gets its set value and is disabled; these changes reach the handlers
        // and emit inputChanged.
        for (const FixedInput &fixed : kV2FixedInputs) {
            RadioGroup *group = choiceControl(*fixed.field);
            group->setCurrentIndex(fixed.value);
            group->setEnabled(false);
        }
    }
    updateConditionCaptions();
    // The toolbox reports only a real change of group: an already open first group is handled here.
    if (m_conditionBar->currentIndex() == 0)
        onConditionGroupOpened();
    else
        m_conditionBar->setCurrentIndex(0);
    // Run once by hand to bring picture, panel, heading and names into line with the chosen model.
    onLubricatorChanged();
}

void DialSettingTab::focusFirstInput()
{
    m_speed->setFocus();
    m_bore->setFocus();
}

void DialSettingTab::setUnitSystem(UnitSystem units)
{
    m_units = units;
    // The band words are padded using pixel widths in the bearing temperature group's font.
    const QStringList words{translated("strLow"), translated("strNormal"), translated("strHigh"),
                            translated("strVeryHigh")};
    const QFontMetrics metrics(m_bearingTemperature->font());
    const QStringList labels =
        paddedBandLabels(words, [&metrics](const QString &text) { return metrics.horizontalAdvance(text); });
    // Rebuilding the lists must not count as choosing in them.
    const QSignalBlocker quietBands(m_bearingTemperature);
    const QSignalBlocker quietAmbient(m_ambientTemperature);
    const QString unit = units == UnitSystem::SI ? celsiusLabel() : fahrenheitLabel();
    m_gpUnitLabel->setText(massUnitLabel(units));
    m_qfUnitLabel->setText(feedRateUnit(units));
    // The band index carries over, and -1 becomes the first band.
    const int band = std::max(0, m_bearingTemperature->currentIndex());
    m_bearingTemperature->setItems(bandItems(units, labels, translated("strTo"), unit));
    m_bearingTemperature->setCurrentIndex(band);
    const QStringList ambient =
        ambientItems(units, translated("strBelow"), translated("strAverage"), translated("strAbove"), unit);
    // Only the texts are replaced; the ambient choice and the item count stay.
    for (int i = 0; i < ambient.size(); ++i)
        m_ambientTemperature->setItemText(i, ambient[i]);
    fitConditionCaptions(); // the ambient row's new texts
    const int page = static_cast<int>(conditionGroups().indexOf(m_ambientTemperature));
    const int chosen = m_ambientTemperature->currentIndex();
    // The ambient group's signal is blocked, so onConditionChanged does not run; the caption keeps
    // its name before ": " and gets the new choice text by hand.
    m_conditionBar->setItemText(
        page, textBefore(m_conditionBar->itemText(page), QStringLiteral(": ")) + QStringLiteral(": ") +
                  (chosen < 0 ? QStringLiteral("?") : m_ambientTemperature->itemText(chosen)));
    updateAccessibleNames();
}

void DialSettingTab::retranslate()
{
    m_bearingBasicsBox->setTitle(translated("strBrgBasic"));
    m_dimensionsBox->setTitle(translated("strBrgDim"));
    m_bearingType->setTitle(translated("strBrgType"));
    if (m_method == CalcMethod::V2) {
        m_bearingType->setItemText(0, translated("strBrgType0_v2"));
        m_bearingType->setItemText(1, translated("strBrgType1_v2"));
        m_bearingType->setItemText(2, translated("strBrgType2_v2"));
    }
    m_bearingType->setToolTip(bearingTypeHint(m_method));

    m_greaseBox->setTitle(translated("strGrease"));
    // Only the first grease item has a translated word; the other items keep their texts.
    m_grease->setItemText(0, translated("strUnspecified"));
    m_lubricatorBox->setTitle(translated("strLubricator"));

    m_powerSource->setTitle(translated("strPowerSource"));
    // The power source choice carries over to the new words, limited to the new last item.
    setItemList(m_powerSource, "strPowerSourceItems");
    m_outlets->setTitle(translated("strOutlets"));

    m_conditionsBox->setTitle(translated("strOpCond"));
    m_speedLabel->setText(translated("strSpeed"));
    m_operatingHoursLabel->setText(translated("strOpHrs"));
    m_operatingHoursUnitLabel->setText(translated("strOpHrsUnit"));
    m_bearingTemperature->setTitle(translated("strBrgOpTemp"));

    const std::pair<RadioGroup *, const char *> itemLists[] = {
        {m_contamination, "strContMoistItems"}, {m_load, "strLoadItems"},
        {m_shockLoad, "strShockLoadItems"},     {m_shaftOrientation, "strShaftOriItems"},
        {m_replenishment, "strReplenishItems"}, {m_outerRingRotation, "strRotORItems"}};
    for (const auto &[group, key] : itemLists)
        setItemList(group, key);
    // Run after the lists are rebuilt, since the captions quote the chosen item texts.
    updateConditionCaptions();

    m_resultsBox->setTitle(translated("strResults"));
    m_tfLabel->setText(expandLineBreak(translated("strTf")));
    m_tfUnitLabel->setText(translated("strUnitTf"));
    m_tfcorrLabel->setText(expandLineBreak(translated("strTcorr")));
    m_tfcorrUnitLabel->setText(translated("strUnitTcorr"));
    m_gpLabel->setText(expandLineBreak(translated("strGp")));
    // Written from m_units, so the unit labels read the same after a language switch as after a
    // unit switch.
    m_gpUnitLabel->setText(massUnitLabel(m_units));
    m_qfLabel->setText(expandLineBreak(translated("strQf")));
    m_qfUnitLabel->setText(feedRateUnit(m_units));
    showModelHeading();
    updateAccessibleNames();
}

void DialSettingTab::showModelHeading()
{
    // The gas-driven dials carry the name of the lubricator family before the model.
    const Lubricator *model = findLubricator(static_cast<LubricatorModel>(m_lubricator->currentIndex()));
    // An unknown model, or a family not named in headings, shows the model name alone.
    m_modelHeading->setText(model != nullptr && namedInHeading(model->family)
                                ? translated("strDflxDS") + u' ' + modelName(m_model)
                                : modelName(m_model));
}

void DialSettingTab::setFontName(const QString &name)
{
    // Some boxes take the face themselves and pass it to their children; the dimensions box and
    // the power source panel pass it on only, and the lubricator box takes it for itself only.
    const auto ownFontAndChildren = [&name](QWidget *box) {
        applyFontName(box, name);
        applyFontToChildren(box, name);
    };
    ownFontAndChildren(m_bearingBasicsBox);
    applyFontToChildren(m_dimensionsBox, name);
    ownFontAndChildren(m_greaseBox);
    applyFontName(m_lubricatorBox, name);
    applyFontName(m_lubricator, name);
    applyFontToChildren(m_kgs1000Panel, name);
    ownFontAndChildren(m_conditionsBox);

    applyFontName(m_conditionBar, name);
    const QList<QAbstractButton *> captions = conditionCaptions(m_conditionBar);
    const QList<RadioGroup *> groups = conditionGroups();
    // Each condition group, its caption and its children take the face one by one.
    for (int i = 0; i < groups.size(); ++i) {
        applyFontName(groups[i], name);
        if (i < captions.size())
            applyFontName(captions[i], name);
        applyFontToChildren(groups[i], name);
    }

    fitConditionCaptions(); // another face, other heights

    ownFontAndChildren(m_resultsBox);
    applyFontName(m_notes, name);
    // The badge sets its own face through its own method.
    m_badge->setFontName(name);
}

QString DialSettingTab::fontFamily() const
{
    // The basics box takes the face in setFontName, so its family is the last one set.
    return m_bearingBasicsBox->font().family();
}
