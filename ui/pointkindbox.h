#pragma once

// The Add dialog's choice between a lubricator point and a grease-gun point. A gun point needs the
// output of the gun that greases it, weighed, as no gun's output can stand in for another's; the box
// shows the shots per greasing and the days between greasings as they follow from the calculation, so
// that a mistyped output shows as an odd number of shots before the point is stored.
//
// The output is entered in the unit the calculation shows grease in (grams, or ounces in the Imperial
// system) and handed on in grams, as the register keeps it.

#include "engine/definitions.h"

#include <QWidget>
#include <optional>

class QDoubleSpinBox;
class QLabel;
class RadioGroup;

class PointKindBox : public QWidget
{
    Q_OBJECT
public:
    explicit PointKindBox(const CalcInput &input, QWidget *parent = nullptr);

    bool isGunPoint() const;
    // A gun point's output in grams; none for a lubricator point or while no output is given.
    std::optional<double> gunGramsPerStroke() const;
    void setGunGramsPerStroke(std::optional<double> grams);
    // A lubricator point, or a gun point with an output a point takes.
    bool isComplete() const;
    // The language's text of the shots and days, or why there are none.
    QString followingText() const;
    // The caption of the gun's output, in a form of the box's own: a form the box sits in lines its
    // fields up with it.
    QLabel *outputLabel() const { return m_outputLabel; }

signals:
    void changed();

private:
    void update();

    CalcInput m_input;
    CalcResult m_result;
    RadioGroup *m_kind;
    QLabel *m_outputLabel;
    QDoubleSpinBox *m_output;
    QLabel *m_following;
};
