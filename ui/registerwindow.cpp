#include "ui/registerwindow.h"

#include "register/pointfields.h"
#include "register/round.h"
#include "register/storethread.h"
#include "text/format.h"
#include "text/stringtable.h"
#include "text/texttools.h"
#include "ui/application.h"
#include "ui/keyboardaccess.h"
#include "ui/named.h"
#include "ui/plaintext.h"
#include "ui/registererrors.h"
#include "ui/registermodel.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

// The window's controls, texts, filter and selection; its actions are in registerwindow_actions.cpp,
// its store calls and the shared register in registerwindow_store.cpp, the round in
// registerwindow_round.cpp.

namespace {

// The state filter's items, in the order of StateFilter.
constexpr const char *kStateFilterKeys[] = {"strRegAllStates",    "strRegOverdue", "strRegDueSoon",
                                            "strRegDueOrOverdue", "strRegLater",   "strRegNoDue"};

// An area is named in a few words; one of 200 characters squeezed the filter box beside the list to
// nothing. The list is at most this many characters wide, and a tool-tip gives the whole name.
constexpr int kAreaListChars = 24;

void capAreaWidth(QComboBox *areas)
{
    areas->setMaximumWidth(areas->fontMetrics().averageCharWidth() * kAreaListChars);
}

void showWholeArea(QComboBox *areas)
{
    areas->setToolTip(areas->currentData(Qt::ToolTipRole).toString());
}

} // namespace

RegisterWindow::RegisterWindow(const RegisterLocation &location,
                               std::function<Calculation()> currentCalculation,
                               std::function<void(const CalcInput &)> openInputs, QWidget *parent)
    : QWidget(parent, Qt::Window), m_path(location.path), m_readOnly(location.readOnly),
      m_currentCalculation(std::move(currentCalculation)), m_openInputs(std::move(openInputs)),
      m_prompts(defaultPrompts())
{
    setObjectName(QStringLiteral("frmRegister"));
    // An open register must not keep the program alive once the main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setupControls();
    retranslate();
    resize(900, 560);
}

// The store's thread ends first: nothing it reports may reach a window on its way out.
RegisterWindow::~RegisterWindow()
{
    m_storeThread.reset();
}

void RegisterWindow::setPrompts(const Prompts &prompts)
{
    m_prompts = prompts;
}

void RegisterWindow::setSheetAction(std::function<void(const LubricationPoint &)> action)
{
    m_sheetAction = std::move(action);
    m_sheetButton->setVisible(static_cast<bool>(m_sheetAction));
}

void RegisterWindow::setServerMemory(std::function<QString()> last,
                                     std::function<void(const QString &)> remember)
{
    m_lastServer = std::move(last);
    m_rememberServer = std::move(remember);
}

QString RegisterWindow::readOnlyText() const
{
    if (m_facts && m_facts->onServer) {
        switch (m_facts->access) {
        case RegisterStore::Access::ReadRightsOnly:
            return filledText("strRegReadRights", {m_facts->displayName});
        case RegisterStore::Access::NewerSchema:
            return filledText("strRegNewerSchema", {m_facts->displayName});
        case RegisterStore::Access::Write:
        case RegisterStore::Access::OpenedReadOnly:
            break;
        }
    }
    return filledText("strRegReadOnly", {m_path});
}

QPushButton *RegisterWindow::actionButton(const char *name, void (RegisterWindow::*action)())
{
    auto *b = named(new QPushButton(this), name);
    connect(b, &QPushButton::clicked, this,
            [this, action] { Application::runReporting([&] { (this->*action)(); }); });
    return b;
}

// The controls are made in the order Tab goes through them, before the round's take their places
// among them (setupRoundControls).
void RegisterWindow::setupControls()
{
    m_model = new RegisterModel(this);
    QHBoxLayout *filters = setupFilters();
    QSplitter *splitter = setupTable();
    auto [pointButtons, fileButtons] = setupButtons();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_readOnlyLabel);
    layout->addLayout(filters);
    layout->addWidget(splitter, 1);
    layout->addLayout(pointButtons);
    layout->addLayout(setupRoundControls(pointButtons));
    layout->addLayout(fileButtons);
    connectControls();
    updateButtons();
}

