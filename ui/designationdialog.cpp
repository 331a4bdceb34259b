#include "ui/designationdialog.h"

#include "text/format.h"
#include "text/stringtable.h"
#include "ui/dialogbuttons.h"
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

// The description begins the dialog's text: a sentence, so a capital where the script has one. The
// language file keeps the family names in lower case for the places that use them inside a sentence.
QString asSentence(QString text)
{
    if (!text.isEmpty())
        text.replace(0, 1, text.left(1).toUpper());
    return text;
}

// The description broken into lines of at most width pixels between its parts only, each part whole
// on a line where it fits. Thai is broken between words by a dictionary that parts a compound such as
// "การจัดวาง" (arrangement) as readily as two words; the list of parts reads right only when it is not.
QString breakBetweenParts(const QString &description, const QFontMetrics &metrics, int width)
{
    const QString separator = translated("strDsgSeparator");
    const QStringList parts = description.split(separator);
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString piece = i + 1 < parts.size() ? parts[i] + separator : parts[i];
        const QString longer = line + piece;
        if (!line.isEmpty() && metrics.horizontalAdvance(longer.trimmed()) > width) {
            lines << line.trimmed();
            line = piece;
        } else {
            line = longer;
        }
    }
    lines << line.trimmed();
    return lines.join(u'\n');
}

} // namespace

DesignationDialog::DesignationDialog(CalcMethod method, const QStringList &typeItems, QWidget *parent)
    : QDialog(parent), m_method(method), m_typeItems(typeItems)
{
    setObjectName(QStringLiteral("frmDesignation"));

    m_label = named(new QLabel(this), "labDesignation");
    m_designation = named(new QLineEdit(this), "edDesignation");
    m_designation->setMaxLength(64);
    m_label->setBuddy(m_designation);

    m_result = named(new QLabel(this), "labDesignationResult");
    m_result->setWordWrap(true);
    m_result->setTextFormat(Qt::PlainText);
    m_result->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_result->setMinimumHeight(m_result->fontMetrics().lineSpacing() * 5);
    m_result->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_buttons =
        named(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this), "bxDesignation");
    m_buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    retranslate();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_designation);
    layout->addWidget(m_result, 1);
    layout->addWidget(m_buttons);
    setMinimumWidth(m_result->fontMetrics().averageCharWidth() * 60);

    connect(m_designation, &QLineEdit::textChanged, this, &DesignationDialog::showLookup);
    m_designation->setFocus(); // the window opens for typing
    showLookup();
}

void DesignationDialog::retranslate()
{
    setWindowTitle(translated("strDsgTitle"));
    m_label->setText(translated("strDsgLabel"));
    m_designation->setPlaceholderText(translated("strDsgHint"));
    m_designation->setAccessibleName(translated("strDsgTitle"));
    m_result->setAccessibleName(translated("strDsgTitle"));
    useOwnCancelText(m_buttons);
}

void DesignationDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    showLookup();
}

void DesignationDialog::setDesignationText(const QString &text)
{
    m_designation->setText(text);
    m_designation->selectAll();
}

QString DesignationDialog::designationText() const
{
    return m_designation->text().simplified();
}

QString DesignationDialog::resultText() const
{
    return m_resultText;
}

void DesignationDialog::showLookup()
{
    m_lookup = lookUpDesignation(m_designation->text());
    QStringList lines;
    QString description;
    using Outcome = DesignationLookup::Outcome;
    switch (m_lookup.outcome) {
    case Outcome::Empty:
        break;
    case Outcome::Found: {
        const Designation &found = *m_lookup.match;
        description = asSentence(describeDesignation(m_lookup));
        lines << description;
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
    m_resultText = lines.join(u'\n');
    // A few pixels to spare: the label's own wrapping must find nothing left to break.
    m_result->setText(
        breakBetweenParts(description, m_result->fontMetrics(), m_result->contentsRect().width() - 4) +
        m_resultText.mid(description.size()));
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(m_lookup.outcome == Outcome::Found);
    // Many suffixes, a sleeve or a language of long words can need more lines than the window shows: it
    // grows rather than cut the last ones off (the resize comes back here once, with room to spare).
    const int needed = m_result->heightForWidth(m_result->width());
    if (isVisible() && needed > m_result->height())
        resize(width(), height() + needed - m_result->height());
}
