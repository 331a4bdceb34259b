#pragma once

// What a screen reader learns of the widgets the program paints itself: the setting badge is a text
// and the dial a picture, each named by the tab that shows them (setAccessibleName); the main window's
// tab control is a pane, named by the main window. Qt's own interfaces serve every other control, the
// drawn tab bar included (its tabs are a QTabBar's).

// Installs the factory once; later calls do nothing.
void installAccessibleInterfaces();
