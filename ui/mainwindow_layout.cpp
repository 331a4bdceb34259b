// The main window's menus, tabs and footer. The window keeps its designed size.

#include "assets/pictures.h"
#include "settings/version.h"
#include "ui/accessoriestab.h"
#include "ui/conditionstab.h"
#include "ui/dialsettingtab.h"
#include "ui/drawntabbar.h"
#include "ui/mainwindow.h"
#include "ui/named.h"
#include "ui/pagetabs.h"
#include "ui/ratetab.h"

#include <QAbstractButton>
#include <QActionGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBox>
#include <QVBoxLayout>

namespace {

// The client's fixed size; the footer takes the bottom 27 of its 554 pixels, leaving 527 for the
// pages.
constexpr int kClientWidth = 792;
constexpr int kClientHeight = 554;
constexpr int kFooterHeight = 27;

} // namespace

// Builds the menu bar in this order: Options menu, Print command, Language menu, About command.
// The English captions here are the ones shown before any other text is set.
void MainWindow::setupMenus()
{
    QMenu *options = named(menuBar()->addMenu(QStringLiteral("&Options")), "Options1");
    menu.optionsMenu = options;
    menu.miUnitSI = options->addAction(QStringLiteral("&SI: Celsius/grams"));
    menu.miUnitSI->setObjectName(QStringLiteral("miUnitSI"));
    menu.miUnitImp = options->addAction(QStringLiteral("&Imp: Fahrenheit/ounces"));
    menu.miUnitImp->setObjectName(QStringLiteral("miUnitImp"));
    options->addSeparator();
    menu.miSelectFont = options->addAction(QStringLiteral("Select font"));
    menu.miSelectFont->setObjectName(QStringLiteral("miSelectFont"));

    menu.printAction = menuBar()->addAction(QStringLiteral("&Print"));
    menu.printAction->setObjectName(QStringLiteral("Print1"));

    QMenu *languages = named(menuBar()->addMenu(QStringLiteral("&Language")), "Language1");
    menu.languageMenu = languages;
    // One Language item: its object name, its caption, and a tag stored as the action's data.
    struct Item
    {
        const char *name;
        const char *caption;
        int tag;
    };
    // Rows follow the captions' alphabetical order, not the tags, so the menu's order is this
    // table's order.
    static constexpr Item kLanguages[] = {
        {"miChinese", "Chinese (Chinese)", 7},
        {"miGerman", "Deutsch (German)", 2},
        {"miEnglish", "English (English)", 1},
        {"miSpanish", "Espanol (Spanish)", 6},
        {"miFrench", "Francais (French)", 3},
        {"miItalian", "Italiano (Italian)", 4},
        {"miJapanese", "Japanese (Japanese)", 11},
        {"miPortuguese", "Portuguese (Portuguese)", 10},
        {"miRussian", "Russian (Russian)", 9},
        {"miSwedish", "Svenska (Swedish)", 5},
        {"miThai", "Thai (Thai)", 8},
    };
    for (const Item &item : kLanguages) {
        QAction *action = languages->addAction(QString::fromUtf8(item.caption));
        action->setObjectName(QLatin1String(item.name));
        action->setData(item.tag);
        // Each item is also kept in menu.languages, in the same order.
        menu.languages << action;
    }
    menu.aboutAction = menuBar()->addAction(QStringLiteral("&About"));
    menu.aboutAction->setObjectName(QStringLiteral("About1"));
}

void MainWindow::setupTabs()
{
    // The client sits in a scroll area that scrolls only on screens too low for the window.
    auto *scroller = named(new QScrollArea(this), "scroller");
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    client = named(new QWidget(scroller), "client");
    // Client and scroll area share one fixed size, and both scroll bars are off.
    client->setFixedSize(kClientWidth, kClientHeight);
    scroller->setWidget(client);
    scroller->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(scroller);

    auto *pages = named(new PageControl(client), "pgMain");
    pgMain = pages;
    tabBar = named(pages->drawnTabBar(), "pgMainTabs");
    // The tab bar's captions are 11 pixels high and bold.
    QFont tabFont = tabBar->font();
    tabFont.setPixelSize(11);
    tabFont.setBold(true);
    tabBar->setFont(tabFont);
    // The page control covers the client above the footer: 0,0 to 792 by 554-27 = 527.
    pgMain->setGeometry(0, 0, kClientWidth, kClientHeight - kFooterHeight);

    dialTab = new DialSettingTab(m_method, pgMain);
    pgMain->addTab(dialTab, QStringLiteral("Dial Setting"));
    // The lambda asks dialTab for the lubricator each time it runs, so it always sees the current
    // one.
    rateTab = new RateTab([this] { return dialTab->lubricator(); }, pgMain);
    pgMain->addTab(rateTab, QStringLiteral("Dispense Rate"));
    // explainedInputs is read here, once, so dialTab has to be made before this tab.
    opCondTab = new ConditionsTab(
        dialTab->explainedInputs(), [this] { return currentUnitSystem(); }, pgMain);
    pgMain->addTab(opCondTab, QStringLiteral("Operating Conditions"));
    tabCalc = named(new CalculationsTab(pgMain), "tabCalc");
    pgMain->addTab(tabCalc, QStringLiteral("Calculations"));
    tabSelChart = named(new SelectionChartTab(pgMain), "tabSelChart");
    pgMain->addTab(tabSelChart, QStringLiteral("Selection Chart"));
    // The lambda reads accTab when it runs, which holds this tab only after the assignment
    // completes.
    accTab = new AccessoriesTab([this] { return pgMain->currentWidget() == accTab; }, pgMain);
    pgMain->addTab(accTab, QStringLiteral("Accessories"));

    auto *pnFooter = named(new QWidget(client), "pnFooter");
    // The footer's top edge is 554-27 = 527, so it meets the page control without overlap.
    pnFooter->setGeometry(0, kClientHeight - kFooterHeight, kClientWidth, kFooterHeight);
    pnFooter->setAutoFillBackground(true);
    QPalette footer = pnFooter->palette();
    footer.setColor(QPalette::Window, QColor(0x00, 0x66, 0xCC));
    pnFooter->setPalette(footer);
    bnQuit = named(new QPushButton(QStringLiteral("&Quit"), pnFooter), "bnQuit");
    // The Quit button sits 4 pixels in from the footer's top and left edges.
    bnQuit->setGeometry(4, 4, 57, 20);
    auto *imgLogo = named(new QLabel(pnFooter), "imgLogo");
    // The logo is placed at the right: x = 792-125-4 = 663, keeping the same 4-pixel margin.
    imgLogo->setGeometry(kClientWidth - 125 - 4, 1, 125, 25);
    imgLogo->setPixmap(footerLogo());
}
