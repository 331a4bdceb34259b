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

    // The labels, the description box, the condition names and the two group captions in the current
    // language. bearingTemperatureCaption: the caption of the bearing temperature input group, which
    // names that condition here too.
    void retranslate(const QString &bearingTemperatureCaption);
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
    QLabel *m_amountLabel = nullptr;
    RadioGroup *m_condition = nullptr;
    RadioGroup *m_setting = nullptr;
    QGroupBox *m_descriptionBox = nullptr;
    QLabel *m_compensationLabel = nullptr;
    QLineEdit *m_compensation = nullptr;
    QPlainTextEdit *m_description = nullptr;
    QLabel *m_contactLabel = nullptr;
    QLabel *m_lowSpeedLabel = nullptr;
};
