#include "ui/designationdialog.h"

#include "text/format.h"
#include "text/stringtable.h"
#include "ui/named.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// A dimension as the table keeps it: whole millimetres without decimals, 16.25 and 30.5 as they are.
QString millimetres(double mm)
{
    const QLocale locale = QLocale::system();
    for (int decimals = 0; decimals < 3; ++decimals) {
        const double scale = std::pow(10.0, decimals);
        if (std::abs(mm * scale - std::round(mm * scale)) < 1e-9)
            return formatNumber(mm, decimals, locale);
    }
    return formatNumber(mm, 3, locale);
}

} // namespace

DesignationDialog::DesignationDialog(CalcMethod method, const QStringList &typeItems, QWidget *parent)
    : QDialog(parent), m_method(method), m_typeItems(typeItems)
{
    setObjectName(QStringLiteral("frmDesignation"));
    setWindowTitle(translated("strDsgTitle"));

    auto *label = named(new QLabel(translated("strDsgLabel"), this), "labDesignation");
    edDesignation = named(new QLineEdit(this), "edDesignation");
    edDesignation->setPlaceholderText(translated("strDsgHint"));
    edDesignation->setAccessibleName(translated("strDsgTitle"));
    edDesignation->setMaxLength(64);
    label->setBuddy(edDesignation);

    labResult = named(new QLabel(this), "labDesignationResult");
    labResult->setWordWrap(true);
    labResult->setTextFormat(Qt::PlainText);
    labResult->setTextInteractionFlags(Qt::TextSelectableByMouse);
    labResult->setMinimumHeight(labResult->fontMetrics().lineSpacing() * 5);
    labResult->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    labResult->setAccessibleName(translated("strDsgTitle"));

    buttons =
        named(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this), "bxDesignation");
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setText(translated("strCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(edDesignation);
    layout->addWidget(labResult, 1);
    layout->addWidget(buttons);
    setMinimumWidth(labResult->fontMetrics().averageCharWidth() * 60);

    connect(edDesignation, &QLineEdit::textChanged, this, &DesignationDialog::showLookup);
    edDesignation->setFocus(); // the window opens for typing
    showLookup();
}

void DesignationDialog::setDesignationText(const QString &text)
{
    edDesignation->setText(text);
    edDesignation->selectAll();
}

QString DesignationDialog::designationText() const
{
    return edDesignation->text().simplified();
}

QString DesignationDialog::resultText() const
{
    return labResult->text();
}

void DesignationDialog::showLookup()
{
    m_lookup = lookUpDesignation(edDesignation->text());
    QStringList lines;
    using Outcome = DesignationLookup::Outcome;
    switch (m_lookup.outcome) {
    case Outcome::Empty:
        break;
    case Outcome::Found: {
        const Designation &found = *m_lookup.match;
        lines << describeDesignation(m_lookup);
        lines << formatText(translated("strDsgDims"),
                            {millimetres(found.d), millimetres(found.D), millimetres(found.B)});
        if (!isWholeMillimetre(found.B)) {
            lines << formatText(found.family == BearingFamily::TaperedRoller
                                    ? translated("strDsgTaperedWidth")
                                    : translated("strDsgExactWidth"),
                                {millimetres(found.B), wholeMillimetres(found.B)});
        }
        const int item = bearingTypeItem(found.family, m_method);
        if (item < m_typeItems.size())
            lines << translated("strBrgType") + QStringLiteral(": ") + m_typeItems[item];
        break;
    }
    case Outcome::Partial: {
        QString list = m_lookup.candidates.join(QStringLiteral(", "));
        if (m_lookup.candidateCount > m_lookup.candidates.size())
            list += u' ' +
                    formatText(translated("strDsgMore"),
                               {static_cast<qint64>(m_lookup.candidateCount - m_lookup.candidates.size())});
        lines << formatText(translated("strDsgCandidates"), {list});
        break;
    }
    case Outcome::Unknown:
        lines << formatText(translated("strDsgNotInTable"), {designationText()});
        break;
    }
    labResult->setText(lines.join(u'\n'));
    buttons->button(QDialogButtonBox::Ok)->setEnabled(m_lookup.outcome == Outcome::Found);
}
