#include "ui/registerwindow.h"

#include "engine/designations.h"
#include "register/duelist.h"
#include "register/pointcsv.h"
#include "register/pointexchange.h"
#include "register/pointfields.h"
#include "register/registerstore.h"
#include "register/round.h"
#include "register/storethread.h"
#include "reports/printing.h"
#include "settings/version.h"
#include "text/format.h"
#include "text/savefile.h"
#include "text/stringtable.h"
#include "text/texttools.h"
#include "ui/application.h"
#include "ui/dialogbuttons.h"
#include "ui/named.h"
#include "ui/pointkindbox.h"
#include "ui/registermodel.h"
#include "ui/serverconnectiondialog.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QSplitter>
#include <QTableView>
#include <QTextDocument>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <exception>
#include <stdexcept>
#include <type_traits>

namespace {

// A refused import lists this many bad rows, then how many more there are.
constexpr int kListedBadRows = 1000;
// The import's progress: its steps, how soon the dialog shows and how often it is brought up to date.
constexpr int kProgressSteps = 1000;
constexpr int kProgressDelayMs = 400;
constexpr int kProgressTickMs = 100;
// A store call shows that the window waits for it once it has taken this long; shorter ones only hold
// the input back.
constexpr int kWaitDialogDelayMs = 400;
// More points changed at once than this are read again whole rather than by their ids.
constexpr qsizetype kMostPointsReadById = 500;

// The state filter's items, in the order of StateFilter.
constexpr const char *kStateFilterKeys[] = {"strRegAllStates",    "strRegOverdue", "strRegDueSoon",
                                            "strRegDueOrOverdue", "strRegLater",   "strRegNoDue"};

// The pattern of a count of points in the current language: the language's "one" form where the total
// takes it (1 in most languages, also 0 in French, 21 and 31 but not 11 in Russian), else the other.
const char *countKey(int total)
{
    return takesOneForm(currentLanguageId(), total) ? "strRegCountOne" : "strRegCount";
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
        return filledText("strRegNotRegister", {error.path()});
    case RegisterError::Kind::NewerSchema:
        return filledText("strRegNewer", {error.path()});
    case RegisterError::Kind::Damaged:
        return filledText("strRegDamaged", {error.path()}) + QStringLiteral("\n\n") + error.detail();
    case RegisterError::Kind::TagTaken:
        return filledText("strRegTagTaken", {error.detail()});
    case RegisterError::Kind::Conflict:
        return error.changedBy().isEmpty()
                   ? translated("strRegConflictGone")
                   : filledText("strRegConflict", {error.changedBy(),
                                                   QLocale::system().toString(error.changedAt().toLocalTime(),
                                                                              QLocale::ShortFormat)});
    case RegisterError::Kind::Unreachable:
        return filledText("strRegUnreachable", {error.path(), error.detail()});
    case RegisterError::Kind::Unsure:
        return filledText("strRegUnsure", {error.path(), error.detail()});
    case RegisterError::Kind::NotAllowed:
        return filledText("strRegNotAllowed", {error.path(), error.detail()});
    case RegisterError::Kind::Missing:
    case RegisterError::Kind::NoSuchPoint:
    case RegisterError::Kind::Failed:
        break;
    }
    return filledText("strRegFailed", {error.path(), error.detail()});
}

// A store's refusal in the interface language, its kind kept for the actions that answer a kind of their
// own (a conflict asks again).
class StoreFailure : public std::runtime_error
{
public:
    explicit StoreFailure(const RegisterError &error)
        : std::runtime_error(messageOf(error).toStdString()), m_kind(error.kind())
    {}
    RegisterError::Kind kind() const { return m_kind; }

private:
    RegisterError::Kind m_kind;
};

// Runs a store operation; a RegisterError leaves it with its message in the interface language.
template <typename Action> void translatingErrors(Action &&action)
{
    try {
        action();
    } catch (const RegisterError &error) {
        throw StoreFailure(error);
    }
}

// The limit of a field's text, from the register's field list.
int maxCharsOf(const char *column)
{
    const PointField *field = pointField(QLatin1StringView(column));
    return field != nullptr && field->maxChars > 0 ? field->maxChars : 32767;
}

