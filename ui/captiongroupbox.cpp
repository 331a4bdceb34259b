/*
 * Paints the group box through the current style, as QGroupBox would, except that the stored
 * caption colour replaces the title colour.
 */
#include "ui/captiongroupbox.h"

#include <QStyleOptionGroupBox>
#include <QStylePainter>

CaptionGroupBox::CaptionGroupBox(const QString &title, const QColor &captionColour, QWidget *parent)
    : QGroupBox(title, parent), m_captionColour(captionColour)
{}

void CaptionGroupBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    // The option takes title, state, font and palette from the widget first, so only the caption
    // colour departs from a plain group box.
    initStyleOption(&option);
    // Styles take the caption's colour from one place or the other.
    option.textColor = m_captionColour;
    option.palette.setColor(QPalette::WindowText, m_captionColour);
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}
