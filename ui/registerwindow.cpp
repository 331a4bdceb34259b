#include "ui/registerwindow.h"

#include "register/duelist.h"
#include "register/pointcsv.h"
#include "register/registerstore.h"
#include "reports/printing.h"
#include "settings/version.h"
#include "text/format.h"
#include "text/savefile.h"
#include "text/stringtable.h"
#include "text/texttools.h"
#include "ui/application.h"
#include "ui/named.h"
#include "ui/registermodel.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QTextDocument>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

// A CSV file larger than this is no register export; reading it whole would only cost memory.
constexpr qint64 kMaxCsvBytes = 64 * 1024 * 1024;
// A refused import lists this many bad rows, then how many more there are.
constexpr int kListedBadRows = 25;

// A language pattern filled with values; a broken translation falls back to the English-free values
// rather than losing the message.
QString filled(const char *key, std::initializer_list<FormatValue> values)
{
    try {
        return formatText(translated(key), values);
    } catch (const FormatError &) {
        QStringList parts{translated(key)};
        for (const FormatValue &value : values)
            parts << (value.kind() == FormatValue::Kind::Text ? value.text()
                                                              : QString::number(value.integer()));
        return parts.join(QLatin1Char(' '));
    }
}

// A caption's text as a screen reader should say it: no mnemonic marker, no trailing colon.
QString spokenCaption(const QString &caption)
{
    QString text = withoutMnemonic(caption);
    while (text.endsWith(QLatin1Char(':')) || text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

QString messageOf(const RegisterError &error)
{
    switch (error.kind()) {
    case RegisterError::Kind::NotARegister:
        return filled("strRegNotRegister", {error.path()});
    case RegisterError::Kind::NewerSchema:
        return filled("strRegNewer", {error.path()});
    case RegisterError::Kind::Damaged:
        return filled("strRegDamaged", {error.path()}) + QStringLiteral("\n\n") + error.detail();
    case RegisterError::Kind::TagTaken:
        return filled("strRegTagTaken", {error.detail()});
    case RegisterError::Kind::Missing:
    case RegisterError::Kind::NoSuchPoint:
    case RegisterError::Kind::Failed:
        break;
    }
    return filled("strRegFailed", {error.path(), error.detail()});
}

// Runs a store operation; a RegisterError leaves it with its message in the interface language.
template <typename Action> void translatingErrors(Action &&action)
{
    try {
        action();
    } catch (const RegisterError &error) {
        throw std::runtime_error(messageOf(error).toStdString());
    }
}

std::optional<PointDetails> askDetails(QWidget *parent, bool rateModel, const QString &initialDesignation)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("dlgAddPoint"));
    dialog.setWindowTitle(translated("strRegAdd"));
    auto *form = new QFormLayout;
    const auto line = [&](const char *name, const char *key) {
        auto *edit = named(new QLineEdit(&dialog), name);
        edit->setAccessibleName(translated(key));
        form->addRow(translated(key), edit);
        return edit;
    };
    QLineEdit *tag = line("edTag", "strRegTag");
    tag->setMaxLength(200);
    QLineEdit *area = line("edArea", "strRegArea");
    QLineEdit *machine = line("edMachine", "strRegMachine");
    QLineEdit *designation = line("edDesignation", "strRegDesignation");
    designation->setText(initialDesignation);
    auto *cartridge = named(new QDoubleSpinBox(&dialog), "spedCartridge");
    cartridge->setRange(0, 100000);
    cartridge->setDecimals(0);
    cartridge->setSpecialValueText(QStringLiteral("-"));
    cartridge->setEnabled(rateModel);
    cartridge->setAccessibleName(translated("strRegCartridge"));
    form->addRow(translated("strRegCartridge"), cartridge);
    auto *notes = named(new QPlainTextEdit(&dialog), "memoNotes");
    notes->setTabChangesFocus(true);
    notes->setAccessibleName(translated("strRegNotes"));
    notes->setFixedHeight(notes->fontMetrics().lineSpacing() * 4 + 12);
    form->addRow(translated("strRegNotes"), notes);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    ok->setEnabled(false);
    QObject::connect(tag, &QLineEdit::textChanged, ok,
                     [ok](const QString &text) { ok->setEnabled(!text.trimmed().isEmpty()); });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addWidget(buttons);
    dialog.setMinimumWidth(420);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    PointDetails details{tag->text().trimmed(),         area->text().trimmed(), machine->text().trimmed(),
                         designation->text().trimmed(), notes->toPlainText(),   std::nullopt};
    if (rateModel && cartridge->value() > 0)
        details.cartridgeMl = cartridge->value();
    return details;
}