QHBoxLayout *RegisterWindow::setupFilters()
{
    m_filterLabel = named(new QLabel(this), "labFilter");
    m_filter = named(new QLineEdit(this), "edFilter");
    m_filter->setClearButtonEnabled(true);
    m_filterLabel->setBuddy(m_filter);
    m_areaLabel = named(new QLabel(this), "labArea");
    m_area = named(new QComboBox(this), "cbArea");
    m_area->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    capAreaWidth(m_area);
    m_areaLabel->setBuddy(m_area);
    m_stateLabel = named(new QLabel(this), "labState");
    m_state = named(new QComboBox(this), "cbState");
    m_state->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (int i = 0; i < std::ssize(kStateFilterKeys); ++i)
        m_state->addItem(QString()); // texts from retranslate()
    m_stateLabel->setBuddy(m_state);
    auto *filters = new QHBoxLayout;
    filters->addWidget(m_filterLabel);
    filters->addWidget(m_filter, 1);
    filters->addWidget(m_areaLabel);
    filters->addWidget(m_area);
    filters->addWidget(m_stateLabel);
    filters->addWidget(m_state);
    return filters;
}

QSplitter *RegisterWindow::setupTable()
{
    m_table = named(new QTableView(this), "tvPoints");
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSortingEnabled(true);
    m_table->sortByColumn(registerColumnIndex(QLatin1StringView("due_date")), Qt::AscendingOrder);
    m_table->setTabKeyNavigation(false); // Tab leaves the table for the buttons
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 8);
    m_table->horizontalHeader()->setStretchLastSection(true);
    // Column widths from the first rows: measuring every row of a large register costs more than the
    // rest of the opening together.
    m_table->horizontalHeader()->setResizeContentsPrecision(200);
    m_table->setWordWrap(false);
    m_details = named(new QPlainTextEdit(this), "memoPoint");
    m_details->setReadOnly(true);
    m_details->setTabChangesFocus(true);
    auto *splitter = named(new QSplitter(Qt::Vertical, this), "splitter");
    splitter->addWidget(m_table);
    splitter->addWidget(m_details);
    splitter->setStretchFactor(0, 4);
    splitter->setStretchFactor(1, 1);
    return splitter;
}

std::pair<QHBoxLayout *, QHBoxLayout *> RegisterWindow::setupButtons()
{
    m_addButton = actionButton("bnAdd", &RegisterWindow::addCurrentBearing);
    m_openButton = actionButton("bnOpen", &RegisterWindow::openSelected);
    m_replacedButton = actionButton("bnReplaced", &RegisterWindow::replaceSelected);
    m_deleteButton = actionButton("bnDelete", &RegisterWindow::deleteSelected);
    m_sheetButton = actionButton("bnSheet", &RegisterWindow::showSheet);
    m_sheetButton->hide();
    m_printButton = actionButton("bnPrint", &RegisterWindow::printDueList);
    m_exportButton = actionButton("bnExport", &RegisterWindow::exportCsv);
    m_importButton = actionButton("bnImport", &RegisterWindow::importCsv);
    m_openSharedButton = actionButton("bnOpenShared", &RegisterWindow::openSharedRegister);
    m_copyButton = actionButton("bnCopyTo", &RegisterWindow::copyRegister);
    m_closeButton = named(new QPushButton(this), "bnClose");
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    m_countLabel = named(new QLabel(this), "labCount");
    m_readOnlyLabel = named(new QLabel(this), "labReadOnly");
    m_readOnlyLabel->setWordWrap(true);
    m_readOnlyLabel->setTextFormat(Qt::PlainText); // it names the file or the server
    m_readOnlyLabel->setVisible(m_readOnly);

    // Two rows of buttons: what acts on the selected point, then the register as a whole.
    auto *pointButtons = new QHBoxLayout;
    for (QPushButton *b : {m_addButton, m_openButton, m_replacedButton, m_deleteButton, m_sheetButton})
        pointButtons->addWidget(b);
    pointButtons->addStretch(1);
    pointButtons->addWidget(m_countLabel);
    auto *fileButtons = new QHBoxLayout;
    for (QPushButton *b : {m_printButton, m_exportButton, m_importButton, m_openSharedButton, m_copyButton})
        fileButtons->addWidget(b);
    fileButtons->addStretch(1);
    fileButtons->addWidget(m_closeButton);
    return {pointButtons, fileButtons};
}

