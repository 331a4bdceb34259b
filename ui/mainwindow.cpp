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
#include "ui/dialwidgets.h"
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

// Pictures of the six models in list order; an unknown model shows the question mark.
int unitPicture(int model)
{
    static constexpr int kPictures[] = {15, 16, 32, 33, 19, 20};
    return model >= 0 && model < 6 ? kPictures[model] : 99;
}

void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    if (palette.color(QPalette::Text) == colour)
        return; // repaint only on a real change
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

void setStrikeOut(QWidget *widget, bool strikeOut)
{
    QFont font = widget->font();
    font.setStrikeOut(strikeOut);
    widget->setFont(font);
}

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

    setupMenus();
    setupTabs();
    if (v2) {
        m_method = CalcMethod::V2;
        ui.rgBrgType->setItems({QStringLiteral("Radial ball"), QStringLiteral("CRB/NRB/TXB"),
                                QStringLiteral("SRB/TRB/Thrust BB")});
        ui.rgBrgType->setCurrentIndex(0);
        // The list is refilled with the two KGS dials; the KGS 125 stays chosen as in the other method.
        ui.rgLubricator->setItems({QStringLiteral("KGS 60"), QStringLiteral("KGS 125")});
        ui.rgLubricator->setCurrentIndex(1);
    }
    ui.imgUnit->setPixmap(pictureByNumber(unitPicture(static_cast<int>(m_model))));
    ui.pnKGS1000->hide();
    connectInputs();
    setupPrinting();
    updateReplenishAvailability();
    markUnitSystem(UnitSystem::SI);
    setFixedSize(sizeHint());
    restoreWindowPlacement(this, kSectionMainWindow, HorizontalPlace::Centre, VerticalPlace::Centre,
                           m_settingsPath);
}

MainWindow::~MainWindow() = default;

