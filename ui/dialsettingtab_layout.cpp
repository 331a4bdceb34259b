// The Dial Setting tab's controls and where they sit: three bands of fixed height, inside each group
// Qt layouts let the texts of every language find their room.

#include "assets/pictures.h"
#include "settings/version.h"
#include "ui/captiongroupbox.h"
#include "ui/dialsettingtab.h"
#include "ui/dialwidgets.h"
#include "ui/named.h"
#include "ui/resultcaption.h"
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

    m_bearingBasicsBox = brandGroup(pnTop, "gbBrgBasic", QStringLiteral("Bearing Basics"));
    m_bearingBasicsBox->setFixedWidth(362);
    auto *basic = new QHBoxLayout(m_bearingBasicsBox);
    basic->setContentsMargins(4, 2, 4, 4);
    m_dimensionsBox = named(new QGroupBox(QStringLiteral("Dimensions"), m_bearingBasicsBox), "gbBrgDim");
    auto *dims = new QGridLayout(m_dimensionsBox);
    dims->setContentsMargins(6, 2, 6, 4);
    dims->setVerticalSpacing(3);
    m_bore = spinEdit(m_dimensionsBox, "spedBore", 10000, 100);
    m_outerDiameter = spinEdit(m_dimensionsBox, "spedD", 10000, 180);
    m_width = spinEdit(m_dimensionsBox, "spedB", 10000, 100);
    m_boreInches = resultField(m_dimensionsBox, "edBore_in");
    m_outerDiameterInches = resultField(m_dimensionsBox, "edD_in");
    m_widthInches = resultField(m_dimensionsBox, "edB_in");
    const std::array<std::tuple<const char *, const char *, QSpinBox *, QLineEdit *>, 3> rows{
        {{"labBore", "d", m_bore, m_boreInches},
         {"labDe", "D", m_outerDiameter, m_outerDiameterInches},
         {"labB", "B", m_width, m_widthInches}}};
    for (int r = 0; r < 3; ++r) {
        const auto &[name, text, spin, inches] = rows[static_cast<std::size_t>(r)];
        dims->addWidget(label(m_dimensionsBox, name, QLatin1String(text)), r, 0);
        spin->setFixedSize(65, 23);
        dims->addWidget(spin, r, 1);
        inches->setFixedWidth(52);
        dims->addWidget(inches, r, 2);
    }
    dims->addWidget(label(m_dimensionsBox, "labDimUnit_mm", QStringLiteral("mm")), 3, 1, Qt::AlignCenter);
    dims->addWidget(label(m_dimensionsBox, "labDimUnit_in", QStringLiteral("in")), 3, 2, Qt::AlignCenter);
    basic->addWidget(m_dimensionsBox);
    m_bearingType = radioGroup(m_bearingBasicsBox, "rgBrgType", QStringLiteral("Type"),
                               ::bearingTypeItems(CalcMethod::Standard), 1, 0);
    basic->addWidget(m_bearingType, 1);
    row->addWidget(m_bearingBasicsBox);

    m_greaseBox = brandGroup(pnTop, "gbGreaseType", QStringLiteral("Grease"));
    m_greaseBox->setFixedWidth(190); // "unspecified" is long in several languages
    auto *grease = new QVBoxLayout(m_greaseBox);
    grease->setContentsMargins(0, 0, 0, 0);
    m_grease =
        radioGroup(m_greaseBox, "rgGreaseType", QString(), greaseItems(QStringLiteral("Unspecified")), 2, 0);
    m_grease->setBorderless(true);
    grease->addWidget(m_grease);
    row->addWidget(m_greaseBox);

    m_lubricatorBox = brandGroup(pnTop, "gbLubricator", QStringLiteral("Lubricator"));
    // With the KGS 1000 panel shown the group holds the list and the panel side by side in the width the
    // other two groups leave; narrow margins keep it from pushing them over each other.
    auto *lubricator = new QHBoxLayout(m_lubricatorBox);
    lubricator->setContentsMargins(2, 0, 2, 4);
    lubricator->setSpacing(2);
    m_lubricator =
        radioGroup(m_lubricatorBox, "rgLubricator", QString(), lubricatorItems(CalcMethod::Standard), 1, 1);
    m_lubricator->setBorderless(true);
    m_lubricator->setRowHeight(16, 8);
    m_lubricator->setFixedWidth(89);
    m_lubricator->setItemTextColour(kLubricatorItemColour);
    lubricator->addWidget(m_lubricator, 0, Qt::AlignTop);
    m_kgs1000Panel = named(new QWidget(m_lubricatorBox), "pnKGS1000");
    m_kgs1000Panel->setFixedSize(121, 136); // the group's full height: three power sources need it
    auto *kgs1000 = new QVBoxLayout(m_kgs1000Panel);
    kgs1000->setContentsMargins(0, 0, 0, 0);
    kgs1000->setSpacing(1);
    m_powerSource = radioGroup(m_kgs1000Panel, "rgPowerSource", QStringLiteral("Type"),
                               {QStringLiteral("Battery"), QStringLiteral("AC"), QStringLiteral("DC")}, 1, 0);
    m_outlets = radioGroup(m_kgs1000Panel, "rgOutlets", QStringLiteral("Outlets"), outletItems(0), 3, 1);
    kgs1000->addWidget(m_powerSource);
    kgs1000->addWidget(m_outlets);
    lubricator->addWidget(m_kgs1000Panel, 0, Qt::AlignTop);
    lubricator->addStretch(1);
    row->addWidget(m_lubricatorBox, 1);
    return pnTop;
}

