/*
 * Two widgets that show a DialDisplay: a badge painted by PaintDial, and a picture label with an
 * optional cross drawn over it. Each display() call stores what its paint needs and moves the
 * widget to the bounds given.
 */
#include "TDialWidgets.h"

#include "rlDialPainter.h"
#include "rlPictures.h"

#include <QPainter>

TDialBadge::TDialBadge(QWidget *parent) : QWidget(parent) {}

void TDialBadge::display(const DialDisplay &dial)
{
    m_dial = dial;
    setGeometry(dial.BadgeBounds);
    update();
}

void TDialBadge::setFontName(const QString &name)
{
    m_fontName = name;
    update();
}

void TDialBadge::paintEvent(QPaintEvent *)
{
    // Empty bounds, as before the first display(), paint nothing.
    if (m_dial.BadgeBounds.isEmpty())
        return;
    QPainter painter(this);
    // The badge sits on the results group; its corners show the group's own colour.
    const QColor background = parentWidget() ? parentWidget()->palette().color(QPalette::Window) : Qt::white;
    // Without a set font name, the widget's own font family is used.
    PaintDial(painter, m_dial, background, m_fontName.isEmpty() ? font().family() : m_fontName);
}

TDialPicture::TDialPicture(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
}

void TDialPicture::display(const DialDisplay &dial)
{
    setVisible(dial.PictureVisible);
    // A hidden picture keeps its old geometry, pixmap and cross.
    if (!dial.PictureVisible)
        return;
    setGeometry(dial.PictureBounds);
    m_cross = dial.Cross;
    m_picture = dial.Picture;
    setPixmap(PictureByNumber(dial.Picture));
    update();
}

void TDialPicture::paintEvent(QPaintEvent *event)
{
    // The label draws the pixmap first, so the cross lands on top.
    QLabel::paintEvent(event);
    if (!m_cross)
        return;
    QPainter painter(this);
    PaintDialCross(painter, size());
}