// What keeps the details from being stored, in the interface language; empty when nothing does.
QString detailsProblem(const CalcInput &input, const QString &designation, const QString &notes)
{
    const QString name = designation.trimmed();
    if (!name.isEmpty() && findDesignation(name) && !designationFits(name, input))
        return filledText("strRegMisfit", {name, wholeMillimetres(input.Bore_mm),
                                           wholeMillimetres(input.D_mm), wholeMillimetres(input.B_mm)});
    if (notes.size() > maxCharsOf("notes"))
        return filledText("strRegTooLong", {spokenCaption(translated("strRegNotes")), maxCharsOf("notes")});
    return {};
}

std::optional<PointDetails> askDetails(QWidget *parent, const CalcInput &input, const PointDetails &start)
{
    const bool rateModel = isRateModel(input.Lubricator);
    QDialog dialog(parent);
    dialog.setFont(parent->font()); // a window of its own takes no font from its parent
    dialog.setObjectName(QStringLiteral("dlgAddPoint"));
    dialog.setWindowTitle(translated("strRegAdd"));
    auto *form = new QFormLayout;
    const auto line = [&](const char *name, const char *key, const char *column) {
        auto *edit = named(new QLineEdit(&dialog), name);
        edit->setAccessibleName(translated(key));
        edit->setMaxLength(maxCharsOf(column));
        form->addRow(translated(key), edit);
        return edit;
    };
    QLineEdit *tag = line("edTag", "strRegTag", "tag");
    QLineEdit *area = line("edArea", "strRegArea", "area");
    QLineEdit *machine = line("edMachine", "strRegMachine", "machine");
    QLineEdit *designation = line("edDesignation", "strRegDesignation", "designation");
    tag->setText(start.tag);
    area->setText(start.area);
    machine->setText(start.machine);
    designation->setText(start.designation);
    auto *cartridge = named(new QDoubleSpinBox(&dialog), "spedCartridge");
    cartridge->setRange(0, 100000);
    cartridge->setDecimals(0);
    cartridge->setSpecialValueText(QStringLiteral("-"));
    cartridge->setEnabled(rateModel);
    cartridge->setAccessibleName(translated("strRegCartridge"));
    cartridge->setValue(start.cartridgeMl.value_or(0));
    form->addRow(translated("strRegCartridge"), cartridge);
    auto *kind = new PointKindBox(input, &dialog);
    kind->setGunGramsPerStroke(start.gunGramsPerStroke);
    form->addRow(kind);
    auto *notes = named(new QPlainTextEdit(&dialog), "memoNotes");
    notes->setTabChangesFocus(true);
    notes->setAccessibleName(translated("strRegNotes"));
    notes->setFixedHeight(notes->fontMetrics().lineSpacing() * 4 + 12);
    notes->setPlainText(start.notes);
    form->addRow(translated("strRegNotes"), notes);
    // Why OK is off, where something other than an empty tag keeps it so.
    auto *problem = named(new QLabel(&dialog), "labProblem");
    problem->setWordWrap(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    useOwnCancelText(buttons);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    const auto check = [=] {
        const QString text = detailsProblem(input, designation->text(), notes->toPlainText());
        problem->setText(text);
        problem->setVisible(!text.isEmpty());
        // A gun point has no cartridge; it is greased with the gun's weighed output.
        cartridge->setEnabled(rateModel && !kind->isGunPoint());
        ok->setEnabled(text.isEmpty() && !tag->text().trimmed().isEmpty() && kind->isComplete());
    };
    QObject::connect(tag, &QLineEdit::textChanged, ok, check);
    QObject::connect(designation, &QLineEdit::textChanged, ok, check);
    QObject::connect(notes, &QPlainTextEdit::textChanged, ok, check);
    QObject::connect(kind, &PointKindBox::changed, ok, check);
    check();
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addWidget(problem);
    layout->addWidget(buttons);
    dialog.setMinimumWidth(420);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    PointDetails details{tag->text().trimmed(),         area->text().trimmed(), machine->text().trimmed(),
                         designation->text().trimmed(), notes->toPlainText(),   std::nullopt};
    details.gunGramsPerStroke = kind->gunGramsPerStroke();
    if (rateModel && !details.gunGramsPerStroke && cartridge->value() > 0)
        details.cartridgeMl = cartridge->value();
    return details;
}

RegisterWindow::Prompts defaultPrompts()
{
    RegisterWindow::Prompts prompts;
    prompts.details = askDetails;
    prompts.confirm = [](QWidget *parent, const QString &question) {
        QMessageBox box(QMessageBox::Question, translated("strRegTitle"), question,
                        QMessageBox::Yes | QMessageBox::No, parent);
        box.setFont(parent->font());
        box.setDefaultButton(QMessageBox::No);
        useOwnYesNoTexts(box);
        return box.exec() == QMessageBox::Yes;
    };
    prompts.note = [](QWidget *parent, const QString &label, const QString &start) -> std::optional<QString> {
        QInputDialog dialog(parent);
        dialog.setFont(parent->font());
        dialog.setWindowTitle(translated("strRegReplaced"));
        dialog.setLabelText(label);
        dialog.setTextValue(start);
        useOwnCancelText(dialog);
        return dialog.exec() == QDialog::Accepted ? std::optional<QString>(dialog.textValue()) : std::nullopt;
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
        QMessageBox box(QMessageBox::Information, translated("strRegTitle"), message, QMessageBox::Ok,
                        parent);
        box.setFont(parent->font());
        box.exec();
    };
    prompts.refused = [](QWidget *parent, const QString &message, const QStringList &rows) {
        RegisterWindow::refusalBox(parent, message, rows)->exec();
    };
    prompts.registerFile = [](QWidget *parent) {
        return QFileDialog::getSaveFileName(parent, translated("strRegCopyTo"), QStringLiteral("relubra.db"),
                                            QStringLiteral("SQLite (*.db)"));
    };
    prompts.serverLogin = [](QWidget *parent, const ServerConnection &last) -> std::optional<ServerLogin> {
        ServerConnectionDialog dialog(last, parent);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return ServerLogin{dialog.connection(), dialog.password()};
    };
    return prompts;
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

template <typename Job> auto RegisterWindow::onStore(Job &&job)
{
    using Result = std::invoke_result_t<Job &, RegisterStore &>;
    ensureStore();
    StoreThread &thread = *m_storeThread;
    if constexpr (std::is_void_v<Result>) {
        const auto run = [&] { job(*thread.store()); };
        awaitOn(thread, run, m_facts->displayName, m_facts->onServer);
    } else {
        std::optional<Result> result;
        const auto run = [&] { result.emplace(job(*thread.store())); };
        awaitOn(thread, run, m_facts->displayName, m_facts->onServer);
        return *std::move(result);
    }
}

// Input waits while the call runs, so that no second action starts halfway through the first; timers,
// painting and the server's notifications go on. A call that takes longer shows so in a modal dialog,
// whose Cancel abandons a server's call; a server's call left unanswered is abandoned when the connect
// timeout has passed, which the server's keepalives and tcp_user_timeout cannot ensure for a server
// that hangs while its machine's kernel still answers.
void RegisterWindow::awaitOn(StoreThread &thread, const std::function<void()> &job, const QString &name,
                             bool cancellable)
{
    std::exception_ptr failure;
    bool done = false;
    QEventLoop *waiting = nullptr;
    QObject relay; // on this thread: where the store's thread says that the job has ended
    const auto ended = [&] {
        done = true;
        if (waiting != nullptr)
            waiting->quit();
    };
    const auto run = [&] {
        try {
            job();
        } catch (...) {
            failure = std::current_exception();
        }
        QMetaObject::invokeMethod(&relay, ended, Qt::QueuedConnection);
    };
    thread.post(run);
    ++m_storeCalls;
    QElapsedTimer clock;
    clock.start();
    {
        QEventLoop first;
        waiting = &first;
        QTimer::singleShot(kWaitDialogDelayMs, &first, &QEventLoop::quit);
        first.exec(QEventLoop::ExcludeUserInputEvents);
        waiting = nullptr;
    }
    if (!done) {
        QProgressDialog dialog(filledText("strRegWaiting", {name}), cancelText(), 0, 0, this);
        dialog.setObjectName(QStringLiteral("dlgWaitRegister"));
        dialog.setWindowTitle(translated("strRegTitle"));
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.setAutoReset(false);
        dialog.setAutoClose(false);
        dialog.setMinimumDuration(0);
        if (!cancellable)
            dialog.setCancelButton(nullptr);
        connect(&dialog, &QProgressDialog::canceled, &dialog,
                [&thread] { thread.abandon(RegisterStore::Abandon::Cancelled); });
        QEventLoop second;
        const qint64 limit = RegisterStore::kConnectTimeoutSeconds * 1000;
        QTimer::singleShot(std::max<qint64>(0, limit - clock.elapsed()), &second,
                           [&thread] { thread.abandon(RegisterStore::Abandon::NoAnswer); });
        waiting = &second;
        dialog.show();
        if (!done)
            second.exec();
        waiting = nullptr;
    }
    --m_storeCalls;
    if (m_storeCalls == 0 && m_changesPending) {
        m_changesPending = false;
        QTimer::singleShot(0, this, &RegisterWindow::onRegisterChanged);
    }
    if (failure)
        translatingErrors([&] { std::rethrow_exception(failure); });
}

void RegisterWindow::ensureStore()
{
    if (m_storeThread)
        return;
    const RegisterStore::OpenMode mode =
        m_readOnly ? RegisterStore::OpenMode::ReadOnly : RegisterStore::OpenMode::CreateIfMissing;
    openStore([path = m_path, mode] { return std::make_unique<RegisterStore>(path, mode); }, m_path);
}

void RegisterWindow::openStore(std::function<std::unique_ptr<RegisterStore>()> make, const QString &name)
{
    auto thread = std::make_unique<StoreThread>();
    StoreThread *opening = thread.get();
    StoreFacts facts;
    // Other users' changes, told on the store's thread, are read from this window's.
    const auto tell = [this] {
        QMetaObject::invokeMethod(this, &RegisterWindow::onRegisterChanged, Qt::QueuedConnection);
    };
    const auto open = [&] {
        std::unique_ptr<RegisterStore> store = make();
        facts = StoreFacts{store->path(), store->displayName(), store->onServer(), store->access()};
        store->watchChanges(tell);
        opening->setStore(std::move(store));
    };
    awaitOn(*opening, open, name, false);
    m_storeThread = std::move(thread); // the store before, if any, closes on its own thread
    m_facts = facts;
    m_path = facts.path;
    m_loadedVersion = -1;
    if (facts.onServer) {
        m_readOnly = facts.access != RegisterStore::Access::Write;
        retranslate(); // its name in the title, why it is read only
    }
}

void RegisterWindow::onRegisterChanged()
{
    if (!m_facts)
        return;
    if (m_storeCalls > 0) {
        m_changesPending = true;
        return;
    }
    Application::runReporting([this] {
        if (m_facts->onServer) {
            refreshChanged();
        } else if (onStore([](RegisterStore &store) { return store.dataVersion(); }) != m_loadedVersion) {
            reload();
        }
    });
}

namespace {

// What another program changed, as a server's row versions tell it: the points to read again, and those
// gone. All of them, read whole, where so many changed that reading them by id takes longer.
struct PointChanges
{
    qint64 version = 0;
    QList<LubricationPoint> changed;
    QList<qint64> removed;
    std::optional<QList<LubricationPoint>> all;
};

PointChanges changesSince(RegisterStore &store, const QHash<qint64, qint64> &shown)
{
    PointChanges changes;
    changes.version = store.dataVersion();
    const QList<RegisterStore::PointVersion> versions = store.pointVersions();
    QList<qint64> ids;
    QSet<qint64> present;
    present.reserve(versions.size());
    for (const RegisterStore::PointVersion &now : versions) {
        present.insert(now.id);
        const auto found = shown.constFind(now.id);
        if (found == shown.constEnd() || *found != now.rowVersion)
            ids.append(now.id);
    }
    for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
        if (!present.contains(it.key()))
            changes.removed.append(it.key());
    }
    if (ids.size() > kMostPointsReadById)
        changes.all = store.points();
    else
        changes.changed = store.pointsWithIds(ids);
    return changes;
}

} // namespace

// A server's notification: only the points whose row version moved are read again, not the register.
void RegisterWindow::refreshChanged()
{
    QHash<qint64, qint64> shown;
    shown.reserve(m_model->allPoints().size());
    for (const LubricationPoint &p : m_model->allPoints())
        shown.insert(p.id, p.rowVersion);
    PointChanges changes =
        onStore([shown = std::move(shown)](RegisterStore &store) { return changesSince(store, shown); });
    m_loadedVersion = changes.version;
    if (!changes.all && changes.changed.isEmpty() && changes.removed.isEmpty())
        return;
    const qint64 selected = selectedId();
    if (changes.all)
        m_model->setPoints(*std::move(changes.all), QDate::currentDate(), currentFilter());
    else
        m_model->updatePoints(changes.changed, changes.removed);
    fillAreas(m_model->allPoints());
    m_countLabel->setText(countText());
    selectPoint(selected);
}

// A change that the server did not take, or may not have taken (out of reach, a commit cut off), is
// reported and offered again; the store finds one that it took after all. Any other failure shows the
// register as it is now and goes on to the caller.
bool RegisterWindow::storedOrOfferedAgain(const std::function<void()> &write)
{
    try {
        write();
        return true;
    } catch (const StoreFailure &failure) {
        if (failure.kind() != RegisterError::Kind::Unreachable &&
            failure.kind() != RegisterError::Kind::Unsure) {
            Application::runReporting([this] { reload(); });
            throw;
        }
        Application::reportError(QString::fromUtf8(failure.what()));
    }
    return false;
}

QPushButton *RegisterWindow::actionButton(const char *name, void (RegisterWindow::*action)())
{
    auto *b = named(new QPushButton(this), name);
    connect(b, &QPushButton::clicked, this,
            [this, action] { Application::runReporting([&] { (this->*action)(); }); });
    return b;
}

bool RegisterWindow::writtenOrReported(const std::function<void()> &write)
{
    try {
        write();
        return true;
    } catch (const std::exception &error) {
        Application::reportError(QString::fromUtf8(error.what()));
    }
    return false;
}
void RegisterWindow::copyRegister()
{
    ensureStore();
    const bool toServer = !m_facts->onServer;
    std::optional<ServerLogin> target;
    QString targetFile;
    if (toServer) {
        ServerConnection last;
        QString ignored;
        if (m_lastServer) {
            if (const auto remembered = serverConnectionFromUri(m_lastServer(), &ignored))
                last = *remembered;
        }
        target = m_prompts.serverLogin(this, last);
        if (!target)
            return;
    } else {
        targetFile = m_prompts.registerFile(this);
        if (targetFile.isEmpty())
            return;
        // Into a new file only: an existing register would mix two plants' points.
        if (QFileInfo::exists(targetFile))
            throw std::runtime_error(
                filledText("strRegFailed", {targetFile, QStringLiteral("the file exists already")})
                    .toStdString());
    }
    // On a thread of its own with connections of its own, as a large register takes a while and a
    // server may not answer at once; the target takes everything in one transaction.
    qsizetype copied = 0;
    std::optional<RegisterError> failure;
    std::unique_ptr<QThread> worker(QThread::create([&, sourcePath = m_path, login = m_login] {
        try {
            const std::unique_ptr<RegisterStore> source =
                login ? std::make_unique<RegisterStore>(login->connection, login->password,
                                                        RegisterStore::OpenMode::ExistingOnly)
                      : std::make_unique<RegisterStore>(sourcePath, RegisterStore::OpenMode::ExistingOnly);
            const std::unique_ptr<RegisterStore> into =
                target ? std::make_unique<RegisterStore>(target->connection, target->password)
                       : std::make_unique<RegisterStore>(targetFile);
            into->copyFrom(*source);
            copied = into->pointCount();
        } catch (const RegisterError &error) {
            failure = error;
        }
    }));
    QEventLoop loop;
    connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    setEnabled(false);
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    worker->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker->wait();
    QGuiApplication::restoreOverrideCursor();
    setEnabled(true);
    if (failure) {
        // A file made for the copy and left empty by its failure is no register the user asked for.
        if (!toServer && QFileInfo(targetFile).size() == 0)
            QFile::remove(targetFile);
        throw std::runtime_error(messageOf(*failure).toStdString());
    }
    m_prompts.inform(this,
                     filledText("strRegCopied", {static_cast<int>(copied),
                                                 toServer ? target->connection.displayName() : targetFile}));
}

void RegisterWindow::openSharedRegister()
{
    ServerConnection last;
    if (m_lastServer) {
        QString ignored;
        if (const auto remembered = serverConnectionFromUri(m_lastServer(), &ignored))
            last = *remembered;
    }
    const std::optional<ServerLogin> login = m_prompts.serverLogin(this, last);
    if (!login)
        return;
    openStore([login = *login] { return std::make_unique<RegisterStore>(login.connection, login.password); },
              login->connection.displayName());
    m_login = login;
    if (m_rememberServer)
        m_rememberServer(login->connection.uri());
    reload();
    updateButtons();
}

void RegisterWindow::setupControls()
{
    m_model = new RegisterModel(this);

    m_filterLabel = named(new QLabel(this), "labFilter");
    m_filter = named(new QLineEdit(this), "edFilter");
    m_filter->setClearButtonEnabled(true);
    m_filterLabel->setBuddy(m_filter);
    m_areaLabel = named(new QLabel(this), "labArea");
    m_area = named(new QComboBox(this), "cbArea");
    m_area->setSizeAdjustPolicy(QComboBox::AdjustToContents);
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

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_readOnlyLabel);
    layout->addLayout(filters);
    layout->addWidget(splitter, 1);
    layout->addLayout(pointButtons);
    layout->addLayout(setupRoundControls(pointButtons));
    layout->addLayout(fileButtons);

    connect(m_filter, &QLineEdit::textChanged, this, &RegisterWindow::applyFilter);
    connect(m_filter, &QLineEdit::returnPressed, this, &RegisterWindow::onFilterReturnPressed);
    connect(m_area, &QComboBox::currentIndexChanged, this, &RegisterWindow::applyFilter);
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
    updateButtons();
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
    fitButtonsToCaptions();
}

