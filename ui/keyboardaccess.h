#pragma once

// How a window is worked from the keyboard alone: the Tab chain in the order the eye reads the window,
// mnemonics that never collide, the window-wide keys that turn the pages, and a focus frame on the
// controls whose style draws none.
//
// The chain is arranged from the widgets as they are at the moment: a window calls arrangeTabOrder()
// whenever Tab is about to be used (WindowKeys does it before each Tab key), so that items rebuilt at
// run time, pages made late and panels shown later all take their place without being listed anywhere.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>

class QFocusFrame;
class QTabWidget;
class QWidget;

// The widgets under root that Tab stops at, in reading order: a container's children in the order of
// its layout (a grid row by row), or, without a layout, in bands of rows and columns found from their
// places; a tab widget's bar before its pages. Hidden widgets keep their place.
QList<QWidget *> visualTabOrder(QWidget *root);

// Chains visualTabOrder(root) with QWidget::setTabOrder.
void arrangeTabOrder(QWidget *root);

// Whether Tab stops at widget: it takes the focus by Tab, is no focus proxy's child, and is shown.
bool isTabStop(const QWidget *widget);

// What a caption without a letter that can carry a mnemonic (in Chinese, Japanese or Thai) is given:
// a free Latin letter in brackets, as the language file marks such captions (the register's windows,
// whose every caption has one), or nothing (the main window's pages, whose captions keep their width).
enum class CaselessCaptions { Bracketed, Unmarked };

// Mnemonics for the captions under page, chosen so that no two collide with each other or with
// reserved (the menu bar's and the window-wide buttons', case-folded). Captions are the labels that
// have a buddy, the titles of group boxes whose own controls they name, and push buttons. A caption
// that marks its own mnemonic (from the language file) keeps it, unless an earlier caption or reserved
// has that letter already. Safe to call again after the texts changed: the mnemonics given before are
// taken back first.
void assignMnemonics(QWidget *page, QSet<QChar> reserved,
                     CaselessCaptions caseless = CaselessCaptions::Unmarked);

// The mnemonics a menu bar takes: its menus' titles and its own actions.
QSet<QChar> menuBarMnemonics(const QWidget *menuBar);

// The window's own keys, seen before any control can eat them: Ctrl+Tab / Ctrl+PgDn and
// Ctrl+Shift+Tab / Ctrl+PgUp turn the pages of `pages` wherever the focus is; Tab and Shift+Tab find
// the chain arranged; and a focus frame follows the controls whose style shows no focus of its own.
class WindowKeys : public QObject
{
    Q_OBJECT
public:
    WindowKeys(QWidget *window, QTabWidget *pages);
    ~WindowKeys() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void turnPage(int step);
    void onFocusChanged(QWidget *now);

    QWidget *m_window;
    QTabWidget *m_pages;
    QPointer<QFocusFrame> m_frame;
};
