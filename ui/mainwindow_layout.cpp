// The main window's controls and where they sit. The window keeps its designed size; inside each group
// Qt layouts let the texts of every language find their room.

#include "assets/pictures.h"
#include "settings/version.h"
#include "ui/accessoriestab.h"
#include "ui/captiongroupbox.h"
#include "ui/conditionstab.h"
#include "ui/dialwidgets.h"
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

constexpr int kClientWidth = 792;
constexpr int kClientHeight = 554;
constexpr int kFooterHeight = 27;
constexpr int kResultsHeight = 136;
constexpr int kDialAreaLeft = 282; // where the result fields end
const QColor kWindowColour(0xED, 0xED, 0xED);

QSpinBox *spinEdit(QWidget *parent, const char *name, int max, int value, int min = 0)
{
    auto *spin = named(new QSpinBox(parent), name);
    spin->setRange(min, max);
    spin->setValue(value);
    spin->setAlignment(Qt::AlignRight);
    return spin;
}

QLineEdit *resultField(QWidget *parent, const char *name)
{
    auto *edit = named(new QLineEdit(parent), name);
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight);
    edit->setFocusPolicy(Qt::NoFocus);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, Qt::blue);
    edit->setPalette(palette);
    return edit;
}

QLabel *label(QWidget *parent, const char *name, const QString &text)
{
    return named(new QLabel(text, parent), name);
}

RadioGroup *radioGroup(QWidget *parent, const char *name, const QString &title, const QStringList &items,
                       int columns, int index)
{
    auto *group = new RadioGroup(title, parent);
    group->setObjectName(QLatin1String(name));
    group->setItems(items);
    group->setColumns(columns);
    group->setCurrentIndex(index);
    return group;
}

QGroupBox *brandGroup(QWidget *parent, const char *name, const QString &title)
{
    return named(new CaptionGroupBox(title, QColor::fromRgb(brandColour()), parent), name);
}

} // namespace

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
    struct Item
    {
        const char *name;
        const char *caption;
        int tag;
    };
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
    client->setFixedSize(kClientWidth, kClientHeight);
    scroller->setWidget(client);
    scroller->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(scroller);

    auto *pages = named(new PageControl(client), "pgMain");
    pgMain = pages;
    tabBar = named(pages->drawnTabBar(), "pgMainTabs");
    QFont tabFont = tabBar->font();
    tabFont.setPixelSize(11);
    tabFont.setBold(true);
    tabBar->setFont(tabFont);
    pgMain->setGeometry(0, 0, kClientWidth, kClientHeight - kFooterHeight);

    pgMain->addTab(setupDialTab(), QStringLiteral("Dial Setting"));
    rateTab = new RateTab([this] { return m_model; }, pgMain);
    pgMain->addTab(rateTab, QStringLiteral("Dispense Rate"));
    opCondTab = new ConditionsTab(
        {ui.rgContMoist, ui.rgLoad, ui.rgShockLoad, ui.rgBrgOpTemp, ui.rgShaftOri, ui.rgAmbTemp,
         ui.rgReplenish, ui.rgRotOR},
        [this] { return currentUnitSystem(); }, pgMain);
    pgMain->addTab(opCondTab, QStringLiteral("Operating Conditions"));
    tabCalc = named(new CalculationsTab(pgMain), "tabCalc");
    pgMain->addTab(tabCalc, QStringLiteral("Calculations"));
    tabSelChart = named(new SelectionChartTab(pgMain), "tabSelChart");
    pgMain->addTab(tabSelChart, QStringLiteral("Selection Chart"));
    accTab = new AccessoriesTab([this] { return pgMain->currentWidget() == accTab; }, pgMain);
    pgMain->addTab(accTab, QStringLiteral("Accessories"));

    auto *pnFooter = named(new QWidget(client), "pnFooter");
    pnFooter->setGeometry(0, kClientHeight - kFooterHeight, kClientWidth, kFooterHeight);
    pnFooter->setAutoFillBackground(true);
    QPalette footer = pnFooter->palette();
    footer.setColor(QPalette::Window, QColor(0x00, 0x66, 0xCC));
    pnFooter->setPalette(footer);
    bnQuit = named(new QPushButton(QStringLiteral("&Quit"), pnFooter), "bnQuit");
    bnQuit->setGeometry(4, 4, 57, 20);
    auto *imgLogo = named(new QLabel(pnFooter), "imgLogo");
    imgLogo->setGeometry(kClientWidth - 125 - 4, 1, 125, 25);
    imgLogo->setPixmap(footerLogo());
}