void RegisterWindow::setFontName(const QString &name)
{
    QFont font = this->font();
    font.setFamilies({name});
    setFont(font);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 8);
    m_table->resizeColumnsToContents();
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
    const int index = current.isEmpty() ? 0 : m_area->findText(current);
    m_area->setCurrentIndex(std::max(0, index));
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
    return filledText(countKey(total), {m_model->rowCount(), total});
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
    m_replacedButton->setEnabled(any && !m_readOnly);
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

void RegisterWindow::addCurrentBearing()
{
    if (m_readOnly)
        return;
    const Calculation calculation = m_currentCalculation();
    PointDetails start;
    start.designation = calculation.designation;
    // A point that could not be stored (its tag taken, the server out of reach) comes back in its form
    // as the user left it, for another try or Cancel.
    qint64 id = 0;
    for (bool stored = false; !stored;) {
        const std::optional<PointDetails> details = m_prompts.details(this, calculation.input, start);
        if (!details)
            return;
        if (details->tag.trimmed().isEmpty())
            throw std::runtime_error(translated("strRegTagEmpty").toStdString());
        if (const QString problem = detailsProblem(calculation.input, details->designation, details->notes);
            !problem.isEmpty())
            throw std::runtime_error(problem.toStdString());
        LubricationPoint p = pointFromCalculation(calculation.input, calculation.result, QDate::currentDate(),
                                                  details->cartridgeMl, details->gunGramsPerStroke);
        p.tag = details->tag.trimmed();
        p.area = details->area.trimmed();
        p.machine = details->machine.trimmed();
        if (!details->designation.trimmed().isEmpty())
            p.designation = details->designation.trimmed();
        p.notes = details->notes;
        stored = writtenOrReported(
            [&] { id = onStore([&p](RegisterStore &store) { return store.addPoint(p); }); });
        start = *details;
    }
    reload();
    if (m_model->rowOf(id) < 0) { // hidden by the filter: show everything, so that the new point is seen
        const QSignalBlocker area(m_area), state(m_state), text(m_filter);
        m_area->setCurrentIndex(0);
        m_state->setCurrentIndex(0);
        m_filter->clear();
        applyFilter();
    }
    selectPoint(id);
}

