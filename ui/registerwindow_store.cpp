#include "register/storethread.h"
#include "text/format.h"
#include "text/stringtable.h"
#include "ui/application.h"
#include "ui/registererrors.h"
#include "ui/registermodel.h"
#include "ui/registerwindow.h"
#include "ui/waitdialog.h"

#include <QHash>
#include <QLabel>
#include <QMetaObject>
#include <QTimer>

// The register window's store: opening it (a file, a shared register on a server), the calls on its
// thread, other users' changes, and copying the register.

void RegisterWindow::runOnStore(const std::function<void(RegisterStore &)> &job)
{
    ensureStore();
    StoreThread &thread = *m_storeThread;
    awaitOn(
        thread, [&] { job(*thread.store()); }, m_facts->displayName, m_facts->onServer);
}

// A call that takes longer shows so, with Cancel abandoning a server's call; a server's call left
// unanswered is abandoned when the connect timeout has passed, which the server's keepalives and
// tcp_user_timeout cannot ensure for a server that hangs while its machine's kernel still answers.
void RegisterWindow::awaitOn(StoreThread &thread, const std::function<void()> &job, const QString &name,
                             bool cancellable)
{
    WaitDialog wait;
    wait.text = filledText("strRegWaiting", {name});
    wait.objectName = QStringLiteral("dlgWaitRegister");
    if (cancellable)
        wait.cancel = [&thread] { thread.abandon(RegisterStore::Abandon::Cancelled); };
    wait.deadlineMs = RegisterStore::kConnectTimeoutSeconds * 1000;
    wait.onDeadline = [&thread] { thread.abandon(RegisterStore::Abandon::NoAnswer); };
    ++m_storeCalls;
    std::exception_ptr failure;
    try {
        waitFor(
            this, [&thread](std::function<void()> run) { thread.post(std::move(run)); }, job, wait);
    } catch (...) {
        failure = std::current_exception();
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
    openStore(RegisterSource{m_path, std::nullopt}, mode, m_path);
}

void RegisterWindow::openStore(const RegisterSource &source, RegisterStore::OpenMode mode,
                               const QString &name)
{
    auto thread = std::make_unique<StoreThread>();
    StoreThread *opening = thread.get();
    StoreFacts facts;
    // Other users' changes, told on the store's thread, are read from this window's.
    const auto tell = [this] {
        QMetaObject::invokeMethod(this, &RegisterWindow::onRegisterChanged, Qt::QueuedConnection);
    };
    const auto open = [&] {
        std::unique_ptr<RegisterStore> store = source.open(mode);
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

// A server's notification: only the points whose row version moved are read again, not the register.
void RegisterWindow::refreshChanged()
{
    QHash<qint64, qint64> shown;
    shown.reserve(m_model->allPoints().size());
    for (const LubricationPoint &p : m_model->allPoints())
        shown.insert(p.id, p.rowVersion);
    PointChanges changes = taken(onStore([shown = std::move(shown)](RegisterStore &store) {
        return RegisterService(store).changesSince(shown);
    }));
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
void RegisterWindow::copyRegister()
{
    ensureStore();
    const bool toServer = !m_facts->onServer;
    std::optional<ServerLogin> target;
    QString targetFile;
    if (toServer) {
        target = m_prompts.serverLogin(this, lastServer());
        if (!target)
            return;
    } else {
        targetFile = m_prompts.registerFile(this);
        if (targetFile.isEmpty())
            return;
    }
    // On a thread of its own with connections of its own, as a large register takes a while and a
    // server may not answer at once; the target takes everything in one transaction.
    const QString targetName = toServer ? target->connection.displayName() : targetFile;
    WaitDialog wait;
    wait.text = filledText("strRegWaiting", {targetName});
    wait.objectName = QStringLiteral("dlgWaitRegister");
    std::optional<RegisterResult<qsizetype>> copied;
    waitForOnItsOwnThread(
        this,
        [&, source = RegisterSource{m_path, m_login}] {
            copied = RegisterService::copyRegister(source, RegisterSource{targetFile, target});
        },
        wait);
    if (!*copied)
        throw std::runtime_error(messageOf(copied->problem()).toStdString());
    m_prompts.inform(this, filledText("strRegCopied", {static_cast<int>(**copied), targetName}));
}

ServerConnection RegisterWindow::lastServer() const
{
    QString ignored;
    if (m_lastServer) {
        if (const auto remembered = serverConnectionFromUri(m_lastServer(), &ignored))
            return *remembered;
    }
    return {};
}

void RegisterWindow::openSharedRegister()
{
    const std::optional<ServerLogin> login = m_prompts.serverLogin(this, lastServer());
    if (!login)
        return;
    openStore(RegisterSource{{}, login}, RegisterStore::OpenMode::CreateIfMissing,
              login->connection.displayName());
    m_login = login;
    if (m_rememberServer)
        m_rememberServer(login->connection.uri());
    reload();
    updateButtons();
}
