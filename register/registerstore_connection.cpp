// The register store's connection: a file opened through SQLite, a server's database through libpq, each
// as it must be to be read and written safely; opened again after the server was out of reach, abandoned
// from any thread when the server stops answering; and how the store learns of other programs' changes
// (the server's notification, the file's counter).

#include "register/registerstore.h"
#include "register/sqldialect.h"
#include "register/sqlrows.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <libpq-fe.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr char kSqliteHeader[] = "SQLite format 3"; // and a zero byte: 16 bytes in all
constexpr int kBusyTimeoutMs = 5000;

QAtomicInteger<quint64> g_connections;

const QString kChannel = QStringLiteral("relubra_register"); // the triggers' pg_notify

// libpq's keyword=value options. Qt SQL passes them on with the host, database, user and password it
// quotes itself; the values here are the program's own or checked names (register/serverconnection.h).
QString connectOptions(const ServerConnection &server)
{
    QStringList options{
        QStringLiteral("connect_timeout=%1")
            .arg(server.connectTimeout > 0 ? server.connectTimeout : RegisterStore::kConnectTimeoutSeconds),
        QStringLiteral("application_name=relubra"),
        // A connection whose server went away unnoticed (a cable, a machine switched off) fails a
        // statement within seconds rather than holding it for the minutes TCP would retry.
        QStringLiteral("tcp_user_timeout=%1").arg(RegisterStore::kConnectTimeoutSeconds * 1000),
        QStringLiteral("keepalives_idle=%1").arg(RegisterStore::kConnectTimeoutSeconds),
        QStringLiteral("keepalives_interval=2"),
        QStringLiteral("keepalives_count=3"),
    };
    if (server.tls != TlsMode::Default)
        options << QStringLiteral("sslmode=") + tlsModeName(server.tls);
    if (!server.service.isEmpty())
        options << QStringLiteral("service=") + server.service;
    return options.join(u';');
}

// The root certificate libpq found missing, where its refusal names one: the file PGSSLROOTCERT names,
// else root.crt in ~/.postgresql (libpq takes the home folder from HOME or from the account, by its
// version). The file's name is the one part of libpq's message that no translation of it changes.
QString missingRootCertificate(const QString &refusal)
{
    QStringList candidates;
    if (const QString named = qEnvironmentVariable("PGSSLROOTCERT"); !named.isEmpty()) {
        candidates << named;
    } else {
        const QString file = QStringLiteral("/.postgresql/root.crt");
        candidates << QDir::homePath() + file;
        if (const passwd *account = getpwuid(geteuid()); account != nullptr && account->pw_dir != nullptr)
            candidates << QString::fromLocal8Bit(account->pw_dir) + file;
    }
    for (const QString &candidate : candidates) {
        if (refusal.contains(candidate) && !QFileInfo::exists(candidate))
            return candidate;
    }
    return {};
}

ServerConnection serverOf(const QString &uri)
{
    QString why;
    if (const auto server = serverConnectionFromUri(uri, &why))
        return *server;
    // The refusal names the address without what it must not repeat: a password given in it.
    throw RegisterError(RegisterError::Kind::Failed, uriWithoutPassword(uri), why);
}

} // namespace

RegisterStore::RegisterStore(const QString &path, OpenMode mode, int schemaVersion)
    : m_path(path), m_connection(QStringLiteral("relubra-register-%1").arg(++g_connections)),
      m_dialect(&sqlDialect(RegisterEngine::Sqlite))
{
    if (isServerUri(path)) {
        m_server = serverOf(path);
        m_path = m_server->uri();
        m_dialect = &sqlDialect(RegisterEngine::Postgres);
    }
    open(QString(), mode, schemaVersion);
}

RegisterStore::RegisterStore(const ServerConnection &server, const QString &password, OpenMode mode,
                             int schemaVersion)
    : m_path(server.uri()), m_connection(QStringLiteral("relubra-register-%1").arg(++g_connections)),
      m_server(server), m_dialect(&sqlDialect(RegisterEngine::Postgres))
{
    open(password, mode, schemaVersion);
}

