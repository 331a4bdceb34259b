#include "ui/mainwindow.h"

#include "assets/pictures.h"
#include "engine/designations.h"
#include "engine/recalculate.h"
#include "settings/inifile.h"
#include "settings/settings.h"
#include "settings/settingskeys.h"
#include "settings/version.h"
#include "text/languages.h"
#include "text/paths.h"
#include "text/savefile.h"
#include "text/stringtable.h"
#include "ui/aboutdialog.h"
#include "ui/accessiblewidgets.h"
#include "ui/accessoriestab.h"
#include "ui/accessorypicturewindow.h"
#include "ui/application.h"
#include "ui/conditionstab.h"
#include "ui/designationdialog.h"
#include "ui/dialsettingtab.h"
#include "ui/drawntabbar.h"
#include "ui/fontdialog.h"
#include "ui/fonts.h"
#include "ui/keyboardaccess.h"
#include "ui/lazytab.h"
#include "ui/named.h"
#include "ui/pagetabs.h"
#include "ui/plaintext.h"
#include "ui/ratetab.h"
#include "ui/registerwindow.h"
#include "ui/windowplacement.h"
#include "views/unitsystem.h"

#include <QAbstractButton>
#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBox>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>
#include <string_view>

namespace {

constexpr int kSmallScreenHeight = 520;
constexpr int kClientWidth = 792;
constexpr int kClientHeight = 554;
constexpr int kFooterHeight = 27;

} // namespace

bool MainWindow::checkLanguageFile(QWidget *parent)
{
    const QString path = languageFilePath();
    // A folder of that name is no language file either: the start would fail later, reading it.
    if (QFileInfo(path).isFile())
        return true;
    showPlainMessage(
        parent, QMessageBox::Critical, programName(),
        QStringLiteral(
            "Language file \"%1\"\rnot found in the program directory.\r \rProgram will be aborted.")
            .arg(path)
            .replace(QLatin1Char('\r'), QLatin1Char('\n')));
    return false;
}

MainWindow::MainWindow(bool v2, const QString &settingsPath, QWidget *parent)
    : QMainWindow(parent), m_settingsPath(settingsPath)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(programName());
    setWindowIcon(programIcon());
    // Where the design font is not installed, Arial's metrics (or their free twin, which fontconfig puts
    // in its place) keep the layout. It is the family the first activation falls back to, so that the
    // controls are not measured in a second set of fonts then.
    QFont font;
    font.setFamilies({fontExists(m_fontName) ? m_fontName : QStringLiteral("Arial")});
    font.setPixelSize(11);
    setFont(font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xED, 0xED, 0xED));
    setPalette(palette);

    if (v2)
        m_method = CalcMethod::V2;
    setupMenus();
    setupTabs();
    // The pages and their copies lie beside the settings file: in the program's files folder, or where
    // a test puts the settings.
    const QString filesFolder = QFileInfo(m_settingsPath).absolutePath();
    m_calculationsTab->setPageFolder(filesFolder);
    m_selectionChartTab->setPageFolder(filesFolder);
    m_accessoriesTab->setPageFolder(filesFolder);
    connectInputs();
    installAccessibleInterfaces();
    new WindowKeys(this, m_pages);
    markUnitSystem(UnitSystem::SI);
    setFixedSize(sizeHint());
    restoreWindowPlacement(this, kSectionMainWindow, HorizontalPlace::Centre, VerticalPlace::Centre,
                           m_settingsPath);
}

MainWindow::~MainWindow() = default;

void MainWindow::connectInputs()
{
    connect(m_dialTab, &DialSettingTab::inputChanged, this, &MainWindow::recalculate);
    connect(m_dialTab, &DialSettingTab::pictureClicked, this, [this] { showAbout(this); });
    connect(m_quitButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_pages, &QTabWidget::currentChanged, this, &MainWindow::onTabChanged);
    for (LazyTab *tab : m_pages->findChildren<LazyTab *>())
        connect(tab, &LazyTab::built, this, [this] {
            if (m_activated)
                updateKeyboardAccess();
        });
    // A menu command ends at its slot: what fails goes to the error report, never into the event loop.
    const auto command = [this](QAction *action, auto run) {
        connect(action, &QAction::triggered, this, [run] { Application::runReporting(run); });
    };
    command(m_menu.unitSIAction, [this] { setUnitSystem(UnitSystem::SI); });
    command(m_menu.unitImperialAction, [this] { setUnitSystem(UnitSystem::Imperial); });
    command(m_menu.aboutAction, [this] { showAbout(this); });
    command(m_menu.fontAction, [this] { chooseFont(); });
    command(m_menu.designationAction, [this] { chooseDesignation(); });
    command(m_menu.registerAction, [this] { showRegister(); });
    command(m_menu.printAction, [this] { printActiveTab(QGuiApplication::queryKeyboardModifiers()); });
    command(m_menu.sheetAction, [this] { saveOrPrintCalculationSheet(); });
    for (QAction *item : std::as_const(m_menu.languages))
        command(item,
                [this, item] { onLanguageItemTriggered(item, QGuiApplication::queryKeyboardModifiers()); });
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_activated)
        QTimer::singleShot(0, this, &MainWindow::activateOnce);
}