void RegisterWindow::connectControls()
{
    connect(m_filter, &QLineEdit::textChanged, this, &RegisterWindow::applyFilter);
    connect(m_filter, &QLineEdit::returnPressed, this, &RegisterWindow::onFilterReturnPressed);
    connect(m_area, &QComboBox::currentIndexChanged, this, &RegisterWindow::applyFilter);
    connect(m_area, &QComboBox::currentIndexChanged, m_area, [this] { showWholeArea(m_area); });
    connect(m_state, &QComboBox::currentIndexChanged, this, &RegisterWindow::applyFilter);
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        showDetails();
        updateButtons();
    });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        showDetails();
        updateButtons();
    });
    // Headings in another language take other widths.
    connect(m_model, &QAbstractItemModel::headerDataChanged, m_table, &QTableView::resizeColumnsToContents);
    connect(m_table, &QTableView::doubleClicked, this,
            [this] { Application::runReporting([this] { openSelected(); }); });
}

void RegisterWindow::retranslate()
{
    // A shared register is one of several a user may open: the title names it.
    setWindowTitle(m_facts && m_facts->onServer ? filledText("strRegTitleOf", {m_facts->displayName})
                                                : translated("strRegTitle"));
    m_filterLabel->setText(translated("strRegFilter"));
    m_filter->setAccessibleName(spokenCaption(translated("strRegFilter")));
    m_areaLabel->setText(translated("strRegArea"));
    m_area->setAccessibleName(translated("strRegArea"));
    m_stateLabel->setText(translated("strRegState"));
    m_state->setAccessibleName(translated("strRegState"));
    for (int i = 0; i < std::ssize(kStateFilterKeys); ++i)
        m_state->setItemText(i, translated(kStateFilterKeys[i]));
    if (m_area->count() > 0)
        m_area->setItemText(0, translated("strRegAllAreas"));
    m_table->setAccessibleName(translated("strRegTitle"));
    m_details->setAccessibleName(translated("strRegNotes"));
    m_addButton->setText(translated("strRegAdd"));
    m_openButton->setText(translated("strRegOpen"));
    m_replacedButton->setText(translated("strRegReplaced"));
    m_deleteButton->setText(translated("strRegDelete"));
    m_sheetButton->setText(translated("strSheetMenu"));
    m_printButton->setText(translated("strRegPrint"));
    m_exportButton->setText(translated("strRegExport"));
    m_importButton->setText(translated("strRegImport"));
    m_openSharedButton->setText(translated("strRegOpenShared"));
    m_copyButton->setText(translated("strRegCopyTo"));
    m_closeButton->setText(translated("strRegClose"));
    m_readOnlyLabel->setText(readOnlyText());
    m_readOnlyLabel->setVisible(m_readOnly);
    retranslateRound();
    m_model->retranslate();
    m_countLabel->setText(countText());
    m_details->setPlainText(detailsText());
    assignMnemonics(this, {}, CaselessCaptions::Bracketed);
    fitButtonsToCaptions();
}

void RegisterWindow::setFontName(const QString &name)
{
    QFont font = this->font();
    font.setFamilies({name});
    setFont(font);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 8);
    m_table->resizeColumnsToContents();
    capAreaWidth(m_area);
    fitButtonsToCaptions();
}