// A register that fails to open, or is refused once open, leaves no connection behind.
void RegisterStore::open(const QString &password, OpenMode mode, int schemaVersion)
{
    try {
        if (m_server)
            openServer(password, mode);
        else
            openFile(mode);
        checkAndOpen(mode, schemaVersion);
    } catch (...) {
        closeConnection();
        throw;
    }
}

RegisterStore::~RegisterStore()
{
    closeConnection();
}

void RegisterStore::closeConnection()
{
    m_socket = -1;
    if (QSqlDatabase::contains(m_connection)) {
        database().close();
        QSqlDatabase::removeDatabase(m_connection);
    }
}

void RegisterStore::openFile(OpenMode mode)
{
    using Kind = RegisterError::Kind;
    const QFileInfo info(m_path);
    if (!info.exists()) {
        if (mode != OpenMode::CreateIfMissing)
            throw RegisterError(Kind::Missing, m_path, QStringLiteral("no such file"));
    } else {
        if (!info.isFile())
            throw RegisterError(Kind::NotARegister, m_path, QStringLiteral("not a file"));
        // SQLite would take any file for a database until it reads a page; the header tells at once. An
        // empty file holds nothing to lose, and is how a register starts whose first change never came.
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly))
            throw RegisterError(Kind::Failed, m_path, file.errorString());
        const QByteArray head = file.read(16);
        if (info.size() > 0 && head != QByteArray(kSqliteHeader, 16))
            throw RegisterError(Kind::NotARegister, m_path, QStringLiteral("not a database"));
    }

    QSqlDatabase db = QSqlDatabase::addDatabase(m_dialect->driver, m_connection);
    if (!db.isValid())
        throw RegisterError(Kind::Failed, m_path,
                            QStringLiteral("the SQLite driver of Qt SQL is not installed"));
    db.setDatabaseName(m_path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs) +
                         (mode == OpenMode::ReadOnly ? QStringLiteral(";QSQLITE_OPEN_READONLY") : QString()));
    if (!db.open())
        fail(db.lastError().text());
    // A register in write-ahead-log mode needs its shared-memory file beside it even to be read. Where
    // the folder takes no new file (a read-only share, another user's folder) a reader opens it as a file
    // that nobody changes meanwhile, which needs no such file.
    if (mode == OpenMode::ReadOnly &&
        !QSqlQuery(db).exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        db.close();
        db.setDatabaseName(
            QUrl::fromLocalFile(QFileInfo(m_path).absoluteFilePath()).toString(QUrl::FullyEncoded) +
            QStringLiteral("?immutable=1"));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
        if (!db.open())
            fail(db.lastError().text());
    }
}

void RegisterStore::openServer(const QString &password, OpenMode mode)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(m_dialect->driver, m_connection);
    if (!db.isValid())
        throw RegisterError(RegisterError::Kind::Failed, m_path,
                            QStringLiteral("the PostgreSQL driver of Qt SQL is not installed "
                                           "(libqt6sql6-psql)"));
    db.setHostName(m_server->host);
    if (m_server->port > 0)
        db.setPort(m_server->port);
    db.setDatabaseName(m_server->database);
    db.setUserName(m_server->user);
    db.setPassword(password);
    db.setConnectOptions(connectOptions(*m_server));
    // The password stays with the connection, in memory only, for connecting again after the server was
    // out of reach: a retry without it would fail where libpq has no password file.
    const bool opened = db.open();
    if (!opened) {
        const QString refusal = db.lastError().text();
        if (const QString missing = missingRootCertificate(refusal); !missing.isEmpty())
            throw RegisterError(RegisterError::Kind::NoRootCertificate, m_path, missing);
        throw RegisterError(RegisterError::Kind::Unreachable, m_path, refusal);
    }
    noteSocket();
    if (mode == OpenMode::ReadOnly)
        keepToReading(Access::OpenedReadOnly);
}