void RegisterWindow::openSelected()
{
    const LubricationPoint *p = m_model->pointAt(m_table->currentIndex().row());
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
    const std::optional<LubricationPoint> read =
        onStore([id](RegisterStore &store) { return store.point(id); });
    if (!read)
        throw std::runtime_error(filledText("strRegFailed", {m_path, QStringLiteral("-")}).toStdString());
    // With the row version as read: a second "Replaced today" on the point, from another user meanwhile,
    // is refused and reported instead of recorded twice, and the window shows the point as it is then.
    // One that the server did not take (out of reach, a commit cut off) asks again with its note; the
    // store finds one that it did take after all.
    QString typed;
    for (;;) {
        const std::optional<QString> note = m_prompts.note(
            this, filledText(isGunPoint(*read) ? "strRegGreasedNote" : "strRegReplacedNote", {read->tag}),
            typed);
        if (!note)
            return;
        typed = *note;
        LubricationPoint p = *read;
        recordReplacement(p, QDate::currentDate(), note->trimmed());
        const auto record = [&p](RegisterStore &store) {
            store.addReplacement(p.id, p.history.back(), p.setDate, p.dueDate, p.rowVersion);
        };
        if (storedOrOfferedAgain([&] { onStore(record); }))
            break;
    }
    reload();
}

