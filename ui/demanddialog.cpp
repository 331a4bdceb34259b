/*
 * Shows what the lubrication points will use over a chosen number of months, counted from a fixed
 * date. The spin box's value goes through demandOf each time the table is filled or saved, so the
 * view and the CSV always match the current month count. Cartridge rows come first and grease-gun
 * rows after them; each has three leading columns and then one column per month. Saving asks for a
 * path through the replaceable prompts and writes the same table as CSV.
 */
#include "ui/demanddialog.h"

#include "engine/lubricatorcatalogue.h"
#include "reports/roundsheets.h"
#include "text/format.h"
#include "text/stringtable.h"
#include "text/texttools.h"
#include "ui/application.h"
#include "ui/keyboardaccess.h"
#include "ui/named.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The dialog opens on twelve months, and the spin box allows one to a hundred and twenty.
constexpr int kFirstMonths = 12;
constexpr int kMostMonths = 120;
// Model, grease, unit; then the months.
constexpr int kLeadingColumns = 3;

// Counts and grams are right-aligned so their digits line up down each month column.
QTableWidgetItem *numberItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

// The default prompts serve until setPrompts replaces them; they are read only when saving.
DemandDialog::DemandDialog(const QList<LubricationPoint> &points, QDate today, QWidget *parent)
    : QDialog(parent), m_points(points), m_today(today), m_prompts(defaultRoundPrompts())
{
    setObjectName(QStringLiteral("dlgDemand"));
    setWindowTitle(translated("strDemandTitle"));
    // The dialog takes its parent's font, so it shows the interface font rather than the
    // application default.
    if (parent != nullptr)
        setFont(parent->font());

    auto *monthsLabel = named(new QLabel(translated("strDemandMonths"), this), "labDemandMonths");
    m_months = named(new QSpinBox(this), "spedDemandMonths");
    m_months->setRange(1, kMostMonths);
    m_months->setValue(kFirstMonths);
    m_months->setAccessibleName(withoutMnemonic(monthsLabel->text()));
    monthsLabel->setBuddy(m_months);
    auto *top = new QHBoxLayout;
    top->addWidget(monthsLabel);
    top->addWidget(m_months);
    top->addStretch(1);

    m_table = named(new QTableWidget(this), "tvDemand");
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab moves on to the buttons instead of stepping through the cells.
    m_table->setTabKeyNavigation(false);
    m_table->verticalHeader()->hide();
    m_table->setAccessibleName(translated("strDemandTitle"));
    m_without = named(new QLabel(this), "labDemandWithout");
    m_without->setWordWrap(true);

    m_csv = named(new QPushButton(translated("strRouteCsv"), this), "bnCsv");
    // Without auto-default, Enter does not press Save while it has focus.
    m_csv->setAutoDefault(false);
    connect(m_csv, &QPushButton::clicked, this, [this] { Application::runReporting([this] { saveCsv(); }); });
    QPushButton *close = closeButton(this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_csv);
    buttons->addStretch(1);
    buttons->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_without);
    layout->addLayout(buttons);

    // The value was set before this connection existed, so the first fill is made by the explicit
    // call that follows.
    connect(m_months, &QSpinBox::valueChanged, this, &DemandDialog::fill);
    fill();
    // A wide start leaves room for the month columns of the default twelve months.
    resize(1120, 400);
    // Runs after all captions exist, so every one of them can receive its mnemonic.
    assignMnemonics(this, {}, CaselessCaptions::Bracketed);
}

DemandTable DemandDialog::table() const
{
    // Recomputed on each call; nothing is cached between fills.
    return demandOf(m_points, m_today, m_months->value());
}

void DemandDialog::fill()
{
    const DemandTable demand = table();
    const QStringList greases = roundGreaseNames();
    // A grease index past the known names shows as its number, e.g. grease 7 with five names shows
    // "7".
    const auto greaseName = [&](int grease) { return greases.value(grease, QString::number(grease)); };
    QStringList headings{translated("strSheetModel"), translated("strGrease"), translated("strDemandUnit")};
    for (const QDate &month : demand.months)
        headings << month.toString(QStringLiteral("yyyy-MM"));
    // clear drops the old items and headers before the new column and row counts are set.
    m_table->clear();
    m_table->setColumnCount(static_cast<int>(headings.size()));
    m_table->setHorizontalHeaderLabels(headings);
    // One row for each cartridge line and each gun-grease line, filled in that order by the two
    // loops below.
    m_table->setRowCount(static_cast<int>(demand.cartridges.size() + demand.gunGrease.size()));
    int row = 0;
    for (const CartridgeDemand &line : demand.cartridges) {
        m_table->setItem(row, 0, new QTableWidgetItem(modelName(line.model)));
        m_table->setItem(row, 1, new QTableWidgetItem(greaseName(line.grease)));
        m_table->setItem(row, 2, new QTableWidgetItem(translated("strDemandCartridges")));
        // Month m goes into column three plus m, after model, grease and unit.
        for (int m = 0; m < line.perMonth.size(); ++m)
            m_table->setItem(row, kLeadingColumns + m, numberItem(QString::number(line.perMonth[m])));
        ++row;
    }
    for (const GreaseDemand &line : demand.gunGrease) {
        m_table->setItem(row, 0, new QTableWidgetItem(translated("strDemandGun")));
        m_table->setItem(row, 1, new QTableWidgetItem(greaseName(line.grease)));
        m_table->setItem(row, 2, new QTableWidgetItem(QStringLiteral("g")));
        for (int m = 0; m < line.perMonth.size(); ++m)
            m_table->setItem(row, kLeadingColumns + m,
                             numberItem(formatNumber(demandGrams(line.perMonth[m]))));
        ++row;
    }
    m_table->resizeColumnsToContents();
    // The note about points without a due date appears only when there is at least one.
    m_without->setText(demand.withoutDueDate > 0 ? filledText("strDemandWithout", {demand.withoutDueDate})
                                                 : QString());
    m_without->setVisible(demand.withoutDueDate > 0);
    // With no rows there is nothing to save, so the CSV button is disabled.
    m_csv->setEnabled(row > 0);
}

void DemandDialog::saveCsv()
{
    const QString path = m_prompts.saveFile(this, withoutMnemonic(translated("strRouteCsv")),
                                            QStringLiteral("demand.csv"), QStringLiteral("CSV (*.csv)"));
    // An empty path means the user cancelled the prompt.
    if (path.isEmpty())
        return;
    saveCsvText(path, demandCsv(table(), roundGreaseNames()));
}