QWidget *MainWindow::setupDialTab()
{
    // Three bands of fixed height; the results take what is left of the page.
    auto *tab = named(new QWidget(pgMain), "tabRelubra");
    const int width = kClientWidth - 8;
    // Each band is made inside the tab, so that its controls take the window's font from the start.
    setupTopBand(tab)->setGeometry(2, 2, width, 161);
    setupConditionBand(tab)->setGeometry(2, 165, width, 196);
    setupResultsBand(tab)->setGeometry(2, 363, width, kResultsHeight);
    return tab;
}

QWidget *MainWindow::setupTopBand(QWidget *tab)
{
    auto *pnTop = named(new QWidget(tab), "pnTop");
    auto *row = new QHBoxLayout(pnTop);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);

    QGroupBox *gbBrgBasic = brandGroup(pnTop, "gbBrgBasic", QStringLiteral("Bearing Basics"));
    ui.gbBrgBasic = gbBrgBasic;
    gbBrgBasic->setFixedWidth(362);
    auto *basic = new QHBoxLayout(gbBrgBasic);
    basic->setContentsMargins(4, 2, 4, 4);
    auto *gbBrgDim = named(new QGroupBox(QStringLiteral("Dimensions"), gbBrgBasic), "gbBrgDim");
    ui.gbBrgDim = gbBrgDim;
    auto *dims = new QGridLayout(gbBrgDim);
    dims->setContentsMargins(6, 2, 6, 4);
    dims->setVerticalSpacing(3);
    ui.spedBore = spinEdit(gbBrgDim, "spedBore", 10000, 100);
    ui.spedD = spinEdit(gbBrgDim, "spedD", 10000, 180);
    ui.spedB = spinEdit(gbBrgDim, "spedB", 10000, 100);
    ui.edBore_in = resultField(gbBrgDim, "edBore_in");
    ui.edD_in = resultField(gbBrgDim, "edD_in");
    ui.edB_in = resultField(gbBrgDim, "edB_in");
    const std::array<std::tuple<const char *, const char *, QSpinBox *, QLineEdit *>, 3> rows{
        {{"labBore", "d", ui.spedBore, ui.edBore_in},
         {"labDe", "D", ui.spedD, ui.edD_in},
         {"labB", "B", ui.spedB, ui.edB_in}}};
    for (int r = 0; r < 3; ++r) {
        const auto &[name, text, spin, inches] = rows[static_cast<std::size_t>(r)];
        dims->addWidget(label(gbBrgDim, name, QLatin1String(text)), r, 0);
        spin->setFixedSize(65, 23);
        dims->addWidget(spin, r, 1);
        inches->setFixedWidth(52);
        dims->addWidget(inches, r, 2);
    }
    dims->addWidget(label(gbBrgDim, "labDimUnit_mm", QStringLiteral("mm")), 3, 1, Qt::AlignCenter);
    dims->addWidget(label(gbBrgDim, "labDimUnit_in", QStringLiteral("in")), 3, 2, Qt::AlignCenter);
    basic->addWidget(gbBrgDim);
    ui.rgBrgType = radioGroup(
        gbBrgBasic, "rgBrgType", QStringLiteral("Type"),
        {QStringLiteral("DGBB/ACBB/SABB"), QStringLiteral("SRB/CRB/TXB"), QStringLiteral("TRB/TBB")}, 1, 0);
    basic->addWidget(ui.rgBrgType, 1);
    row->addWidget(gbBrgBasic);

    QGroupBox *gbGreaseType = brandGroup(pnTop, "gbGreaseType", QStringLiteral("Grease"));
    ui.gbGreaseType = gbGreaseType;
    gbGreaseType->setFixedWidth(190); // "unspecified" is long in several languages
    auto *grease = new QVBoxLayout(gbGreaseType);
    grease->setContentsMargins(0, 0, 0, 0);
    ui.rgGreaseType =
        radioGroup(gbGreaseType, "rgGreaseType", QString(),
                   {QStringLiteral("Unspecified"), QStringLiteral("VARO 2"), QStringLiteral("TEMPA 2"),
                    QStringLiteral("FORTA 2"), QStringLiteral("ROBUX 2"), QStringLiteral("NATURA 2"),
                    QStringLiteral("PURA 2")},
                   2, 0);
    ui.rgGreaseType->setBorderless(true);
    grease->addWidget(ui.rgGreaseType);
    row->addWidget(gbGreaseType);

    QGroupBox *gbLubricator = brandGroup(pnTop, "gbLubricator", QStringLiteral("Lubricator"));
    ui.gbLubricator = gbLubricator;
    // With the KGS 1000 panel shown the group holds the list and the panel side by side in the width the
    // other two groups leave; narrow margins keep it from pushing them over each other.
    auto *lubricator = new QHBoxLayout(gbLubricator);
    lubricator->setContentsMargins(2, 0, 2, 4);
    lubricator->setSpacing(2);
    ui.rgLubricator =
        radioGroup(gbLubricator, "rgLubricator", QString(),
                   {QStringLiteral("KGS 60"), QStringLiteral("KGS 125"), QStringLiteral("KES 125"),
                    QStringLiteral("KES 250"), QStringLiteral("KGS 400"), QStringLiteral("KGS 1000")},
                   1, 1);
    ui.rgLubricator->setBorderless(true);
    ui.rgLubricator->setRowHeight(16, 8);
    ui.rgLubricator->setFixedWidth(89);
    ui.rgLubricator->setItemTextColour(kLubricatorItemColour);
    lubricator->addWidget(ui.rgLubricator, 0, Qt::AlignTop);
    ui.pnKGS1000 = named(new QWidget(gbLubricator), "pnKGS1000");
    ui.pnKGS1000->setFixedSize(121, 136); // the group's full height: three power sources need it
    auto *kgs1000 = new QVBoxLayout(ui.pnKGS1000);
    kgs1000->setContentsMargins(0, 0, 0, 0);
    kgs1000->setSpacing(1);
    ui.rgPowerSource =
        radioGroup(ui.pnKGS1000, "rgPowerSource", QStringLiteral("Type"),
                   {QStringLiteral("Battery"), QStringLiteral("AC"), QStringLiteral("DC")}, 1, 0);
    ui.rgOutlets = radioGroup(
        ui.pnKGS1000, "rgOutlets", QStringLiteral("Outlets"),
        {QStringLiteral("6"), QStringLiteral("8"), QStringLiteral("10"), QStringLiteral("12")}, 3, 1);
    kgs1000->addWidget(ui.rgPowerSource);
    kgs1000->addWidget(ui.rgOutlets);
    lubricator->addWidget(ui.pnKGS1000, 0, Qt::AlignTop);
    lubricator->addStretch(1);
    row->addWidget(gbLubricator, 1);
    return pnTop;
}