void MainWindow::activateOnce()
{
    if (m_activated || m_activating)
        return;
    m_activating = true;
    m_pages->setCurrentIndex(0);
    loadSettings();
    m_rateTab->fillRateTable();
    m_accessoriesTab->fillAccessoryGrid();
    setUnitSystem(m_units);
    m_dialTab->activate();
    m_conditionsTab->fillConditionSettings();
    if (!fontExists(m_fontName))
        m_fontName = QStringLiteral("Arial");
    applyFont(m_fontName);
    if (const QScreen *screen = this->screen(); screen && screen->geometry().height() <= kSmallScreenHeight)
        useSmallScreen();
    m_activated = true;
    // A settings file that cannot be written keeps the designed texts (and says so), not the results.
    writeOrReportOnce([this] { applyLanguage(); });
    recalculate();
    m_dialTab->focusFirstInput();
}

void MainWindow::buildCalcReport()
{
    writeOrReportOnce([this] { m_calculationsTab->requestBuild(); });
    writePagesSoon();
}

void MainWindow::buildSelectionChart()
{
    writeOrReportOnce([this] { m_selectionChartTab->requestBuild(); });
    writePagesSoon();
}

void MainWindow::writePagesSoon()
{
    // The pages of hidden tabs are written right after the change has reached the screen, so that the
    // window does not wait for them; one queued call serves every request made meanwhile.
    if (m_pagesQueued)
        return;
    m_pagesQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_pagesQueued = false;
        writeOrReportOnce([this] { m_calculationsTab->writeRequestedPage(); });
        writeOrReportOnce([this] { m_selectionChartTab->writeRequestedPage(); });
        emit pagesWritten();
    });
}

void MainWindow::writeOrReportOnce(const std::function<void()> &write)
{
    QString message;
    try {
        write();
        return;
    } catch (const SettingsWriteError &error) {
        message = error.message();
    } catch (const FileWriteError &error) {
        message = QString::fromUtf8(error.what());
    }
    if (!m_reportedWriteFailures.contains(message)) {
        m_reportedWriteFailures.insert(message);
        Application::reportError(message);
    }
}

void MainWindow::useSmallScreen()
{
    // A screen too low for the window: scroll its client and put it at the top of the screen.
    // The client widens by the scroll bar so that nothing of it is covered.
    auto *scroller = qobject_cast<QScrollArea *>(centralWidget());
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const int available = screen()->availableGeometry().height() - menuBar()->sizeHint().height() -
                          (frameGeometry().height() - geometry().height());
    scroller->setFixedSize(m_client->width() + scroller->verticalScrollBar()->sizeHint().width(),
                           std::clamp(available, 100, m_client->height()));
    fitToMenuBar();
    move(x(), 0);
}

void MainWindow::fitToMenuBar()
{
    // The menu bar's height follows its texts and font (Chinese, Japanese and Thai lines are taller);
    // the window grows or shrinks with it, so that the client below keeps its full size.
    layout()->invalidate();
    setFixedSize(sizeHint());
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // At exit the inputs and the placement are kept; an aborted start never got here.
    if (m_activated)
        Application::runReporting([this] { saveSettings(); });
    if (AccessoryPictureWindow *picture = m_accessoriesTab->pictureWindow())
        picture->hide();
    QMainWindow::closeEvent(event);
}

CalcInput MainWindow::currentInput() const
{
    CalcInput in = m_dialTab->currentInput();
    in.Units = m_units;
    return in;
}

void MainWindow::recalculate()
{
    ++m_recalculations;
    ::recalculate(currentInput(), m_activated, m_result);
    m_dialTab->showResult(m_result, m_activated);
}

