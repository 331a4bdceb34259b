// The Dial Setting tab's controls and where they sit: three bands of fixed height, inside each group
// Qt layouts let the texts of every language find their room.

#include "assets/pictures.h"
#include "settings/version.h"
#include "ui/captiongroupbox.h"
#include "ui/dialsettingtab.h"
#include "ui/dialwidgets.h"
#include "ui/named.h"
#include "views/inputtexts.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolBox>
#include <QVBoxLayout>

namespace {

constexpr int kBandWidth = 784; // the page less its margins
constexpr int kResultsHeight = 136;
constexpr int kDialAreaLeft = 282; // where the result fields end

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

void DialSettingTab::setupBands()
{
    // Each band is made inside the tab, so that its controls take the window's font from the start;
    // the results take what is left of the page.
    setupTopBand()->setGeometry(2, 2, kBandWidth, 161);
    setupConditionBand()->setGeometry(2, 165, kBandWidth, 196);
    setupResultsBand()->setGeometry(2, 363, kBandWidth, kResultsHeight);
}

QWidget *DialSettingTab::setupTopBand()
{
    auto *pnTop = named(new QWidget(this), "pnTop");
    auto *row = new QHBoxLayout(pnTop);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);

    gbBrgBasic = brandGroup(pnTop, "gbBrgBasic", QStringLiteral("Bearing Basics"));
    gbBrgBasic->setFixedWidth(362);
    auto *basic = new QHBoxLayout(gbBrgBasic);
    basic->setContentsMargins(4, 2, 4, 4);
    gbBrgDim = named(new QGroupBox(QStringLiteral("Dimensions"), gbBrgBasic), "gbBrgDim");
    auto *dims = new QGridLayout(gbBrgDim);
    dims->setContentsMargins(6, 2, 6, 4);
    dims->setVerticalSpacing(3);
    spedBore = spinEdit(gbBrgDim, "spedBore", 10000, 100);
    spedD = spinEdit(gbBrgDim, "spedD", 10000, 180);
    spedB = spinEdit(gbBrgDim, "spedB", 10000, 100);
    edBore_in = resultField(gbBrgDim, "edBore_in");
    edD_in = resultField(gbBrgDim, "edD_in");
    edB_in = resultField(gbBrgDim, "edB_in");
    const std::array<std::tuple<const char *, const char *, QSpinBox *, QLineEdit *>, 3> rows{
        {{"labBore", "d", spedBore, edBore_in}, {"labDe", "D", spedD, edD_in}, {"labB", "B", spedB, edB_in}}};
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
    rgBrgType = radioGroup(gbBrgBasic, "rgBrgType", QStringLiteral("Type"),
                           ::bearingTypeItems(CalcMethod::Standard), 1, 0);
    basic->addWidget(rgBrgType, 1);
    row->addWidget(gbBrgBasic);

    gbGreaseType = brandGroup(pnTop, "gbGreaseType", QStringLiteral("Grease"));
    gbGreaseType->setFixedWidth(190); // "unspecified" is long in several languages
    auto *grease = new QVBoxLayout(gbGreaseType);
    grease->setContentsMargins(0, 0, 0, 0);
    rgGreaseType =
        radioGroup(gbGreaseType, "rgGreaseType", QString(), greaseItems(QStringLiteral("Unspecified")), 2, 0);
    rgGreaseType->setBorderless(true);
    grease->addWidget(rgGreaseType);
    row->addWidget(gbGreaseType);

