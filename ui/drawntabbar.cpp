#include "ui/drawntabbar.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace {
const QColor kInactiveBackground(0xBC, 0xBC, 0xBC);
const QColor kInactiveText(0x20, 0x20, 0x20);
} // namespace

DrawnTabBar::DrawnTabBar(QWidget *parent) : QTabBar(parent)
{
    setDrawBase(false);
    setExpanding(false);
}

QString DrawnTabBar::drawnText(int index) const
{
    // A caption the language file leaves empty on purpose ("-" or "\"\"") is drawn empty.
    if (index < 0 || index >= count())
        return QString::number(index) + QStringLiteral("??");
    return tabText(index);
}

QFont DrawnTabBar::tabFont(bool active) const
{
    QFont f = font();
    f.setBold(active);
    return f;
}

QSize DrawnTabBar::tabSizeHint(int index) const
{
    const QString text = QLatin1Char(' ') + drawnText(index);
    auto known = m_sizes.constFind(text);
    if (known == m_sizes.cend()) {
        const QFontMetrics bold(tabFont(true));
        known = m_sizes.insert(
            text, QSize(bold.horizontalAdvance(text) + bold.averageCharWidth() * 2, bold.height() + 6));
    }
    return *known;
}

void DrawnTabBar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        m_sizes.clear();
    QTabBar::changeEvent(event);
}

void DrawnTabBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (int i = 0; i < count(); ++i) {
        const bool active = i == currentIndex();
        const QRect rect = tabRect(i);
        // The active tab sits on the window's own colour, which turns white while the window is printed.
        painter.fillRect(rect, active ? palette().color(QPalette::Window) : kInactiveBackground);
        painter.setFont(tabFont(active));
        painter.setPen(active ? QColor(Qt::black) : kInactiveText);
        const QFontMetrics metrics(painter.font());
        painter.drawText(rect.topLeft() + QPoint(0, 3 + metrics.ascent()), QLatin1Char(' ') + drawnText(i));
    }
    // With the keyboard on the bar the arrow keys turn the pages: the active tab shows that it has it.
    if (hasFocus() && currentIndex() >= 0) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = tabRect(currentIndex()).adjusted(2, 2, -2, -2);
        focus.backgroundColor = palette().color(QPalette::Window);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}