RegisterWindow::Prompts defaultPrompts()
{
    RegisterWindow::Prompts prompts;
    prompts.details = askDetails;
    prompts.confirm = [](QWidget *parent, const QString &question) {
        return QMessageBox::question(parent, translated("strRegTitle"), question,
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
    };
    prompts.note = [](QWidget *parent, const QString &label) -> std::optional<QString> {
        bool ok = false;
        const QString text =
            QInputDialog::getText(parent, translated("strRegReplaced"), label, QLineEdit::Normal, {}, &ok);
        return ok ? std::optional<QString>(text) : std::nullopt;
    };
    prompts.csvFile = [](QWidget *parent, bool save) {
        const QString filter = QStringLiteral("CSV (*.csv)");
        return save ? QFileDialog::getSaveFileName(parent, translated("strRegExport"),
                                                   QStringLiteral("relubra-register.csv"), filter)
                    : QFileDialog::getOpenFileName(parent, translated("strRegImport"), {}, filter);
    };
    prompts.printer = [](QWidget *parent, QPrinter &printer) {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    };
    prompts.inform = [](QWidget *parent, const QString &message) {
        QMessageBox::information(parent, translated("strRegTitle"), message);
    };
    return prompts;
}

} // namespace

RegisterWindow::RegisterWindow(const QString &registerPath, std::function<Calculation()> currentCalculation,
                               std::function<void(const CalcInput &)> openInputs, QWidget *parent)
    : QWidget(parent, Qt::Window), m_path(registerPath), m_currentCalculation(std::move(currentCalculation)),
      m_openInputs(std::move(openInputs)), m_prompts(defaultPrompts())
{
    setObjectName(QStringLiteral("frmRegister"));
    // An open register must not keep the program alive once the main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setupControls();
    retranslate();
    resize(900, 560);
}

RegisterWindow::~RegisterWindow() = default;

void RegisterWindow::setPrompts(const Prompts &prompts)
{
    m_prompts = prompts;
}

void RegisterWindow::setSheetAction(std::function<void(const LubricationPoint &)> action)
{
    m_sheetAction = std::move(action);
    bnSheet->setVisible(static_cast<bool>(m_sheetAction));
}