    gbLubricator = brandGroup(pnTop, "gbLubricator", QStringLiteral("Lubricator"));
    // With the KGS 1000 panel shown the group holds the list and the panel side by side in the width the
    // other two groups leave; narrow margins keep it from pushing them over each other.
    auto *lubricator = new QHBoxLayout(gbLubricator);
    lubricator->setContentsMargins(2, 0, 2, 4);
    lubricator->setSpacing(2);
    rgLubricator =
        radioGroup(gbLubricator, "rgLubricator", QString(), lubricatorItems(CalcMethod::Standard), 1, 1);
    rgLubricator->setBorderless(true);
    rgLubricator->setRowHeight(16, 8);
    rgLubricator->setFixedWidth(89);
    rgLubricator->setItemTextColour(kLubricatorItemColour);
    lubricator->addWidget(rgLubricator, 0, Qt::AlignTop);
    pnKGS1000 = named(new QWidget(gbLubricator), "pnKGS1000");
    pnKGS1000->setFixedSize(121, 136); // the group's full height: three power sources need it
    auto *kgs1000 = new QVBoxLayout(pnKGS1000);
    kgs1000->setContentsMargins(0, 0, 0, 0);
    kgs1000->setSpacing(1);
    rgPowerSource = radioGroup(pnKGS1000, "rgPowerSource", QStringLiteral("Type"),
                               {QStringLiteral("Battery"), QStringLiteral("AC"), QStringLiteral("DC")}, 1, 0);
    rgOutlets = radioGroup(pnKGS1000, "rgOutlets", QStringLiteral("Outlets"), outletItems(0), 3, 1);
    kgs1000->addWidget(rgPowerSource);
    kgs1000->addWidget(rgOutlets);
    lubricator->addWidget(pnKGS1000, 0, Qt::AlignTop);
    lubricator->addStretch(1);
    row->addWidget(gbLubricator, 1);
    return pnTop;
}

QWidget *DialSettingTab::setupConditionBand()
{
    // The band is exactly as high as its tallest control; fixed places keep it from growing.
    gbOpCond = brandGroup(this, "gbOpCond", QStringLiteral("Operating Conditions"));
    labSpeed = label(gbOpCond, "labSpeed", QStringLiteral("n - Speed"));
    // The labels sit under the group's line (their text 7 px under it, 4 px in Thai, whose group titles
    // are taller), tall enough for Thai marks above and below.
    labSpeed->setGeometry(8, 20, 120, 18);
    spedSpeed = spinEdit(gbOpCond, "spedSpeed", 10000, 2000);
    spedSpeed->setGeometry(8, 37, 70, 26);
    label(gbOpCond, "labSpeedUnit", QStringLiteral("rpm"))->setGeometry(82, 40, 40, 18);
    labOpHrs = label(gbOpCond, "labOpHrs", QStringLiteral("Op hrs/day"));
    labOpHrs->setGeometry(130, 20, 95, 18);
    spedOpHrs = spinEdit(gbOpCond, "spedOpHrs", 24, 24, 1);
    spedOpHrs->setGeometry(130, 37, 50, 26);
    spedOpHrs->findChild<QLineEdit *>()->setReadOnly(true); // arrows, keys and wheel only
    labOpHrsUnit = label(gbOpCond, "labOpHrsUnit", QStringLiteral("hrs"));
    labOpHrsUnit->setGeometry(184, 40, 40, 18);
    rgBrgOpTemp = radioGroup(gbOpCond, "rgBrgOpTemp", QStringLiteral("Bearing Operating Temperature"),
                             {QStringLiteral("Low"), QStringLiteral("Normal"), QStringLiteral("High"),
                              QStringLiteral("Very High")},
                             1, 1);
    rgBrgOpTemp->setGeometry(8, 65, 217, 113);

    ocOpCond = named(new QToolBox(gbOpCond), "ocOpCond");
    // As wide as the picture beside it allows: four load levels in a row need it in some languages.
    ocOpCond->setGeometry(235, 21, 344, 169);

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
         &rgContMoist},
        {"opLoad",
         "rgLoad",
         "Load",
         {QStringLiteral("Low"), QStringLiteral("Moderate"), QStringLiteral("High"),
          QStringLiteral("Very High")},
         &rgLoad},
        {"opShockLoad", "rgShockLoad", "Shock Load", {no, yes}, &rgShockLoad},
        {"opAmbTemp",
         "rgAmbTemp",
         "Ambient Temperature",
         {QStringLiteral("Below -10"), QStringLiteral("Average"), QStringLiteral("Above 40")},
         &rgAmbTemp},
        {"opShaftOri",
         "rgShaftOri",
         "Shaft Orientation",
         {QStringLiteral("Horizontal"), QStringLiteral("Vertical")},
         &rgShaftOri},
        {"opReplenish",
         "rgReplenish",
         "Replenishment",
         {QStringLiteral("From the side"), QStringLiteral("Through Q55 groove")},
         &rgReplenish},
        {"opRotOR", "rgRotOR", "Rotating Outer Ring", {no, yes}, &rgRotOR},
    };
    for (const Condition &c : conditions) {
        auto *page = named(new QWidget(ocOpCond), c.page);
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
        ocOpCond->addItem(page, QLatin1String(c.caption));
    }
    ocOpCond->setCurrentIndex(5); // replenishment open at design
    // Seven captions and the open group share the bar's 169 px, 5 px under the group's line; the
    // captions grow for scripts that need it (fitConditionCaptions).
    for (QAbstractButton *caption :
         ocOpCond->findChildren<QAbstractButton *>(QStringLiteral("qt_toolbox_toolboxbutton")))
        caption->setFixedHeight(16);
    ocOpCond->layout()->setSpacing(0);

    imgUnit = named(new QLabel(gbOpCond), "imgUnit");
    imgUnit->setGeometry(580, 16, 170, 170);
    imgUnit->setAlignment(Qt::AlignCenter);
    imgUnit->setCursor(questionCursor());
    return gbOpCond;
}

