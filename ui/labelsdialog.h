#pragma once

// Labels for the points chosen in the register window, on the standard sheet chosen here: printed or
// saved as PDF. The points are listed as they go on the sheets, with how many sheets they take.

#include "register/lubricationpoint.h"
#include "reports/roundsheets.h"
#include "ui/rounddialogs.h"

#include <QDialog>

class QLabel;
class QListWidget;
class RadioGroup;

class LabelsDialog : public QDialog
{
    Q_OBJECT
public:
    LabelsDialog(const QList<LubricationPoint> &points, const QString &fontName, QWidget *parent = nullptr);

    void setPrompts(const RoundPrompts &prompts) { m_prompts = prompts; }
    LabelFormat format() const;
    void setFormat(LabelFormat format);

    // Each reports its own failure.
    void printLabelSheets();
    void savePdf();

private:
    void updateCount();

    QList<RoundPoint> m_points;
    QString m_fontName;
    RoundPrompts m_prompts;
    RadioGroup *m_format;
    QListWidget *m_list;
    QLabel *m_count;
};
