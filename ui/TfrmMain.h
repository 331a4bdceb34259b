#pragma once

// The main window: inputs, results and the tabs around them.
//
// How an input change reaches the results: every input control's change or click event runs its
// handler (DataChange1 for the spin edits and the temperature bands, ChangeSystem, ChangeGrease,
// rgPowerSourceClick, AnyOpCondClick, ...). The handler applies the window's rules (which items are
// enabled, which panel shows) and ends in Recalculate(), which assembles a CalcInput from the controls,
// lets the engine fill the one CalcResult the window keeps, and shows that result: texts, colours,
// strike-outs, visibility, the badge and its picture, the notes. The window never computes a result
// itself. Until the first activation has loaded the settings and reached its text step (Activated),
// the engine leaves the results alone, so the many events fired while loading cost nothing.

#include "TRadioGroup.h"
#include "rlDef.h"
#include "rlStrings.h"

#include <QMainWindow>
#include <QSet>
#include <functional>

inline constexpr int kKgs1000 = static_cast<int>(LubricatorModel::KGS1000);
inline constexpr int kGreaseRobux = 4;

class QAction;
class QMenu;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolBox;
class QWidget;
class QGroupBox;
class TDrawnTabBar;
class TDialBadge;
class TDialPicture;
class TCalcTab;
class TSelChartTab;
class TOpCondTab;
class TRateTab;
class TAccTab;
class TfrmSelFont;

class TfrmMain : public QMainWindow
{
    Q_OBJECT
public:
    // The language file must lie beside the program; without it the program cannot show a single text.
    // Shows the error and returns false when it is missing.
    static bool CheckLanguageFile(QWidget *parent = nullptr);

    // v2: the second calculation method, fixed for the whole run.
    // settingsPath: the settings file, beside the program unless a test puts it elsewhere.
    TfrmMain(bool v2, const QString &settingsPath, QWidget *parent = nullptr);
    ~TfrmMain() override;

    // The first-activation sequence; runs once, later calls do nothing.
    void FormActivate();
    bool activated() const { return m_activated; }

    CalcInput currentInput() const;
    const CalcResult &result() const { return m_result; }
    int recalculations() const { return m_recalculations; }

    void Recalculate();
    UnitSystem CurrentUnitSystem() const;
    void MarkUnitSystem(UnitSystem units);
    void SetUnitSystem(UnitSystem units);
    void UpdateConditionCaptions();
    QString fontName() const { return m_fontName; }

    // Every caption, item list and hint from the string table, the views rebuilt, then a calculation.
    // Does nothing before the first activation.
    void ApplyInterfaceText();
    // A language item: with Shift held the string-table window opens and nothing else happens.
    void LanguageItemClick(QAction *item, Qt::KeyboardModifiers modifiers);
    void SetLanguageMenuCaption(LanguageId id, const QString &caption);
    // The window that Shift with a language item opens.
    void setStringWindow(QWidget *window) { m_stringWindow = window; }
    // The font window that the Options menu opens; it also takes its texts from the interface text.
    void setFontWindow(TfrmSelFont *window) { m_frmSelFont = window; }

    // Sets the interface font's family on the window's controls, the pages, the hints and the menu.
    void ApplyFont(const QString &name);
    void miSelectFontClick();

    // The two pages, written beside the program in the current language and font; a page whose tab is
    // not on screen is written when the tab is next shown.
    void BuildCalcReport();
    void BuildSelectionChart();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    struct DialTab
    {
        QSpinBox *spedBore, *spedD, *spedB, *spedSpeed, *spedOpHrs;
        QLineEdit *edBore_in, *edD_in, *edB_in;
        TRadioGroup *rgBrgType, *rgGreaseType, *rgLubricator, *rgPowerSource, *rgOutlets, *rgBrgOpTemp;
        TRadioGroup *rgContMoist, *rgLoad, *rgShockLoad, *rgAmbTemp, *rgShaftOri, *rgReplenish, *rgRotOR;
        QWidget *pnKGS1000;
        QToolBox *ocOpCond;
        QLabel *imgUnit;
        QLabel *labTf, *labTcorr, *labGp, *labQf, *labUnitTf, *labUnitTcorr, *labUnitGp, *labUnitQf,
            *labSystem;
        QLineEdit *edTf, *edTfcorr, *edGp, *edQf;
        TDialBadge *pbDS;
        TDialPicture *imgDial;
        QPlainTextEdit *memoNotes;
        QGroupBox *gbBrgBasic, *gbBrgDim, *gbGreaseType, *gbLubricator, *gbOpCond, *gbResults;
        QLabel *labSpeed, *labOpHrs, *labOpHrsUnit;
    };
    struct Menu
    {
        QMenu *Options1, *Language1;
        QAction *miUnitSI, *miUnitImp, *miSelectFont, *Print1, *About1;
        QList<QAction *> languages;
    };

    void setupMenus();
    void setupTabs();
    QWidget *setupDialTab();
    QWidget *setupTopBand(QWidget *tab);
    QWidget *setupConditionBand(QWidget *tab);
    QWidget *setupResultsBand(QWidget *tab);
    void connectInputs();
    void UseSmallScreen();

    // Event handlers, named as the rest of the program knows them.
    void DataChange1();
    void rgBrgTypeClick();
    void ChangeGrease();
    void ChangeSystem();
    void rgPowerSourceClick();
    void AnyOpCondClick(TRadioGroup *group);
    void opContMoistOpen();
    void UpdateReplenishAvailability();
    void ShowModelHeading();
    void ShowResult();
    void pgMainChange();

    QString ConditionItemText(TRadioGroup *group);
    QString ConditionName(const TRadioGroup *group) const;
    QList<TRadioGroup *> conditionGroups() const;

    void LoadSettings();
    void SaveOptions();
    void SaveSettings();
    // Runs a write the window makes on its own (the options, the two pages). A read-only settings file
    // or program folder refuses it: the user is told once per file, and the window goes on, since its
    // texts and results do not depend on the file.
    void WriteOrReportOnce(const std::function<void()> &write);

    DialTab ui{};
    Menu menu{};
    QTabWidget *pgMain = nullptr;
    QWidget *client = nullptr;
    TDrawnTabBar *tabBar = nullptr;
    QPushButton *bnQuit = nullptr;
    TCalcTab *tabCalc = nullptr;
    TSelChartTab *tabSelChart = nullptr;
    TRateTab *rateTab = nullptr;
    TOpCondTab *opCondTab = nullptr;
    TAccTab *accTab = nullptr;
    QWidget *m_stringWindow = nullptr;
    TfrmSelFont *m_frmSelFont = nullptr;

    bool m_activated = false;
    bool m_activating = false;
    CalcMethod m_method = CalcMethod::Standard;
    LubricatorModel m_model = LubricatorModel::KGS125;
    QString m_fontName = QStringLiteral("Arial Unicode MS");
    QString m_settingsPath;
    CalcResult m_result;
    int m_recalculations = 0;
    QSet<QString> m_reportedWriteFailures;

    // Printing and copying the active tab (TfrmMainPrint.cpp). The menu command reads the keyboard and
    // passes the modifiers in, so that a test can hold Shift.
public:
    void Print1Click(Qt::KeyboardModifiers modifiers);

private:
    void setupPrinting();
};
