// The register window's part in the round: the route list, the labels and the cartridge demand in
// dialogs of their own, which take the points the window has read, and the buttons of "Done today"
// and "Replaced today" on the selected points (whose store calls are registerwindow_actions.cpp's).

#include "register/round.h"
#include "text/stringtable.h"
#include "text/texttools.h"
#include "ui/application.h"
#include "ui/demanddialog.h"
#include "ui/keyboardaccess.h"
#include "ui/labelsdialog.h"
#include "ui/named.h"
#include "ui/registermodel.h"
#include "ui/registerwindow.h"
#include "ui/rounddialogs.h"
#include "ui/routedialog.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <algorithm>

QHBoxLayout *RegisterWindow::setupRoundControls(QHBoxLayout *pointButtons)
{
    // Several points at once, as they come back from a round or go on a sheet of labels.
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &RegisterWindow::updateRoundButtons);
    m_doneButton = actionButton("bnDoneToday", &RegisterWindow::doneToday);
    // Beside "Replaced today", before the stretch and the count.
    pointButtons->insertWidget(pointButtons->indexOf(m_replacedButton) + 1, m_doneButton);
    m_routeButton = actionButton("bnRouteList", &RegisterWindow::showRouteList);
    m_labelsButton = actionButton("bnLabels", &RegisterWindow::showLabels);
    m_demandButton = actionButton("bnDemand", &RegisterWindow::showDemand);
    auto *row = new QHBoxLayout;
    for (QPushButton *b : {m_routeButton, m_labelsButton, m_demandButton})
        row->addWidget(b);
    row->addStretch(1);
    // Tab follows the rows as they are read, the new buttons in their places.
    QWidget::setTabOrder(m_replacedButton, m_doneButton);
    QWidget::setTabOrder(m_doneButton, m_deleteButton);
    QWidget::setTabOrder(m_sheetButton, m_routeButton);
    QWidget::setTabOrder(m_routeButton, m_labelsButton);
    QWidget::setTabOrder(m_labelsButton, m_demandButton);
    QWidget::setTabOrder(m_demandButton, m_printButton);
    return row;
}

void RegisterWindow::retranslateRound()
{
    m_doneButton->setText(translated("strRegDoneToday"));
    m_routeButton->setText(translated("strRouteMenu"));
    m_labelsButton->setText(translated("strLabelsMenu"));
    m_demandButton->setText(translated("strDemandMenu"));
    updateRoundButtons();
}

void RegisterWindow::updateRoundButtons()
{
    const QList<LubricationPoint> selected = selectedPoints();
    // Both act on every selected point.
    m_replacedButton->setEnabled(!selected.isEmpty() && !m_readOnly);
    m_doneButton->setEnabled(!selected.isEmpty() && !m_readOnly);
    m_labelsButton->setEnabled(!selected.isEmpty());
    // A grease-gun point is greased, not replaced: the button says what the user does there.
    const bool greased = selected.size() == 1 && isGunPoint(selected.front());
    const QString replaced = translated(greased ? "strRegGreasedToday" : "strRegReplaced");
    if (withoutMnemonic(m_replacedButton->text()) != withoutMnemonic(replaced)) {
        m_replacedButton->setText(replaced);
        assignMnemonics(this, {}, CaselessCaptions::Bracketed);
        fitButtonsToCaptions();
    }
}

QList<LubricationPoint> RegisterWindow::selectedPoints() const
{
    QList<int> rows;
    for (const QModelIndex &index : m_table->selectionModel()->selectedRows())
        rows << index.row();
    if (rows.isEmpty() && m_table->currentIndex().isValid())
        rows << m_table->currentIndex().row();
    std::sort(rows.begin(), rows.end());
    QList<LubricationPoint> points;
    for (const int row : rows) {
        if (const LubricationPoint *p = m_model->pointAt(row))
            points << *p;
    }
    return points;
}

void RegisterWindow::showRouteList()
{
    RouteDialog dialog(m_model->allPoints(), QDate::currentDate(), font().family(), this);
    dialog.exec();
}

void RegisterWindow::showLabels()
{
    const QList<LubricationPoint> points = selectedPoints();
    if (points.isEmpty())
        return;
    LabelsDialog dialog(points, font().family(), this);
    dialog.exec();
}

void RegisterWindow::showDemand()
{
    DemandDialog dialog(m_model->allPoints(), QDate::currentDate(), this);
    dialog.exec();
}