QWidget *MainWindow::setupConditionBand(QWidget *tab)
{
    // The band is exactly as high as its tallest control; fixed places keep it from growing.
    QGroupBox *gbOpCond = brandGroup(tab, "gbOpCond", QStringLiteral("Operating Conditions"));
    ui.gbOpCond = gbOpCond;
    ui.labSpeed = label(gbOpCond, "labSpeed", QStringLiteral("n - Speed"));
    // The labels are centred on their designed lines but tall enough for Thai marks above and below.
    ui.labSpeed->setGeometry(8, 14, 120, 18);
    ui.spedSpeed = spinEdit(gbOpCond, "spedSpeed", 10000, 2000);
    ui.spedSpeed->setGeometry(8, 32, 70, 26);
    label(gbOpCond, "labSpeedUnit", QStringLiteral("rpm"))->setGeometry(82, 35, 40, 18);
    ui.labOpHrs = label(gbOpCond, "labOpHrs", QStringLiteral("Op hrs/day"));
    ui.labOpHrs->setGeometry(130, 14, 95, 18);
    ui.spedOpHrs = spinEdit(gbOpCond, "spedOpHrs", 24, 24, 1);
    ui.spedOpHrs->setGeometry(130, 32, 50, 26);
    ui.spedOpHrs->findChild<QLineEdit *>()->setReadOnly(true); // arrows, keys and wheel only
    ui.labOpHrsUnit = label(gbOpCond, "labOpHrsUnit", QStringLiteral("hrs"));
    ui.labOpHrsUnit->setGeometry(184, 35, 40, 18);
    ui.rgBrgOpTemp = radioGroup(gbOpCond, "rgBrgOpTemp", QStringLiteral("Bearing Operating Temperature"),
                                {QStringLiteral("Low"), QStringLiteral("Normal"), QStringLiteral("High"),
                                 QStringLiteral("Very High")},
                                1, 1);
    ui.rgBrgOpTemp->setGeometry(8, 62, 217, 113);

    ui.ocOpCond = named(new QToolBox(gbOpCond), "ocOpCond");
    // As wide as the picture beside it allows: four load levels in a row need it in some languages.
    ui.ocOpCond->setGeometry(235, 16, 344, 174);

    struct Condition
    {
        const char *page, *group, *caption;
        QStringList items;
        RadioGroup **target;
    };
    const QString no = QStringLiteral("No"), yes = QStringLiteral("Yes");
    const Condition conditions[] = {
        {"opContMoist",
         "rgContMoist",
         "Contamination/Moisture",
         {QStringLiteral("Low"), QStringLiteral("Moderate"), QStringLiteral("High")},
         &ui.rgContMoist},
        {"opLoad",
         "rgLoad",
         "Load",
         {QStringLiteral("Low"), QStringLiteral("Moderate"), QStringLiteral("High"),
          QStringLiteral("Very High")},
         &ui.rgLoad},
        {"opShockLoad", "rgShockLoad", "Shock Load", {no, yes}, &ui.rgShockLoad},
        {"opAmbTemp",
         "rgAmbTemp",
         "Ambient Temperature",
         {QStringLiteral("Below -10"), QStringLiteral("Average"), QStringLiteral("Above 40")},
         &ui.rgAmbTemp},
        {"opShaftOri",
         "rgShaftOri",
         "Shaft Orientation",
         {QStringLiteral("Horizontal"), QStringLiteral("Vertical")},
         &ui.rgShaftOri},
        {"opReplenish",
         "rgReplenish",
         "Replenishment",
         {QStringLiteral("From the side"), QStringLiteral("Through Q55 groove")},
         &ui.rgReplenish},
        {"opRotOR", "rgRotOR", "Rotating Outer Ring", {no, yes}, &ui.rgRotOR},
    };
    for (const Condition &c : conditions) {
        auto *page = named(new QWidget(ui.ocOpCond), c.page);
        auto *fill = new QVBoxLayout(page);
        fill->setContentsMargins(0, 0, 0, 0);
        RadioGroup *group =
            radioGroup(page, c.group, QString(), c.items, static_cast<int>(c.items.size()), -1);
        group->setFlat(true);
        QFont bold = group->font();
        bold.setBold(true);
        group->setFont(bold);
        fill->addWidget(group);
        *c.target = group;
        ui.ocOpCond->addItem(page, QLatin1String(c.caption));
    }
    ui.ocOpCond->setCurrentIndex(5); // replenishment open at design
    // Seven captions and the open group of 54 px share the bar's 174 px.
    for (QAbstractButton *caption :
         ui.ocOpCond->findChildren<QAbstractButton *>(QStringLiteral("qt_toolbox_toolboxbutton")))
        caption->setFixedHeight(16);
    ui.ocOpCond->layout()->setSpacing(0);

    ui.imgUnit = named(new QLabel(gbOpCond), "imgUnit");
    ui.imgUnit->setGeometry(580, 16, 170, 170);
    ui.imgUnit->setAlignment(Qt::AlignCenter);
    ui.imgUnit->setCursor(questionCursor());
    return gbOpCond;
}

