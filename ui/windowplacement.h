#pragma once

// A window's placement from and to its section of the settings file. A window counts as resizable
// unless its minimum and maximum sizes are equal (QWidget::setFixedSize); a fixed window keeps its
// designed size and only its position is stored. Positions are those of the window's frame, sizes
// those of its client area, the same both ways, so a window comes back exactly where it was.

#include "settings/placement.h"
#include "settings/settings.h"

class QWidget;

// Called at the end of the window's creation; uses the primary screen. A screen-less session leaves
// the window where it is.
void restoreWindowPlacement(QWidget *window, QAnyStringView section,
                            HorizontalPlace horizontal = HorizontalPlace::Centre,
                            VerticalPlace vertical = VerticalPlace::Centre,
                            const QString &settingsFile = settingsFilePath());

// Called when the window is destroyed: its current position and size whatever its state, and the
// state. Throws SettingsWriteError when the file cannot be written.
void saveWindowPlacement(const QWidget *window, QAnyStringView section,
                         const QString &settingsFile = settingsFilePath());