void MainWindow::loadInputs(const CalcInput &in)
{
    {
        // Each input set alone would recalculate; the rules between inputs still run for every one.
        // The catalogue's order sets the power source before the outlets it offers.
        const QSignalBlocker blocker(m_dialTab);
        for (const InputField &field : kInputFields)
            m_dialTab->setInput(field, static_cast<int>(field.get(in)));
        markUnitSystem(in.Units);
        m_dialTab->setUnitSystem(in.Units);
        m_conditionsTab->unitSystemChanged();
    }
    recalculate();
}

void MainWindow::showRegister()
{
    if (m_registerWindow == nullptr) {
        m_registerWindow = new RegisterWindow(
            locateRegister(programFolder(), QFileInfo(m_settingsPath).absolutePath()),
            [this] {
                return RegisterWindow::Calculation{currentInput(), m_result, currentDesignation()};
            },
            [this](const CalcInput &in) { loadInputs(in); }, this);
        m_registerWindow->setSheetAction([this](const LubricationPoint &p) {
            saveOrPrintCalculationSheet(p.input, p.designation.value_or(QString()), p.tag);
        });
        m_registerWindow->setFontName(m_fontName);
        m_registerWindow->setServerMemory(
            [this] {
                IniFile ini(m_settingsPath);
                ini.setSection(kSectionOptions);
                return ini.readString(kSharedRegisterKey, QString());
            },
            [this](const QString &uri) {
                IniFile ini(m_settingsPath);
                ini.setSection(kSectionOptions);
                ini.writeString(kSharedRegisterKey, uri);
            });
    }
    m_registerWindow->showRegister();
}

void MainWindow::markUnitSystem(UnitSystem units)
{
    m_units = units;
    m_menu.optionsMenu->setDefaultAction(units == UnitSystem::SI ? m_menu.unitSIAction
                                                                 : m_menu.unitImperialAction);
}

void MainWindow::setUnitSystem(UnitSystem units)
{
    markUnitSystem(units);
    m_dialTab->setUnitSystem(units);
    m_conditionsTab->unitSystemChanged();
    recalculate();
}

void MainWindow::onTabChanged()
{
    if (m_pages->currentWidget() == m_accessoriesTab)
        m_accessoriesTab->showSelectedAccessory();
    else if (AccessoryPictureWindow *picture = m_accessoriesTab->pictureWindow())
        picture->hide();
}

void MainWindow::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    // The picture window is placed anew at every showing, which is how it follows.
    if (!QCoreApplication::closingDown() && m_accessoriesTab != nullptr &&
        m_pages->currentWidget() == m_accessoriesTab)
        m_accessoriesTab->showSelectedAccessory();
}

// The main window's menus, tabs and footer. The window keeps its designed size.

void MainWindow::setupMenus()
{
    QMenu *options = named(menuBar()->addMenu(QStringLiteral("&Options")), "Options1");
    m_menu.optionsMenu = options;
    m_menu.unitSIAction = options->addAction(QStringLiteral("&SI: Celsius/grams"));
    m_menu.unitSIAction->setObjectName(QStringLiteral("miUnitSI"));
    m_menu.unitImperialAction = options->addAction(QStringLiteral("&Imp: Fahrenheit/ounces"));
    m_menu.unitImperialAction->setObjectName(QStringLiteral("miUnitImp"));
    options->addSeparator();
    m_menu.fontAction = options->addAction(QStringLiteral("Select font"));
    m_menu.fontAction->setObjectName(QStringLiteral("miSelectFont"));
    options->addSeparator();
    m_menu.designationAction = options->addAction(QStringLiteral("Bearing designation..."));
    m_menu.designationAction->setObjectName(QStringLiteral("miDesignation"));
    m_menu.sheetAction = options->addAction(QStringLiteral("&Calculation sheet..."));
    m_menu.sheetAction->setObjectName(QStringLiteral("miCalcSheet"));
    m_menu.registerAction = options->addAction(QStringLiteral("Lubrication point register..."));
    m_menu.registerAction->setObjectName(QStringLiteral("miRegister"));

    m_menu.printAction = menuBar()->addAction(QStringLiteral("&Print"));
    m_menu.printAction->setObjectName(QStringLiteral("Print1"));

    QMenu *languages = named(menuBar()->addMenu(QStringLiteral("&Language")), "Language1");
    m_menu.languageMenu = languages;
    // The items in the alphabetical order of their captions, so a new language takes its place by its own.
    QList<LanguageId> order(kLanguageCount);
    std::iota(order.begin(), order.end(), 1);
    std::ranges::stable_sort(
        order, {}, [](LanguageId id) { return std::string_view(interfaceLanguage(id).menuCaption); });
    for (const LanguageId id : std::as_const(order)) {
        const InterfaceLanguage &language = interfaceLanguage(id);
        QAction *action = languages->addAction(QString::fromUtf8(language.menuCaption));
        action->setObjectName(QLatin1String(language.menuItem));
        action->setData(id);
        m_menu.languages << action;
    }
    m_menu.aboutAction = menuBar()->addAction(QStringLiteral("&About"));
    m_menu.aboutAction->setObjectName(QStringLiteral("About1"));
}

