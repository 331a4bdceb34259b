// The Dial Setting tab for the keyboard and the screen reader: the names of its controls in the
// current language, the buddies of its captions, and the condition bar's captions worked by keys.

#include "text/stringtable.h"
#include "text/texttools.h"
#include "ui/dialsettingtab.h"
#include "ui/dialwidgets.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolBox>

namespace {

// A caption as one line without its mnemonic, as a screen reader says it.
QString spoken(const QString &caption)
{
    return withoutMnemonic(caption).replace(u'\n', u' ').simplified();
}

QString withUnit(const QString &name, const QString &unit)
{
    return unit.isEmpty() ? name : name + QStringLiteral(", ") + unit.simplified();
}

QList<QAbstractButton *> captionsOf(const QToolBox *bar)
{
    return bar->findChildren<QAbstractButton *>(QStringLiteral("qt_toolbox_toolboxbutton"));
}

} // namespace

void DialSettingTab::setupKeyboardAccess()
{
    // Each caption leads to its field: Alt with its mnemonic goes there, and a screen reader names
    // the field by it where no name of its own is set.
    const std::pair<const char *, QWidget *> buddies[] = {{"labBore", m_bore},
                                                          {"labDe", m_outerDiameter},
                                                          {"labB", m_width},
                                                          {"labSpeed", m_speed},
                                                          {"labOpHrs", m_operatingHours}};
    for (const auto &[name, field] : buddies) {
        if (auto *caption = findChild<QLabel *>(QLatin1String(name)))
            caption->setBuddy(field);
    }
    // The sections' captions take the focus: Space or Enter opens a section, the arrow keys go from
    // caption to caption. The scroll areas around the sections are no stops of their own.
    for (QAbstractButton *caption : captionsOf(m_conditionBar)) {
        caption->setFocusPolicy(Qt::StrongFocus);
        caption->installEventFilter(this);
    }
    for (QScrollArea *area : m_conditionBar->findChildren<QScrollArea *>())
        area->setFocusPolicy(Qt::NoFocus);
    m_conditionBar->setFocusPolicy(Qt::NoFocus);
}

bool DialSettingTab::handleConditionCaptionKey(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::FocusIn && type != QEvent::FocusOut)
        return false;
    const QList<QAbstractButton *> captions = captionsOf(m_conditionBar);
    const int at = static_cast<int>(captions.indexOf(qobject_cast<QAbstractButton *>(watched)));
    if (at < 0)
        return false;
    if (type != QEvent::KeyPress) {
        // The style draws no focus on these captions: the one with the keyboard is underlined in the
        // highlight colour.
        QAbstractButton *caption = captions[at];
        const bool focused = type == QEvent::FocusIn;
        QFont font = caption->font();
        font.setUnderline(focused);
        caption->setFont(font);
        QPalette palette = caption->parentWidget()->palette();
        if (focused)
            for (const QPalette::ColorRole role : {QPalette::ButtonText, QPalette::WindowText})
                palette.setColor(role, palette.color(QPalette::Highlight));
        caption->setPalette(palette);
        return false;
    }
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    const int last = static_cast<int>(captions.size()) - 1;
    int target = -1;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        captions[at]->click();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Left:
        target = at == 0 ? last : at - 1;
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        target = at == last ? 0 : at + 1;
        break;
    case Qt::Key_Home:
        target = 0;
        break;
    case Qt::Key_End:
        target = last;
        break;
    default:
        return false;
    }
    captions[target]->setFocus(Qt::TabFocusReason);
    return true;
}

void DialSettingTab::updateAccessibleNames()
{
    const QString mm = QStringLiteral("mm"), in = QStringLiteral("in");
    const std::tuple<QSpinBox *, QLineEdit *, const char *> dimensions[] = {
        {m_bore, m_boreInches, "strAccBore"},
        {m_outerDiameter, m_outerDiameterInches, "strAccOuterDia"},
        {m_width, m_widthInches, "strAccWidth"}};
    for (const auto &[spin, inches, key] : dimensions) {
        spin->setAccessibleName(withUnit(translated(key), mm));
        inches->setAccessibleName(withUnit(translated(key), in));
    }
    m_speed->setAccessibleName(withUnit(spoken(m_speedLabel->text()), QStringLiteral("rpm")));
    m_operatingHours->setAccessibleName(
        withUnit(spoken(m_operatingHoursLabel->text()), m_operatingHoursUnitLabel->text()));

    // Lists without a title of their own take the caption of the group they fill.
    m_grease->setAccessibleName(spoken(m_greaseBox->title()));
    m_lubricator->setAccessibleName(spoken(m_lubricatorBox->title()));
    for (RadioGroup *group : conditionGroups())
        group->setAccessibleName(conditionName(group));
    // The bands' words are padded with spaces to line up their ranges; a reader would say the padding.
    for (int i = 0; i < m_bearingTemperature->count(); ++i)
        m_bearingTemperature->button(i)->setAccessibleName(spoken(m_bearingTemperature->itemText(i)));
    m_conditionBar->setAccessibleName(translated("strCond"));

    const std::tuple<QLineEdit *, QLabel *, QLabel *> results[] = {
        {m_tf, m_tfLabel, m_tfUnitLabel},
        {m_tfcorr, m_tfcorrLabel, m_tfcorrUnitLabel},
        {m_gp, m_gpLabel, m_gpUnitLabel},
        {m_qf, m_qfLabel, m_qfUnitLabel}};
    for (const auto &[field, caption, unit] : results)
        field->setAccessibleName(withUnit(spoken(caption->text()), unit->text()));
    m_notes->setAccessibleName(translated("strAccNotes"));
    m_lubricatorPicture->setAccessibleName(withUnit(translated("strAccUnitPicture"), modelName(m_model)));
    m_lubricatorPicture->setAccessibleDescription(translated("strAccOpensAbout"));
    showDialNames();
}

void DialSettingTab::showDialNames()
{
    // The badge says what it shows; the picture says where its dial stands, or that it stands nowhere.
    const DialDisplay &dial = m_badge->dial();
    const QString shown = QString(dial.Text).replace(u'|', u' ').simplified();
    m_badge->setAccessibleName(shown.isEmpty()
                                   ? translated("strAccDialSetting")
                                   : translated("strAccDialSetting") + QStringLiteral(": ") + shown);
    m_badge->setAccessibleDescription(spoken(m_modelHeading->text()));
    const QString position = m_dial->crossed() || shown.isEmpty() ? translated("strAccNoPosition") : shown;
    m_dial->setAccessibleName(translated("strAccDialPicture") + QStringLiteral(": ") + position);
}
