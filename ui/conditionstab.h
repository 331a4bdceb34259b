#pragma once

// The Operating Conditions tab: an explainer beside the inputs. The user picks a condition and one of
// its settings and reads the dial compensation and a description. The setting lists are copied from
// the input groups of the Dial Setting tab so that they follow the language and the unit system, but
// nothing chosen here reaches an input or starts a calculation, and choosing an input changes nothing
// here.

#include "engine/definitions.h"
#include "ui/lazytab.h"

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QGroupBox;
class RadioGroup;

class ConditionsTab : public LazyTab
{
    Q_OBJECT
public:
    // inputs: the eight input groups in the order of the condition list (the bearing temperature bands
    // at index 3). units: the unit system the window currently shows.
    ConditionsTab(const std::array<RadioGroup *, 8> &inputs, std::function<UnitSystem()> units,
                  QWidget *parent = nullptr);

    void fillConditionSettings();
    void showConditionDescription();

    // After a unit switch: the ambient settings name other limits and the normal bearing temperature
    // another band, so those two conditions are shown again. Fires no click on the Setting group.
    void unitSystemChanged();

    // The labels and the description box in the current language.
    void setLabelTexts();
    // The condition names and the two group captions in the current language. brgOpTempCaption: the
    // caption of the bearing temperature group, which names that condition here too.
    void setConditionTexts(const QString &brgOpTempCaption);
    // Shows the chosen condition's settings again, as a click on it would.
    void onConditionChosen();
    // The interface font's family for every control of the tab.
    void setFontName(const QString &name);

protected:
    void buildControls() override;

private:
    void onSettingChosen();

    std::array<RadioGroup *, 8> m_inputs;
    std::function<UnitSystem()> m_units;
    QLabel *labAmountOfLub1 = nullptr;
    RadioGroup *rgCond = nullptr;
    RadioGroup *rgSetting = nullptr;
    QGroupBox *gbDesc = nullptr;
    QLabel *labDialComp = nullptr;
    QLineEdit *edDialComp = nullptr;
    QPlainTextEdit *description = nullptr;
    QLabel *labPleaseContact = nullptr;
    QLabel *labBrgSpeedLow1 = nullptr;
};
