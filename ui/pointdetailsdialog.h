#pragma once

// The Add dialog of the register window: what the user gives for a new point of the current
// calculation (tag, area, machine, designation, cartridge, a grease-gun point's output, notes). OK stays
// off while the details are not ones the register takes, and the dialog says why.

#include "engine/definitions.h"
#include "register/registerservice.h"

#include <QDialog>
#include <optional>

class PointKindBox;
class QDoubleSpinBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class PointDetailsDialog : public QDialog
{
    Q_OBJECT
public:
    // The details for input, starting from start.
    PointDetailsDialog(const CalcInput &input, const PointDetails &start, QWidget *parent);

    // As given, the names without blanks around them.
    PointDetails details() const;

private:
    QFormLayout *setupForm(const PointDetails &start);
    QLineEdit *addLine(QFormLayout *form, const char *name, const char *key, const char *column);
    void check();

    CalcInput m_input;
    bool m_rateModel = false;
    QLineEdit *m_tag = nullptr;
    QLineEdit *m_area = nullptr;
    QLineEdit *m_machine = nullptr;
    QLineEdit *m_designation = nullptr;
    QDoubleSpinBox *m_cartridge = nullptr;
    PointKindBox *m_kind = nullptr;
    QPlainTextEdit *m_notes = nullptr;
    QLabel *m_problem = nullptr; // why OK is off, where something other than an empty tag keeps it so
    QPushButton *m_ok = nullptr;
};

// The details, starting from start; nullopt when cancelled.
std::optional<PointDetails> askDetails(QWidget *parent, const CalcInput &input, const PointDetails &start);
