#pragma once

// The Dial Setting tab: the bearing, grease, lubricator and operating conditions as the user enters
// them, and the results of the calculation beside the setting badge and its dial.
//
// The tab keeps the rules between its inputs (which items are enabled, which panel shows, what a change
// of one input does to another) and reports every change that needs a new calculation through
// inputChanged(). It never calculates: the main window turns currentInput() into a CalcResult and hands
// it back through showResult().

#include "engine/definitions.h"
#include "engine/inputcatalogue.h"
#include "ui/radiogroup.h"

#include <QWidget>
#include <array>

class DialBadge;
class DialPicture;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QToolBox;

class DialSettingTab : public QWidget
{
    Q_OBJECT
public:
    // The v2 method lists other bearing types and only the two KGS dials.
    explicit DialSettingTab(CalcMethod method, QWidget *parent = nullptr);

    // The inputs as the controls hold them, in the unit system the tab shows.
    CalcInput currentInput() const;
    LubricatorModel lubricator() const { return m_model; }

    // Sets an input the way a user would, with the same consequences for the other inputs; a choice
    // outside its list is taken as the nearest item.
    void setInput(const InputField &field, int value);
    // Sets several inputs as setInput does, as one change: one inputChanged() at the end when any of
    // them changed.
    void setInputs(const QList<std::pair<const InputField *, int>> &values);
    // The bearing type list as it shows it (the method's list, in the interface language).
    QStringList bearingTypeItems() const { return m_bearingType->items(); }

    // Shows the result: colours, strike-outs and visibility always; texts, the badge, the dial and the
    // notes only for a complete calculation.
    void showResult(const CalcResult &result, bool complete);

    // Every caption, item list and hint of the tab from the string table, without a calculation.
    void retranslate();
    // The temperature bands, the ambient choices and the mass units of the unit system; no calculation.
    void setUnitSystem(UnitSystem units);
    // The interface font's family on every control of the tab.
    void setFontName(const QString &name);
    QString fontFamily() const;

    // What the first showing of the window does to the tab: the v2 method fixes four inputs, the
    // condition bar opens its first group, the lubricator's panel and picture follow the settings.
    void activate();
    void focusFirstInput();

    // The eight inputs the Operating Conditions tab explains, in its order.
    std::array<RadioGroup *, 8> explainedInputs() const;
    QString bearingTemperatureTitle() const;

signals:
    void inputChanged();
    // A left click on the lubricator picture: pressed and released on it.
    void pictureClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupBands();
    QWidget *setupTopBand();
    QWidget *setupConditionBand();
    QWidget *setupResultsBand();
    void connectInputs();
    // dialsettingtab_access.cpp
    void setupKeyboardAccess();
    bool handleConditionCaptionKey(QObject *watched, QEvent *event);
    void updateAccessibleNames();
    void showDialNames();

    void keepCaretAtEnd();
    void onBearingTypeChanged();
    void onGreaseChanged();
    void onLubricatorChanged();
    void onPowerSourceChanged();
    static QStringList outletItems(int powerSource);
    void onConditionChanged(RadioGroup *group);
    void onConditionGroupOpened();
    void updateReplenishAvailability();
    void updateLubricatorAvailability();
    void showModelHeading();
    void updateConditionCaptions();
    void fitConditionCaptions();
    QString conditionName(const RadioGroup *group) const;
    QString conditionItemText(RadioGroup *group);
    QList<RadioGroup *> conditionGroups() const;
    QSpinBox *numberControl(const InputField &field) const;
    RadioGroup *choiceControl(const InputField &field) const;

    CalcMethod m_method;
    LubricatorModel m_model = LubricatorModel::KGS125;
    UnitSystem m_units = UnitSystem::SI;
    bool m_picturePressed = false;

    // The controls; their objectNames, the automation ids, are given beside them.
    QSpinBox *m_bore, *m_outerDiameter, *m_width;                    // spedBore, spedD, spedB
    QLineEdit *m_boreInches, *m_outerDiameterInches, *m_widthInches; // edBore_in, edD_in, edB_in
    QSpinBox *m_speed, *m_operatingHours;                            // spedSpeed, spedOpHrs
    RadioGroup *m_bearingType, *m_grease, *m_lubricator;             // rgBrgType, rgGreaseType, rgLubricator
    RadioGroup *m_powerSource, *m_outlets;                           // rgPowerSource, rgOutlets
    RadioGroup *m_bearingTemperature;                                // rgBrgOpTemp
    // rgContMoist, rgLoad, rgShockLoad, rgAmbTemp, rgShaftOri, rgReplenish, rgRotOR
    RadioGroup *m_contamination, *m_load, *m_shockLoad, *m_ambientTemperature, *m_shaftOrientation,
        *m_replenishment, *m_outerRingRotation;
    QWidget *m_kgs1000Panel;                                   // pnKGS1000
    QToolBox *m_conditionBar;                                  // ocOpCond
    QLabel *m_lubricatorPicture;                               // imgUnit
    QLabel *m_tfLabel, *m_tfcorrLabel, *m_gpLabel, *m_qfLabel; // labTf, labTcorr, labGp, labQf
    // labUnitTf, labUnitTcorr, labUnitGp, labUnitQf
    QLabel *m_tfUnitLabel, *m_tfcorrUnitLabel, *m_gpUnitLabel, *m_qfUnitLabel;
    QLabel *m_modelHeading;                   // labSystem
    QLineEdit *m_tf, *m_tfcorr, *m_gp, *m_qf; // edTf, edTfcorr, edGp, edQf
    DialBadge *m_badge;                       // pbDS
    DialPicture *m_dial;                      // imgDial
    QPlainTextEdit *m_notes;                  // memoNotes
    // gbBrgBasic, gbBrgDim, gbGreaseType, gbLubricator, gbOpCond, gbResults
    QGroupBox *m_bearingBasicsBox, *m_dimensionsBox, *m_greaseBox, *m_lubricatorBox, *m_conditionsBox,
        *m_resultsBox;
    // labSpeed, labOpHrs, labOpHrsUnit
    QLabel *m_speedLabel, *m_operatingHoursLabel, *m_operatingHoursUnitLabel;
};
