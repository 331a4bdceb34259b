#pragma once

// The Accessories tab: the accessories that go with the chosen lubricator family, one row each, and the
// picture of the selected one in the picture window. Every way of moving the selection (click, keys,
// wheel) ends in showSelectedAccessory, which shows the current row's picture and hands the keyboard back to
// the main window, so the always-on-top picture window never keeps the focus.

#include "reports/printing.h"
#include "ui/lazytab.h"

#include <functional>

class QPushButton;
class QTableWidget;
class AccessoryPictureWindow;
class RadioGroup;

class AccessoriesTab : public LazyTab
{
    Q_OBJECT
public:
    // isActive: whether the main window shows this tab now.
    AccessoriesTab(std::function<bool()> isActive, QWidget *parent = nullptr);

    // The picture window, made with the tab's controls: none before the tab was first shown.
    AccessoryPictureWindow *pictureWindow() const { return m_picture; }
    // Where Shift + double-click saves "acc.htm"; empty: beside the program.
    void setPageFolder(const QString &folder) { m_folder = folder; }

    void fillAccessoryGrid();
    void showSelectedAccessory();
    // With Shift: saves the grid as "acc.htm" and confirms it. A copy that cannot be written goes to
    // the program's error report, as does a failed copyToClipboard().
    void onGridDoubleClicked(Qt::KeyboardModifiers modifiers);
    void copyToClipboard();
    // The grid as it prints: the header row and the striped rows, without the user's current row. Only
    // for a tab that has been shown.
    PrintGridData printGrid() const;
    // The copy button in the current language; the descriptions are reloaded apart.
    void retranslate();
    // The interface font's family for the grid, the family choice and the button.
    void setFontName(const QString &name);

protected:
    void buildControls() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showAccessoryPicture(const QString &designation);
    QList<QStringList> gridCells() const;
    void placeCopyButton();

    std::function<bool()> m_isActive;
    AccessoryPictureWindow *m_picture = nullptr;
    QString m_folder;
    QTableWidget *m_grid = nullptr;
    QWidget *m_buttonPanel = nullptr;
    RadioGroup *m_lubricator = nullptr;
    QPushButton *m_copyButton = nullptr;
};