void RegisterWindow::fitButtonsToCaptions()
{
    // The style's margins are made for Latin letters; Thai marks and wide captions need the room of the
    // text as the fonts that draw it, fallbacks included, take it.
    constexpr int kSidePadding = 10, kTopBottomPadding = 5;
    for (QPushButton *button : findChildren<QPushButton *>(QString(), Qt::FindDirectChildrenOnly)) {
        const QRect ink = button->fontMetrics().boundingRect(withoutMnemonic(button->text()));
        button->setMinimumSize(ink.width() + 2 * kSidePadding, ink.height() + 2 * kTopBottomPadding);
    }
}

bool RegisterWindow::showRegister()
{
    const bool opened = Application::runReporting([this] {
        ensureStore();
        reload();
    });
    if (!opened)
        return false;
    const bool firstShowing = !isVisible();
    if (firstShowing)
        fitWidthToTable();
    show();
    if (firstShowing)
        fitWidthToTable(); // once more in the fonts the window has on screen
    raise();
    activateWindow();
    m_table->setFocus();
    return true;
}

void RegisterWindow::fitWidthToTable()
{
    // Every column on show without scrolling, where the screen is wide enough.
    m_table->resizeColumnsToContents();
    const QMargins margins = layout()->contentsMargins();
    const int wanted = m_table->horizontalHeader()->length() + 2 * m_table->frameWidth() +
                       m_table->verticalScrollBar()->sizeHint().width() + margins.left() + margins.right();
    const int available = screen() != nullptr ? screen()->availableGeometry().width() : wanted;
    resize(std::clamp(wanted, width(), std::max(width(), available)), height());
}

void RegisterWindow::reload()
{
    const qint64 selected = selectedId();
    // The version first: a change committed while the points are read is then read again, not missed.
    auto [version, points] =
        onStore([](RegisterStore &store) { return std::pair(store.dataVersion(), store.points()); });
    m_loadedVersion = version;
    fillAreas(points);
    m_model->setPoints(std::move(points), QDate::currentDate(), currentFilter());
    m_countLabel->setText(countText());
    // New points bring longer texts than the columns were measured for (a date where the empty table
    // had only its heading).
    m_table->resizeColumnsToContents();
    selectPoint(selected);
}

void RegisterWindow::fillAreas(const QList<LubricationPoint> &points)
{
    QSet<QString> distinct;
    for (const LubricationPoint &p : points) {
        if (!p.area.isEmpty())
            distinct.insert(p.area);
    }
    QStringList areas(distinct.cbegin(), distinct.cend());
    areas.sort(Qt::CaseInsensitive);
    const QString current = m_area->currentIndex() > 0 ? m_area->currentText() : QString();
    const QSignalBlocker blocker(m_area);
    m_area->clear();
    m_area->addItem(translated("strRegAllAreas"));
    m_area->addItems(areas);
    for (int i = 1; i < m_area->count(); ++i)
        m_area->setItemData(i, plainToolTip(m_area->itemText(i)), Qt::ToolTipRole);
    const int index = current.isEmpty() ? 0 : m_area->findText(current);
    m_area->setCurrentIndex(std::max(0, index));
    showWholeArea(m_area);
}

PointFilter RegisterWindow::currentFilter() const
{
    PointFilter filter;
    filter.text = m_filter->text().trimmed();
    filter.area = m_area->currentIndex() > 0 ? m_area->currentText() : QString();
    filter.state = static_cast<StateFilter>(std::max(0, m_state->currentIndex()));
    return filter;
}

void RegisterWindow::applyFilter()
{
    const qint64 selected = selectedId();
    m_model->setFilter(currentFilter());
    m_countLabel->setText(countText());
    selectPoint(selected);
}

// A hand scanner types the tag of a label and Enter: that point is selected, whatever the area and state
// filters hide. The text is left selected, found or not, so that the next scan replaces it.
void RegisterWindow::onFilterReturnPressed()
{
    const QList<LubricationPoint> &points = m_model->allPoints();
    const qsizetype index = pointOfScannedTag(points, m_filter->text());
    if (index >= 0) { // else the filter already shows what the text names: no point, or those it is part of
        const qint64 id = points[index].id;
        if (m_model->rowOf(id) < 0) {
            const QSignalBlocker area(m_area), state(m_state);
            m_area->setCurrentIndex(0);
            m_state->setCurrentIndex(0);
            applyFilter();
        }
        selectPoint(id);
    }
    // Last: showing the point's details waits for the store, whose events would undo it before.
    m_filter->selectAll();
}

