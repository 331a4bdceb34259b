/*
 * The main window. It builds the menus and tabs, collects the input controls into a CalcInput,
 * recalculates on every change and shows the results. The constructor only sets up fonts, lists,
 * size and placement. The real start (settings, tables, unit system, font, texts, first full
 * calculation) runs in FormActivate, which is queued from the first showEvent and guarded by
 * m_activated and m_activating. The unit system is stored as the Options menu's default action.
 * Write failures go through WriteOrReportOnce, which reports each distinct message once, and the
 * order in conditionGroups gives both the toolbox page and the ConditionName key index.
 */
#include "TfrmMain.h"

#include "TAccTab.h"
#include "TDialWidgets.h"
#include "TDrawnTabBar.h"
#include "TOpCondTab.h"
#include "TPageTabs.h"
#include "TRateTab.h"
#include "TRelubraApplication.h"
#include "TStRegIni.h"
#include "TfrmAccPic.h"
#include "rlAbout.h"
#include "rlFonts.h"
#include "rlPaths.h"
#include "rlPictures.h"
#include "rlRecalc.h"
#include "rlSaveFile.h"
#include "rlSettingsKeys.h"
#include "rlStrings.h"
#include "rlUnitSystem.h"
#include "rlVer.h"
#include "rlWindowPlacement.h"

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

// Screens whose full height is this many pixels or fewer get the scrolling layout of
// UseSmallScreen.
constexpr int kSmallScreenHeight = 520;

// Pictures of the six models in list order; an unknown model shows the question mark.
int UnitPicture(int model)
{
    static constexpr int kPictures[] = {15, 16, 32, 33, 19, 20};
    // A model index of -1 (no lubricator chosen) or 6 and above falls outside the table.
    return model >= 0 && model < 6 ? kPictures[model] : 99;
}

// Only the Text role is compared, so a widget whose other colours differ still skips setPalette
// when its text colour already matches.
void SetTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    if (palette.color(QPalette::Text) == colour)
        return; // repaint only on a real change
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

void SetStrikeOut(QWidget *widget, bool strikeOut)
{
    QFont font = widget->font();
    font.setStrikeOut(strikeOut);
    widget->setFont(font);
}

} // namespace

// Static, so it can be called before the window exists. The message uses '\r' as a line break in
// the literal and turns each one into '\n' before it is shown.
bool TfrmMain::CheckLanguageFile(QWidget *parent)
{
    const QString path = LanguageFilePath();
    if (QFile::exists(path))
        return true;
    QMessageBox::critical(
        parent, ProgramName(),
        QStringLiteral(
            "Language file \"%1\"\rnot found in the program directory.\r \rProgram will be aborted.")
            .arg(path)
            .replace(QLatin1Char('\r'), QLatin1Char('\n')));
    return false;
}

