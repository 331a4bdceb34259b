// The register store's schema: which version a database holds and whether it is a register at all, the
// checks a register passes before anything is written to it, its migration step by step (one program at
// a time on a server), what the server's rights allow, and the integrity check.

#include "register/registerstore.h"
#include "register/sqldialect.h"
#include "register/storetransaction.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <algorithm>

// Whether the server's rights let this user change the register: every write the store makes.
bool RegisterStore::serverAllowsWriting() const
{
    return firstValue(QStringLiteral("SELECT has_table_privilege('points', 'INSERT') AND "
                                     "has_table_privilege('points', 'UPDATE') AND "
                                     "has_table_privilege('points', 'DELETE') AND "
                                     "has_table_privilege('replacements', 'INSERT') AND "
                                     "has_table_privilege('register_changes', 'UPDATE')"))
        .toBool();
}

// The schema version the register holds; 0 and *hasTables false for an empty database or file. Throws
// for a database of something else or a damaged one. Only reads.
int RegisterStore::storedVersion(bool *hasTables) const
{
    using Kind = RegisterError::Kind;
    QSqlQuery q(database());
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
    QSqlDatabase db = database();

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
        QSqlQuery q(database());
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
        run(QStringLiteral("UPDATE schema_version SET version = ?"), {version + 1});
        transaction.commit();
    }
}

int RegisterStore::schemaVersion() const
{
    return firstValue(QStringLiteral("SELECT version FROM schema_version")).toInt();
}

QString RegisterStore::integrityCheck() const
{
    if (onServer()) {
        // The server keeps its pages whole itself; what a register can still lose is a history entry
        // whose point is gone, which its foreign key rules out.
        const qint64 orphans = firstValue(QStringLiteral("SELECT COUNT(*) FROM replacements r WHERE NOT "
                                                         "EXISTS (SELECT 1 FROM points p WHERE p.id = "
                                                         "r.point_id)"))
                                   .toLongLong();
        return orphans == 0 ? QStringLiteral("ok")
                            : QStringLiteral("%1 history entries without their point").arg(orphans);
    }
    QSqlQuery q = run(QStringLiteral("PRAGMA integrity_check"));
    QStringList lines;
    while (q.next())
        lines << q.value(0).toString();
    return lines.join(QLatin1Char('\n'));
}
