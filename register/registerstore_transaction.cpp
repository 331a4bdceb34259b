// The register store's transactions: one change, all or nothing, and a change whose commit a lost
// connection cut off, asked of the server before it is made again, so that it is stored once.

#include "register/sqldialect.h"
#include "register/storetransaction.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

RegisterStore::Transaction::Transaction(const RegisterStore &store, bool countChange) : m_store(store)
{
    QSqlQuery q(m_store.database());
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

RegisterStore::Transaction::~Transaction()
{
    if (!m_committed && m_store.m_inTransaction)
        m_store.rollBack();
}

void RegisterStore::Transaction::commit(const QString &key, qint64 result)
{
    QSqlQuery q(m_store.database());
    if (!q.exec(QStringLiteral("COMMIT"))) {
        const QSqlError error = q.lastError();
        if (m_xid > 0 && m_store.failureKind(error) == RegisterError::Kind::Unreachable) {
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

void RegisterStore::rollBack() const
{
    m_inTransaction = false;
    QSqlQuery(database()).exec(QStringLiteral("ROLLBACK"));
}

qint64 RegisterStore::changeOnce(const QString &key, const std::function<qint64()> &change)
{
    if (const auto result = landedEarlier(key))
        return *result;
    Transaction transaction(*this);
    const qint64 result = change();
    transaction.commit(key, result);
    return result;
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
    const QString status =
        firstValue(QStringLiteral("SELECT txid_status(?)"), {unsure.transaction}).toString();
    if (status == QStringLiteral("in progress"))
        throw RegisterError(RegisterError::Kind::Unsure, m_path,
                            QStringLiteral("the server is still committing the change"));
    m_unsure.reset();
    if (status == QStringLiteral("committed"))
        return unsure.result;
    return std::nullopt; // aborted, or too old for the server to know: not stored
}