// The order matters: menus and tabs must exist before connectInputs wires their widgets and
// actions. The size is fixed from sizeHint only after every widget is in place, and the saved
// placement is restored last.
TfrmMain::TfrmMain(bool v2, const QString &settingsPath, QWidget *parent)
    : QMainWindow(parent), m_settingsPath(settingsPath)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(ProgramName());
    setWindowIcon(ProgramIcon());
    // Where the design font is not installed, Arial's metrics (or their free twin, which fontconfig puts
    // in its place) keep the layout. It is the family the first activation falls back to, so that the
    // controls are not measured in a second set of fonts then.
    QFont font;
    // When the stored font family is missing, the fallback family is used, so the first layout is
    // measured in the same family FormActivate falls back to.
    font.setFamilies({FontExists(m_fontName) ? m_fontName : QStringLiteral("Arial")});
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
        ui.rgBrgType->setItemIndex(0);
        // The list is refilled with the two KGS dials; the KGS 125 stays chosen as in the other method.
        ui.rgLubricator->setItems({QStringLiteral("KGS 60"), QStringLiteral("KGS 125")});
        ui.rgLubricator->setItemIndex(1);
    }
    // Shows the picture for the model held in m_model before any lubricator has been chosen.
    ui.imgUnit->setPixmap(PictureByNumber(UnitPicture(static_cast<int>(m_model))));
    ui.pnKGS1000->hide();
    connectInputs();
    setupPrinting();
    UpdateReplenishAvailability();
    // The menu starts on SI; CurrentUnitSystem reads this mark back, so it must be set before
    // anything asks for the unit system.
    MarkUnitSystem(UnitSystem::SI);
    setFixedSize(sizeHint());
    RestoreWindowPlacement(this, kSectionMainWindow, HorizontalPlace::Centre, VerticalPlace::Centre,
                           m_settingsPath);
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::connectInputs()
{
    for (QSpinBox *spin : {ui.spedBore, ui.spedD, ui.spedB, ui.spedSpeed, ui.spedOpHrs})
        connect(spin, &QSpinBox::valueChanged, this, &TfrmMain::DataChange1);
    connect(ui.rgBrgOpTemp, &TRadioGroup::clicked, this, &TfrmMain::DataChange1);
    connect(ui.rgBrgType, &TRadioGroup::clicked, this, &TfrmMain::rgBrgTypeClick);
    connect(ui.rgGreaseType, &TRadioGroup::clicked, this, &TfrmMain::ChangeGrease);
    connect(ui.rgLubricator, &TRadioGroup::clicked, this, &TfrmMain::ChangeSystem);
    connect(ui.rgPowerSource, &TRadioGroup::clicked, this, &TfrmMain::rgPowerSourceClick);
    connect(ui.rgOutlets, &TRadioGroup::clicked, this, &TfrmMain::DataChange1);
    // Each lambda captures its own group, so AnyOpCondClick knows which toolbox page to relabel.
    for (TRadioGroup *group : conditionGroups())
        connect(group, &TRadioGroup::clicked, this, [this, group] { AnyOpCondClick(group); });
    connect(ui.ocOpCond, &QToolBox::currentChanged, this, &TfrmMain::opContMoistOpen);
    connect(bnQuit, &QPushButton::clicked, this, &QWidget::close);
    connect(pgMain, &QTabWidget::currentChanged, this, &TfrmMain::pgMainChange);
    connect(menu.miUnitSI, &QAction::triggered, this, [this] { SetUnitSystem(UnitSystem::SI); });
    connect(menu.miUnitImp, &QAction::triggered, this, [this] { SetUnitSystem(UnitSystem::Imperial); });
    connect(menu.About1, &QAction::triggered, this, [this] { ShowAbout(this); });
    connect(menu.miSelectFont, &QAction::triggered, this, &TfrmMain::miSelectFontClick);
    for (QAction *item : std::as_const(menu.languages))
        connect(item, &QAction::triggered, this,
                [this, item] { LanguageItemClick(item, QGuiApplication::queryKeyboardModifiers()); });
    ui.imgUnit->installEventFilter(this);
}

