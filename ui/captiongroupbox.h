#pragma once

// A group box whose caption has a colour of its own (the brand colour of the input groups). Style sheets
// would do it too, but a style sheet cuts the group's children off from the interface font.

#include <QGroupBox>

class CaptionGroupBox : public QGroupBox
{
    Q_OBJECT
public:
    CaptionGroupBox(const QString &title, const QColor &captionColour, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_captionColour;
};
