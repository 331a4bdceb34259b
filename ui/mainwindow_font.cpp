// The interface font: one family for the whole main window, chosen in the font window and stored by
// name. Only the family changes; every control keeps its designed size and weight.

#include "ui/accessoriestab.h"
#include "ui/conditionstab.h"
#include "ui/dialsettingtab.h"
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
    dialTab->setFontName(name);
    applyFontName(tabBar, name);
    applyFontName(bnQuit, name);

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
    m_fontDialog->selectFontByName(dialTab->fontFamily());
    if (m_fontDialog->exec() == QDialog::Accepted)
        applyFont(m_fontDialog->selectedFontName());
}
