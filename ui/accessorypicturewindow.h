#pragma once

// The small always-on-top window beside the Accessories tab that shows the picture of the accessory in
// the selected row. It belongs to the main window, sits inside its bottom right corner and is placed
// anew at every showing, which is how it follows the main window when that moves. The user cannot close
// it; the main window hides it whenever another tab is active.

#include <QWidget>

class QLabel;

class AccessoryPictureWindow : public QWidget
{
    Q_OBJECT
public:
    // mainWindow: the window it sits in and is owned by.
    explicit AccessoryPictureWindow(QWidget *mainWindow);

    // Places, fills and shows the window; a designation not in the catalogue shows "No picture
    // available" under that designation as caption.
    void showPicture(const QString &designation);

    // Where the window's frame goes for the main window's frame bounds.
    QPoint placeFor(const QRect &mainBounds) const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *m_main;
    QLabel *m_picture;
    QLabel *m_noPictureLabel;
};