QWidget *DialSettingTab::setupResultsBand()
{
    QGroupBox *box = brandGroup(this, "gbResults", QStringLiteral("Results"));
    gbResults = box;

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
        {"labTf", "t-relub - Relub Interval", "edTf", "labUnitTf", "hrs", &labTf, &edTf, &labUnitTf},
        {"labTcorr", "t-relub - Corrected Interval", "edTfcorr", "labUnitTcorr", "hrs", &labTcorr, &edTfcorr,
         &labUnitTcorr},
        {"labGp", "Gp -Grease Quantity", "edGp", "labUnitGp", "", &labGp, &edGp, &labUnitGp},
        {"labQf", "Qf - Feed rate", "edQf", "labUnitQf", "", &labQf, &edQf, &labUnitQf},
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
    QFont bold = edQf->font();
    bold.setBold(true);
    edQf->setFont(bold);
    fields->setRowStretch(r, 1);

    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(6, 4, 6, 2);
    auto *left = new QWidget(box);
    left->setLayout(fields);
    left->setFixedWidth(kDialAreaLeft);
    row->addWidget(left);
    row->addStretch(1);
    memoNotes = named(new QPlainTextEdit(box), "memoNotes");
    memoNotes->setReadOnly(true);
    memoNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memoNotes->setFixedWidth(168);
    memoNotes->setMinimumHeight(40);
    row->addWidget(memoNotes);

    // The badge and the dial picture take window coordinates from the result's layout, so they sit on
    // the group without a layout of their own.
    // The badge and picture bounds of the setting display are those of the original design, whose
    // left-most badge starts at 232; the area shifts them past the result fields.
    auto *dialArea = named(new QWidget(box), "pnDialArea");
    dialArea->setGeometry(kDialAreaLeft - 232, 0, 552, kResultsHeight);
    dialArea->setAttribute(Qt::WA_TransparentForMouseEvents);
    labSystem = label(dialArea, "labSystem", QStringLiteral("DOSAFLEX® Dial Setting"));
    QFont heading = labSystem->font();
    heading.setBold(true);
    labSystem->setFont(heading);
    labSystem->setAlignment(Qt::AlignCenter);
    labSystem->setGeometry(232, 20, 317, 18);
    pbDS = named(new DialBadge(dialArea), "pbDS");
    imgDial = named(new DialPicture(dialArea), "imgDial");
    return box;
}
