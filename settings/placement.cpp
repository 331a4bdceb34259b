/*
 * Turns a window's stored placement into a geometry on the screen, and reads and writes that
 * placement in the window's section of an IniFile. Both readWindowPlacement and
 * writeWindowPlacement first call setSection, which leaves that section selected for any later
 * call on the same IniFile. placeWindow chooses the size, then places each axis separately through
 * placeOnAxis, with both axis enums mapped onto one near, centre or far choice.
 */
#include "settings/placement.h"

#include "settings/settingskeys.h"

namespace {

// Both HorizontalPlace and VerticalPlace map to this, so one placeOnAxis serves left and top
// alike.
enum class AxisPlace { NearEdge, Centre, FarEdge };

AxisPlace toAxis(HorizontalPlace place)
{
    switch (place) {
    case HorizontalPlace::LeftEdge:
        return AxisPlace::NearEdge;
    case HorizontalPlace::Centre:
        return AxisPlace::Centre;
    case HorizontalPlace::RightEdge:
        break;
    }
    // RightEdge breaks out to here, and so does any value outside the named cases.
    return AxisPlace::FarEdge;
}

AxisPlace toAxis(VerticalPlace place)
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
int placeOnAxis(int stored, int extent, int screen, AxisPlace place)
{
    // Example: stored -1, extent 300, screen 1000, Centre gives 350, which passes both checks
    // below.
    qint64 start = stored;
    if (start < 0) {
        switch (place) {
        case AxisPlace::NearEdge:
            start = 0;
            break;
        case AxisPlace::Centre:
            // With extent 1201 on a screen of 1000 this gives (-201)/2 = -100, which the checks
            // below still move.
            start = (qint64{screen} - extent) / 2; // truncates toward zero, as the window has always done
            break;
        case AxisPlace::FarEdge:
            start = qint64{screen} - extent;
            break;
        }
    }
    // The left edge is clamped first and the right edge last, so a larger window wins on the
    // right. With extent 1200 on a screen of 1000, start goes to 0 and then to -200.
    if (start < 0)
        start = 0;
    if (start + extent > screen)
        start = qint64{screen} - extent;
    return int(start);
}

} // namespace

StoredPlacement readWindowPlacement(IniFile &ini, QAnyStringView section, bool resizable)
{
    ini.setSection(section.toString());
    StoredPlacement stored;
    stored.left = ini.readInteger(kWinLeft.key, kWinLeft.defaultValue);
    stored.top = ini.readInteger(kWinTop.key, kWinTop.defaultValue);
    // For a fixed-size window, width and height keep their 0 from StoredPlacement.
    if (resizable) {
        stored.width = ini.readInteger(kWinWidth.key, kWinWidth.defaultValue);
        stored.height = ini.readInteger(kWinHeight.key, kWinHeight.defaultValue);
    }
    return stored;
}

void writeWindowPlacement(IniFile &ini, QAnyStringView section, const QRect &geometry, WindowShowState state,
                          bool resizable)
{
    ini.setSection(section.toString());
    // Outside beginUpdate/endUpdate, each writeInteger saves the whole file separately, which is
    // up to five saves here.
    ini.writeInteger(kWinLeft.key, geometry.left());
    ini.writeInteger(kWinTop.key, geometry.top());
    if (resizable) {
        ini.writeInteger(kWinWidth.key, geometry.width());
        ini.writeInteger(kWinHeight.key, geometry.height());
    }
    ini.writeInteger(kWinState, int(state));
}

QRect placeWindow(const StoredPlacement &stored, QSize current, bool resizable, HorizontalPlace horizontal,
                  VerticalPlace vertical, QSize screen)
{
    // A stored size of 0 or less falls back to the window's current size.
    const int width = resizable && stored.width > 0 ? stored.width : current.width();
    const int height = resizable && stored.height > 0 ? stored.height : current.height();
    return QRect(placeOnAxis(stored.left, width, screen.width(), toAxis(horizontal)),
                 placeOnAxis(stored.top, height, screen.height(), toAxis(vertical)), width, height);
}
