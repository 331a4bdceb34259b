#include "ui/pointdetailsdialog.h"

#include "register/pointfields.h"
#include "text/stringtable.h"
#include "ui/dialogbuttons.h"
#include "ui/keyboardaccess.h"
#include "ui/named.h"
#include "ui/pointkindbox.h"
#include "ui/registererrors.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>
#include <algorithm>

namespace {

// A field's limit in characters as the register counts them. QLineEdit's own maximum counts UTF-16
// units: it let one more half of an emoji in than the import takes, and cut a pair in two. Here what is
// typed or pasted past the limit goes, as with that maximum, but in whole characters.
class CharacterLimit : public QValidator
{
public:
    CharacterLimit(int limit, QObject *parent) : QValidator(parent), m_limit(limit) {}

    State validate(QString &input, int &pos) const override
    {
        qsizetype over = pointTextLength(input) - m_limit;
        int cut = pos;
        while (over > 0 && cut > 0) {
            --cut;
            if (cut > 0 && input[cut].isLowSurrogate() && input[cut - 1].isHighSurrogate())
                --cut;
            --over;
        }
        if (over > 0)
            return Invalid;
        input.remove(cut, pos - cut);
        pos = cut;
        return Acceptable;
    }

private:
    int m_limit;
};

// The form's captions and others beside fields in a form of their own all as wide as the widest, so
// that every field starts where the form's do, in every language.
void alignCaptions(QFormLayout *form, const QList<QWidget *> &others)
{
    QList<QWidget *> captions = others;
    for (int row = 0; row < form->rowCount(); ++row) {
        if (QLayoutItem *item = form->itemAt(row, QFormLayout::LabelRole); item && item->widget())
            captions << item->widget();
    }
    int widest = 0;
    for (const QWidget *caption : std::as_const(captions))
        widest = std::max(widest, caption->sizeHint().width());
    for (QWidget *caption : std::as_const(captions))
        caption->setMinimumWidth(widest);
}

} // namespace

PointDetailsDialog::PointDetailsDialog(const CalcInput &input, const PointDetails &start, QWidget *parent)
    : QDialog(parent), m_input(input), m_rateModel(isRateModel(input.Lubricator))
{
    setFont(parent->font()); // a window of its own takes no font from its parent
    setObjectName(QStringLiteral("dlgAddPoint"));
    setWindowTitle(translated("strRegAdd"));
    QFormLayout *form = setupForm(start);
    m_problem = named(new QLabel(this), "labProblem");
    m_problem->setWordWrap(true);
    m_problem->setTextFormat(Qt::PlainText); // it names the designation as typed
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    useOwnCancelText(buttons);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    connect(m_tag, &QLineEdit::textChanged, this, &PointDetailsDialog::check);
    connect(m_designation, &QLineEdit::textChanged, this, &PointDetailsDialog::check);
    connect(m_notes, &QPlainTextEdit::textChanged, this, &PointDetailsDialog::check);
    connect(m_kind, &PointKindBox::changed, this, &PointDetailsDialog::check);
    check();
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_problem);
    layout->addWidget(buttons);
    assignMnemonics(this, {}, CaselessCaptions::Bracketed);
    alignCaptions(form, {m_kind->outputLabel()}); // as they read with their mnemonics
    setMinimumWidth(420);
}

QLineEdit *PointDetailsDialog::addLine(QFormLayout *form, const char *name, const char *key,
                                       const char *column)
{
    auto *edit = named(new QLineEdit(this), name);
    edit->setAccessibleName(translated(key));
    edit->setValidator(new CharacterLimit(pointTextLimit(QLatin1StringView(column)), edit));
    form->addRow(translated(key), edit);
    return edit;
}

QFormLayout *PointDetailsDialog::setupForm(const PointDetails &start)
{
    auto *form = new QFormLayout;
    m_tag = addLine(form, "edTag", "strRegTag", "tag");
    m_area = addLine(form, "edArea", "strRegArea", "area");
    m_machine = addLine(form, "edMachine", "strRegMachine", "machine");
    m_designation = addLine(form, "edDesignation", "strRegDesignation", "designation");
    m_tag->setText(start.tag);
    m_area->setText(start.area);
    m_machine->setText(start.machine);
    m_designation->setText(start.designation);
    m_cartridge = named(new QDoubleSpinBox(this), "spedCartridge");
    m_cartridge->setRange(0, 100000);
    m_cartridge->setDecimals(0);
    m_cartridge->setSpecialValueText(QStringLiteral("-"));
    m_cartridge->setEnabled(m_rateModel);
    m_cartridge->setAccessibleName(translated("strRegCartridge"));
    m_cartridge->setValue(start.cartridgeMl.value_or(0));
    form->addRow(translated("strRegCartridge"), m_cartridge);
    m_kind = new PointKindBox(m_input, this);
    m_kind->setGunGramsPerStroke(start.gunGramsPerStroke);
    form->addRow(m_kind);
    m_notes = named(new QPlainTextEdit(this), "memoNotes");
    m_notes->setTabChangesFocus(true);
    m_notes->setAccessibleName(translated("strRegNotes"));
    m_notes->setFixedHeight(m_notes->fontMetrics().lineSpacing() * 4 + 12);
    m_notes->setPlainText(start.notes);
    form->addRow(translated("strRegNotes"), m_notes);
    return form;
}

void PointDetailsDialog::check()
{
    const std::optional<RegisterProblem> refused =
        detailsProblem(m_input, m_designation->text(), m_notes->toPlainText());
    const QString text = refused ? messageOf(*refused) : QString();
    m_problem->setText(text);
    m_problem->setVisible(!text.isEmpty());
    // A gun point has no cartridge; it is greased with the gun's weighed output.
    m_cartridge->setEnabled(m_rateModel && !m_kind->isGunPoint());
    m_ok->setEnabled(text.isEmpty() && !m_tag->text().trimmed().isEmpty() && m_kind->isComplete());
}

PointDetails PointDetailsDialog::details() const
{
    PointDetails details{m_tag->text().trimmed(),     m_area->text().trimmed(),
                         m_machine->text().trimmed(), m_designation->text().trimmed(),
                         m_notes->toPlainText(),      std::nullopt};
    details.gunGramsPerStroke = m_kind->gunGramsPerStroke();
    if (m_rateModel && !details.gunGramsPerStroke && m_cartridge->value() > 0)
        details.cartridgeMl = m_cartridge->value();
    return details;
}

std::optional<PointDetails> askDetails(QWidget *parent, const CalcInput &input, const PointDetails &start)
{
    PointDetailsDialog dialog(input, start, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.details();
}
