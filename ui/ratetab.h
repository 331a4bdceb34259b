#pragma once

// The Dispense Rate tab: how much grease a lubricator chosen on the tab itself dispenses at each dial
// position, per week and per month in both unit systems, beside a cut-away picture of it. The values
// are fixed tables; the tab's choice is independent of the lubricator chosen for the calculation.

#include "engine/definitions.h"
#include "reports/printing.h"
#include "ui/lazytab.h"

#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;
class RadioGroup;

class RateTab : public LazyTab
{
    Q_OBJECT
public:
    // dialModel: the lubricator chosen on the Dial Setting tab, which decides the label alignment.
    explicit RateTab(std::function<LubricatorModel()> dialModel, QWidget *parent = nullptr);

    void fillRateTable();
    // The grid as tab-separated lines; a failure goes to the program's error report.
    void copyToClipboard();
    // The grid as it prints: its texts, colours and alignment, without the user's current row. Only
    // for a tab that has been shown.
    PrintGridData printGrid() const;
    // The lubricator whose rates the grid shows, named as the tab's heading names it; empty while
    // nothing is chosen.
    QString lubricatorName() const;
    // The lubricator box and the copy button in the current language; the table is refilled apart.
    void retranslate();
    // The interface font's family for the heading, the grid, the lubricator choice and the button.
    void setFontName(const QString &name);

    // For the grid's cell delegate.
    LubricatorModel dialModel() const { return m_dialModel(); }

protected:
    void buildControls() override;
    void showEvent(QShowEvent *event) override;

private:
    void showRatePicture();
    QList<QStringList> gridCells() const;

    std::function<LubricatorModel()> m_dialModel;
    int m_pictureShown = -1; // the choice whose cut-away the picture shows
    QLabel *m_heading = nullptr;
    QTableWidget *m_grid = nullptr;
    QLabel *m_cutaway = nullptr;
    QGroupBox *m_lubricatorBox = nullptr;
    RadioGroup *m_lubricator = nullptr;
    QPushButton *m_copyButton = nullptr;
};