void MainWindow::setupTabs()
{
    // The client sits in a scroll area that scrolls only on screens too low for the window.
    auto *scroller = named(new QScrollArea(this), "scroller");
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setFocusPolicy(Qt::NoFocus); // a frame around the client, no stop of its own
    m_client = named(new QWidget(scroller), "client");
    m_client->setFixedSize(kClientWidth, kClientHeight);
    scroller->setWidget(m_client);
    scroller->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(scroller);

    auto *pages = named(new PageControl(m_client), "pgMain");
    m_pages = pages;
    m_tabBar = named(pages->drawnTabBar(), "pgMainTabs");
    QFont tabFont = m_tabBar->font();
    tabFont.setPixelSize(11);
    tabFont.setBold(true);
    m_tabBar->setFont(tabFont);
    m_pages->setGeometry(0, 0, kClientWidth, kClientHeight - kFooterHeight);

    m_dialTab = new DialSettingTab(m_method, m_pages);
    m_pages->addTab(m_dialTab, QStringLiteral("Dial Setting"));
    m_rateTab = new RateTab([this] { return m_dialTab->lubricator(); }, m_pages);
    m_pages->addTab(m_rateTab, QStringLiteral("Dispense Rate"));
    m_conditionsTab = new ConditionsTab(
        m_dialTab->explainedInputs(), [this] { return m_units; }, m_pages);
    m_pages->addTab(m_conditionsTab, QStringLiteral("Operating Conditions"));
    m_calculationsTab = named(new CalculationsTab(m_pages), "tabCalc");
    m_pages->addTab(m_calculationsTab, QStringLiteral("Calculations"));
    m_selectionChartTab = named(new SelectionChartTab(m_pages), "tabSelChart");
    m_pages->addTab(m_selectionChartTab, QStringLiteral("Selection Chart"));
    m_accessoriesTab =
        new AccessoriesTab([this] { return m_pages->currentWidget() == m_accessoriesTab; }, m_pages);
    m_pages->addTab(m_accessoriesTab, QStringLiteral("Accessories"));

    auto *pnFooter = named(new QWidget(m_client), "pnFooter");
    pnFooter->setGeometry(0, kClientHeight - kFooterHeight, kClientWidth, kFooterHeight);
    pnFooter->setAutoFillBackground(true);
    QPalette footer = pnFooter->palette();
    footer.setColor(QPalette::Window, QColor(0x00, 0x66, 0xCC));
    pnFooter->setPalette(footer);
    m_quitButton = named(new QPushButton(QStringLiteral("&Quit"), pnFooter), "bnQuit");
    m_quitButton->setGeometry(4, 4, 57, 20);
    auto *imgLogo = named(new QLabel(pnFooter), "imgLogo");
    imgLogo->setGeometry(kClientWidth - 125 - 4, 1, 125, 25);
    imgLogo->setPixmap(footerLogo(devicePixelRatioF()));
    imgLogo->setAccessibleName(programName());
}

// The main window's part of the settings file: the options and the last inputs, read once at the first
// activation and written at exit; the unit system and language also whenever a language is
// applied.

