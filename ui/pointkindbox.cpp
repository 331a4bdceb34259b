#include "ui/pointkindbox.h"

#include "engine/calculation.h"
#include "engine/recalculate.h"
#include "register/duelist.h"
#include "register/lubricationpoint.h"
#include "register/round.h"
#include "text/stringtable.h"
#include "ui/named.h"
#include "ui/radiogroup.h"
#include "ui/registererrors.h"
#include "ui/rounddialogs.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kLubricator = 0;
constexpr int kGun = 1;

bool inOunces(const CalcInput &input)
{
    return input.Units == UnitSystem::Imperial;
}

} // namespace

PointKindBox::PointKindBox(const CalcInput &input, QWidget *parent) : QWidget(parent), m_input(input)
{
    setObjectName(QStringLiteral("pnlPointKind"));
    // The shots and days as the main window's results give them, from the same inputs.
    recalculate(m_input, true, m_result, QLocale::system());

    m_kind = named(new RadioGroup(translated("strRegKind"), this), "rgPointKind");
    m_kind->setItems({translated("strRegLubricatorPoint"), translated("strRegGunPoint")});
    m_kind->setCurrentIndex(kLubricator);
    m_outputLabel =
        named(new QLabel(translated(inOunces(m_input) ? "strRegGunOutputOz" : "strRegGunOutputG"), this),
              "labGunOutput");
    m_output = named(new QDoubleSpinBox(this), "spedGunOutput");
    // A gram or two a stroke: hundredths of a gram, thousandths of an ounce.
    m_output->setDecimals(inOunces(m_input) ? 3 : 2);
    // Up to the most a gun gives; below the least, the field says what is taken rather than refusing the
    // digits as they are typed.
    m_output->setRange(0, inOunces(m_input) ? gramsToOunces(kMostGunGramsPerStroke) : kMostGunGramsPerStroke);
    m_output->setSingleStep(inOunces(m_input) ? 0.005 : 0.1);
    // No default: until the gun is weighed the field says so rather than offering a number.
    m_output->setSpecialValueText(QStringLiteral("-"));
    m_output->setAccessibleName(m_outputLabel->text());
    m_outputLabel->setBuddy(m_output);
    m_following = named(new QLabel(this), "labGunFollows");
    m_following->setWordWrap(true);

    auto *form = new QFormLayout;
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(m_outputLabel, m_output);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_kind);
    layout->addLayout(form);
    layout->addWidget(m_following);

    connect(m_kind, &RadioGroup::currentIndexChanged, this, &PointKindBox::update);
    connect(m_output, &QDoubleSpinBox::valueChanged, this, &PointKindBox::update);
    update();
}

bool PointKindBox::isGunPoint() const
{
    return m_kind->currentIndex() == kGun;
}

std::optional<double> PointKindBox::gunGramsPerStroke() const
{
    if (!isGunPoint() || !(m_output->value() > 0))
        return std::nullopt;
    return inOunces(m_input) ? ouncesToGrams(m_output->value()) : m_output->value();
}

void PointKindBox::setGunGramsPerStroke(std::optional<double> grams)
{
    m_kind->setCurrentIndex(grams ? kGun : kLubricator);
    m_output->setValue(grams ? (inOunces(m_input) ? gramsToOunces(*grams) : *grams) : 0.0);
}

bool PointKindBox::isComplete() const
{
    const std::optional<double> grams = gunGramsPerStroke();
    return !isGunPoint() || (grams && gunOutputAccepted(*grams));
}

QString PointKindBox::followingText() const
{
    const std::optional<double> grams = gunGramsPerStroke();
    if (!grams)
        return isGunPoint() ? translated("strRegGunOutputNeeded") : QString();
    if (!gunOutputAccepted(*grams))
        return gunOutputRangeText(m_input.Units);
    const LubricationPoint p =
        pointFromCalculation(m_input, m_result, QDate::currentDate(), std::nullopt, grams);
    if (p.shots <= 0 || !p.running.known())
        return translated("strRegGunNoShots");
    return withCapNoted(
        filledText("strRegGunFollows", {p.shots, p.setting, static_cast<int>(p.setDate.daysTo(p.dueDate))}),
        p);
}

void PointKindBox::update()
{
    const bool gun = isGunPoint();
    m_outputLabel->setEnabled(gun);
    m_output->setEnabled(gun);
    m_following->setText(followingText());
    m_following->setVisible(gun);
    emit changed();
}
