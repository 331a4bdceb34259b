#include "ui/mainwindow.h"

#include "assets/pictures.h"
#include "engine/recalculate.h"
#include "settings/inifile.h"
#include "settings/settingskeys.h"
#include "settings/version.h"
#include "text/paths.h"
#include "text/savefile.h"
#include "text/stringtable.h"
#include "ui/aboutdialog.h"
#include "ui/accessoriestab.h"
#include "ui/accessorypicturewindow.h"
#include "ui/application.h"
#include "ui/conditionstab.h"
#include "ui/dialsettingtab.h"
#include "ui/drawntabbar.h"
#include "ui/fonts.h"
#include "ui/pagetabs.h"
#include "ui/ratetab.h"
#include "ui/windowplacement.h"
#include "views/unitsystem.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolBox>

namespace {

constexpr int kSmallScreenHeight = 520;

} // namespace

bool MainWindow::checkLanguageFile(QWidget *parent)
{
    const QString path = languageFilePath();
    if (QFile::exists(path))
        return true;
    QMessageBox::critical(
        parent, programName(),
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
    connectInputs();
    setupPrinting();
    markUnitSystem(UnitSystem::SI);
    setFixedSize(sizeHint());
    restoreWindowPlacement(this, kSectionMainWindow, HorizontalPlace::Centre, VerticalPlace::Centre,
                           m_settingsPath);
}

MainWindow::~MainWindow() = default;

void MainWindow::connectInputs()
{
    connect(dialTab, &DialSettingTab::inputChanged, this, &MainWindow::recalculate);
    connect(dialTab, &DialSettingTab::pictureClicked, this, [this] { showAbout(this); });
    connect(bnQuit, &QPushButton::clicked, this, &QWidget::close);
    connect(pgMain, &QTabWidget::currentChanged, this, &MainWindow::onTabChanged);
    connect(menu.miUnitSI, &QAction::triggered, this, [this] { setUnitSystem(UnitSystem::SI); });
    connect(menu.miUnitImp, &QAction::triggered, this, [this] { setUnitSystem(UnitSystem::Imperial); });
    connect(menu.aboutAction, &QAction::triggered, this, [this] { showAbout(this); });
    connect(menu.miSelectFont, &QAction::triggered, this, &MainWindow::chooseFont);
    for (QAction *item : std::as_const(menu.languages))
        connect(item, &QAction::triggered, this,
                [this, item] { languageItemClick(item, QGuiApplication::queryKeyboardModifiers()); });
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
    pgMain->setCurrentIndex(0);
    loadSettings();
    rateTab->fillRateTable();
    accTab->fillAccessoryGrid();
    setUnitSystem(currentUnitSystem());
    dialTab->activate();
    opCondTab->fillConditionSettings();
    if (!fontExists(m_fontName))
        m_fontName = QStringLiteral("Arial");
    applyFont(m_fontName);
    if (const QScreen *screen = this->screen(); screen && screen->geometry().height() <= kSmallScreenHeight)
        useSmallScreen();
    m_activated = true;
    // A settings file that cannot be written keeps the designed texts (and says so), not the results.
    writeOrReportOnce([this] { applyInterfaceText(); });
    recalculate();
    dialTab->focusFirstInput();
}

void MainWindow::buildCalcReport()
{
    writeOrReportOnce([this] { tabCalc->requestBuild(); });
}

void MainWindow::buildSelectionChart()
{
    writeOrReportOnce([this] { tabSelChart->requestBuild(); });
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
    scroller->setFixedSize(client->width() + scroller->verticalScrollBar()->sizeHint().width(),
                           std::clamp(available, 100, client->height()));
    setFixedSize(sizeHint());
    move(x(), 0);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // At exit the inputs and the placement are kept; an aborted start never got here.
    if (m_activated)
        saveSettings();
    if (AccessoryPictureWindow *picture = accTab->pictureWindow())
        picture->hide();
    QMainWindow::closeEvent(event);
}

CalcInput MainWindow::currentInput() const
{
    CalcInput in = dialTab->currentInput();
    in.Units = currentUnitSystem();
    return in;
}

void MainWindow::recalculate()
{
    ++m_recalculations;
    ::recalculate(currentInput(), m_activated, m_result);
    dialTab->showResult(m_result, m_activated);
}

UnitSystem MainWindow::currentUnitSystem() const
{
    return menu.optionsMenu->defaultAction() == menu.miUnitSI ? UnitSystem::SI : UnitSystem::Imperial;
}

void MainWindow::markUnitSystem(UnitSystem units)
{
    menu.optionsMenu->setDefaultAction(units == UnitSystem::SI ? menu.miUnitSI : menu.miUnitImp);
}

void MainWindow::setUnitSystem(UnitSystem units)
{
    markUnitSystem(units);
    dialTab->setUnitSystem(units);
    opCondTab->unitSystemChanged();
    recalculate();
}

void MainWindow::onTabChanged()
{
    if (pgMain->currentWidget() == accTab)
        accTab->showSelectedAccessory();
    else if (AccessoryPictureWindow *picture = accTab->pictureWindow())
        picture->hide();
}

void MainWindow::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    // The picture window is placed anew at every showing, which is how it follows.
    if (!QCoreApplication::closingDown() && accTab != nullptr && pgMain->currentWidget() == accTab)
        accTab->showSelectedAccessory();
}