QWidget *DialSettingTab::setupConditionBand()
{
    // The band is exactly as high as its tallest control; fixed places keep it from growing.
    m_conditionsBox = brandGroup(this, "gbOpCond", QStringLiteral("Operating Conditions"));
    m_speedLabel = label(m_conditionsBox, "labSpeed", QStringLiteral("n - Speed"));
    // The labels sit under the group's line (their text 7 px under it, 4 px in Thai, whose group titles
    // are taller), tall enough for Thai marks above and below.
    m_speedLabel->setGeometry(8, 20, 120, 18);
    m_speed = spinEdit(m_conditionsBox, "spedSpeed", 10000, 2000);
    m_speed->setGeometry(8, 37, 70, 26);
    label(m_conditionsBox, "labSpeedUnit", QStringLiteral("rpm"))->setGeometry(82, 40, 40, 18);
    m_operatingHoursLabel = label(m_conditionsBox, "labOpHrs", QStringLiteral("Op hrs/day"));
    m_operatingHoursLabel->setGeometry(130, 20, 95, 18);
    m_operatingHours = spinEdit(m_conditionsBox, "spedOpHrs", 24, 24, 1);
    m_operatingHours->setGeometry(130, 37, 50, 26);
    m_operatingHours->findChild<QLineEdit *>()->setReadOnly(true); // arrows, keys and wheel only
    m_operatingHoursUnitLabel = label(m_conditionsBox, "labOpHrsUnit", QStringLiteral("hrs"));
    m_operatingHoursUnitLabel->setGeometry(184, 40, 40, 18);
    m_bearingTemperature =
        radioGroup(m_conditionsBox, "rgBrgOpTemp", QStringLiteral("Bearing Operating Temperature"),
                   {QStringLiteral("Low"), QStringLiteral("Normal"), QStringLiteral("High"),
                    QStringLiteral("Very High")},
                   1, 1);
    m_bearingTemperature->setGeometry(8, 65, 217, 113);

    m_conditionBar = named(new QToolBox(m_conditionsBox), "ocOpCond");
    // As wide as the picture beside it allows: four load levels in a row need it in some languages.
    m_conditionBar->setGeometry(235, 21, 344, 169);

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
         &m_contamination},
        {"opLoad",
         "rgLoad",
         "Load",
         {QStringLiteral("Low"), QStringLiteral("Moderate"), QStringLiteral("High"),
          QStringLiteral("Very High")},
         &m_load},
        {"opShockLoad", "rgShockLoad", "Shock Load", {no, yes}, &m_shockLoad},
        {"opAmbTemp",
         "rgAmbTemp",
         "Ambient Temperature",
         {QStringLiteral("Below -10"), QStringLiteral("Average"), QStringLiteral("Above 40")},
         &m_ambientTemperature},
        {"opShaftOri",
         "rgShaftOri",
         "Shaft Orientation",
         {QStringLiteral("Horizontal"), QStringLiteral("Vertical")},
         &m_shaftOrientation},
        {"opReplenish",
         "rgReplenish",
         "Replenishment",
         {QStringLiteral("From the side"), QStringLiteral("Through Q55 groove")},
         &m_replenishment},
        {"opRotOR", "rgRotOR", "Rotating Outer Ring", {no, yes}, &m_outerRingRotation},
    };
    for (const Condition &c : conditions) {
        auto *page = named(new QWidget(m_conditionBar), c.page);
        auto *fill = new QVBoxLayout(page);
        fill->setContentsMargins(0, 0, 0, 0);
        RadioGroup *group =
            radioGroup(page, c.group, QString(), c.items, static_cast<int>(c.items.size()), -1);
        group->setFrameless();
        QFont bold = group->font();
        bold.setBold(true);
        group->setFont(bold);
        fill->addWidget(group);
        *c.target = group;
        m_conditionBar->addItem(page, QLatin1String(c.caption));
    }
    m_conditionBar->setCurrentIndex(5); // replenishment open at design
    // Seven captions and the open group share the bar's 169 px, 5 px under the group's line; the
    // captions and the open group's row take the heights their script needs (fitConditionCaptions).
    for (QAbstractButton *caption :
         m_conditionBar->findChildren<QAbstractButton *>(QStringLiteral("qt_toolbox_toolboxbutton")))
        caption->setFixedHeight(16);
    m_conditionBar->layout()->setSpacing(0);

    m_lubricatorPicture = named(new QLabel(m_conditionsBox), "imgUnit");
    m_lubricatorPicture->setGeometry(580, 16, 170, 170);
    m_lubricatorPicture->setAlignment(Qt::AlignCenter);
    m_lubricatorPicture->setCursor(questionCursor());
    return m_conditionsBox;
}

