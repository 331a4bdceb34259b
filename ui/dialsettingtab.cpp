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
#include <QToolBox>
#include <utility>

namespace {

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
    for (const auto &[input, control] : controls) {
        if (&input == &field)
            return control;
    }
    return nullptr;
}

QList<QAbstractButton *> conditionCaptions(const QToolBox *bar)
{
    return bar->findChildren<QAbstractButton *>(QStringLiteral("qt_toolbox_toolboxbutton"));
}

} // namespace

DialSettingTab::DialSettingTab(CalcMethod method, QWidget *parent) : QWidget(parent), m_method(method)
{
    setObjectName(QStringLiteral("tabRelubra"));
    setupBands();
    if (m_method == CalcMethod::V2) {
        rgBrgType->setItems({QStringLiteral("Radial ball"), QStringLiteral("CRB/NRB/TXB"),
                             QStringLiteral("SRB/TRB/Thrust BB")});
        rgBrgType->setCurrentIndex(0);
        // The list is refilled with the two KGS dials; the KGS 125 stays chosen as in the other method.
        rgLubricator->setItems(lubricatorItems(m_method));
        rgLubricator->setCurrentIndex(1);
    }
    imgUnit->setPixmap(pictureByNumber(lubricatorOf(m_model).picture, devicePixelRatioF()));
    pnKGS1000->hide();
    connectInputs();
    setupKeyboardAccess();
    updateReplenishAvailability();
}

void DialSettingTab::connectInputs()
{
    for (QSpinBox *spin : {spedBore, spedD, spedB, spedSpeed, spedOpHrs})
        connect(spin, &QSpinBox::valueChanged, this, &DialSettingTab::inputChanged);
    connect(rgBrgOpTemp, &RadioGroup::currentIndexChanged, this, &DialSettingTab::inputChanged);
    connect(rgBrgType, &RadioGroup::currentIndexChanged, this, &DialSettingTab::onBearingTypeChanged);
    connect(rgGreaseType, &RadioGroup::currentIndexChanged, this, &DialSettingTab::onGreaseChanged);
    connect(rgLubricator, &RadioGroup::currentIndexChanged, this, &DialSettingTab::onLubricatorChanged);
    connect(rgPowerSource, &RadioGroup::currentIndexChanged, this, &DialSettingTab::onPowerSourceChanged);
    connect(rgOutlets, &RadioGroup::currentIndexChanged, this, &DialSettingTab::inputChanged);
    for (RadioGroup *group : conditionGroups())
        connect(group, &RadioGroup::currentIndexChanged, this, [this, group] { onConditionChanged(group); });
    connect(ocOpCond, &QToolBox::currentChanged, this, &DialSettingTab::onConditionGroupOpened);
    imgUnit->installEventFilter(this);
}