QString RegisterWindow::countText() const
{
    const int total = static_cast<int>(m_model->allPoints().size());
    return filledText(countedKey(total, "strRegCountOne", "strRegCount"), {m_model->rowCount(), total});
}

qint64 RegisterWindow::selectedId() const
{
    const LubricationPoint *p = m_model->pointAt(m_table->currentIndex().row());
    return p != nullptr ? p->id : 0;
}

void RegisterWindow::selectPoint(qint64 id)
{
    const int row = id != 0 ? m_model->rowOf(id) : -1;
    if (row < 0) {
        m_table->clearSelection();
        m_table->setCurrentIndex({});
    } else {
        m_table->selectRow(row);
        m_table->scrollTo(m_model->index(row, 0));
    }
    showDetails();
    updateButtons();
}

void RegisterWindow::showDetails()
{
    m_shownPoint.reset();
    const qint64 id = selectedId();
    if (id != 0 && m_facts) {
        try {
            m_shownPoint = onStore([id](RegisterStore &store) { return store.point(id); });
        } catch (const std::runtime_error &) {
            // Shown again at the next reload, which reports the failure where an action runs.
        }
    }
    m_details->setPlainText(detailsText());
}

QString RegisterWindow::detailsText() const
{
    if (!m_shownPoint)
        return {};
    const LubricationPoint &p = *m_shownPoint;
    QStringList lines{p.tag + QStringLiteral(" - ") +
                      (isGunPoint(p) ? translated("strRegGunPoint") : modelName(p.input.Lubricator)) +
                      QStringLiteral(": ") + p.setting};
    if (!p.notes.isEmpty())
        lines << translated("strRegNotes") + QStringLiteral(": ") + p.notes;
    if (!p.history.isEmpty()) {
        lines << translated("strRegHistory") + QLatin1Char(':');
        for (const Replacement &entry : p.history) {
            QString line = QStringLiteral("  ") + entry.date.toString(Qt::ISODate) + QStringLiteral("  ") +
                           entry.setting;
            if (!entry.note.isEmpty())
                line += QStringLiteral("  ") + entry.note;
            lines << line;
        }
    }
    return lines.join(QLatin1Char('\n'));
}

void RegisterWindow::updateButtons()
{
    const bool any = selectedId() != 0;
    m_openButton->setEnabled(any);
    m_deleteButton->setEnabled(any && !m_readOnly);
    m_sheetButton->setEnabled(any);
    m_addButton->setEnabled(!m_readOnly);
    m_importButton->setEnabled(!m_readOnly);
    updateRoundButtons();
}

void RegisterWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Another program may have changed the register meanwhile; reading ten thousand points again for
    // every dialog that closes over the window would be noticed, so only then.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_facts) {
        if (m_storeCalls > 0) {
            m_changesPending = true; // the dialog of a call in progress came and went
            return;
        }
        Application::runReporting([this] {
            if (onStore([](RegisterStore &store) { return store.dataVersion(); }) != m_loadedVersion)
                reload();
        });
    }
}

void RegisterWindow::keyPressEvent(QKeyEvent *event)
{
    // Reaches the window only where the control with the focus has no use for the key.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The filter as the user set it, in the words of its controls.
QString RegisterWindow::filterText() const
{
    QStringList parts;
    if (!m_filter->text().trimmed().isEmpty())
        parts << spokenCaption(translated("strRegFilter")) + QStringLiteral(": \"") +
                     m_filter->text().trimmed() + QLatin1Char('"');
    if (m_area->currentIndex() > 0)
        parts << spokenCaption(translated("strRegArea")) + QStringLiteral(": ") + m_area->currentText();
    if (m_state->currentIndex() > 0)
        parts << spokenCaption(translated("strRegState")) + QStringLiteral(": ") + m_state->currentText();
    return parts.join(QStringLiteral("; "));
}
