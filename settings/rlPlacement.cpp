/*
 * Turns a window's stored position and size into a rectangle that fits the screen, and writes a
 * window's geometry back. ReadWindowPlacement fills a StoredPlacement from the window's section.
 * PlaceWindow then picks the size and places each axis through PlaceOnAxis. WriteWindowPlacement
 * stores the position, the size and the show state. Both the read and the write leave ini.Section
 * on the window's section.
 */
#include "rlPlacement.h"

#include "rlSettingsKeys.h"

namespace {

// Where a window goes on one axis when no position is stored: the left or top edge, the middle, or
// the right or bottom edge.
enum class AxisPlace { NearEdge, Centre, FarEdge };

// RightEdge, and any value outside the three enumerators, reaches the return after the switch and
// gives FarEdge.
AxisPlace ToAxis(HorizontalPlace place)
{
    switch (place) {
    case HorizontalPlace::LeftEdge:
        return AxisPlace::NearEdge;
    case HorizontalPlace::Centre:
        return AxisPlace::Centre;
    case HorizontalPlace::RightEdge:
        break;
    }
    return AxisPlace::FarEdge;
}

// Same mapping for the vertical axis: TopEdge is the near edge, BottomEdge and anything unknown
// the far edge.
AxisPlace ToAxis(VerticalPlace place)
{
    switch (place) {
    case VerticalPlace::TopEdge:
        return AxisPlace::NearEdge;
    case VerticalPlace::Centre:
        return AxisPlace::Centre;
    case VerticalPlace::BottomEdge:
        break;
    }
    return AxisPlace::FarEdge;
}

// The sums are taken in 64 bits because the stored values may be anything an int holds.
int PlaceOnAxis(int stored, int extent, int screen, AxisPlace place)
{
    // A negative stored value is treated as no position, and the start is chosen by place instead:
    // with screen 1920 and extent 800 that gives 0, 560 or 1120.
    qint64 start = stored;
    if (start < 0) {
        switch (place) {
        case AxisPlace::NearEdge:
            start = 0;
            break;
        case AxisPlace::Centre:
            start = (qint64{screen} - extent) / 2; // truncates toward zero, as the window has always done
            break;
        case AxisPlace::FarEdge:
            start = qint64{screen} - extent;
            break;
        }
    }
    // Clamp into the screen: a stored 1500 with extent 800 on 1920 moves back to 1120. When the
    // extent exceeds the screen the second step wins, so 2000 on 1920 ends at -80.
    if (start < 0)
        start = 0;
    if (start + extent > screen)
        start = qint64{screen} - extent;
    return int(start);
}

} // namespace

// A window that is not resizable reads only its position, so Width and Height keep
// StoredPlacement's own initial values.
StoredPlacement ReadWindowPlacement(TStRegIni &ini, QAnyStringView section, bool resizable)
{
    ini.Section = section.toString();
    StoredPlacement stored;
    stored.Left = ini.ReadInteger(kWinLeft.Key, kWinLeft.Default);
    stored.Top = ini.ReadInteger(kWinTop.Key, kWinTop.Default);
    if (resizable) {
        stored.Width = ini.ReadInteger(kWinWidth.Key, kWinWidth.Default);
        stored.Height = ini.ReadInteger(kWinHeight.Key, kWinHeight.Default);
    }
    return stored;
}

// The position is always written, the size only for a resizable window, and the show state as its
// integer value in every case.
void WriteWindowPlacement(TStRegIni &ini, QAnyStringView section, const QRect &geometry,
                          WindowShowState state, bool resizable)
{
    ini.Section = section.toString();
    ini.WriteInteger(kWinLeft.Key, geometry.left());
    ini.WriteInteger(kWinTop.Key, geometry.top());
    if (resizable) {
        ini.WriteInteger(kWinWidth.Key, geometry.width());
        ini.WriteInteger(kWinHeight.Key, geometry.height());
    }
    ini.WriteInteger(kWinState, int(state));
}

// A stored width or height counts only for a resizable window and only when above 0, which is the
// key's default; otherwise the current size stays. A stored width of 0 with a current 640 keeps
// 640, and the axes are then placed with that size.
QRect PlaceWindow(const StoredPlacement &stored, QSize current, bool resizable, HorizontalPlace horizontal,
                  VerticalPlace vertical, QSize screen)
{
    const int width = resizable && stored.Width > 0 ? stored.Width : current.width();
    const int height = resizable && stored.Height > 0 ? stored.Height : current.height();
    return QRect(PlaceOnAxis(stored.Left, width, screen.width(), ToAxis(horizontal)),
                 PlaceOnAxis(stored.Top, height, screen.height(), ToAxis(vertical)), width, height);
}
