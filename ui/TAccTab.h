#pragma once

// The Accessories tab: the accessories that go with the chosen lubricator family, one row each, and the
// picture of the selected one in the picture window. Every way of moving the selection (click, keys,
// wheel) ends in sgAccClick, which shows the current row's picture and hands the keyboard back to the
// main window, so the always-on-top picture window never keeps the focus.

#include "TLazyTab.h"
#include "rlPrint.h"

#include <functional>

class QPushButton;
class QTableWidget;
class TfrmAccPic;
class TRadioGroup;

class TAccTab : public TLazyTab
{
    Q_OBJECT
public:
    // isActive: whether the main window shows this tab now.
    TAccTab(std::function<bool()> isActive, QWidget *parent = nullptr);

    // The picture window, made with the tab's controls: none before the tab was first shown.
    TfrmAccPic *pictureWindow() const { return m_picture; }
    // Where Shift + double-click saves "acc.htm"; empty: beside the program.
    void setPageFolder(const QString &folder) { m_folder = folder; }

    void FillAccessoryGrid();
    void sgAccClick();
    void sgAccDblClick(Qt::KeyboardModifiers modifiers);
    void bnCopyAccClick();
    // The grid as it prints: the header row and the striped rows, without the user's current row. Only
    // for a tab that has been shown.
    PrintGridData PrintGrid() const;
    // The copy button in the current language; the descriptions are reloaded apart.
    void SetTexts();
    // The interface font's family for the grid, the family choice and the button.
    void SetFontName(const QString &name);

protected:
    void BuildControls() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void ShowAccessoryPicture(const QString &designation);
    QList<QStringList> GridCells() const;
    void PlaceCopyButton();

    std::function<bool()> m_isActive;
    TfrmAccPic *m_picture = nullptr;
    QString m_folder;
    QTableWidget *sgAcc = nullptr;
    QWidget *pnAcc = nullptr;
    TRadioGroup *rgAccSelLub = nullptr;
    QPushButton *bnCopyAcc = nullptr;
};