bool TfrmMain::eventFilter(QObject *watched, QEvent *event)
{
    // Only the button release on the unit picture is consumed; presses and other widgets go on to
    // the base filter.
    if (watched == ui.imgUnit && event->type() == QEvent::MouseButtonRelease) {
        ShowAbout(this); // imgUnitClick
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// The bearing-temperature group is not in this list; it is handled by rgBrgOpTemp and DataChange1.
QList<TRadioGroup *> TfrmMain::conditionGroups() const
{
    return {ui.rgContMoist, ui.rgLoad,      ui.rgShockLoad, ui.rgAmbTemp,
            ui.rgShaftOri,  ui.rgReplenish, ui.rgRotOR};
}

void TfrmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The zero-delay timer runs FormActivate after the show has finished. Every showing before
    // activation queues one call, and FormActivate's guard drops the extra ones.
    if (!m_activated)
        QTimer::singleShot(0, this, &TfrmMain::FormActivate);
}

void TfrmMain::FormActivate()
{
    if (m_activated || m_activating)
        return;
    // Set first, so a call that re-enters FormActivate while it is still running returns at once.
    m_activating = true;
    pgMain->setCurrentIndex(0);
    LoadSettings();
    rateTab->FillRateTable();
    accTab->FillAccessoryGrid();
    // Applies the unit system the menu marks at this point, which rebuilds the temperature lists
    // and the ambient caption.
    SetUnitSystem(CurrentUnitSystem());
    if (m_method == CalcMethod::V2) {
        // The V2 method does not use these four inputs, so each is set to its first item and
        // disabled.
        for (TRadioGroup *group : {ui.rgGreaseType, ui.rgShockLoad, ui.rgReplenish, ui.rgRotOR}) {
            group->setItemIndex(0);
            group->setEnabled(false);
        }
    }
    UpdateConditionCaptions();
    ui.ocOpCond->setCurrentIndex(0);
    opContMoistOpen();
    ChangeSystem();
    opCondTab->FillConditionSettings();
    if (!FontExists(m_fontName))
        m_fontName = QStringLiteral("Arial");
    ApplyFont(m_fontName);
    if (const QScreen *screen = this->screen(); screen && screen->geometry().height() <= kSmallScreenHeight)
        UseSmallScreen();
    // Set before the texts and the first Recalculate, because ShowResult writes result texts only
    // once m_activated is true, and closeEvent saves settings only then.
    m_activated = true;
    // A settings file that cannot be written keeps the designed texts (and says so), not the results.
    WriteOrReportOnce([this] { ApplyInterfaceText(); });
    Recalculate();
    ui.spedSpeed->setFocus();
    // Focus ends on the bore box.
    ui.spedBore->setFocus();
}

void TfrmMain::BuildCalcReport()
{
    WriteOrReportOnce([this] { tabCalc->RequestBuild(); });
}

void TfrmMain::BuildSelectionChart()
{
    WriteOrReportOnce([this] { tabSelChart->RequestBuild(); });
}

// Only SettingsWriteError and FileWriteError are caught; any other exception goes on to
// TRelubraApplication::notify. Each distinct message is reported once per window. For example, the
// same failed path on every rebuild produces one box, while a different path produces a second.
void TfrmMain::WriteOrReportOnce(const std::function<void()> &write)
{
    QString message;
    try {
        write();
        return;
    } catch (const SettingsWriteError &error) {
        message = error.Message();
    } catch (const FileWriteError &error) {
        message = QString::fromUtf8(error.what());
    }
    if (!m_reportedWriteFailures.contains(message)) {
        m_reportedWriteFailures.insert(message);
        TRelubraApplication::ReportError(message);
    }
}

void TfrmMain::UseSmallScreen()
{
    // A screen too low for the window: scroll its client and put it at the top of the screen.
    // The client widens by the scroll bar so that nothing of it is covered.
    auto *scroller = qobject_cast<QScrollArea *>(centralWidget());
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Screen height left over after the menu bar and the window frame. Example: 480 available, 20
    // for the menu bar and 30 for the frame leave 430, so a 600-pixel client scrolls inside a
    // 430-pixel area. The clamp keeps the area between 100 and the client's own height.
    const int available = screen()->availableGeometry().height() - menuBar()->sizeHint().height() -
                          (frameGeometry().height() - geometry().height());
    scroller->setFixedSize(client->width() + scroller->verticalScrollBar()->sizeHint().width(),
                           std::clamp(available, 100, client->height()));
    setFixedSize(sizeHint());
    // The window moves to the top edge and keeps its horizontal position.
    move(x(), 0);
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    // At exit the inputs and the placement are kept; an aborted start never got here.
    if (m_activated)
        SaveSettings();
    // The picture window is separate, so it is hidden explicitly when the main window closes.
    if (TfrmAccPic *picture = accTab->pictureWindow())
        picture->hide();
    QMainWindow::closeEvent(event);
}

CalcInput TfrmMain::currentInput() const
{
    CalcInput in;
    in.Bore_mm = ui.spedBore->value();
    in.D_mm = ui.spedD->value();
    in.B_mm = ui.spedB->value();
    in.Type = ui.rgBrgType->itemIndex();
    in.Grease = ui.rgGreaseType->itemIndex();
    // The lubricator comes from m_model, which ChangeSystem keeps in step with rgLubricator,
    // rather than from the radio group itself.
    in.Lubricator = m_model;
    in.PowerSource = ui.rgPowerSource->itemIndex();
    in.Outlets = ui.rgOutlets->itemIndex();
    in.Speed = ui.spedSpeed->value();
    in.OpHours = ui.spedOpHrs->value();
    in.BrgOpTemp = ui.rgBrgOpTemp->itemIndex();
    in.ContMoist = ui.rgContMoist->itemIndex();
    in.Load = ui.rgLoad->itemIndex();
    in.ShockLoad = ui.rgShockLoad->itemIndex();
    in.Ambient = ui.rgAmbTemp->itemIndex();
    in.ShaftOrientation = ui.rgShaftOri->itemIndex();
    in.Replenishment = ui.rgReplenish->itemIndex();
    in.RotOR = ui.rgRotOR->itemIndex();
    in.Units = CurrentUnitSystem();
    in.Method = m_method;
    return in;
}

void TfrmMain::DataChange1()
{
    Recalculate();
}

void TfrmMain::Recalculate()
{
    // m_activated is passed on, so calculations before activation are told the start is not
    // finished.
    ++m_recalculations;
    ::Recalculate(currentInput(), m_activated, m_result);
    ShowResult();
}

void TfrmMain::ShowResult()
{
    const CalcResult &r = m_result;
    // The bore warning colour is set only for the V2 method; otherwise the bore text colour is
    // left as it is.
    if (m_method == CalcMethod::V2)
        SetTextColour(ui.spedBore, r.BoreWarning ? Qt::red : Qt::black);
    SetTextColour(ui.spedSpeed, r.LowSpeed ? Qt::red : Qt::black);

    const bool visible = !r.ResultsHidden;
    for (QWidget *w :
         std::initializer_list<QWidget *>{ui.labTf, ui.edTf, ui.labUnitTf, ui.labTcorr, ui.edTfcorr,
                                          ui.labUnitTcorr, ui.labGp, ui.edGp, ui.labUnitGp})
        w->setVisible(visible);
    // A low-speed result strikes through all four result fields, including the Qf field, which
    // stays visible.
    for (QWidget *w : {ui.edTf, ui.edTfcorr, ui.edGp, ui.edQf})
        SetStrikeOut(w, r.LowSpeed);

    // Colours, visibility and strike-out above are applied even before activation; only the texts
    // below wait for it.
    if (!m_activated)
        return; // the results keep their texts until the first full calculation
    // Inch values are formatted with two decimals in the number locale derived from the system
    // locale.
    const QLocale locale = NumberLocale(QLocale::system());
    ui.edBore_in->setText(locale.toString(r.Bore_in, 'f', 2));
    ui.edD_in->setText(locale.toString(r.D_in, 'f', 2));
    ui.edB_in->setText(locale.toString(r.B_in, 'f', 2));
    ui.edTf->setText(r.TfText);
    ui.edTfcorr->setText(r.TfcorrText);
    ui.edGp->setText(r.GpText);
    ui.edQf->setText(r.QfText);
    SetTextColour(ui.edTf, QColor::fromRgb(r.TfColour));
    SetTextColour(ui.edTfcorr, QColor::fromRgb(r.TfcorrColour));
    ui.edQf->setToolTip(r.QfHint);
    ui.pbDS->display(r.Dial);
    ui.imgDial->display(r.Dial);
    ui.memoNotes->setPlainText(r.Notes.join(QLatin1Char('\n')));
}

void TfrmMain::rgBrgTypeClick()
{
    UpdateReplenishAvailability();
    Recalculate();
}

void TfrmMain::UpdateReplenishAvailability()
{
    // Any bearing type other than the first only re-enables the replenishment choice and keeps its
    // current item.
    if (ui.rgBrgType->itemIndex() != 0) {
        ui.rgReplenish->setEnabled(true);
        return;
    }
    ui.rgReplenish->setItemIndex(0); // ball bearings are fed from the side
    ui.rgReplenish->setEnabled(false);
}

void TfrmMain::ChangeGrease()
{
    // The guard skips the call when the lubricator list is too short to have index kKgs1000, as
    // with the two-item V2 list.
    if (ui.rgLubricator->count() > kKgs1000)
        ui.rgLubricator->setItemEnabled(kKgs1000, ui.rgGreaseType->itemIndex() != kGreaseRobux);
    Recalculate();
}

void TfrmMain::ChangeSystem()
{
    const int model = ui.rgLubricator->itemIndex();
    m_model = static_cast<LubricatorModel>(model);
    ui.imgUnit->setPixmap(PictureByNumber(UnitPicture(model)));
    ui.pnKGS1000->setVisible(model == kKgs1000);
    ShowModelHeading();
    // Together with ChangeGrease, this keeps the two choices from excluding each other's item: the
    // grease kGreaseRobux is disabled while model kKgs1000 is chosen, and the reverse.
    ui.rgGreaseType->setItemEnabled(kGreaseRobux, model != kKgs1000);
    Recalculate();
}

void TfrmMain::rgPowerSourceClick()
{
    // Battery: 6 to 12 outlets; mains (AC or DC): 10 to 20, in steps of two.
    const bool battery = ui.rgPowerSource->itemIndex() == 0;
    QStringList outlets;
    // Battery starts at 6 with 4 items (6, 8, 10, 12); mains start at 10 with 6 items (10 to 20).
    // The choice goes back to the first item.
    for (int i = 0, first = battery ? 6 : 10; i < (battery ? 4 : 6); ++i)
        outlets << QString::number(first + 2 * i);
    ui.rgOutlets->setItems(outlets);
    ui.rgOutlets->setColumns(3);
    ui.rgOutlets->setItemIndex(0);
    Recalculate();
}

void TfrmMain::opContMoistOpen()
{
    // The toolbox's page buttons are found by Qt's internal object name. The button at the current
    // page index is drawn bold, and the others plain.
    const auto buttons =
        ui.ocOpCond->findChildren<QAbstractButton *>(QStringLiteral("qt_toolbox_toolboxbutton"));
    for (int i = 0; i < buttons.size(); ++i) {
        QFont font = buttons[i]->font();
        font.setPixelSize(12);
        font.setBold(i == ui.ocOpCond->currentIndex());
        buttons[i]->setFont(font);
    }
}

QString TfrmMain::ConditionName(const TRadioGroup *group) const
{
    static const char *const kNameKeys[] = {"strContMoist", "strLoad",      "strShockLoad", "strAmbTemp",
                                            "strShaftOri",  "strReplenish", "strRotOR"};
    // A group not in conditionGroups gives -1, and a fixed marker text is returned instead of an
    // array access.
    const int index = static_cast<int>(conditionGroups().indexOf(const_cast<TRadioGroup *>(group)));
    if (index < 0)
        return QStringLiteral("OpCondStr not found");
    return Translate(QLatin1String(kNameKeys[index]));
}

QString TfrmMain::ConditionItemText(TRadioGroup *group)
{
    if (group->count() == 0)
        return QStringLiteral("?");
    const int chosen = group->itemIndex();
    // A -1 choice is corrected to 0. Example: -1 with 3 items selects item 0 in the group and
    // shows its text.
    const int corrected = std::clamp(chosen, 0, group->count() - 1);
    if (corrected != chosen) {
        const QSignalBlocker quiet(group); // correcting the display starts no calculation
        group->setItemIndex(corrected);
    }
    return group->itemText(corrected);
}

void TfrmMain::UpdateConditionCaptions()
{
    const QList<TRadioGroup *> groups = conditionGroups();
    for (int i = 0; i < groups.size(); ++i)
        ui.ocOpCond->setItemText(i, ConditionName(groups[i]) + QStringLiteral(": ") +
                                        ConditionItemText(groups[i]));
}

void TfrmMain::AnyOpCondClick(TRadioGroup *group)
{
    const int page = static_cast<int>(conditionGroups().indexOf(group));
    // Unlike ConditionItemText, nothing is corrected here; a -1 choice shows "?".
    const int chosen = group->itemIndex();
    ui.ocOpCond->setItemText(page, ConditionName(group) + QStringLiteral(": ") +
                                       (chosen < 0 ? QStringLiteral("?") : group->itemText(chosen)));
    Recalculate();
}

UnitSystem TfrmMain::CurrentUnitSystem() const
{
    // Any default action other than miUnitSI counts as imperial.
    return menu.Options1->defaultAction() == menu.miUnitSI ? UnitSystem::SI : UnitSystem::Imperial;
}

void TfrmMain::MarkUnitSystem(UnitSystem units)
{
    menu.Options1->setDefaultAction(units == UnitSystem::SI ? menu.miUnitSI : menu.miUnitImp);
}

void TfrmMain::SetUnitSystem(UnitSystem units)
{
    const QStringList words{Translate(QStringLiteral("strLow")), Translate(QStringLiteral("strNormal")),
                            Translate(QStringLiteral("strHigh")), Translate(QStringLiteral("strVeryHigh"))};
    // The band labels are padded using text widths measured in the bearing-temperature group's own
    // font.
    const QFontMetrics metrics(ui.rgBrgOpTemp->font());
    const QStringList labels =
        PaddedBandLabels(words, [&metrics](const QString &text) { return metrics.horizontalAdvance(text); });
    {
        // Rebuilding the lists must not count as choosing in them.
        const QSignalBlocker quietBands(ui.rgBrgOpTemp);
        const QSignalBlocker quietAmbient(ui.rgAmbTemp);
        MarkUnitSystem(units);
        const QString unit = units == UnitSystem::SI ? CelsiusLabel() : FahrenheitLabel();
        ui.labUnitGp->setText(MassUnitLabel(units));
        ui.labUnitQf->setText(MassUnitLabel(units) + QStringLiteral("/ ") +
                              Translate(QStringLiteral("strDay")));
        // The band index survives the refill; a -1 choice becomes 0.
        const int band = std::max(0, ui.rgBrgOpTemp->itemIndex());
        ui.rgBrgOpTemp->setItems(BandItems(units, labels, Translate(QStringLiteral("strTo")), unit));
        ui.rgBrgOpTemp->setItemIndex(band);
        const QStringList ambient = AmbientItems(units, Translate(QStringLiteral("strBelow")),
                                                 Translate(QStringLiteral("strAverage")),
                                                 Translate(QStringLiteral("strAbove")), unit);
        // Only the ambient texts are replaced, item by item, so the group's item count and its
        // choice stay the same.
        for (int i = 0; i < ambient.size(); ++i)
            ui.rgAmbTemp->setItemText(i, ambient[i]);
        const int page = static_cast<int>(conditionGroups().indexOf(ui.rgAmbTemp));
        const int chosen = ui.rgAmbTemp->itemIndex();
        // The caption keeps its translated name before ": " and takes the ambient item's new text
        // after it.
        ui.ocOpCond->setItemText(
            page, TextBefore(ui.ocOpCond->itemText(page), QStringLiteral(": ")) + QStringLiteral(": ") +
                      (chosen < 0 ? QStringLiteral("?") : ui.rgAmbTemp->itemText(chosen)));
        // Runs while both blockers are still active. The single Recalculate below runs after they
        // are released.
        opCondTab->UnitSystemChanged();
    }
    Recalculate();
}

void TfrmMain::pgMainChange()
{
    // The picture window is shown only while the accessories tab is current and hidden on any
    // other tab.
    if (pgMain->currentWidget() == accTab)
        accTab->sgAccClick();
    else if (TfrmAccPic *picture = accTab->pictureWindow())
        picture->hide();
}

void TfrmMain::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    // The picture window is placed anew at every showing, which is how it follows.
    if (!QCoreApplication::closingDown() && accTab != nullptr && pgMain->currentWidget() == accTab)
        accTab->sgAccClick();
}
