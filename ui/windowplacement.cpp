/*
 * Reads and writes a window's placement through IniFile and the settings' placement helpers,
 * deciding resizability from the widget's size limits. Restoring fits the stored rectangle to the
 * primary screen with placeWindow and then applies it with resize and move. Saving writes
 * position, size and show state between beginUpdate and endUpdate.
 */
#include "ui/windowplacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

bool isResizable(const QWidget *window)
{
    return window->minimumSize() != window->maximumSize();
}

WindowShowState showState(const QWidget *window)
{
    // Minimised is tested first, so a window that is both minimised and maximised is stored as
    // minimised.
    if (window->isMinimized())
        return WindowShowState::Minimised;
    if (window->isMaximized())
        return WindowShowState::Maximised;
    return WindowShowState::Normal;
}

} // namespace

void restoreWindowPlacement(QWidget *window, QAnyStringView section, HorizontalPlace horizontal,
                            VerticalPlace vertical, const QString &settingsFile)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const bool resizable = isResizable(window);
    IniFile ini(settingsFile);
    const StoredPlacement stored = readWindowPlacement(ini, section, resizable);
    const QRect placed = placeWindow(stored, window->size(), resizable, horizontal, vertical, screen->size());
    // A fixed window keeps its designed size and is only moved.
    if (resizable)
        window->resize(placed.size());
    window->move(placed.topLeft());
}

void saveWindowPlacement(const QWidget *window, QAnyStringView section, const QString &settingsFile)
{
    IniFile ini(settingsFile);
    ini.beginUpdate();
    writeWindowPlacement(ini, section, QRect(window->pos(), window->size()), showState(window),
                         isResizable(window));
    ini.endUpdate();
}