// From here on the server refuses every write of this connection too, whatever the program attempts.
void RegisterStore::keepToReading(Access why)
{
    m_access = why;
    if (!onServer())
        return;
    QSqlQuery q(database());
    if (!q.exec(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY")))
        fail(q.lastError());
}

// A connection lost to the server is opened afresh at the next operation, which is how the user's retry
// reaches the server once it is back; what was not committed was rolled back by the server.
void RegisterStore::reconnectIfLost() const
{
    if (!m_lost) {
        noteSocket();
        return;
    }
    QSqlDatabase db = database();
    db.close();
    if (!db.open())
        throw RegisterError(RegisterError::Kind::Unreachable, m_path, db.lastError().text());
    m_lost = false;
    m_abandoned = 0;
    noteSocket();
    if (m_access != Access::Write) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"));
    }
    if (m_onChange)
        subscribe();
}

// The socket of the server's connection as libpq has it now: a lost connection has none until the next.
void RegisterStore::noteSocket() const
{
    if (!onServer())
        return;
    const PGconn *connection = postgresConnection(database());
    m_socket = connection != nullptr ? PQsocket(connection) : -1;
}

void RegisterStore::abandonConnection(Abandon why)
{
    if (!onServer())
        return;
    m_abandoned = static_cast<int>(why);
    // The socket stays open (libpq closes it itself once it sees the end): shutting it down only ends what
    // libpq waits for, so that no other file can take its number meanwhile.
    if (const int socket = m_socket.load(); socket >= 0)
        ::shutdown(socket, SHUT_RDWR);
}

QString RegisterStore::lostDetail(const QString &driverText) const
{
    switch (static_cast<Abandon>(m_abandoned.exchange(0))) {
    case Abandon::NoAnswer:
        return QStringLiteral("no answer from the server within %1 seconds").arg(kConnectTimeoutSeconds);
    case Abandon::Cancelled:
        return QStringLiteral("waiting for the server was cancelled");
    }
    return driverText.trimmed().isEmpty() ? QStringLiteral("the connection was closed") : driverText;
}

// A file is written through a write-ahead log, so that a window reading the register never holds up a
// program writing it. Switching rewrites the file's header, which waits for the first change: a file that
// is only read, or refused when read, stays exactly as it was.
void RegisterStore::logAheadOfWriting() const
{
    if (m_dialect->engine != RegisterEngine::Sqlite || m_loggingAhead || m_access != Access::Write)
        return;
    QSqlQuery q(database());
    if (!q.exec(QStringLiteral("PRAGMA journal_mode = WAL")) || !q.next())
        fail(q.lastError());
    if (q.value(0).toString().compare(QStringLiteral("wal"), Qt::CaseInsensitive) != 0)
        fail(QStringLiteral("write-ahead logging is not available: %1").arg(q.value(0).toString()));
    m_loggingAhead = true;
}

bool RegisterStore::subscribe() const
{
    QSqlDriver *driver = database().driver();
    if (driver->subscribedToNotifications().contains(kChannel))
        return true;
    if (!driver->subscribeToNotification(kChannel))
        return false;
    QObject::connect(driver, &QSqlDriver::notification, m_watcher.get(),
                     [this](const QString &name, QSqlDriver::NotificationSource source, const QVariant &) {
                         if (name == kChannel && source == QSqlDriver::OtherSource && m_onChange)
                             m_onChange();
                     });
    return true;
}

bool RegisterStore::watchChanges(std::function<void()> onChange)
{
    if (!onServer())
        return false;
    m_onChange = std::move(onChange);
    // A connection per subscription: the one from before a reconnection went with its driver's signals.
    m_watcher = std::make_unique<QObject>();
    return subscribe();
}

qint64 RegisterStore::dataVersionRead() const
{
    return firstValue(m_dialect->dataVersion).toLongLong();
}

qint64 RegisterStore::dataVersion() const
{
    const qint64 read = dataVersionRead();
    if (!onServer())
        return read; // SQLite's own counter counts only the others' commits
    if (read != m_knownChanges) {
        ++m_otherChanges;
        m_knownChanges = read;
    }
    return m_otherChanges;
}