// As "Replaced today", for every selected point in one transaction. A point recorded today already
// stays as it was and is named; a point another user changed otherwise refuses the whole round, named,
// and the window shows the register as it is.
void RegisterWindow::doneToday()
{
    const QList<LubricationPoint> selected = selectedPoints();
    if (selected.isEmpty() || m_readOnly)
        return;
    const QString label =
        selected.size() == 1
            ? filledText(isGunPoint(selected.front()) ? "strRegGreasedNote" : "strRegReplacedNote",
                         {selected.front().tag})
            : filledText("strRegDoneNote", {static_cast<int>(selected.size())});
    QString typed;
    QStringList doneBefore;
    for (;;) {
        const std::optional<QString> note = m_prompts.note(this, label, typed);
        if (!note)
            return;
        typed = *note;
        QList<LubricationPoint> points = selected;
        for (LubricationPoint &p : points)
            recordReplacement(p, QDate::currentDate(), note->trimmed());
        std::optional<RegisterError> conflict;
        const auto record = [&](RegisterStore &store) {
            try {
                return store.addReplacements(points);
            } catch (const RegisterError &error) {
                if (error.kind() != RegisterError::Kind::Conflict)
                    throw;
                conflict = error;
                return QStringList();
            }
        };
        if (!storedOrOfferedAgain([&] { doneBefore = onStore(record); }))
            continue;
        if (conflict) {
            Application::runReporting([this] { reload(); });
            throw std::runtime_error(
                (conflict->detail() + QStringLiteral(": ") + messageOf(*conflict)).toStdString());
        }
        break;
    }
    reload();
    if (!doneBefore.isEmpty())
        m_prompts.inform(this, filledText("strRegDoneBefore", {doneBefore.join(QStringLiteral(", "))}));
}

