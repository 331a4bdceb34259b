// The interface font: one family for the whole main window, chosen in the font window and stored by
// name. Only the family changes; every control keeps its designed size and weight.

#include "TAccTab.h"
#include "TDialWidgets.h"
#include "TDrawnTabBar.h"
#include "TOpCondTab.h"
#include "TPageTabs.h"
#include "TRateTab.h"
#include "TfrmMain.h"
#include "rlFonts.h"
#include "rlSelFont.h"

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

// Stores the family before anything else, so that the page builders called below write their pages
// with the new name. The boxes differ in reach. Some take the family on themselves and on their
// children. For gbBrgDim and pnKGS1000 only the children change. For gbLubricator and rgLubricator
// only the control itself changes.
void TfrmMain::ApplyFont(const QString &name)
{
    m_fontName = name;
    const auto ownFontAndChildren = [&name](QWidget *box) {
        ApplyFontName(box, name);
        ApplyFontToChildren(box, name);
    };
    ownFontAndChildren(ui.gbBrgBasic);
    ApplyFontToChildren(ui.gbBrgDim, name);
    ownFontAndChildren(ui.gbGreaseType);
    ApplyFontName(ui.gbLubricator, name);
    ApplyFontName(ui.rgLubricator, name);
    ApplyFontToChildren(ui.pnKGS1000, name);
    ownFontAndChildren(ui.gbOpCond);

    // The toolbox's page captions are its own buttons, found by Qt's internal object name. They
    // are matched to the condition groups by position, so a group beyond the last caption still
    // gets the family on itself and its children.
    ApplyFontName(ui.ocOpCond, name);
    const QList<QAbstractButton *> captions =
        ui.ocOpCond->findChildren<QAbstractButton *>(QStringLiteral("qt_toolbox_toolboxbutton"));
    const QList<TRadioGroup *> groups = conditionGroups();
    for (int i = 0; i < groups.size(); ++i) {
        ApplyFontName(groups[i], name);
        if (i < captions.size())
            ApplyFontName(captions[i], name);
        ApplyFontToChildren(groups[i], name);
    }

    ownFontAndChildren(ui.gbResults);
    ApplyFontName(ui.memoNotes, name);
    ApplyFontName(tabBar, name);
    ApplyFontName(bnQuit, name);
    ui.pbDS->setFontName(name);

    rateTab->SetFontName(name);
    opCondTab->SetFontName(name);
    tabCalc->setFontName(name);
    // Each page is written again right after its tab takes the name, so the file uses the new
    // family.
    BuildCalcReport();
    tabSelChart->setFontName(name);
    BuildSelectionChart();
    accTab->SetFontName(name);

    // Tooltips share one application-wide font; only its family is replaced, so its size stays.
    QFont hints = QToolTip::font();
    hints.setFamilies({name});
    QToolTip::setFont(hints);
    // The menu is measured anew in the new font and drawn again.
    ApplyFontName(menuBar(), name);
    for (QMenu *menu : menuBar()->findChildren<QMenu *>())
        ApplyFontName(menu, name);
    menuBar()->updateGeometry();
    menuBar()->update();
}

void TfrmMain::miSelectFontClick()
{
    if (m_frmSelFont == nullptr)
        return;
    // The font window opens on the family that gbBrgBasic shows, not on m_fontName. A cancelled
    // window changes nothing. Without a font window the menu command does nothing.
    m_frmSelFont->SelectFontByName(ui.gbBrgBasic->font().family());
    if (m_frmSelFont->exec() == QDialog::Accepted)
        ApplyFont(m_frmSelFont->SelectedFontName());
}