void RegisterWindow::setupControls()
{
    m_model = new RegisterModel(this);

    labFilter = named(new QLabel(this), "labFilter");
    edFilter = named(new QLineEdit(this), "edFilter");
    edFilter->setClearButtonEnabled(true);
    labFilter->setBuddy(edFilter);
    labArea = named(new QLabel(this), "labArea");
    cbArea = named(new QComboBox(this), "cbArea");
    cbArea->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    labArea->setBuddy(cbArea);
    labState = named(new QLabel(this), "labState");
    cbState = named(new QComboBox(this), "cbState");
    cbState->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    labState->setBuddy(cbState);
    auto *filters = new QHBoxLayout;
    filters->addWidget(labFilter);
    filters->addWidget(edFilter, 1);
    filters->addWidget(labArea);
    filters->addWidget(cbArea);
    filters->addWidget(labState);
    filters->addWidget(cbState);

    tvPoints = named(new QTableView(this), "tvPoints");
    tvPoints->setModel(m_model);
    tvPoints->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvPoints->setSelectionMode(QAbstractItemView::SingleSelection);
    tvPoints->setSortingEnabled(true);
    tvPoints->sortByColumn(static_cast<int>(PointColumn::DueDate), Qt::AscendingOrder);
    tvPoints->setTabKeyNavigation(false); // Tab leaves the table for the buttons
    tvPoints->verticalHeader()->hide();
    tvPoints->verticalHeader()->setDefaultSectionSize(tvPoints->fontMetrics().height() + 8);
    tvPoints->horizontalHeader()->setStretchLastSection(true);
    // Column widths from the first rows: measuring every row of a large register costs more than the
    // rest of the opening together.
    tvPoints->horizontalHeader()->setResizeContentsPrecision(200);
    tvPoints->setWordWrap(false);
    memoPoint = named(new QPlainTextEdit(this), "memoPoint");
    memoPoint->setReadOnly(true);
    memoPoint->setTabChangesFocus(true);
    auto *splitter = named(new QSplitter(Qt::Vertical, this), "splitter");
    splitter->addWidget(tvPoints);
    splitter->addWidget(memoPoint);
    splitter->setStretchFactor(0, 4);
    splitter->setStretchFactor(1, 1);

    const auto button = [this](const char *name, void (RegisterWindow::*action)()) {
        auto *b = named(new QPushButton(this), name);
        connect(b, &QPushButton::clicked, this,
                [this, action] { Application::runReporting([&] { (this->*action)(); }); });
        return b;
    };
    bnAdd = button("bnAdd", &RegisterWindow::addCurrentBearing);
    bnOpen = button("bnOpen", &RegisterWindow::openSelected);
    bnReplaced = button("bnReplaced", &RegisterWindow::replaceSelected);
    bnDelete = button("bnDelete", &RegisterWindow::deleteSelected);
    bnSheet = button("bnSheet", &RegisterWindow::showSheet);
    bnSheet->hide();
    bnPrint = button("bnPrint", &RegisterWindow::printDueList);
    bnExport = button("bnExport", &RegisterWindow::exportCsv);
    bnImport = button("bnImport", &RegisterWindow::importCsv);
    bnClose = named(new QPushButton(this), "bnClose");
    connect(bnClose, &QPushButton::clicked, this, &QWidget::close);
    labCount = named(new QLabel(this), "labCount");

    // Two rows of buttons: what acts on the selected point, then the register as a whole.
    auto *pointButtons = new QHBoxLayout;
    for (QPushButton *b : {bnAdd, bnOpen, bnReplaced, bnDelete, bnSheet})
        pointButtons->addWidget(b);
    pointButtons->addStretch(1);
    pointButtons->addWidget(labCount);
    auto *fileButtons = new QHBoxLayout;
    for (QPushButton *b : {bnPrint, bnExport, bnImport})
        fileButtons->addWidget(b);
    fileButtons->addStretch(1);
    fileButtons->addWidget(bnClose);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(splitter, 1);
    layout->addLayout(pointButtons);
    layout->addLayout(fileButtons);

    connect(edFilter, &QLineEdit::textChanged, this, &RegisterWindow::applyFilter);
    connect(cbArea, &QComboBox::currentIndexChanged, this, &RegisterWindow::applyFilter);
    connect(cbState, &QComboBox::currentIndexChanged, this, &RegisterWindow::applyFilter);
    connect(tvPoints->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        showDetails();
        updateButtons();
    });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        showDetails();
        updateButtons();
    });
    connect(tvPoints, &QTableView::doubleClicked, this,
            [this] { Application::runReporting([this] { openSelected(); }); });
    updateButtons();
}

void RegisterWindow::retranslate()
{
    setWindowTitle(translated("strRegTitle"));
    labFilter->setText(translated("strRegFilter"));
    edFilter->setAccessibleName(spokenCaption(translated("strRegFilter")));
    labArea->setText(translated("strRegArea"));
    cbArea->setAccessibleName(translated("strRegArea"));
    labState->setText(translated("strRegState"));
    cbState->setAccessibleName(translated("strRegState"));
    {
        const QSignalBlocker blocker(cbState);
        const int state = std::max(0, cbState->currentIndex());
        cbState->clear();
        for (const char *key : {"strRegAllStates", "strRegOverdue", "strRegDueSoon", "strRegDueOrOverdue",
                                "strRegLater", "strRegNoDue"})
            cbState->addItem(translated(key));
        cbState->setCurrentIndex(state);
    }
    if (cbArea->count() > 0)
        cbArea->setItemText(0, translated("strRegAllAreas"));
    tvPoints->setAccessibleName(translated("strRegTitle"));
    memoPoint->setAccessibleName(translated("strRegNotes"));
    bnAdd->setText(translated("strRegAdd"));
    bnOpen->setText(translated("strRegOpen"));
    bnReplaced->setText(translated("strRegReplaced"));
    bnDelete->setText(translated("strRegDelete"));
    bnSheet->setText(translated("strSheetMenu"));
    bnPrint->setText(translated("strRegPrint"));
    bnExport->setText(translated("strRegExport"));
    bnImport->setText(translated("strRegImport"));
    bnClose->setText(translated("strRegClose"));
    m_model->retranslate();
    tvPoints->resizeColumnsToContents();
    applyFilter();
    showDetails();
}

RegisterStore &RegisterWindow::store()
{
    if (!m_store)
        translatingErrors([this] { m_store = std::make_unique<RegisterStore>(m_path); });
    return *m_store;
}

