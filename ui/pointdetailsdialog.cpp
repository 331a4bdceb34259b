#include "ui/pointdetailsdialog.h"

#include "text/stringtable.h"
#include "ui/dialogbuttons.h"
#include "ui/named.h"
#include "ui/pointkindbox.h"
#include "ui/registererrors.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

std::optional<PointDetails> askDetails(QWidget *parent, const CalcInput &input, const PointDetails &start)
{
    const bool rateModel = isRateModel(input.Lubricator);
    QDialog dialog(parent);
    dialog.setFont(parent->font()); // a window of its own takes no font from its parent
    dialog.setObjectName(QStringLiteral("dlgAddPoint"));
    dialog.setWindowTitle(translated("strRegAdd"));
    auto *form = new QFormLayout;
    const auto line = [&](const char *name, const char *key, const char *column) {
        auto *edit = named(new QLineEdit(&dialog), name);
        edit->setAccessibleName(translated(key));
        edit->setMaxLength(pointTextLimit(QLatin1StringView(column)));
        form->addRow(translated(key), edit);
        return edit;
    };
    QLineEdit *tag = line("edTag", "strRegTag", "tag");
    QLineEdit *area = line("edArea", "strRegArea", "area");
    QLineEdit *machine = line("edMachine", "strRegMachine", "machine");
    QLineEdit *designation = line("edDesignation", "strRegDesignation", "designation");
    tag->setText(start.tag);
    area->setText(start.area);
    machine->setText(start.machine);
    designation->setText(start.designation);
    auto *cartridge = named(new QDoubleSpinBox(&dialog), "spedCartridge");
    cartridge->setRange(0, 100000);
    cartridge->setDecimals(0);
    cartridge->setSpecialValueText(QStringLiteral("-"));
    cartridge->setEnabled(rateModel);
    cartridge->setAccessibleName(translated("strRegCartridge"));
    cartridge->setValue(start.cartridgeMl.value_or(0));
    form->addRow(translated("strRegCartridge"), cartridge);
    auto *kind = new PointKindBox(input, &dialog);
    kind->setGunGramsPerStroke(start.gunGramsPerStroke);
    form->addRow(kind);
    auto *notes = named(new QPlainTextEdit(&dialog), "memoNotes");
    notes->setTabChangesFocus(true);
    notes->setAccessibleName(translated("strRegNotes"));
    notes->setFixedHeight(notes->fontMetrics().lineSpacing() * 4 + 12);
    notes->setPlainText(start.notes);
    form->addRow(translated("strRegNotes"), notes);
    // Why OK is off, where something other than an empty tag keeps it so.
    auto *problem = named(new QLabel(&dialog), "labProblem");
    problem->setWordWrap(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    useOwnCancelText(buttons);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    const auto check = [=] {
        const std::optional<RegisterProblem> refused =
            detailsProblem(input, designation->text(), notes->toPlainText());
        const QString text = refused ? messageOf(*refused) : QString();
        problem->setText(text);
        problem->setVisible(!text.isEmpty());
        // A gun point has no cartridge; it is greased with the gun's weighed output.
        cartridge->setEnabled(rateModel && !kind->isGunPoint());
        ok->setEnabled(text.isEmpty() && !tag->text().trimmed().isEmpty() && kind->isComplete());
    };
    QObject::connect(tag, &QLineEdit::textChanged, ok, check);
    QObject::connect(designation, &QLineEdit::textChanged, ok, check);
    QObject::connect(notes, &QPlainTextEdit::textChanged, ok, check);
    QObject::connect(kind, &PointKindBox::changed, ok, check);
    check();
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addWidget(problem);
    layout->addWidget(buttons);
    dialog.setMinimumWidth(420);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    PointDetails details{tag->text().trimmed(),         area->text().trimmed(), machine->text().trimmed(),
                         designation->text().trimmed(), notes->toPlainText(),   std::nullopt};
    details.gunGramsPerStroke = kind->gunGramsPerStroke();
    if (rateModel && !details.gunGramsPerStroke && cartridge->value() > 0)
        details.cartridgeMl = cartridge->value();
    return details;
}
