#pragma once

// The setting display of the results: the badge painted from a DialDisplay, and the dial picture with
// the red cross over a dial that has no valid position.

#include "engine/definitions.h"

#include <QLabel>
#include <QWidget>

class DialBadge : public QWidget
{
    Q_OBJECT
public:
    explicit DialBadge(QWidget *parent = nullptr);

    // Takes the badge's bounds and text; repaints.
    void display(const DialDisplay &dial);
    void setFontName(const QString &name);
    const DialDisplay &dial() const { return m_dial; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DialDisplay m_dial;
    QString m_fontName;
};

class DialPicture : public QLabel
{
    Q_OBJECT
public:
    explicit DialPicture(QWidget *parent = nullptr);
    void display(const DialDisplay &dial);
    bool crossed() const { return m_cross; }
    int picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_cross = false;
    int m_picture = 0;
};