bool RegisterWindow::showRegister()
{
    const bool opened = Application::runReporting([this] {
        store();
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
    tvPoints->setFocus();
    return true;
}

void RegisterWindow::fitWidthToTable()
{
    // Every column on show without scrolling, where the screen is wide enough.
    tvPoints->resizeColumnsToContents();
    const QMargins margins = layout()->contentsMargins();
    const int wanted = tvPoints->horizontalHeader()->length() + 2 * tvPoints->frameWidth() +
                       tvPoints->verticalScrollBar()->sizeHint().width() + margins.left() + margins.right();
    const int available = screen() != nullptr ? screen()->availableGeometry().width() : wanted;
    resize(std::clamp(wanted, width(), std::max(width(), available)), height());
}

void RegisterWindow::reload()
{
    const qint64 selected = selectedId();
    QList<LubricationPoint> points;
    translatingErrors([&] {
        points = store().points();
        m_loadedVersion = store().dataVersion();
    });
    m_model->setPoints(std::move(points), QDate::currentDate());
    fillAreas();
    applyFilter();
    selectPoint(selected);
}

void RegisterWindow::fillAreas()
{
    QStringList areas;
    for (const LubricationPoint &p : m_model->allPoints()) {
        if (!p.area.isEmpty())
            areas << p.area;
    }
    areas.removeDuplicates();
    areas.sort(Qt::CaseInsensitive);
    const QString current = cbArea->currentIndex() > 0 ? cbArea->currentText() : QString();
    const QSignalBlocker blocker(cbArea);
    cbArea->clear();
    cbArea->addItem(translated("strRegAllAreas"));
    cbArea->addItems(areas);
    const int index = current.isEmpty() ? 0 : cbArea->findText(current);
    cbArea->setCurrentIndex(std::max(0, index));
}

void RegisterWindow::applyFilter()
{
    const qint64 selected = selectedId();
    PointFilter filter;
    filter.text = edFilter->text().trimmed();
    filter.area = cbArea->currentIndex() > 0 ? cbArea->currentText() : QString();
    filter.state = static_cast<StateFilter>(std::max(0, cbState->currentIndex()));
    m_model->setFilter(filter);
    labCount->setText(
        filled("strRegCount", {m_model->rowCount(), static_cast<int>(m_model->allPoints().size())}));
    selectPoint(selected);
}

qint64 RegisterWindow::selectedId() const
{
    const LubricationPoint *p = m_model->pointAt(tvPoints->currentIndex().row());
    return p != nullptr ? p->id : 0;
}

void RegisterWindow::selectPoint(qint64 id)
{
    const int row = id != 0 ? m_model->rowOf(id) : -1;
    if (row < 0) {
        tvPoints->clearSelection();
        tvPoints->setCurrentIndex({});
    } else {
        tvPoints->selectRow(row);
        tvPoints->scrollTo(m_model->index(row, 0));
    }
    showDetails();
    updateButtons();
}

void RegisterWindow::showDetails()
{
    const qint64 id = selectedId();
    if (id == 0 || !m_store) {
        memoPoint->clear();
        return;
    }
    std::optional<LubricationPoint> p;
    try {
        p = m_store->point(id);
    } catch (const RegisterError &) {
        // Shown again at the next reload, which reports the failure where an action runs.
    }
    if (!p) {
        memoPoint->clear();
        return;
    }
    QStringList lines{p->tag + QStringLiteral(" - ") + modelName(p->input.Lubricator) + QStringLiteral(": ") +
                      p->setting};
    if (!p->notes.isEmpty())
        lines << translated("strRegNotes") + QStringLiteral(": ") + p->notes;
    if (!p->history.isEmpty()) {
        lines << translated("strRegHistory") + QLatin1Char(':');
        for (const Replacement &entry : p->history) {
            QString line = QStringLiteral("  ") + entry.date.toString(Qt::ISODate) + QStringLiteral("  ") +
                           entry.setting;
            if (!entry.note.isEmpty())
                line += QStringLiteral("  ") + entry.note;
            lines << line;
        }
    }
    memoPoint->setPlainText(lines.join(QLatin1Char('\n')));
}

void RegisterWindow::updateButtons()
{
    const bool any = selectedId() != 0;
    bnOpen->setEnabled(any);
    bnReplaced->setEnabled(any);
    bnDelete->setEnabled(any);
    bnSheet->setEnabled(any);
}

void RegisterWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Another program may have changed the register meanwhile; reading ten thousand points again for
    // every dialog that closes over the window would be noticed, so only then.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_store) {
        Application::runReporting([this] {
            if (m_store->dataVersion() != m_loadedVersion)
                reload();
        });
    }
}