QWidget *MainWindow::setupResultsBand(QWidget *tab)
{
    QGroupBox *box = brandGroup(tab, "gbResults", QStringLiteral("Results"));
    ui.gbResults = box;

    // Each caption runs over two lines; without the layout's own margins four of them fit the band in
    // every script, Thai's taller lines included.
    auto *fields = new QGridLayout;
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setVerticalSpacing(1);
    struct Row
    {
        const char *labelName, *caption, *fieldName, *unitName, *unit;
        QLabel **labelOut;
        QLineEdit **fieldOut;
        QLabel **unitOut;
    };
    const Row rows[] = {
        {"labTf", "t-relub - Relub Interval", "edTf", "labUnitTf", "hrs", &ui.labTf, &ui.edTf, &ui.labUnitTf},
        {"labTcorr", "t-relub - Corrected Interval", "edTfcorr", "labUnitTcorr", "hrs", &ui.labTcorr,
         &ui.edTfcorr, &ui.labUnitTcorr},
        {"labGp", "Gp -Grease Quantity", "edGp", "labUnitGp", "", &ui.labGp, &ui.edGp, &ui.labUnitGp},
        {"labQf", "Qf - Feed rate", "edQf", "labUnitQf", "", &ui.labQf, &ui.edQf, &ui.labUnitQf},
    };
    int r = 0;
    for (const Row &row : rows) {
        *row.labelOut = label(box, row.labelName, QString::fromUtf8(row.caption));
        *row.fieldOut = resultField(box, row.fieldName);
        (*row.fieldOut)->setFixedWidth(56);
        *row.unitOut = label(box, row.unitName, QString::fromUtf8(row.unit));
        (*row.unitOut)->setFixedWidth(47);
        (*row.unitOut)->setWordWrap(true);
        fields->addWidget(*row.labelOut, r, 0);
        fields->addWidget(*row.fieldOut, r, 1);
        fields->addWidget(*row.unitOut, r, 2);
        ++r;
    }
    QFont bold = ui.edQf->font();
    bold.setBold(true);
    ui.edQf->setFont(bold);
    fields->setRowStretch(r, 1);

    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(6, 0, 6, 2);
    auto *left = new QWidget(box);
    left->setLayout(fields);
    left->setFixedWidth(kDialAreaLeft);
    row->addWidget(left);
    row->addStretch(1);
    ui.memoNotes = named(new QPlainTextEdit(box), "memoNotes");
    ui.memoNotes->setReadOnly(true);
    ui.memoNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ui.memoNotes->setFixedWidth(168);
    ui.memoNotes->setMinimumHeight(40);
    row->addWidget(ui.memoNotes);

    // The badge and the dial picture take window coordinates from the result's layout, so they sit on
    // the group without a layout of their own.
    // The badge and picture bounds of the setting display are those of the original design, whose
    // left-most badge starts at 232; the area shifts them past the result fields.
    auto *dialArea = named(new QWidget(box), "pnDialArea");
    dialArea->setGeometry(kDialAreaLeft - 232, 0, 552, kResultsHeight);
    dialArea->setAttribute(Qt::WA_TransparentForMouseEvents);
    ui.labSystem = label(dialArea, "labSystem", QStringLiteral("DOSAFLEX® Dial Setting"));
    QFont heading = ui.labSystem->font();
    heading.setBold(true);
    ui.labSystem->setFont(heading);
    ui.labSystem->setAlignment(Qt::AlignCenter);
    ui.labSystem->setGeometry(232, 14, 317, 18);
    ui.pbDS = named(new DialBadge(dialArea), "pbDS");
    ui.imgDial = named(new DialPicture(dialArea), "imgDial");
    return box;
}
