// The interface font: one family for the whole main window, chosen in the font window and stored by
// name. Only the family changes; every control keeps its designed size and weight.

#include "ui/accessoriestab.h"
#include "ui/conditionstab.h"
#include "ui/dialwidgets.h"
#include "ui/drawntabbar.h"
#include "ui/fontdialog.h"
#include "ui/fonts.h"
#include "ui/mainwindow.h"
#include "ui/pagetabs.h"
#include "ui/ratetab.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGroupBox>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBox>
#include <QToolTip>

void MainWindow::applyFont(const QString &name)
{
    m_fontName = name;
    const auto ownFontAndChildren = [&name](QWidget *box) {
        applyFontName(box, name);
        applyFontToChildren(box, name);
    };
    ownFontAndChildren(ui.gbBrgBasic);
    applyFontToChildren(ui.gbBrgDim, name);
    ownFontAndChildren(ui.gbGreaseType);
    applyFontName(ui.gbLubricator, name);
    applyFontName(ui.rgLubricator, name);
    applyFontToChildren(ui.pnKGS1000, name);
    ownFontAndChildren(ui.gbOpCond);

    applyFontName(ui.ocOpCond, name);
    const QList<QAbstractButton *> captions =
        ui.ocOpCond->findChildren<QAbstractButton *>(QStringLiteral("qt_toolbox_toolboxbutton"));
    const QList<RadioGroup *> groups = conditionGroups();
    for (int i = 0; i < groups.size(); ++i) {
        applyFontName(groups[i], name);
        if (i < captions.size())
            applyFontName(captions[i], name);
        applyFontToChildren(groups[i], name);
    }

    ownFontAndChildren(ui.gbResults);
    applyFontName(ui.memoNotes, name);
    applyFontName(tabBar, name);
    applyFontName(bnQuit, name);
    ui.pbDS->setFontName(name);

    rateTab->setFontName(name);
    opCondTab->setFontName(name);
    tabCalc->setFontName(name);
    buildCalcReport();
    tabSelChart->setFontName(name);
    buildSelectionChart();
    accTab->setFontName(name);

    QFont hints = QToolTip::font();
    hints.setFamilies({name});
    QToolTip::setFont(hints);
    // The menu is measured anew in the new font and drawn again.
    applyFontName(menuBar(), name);
    for (QMenu *menu : menuBar()->findChildren<QMenu *>())
        applyFontName(menu, name);
    menuBar()->updateGeometry();
    menuBar()->update();
}

void MainWindow::chooseFont()
{
    if (m_fontDialog == nullptr)
        return;
    m_fontDialog->selectFontByName(ui.gbBrgBasic->font().family());
    if (m_fontDialog->exec() == QDialog::Accepted)
        applyFont(m_fontDialog->selectedFontName());
}