bool DialSettingTab::eventFilter(QObject *watched, QEvent *event)
{
    if (handleConditionCaptionKey(watched, event))
        return true;
    if (watched == imgUnit) {
        // A click is a left press and a left release both on the picture: a press begun elsewhere or a
        // release dragged off the picture is the user changing their mind.
        if (event->type() == QEvent::MouseButtonPress) {
            m_picturePressed = static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const bool clicked = std::exchange(m_picturePressed, false) &&
                                 mouse->button() == Qt::LeftButton &&
                                 imgUnit->rect().contains(mouse->position().toPoint());
            if (clicked)
                emit pictureClicked();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QList<RadioGroup *> DialSettingTab::conditionGroups() const
{
    return {rgContMoist, rgLoad, rgShockLoad, rgAmbTemp, rgShaftOri, rgReplenish, rgRotOR};
}

std::array<RadioGroup *, 8> DialSettingTab::explainedInputs() const
{
    return {rgContMoist, rgLoad, rgShockLoad, rgBrgOpTemp, rgShaftOri, rgAmbTemp, rgReplenish, rgRotOR};
}

QString DialSettingTab::bearingTemperatureTitle() const
{
    return withoutMnemonic(rgBrgOpTemp->title()); // it names a condition item on another tab
}

CalcInput DialSettingTab::currentInput() const
{
    CalcInput in;
    for (const InputField &field : kInputFields) {
        if (const QSpinBox *spin = numberControl(field))
            field.set(in, spin->value());
        else if (const RadioGroup *group = choiceControl(field))
            field.set(in, group->currentIndex());
    }
    in.Lubricator = m_model;
    in.Units = m_units;
    in.Method = m_method;
    return in;
}

QSpinBox *DialSettingTab::numberControl(const InputField &field) const
{
    const std::pair<const InputField &, QSpinBox *> numbers[] = {
        {inputFieldOf<&CalcInput::Bore_mm>(), spedBore},
        {inputFieldOf<&CalcInput::D_mm>(), spedD},
        {inputFieldOf<&CalcInput::B_mm>(), spedB},
        {inputFieldOf<&CalcInput::Speed>(), spedSpeed},
        {inputFieldOf<&CalcInput::OpHours>(), spedOpHrs}};
    return controlFor(numbers, field);
}

RadioGroup *DialSettingTab::choiceControl(const InputField &field) const
{
    const std::pair<const InputField &, RadioGroup *> choices[] = {
        {inputFieldOf<&CalcInput::Type>(), rgBrgType},
        {inputFieldOf<&CalcInput::Grease>(), rgGreaseType},
        {inputFieldOf<&CalcInput::Lubricator>(), rgLubricator},
        {inputFieldOf<&CalcInput::PowerSource>(), rgPowerSource},
        {inputFieldOf<&CalcInput::Outlets>(), rgOutlets},
        {inputFieldOf<&CalcInput::BrgOpTemp>(), rgBrgOpTemp},
        {inputFieldOf<&CalcInput::ContMoist>(), rgContMoist},
        {inputFieldOf<&CalcInput::Load>(), rgLoad},
        {inputFieldOf<&CalcInput::ShockLoad>(), rgShockLoad},
        {inputFieldOf<&CalcInput::Ambient>(), rgAmbTemp},
        {inputFieldOf<&CalcInput::ShaftOrientation>(), rgShaftOri},
        {inputFieldOf<&CalcInput::Replenishment>(), rgReplenish},
        {inputFieldOf<&CalcInput::RotOR>(), rgRotOR}};
    return controlFor(choices, field);
}

void DialSettingTab::setInput(const InputField &field, int value)
{
    if (QSpinBox *spin = numberControl(field)) {
        spin->setValue(value);
    } else if (RadioGroup *group = choiceControl(field)) {
        group->setCurrentIndex(std::clamp(value, 0, group->count() - 1));
        if (group == rgGreaseType)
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
    for (const InputField &field : kInputFields) {
        if (field.get(before) != field.get(after)) {
            emit inputChanged();
            return;
        }
    }
}

void DialSettingTab::showResult(const CalcResult &r, bool complete)
{
    if (m_method == CalcMethod::V2)
        setTextColour(spedBore, r.BoreWarning ? Qt::red : Qt::black);
    setTextColour(spedSpeed, r.LowSpeed ? Qt::red : Qt::black);

    const bool visible = !r.ResultsHidden;
    for (QWidget *w : std::initializer_list<QWidget *>{labTf, edTf, labUnitTf, labTcorr, edTfcorr,
                                                       labUnitTcorr, labGp, edGp, labUnitGp})
        w->setVisible(visible);
    for (QWidget *w : {edTf, edTfcorr, edGp, edQf})
        setStrikeOut(w, r.LowSpeed);
    keepCaretAtEnd();

    if (!complete)
        return; // the results keep their texts until the first full calculation
    const QLocale locale = QLocale::system();
    edBore_in->setText(formatNumber(r.Bore_in, 2, locale));
    edD_in->setText(formatNumber(r.D_in, 2, locale));
    edB_in->setText(formatNumber(r.B_in, 2, locale));
    edTf->setText(r.TfText);
    edTfcorr->setText(r.TfcorrText);
    edGp->setText(r.GpText);
    edQf->setText(r.QfText);
    setTextColour(edTf, QColor::fromRgb(r.TfColour));
    setTextColour(edTfcorr, QColor::fromRgb(r.TfcorrColour));
    edQf->setToolTip(r.QfHint);
    pbDS->display(r.Dial);
    imgDial->display(r.Dial);
    memoNotes->setPlainText(r.Notes.join(QLatin1Char('\n')));
    showDialNames();
}

void DialSettingTab::keepCaretAtEnd()
{
    // The user typing a bore or a speed goes on typing after the last digit, with nothing selected that
    // the next key would replace, however the calculation left the field.
    for (QSpinBox *spin : {spedBore, spedSpeed}) {
        if (!spin->hasFocus())
            continue;
        if (auto *edit = spin->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly)) {
            edit->deselect();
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
    if (!typeFeedsFromSide(rgBrgType->currentIndex())) {
        rgReplenish->setEnabled(true);
        return;
    }
    rgReplenish->setCurrentIndex(kReplenishmentFromSide);
    rgReplenish->setEnabled(false);
}

void DialSettingTab::updateLubricatorAvailability()
{
    const int grease = rgGreaseType->currentIndex();
    for (int model = 0; model < rgLubricator->count(); ++model)
        rgLubricator->setItemEnabled(model,
                                     !greaseExcludesLubricator(grease, static_cast<LubricatorModel>(model)));
}

void DialSettingTab::onGreaseChanged()
{
    updateLubricatorAvailability();
    emit inputChanged();
}

void DialSettingTab::onLubricatorChanged()
{
    const int model = rgLubricator->currentIndex();
    m_model = static_cast<LubricatorModel>(model);
    imgUnit->setPixmap(pictureByNumber(lubricatorOf(m_model).picture, devicePixelRatioF()));
    pnKGS1000->setVisible(!lubricatorOf(m_model).powerSources.empty());
    showModelHeading();
    updateAccessibleNames(); // the picture names the model
    rgGreaseType->setItemEnabled(kGreaseRobux, !greaseExcludesLubricator(kGreaseRobux, m_model));
    emit inputChanged();
}

void DialSettingTab::onPowerSourceChanged()
{
    {
        const QSignalBlocker quiet(rgOutlets); // the new outlet list is part of this change, not one more
        rgOutlets->setItems(outletItems(rgPowerSource->currentIndex()));
        rgOutlets->setColumns(3);
        rgOutlets->setCurrentIndex(0);
    }
    emit inputChanged();
}

QStringList DialSettingTab::outletItems(int powerSource)
{
    QStringList outlets;
    for (int choice = 0; choice < outletCount(powerSource); ++choice)
        outlets << QString::number(outletNumber(powerSource, choice));
    return outlets;
}

void DialSettingTab::onConditionGroupOpened()
{
    const auto buttons = conditionCaptions(ocOpCond);
    for (int i = 0; i < buttons.size(); ++i) {
        QFont font = buttons[i]->font();
        font.setPixelSize(12);
        font.setBold(i == ocOpCond->currentIndex());
        buttons[i]->setFont(font);
    }
}

QString DialSettingTab::conditionName(const RadioGroup *group) const
{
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
    for (int i = 0; i < groups.size(); ++i)
        ocOpCond->setItemText(i,
                              conditionName(groups[i]) + QStringLiteral(": ") + conditionItemText(groups[i]));
    fitConditionCaptions();
}

void DialSettingTab::fitConditionCaptions()
{
    // Each caption is as high as its script's marks need, so that the rule above it runs clear of them
    // (Thai's marks reach above and below Latin lines); the open group takes what is left of the bar.
    constexpr int kDesignedHeight = 16;
    const QList<QAbstractButton *> captions = conditionCaptions(ocOpCond);
    int height = kDesignedHeight;
    for (const QAbstractButton *caption : captions) {
        QFont bold = caption->font();
        bold.setBold(true);
        // The line's height with the fonts that draw this text, fallbacks included.
        height = std::max(height, QFontMetrics(bold).boundingRect(caption->text()).height() + 1);
    }
    for (QAbstractButton *caption : captions)
        caption->setFixedHeight(height);
}

void DialSettingTab::onConditionChanged(RadioGroup *group)
{
    const int page = static_cast<int>(conditionGroups().indexOf(group));
    const int chosen = group->currentIndex();
    ocOpCond->setItemText(page, conditionName(group) + QStringLiteral(": ") +
                                    (chosen < 0 ? QStringLiteral("?") : group->itemText(chosen)));
    emit inputChanged();
}

void DialSettingTab::activate()
{
    if (m_method == CalcMethod::V2) {
        for (const FixedInput &fixed : kV2FixedInputs) {
            RadioGroup *group = choiceControl(*fixed.field);
            group->setCurrentIndex(fixed.value);
            group->setEnabled(false);
        }
    }
    updateConditionCaptions();
    // The toolbox reports only a real change of group: an already open first group is handled here.
    if (ocOpCond->currentIndex() == 0)
        onConditionGroupOpened();
    else
        ocOpCond->setCurrentIndex(0);
    onLubricatorChanged();
}

void DialSettingTab::focusFirstInput()
{
    spedSpeed->setFocus();
    spedBore->setFocus();
}

void DialSettingTab::setUnitSystem(UnitSystem units)
{
    m_units = units;
    const QStringList words{translated("strLow"), translated("strNormal"), translated("strHigh"),
                            translated("strVeryHigh")};
    const QFontMetrics metrics(rgBrgOpTemp->font());
    const QStringList labels =
        paddedBandLabels(words, [&metrics](const QString &text) { return metrics.horizontalAdvance(text); });
    // Rebuilding the lists must not count as choosing in them.
    const QSignalBlocker quietBands(rgBrgOpTemp);
    const QSignalBlocker quietAmbient(rgAmbTemp);
    const QString unit = units == UnitSystem::SI ? celsiusLabel() : fahrenheitLabel();
    labUnitGp->setText(massUnitLabel(units));
    labUnitQf->setText(massUnitLabel(units) + QStringLiteral("/ ") + translated("strDay"));
    const int band = std::max(0, rgBrgOpTemp->currentIndex());
    rgBrgOpTemp->setItems(bandItems(units, labels, translated("strTo"), unit));
    rgBrgOpTemp->setCurrentIndex(band);
    const QStringList ambient =
        ambientItems(units, translated("strBelow"), translated("strAverage"), translated("strAbove"), unit);
    for (int i = 0; i < ambient.size(); ++i)
        rgAmbTemp->setItemText(i, ambient[i]);
    const int page = static_cast<int>(conditionGroups().indexOf(rgAmbTemp));
    const int chosen = rgAmbTemp->currentIndex();
    ocOpCond->setItemText(page, textBefore(ocOpCond->itemText(page), QStringLiteral(": ")) +
                                    QStringLiteral(": ") +
                                    (chosen < 0 ? QStringLiteral("?") : rgAmbTemp->itemText(chosen)));
    updateAccessibleNames();
}

void DialSettingTab::retranslate()
{
    gbBrgBasic->setTitle(translated("strBrgBasic"));
    gbBrgDim->setTitle(translated("strBrgDim"));
    rgBrgType->setTitle(translated("strBrgType"));
    if (m_method == CalcMethod::V2) {
        rgBrgType->setItemText(0, translated("strBrgType0_v2"));
        rgBrgType->setItemText(1, translated("strBrgType1_v2"));
        rgBrgType->setItemText(2, translated("strBrgType2_v2"));
    }
    rgBrgType->setToolTip(bearingTypeHint(m_method));

    gbGreaseType->setTitle(translated("strGrease"));
    rgGreaseType->setItemText(0, translated("strUnspecified"));
    gbLubricator->setTitle(translated("strLubricator"));

    rgPowerSource->setTitle(translated("strPowerSource"));
    setItemList(rgPowerSource, "strPowerSourceItems");
    rgOutlets->setTitle(translated("strOutlets"));

    gbOpCond->setTitle(translated("strOpCond"));
    labSpeed->setText(translated("strSpeed"));
    labOpHrs->setText(translated("strOpHrs"));
    labOpHrsUnit->setText(translated("strOpHrsUnit"));
    rgBrgOpTemp->setTitle(translated("strBrgOpTemp"));

    const std::pair<RadioGroup *, const char *> itemLists[] = {
        {rgContMoist, "strContMoistItems"}, {rgLoad, "strLoadItems"},
        {rgShockLoad, "strShockLoadItems"}, {rgShaftOri, "strShaftOriItems"},
        {rgReplenish, "strReplenishItems"}, {rgRotOR, "strRotORItems"}};
    for (const auto &[group, key] : itemLists)
        setItemList(group, key);
    updateConditionCaptions();

    gbResults->setTitle(translated("strResults"));
    labTf->setText(expandLineBreak(translated("strTf")));
    labUnitTf->setText(translated("strUnitTf"));
    labTcorr->setText(expandLineBreak(translated("strTcorr")));
    labUnitTcorr->setText(translated("strUnitTcorr"));
    labGp->setText(expandLineBreak(translated("strGp")));
    labUnitGp->setText(massUnitLabel(m_units));
    labQf->setText(expandLineBreak(translated("strQf")));
    labUnitQf->setText(massUnitLabel(m_units) + u'/' + translated("strDay"));
    showModelHeading();
    updateAccessibleNames();
}

void DialSettingTab::showModelHeading()
{
    // The gas-driven dials carry the name of the lubricator family before the model.
    const Lubricator *model = findLubricator(static_cast<LubricatorModel>(rgLubricator->currentIndex()));
    labSystem->setText(model != nullptr && namedInHeading(model->family)
                           ? translated("strDflxDS") + u' ' + modelName(m_model)
                           : modelName(m_model));
}

void DialSettingTab::setFontName(const QString &name)
{
    const auto ownFontAndChildren = [&name](QWidget *box) {
        applyFontName(box, name);
        applyFontToChildren(box, name);
    };
    ownFontAndChildren(gbBrgBasic);
    applyFontToChildren(gbBrgDim, name);
    ownFontAndChildren(gbGreaseType);
    applyFontName(gbLubricator, name);
    applyFontName(rgLubricator, name);
    applyFontToChildren(pnKGS1000, name);
    ownFontAndChildren(gbOpCond);

    applyFontName(ocOpCond, name);
    const QList<QAbstractButton *> captions = conditionCaptions(ocOpCond);
    const QList<RadioGroup *> groups = conditionGroups();
    for (int i = 0; i < groups.size(); ++i) {
        applyFontName(groups[i], name);
        if (i < captions.size())
            applyFontName(captions[i], name);
        applyFontToChildren(groups[i], name);
    }

    ownFontAndChildren(gbResults);
    applyFontName(memoNotes, name);
    pbDS->setFontName(name);
}

QString DialSettingTab::fontFamily() const
{
    return gbBrgBasic->font().family();
}
