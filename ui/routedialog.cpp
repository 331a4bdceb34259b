/*
 * Shows the points due within a chosen number of days as a read-only table, and writes the same
 * list to a printer, a PDF or a CSV file. Each refill and each output calls route(), which
 * rebuilds the list from the points and date given at construction and the spin box's current
 * value. This keeps the table and what is written in step with the days shown. fill() runs once at
 * construction and again whenever the days change, and it disables the output buttons while the
 * list is empty.
 */
#include "ui/routedialog.h"

#include "register/round.h"
#include "reports/calculationsheet.h"
#include "settings/version.h"
#include "text/stringtable.h"
#include "text/texttools.h"
#include "ui/application.h"
#include "ui/keyboardaccess.h"
#include "ui/named.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// A route of a day up to a year: beyond that the list is no round but the whole register.
constexpr int kMostDays = 366;
// The days the list opens with; the spin box allows 0 up to kMostDays.
constexpr int kFirstDays = 7;

} // namespace

RouteDialog::RouteDialog(const QList<LubricationPoint> &points, QDate today, const QString &fontName,
                         QWidget *parent)
    : QDialog(parent), m_points(points), m_today(today), m_fontName(fontName),
      m_prompts(defaultRoundPrompts()), m_columns(routeColumns(RouteForm::Screen))
{
    setObjectName(QStringLiteral("dlgRoute"));
    setWindowTitle(translated("strRouteTitle"));
    if (parent != nullptr)
        setFont(parent->font()); // a window of its own takes no font from its parent

    auto *daysLabel = named(new QLabel(translated("strRouteDays"), this), "labRouteDays");
    m_days = named(new QSpinBox(this), "spedRouteDays");
    m_days->setRange(0, kMostDays);
    m_days->setValue(kFirstDays);
    m_days->setAccessibleName(withoutMnemonic(daysLabel->text()));
    daysLabel->setBuddy(m_days);
    m_count = named(new QLabel(this), "labRouteCount");
    auto *top = new QHBoxLayout;
    top->addWidget(daysLabel);
    top->addWidget(m_days);
    top->addStretch(1);
    top->addWidget(m_count);

    m_table = named(new QTableWidget(this), "tvRoute");
    // One table column per screen route column; both headings and cells index m_columns in the
    // same order.
    m_table->setColumnCount(static_cast<int>(m_columns.size()));
    QStringList headings;
    for (const RouteColumn &column : std::as_const(m_columns))
        headings << translated(column.headingKey);
    m_table->setHorizontalHeaderLabels(headings);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab leaves the table for the next control instead of stepping through its cells.
    m_table->setTabKeyNavigation(false);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setAccessibleName(withoutMnemonic(windowTitle()));

    // Each output button runs its action through Application::runReporting and is collected in
    // m_outputs, so fill() can disable it while the list is empty.
    const auto button = [this](const char *name, const char *key, void (RouteDialog::*action)()) {
        auto *b = named(new QPushButton(translated(key), this), name);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this,
                [this, action] { Application::runReporting([&] { (this->*action)(); }); });
        m_outputs << b;
        return b;
    };
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(button("bnPrint", "strSheetPrint", &RouteDialog::printRoute));
    buttons->addWidget(button("bnPdf", "strSheetSave", &RouteDialog::savePdf));
    buttons->addWidget(button("bnCsv", "strRouteCsv", &RouteDialog::saveCsv));
    buttons->addStretch(1);
    QPushButton *close = closeButton(this);
    buttons->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);

    // setValue ran before this connection, so no signal fired for the first value; fill() is
    // therefore called once by hand here.
    connect(m_days, &QSpinBox::valueChanged, this, &RouteDialog::fill);
    fill();
    resize(760, 480);
    assignMnemonics(this, {}, CaselessCaptions::Bracketed);
}

RouteList RouteDialog::route() const
{
    return routeListOf(m_points, m_today, m_days->value(), programTitle());
}

void RouteDialog::fill()
{
    const RouteList list = route();
    // setRowCount both grows and trims the table, so a shorter list after fewer days leaves no
    // stale rows; setItem replaces each cell's earlier item.
    m_table->setRowCount(static_cast<int>(list.points.size()));
    for (int row = 0; row < list.points.size(); ++row) {
        const RoundPoint &p = list.points[row];
        for (int column = 0; column < m_columns.size(); ++column) {
            // Only the due column of an overdue point is marked: its text gets " – " and the
            // translated overdue word appended, and it is drawn in dark red.
            const bool overdue = m_columns[column].cell == RouteCell::Due && isOverdue(p, m_today);
            QString text = m_columns[column].value(p, m_today);
            if (overdue)
                text += QStringLiteral(" – ") + translated("strRegOverdue");
            auto *item = new QTableWidgetItem(text);
            if (overdue)
                item->setForeground(QColor(0xB0, 0x00, 0x00));
            m_table->setItem(row, column, item);
        }
    }
    m_table->resizeColumnsToContents();
    m_count->setText(filledText("strRouteCount", {static_cast<int>(list.points.size())}));
    for (QPushButton *b : m_outputs)
        b->setEnabled(!list.points.isEmpty());
}

void RouteDialog::printRoute()
{
    QPrinter printer;
    // The page size follows the paper locale before the print dialog opens, so the user starts
    // from that size.
    printer.setPageSize(QPageSize(sheetPageSize(paperLocale())));
    if (!m_prompts.printer(this, printer))
        return;
    printRouteList(printer, route(), m_fontName);
}

void RouteDialog::savePdf()
{
    const QString path = m_prompts.saveFile(this, translated("strSheetSave"), QStringLiteral("route.pdf"),
                                            QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    writeRouteList(path, route(), m_fontName, sheetPageSize(paperLocale()));
}

void RouteDialog::saveCsv()
{
    // The button's caption, stripped of its mnemonic marker, serves as the file dialog's title.
    const QString path = m_prompts.saveFile(this, withoutMnemonic(translated("strRouteCsv")),
                                            QStringLiteral("route.csv"), QStringLiteral("CSV (*.csv)"));
    if (path.isEmpty())
        return;
    saveCsvText(path, routeListCsv(route()));
}