void MainWindow::connectInputs()
{
    for (QSpinBox *spin : {ui.spedBore, ui.spedD, ui.spedB, ui.spedSpeed, ui.spedOpHrs})
        connect(spin, &QSpinBox::valueChanged, this, &MainWindow::onInputChanged);
    connect(ui.rgBrgOpTemp, &RadioGroup::currentIndexChanged, this, &MainWindow::onInputChanged);
    connect(ui.rgBrgType, &RadioGroup::currentIndexChanged, this, &MainWindow::onBearingTypeChanged);
    connect(ui.rgGreaseType, &RadioGroup::currentIndexChanged, this, &MainWindow::onGreaseChanged);
    connect(ui.rgLubricator, &RadioGroup::currentIndexChanged, this, &MainWindow::onLubricatorChanged);
    connect(ui.rgPowerSource, &RadioGroup::currentIndexChanged, this, &MainWindow::onPowerSourceChanged);
    connect(ui.rgOutlets, &RadioGroup::currentIndexChanged, this, &MainWindow::onInputChanged);
    for (RadioGroup *group : conditionGroups())
        connect(group, &RadioGroup::currentIndexChanged, this, [this, group] { onConditionChanged(group); });
    connect(ui.ocOpCond, &QToolBox::currentChanged, this, &MainWindow::onContaminationOpened);
    connect(bnQuit, &QPushButton::clicked, this, &QWidget::close);
    connect(pgMain, &QTabWidget::currentChanged, this, &MainWindow::onTabChanged);
    connect(menu.miUnitSI, &QAction::triggered, this, [this] { setUnitSystem(UnitSystem::SI); });
    connect(menu.miUnitImp, &QAction::triggered, this, [this] { setUnitSystem(UnitSystem::Imperial); });
    connect(menu.aboutAction, &QAction::triggered, this, [this] { showAbout(this); });
    connect(menu.miSelectFont, &QAction::triggered, this, &MainWindow::chooseFont);
    for (QAction *item : std::as_const(menu.languages))
        connect(item, &QAction::triggered, this,
                [this, item] { languageItemClick(item, QGuiApplication::queryKeyboardModifiers()); });
    ui.imgUnit->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui.imgUnit && event->type() == QEvent::MouseButtonRelease) {
        showAbout(this); // imgUnitClick
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

QList<RadioGroup *> MainWindow::conditionGroups() const
{
    return {ui.rgContMoist, ui.rgLoad,      ui.rgShockLoad, ui.rgAmbTemp,
            ui.rgShaftOri,  ui.rgReplenish, ui.rgRotOR};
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
    if (m_method == CalcMethod::V2) {
        for (RadioGroup *group : {ui.rgGreaseType, ui.rgShockLoad, ui.rgReplenish, ui.rgRotOR}) {
            group->setCurrentIndex(0);
            group->setEnabled(false);
        }
    }
    updateConditionCaptions();
    ui.ocOpCond->setCurrentIndex(0);
    onContaminationOpened();
    onLubricatorChanged();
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
    ui.spedSpeed->setFocus();
    ui.spedBore->setFocus();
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
    CalcInput in;
    in.Bore_mm = ui.spedBore->value();
    in.D_mm = ui.spedD->value();
    in.B_mm = ui.spedB->value();
    in.Type = ui.rgBrgType->currentIndex();
    in.Grease = ui.rgGreaseType->currentIndex();
    in.Lubricator = m_model;
    in.PowerSource = ui.rgPowerSource->currentIndex();
    in.Outlets = ui.rgOutlets->currentIndex();
    in.Speed = ui.spedSpeed->value();
    in.OpHours = ui.spedOpHrs->value();
    in.BrgOpTemp = ui.rgBrgOpTemp->currentIndex();
    in.ContMoist = ui.rgContMoist->currentIndex();
    in.Load = ui.rgLoad->currentIndex();
    in.ShockLoad = ui.rgShockLoad->currentIndex();
    in.Ambient = ui.rgAmbTemp->currentIndex();
    in.ShaftOrientation = ui.rgShaftOri->currentIndex();
    in.Replenishment = ui.rgReplenish->currentIndex();
    in.RotOR = ui.rgRotOR->currentIndex();
    in.Units = currentUnitSystem();
    in.Method = m_method;
    return in;
}

void MainWindow::onInputChanged()
{
    recalculate();
}

void MainWindow::recalculate()
{
    ++m_recalculations;
    ::recalculate(currentInput(), m_activated, m_result);
    showResult();
}

void MainWindow::showResult()
{
    const CalcResult &r = m_result;
    if (m_method == CalcMethod::V2)
        setTextColour(ui.spedBore, r.BoreWarning ? Qt::red : Qt::black);
    setTextColour(ui.spedSpeed, r.LowSpeed ? Qt::red : Qt::black);

    const bool visible = !r.ResultsHidden;
    for (QWidget *w :
         std::initializer_list<QWidget *>{ui.labTf, ui.edTf, ui.labUnitTf, ui.labTcorr, ui.edTfcorr,
                                          ui.labUnitTcorr, ui.labGp, ui.edGp, ui.labUnitGp})
        w->setVisible(visible);
    for (QWidget *w : {ui.edTf, ui.edTfcorr, ui.edGp, ui.edQf})
        setStrikeOut(w, r.LowSpeed);

    if (!m_activated)
        return; // the results keep their texts until the first full calculation
    const QLocale locale = numberLocale(QLocale::system());
    ui.edBore_in->setText(locale.toString(r.Bore_in, 'f', 2));
    ui.edD_in->setText(locale.toString(r.D_in, 'f', 2));
    ui.edB_in->setText(locale.toString(r.B_in, 'f', 2));
    ui.edTf->setText(r.TfText);
    ui.edTfcorr->setText(r.TfcorrText);
    ui.edGp->setText(r.GpText);
    ui.edQf->setText(r.QfText);
    setTextColour(ui.edTf, QColor::fromRgb(r.TfColour));
    setTextColour(ui.edTfcorr, QColor::fromRgb(r.TfcorrColour));
    ui.edQf->setToolTip(r.QfHint);
    ui.pbDS->display(r.Dial);
    ui.imgDial->display(r.Dial);
    ui.memoNotes->setPlainText(r.Notes.join(QLatin1Char('\n')));
}

void MainWindow::onBearingTypeChanged()
{
    updateReplenishAvailability();
    recalculate();
}

void MainWindow::updateReplenishAvailability()
{
    if (ui.rgBrgType->currentIndex() != 0) {
        ui.rgReplenish->setEnabled(true);
        return;
    }
    ui.rgReplenish->setCurrentIndex(0); // ball bearings are fed from the side
    ui.rgReplenish->setEnabled(false);
}

void MainWindow::onGreaseChanged()
{
    if (ui.rgLubricator->count() > kKgs1000)
        ui.rgLubricator->setItemEnabled(kKgs1000, ui.rgGreaseType->currentIndex() != kGreaseRobux);
    recalculate();
}

void MainWindow::onLubricatorChanged()
{
    const int model = ui.rgLubricator->currentIndex();
    m_model = static_cast<LubricatorModel>(model);
    ui.imgUnit->setPixmap(pictureByNumber(unitPicture(model)));
    ui.pnKGS1000->setVisible(model == kKgs1000);
    showModelHeading();
    ui.rgGreaseType->setItemEnabled(kGreaseRobux, model != kKgs1000);
    recalculate();
}

void MainWindow::onPowerSourceChanged()
{
    // Battery: 6 to 12 outlets; mains (AC or DC): 10 to 20, in steps of two.
    const bool battery = ui.rgPowerSource->currentIndex() == 0;
    QStringList outlets;
    for (int i = 0, first = battery ? 6 : 10; i < (battery ? 4 : 6); ++i)
        outlets << QString::number(first + 2 * i);
    ui.rgOutlets->setItems(outlets);
    ui.rgOutlets->setColumns(3);
    ui.rgOutlets->setCurrentIndex(0);
    recalculate();
}

void MainWindow::onContaminationOpened()
{
    const auto buttons =
        ui.ocOpCond->findChildren<QAbstractButton *>(QStringLiteral("qt_toolbox_toolboxbutton"));
    for (int i = 0; i < buttons.size(); ++i) {
        QFont font = buttons[i]->font();
        font.setPixelSize(12);
        font.setBold(i == ui.ocOpCond->currentIndex());
        buttons[i]->setFont(font);
    }
}

QString MainWindow::conditionName(const RadioGroup *group) const
{
    static const char *const kNameKeys[] = {"strContMoist", "strLoad",      "strShockLoad", "strAmbTemp",
                                            "strShaftOri",  "strReplenish", "strRotOR"};
    const int index = static_cast<int>(conditionGroups().indexOf(const_cast<RadioGroup *>(group)));
    if (index < 0)
        return QStringLiteral("OpCondStr not found");
    return translate(QLatin1String(kNameKeys[index]));
}

QString MainWindow::conditionItemText(RadioGroup *group)
{
    if (group->count() == 0)
        return QStringLiteral("?");
    const int chosen = group->currentIndex();
    const int corrected = std::clamp(chosen, 0, group->count() - 1);
    if (corrected != chosen) {
        const QSignalBlocker quiet(group); // correcting the display starts no calculation
        group->setCurrentIndex(corrected);
    }
    return group->itemText(corrected);
}

void MainWindow::updateConditionCaptions()
{
    const QList<RadioGroup *> groups = conditionGroups();
    for (int i = 0; i < groups.size(); ++i)
        ui.ocOpCond->setItemText(i, conditionName(groups[i]) + QStringLiteral(": ") +
                                        conditionItemText(groups[i]));
}

void MainWindow::onConditionChanged(RadioGroup *group)
{
    const int page = static_cast<int>(conditionGroups().indexOf(group));
    const int chosen = group->currentIndex();
    ui.ocOpCond->setItemText(page, conditionName(group) + QStringLiteral(": ") +
                                       (chosen < 0 ? QStringLiteral("?") : group->itemText(chosen)));
    recalculate();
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
    const QStringList words{translate(QStringLiteral("strLow")), translate(QStringLiteral("strNormal")),
                            translate(QStringLiteral("strHigh")), translate(QStringLiteral("strVeryHigh"))};
    const QFontMetrics metrics(ui.rgBrgOpTemp->font());
    const QStringList labels =
        paddedBandLabels(words, [&metrics](const QString &text) { return metrics.horizontalAdvance(text); });
    {
        // Rebuilding the lists must not count as choosing in them.
        const QSignalBlocker quietBands(ui.rgBrgOpTemp);
        const QSignalBlocker quietAmbient(ui.rgAmbTemp);
        markUnitSystem(units);
        const QString unit = units == UnitSystem::SI ? celsiusLabel() : fahrenheitLabel();
        ui.labUnitGp->setText(massUnitLabel(units));
        ui.labUnitQf->setText(massUnitLabel(units) + QStringLiteral("/ ") +
                              translate(QStringLiteral("strDay")));
        const int band = std::max(0, ui.rgBrgOpTemp->currentIndex());
        ui.rgBrgOpTemp->setItems(bandItems(units, labels, translate(QStringLiteral("strTo")), unit));
        ui.rgBrgOpTemp->setCurrentIndex(band);
        const QStringList ambient = ambientItems(units, translate(QStringLiteral("strBelow")),
                                                 translate(QStringLiteral("strAverage")),
                                                 translate(QStringLiteral("strAbove")), unit);
        for (int i = 0; i < ambient.size(); ++i)
            ui.rgAmbTemp->setItemText(i, ambient[i]);
        const int page = static_cast<int>(conditionGroups().indexOf(ui.rgAmbTemp));
        const int chosen = ui.rgAmbTemp->currentIndex();
        ui.ocOpCond->setItemText(
            page, textBefore(ui.ocOpCond->itemText(page), QStringLiteral(": ")) + QStringLiteral(": ") +
                      (chosen < 0 ? QStringLiteral("?") : ui.rgAmbTemp->itemText(chosen)));
        opCondTab->unitSystemChanged();
    }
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
