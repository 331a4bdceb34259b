#include "ui/radiogroup.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QRadioButton>

RadioGroup::RadioGroup(const QString &title, QWidget *parent)
    : QGroupBox(title, parent), m_buttons(new QButtonGroup(this)), m_grid(new QGridLayout(this))
{
    m_grid->setContentsMargins(4, 2, 2, 2);
    m_grid->setHorizontalSpacing(4);
    m_grid->setVerticalSpacing(0);
    connect(m_buttons, &QButtonGroup::idToggled, this, &RadioGroup::onToggled);
}

void RadioGroup::setItems(const QStringList &items)
{
    // An item that had the window's focus hands it to its successor at the same place: a list rebuilt
    // for a new language or unit system must not drop the keyboard user out of the window.
    int focused = -1;
    if (auto *focus = qobject_cast<QRadioButton *>(window()->focusWidget()))
        focused = static_cast<int>(m_items.indexOf(focus));
    m_index = -1;
    for (QRadioButton *button : std::as_const(m_items)) {
        m_buttons->removeButton(button);
        delete button; // owned by this group through the layout's parent
    }
    m_items.clear();
    for (qsizetype i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], this);
        button->setObjectName(objectName() + QStringLiteral("_item%1").arg(i));
        m_buttons->addButton(button, static_cast<int>(i));
        m_items.append(button);
        paintItemText(button);
        // Shown now, not only when the layout gets round to it: an item made while the group is on
        // screen is at once a place for the focus.
        button->show();
    }
    relayout();
    updateTabStop();
    if (focused >= 0 && !m_items.isEmpty())
        m_items[std::min(focused, count() - 1)]->setFocus(Qt::OtherFocusReason);
}

QStringList RadioGroup::items() const
{
    QStringList texts;
    for (const QRadioButton *button : m_items)
        texts << button->text();
    return texts;
}

int RadioGroup::count() const
{
    return static_cast<int>(m_items.size());
}

void RadioGroup::setCurrentIndex(int index)
{
    if (index < -1 || index >= count())
        index = -1;
    if (index == m_index)
        return;
    if (index == -1) {
        // An exclusive group cannot uncheck its last button.
        m_buttons->setExclusive(false);
        m_items[m_index]->setChecked(false);
        m_buttons->setExclusive(true);
        m_index = -1;
        updateTabStop();
        emit currentIndexChanged(-1);
        return;
    }
    m_items[index]->setChecked(true); // onToggled records it and fires currentIndexChanged
}

void RadioGroup::onToggled(int id, bool checked)
{
    if (!checked || id == m_index)
        return;
    m_index = id;
    updateTabStop();
    emit currentIndexChanged(id);
}

void RadioGroup::setColumns(int columns)
{
    m_columns = std::max(1, columns);
    relayout();
}

void RadioGroup::setItemEnabled(int index, bool enabled)
{
    if (QRadioButton *b = button(index))
        b->setEnabled(enabled);
    updateTabStop();
}

void RadioGroup::updateTabStop()
{
    // Tab stops at the chosen item only, or at the first enabled one while none is chosen, as in every
    // radio group on the desktop; the arrow keys move between the items.
    QRadioButton *stop = button(m_index);
    if (stop == nullptr || !stop->isEnabledTo(this)) {
        stop = nullptr;
        for (QRadioButton *item : std::as_const(m_items)) {
            if (item->isEnabledTo(this)) {
                stop = item;
                break;
            }
        }
    }
    for (QRadioButton *item : std::as_const(m_items))
        item->setFocusPolicy(item == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

bool RadioGroup::isItemEnabled(int index) const
{
    const QRadioButton *b = button(index);
    return b && b->isEnabled();
}

QString RadioGroup::itemText(int index) const
{
    const QRadioButton *b = button(index);
    return b ? b->text() : QString();
}

void RadioGroup::setItemText(int index, const QString &text)
{
    if (QRadioButton *b = button(index))
        b->setText(text);
}

QRadioButton *RadioGroup::button(int index) const
{
    return index >= 0 && index < count() ? m_items[index] : nullptr;
}

void RadioGroup::setRowHeight(int pixels, int topOffset)
{
    m_rowHeight = pixels;
    m_grid->setContentsMargins(2, topOffset, 2, 0);
    relayout();
}

void RadioGroup::relayout()
{
    // Items run down the columns, as many rows as the longest column needs.
    const int rows = (count() + m_columns - 1) / m_columns;
    for (int i = 0; i < count(); ++i) {
        m_grid->removeWidget(m_items[i]);
        m_grid->addWidget(m_items[i], rows ? i % rows : 0, rows ? i / rows : 0);
        if (m_rowHeight > 0)
            m_items[i]->setFixedHeight(m_rowHeight);
    }
    for (int r = 0; r < m_grid->rowCount(); ++r)
        m_grid->setRowStretch(r, m_rowHeight > 0 ? 0 : 1);
    if (m_rowHeight > 0)
        m_grid->setRowStretch(rows, 1);
}

void RadioGroup::setBorderless(bool borderless)
{
    m_borderless = borderless;
    update();
}

void RadioGroup::setFrameless()
{
    m_frameless = true;
    setBorderless(true);
    setContentsMargins(0, 0, 0, 0);
}

// The group box adds the style's frame to its items' size; a frameless group is its items' size.
QSize RadioGroup::minimumSizeHint() const
{
    return m_frameless ? m_grid->minimumSize() : QGroupBox::minimumSizeHint();
}

QSize RadioGroup::sizeHint() const
{
    return m_frameless ? m_grid->sizeHint() : QGroupBox::sizeHint();
}

void RadioGroup::changeEvent(QEvent *event)
{
    QGroupBox::changeEvent(event); // measures the frame anew for a new font or style
    if (m_frameless)
        setContentsMargins(0, 0, 0, 0);
}

void RadioGroup::paintEvent(QPaintEvent *event)
{
    if (!m_borderless)
        QGroupBox::paintEvent(event);
}

void RadioGroup::setItemTextColour(const QColor &colour)
{
    m_itemColour = colour;
    for (QRadioButton *item : std::as_const(m_items))
        paintItemText(item);
}

void RadioGroup::paintItemText(QRadioButton *item) const
{
    if (!m_itemColour)
        return;
    QPalette palette = item->palette();
    palette.setColor(QPalette::WindowText, *m_itemColour);
    palette.setColor(QPalette::ButtonText, *m_itemColour);
    item->setPalette(palette);
}
