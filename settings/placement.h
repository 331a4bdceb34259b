#pragma once

// Where a window opens: the rule that turns the stored placement into a geometry on the screen, and
// the reading and writing of a window's section. Plain values in and out, so the rule is tested
// without a window or a screen; the window side is in ui/windowplacement.h.

#include "settings/inifile.h"

#include <QAnyStringView>
#include <QRect>
#include <QSize>

// Where a window goes along an axis when no stored position applies.
enum class HorizontalPlace { Centre, LeftEdge, RightEdge };
enum class VerticalPlace { Centre, TopEdge, BottomEdge };

enum class WindowShowState { Normal = 0, Minimised = 1, Maximised = 2 };

// The stored values of a window section. Width and height are only read for a resizable window;
// 0 (or less) keeps the window's own size.
struct StoredPlacement
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Reads the section; width and height stay 0 for a window of fixed size.
StoredPlacement readWindowPlacement(IniFile &ini, QAnyStringView section, bool resizable);

// Writes left, top, (for a resizable window) width and height, then the state.
void writeWindowPlacement(IniFile &ini, QAnyStringView section, const QRect &geometry, WindowShowState state,
                          bool resizable);

// The geometry a window of the given current size gets on a screen of the given size. A negative
// stored left or top is not a position but a request to place the window by `horizontal` or
// `vertical`; after that the window is pushed onto the screen, left and top edges first, so a window
// larger than the screen ends with a negative left or top. Width and height come from the stored
// values only for a resizable window and only when above 0.
QRect placeWindow(const StoredPlacement &stored, QSize current, bool resizable, HorizontalPlace horizontal,
                  VerticalPlace vertical, QSize screen);
