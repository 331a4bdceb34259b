#pragma once

// The main window: inputs, results and the tabs around them.
//
// How an input change reaches the results: the Dial Setting tab applies the rules between its inputs
// and emits inputChanged(); the window's recalculate() takes the tab's CalcInput, lets the engine fill
// the one CalcResult the window keeps, and hands it back to the tab to show: texts, colours,
// strike-outs, visibility, the badge and its picture, the notes. The window never computes a result
// itself. Until the first activation has loaded the settings and reached its text step (Activated),
// the engine leaves the results alone, so the many events fired while loading cost nothing.

#include "engine/definitions.h"
#include "text/stringtable.h"

#include <QMainWindow>
#include <QSet>
#include <functional>

class QAction;
class QMenu;
class QPushButton;
class QTabWidget;
class QWidget;
class DrawnTabBar;
class DialSettingTab;
class CalculationsTab;
class SelectionChartTab;
class ConditionsTab;
class RateTab;
class AccessoriesTab;
class FontDialog;
class RegisterWindow;

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // The language file must lie beside the program; without it the program cannot show a single text.
    // Shows the error and returns false when it is missing.
    static bool checkLanguageFile(QWidget *parent = nullptr);

    // v2: the second calculation method, fixed for the whole run.
    // settingsPath: the settings file, beside the program unless a test puts it elsewhere.
    MainWindow(bool v2, const QString &settingsPath, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The first-activation sequence; runs once, later calls do nothing.
    void activateOnce();
    bool activated() const { return m_activated; }

    CalcInput currentInput() const;
    const CalcResult &result() const { return m_result; }
    int recalculations() const { return m_recalculations; }

    void recalculate();
    // Sets every input and the unit system as given (the window's own method stays), then calculates
    // once: how a point of the register comes back into the window.
    void loadInputs(const CalcInput &in);
    UnitSystem unitSystem() const { return m_units; }
    // Shows the inputs and results in the unit system, with one calculation.
    void setUnitSystem(UnitSystem units);
    QString fontName() const { return m_fontName; }

    // The language the string table has chosen, applied: the choice saved in the settings file (a file
    // that cannot be written stops here, before any text changes), every caption, item list and hint
    // from the string table, the pages rewritten, then a calculation. Does nothing before the first
    // activation.
    void applyLanguage();
    // A language item: with Shift held the string-table window opens and nothing else happens.
    void onLanguageItemTriggered(QAction *item, Qt::KeyboardModifiers modifiers);
    void setLanguageMenuCaption(LanguageId id, const QString &caption);
    // The window that Shift with a language item opens.
    void setStringWindow(QWidget *window) { m_stringWindow = window; }
    // The font window that the Options menu opens; its texts follow the language with the window's.
    void setFontWindow(FontDialog *window) { m_fontDialog = window; }

    // Sets the interface font's family on the window's controls, the pages, the hints and the menu.
    void applyFont(const QString &name);
    void chooseFont();

    // The designation window: a designation the table holds fills d, D, B and the type as the user's
    // own changes would, with one calculation.
    void chooseDesignation();
    // Takes a designation as the window's OK does; returns false (and changes nothing) when the table
    // does not hold it.
    bool applyDesignation(const QString &text);
    // The designation last taken, while d, D and B are still its own; empty otherwise.
    QString currentDesignation() const;

    // The two pages, written beside the program in the current language and font; a page whose tab is
    // not on screen is written when the tab is next shown.
    void buildCalcReport();
    void buildSelectionChart();

    // The register of lubrication points, beside the settings file; opened from the Options menu.
    void showRegister();
    RegisterWindow *registerWindow() const { return m_registerWindow; }

signals:
    // The pages asked for have been written (or their failure reported).
    void pagesWritten();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    struct Menu
    {
        QMenu *optionsMenu, *languageMenu;
        QAction *unitSIAction, *unitImperialAction, *fontAction, *printAction, *aboutAction,
            *designationAction, *sheetAction, *registerAction;
        QList<QAction *> languages;
    };

    void setupMenus();
    void saveOrPrintSheet(const CalcInput &in, const CalcResult &result, const QString &designation,
                          const QString &tag);
    void setupTabs();
    void connectInputs();
    void useSmallScreen();
    void fitToMenuBar();

    // Every caption, menu item and hint of the window, its tabs and the windows it keeps, from the
    // string table; texts only (mainwindow_text.cpp).
    void retranslate();
    // The unit system remembered and marked in the Options menu; nothing shown changes.
    void markUnitSystem(UnitSystem units);

    void onTabChanged();
    // Names for the screen reader, mnemonics and the Tab chain, after the texts changed or a tab made
    // its controls (mainwindow_text.cpp).
    void updateKeyboardAccess();

    void loadSettings();
    void saveOptions();
    void saveSettings();
    // Runs a write the window makes on its own (the options, the two pages). A read-only settings file
    // or program folder refuses it: the user is told once per file, and the window goes on, since its
    // texts and results do not depend on the file.
    void writeOrReportOnce(const std::function<void()> &write);
    void writePagesSoon();
    void rememberDesignation(const QString &text);

    Menu m_menu{};
    DialSettingTab *m_dialTab = nullptr;
    QTabWidget *m_pages = nullptr;
    QWidget *m_client = nullptr;
    DrawnTabBar *m_tabBar = nullptr;
    QPushButton *m_quitButton = nullptr;
    CalculationsTab *m_calculationsTab = nullptr;
    SelectionChartTab *m_selectionChartTab = nullptr;
    RateTab *m_rateTab = nullptr;
    ConditionsTab *m_conditionsTab = nullptr;
    AccessoriesTab *m_accessoriesTab = nullptr;
    QWidget *m_stringWindow = nullptr;
    FontDialog *m_fontDialog = nullptr;
    RegisterWindow *m_registerWindow = nullptr;

    bool m_activated = false;
    bool m_activating = false;
    bool m_pagesQueued = false;
    CalcMethod m_method = CalcMethod::Standard;
    UnitSystem m_units = UnitSystem::SI;
    QString m_fontName = QStringLiteral("Arial Unicode MS");
    QString m_settingsPath;
    CalcResult m_result;
    int m_recalculations = 0;
    QString m_designation; // as the user wrote it; empty when the table does not hold it
    QSet<QString> m_reportedWriteFailures;

    // Printing and copying the active tab (mainwindow_print.cpp). The menu command reads the keyboard and
    // passes the modifiers in, so that a test can hold Shift.
public:
    void printActiveTab(Qt::KeyboardModifiers modifiers);

    // The calculation sheet of the current calculation, saved as a PDF file or printed, as the user
    // chooses (mainwindow_print.cpp). Failures are thrown to the menu command's error report.
    void saveOrPrintCalculationSheet();
    // The sheet of a lubrication point of the register: its inputs calculated afresh, its designation
    // and tag named on the sheet.
    void saveOrPrintCalculationSheet(const CalcInput &in, const QString &designation, const QString &tag);
};
