/*
 * Group box whose caption is drawn in one fixed colour: paintEvent fills the style option as
 * usual, then puts the caption colour in both places a style may read before drawing.
 */
#include "TCaptionGroupBox.h"

#include <QStyleOptionGroupBox>
#include <QStylePainter>

TCaptionGroupBox::TCaptionGroupBox(const QString &title, const QColor &captionColour, QWidget *parent)
    : QGroupBox(title, parent), m_captionColour(captionColour)
{}

void TCaptionGroupBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    // Styles take the caption's colour from one place or the other.
    option.textColor = m_captionColour;
    option.palette.setColor(QPalette::WindowText, m_captionColour);
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}