void RegisterWindow::addCurrentBearing()
{
    const Calculation calculation = m_currentCalculation();
    const std::optional<PointDetails> details =
        m_prompts.details(this, isRateModel(calculation.input.Lubricator), calculation.designation);
    if (!details)
        return;
    if (details->tag.trimmed().isEmpty())
        throw std::runtime_error(translated("strRegTagEmpty").toStdString());
    LubricationPoint p = pointFromCalculation(calculation.input, calculation.result, QDate::currentDate(),
                                              details->cartridgeMl);
    p.tag = details->tag.trimmed();
    p.area = details->area.trimmed();
    p.machine = details->machine.trimmed();
    if (!details->designation.trimmed().isEmpty())
        p.designation = details->designation.trimmed();
    p.notes = details->notes;
    qint64 id = 0;
    translatingErrors([&] { id = store().addPoint(p); });
    reload();
    if (m_model->rowOf(id) < 0) { // hidden by the filter: show everything, so that the new point is seen
        const QSignalBlocker area(cbArea), state(cbState), text(edFilter);
        cbArea->setCurrentIndex(0);
        cbState->setCurrentIndex(0);
        edFilter->clear();
        applyFilter();
    }
    selectPoint(id);
}

void RegisterWindow::openSelected()
{
    const LubricationPoint *p = m_model->pointAt(tvPoints->currentIndex().row());
    if (p == nullptr)
        return;
    const CalcInput input = p->input;
    const bool otherMethod = input.Method != m_currentCalculation().input.Method;
    m_openInputs(input);
    if (otherMethod)
        m_prompts.inform(this, translated("strRegOtherMethod"));
    if (QWidget *main = parentWidget()) {
        main->raise();
        main->activateWindow();
    }
}

void RegisterWindow::replaceSelected()
{
    const qint64 id = selectedId();
    if (id == 0)
        return;
    std::optional<LubricationPoint> p;
    translatingErrors([&] { p = store().point(id); });
    if (!p)
        throw std::runtime_error(filled("strRegFailed", {m_path, QStringLiteral("-")}).toStdString());
    const std::optional<QString> note = m_prompts.note(this, filled("strRegReplacedNote", {p->tag}));
    if (!note)
        return;
    recordReplacement(*p, QDate::currentDate(), note->trimmed());
    translatingErrors([&] { store().addReplacement(id, p->history.back(), p->setDate, p->dueDate); });
    reload();
}

void RegisterWindow::deleteSelected()
{
    const LubricationPoint *p = m_model->pointAt(tvPoints->currentIndex().row());
    if (p == nullptr)
        return;
    const qint64 id = p->id;
    if (!m_prompts.confirm(this, filled("strRegDeleteAsk", {p->tag})))
        return;
    translatingErrors([&] { store().removePoint(id); });
    reload();
}

void RegisterWindow::showSheet()
{
    const LubricationPoint *p = m_model->pointAt(tvPoints->currentIndex().row());
    if (p == nullptr || !m_sheetAction)
        return;
    const LubricationPoint point = *p; // the action may show dialogs, after which the table reloads
    m_sheetAction(point);
}

void RegisterWindow::printDueList()
{
    const QDate today = QDate::currentDate();
    QTextDocument document;
    document.setHtml(dueListHtml(duePoints(m_model->allPoints(), today), today));
    QPrinter printer;
    if (!m_prompts.printer(this, printer))
        return;
    printDocument(printer, document, printFooterText(programTitle()), font().family());
}

void RegisterWindow::exportCsv()
{
    const QString path = m_prompts.csvFile(this, true);
    if (path.isEmpty())
        return;
    saveFileAllOrNothing(path, pointsAsCsv(m_model->shownPoints()));
}

void RegisterWindow::importCsv()
{
    const QString path = m_prompts.csvFile(this, false);
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(filled("strRegFailed", {path, file.errorString()}).toStdString());
    if (file.size() > kMaxCsvBytes)
        throw std::runtime_error(filled("strRegFailed", {path, QStringLiteral("> 64 MB")}).toStdString());
    const CsvPoints read = pointsFromCsv(file.readAll(), QDate::currentDate());
    if (!read.errors.isEmpty()) {
        QStringList lines{filled("strRegImportBad", {static_cast<int>(read.errors.size())}), QString()};
        lines << read.errors.mid(0, kListedBadRows);
        if (read.errors.size() > kListedBadRows)
            lines << QStringLiteral("...");
        throw std::runtime_error(lines.join(QLatin1Char('\n')).toStdString());
    }
    translatingErrors([&] { store().importPoints(read.points); });
    reload();
    m_prompts.inform(this, filled("strRegImported", {static_cast<int>(read.points.size())}));
}
