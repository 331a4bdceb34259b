#pragma once

// What the coming months take: per lubricator model and grease the cartridges that come due month by
// month, and the grams of each grease the grease-gun points need; as a table, and saved as CSV.

#include "register/lubricationpoint.h"
#include "register/round.h"
#include "ui/rounddialogs.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

class DemandDialog : public QDialog
{
    Q_OBJECT
public:
    DemandDialog(const QList<LubricationPoint> &points, QDate today, QWidget *parent = nullptr);

    void setPrompts(const RoundPrompts &prompts) { m_prompts = prompts; }
    DemandTable table() const;

    // Reports its own failure.
    void saveCsv();

private:
    void fill();

    QList<LubricationPoint> m_points;
    QDate m_today;
    RoundPrompts m_prompts;
    QSpinBox *m_months;
    QTableWidget *m_table;
    QLabel *m_without;
    QPushButton *m_csv;
};
