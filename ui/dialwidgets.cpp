#include "ui/dialwidgets.h"

#include "assets/pictures.h"
#include "reports/dialpainter.h"

#include <QPainter>

DialBadge::DialBadge(QWidget *parent) : QWidget(parent) {}

void DialBadge::display(const DialDisplay &dial)
{
    m_dial = dial;
    setGeometry(dial.BadgeBounds);
    update();
}

void DialBadge::setFontName(const QString &name)
{
    m_fontName = name;
    update();
}

void DialBadge::paintEvent(QPaintEvent *)
{
    if (m_dial.BadgeBounds.isEmpty())
        return;
    QPainter painter(this);
    // The badge sits on the results group; its corners show the group's own colour.
    const QColor background = parentWidget() ? parentWidget()->palette().color(QPalette::Window) : Qt::white;
    paintDial(painter, m_dial, background, m_fontName.isEmpty() ? font().family() : m_fontName);
}

DialPicture::DialPicture(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
}

void DialPicture::display(const DialDisplay &dial)
{
    setVisible(dial.PictureVisible);
    if (!dial.PictureVisible)
        return;
    setGeometry(dial.PictureBounds);
    m_cross = dial.Cross;
    m_picture = dial.Picture;
    setPixmap(pictureByNumber(dial.Picture));
    update();
}

void DialPicture::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!m_cross)
        return;
    QPainter painter(this);
    paintDialCross(painter, size());
}