void MainWindow::loadSettings()
{
    IniFile ini(m_settingsPath);
    ini.setSection(kSectionOptions);
    markUnitSystem(storedUnitsAreImperial(ini.readInteger(kUnits.key, kUnits.defaultValue))
                       ? UnitSystem::Imperial
                       : UnitSystem::SI);
    if (StringTable *table = stringTable())
        table->selectLanguageByName(ini.readString(kLanguage.key, kLanguage.defaultValue));
    m_fontName = ini.readString(kFontNameKey, m_fontName);
    if (m_fontName.isEmpty())
        m_fontName = kDefaultFontName;

    // The order matters: the power source rebuilds the outlet list that the stored outlet index is then
    // clamped to.
    ini.setSection(kSectionData);
    for (const InputField &field : kInputFields) {
        if (field.stored)
            m_dialTab->setInput(field, ini.readInteger(QLatin1StringView(field.name),
                                                       static_cast<int>(firstStartValue(field))));
    }
    // The last designation counts only while the stored dimensions are still its own.
    ini.setSection(kSectionOptions);
    rememberDesignation(ini.readString(kLastDesignationKey, QString()));
}

void MainWindow::saveOptions()
{
    IniFile ini(m_settingsPath);
    ini.beginUpdate();
    ini.setSection(kSectionOptions);
    ini.writeInteger(kUnits.key, m_units == UnitSystem::SI ? 0 : 1);
    ini.writeString(kLanguage.key,
                    stringTable() ? stringTable()->currentLanguageName() : kLanguage.defaultValue);
    ini.endUpdate();
}

void MainWindow::saveSettings()
{
    IniFile ini(m_settingsPath);
    ini.beginUpdate(); // one replacement of the file for all of them
    writeInfoSection(ini, QDateTime::currentDateTime(), QLocale::system());
    ini.setSection(kSectionOptions);
    ini.writeInteger(kUnits.key, m_units == UnitSystem::SI ? 0 : 1);
    ini.writeString(kFontNameKey, m_fontName);
    ini.writeString(kLastDesignationKey, currentDesignation());
    ini.setSection(kSectionData);
    const CalcInput in = m_dialTab->currentInput();
    for (const InputField &field : kInputFields) {
        if (field.stored)
            ini.writeInteger(QLatin1StringView(field.name), static_cast<int>(field.get(in)));
    }
    ini.endUpdate();
    saveWindowPlacement(this, kSectionMainWindow, m_settingsPath);
}

// The interface font: one family for the whole main window, chosen in the font window and stored by
// name. Only the family changes; every control keeps its designed size and weight.

void MainWindow::applyFont(const QString &name)
{
    m_fontName = name;
    m_dialTab->setFontName(name);
    applyFontName(m_tabBar, name);
    applyFontName(m_quitButton, name);

    m_rateTab->setFontName(name);
    m_conditionsTab->setFontName(name);
    m_calculationsTab->setFontName(name);
    buildCalcReport();
    m_selectionChartTab->setFontName(name);
    buildSelectionChart();
    m_accessoriesTab->setFontName(name);
    if (m_registerWindow != nullptr)
        m_registerWindow->setFontName(name);

    QFont hints = QToolTip::font();
    hints.setFamilies({name});
    QToolTip::setFont(hints);
    // The menu is measured anew in the new font and drawn again.
    applyFontName(menuBar(), name);
    for (QMenu *menu : menuBar()->findChildren<QMenu *>())
        applyFontName(menu, name);
    menuBar()->updateGeometry();
    menuBar()->update();
    fitToMenuBar();
}

void MainWindow::chooseFont()
{
    if (m_fontDialog == nullptr)
        return;
    m_fontDialog->selectFontByName(m_dialTab->fontFamily());
    if (m_fontDialog->exec() == QDialog::Accepted)
        applyFont(m_fontDialog->selectedFontName());
}

// The designation window and the designation the window remembers.

void MainWindow::chooseDesignation()
{
    DesignationDialog dialog(m_method, m_dialTab->bearingTypeItems(), this);
    dialog.setFont(font());
    dialog.setDesignationText(currentDesignation());
    if (dialog.exec() == QDialog::Accepted)
        applyDesignation(dialog.designationText());
}

bool MainWindow::applyDesignation(const QString &text)
{
    const std::optional<Designation> found = findDesignation(text);
    if (!found)
        return false;
    QList<std::pair<const InputField *, int>> values;
    for (const DesignationInput &input : designationInputs(*found, m_method))
        values.append({input.field, input.value});
    rememberDesignation(text);
    m_dialTab->setInputs(values);
    return true;
}

void MainWindow::rememberDesignation(const QString &text)
{
    m_designation = findDesignation(text) ? text.simplified() : QString();
}

QString MainWindow::currentDesignation() const
{
    return designationFits(m_designation, m_dialTab->currentInput()) ? m_designation : QString();
}
