#pragma once

// The route list before it goes out: the points due within the days chosen, in the order the round
// walks them, on screen as they will be on paper, then printed, saved as PDF or as CSV.

#include "register/lubricationpoint.h"
#include "reports/roundsheets.h"
#include "ui/rounddialogs.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

class RouteDialog : public QDialog
{
    Q_OBJECT
public:
    RouteDialog(const QList<LubricationPoint> &points, QDate today, const QString &fontName,
                QWidget *parent = nullptr);

    void setPrompts(const RoundPrompts &prompts) { m_prompts = prompts; }
    // The route as the dialog shows it now.
    RouteList route() const;

    // Each reports its own failure.
    void printRoute();
    void savePdf();
    void saveCsv();

private:
    void fill();

    QList<LubricationPoint> m_points;
    QDate m_today;
    QString m_fontName;
    RoundPrompts m_prompts;
    QList<RouteColumn> m_columns; // the route list's columns on screen
    QSpinBox *m_days;
    QTableWidget *m_table;
    QLabel *m_count;
    QList<QPushButton *> m_outputs;
};