QWidget *DialSettingTab::setupResultsBand()
{
    QGroupBox *box = brandGroup(this, "gbResults", QStringLiteral("Results"));
    m_resultsBox = box;

    // Each caption runs over two lines, set close by their ink; without the layout's own margins four of
    // them fit the band in every script, with a gap between one caption and the next.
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
        {"labTf", "t-relub - Relub Interval", "edTf", "labUnitTf", "hrs", &m_tfLabel, &m_tf, &m_tfUnitLabel},
        {"labTcorr", "t-relub - Corrected Interval", "edTfcorr", "labUnitTcorr", "hrs", &m_tfcorrLabel,
         &m_tfcorr, &m_tfcorrUnitLabel},
        {"labGp", "Gp -Grease Quantity", "edGp", "labUnitGp", "", &m_gpLabel, &m_gp, &m_gpUnitLabel},
        {"labQf", "Qf - Feed rate", "edQf", "labUnitQf", "", &m_qfLabel, &m_qf, &m_qfUnitLabel},
    };
    int r = 0;
    for (const Row &row : rows) {
        *row.labelOut = named(new ResultCaption(QString::fromUtf8(row.caption), box), row.labelName);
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
    QFont bold = m_qf->font();
    bold.setBold(true);
    m_qf->setFont(bold);
    fields->setRowStretch(r, 1);

    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(6, 4, 6, 2);
    auto *left = new QWidget(box);
    left->setLayout(fields);
    left->setFixedWidth(kDialAreaLeft);
    row->addWidget(left);
    row->addStretch(1);
    m_notes = named(new QPlainTextEdit(box), "memoNotes");
    m_notes->setReadOnly(true);
    m_notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_notes->setFixedWidth(168);
    m_notes->setMinimumHeight(40);
    row->addWidget(m_notes);

    // The badge and the dial picture take window coordinates from the result's layout, so they sit on
    // the group without a layout of their own.
    // The engine's dial display gives the badge's and the picture's bounds in the area's own coordinates
    // (engine/dialdisplay.cpp), the left-most badge starting at x = 232; the area shifts them past the
    // result fields.
    auto *dialArea = named(new QWidget(box), "pnDialArea");
    dialArea->setGeometry(kDialAreaLeft - 232, 0, 552, kResultsHeight);
    dialArea->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_modelHeading = label(dialArea, "labSystem", QStringLiteral("DOSAFLEX® Dial Setting"));
    QFont heading = m_modelHeading->font();
    heading.setBold(true);
    m_modelHeading->setFont(heading);
    m_modelHeading->setAlignment(Qt::AlignCenter);
    m_modelHeading->setGeometry(232, 20, 317, 18);
    m_badge = named(new DialBadge(dialArea), "pbDS");
    m_dial = named(new DialPicture(dialArea), "imgDial");
    return box;
}
