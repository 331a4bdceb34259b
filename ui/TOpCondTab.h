#pragma once

// The Operating Conditions tab: an explainer beside the inputs. The user picks a condition and one of
// its settings and reads the dial compensation and a description. The setting lists are copied from
// the input groups of the Dial Setting tab so that they follow the language and the unit system, but
// nothing chosen here reaches an input or starts a calculation, and choosing an input changes nothing
// here.

#include "TLazyTab.h"
#include "rlDef.h"

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QGroupBox;
class TRadioGroup;

class TOpCondTab : public TLazyTab
{
    Q_OBJECT
public:
    // inputs: the eight input groups in the order of the condition list (the bearing temperature bands
    // at index 3). units: the unit system the window currently shows.
    TOpCondTab(const std::array<TRadioGroup *, 8> &inputs, std::function<UnitSystem()> units,
               QWidget *parent = nullptr);

    void FillConditionSettings();
    void ShowConditionDescription();

    // After a unit switch: the ambient settings name other limits and the normal bearing temperature
    // another band, so those two conditions are shown again. Fires no click on the Setting group.
    void UnitSystemChanged();

    // The labels and the description box in the current language.
    void SetLabelTexts();
    // The condition names and the two group captions in the current language. brgOpTempCaption: the
    // caption of the bearing temperature group, which names that condition here too.
    void SetConditionTexts(const QString &brgOpTempCaption);
    // Shows the chosen condition's settings again, as a click on it would.
    void rgCondClick();
    // The interface font's family for every control of the tab.
    void SetFontName(const QString &name);

protected:
    void BuildControls() override;

private:
    void rgSettingClick();

    std::array<TRadioGroup *, 8> m_inputs;
    std::function<UnitSystem()> m_units;
    QLabel *labAmountOfLub1 = nullptr;
    TRadioGroup *rgCond = nullptr;
    TRadioGroup *rgSetting = nullptr;
    QGroupBox *gbDesc = nullptr;
    QLabel *labDialComp = nullptr;
    QLineEdit *edDialComp = nullptr;
    QPlainTextEdit *Memo2 = nullptr;
    QLabel *labPleaseContact = nullptr;
    QLabel *labBrgSpeedLow1 = nullptr;
};