void RegisterWindow::deleteSelected()
{
    const LubricationPoint *p = m_model->pointAt(m_table->currentIndex().row());
    if (p == nullptr)
        return;
    const qint64 id = p->id;
    qint64 rowVersion = p->rowVersion;
    const QString tag = p->tag;
    if (!m_prompts.confirm(this, filledText("strRegDeleteAsk", {tag})))
        return;
    try {
        onStore([id, rowVersion](RegisterStore &store) { store.removePoint(id, rowVersion); });
    } catch (const StoreFailure &failure) {
        if (failure.kind() != RegisterError::Kind::Conflict)
            throw;
        // Another user changed the point since it was chosen: shown as it is now, the question comes
        // again with who changed it; a point already gone needs no second question.
        reload();
        const std::optional<LubricationPoint> now =
            onStore([id](RegisterStore &store) { return store.point(id); });
        if (!now)
            return;
        if (!m_prompts.confirm(this, filledText("strRegDeleteChanged",
                                                {now->changedBy,
                                                 QLocale::system().toString(now->changedAt.toLocalTime(),
                                                                            QLocale::ShortFormat),
                                                 tag})))
            return;
        onStore([id, version = now->rowVersion](RegisterStore &store) { store.removePoint(id, version); });
    }
    reload();
}

