/*
 * Applies and saves a widget's placement through the settings file. RestoreWindowPlacement reads
 * the stored values, lets PlaceWindow fit them to the primary screen's size and moves the window.
 * SaveWindowPlacement writes the current position, size and show state. A window counts as
 * resizable when its minimum and maximum sizes differ, and only then is its size read, applied or
 * written.
 */
#include "rlWindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

bool IsResizable(const QWidget *window)
{
    // Equal minimum and maximum sizes mean a fixed-size window, whose size is never restored or
    // saved.
    return window->minimumSize() != window->maximumSize();
}

WindowShowState ShowState(const QWidget *window)
{
    // Minimised is tested first, so a window that reports both states is saved as Minimised.
    if (window->isMinimized())
        return WindowShowState::Minimised;
    if (window->isMaximized())
        return WindowShowState::Maximised;
    return WindowShowState::Normal;
}

} // namespace

void RestoreWindowPlacement(QWidget *window, QAnyStringView section, HorizontalPlace horizontal,
                            VerticalPlace vertical, const QString &settingsFile)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen there is nothing to fit to, and the window keeps its place.
    if (screen == nullptr)
        return;
    const bool resizable = IsResizable(window);
    TStRegIni ini(settingsFile);
    const StoredPlacement stored = ReadWindowPlacement(ini, section, resizable);
    // Fits to the screen's full size with its origin at 0,0, not to its available area.
    const QRect placed = PlaceWindow(stored, window->size(), resizable, horizontal, vertical, screen->size());
    if (resizable)
        window->resize(placed.size());
    window->move(placed.topLeft());
}

void SaveWindowPlacement(const QWidget *window, QAnyStringView section, const QString &settingsFile)
{
    TStRegIni ini(settingsFile);
    ini.BeginUpdate();
    // pos() and move() both place a window by its frame's top-left corner, so the point saved here
    // is the one RestoreWindowPlacement moves to.
    WriteWindowPlacement(ini, section, QRect(window->pos(), window->size()), ShowState(window),
                         IsResizable(window));
    ini.EndUpdate();
}
