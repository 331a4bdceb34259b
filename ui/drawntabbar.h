#pragma once

// The main window's tabs, drawn by the program: the active tab bold black on the window colour, the
// others regular dark grey on grey, each caption starting at the tab's left edge after one blank.

#include <QHash>
#include <QTabBar>
#include <QTabWidget>

class DrawnTabBar : public QTabBar
{
    Q_OBJECT
public:
    explicit DrawnTabBar(QWidget *parent = nullptr);

    // The caption a tab shows: its text, or for a tab without one its index and "??".
    QString drawnText(int index) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    QSize tabSizeHint(int index) const override; // wide enough for the bold caption: no jumping
    void changeEvent(QEvent *event) override;

private:
    QFont tabFont(bool active) const;

    // The bar asks for each tab's size many times per layout; a caption's size changes only with the
    // font, so each is measured once per font.
    mutable QHash<QString, QSize> m_sizes;
};

// The tab control of the main window, with the drawn tabs.
class PageControl : public QTabWidget
{
    Q_OBJECT
public:
    explicit PageControl(QWidget *parent = nullptr) : QTabWidget(parent), m_bar(new DrawnTabBar(this))
    {
        setTabBar(m_bar);
    }
    DrawnTabBar *drawnTabBar() const { return m_bar; }

private:
    DrawnTabBar *m_bar;
};
