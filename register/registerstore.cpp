// The register's store (register/registerstore.h): its refusals, what this program may do with the
// register, and the statements that each of the store's rooms runs, every failure turned into the
// RegisterError that tells the user what happened. The rooms: the connection
// (registerstore_connection.cpp), the schema (registerstore_schema.cpp), transactions and a commit cut
// off (registerstore_transaction.cpp), reads (registerstore_reads.cpp) and writes
// (registerstore_writes.cpp).

#include "register/registerstore.h"

#include "register/sqldialect.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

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

QSqlDatabase RegisterStore::database() const
{
    return QSqlDatabase::database(m_connection, false);
}

QSqlQuery RegisterStore::prepare(const QString &sql) const
{
    reconnectIfLost();
    QSqlQuery q(database());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        fail(q.lastError());
    return q;
}

void RegisterStore::exec(QSqlQuery &q) const
{
    if (!q.exec())
        fail(q.lastError());
}

QSqlQuery RegisterStore::run(const QString &sql, const QVariantList &params) const
{
    QSqlQuery q = prepare(sql);
    for (const QVariant &param : params)
        q.addBindValue(param);
    exec(q);
    return q;
}

QVariant RegisterStore::firstValue(const QString &sql, const QVariantList &params) const
{
    QSqlQuery q = run(sql, params);
    return q.next() ? q.value(0) : QVariant();
}

// What the database's error means to the user: a page read that is no page of a database (SQLITE_CORRUPT
// and SQLITE_NOTADB, which a reader meets here, as it does not check the whole file when it opens it), a
// refusal of rights (SQLSTATE 42501; 25006 a write in a read-only session), a connection gone (class 08,
// the server shutting down 57P, or no state at all: the driver's own message that the server closed the
// connection), or a refused operation.
RegisterError::Kind RegisterStore::failureKind(const QSqlError &error) const
{
    using Kind = RegisterError::Kind;
    const QString code = error.nativeErrorCode();
    if (!onServer() && (code == QLatin1StringView("11") || code == QLatin1StringView("26")))
        return Kind::Damaged;
    if (code == QStringLiteral("42501") || code == QStringLiteral("25006"))
        return Kind::NotAllowed;
    if (onServer() && (error.type() == QSqlError::ConnectionError || code.startsWith(QStringLiteral("08")) ||
                       code.startsWith(QStringLiteral("57P")) || code.isEmpty()))
        return Kind::Unreachable;
    return Kind::Failed;
}

void RegisterStore::fail(const QString &detail) const
{
    throw RegisterError(RegisterError::Kind::Failed, m_path, detail);
}

void RegisterStore::fail(const QSqlError &error) const
{
    const RegisterError::Kind kind = failureKind(error);
    if (kind == RegisterError::Kind::Unreachable) {
        m_lost = true;
        throw RegisterError(kind, m_path, lostDetail(error.text()));
    }
    // A server refuses every statement after a failed one until the change is rolled back, the release
    // of the prepared statements on the way out included: rolled back at once, they go quietly.
    if (onServer() && m_inTransaction)
        rollBack();
    throw RegisterError(kind, m_path, error.text());
}