void RegisterWindow::showSheet()
{
    const LubricationPoint *p = m_model->pointAt(m_table->currentIndex().row());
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
    const QList<LubricationPoint> shown = m_model->shownPoints();
    exportCsvFile(path, shown);
    const int all = static_cast<int>(m_model->allPoints().size());
    if (shown.size() == all)
        m_prompts.inform(this, filledText("strRegExported", {all}));
    else
        m_prompts.inform(
            this, filledText("strRegExportedShown", {static_cast<int>(shown.size()), all, filterText()}));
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

void RegisterWindow::importCsv()
{
    if (m_readOnly)
        return;
    const QString path = m_prompts.csvFile(this, false);
    if (path.isEmpty())
        return;
    const CsvImport import = importInBackground(path);
    if (import.read.cancelled)
        return;
    if (!import.unreadable.isEmpty())
        throw std::runtime_error(filledText("strRegFailed", {path, import.unreadable}).toStdString());
    const QStringList &errors = import.read.errors;
    if (!errors.isEmpty()) {
        QStringList rows = errors.mid(0, kListedBadRows);
        if (errors.size() > kListedBadRows)
            rows << QStringLiteral("...");
        m_prompts.refused(this, filledText("strRegImportBad", {static_cast<int>(errors.size())}), rows);
        return;
    }
    reload();
    m_prompts.inform(this, filledText("strRegImported", {static_cast<int>(import.read.count)}));
}

// A plant's file takes seconds to check and store: it is done on a thread of its own, on a connection of
// its own, while the window answers and a progress dialog offers Cancel, which stores nothing.
CsvImport RegisterWindow::importInBackground(const QString &path)
{
    ensureStore(); // the register is opened, or refused, here first
    QProgressDialog progress(translated("strRegImporting"), cancelText(), 0, kProgressSteps, this);
    progress.setObjectName(QStringLiteral("dlgImportProgress"));
    progress.setWindowTitle(translated("strRegTitle"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(kProgressDelayMs);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setValue(0);

    std::atomic<int> step = 0;
    std::atomic<bool> cancelled = false;
    connect(&progress, &QProgressDialog::canceled, this, [&] { cancelled = true; });
    const ImportProgress told = [&](qint64 read, qint64 total) {
        step = total > 0 ? static_cast<int>(read * kProgressSteps / total) : 0;
        return !cancelled;
    };
    CsvImport import;
    std::exception_ptr failure;
    const QList<LubricationPoint> existing = m_model->allPoints();
    const QDate today = QDate::currentDate();
    const QString registerPath = m_path;
    const std::optional<ServerLogin> login = m_login;
    const auto importing = [&] {
        try {
            // A server's register takes the login the window connected with.
            const std::unique_ptr<RegisterStore> opened =
                login ? std::make_unique<RegisterStore>(login->connection, login->password,
                                                        RegisterStore::OpenMode::ExistingOnly)
                      : std::make_unique<RegisterStore>(registerPath, RegisterStore::OpenMode::ExistingOnly);
            RegisterStore &own = *opened;
            import = importCsvFile(own, path, today, QLocale::system(), existing, told);
        } catch (...) {
            failure = std::current_exception();
        }
    };
    const std::unique_ptr<QThread> worker(QThread::create(importing));
    QEventLoop loop;
    QTimer tick;
    connect(&tick, &QTimer::timeout, &progress, [&] {
        progress.setValue(step);
        if (progress.wasCanceled()) // Escape as well as the button
            cancelled = true;
    });
    connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    tick.start(kProgressTickMs);
    worker->start();
    loop.exec();
    worker->wait();
    progress.close();
    if (failure)
        translatingErrors([&] { std::rethrow_exception(failure); });
    return import;
}

std::unique_ptr<QMessageBox> RegisterWindow::refusalBox(QWidget *parent, const QString &message,
                                                        const QStringList &rows)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Warning, translated("strRegTitle"), message,
                                             QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("dlgRefused"));
    box->setDetailedText(rows.join(QLatin1Char('\n')));
    // The details open at once: the rows are the point of the message. A row without a blank to break
    // at (a header of another program's columns) still wraps inside the width.
    for (QAbstractButton *button : box->buttons()) {
        if (box->buttonRole(button) == QMessageBox::ActionRole)
            button->click();
    }
    if (auto *details = box->findChild<QTextEdit *>()) {
        details->setLineWrapMode(QTextEdit::WidgetWidth);
        details->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        details->setMinimumWidth(details->fontMetrics().averageCharWidth() * 80);
    }
    return box;
}
