#pragma once

// The bearing designation window: a line for the designation with what the table finds for it as the
// user types (the bearing it understood, d, D and B, the exact total width of a tapered bearing, the
// type item), or the designations the input could become, or that it is not in the table. OK takes a
// designation the table holds; Enter is OK, Escape cancels.

#include "engine/designations.h"

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

class DesignationDialog : public QDialog
{
    Q_OBJECT
public:
    // typeItems: the bearing type list as the window shows it, whose item the found bearing belongs to.
    DesignationDialog(CalcMethod method, const QStringList &typeItems, QWidget *parent = nullptr);

    void setDesignationText(const QString &text);
    QString designationText() const;
    // The bearing found for the text, if the table holds it.
    const DesignationLookup &lookup() const { return m_lookup; }
    QString resultText() const;

protected:
    void resizeEvent(QResizeEvent *event) override; // the description is broken for the width

private:
    // The window's captions in the current language; the lookup's lines follow the language by
    // themselves.
    void retranslate();
    void showLookup();

    CalcMethod m_method;
    QStringList m_typeItems;
    DesignationLookup m_lookup;
    QString m_resultText; // as the label shows it, less the breaks made for its width
    QLabel *m_label = nullptr;
    QLineEdit *m_designation = nullptr;
    QLabel *m_result = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};
