#include "register/registerstore.h"

#include "register/migrations.h"
#include "register/pointfields.h"
#include "register/sqldialect.h"
#include "register/sqlrows.h"

#include <QAtomicInteger>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QThread>
#include <QUrl>
#include <QVariant>
#include <algorithm>
#include <atomic>
#include <exception>
#include <libpq-fe.h>
#include <sys/socket.h>
#include <vector>

namespace {

constexpr char kSqliteHeader[] = "SQLite format 3"; // and a zero byte: 16 bytes in all
constexpr int kBusyTimeoutMs = 5000;
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

QAtomicInteger<quint64> g_connections;

// A register of more points than this is read in parts, on as many threads as the machine runs at once.
constexpr qsizetype kPointsReadInOnePart = 20000;

// A null QString binds as SQL NULL; the text columns hold an empty text instead.
QVariant text(const QString &value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

QVariant dateValue(QDate date)
{
    return date.isValid() ? QVariant(date.toString(kDateFormat)) : QVariant(QMetaType(QMetaType::QString));
}

// The columns of a point after its id, in the order of the field list.
const QStringList &pointColumns()
{
    static const QStringList names = [] {
        QStringList names;
        for (const PointField &field : pointFields())
            names << QLatin1StringView(field.column);
        return names;
    }();
    return names;
}

// A server's time of a change as milliseconds since the epoch, as a number rather than the server's text
// of a time, which depends on its settings.
const QString kChangedAtMs = QStringLiteral("CAST(extract(epoch FROM changed_at) * 1000 AS bigint)");

// The server's bookkeeping of a point, read after its fields.
const QString kStampColumns = QStringLiteral(", row_version, changed_by, ") + kChangedAtMs;

QString selectPointSql(const SqlDialect &dialect)
{
    return QStringLiteral("SELECT id, ") + pointColumns().join(QStringLiteral(", ")) +
           (dialect.rowVersions ? kStampColumns : QString()) + QStringLiteral(" FROM points");
}

void bindPoint(QSqlQuery &q, const LubricationPoint &p)
{
    for (const PointField &field : pointFields())
        q.addBindValue(field.toSql(p));
}

LubricationPoint pointOf(const SqlRow &row, const SqlDialect &dialect)
{
    LubricationPoint p;
    p.id = row.integer(0);
    int c = 1;
    for (const PointField &field : pointFields())
        field.fromSql(p, row, c++);
    if (dialect.rowVersions) {
        p.rowVersion = row.integer(c++);
        p.changedBy = row.text(c++);
        p.changedAt = QDateTime::fromMSecsSinceEpoch(row.integer(c++), Qt::UTC);
    }
    return p;
}

// The history columns after those before: date, setting, note, and on a server who and when.
QString historyColumns(const SqlDialect &dialect)
{
    return QStringLiteral("date, setting, note") +
           (dialect.rowVersions ? QStringLiteral(", changed_by, ") + kChangedAtMs : QString());
}

Replacement replacementOf(const SqlRow &row, int first, const SqlDialect &dialect)
{
    Replacement entry{row.date(first), row.text(first + 1), row.text(first + 2)};
    if (dialect.rowVersions) {
        entry.changedBy = row.text(first + 3);
        entry.changedAt = QDateTime::fromMSecsSinceEpoch(row.integer(first + 4), Qt::UTC);
    }
    return entry;
}

// What the database's error means to the user: a refusal of rights (SQLSTATE 42501; 25006 a write in a
// read-only session), a connection gone (class 08, the server shutting down 57P, or no state at all: the
// driver's own message that the server closed the connection), or a refused operation.
RegisterError sqlFailure(const QString &path, const QSqlError &error, bool onServer)
{
    const QString code = error.nativeErrorCode();
    const QString text = error.text();
    if (code == QStringLiteral("42501") || code == QStringLiteral("25006"))
        return RegisterError(RegisterError::Kind::NotAllowed, path, text);
    if (onServer && (error.type() == QSqlError::ConnectionError || code.startsWith(QStringLiteral("08")) ||
                     code.startsWith(QStringLiteral("57P")) || code.isEmpty()))
        return RegisterError(RegisterError::Kind::Unreachable, path, text);
    return RegisterError(RegisterError::Kind::Failed, path, text);
}

} // namespace

RegisterError::RegisterError(Kind kind, const QString &path, const QString &detail)
    : std::runtime_error((QStringLiteral("register %1: %2").arg(path, detail)).toStdString()), m_kind(kind),
      m_path(path), m_detail(detail)
{}

RegisterError::RegisterError(Kind kind, const QString &path, const QString &detail, const QString &changedBy,
                             const QDateTime &changedAt)
    : std::runtime_error(
          (QStringLiteral("register %1: %2 was changed by %3 at %4")
               .arg(path, detail, changedBy.isEmpty() ? QStringLiteral("another user") : changedBy,
                    changedAt.toString(Qt::ISODate)))
              .toStdString()),
      m_kind(kind), m_path(path), m_detail(detail), m_changedBy(changedBy), m_changedAt(changedAt)
{}

// One change, all or nothing, begun as the engine's dialect says: a second program writing at the same
// moment waits for it instead of failing halfway through.
class RegisterStore::Transaction
{
public:
    // countChange false: a migration, which may come before the counter exists.
    explicit Transaction(const RegisterStore &store, bool countChange = true) : m_store(store)
    {
        QSqlQuery q(QSqlDatabase::database(m_store.m_connection, false));
        // On a server, what may not be written is refused here with its reason rather than by the
        // server's message on the first statement; a file keeps SQLite's own refusal.
        if (m_store.onServer() && m_store.m_access != Access::Write)
            throw RegisterError(RegisterError::Kind::NotAllowed, m_store.m_path, m_store.readOnlyReason());
        m_store.reconnectIfLost();
        m_store.logAheadOfWriting();
        if (!q.exec(m_store.m_dialect->begin))
            m_store.fail(q.lastError());
        m_store.m_inTransaction = true;
        if (countChange && !m_store.m_dialect->countChange.isEmpty()) {
            if (!q.exec(m_store.m_dialect->countChange) || !q.next()) {
                const QSqlError error = q.lastError();
                q.finish();
                m_store.rollBack();
                m_store.fail(error);
            }
            m_counter = q.value(0).toLongLong();
            m_xid = q.value(1).toLongLong();
        }
    }
    ~Transaction()
    {
        if (!m_committed && m_store.m_inTransaction)
            m_store.rollBack();
    }
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // key and result: what the change was and what it returned, kept for a retry where the connection is
    // lost while the server commits (RegisterStore::landedEarlier).
    void commit(const QString &key = QString(), qint64 result = 0)
    {
        QSqlQuery q(QSqlDatabase::database(m_store.m_connection, false));
        if (!q.exec(QStringLiteral("COMMIT"))) {
            const QSqlError error = q.lastError();
            if (m_xid > 0 &&
                sqlFailure(m_store.m_path, error, true).kind() == RegisterError::Kind::Unreachable) {
                m_store.m_inTransaction = false;
                m_store.m_lost = true;
                m_store.m_unsure = UnsureWrite{key, m_xid, result};
                throw RegisterError(RegisterError::Kind::Unsure, m_store.m_path,
                                    m_store.lostDetail(error.text()));
            }
            m_store.fail(error);
        }
        m_committed = true;
        m_store.m_inTransaction = false;
        if (m_counter > 0) {
            // The counter stood at m_counter - 1 when this change began: anything past what this store
            // knew was another program's.
            if (m_counter - 1 != m_store.m_knownChanges)
                ++m_store.m_otherChanges;
            m_store.m_knownChanges = m_counter;
        }
    }

private:
    const RegisterStore &m_store;
    bool m_committed = false;
    qint64 m_counter = 0;
    qint64 m_xid = 0; // the server's number of the transaction, asked after a commit cut off
};

namespace {

QSqlQuery prepareOn(const QString &connection, const QString &sql, bool *ok)
{
    QSqlQuery q(QSqlDatabase::database(connection, false));
    q.setForwardOnly(true);
    *ok = q.prepare(sql);
    return q;
}

} // namespace

#define REGISTER_PREPARE(q, sql)                                                                             \
    bool q##Ok = false;                                                                                      \
    reconnectIfLost();                                                                                       \
    QSqlQuery q = prepareOn(m_connection, sql, &q##Ok);                                                      \
    if (!q##Ok)                                                                                              \
    fail(q.lastError())

#define REGISTER_EXEC(q)                                                                                     \
    if (!q.exec())                                                                                           \
    fail(q.lastError())

namespace {

// libpq's keyword=value options. Qt SQL passes them on with the host, database, user and password it
// quotes itself; the values here are the program's own or checked names (register/serverconnection.h).
QString connectOptions(const ServerConnection &server)
{
    QStringList options{
        QStringLiteral("connect_timeout=%1").arg(RegisterStore::kConnectTimeoutSeconds),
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

ServerConnection serverOf(const QString &uri)
{
    QString why;
    if (const auto server = serverConnectionFromUri(uri, &why))
        return *server;
    // The refusal names the address without what it must not repeat: a password given in it.
    QUrl shown(uri);
    shown.setPassword(QString());
    throw RegisterError(RegisterError::Kind::Failed, shown.toString(), why);
}

} // namespace

RegisterStore::RegisterStore(const QString &path, OpenMode mode, int schemaVersion)
    : m_path(path), m_connection(QStringLiteral("relubra-register-%1").arg(++g_connections)),
      m_dialect(&sqlDialect(RegisterEngine::Sqlite))
{
    try {
        if (isServerUri(path)) {
            m_server = serverOf(path);
            m_path = m_server->uri();
            m_dialect = &sqlDialect(RegisterEngine::Postgres);
            openServer(QString(), mode);
        } else {
            openFile(mode);
        }
        checkAndOpen(mode, schemaVersion);
    } catch (...) {
        closeConnection();
        throw;
    }
}

RegisterStore::RegisterStore(const ServerConnection &server, const QString &password, OpenMode mode,
                             int schemaVersion)
    : m_path(server.uri()), m_connection(QStringLiteral("relubra-register-%1").arg(++g_connections)),
      m_server(server), m_dialect(&sqlDialect(RegisterEngine::Postgres))
{
    try {
        openServer(password, mode);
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

void RegisterStore::rollBack() const
{
    m_inTransaction = false;
    QSqlQuery(QSqlDatabase::database(m_connection, false)).exec(QStringLiteral("ROLLBACK"));
}

void RegisterStore::closeConnection()
{
    m_socket = -1;
    if (QSqlDatabase::contains(m_connection)) {
        QSqlDatabase::database(m_connection, false).close();
        QSqlDatabase::removeDatabase(m_connection);
    }
}

bool RegisterStore::hasRowVersions() const
{
    return m_dialect->rowVersions;
}

QString RegisterStore::readOnlyReason() const
{
    switch (m_access) {
    case Access::Write:
        return {};
    case Access::OpenedReadOnly:
        return QStringLiteral("opened for reading only");
    case Access::ReadRightsOnly:
        return QStringLiteral("the server gives this user the right to read the register, not to change it");
    case Access::NewerSchema:
        return QStringLiteral("a newer program has brought the register's schema up to date: this one may "
                              "read it, not change it");
    }
    return {};
}

void RegisterStore::fail(const QString &detail) const
{
    throw RegisterError(RegisterError::Kind::Failed, m_path, detail);
}

void RegisterStore::fail(const QSqlError &error) const
{
    // SQLITE_CORRUPT and SQLITE_NOTADB: a page read that is no page of a database. A reader meets them
    // here, as it does not check the whole file when it opens it.
    const QString code = error.nativeErrorCode();
    if (!onServer() && (code == QLatin1StringView("11") || code == QLatin1StringView("26")))
        throw RegisterError(RegisterError::Kind::Damaged, m_path, error.text());
    RegisterError failure = sqlFailure(m_path, error, onServer());
    // A server refuses every statement after a failed one until the change is rolled back, the release
    // of the prepared statements on the way out included: rolled back at once, they go quietly.
    if (onServer() && m_inTransaction && failure.kind() != RegisterError::Kind::Unreachable)
        rollBack();
    if (failure.kind() == RegisterError::Kind::Unreachable) {
        m_lost = true;
        throw RegisterError(RegisterError::Kind::Unreachable, m_path, lostDetail(error.text()));
    }
    throw failure;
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

// The socket of the server's connection as libpq has it now: a lost connection has none until the next.
void RegisterStore::noteSocket() const
{
    if (!onServer())
        return;
    const PGconn *connection = postgresConnection(QSqlDatabase::database(m_connection, false));
    m_socket = connection != nullptr ? PQsocket(connection) : -1;
}

// A change whose commit was cut off by a lost connection, asked for once more: the server says whether that
// commit went through, so that a change already stored is not stored twice. Another change first forgets
// it: that one's outcome was reported as unknown and the reload shows it.
std::optional<qint64> RegisterStore::landedEarlier(const QString &key)
{
    if (!m_unsure)
        return std::nullopt;
    const UnsureWrite unsure = *m_unsure;
    if (unsure.key != key) {
        m_unsure.reset();
        return std::nullopt;
    }
    REGISTER_PREPARE(q, QStringLiteral("SELECT txid_status(?)"));
    q.addBindValue(unsure.transaction);
    REGISTER_EXEC(q);
    const QString status = q.next() ? q.value(0).toString() : QString();
    q.finish();
    if (status == QStringLiteral("in progress"))
        throw RegisterError(RegisterError::Kind::Unsure, m_path,
                            QStringLiteral("the server is still committing the change"));
    m_unsure.reset();
    if (status == QStringLiteral("committed"))
        return unsure.result;
    return std::nullopt; // aborted, or too old for the server to know: not stored
}

// A connection lost to the server is opened afresh at the next operation, which is how the user's retry
// reaches the server once it is back; what was not committed was rolled back by the server.
// A file is written through a write-ahead log, so that a window reading the register never holds up a
// program writing it. Switching rewrites the file's header, which waits for the first change: a file that
// is only read, or refused when read, stays exactly as it was.
void RegisterStore::logAheadOfWriting() const
{
    if (m_dialect->engine != RegisterEngine::Sqlite || m_loggingAhead || m_access != Access::Write)
        return;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    if (!q.exec(QStringLiteral("PRAGMA journal_mode = WAL")) || !q.next())
        fail(q.lastError());
    if (q.value(0).toString().compare(QStringLiteral("wal"), Qt::CaseInsensitive) != 0)
        fail(QStringLiteral("write-ahead logging is not available: %1").arg(q.value(0).toString()));
    m_loggingAhead = true;
}

void RegisterStore::reconnectIfLost() const
{
    if (!m_lost) {
        noteSocket();
        return;
    }
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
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
    if (!opened)
        throw RegisterError(RegisterError::Kind::Unreachable, m_path, db.lastError().text());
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
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    if (!q.exec(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY")))
        fail(q.lastError());
}

// Whether the server's rights let this user change the register: every write the store makes.
bool RegisterStore::serverAllowsWriting() const
{
    REGISTER_PREPARE(q, QStringLiteral("SELECT has_table_privilege('points', 'INSERT') AND "
                                       "has_table_privilege('points', 'UPDATE') AND "
                                       "has_table_privilege('points', 'DELETE') AND "
                                       "has_table_privilege('replacements', 'INSERT') AND "
                                       "has_table_privilege('register_changes', 'UPDATE')"));
    REGISTER_EXEC(q);
    return q.next() && q.value(0).toBool();
}

// The schema version the register holds; 0 and *hasTables false for an empty database or file. Throws
// for a database of something else or a damaged one. Only reads.
int RegisterStore::storedVersion(bool *hasTables) const
{
    using Kind = RegisterError::Kind;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    if (!q.exec(m_dialect->tables)) {
        if (onServer())
            fail(q.lastError());
        throw RegisterError(Kind::Damaged, m_path, q.lastError().text());
    }
    QStringList tables;
    while (q.next())
        tables << q.value(0).toString();
    *hasTables = !tables.isEmpty();
    if (tables.isEmpty())
        return 0;
    // Every version since the first holds these three; another program's database may share a name
    // with one of them, not all three.
    for (const char *table : {"schema_version", "points", "replacements"}) {
        if (!tables.contains(QLatin1StringView(table)))
            throw RegisterError(Kind::NotARegister, m_path, QStringLiteral("a database of another kind"));
    }
    if (!q.exec(QStringLiteral("SELECT version FROM schema_version")) || !q.next()) {
        if (onServer() && q.lastError().isValid())
            fail(q.lastError());
        throw RegisterError(Kind::Damaged, m_path, QStringLiteral("no schema version"));
    }
    const int version = q.value(0).toInt();
    // Version 0 is a register without tables: the first step creates them and counts to 1.
    if (version < 1 || q.next())
        throw RegisterError(Kind::Damaged, m_path,
                            QStringLiteral("schema version %1 is none this program wrote").arg(version));
    return version;
}

void RegisterStore::checkAndOpen(OpenMode mode, int target)
{
    using Kind = RegisterError::Kind;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);

    // Only reads until the register has passed: a refused one is left exactly as it was.
    bool hasTables = false;
    const int version = storedVersion(&hasTables);
    if (onServer() && !hasTables && mode != OpenMode::CreateIfMissing)
        throw RegisterError(Kind::Missing, m_path, QStringLiteral("no register in this database"));
    if (version > kSchemaVersion) {
        if (!onServer())
            throw RegisterError(Kind::NewerSchema, m_path,
                                QStringLiteral("schema version %1, this program knows up to %2")
                                    .arg(version)
                                    .arg(kSchemaVersion));
        // The team's register, brought up to date by a newer program: shown to this one as it is, since a
        // newer schema only adds to what it reads, but never changed by it.
        keepToReading(Access::NewerSchema);
        m_knownChanges = dataVersionRead();
        return;
    }
    // The whole file is read for it, which a reader (the due list of a scheduled job) does without: it
    // writes nothing, and a damaged page it reaches fails its query as Damaged.
    if (hasTables && m_dialect->engine == RegisterEngine::Sqlite && mode != OpenMode::ReadOnly) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("PRAGMA quick_check")) || !q.next())
            throw RegisterError(Kind::Damaged, m_path, q.lastError().text());
        if (const QString check = q.value(0).toString(); check != QStringLiteral("ok"))
            throw RegisterError(Kind::Damaged, m_path, check);
    }

    if (mode == OpenMode::ReadOnly) {
        if (version != kSchemaVersion)
            throw RegisterError(
                Kind::Failed, m_path,
                QStringLiteral("schema version %1: open it in the program once to bring it up "
                               "to date")
                    .arg(version));
        m_access = Access::OpenedReadOnly;
        m_knownChanges = onServer() ? dataVersionRead() : 0;
        return;
    }
    if (m_dialect->engine == RegisterEngine::Sqlite) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("PRAGMA foreign_keys = ON")))
            fail(q.lastError().text());
    }
    if (version < target)
        migrate(version, std::min(target, kSchemaVersion));
    if (onServer()) {
        if (!serverAllowsWriting())
            keepToReading(Access::ReadRightsOnly);
        m_knownChanges = dataVersionRead();
    }
}

void RegisterStore::migrate(int from, int to)
{
    for (int version = from; version < to; ++version) {
        Transaction transaction(*this, false);
        QSqlQuery q(QSqlDatabase::database(m_connection, false));
        if (!m_dialect->migrationLock.isEmpty()) {
            // Another program may have migrated while this one waited for the lock: the version as it is
            // now decides.
            if (!q.exec(m_dialect->migrationLock))
                fail(q.lastError());
            bool hasTables = false;
            const int now = storedVersion(&hasTables);
            if (now > version) {
                transaction.commit();
                version = now - 1;
                continue;
            }
        }
        for (const char *sql : m_dialect->migrationSteps[version]) {
            if (!q.exec(QString::fromUtf8(sql))) {
                const QSqlError error = q.lastError();
                if (onServer() && error.nativeErrorCode() == QStringLiteral("42501"))
                    throw RegisterError(RegisterError::Kind::NotAllowed, m_path,
                                        QStringLiteral("creating or bringing the register's schema up to "
                                                       "date needs the schema's owner: ") +
                                            error.text());
                fail(error);
            }
        }
        REGISTER_PREPARE(update, QStringLiteral("UPDATE schema_version SET version = ?"));
        update.addBindValue(version + 1);
        REGISTER_EXEC(update);
        transaction.commit();
    }
}

int RegisterStore::schemaVersion() const
{
    REGISTER_PREPARE(q, QStringLiteral("SELECT version FROM schema_version"));
    REGISTER_EXEC(q);
    return q.next() ? q.value(0).toInt() : 0;
}

QList<LubricationPoint> RegisterStore::points() const
{
    // Turning rows into points costs far more than finding them: a large register is read in parts by
    // tag, each part on a thread and connection of its own.
    const qsizetype count = pointCount();
    const int parts = static_cast<int>(
        std::clamp<qsizetype>(count / kPointsReadInOnePart, 1, std::max(1, QThread::idealThreadCount())));
    // A server sends them as fast as one connection takes them, and its other connections would each
    // need the password again.
    if (parts > 1 && !onServer()) {
        if (auto points = pointsInParts(parts, count))
            return *std::move(points);
    }
    return pointsOfTags(m_connection, QString(), QString(), count);
}

void RegisterStore::eachRow(const QString &connection, const QString &sql, const QVariantList &params,
                            const std::function<void(const SqlRow &)> &each) const
{
    // The store's own connection is opened again where it was lost; another (a part's) is its caller's.
    if (connection == m_connection)
        reconnectIfLost();
    const QSqlError error = readRows(QSqlDatabase::database(connection, false), sql, params, each);
    if (error.isValid())
        fail(error);
}

QList<LubricationPoint> RegisterStore::pointsOf(const QString &connection, const QString &sql,
                                                const QVariantList &params, qsizetype expected) const
{
    QList<LubricationPoint> points;
    points.reserve(expected);
    eachRow(connection, sql, params, [&](const SqlRow &row) { points.append(pointOf(row, *m_dialect)); });
    return points;
}

QList<LubricationPoint> RegisterStore::pointsOfTags(const QString &connection, const QString &first,
                                                    const QString &beyond, qsizetype expected) const
{
    QString sql = selectPointSql(*m_dialect);
    QVariantList params;
    if (!first.isNull()) {
        sql += QStringLiteral(" WHERE tag >= ?");
        params << first;
    }
    if (!beyond.isNull()) {
        sql += first.isNull() ? QStringLiteral(" WHERE tag < ?") : QStringLiteral(" AND tag < ?");
        params << beyond;
    }
    return pointsOf(connection, sql + QStringLiteral(" ORDER BY ") + m_dialect->byTag, params, expected);
}

std::optional<QList<LubricationPoint>> RegisterStore::pointsInParts(int parts, qsizetype count) const
{
    // The first tag of each part after the first, as the tag index orders them.
    QStringList firstTags{QString()};
    {
        REGISTER_PREPARE(q, QStringLiteral("SELECT tag FROM points ORDER BY tag LIMIT 1 OFFSET ?"));
        for (int part = 1; part < parts; ++part) {
            q.bindValue(0, count * part / parts);
            REGISTER_EXEC(q);
            if (!q.next())
                return std::nullopt;
            firstTags << q.value(0).toString();
            q.finish();
        }
    }
    firstTags << QString();
    const qint64 version = dataVersion();
    std::vector<QList<LubricationPoint>> read(static_cast<std::size_t>(parts));
    const qsizetype perPart = (count + parts - 1) / parts;
    std::vector<std::unique_ptr<QThread>> threads;
    std::atomic<bool> failed = false;
    for (int part = 1; part < parts; ++part) {
        threads.emplace_back(QThread::create([&, part] {
            const QString name = m_connection + QStringLiteral("-part-%1").arg(part);
            {
                QSqlDatabase db = QSqlDatabase::cloneDatabase(m_connection, name);
                try {
                    if (!db.open())
                        fail(db.lastError());
                    read[static_cast<std::size_t>(part)] =
                        pointsOfTags(name, firstTags[part], firstTags[part + 1], perPart);
                } catch (const RegisterError &) {
                    failed = true;
                }
                db.close();
            }
            QSqlDatabase::removeDatabase(name);
        }));
        threads.back()->start();
    }
    std::exception_ptr failure;
    try {
        read[0] = pointsOfTags(m_connection, QString(), firstTags[1], perPart);
    } catch (...) {
        failure = std::current_exception();
    }
    for (const auto &thread : threads)
        thread->wait();
    if (failure)
        std::rethrow_exception(failure);
    // Parts read while another program changed the register may not fit together: read it once more, whole.
    if (failed || dataVersion() != version)
        return std::nullopt;
    QList<LubricationPoint> points;
    points.reserve(count);
    for (QList<LubricationPoint> &part : read)
        points.append(std::move(part));
    return points;
}

QList<LubricationPoint> RegisterStore::pointsDueBy(QDate last) const
{
    return pointsOf(m_connection,
                    selectPointSql(*m_dialect) +
                        QStringLiteral(" WHERE due_date IS NOT NULL AND due_date <= ? ORDER BY due_date, ") +
                        m_dialect->byTag,
                    {last.toString(kDateFormat)});
}

std::optional<LubricationPoint> RegisterStore::point(qint64 id) const
{
    QList<LubricationPoint> found =
        pointsOf(m_connection, selectPointSql(*m_dialect) + QStringLiteral(" WHERE id = ?"), {id});
    if (found.isEmpty())
        return std::nullopt;
    LubricationPoint p = found.takeFirst();
    eachRow(m_connection,
            QStringLiteral("SELECT ") + historyColumns(*m_dialect) +
                QStringLiteral(" FROM replacements WHERE point_id = ? ORDER BY date, id"),
            {id}, [&](const SqlRow &row) { p.history.append(replacementOf(row, 0, *m_dialect)); });
    return p;
}

std::optional<LubricationPoint> RegisterStore::pointByTag(const QString &tag) const
{
    std::optional<qint64> id;
    eachRow(m_connection, QStringLiteral("SELECT id FROM points WHERE ") + m_dialect->tagIs, {tag},
            [&id](const SqlRow &row) { id = row.integer(0); });
    if (!id)
        return std::nullopt;
    return point(*id);
}

QList<RegisterStore::PointVersion> RegisterStore::pointVersions() const
{
    REGISTER_PREPARE(q,
                     QStringLiteral("SELECT id") +
                         (m_dialect->rowVersions ? QStringLiteral(", row_version") : QStringLiteral(", 0")) +
                         QStringLiteral(" FROM points"));
    REGISTER_EXEC(q);
    QList<PointVersion> versions;
    while (q.next())
        versions.append({q.value(0).toLongLong(), q.value(1).toLongLong()});
    return versions;
}

QList<LubricationPoint> RegisterStore::pointsWithIds(const QList<qint64> &ids) const
{
    QList<LubricationPoint> result;
    if (ids.isEmpty())
        return result;
    // In batches of bound parameters, which both engines take up to a few hundred of at once.
    constexpr qsizetype kBatch = 200;
    for (qsizetype from = 0; from < ids.size(); from += kBatch) {
        const qsizetype count = std::min(kBatch, ids.size() - from);
        QString marks = QStringLiteral("?");
        marks += QStringLiteral(", ?").repeated(count - 1);
        QVariantList params;
        for (qsizetype i = 0; i < count; ++i)
            params << ids[from + i];
        result << pointsOf(m_connection,
                           selectPointSql(*m_dialect) + QStringLiteral(" WHERE id IN (") + marks +
                               QStringLiteral(")"),
                           params);
    }
    return result;
}

qsizetype RegisterStore::pointCount() const
{
    REGISTER_PREPARE(q, QStringLiteral("SELECT COUNT(*) FROM points"));
    REGISTER_EXEC(q);
    return q.next() ? q.value(0).toLongLong() : 0;
}

void RegisterStore::insertHistory(qint64 id, const QList<Replacement> &history)
{
    if (history.isEmpty())
        return;
    REGISTER_PREPARE(
        q, QStringLiteral("INSERT INTO replacements (point_id, date, setting, note) VALUES (?, ?, ?, ?)"));
    for (const Replacement &entry : history) {
        q.bindValue(0, id);
        q.bindValue(1, dateValue(entry.date));
        q.bindValue(2, text(entry.setting));
        q.bindValue(3, text(entry.note));
        REGISTER_EXEC(q);
    }
}

void RegisterStore::checkTexts(const LubricationPoint &p) const
{
    if (p.tag.trimmed().isEmpty())
        throw RegisterError(RegisterError::Kind::Failed, m_path, QStringLiteral("a point needs a tag"));
    // The window and the import check the same limits first; here is the last net, for every writer.
    if (const QStringList problems = pointTextProblems(p); !problems.isEmpty())
        throw RegisterError(RegisterError::Kind::Failed, m_path,
                            p.tag.left(200) + QStringLiteral(": ") + problems.join(QStringLiteral("; ")));
}

qint64 RegisterStore::insertPoint(const LubricationPoint &p)
{
    checkTexts(p);
    if (pointByTag(p.tag))
        throw RegisterError(RegisterError::Kind::TagTaken, m_path, p.tag);
    QString marks = QStringLiteral("?");
    marks += QStringLiteral(", ?").repeated(pointColumns().size() - 1);
    REGISTER_PREPARE(q, QStringLiteral("INSERT INTO points (") + pointColumns().join(QStringLiteral(", ")) +
                            QStringLiteral(") VALUES (") + marks + QStringLiteral(")") +
                            m_dialect->returningId);
    bindPoint(q, p);
    REGISTER_EXEC(q);
    qint64 id = 0;
    if (m_dialect->returningId.isEmpty())
        id = q.lastInsertId().toLongLong();
    else if (q.next())
        id = q.value(0).toLongLong();
    if (id <= 0)
        fail(QStringLiteral("the new point got no id"));
    insertHistory(id, p.history);
    return id;
}

void RegisterStore::writePoint(const LubricationPoint &p, qint64 id, qint64 rowVersion)
{
    checkTexts(p);
    if (const auto other = pointByTag(p.tag); other && other->id != id)
        throw RegisterError(RegisterError::Kind::TagTaken, m_path, p.tag);
    const bool checked = m_dialect->rowVersions && rowVersion > 0;
    REGISTER_PREPARE(q, QStringLiteral("UPDATE points SET ") + pointColumns().join(QStringLiteral(" = ?, ")) +
                            QStringLiteral(" = ? WHERE id = ?") +
                            (checked ? QStringLiteral(" AND row_version = ?") : QString()));
    bindPoint(q, p);
    q.addBindValue(id);
    if (checked)
        q.addBindValue(rowVersion);
    REGISTER_EXEC(q);
    if (q.numRowsAffected() != 1) {
        if (checked)
            conflict(id, p.tag);
        throw RegisterError(RegisterError::Kind::NoSuchPoint, m_path, p.tag);
    }
}

// A change refused for the row version: the point as it is now says who changed it last and when, or it
// is gone.
void RegisterStore::conflict(qint64 id, const QString &what) const
{
    REGISTER_PREPARE(q, QStringLiteral("SELECT changed_by, changed_at FROM points WHERE id = ?"));
    q.addBindValue(id);
    REGISTER_EXEC(q);
    if (!q.next())
        throw RegisterError(RegisterError::Kind::Conflict, m_path, what, QString(), QDateTime());
    throw RegisterError(RegisterError::Kind::Conflict, m_path, what, q.value(0).toString(),
                        q.value(1).toDateTime());
}

// The keys of the changes that a retry may find stored already: the kind of change and what it starts
// from, the row version the user saw included, so that the same change from the same state is one.
namespace {
QString changeKey(const char *kind, qint64 id, qint64 rowVersion)
{
    return QStringLiteral("%1 %2 %3").arg(QLatin1StringView(kind)).arg(id).arg(rowVersion);
}
} // namespace

qint64 RegisterStore::addPoint(const LubricationPoint &p)
{
    const QString key = QStringLiteral("add ") + p.tag.trimmed().toLower();
    if (const auto id = landedEarlier(key))
        return *id;
    Transaction transaction(*this);
    const qint64 id = insertPoint(p);
    transaction.commit(key, id);
    return id;
}

void RegisterStore::updatePoint(const LubricationPoint &p)
{
    const QString key = changeKey("update", p.id, p.rowVersion);
    if (landedEarlier(key))
        return;
    Transaction transaction(*this);
    writePoint(p, p.id, p.rowVersion);
    transaction.commit(key);
}

bool RegisterStore::moveDates(qint64 id, QDate setDate, QDate dueDate, qint64 rowVersion)
{
    const bool checked = m_dialect->rowVersions && rowVersion > 0;
    REGISTER_PREPARE(q, QStringLiteral("UPDATE points SET set_date = ?, due_date = ? WHERE id = ?") +
                            (checked ? QStringLiteral(" AND row_version = ?") : QString()));
    q.addBindValue(dateValue(setDate));
    q.addBindValue(dateValue(dueDate));
    q.addBindValue(id);
    if (checked)
        q.addBindValue(rowVersion);
    REGISTER_EXEC(q);
    if (q.numRowsAffected() == 1)
        return true;
    if (!checked)
        throw RegisterError(RegisterError::Kind::NoSuchPoint, m_path, QString::number(id));
    return false;
}

bool RegisterStore::recordedOn(qint64 id, QDate day) const
{
    REGISTER_PREPARE(q, QStringLiteral("SELECT COUNT(*) FROM replacements WHERE point_id = ? AND date = ?"));
    q.addBindValue(id);
    q.addBindValue(dateValue(day));
    REGISTER_EXEC(q);
    return q.next() && q.value(0).toLongLong() > 0;
}

void RegisterStore::addReplacement(qint64 id, const Replacement &entry, QDate setDate, QDate dueDate,
                                   qint64 rowVersion)
{
    const QString key = changeKey("replace", id, rowVersion);
    if (landedEarlier(key))
        return;
    Transaction transaction(*this);
    if (!moveDates(id, setDate, dueDate, rowVersion))
        conflict(id, QString::number(id));
    insertHistory(id, {entry});
    transaction.commit(key);
}

QStringList RegisterStore::addReplacements(const QList<LubricationPoint> &recorded)
{
    QString key = QStringLiteral("done");
    for (const LubricationPoint &p : recorded)
        key += QLatin1Char(' ') + changeKey("", p.id, p.rowVersion).trimmed();
    if (landedEarlier(key))
        return {};
    QStringList doneBefore;
    Transaction transaction(*this);
    for (const LubricationPoint &p : recorded) {
        if (p.history.isEmpty())
            throw RegisterError(RegisterError::Kind::Failed, m_path,
                                p.tag + QStringLiteral(": nothing to record"));
        const Replacement &entry = p.history.back();
        // Someone back from the same round, or the same user twice: done once is done.
        if (recordedOn(p.id, entry.date)) {
            doneBefore << p.tag;
            continue;
        }
        if (!moveDates(p.id, p.setDate, p.dueDate, p.rowVersion)) {
            // Changed since it was read: recorded by another user this very moment, or changed otherwise,
            // which the user has to see before anything is recorded.
            if (!recordedOn(p.id, entry.date))
                conflict(p.id, p.tag);
            doneBefore << p.tag;
            continue;
        }
        insertHistory(p.id, {entry});
    }
    transaction.commit(key);
    return doneBefore;
}

void RegisterStore::removePoint(qint64 id, qint64 rowVersion)
{
    const QString key = changeKey("remove", id, rowVersion);
    if (landedEarlier(key))
        return;
    Transaction transaction(*this);
    const bool checked = m_dialect->rowVersions && rowVersion > 0;
    REGISTER_PREPARE(q, QStringLiteral("DELETE FROM points WHERE id = ?") +
                            (checked ? QStringLiteral(" AND row_version = ?") : QString()));
    q.addBindValue(id);
    if (checked)
        q.addBindValue(rowVersion);
    REGISTER_EXEC(q);
    if (q.numRowsAffected() != 1) {
        if (checked)
            conflict(id, QString::number(id));
        throw RegisterError(RegisterError::Kind::NoSuchPoint, m_path, QString::number(id));
    }
    transaction.commit(key);
}

void RegisterStore::importPoints(const QList<LubricationPoint> &points)
{
    Import import(*this);
    for (const LubricationPoint &p : points)
        import.store(p);
    import.commit();
}

// Prepared once for the whole import: preparing them for every point cost more than storing it.
struct RegisterStore::Import::Statements
{
    QSqlQuery idOfTag, insert, update;
};

RegisterStore::Import::Import(RegisterStore &store)
    : m_store(store), m_transaction(std::make_unique<Transaction>(store)),
      m_statements(std::make_unique<Statements>())
{
    const QString &connection = m_store.m_connection;
    const SqlDialect &dialect = *m_store.m_dialect;
    QString marks = QStringLiteral("?");
    marks += QStringLiteral(", ?").repeated(pointColumns().size() - 1);
    const QString sql[] = {
        QStringLiteral("SELECT id FROM points WHERE ") + dialect.tagIs,
        QStringLiteral("INSERT INTO points (") + pointColumns().join(QStringLiteral(", ")) +
            QStringLiteral(") VALUES (") + marks + QStringLiteral(")") + dialect.returningId,
        QStringLiteral("UPDATE points SET ") + pointColumns().join(QStringLiteral(" = ?, ")) +
            QStringLiteral(" = ? WHERE id = ?"),
    };
    QSqlQuery *queries[] = {&m_statements->idOfTag, &m_statements->insert, &m_statements->update};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        *queries[i] = prepareOn(connection, sql[i], &ok);
        if (!ok)
            m_store.fail(queries[i]->lastError());
    }
}

RegisterStore::Import::~Import() = default;

void RegisterStore::Import::store(const LubricationPoint &p)
{
    m_store.checkTexts(p);
    QSqlQuery &find = m_statements->idOfTag;
    find.bindValue(0, p.tag);
    if (!find.exec())
        m_store.fail(find.lastError());
    const std::optional<qint64> id = find.next() ? std::optional(find.value(0).toLongLong()) : std::nullopt;
    find.finish();
    QSqlQuery &q = id ? m_statements->update : m_statements->insert;
    int i = 0;
    for (const PointField &field : pointFields())
        q.bindValue(i++, field.toSql(p));
    if (id)
        q.bindValue(i, *id);
    if (!q.exec())
        m_store.fail(q.lastError());
    if (id)
        return;
    qint64 newId = 0;
    if (m_store.m_dialect->returningId.isEmpty())
        newId = q.lastInsertId().toLongLong();
    else if (q.next())
        newId = q.value(0).toLongLong();
    q.finish();
    if (newId <= 0)
        m_store.fail(QStringLiteral("the new point got no id"));
    m_store.insertHistory(newId, p.history);
}

void RegisterStore::Import::commit()
{
    m_transaction->commit();
}

namespace {
const QString kChannel = QStringLiteral("relubra_register"); // the triggers' pg_notify
} // namespace

bool RegisterStore::subscribe() const
{
    QSqlDriver *driver = QSqlDatabase::database(m_connection, false).driver();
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

QList<LubricationPoint> RegisterStore::pointsWithHistory() const
{
    QList<LubricationPoint> all = points();
    QHash<qint64, qsizetype> at;
    at.reserve(all.size());
    for (qsizetype i = 0; i < all.size(); ++i)
        at.insert(all[i].id, i);
    eachRow(m_connection,
            QStringLiteral("SELECT point_id, ") + historyColumns(*m_dialect) +
                QStringLiteral(" FROM replacements ORDER BY point_id, date, id"),
            {}, [&](const SqlRow &row) {
                if (const auto found = at.constFind(row.integer(0)); found != at.constEnd())
                    all[*found].history.append(replacementOf(row, 1, *m_dialect));
            });
    return all;
}

void RegisterStore::copyFrom(const RegisterStore &source)
{
    const QList<LubricationPoint> points = source.pointsWithHistory();
    Transaction transaction(*this);
    if (pointCount() != 0)
        throw RegisterError(RegisterError::Kind::Failed, m_path,
                            QStringLiteral("the register to copy into already holds points"));
    for (const LubricationPoint &p : points)
        insertPoint(p);
    transaction.commit();
}

qint64 RegisterStore::dataVersionRead() const
{
    REGISTER_PREPARE(q, m_dialect->dataVersion);
    REGISTER_EXEC(q);
    return q.next() ? q.value(0).toLongLong() : 0;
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

QString RegisterStore::integrityCheck() const
{
    if (onServer()) {
        // The server keeps its pages whole itself; what a register can still lose is a history entry
        // whose point is gone, which its foreign key rules out.
        REGISTER_PREPARE(q, QStringLiteral("SELECT COUNT(*) FROM replacements r WHERE NOT EXISTS (SELECT 1 "
                                           "FROM points p WHERE p.id = r.point_id)"));
        REGISTER_EXEC(q);
        const qint64 orphans = q.next() ? q.value(0).toLongLong() : 0;
        return orphans == 0 ? QStringLiteral("ok")
                            : QStringLiteral("%1 history entries without their point").arg(orphans);
    }
    REGISTER_PREPARE(q, QStringLiteral("PRAGMA integrity_check"));
    REGISTER_EXEC(q);
    QStringList lines;
    while (q.next())
        lines << q.value(0).toString();
    return lines.join(QLatin1Char('\n'));
}
