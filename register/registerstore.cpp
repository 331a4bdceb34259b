#include "register/registerstore.h"

#include "register/migrations.h"
#include "register/pointfields.h"

#include <QAtomicInteger>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QThread>
#include <QUrl>
#include <QVariant>
#include <algorithm>
#include <atomic>
#include <exception>
#include <vector>

namespace {

const QString kDriver = QStringLiteral("QSQLITE");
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

QDate dateOf(const QVariant &value)
{
    return value.isNull() ? QDate() : QDate::fromString(value.toString(), Qt::ISODate);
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

const QString &selectPointSql()
{
    static const QString sql = QStringLiteral("SELECT id, ") + pointColumns().join(QStringLiteral(", ")) +
                               QStringLiteral(" FROM points");
    return sql;
}

void bindPoint(QSqlQuery &q, const LubricationPoint &p)
{
    for (const PointField &field : pointFields())
        q.addBindValue(field.toSql(p));
}

LubricationPoint pointOf(const QSqlQuery &q)
{
    LubricationPoint p;
    p.id = q.value(0).toLongLong();
    int c = 1;
    for (const PointField &field : pointFields())
        field.fromSql(p, q.value(c++));
    return p;
}

} // namespace

RegisterError::RegisterError(Kind kind, const QString &path, const QString &detail)
    : std::runtime_error((QStringLiteral("register %1: %2").arg(path, detail)).toStdString()), m_kind(kind),
      m_path(path), m_detail(detail)
{}

// One change, all or nothing. BEGIN IMMEDIATE takes the write lock at once, so that a second program
// writing at the same moment waits for it instead of failing halfway through.
class RegisterStore::Transaction
{
public:
    explicit Transaction(const RegisterStore &store) : m_store(store)
    {
        QSqlQuery q(QSqlDatabase::database(m_store.m_connection, false));
        if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
            m_store.fail(q.lastError());
    }
    ~Transaction()
    {
        if (!m_committed)
            QSqlQuery(QSqlDatabase::database(m_store.m_connection, false)).exec(QStringLiteral("ROLLBACK"));
    }
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit()
    {
        QSqlQuery q(QSqlDatabase::database(m_store.m_connection, false));
        if (!q.exec(QStringLiteral("COMMIT")))
            m_store.fail(q.lastError());
        m_committed = true;
    }

private:
    const RegisterStore &m_store;
    bool m_committed = false;
};

namespace {

QSqlQuery prepare(const QString &connection, const QString &sql, bool *ok)
{
    QSqlQuery q(QSqlDatabase::database(connection, false));
    q.setForwardOnly(true);
    *ok = q.prepare(sql);
    return q;
}

} // namespace

#define REGISTER_PREPARE(q, sql)                                                                             \
    bool q##Ok = false;                                                                                      \
    QSqlQuery q = prepare(m_connection, sql, &q##Ok);                                                        \
    if (!q##Ok)                                                                                              \
    fail(q.lastError())

#define REGISTER_EXEC(q)                                                                                     \
    if (!q.exec())                                                                                           \
    fail(q.lastError())

RegisterStore::RegisterStore(const QString &path, OpenMode mode, int schemaVersion)
    : m_path(path), m_connection(QStringLiteral("relubra-register-%1").arg(++g_connections))
{
    try {
        checkAndOpen(mode, schemaVersion);
    } catch (...) {
        if (QSqlDatabase::contains(m_connection)) {
            QSqlDatabase::database(m_connection, false).close();
            QSqlDatabase::removeDatabase(m_connection);
        }
        throw;
    }
}

RegisterStore::~RegisterStore()
{
    QSqlDatabase::database(m_connection, false).close();
    QSqlDatabase::removeDatabase(m_connection);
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
    if (code == QLatin1StringView("11") || code == QLatin1StringView("26"))
        throw RegisterError(RegisterError::Kind::Damaged, m_path, error.text());
    fail(error.text());
}

void RegisterStore::checkAndOpen(OpenMode mode, int target)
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

    QSqlDatabase db = QSqlDatabase::addDatabase(kDriver, m_connection);
    if (!db.isValid())
        throw RegisterError(Kind::Failed, m_path,
                            QStringLiteral("the SQLite driver of Qt SQL is not installed"));
    db.setDatabaseName(m_path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs) +
                         (mode == OpenMode::ReadOnly ? QStringLiteral(";QSQLITE_OPEN_READONLY") : QString()));
    if (!db.open())
        fail(db.lastError());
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
            fail(db.lastError());
    }

    // Only reads until the file has passed: a refused file is left exactly as it was.
    int version = 0;
    {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
            throw RegisterError(Kind::Damaged, m_path, q.lastError().text());
        QStringList tables;
        while (q.next())
            tables << q.value(0).toString();
        if (!tables.isEmpty()) {
            // Every version since the first holds these three; another program's database may share a
            // name with one of them, not all three.
            for (const char *table : {"schema_version", "points", "replacements"}) {
                if (!tables.contains(QLatin1StringView(table)))
                    throw RegisterError(Kind::NotARegister, m_path,
                                        QStringLiteral("a database of another kind"));
            }
            if (!q.exec(QStringLiteral("SELECT version FROM schema_version")) || !q.next())
                throw RegisterError(Kind::Damaged, m_path, QStringLiteral("no schema version"));
            version = q.value(0).toInt();
            // Version 0 is a file without tables: the first step creates them and counts to 1.
            if (version < 1 || q.next())
                throw RegisterError(
                    Kind::Damaged, m_path,
                    QStringLiteral("schema version %1 is none this program wrote").arg(version));
            if (version > kSchemaVersion)
                throw RegisterError(Kind::NewerSchema, m_path,
                                    QStringLiteral("schema version %1, this program knows up to %2")
                                        .arg(version)
                                        .arg(kSchemaVersion));
            // The whole file is read for it, which a reader (the due list of a scheduled job) does
            // without: it writes nothing, and a damaged page it reaches fails its query as Damaged.
            if (mode != OpenMode::ReadOnly) {
                if (!q.exec(QStringLiteral("PRAGMA quick_check")) || !q.next())
                    throw RegisterError(Kind::Damaged, m_path, q.lastError().text());
                if (const QString check = q.value(0).toString(); check != QStringLiteral("ok"))
                    throw RegisterError(Kind::Damaged, m_path, check);
            }
        }
    }

    if (mode == OpenMode::ReadOnly) {
        if (version != kSchemaVersion)
            throw RegisterError(
                Kind::Failed, m_path,
                QStringLiteral("schema version %1: open it in the program once to bring it up "
                               "to date")
                    .arg(version));
        return;
    }
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA journal_mode = WAL")) || !q.next())
        fail(q.lastError());
    if (q.value(0).toString().compare(QStringLiteral("wal"), Qt::CaseInsensitive) != 0)
        fail(QStringLiteral("write-ahead logging is not available: %1").arg(q.value(0).toString()));
    if (!q.exec(QStringLiteral("PRAGMA foreign_keys = ON")))
        fail(q.lastError());
    q.finish();
    if (version < target)
        migrate(version, std::min(target, kSchemaVersion));
}

void RegisterStore::migrate(int from, int to)
{
    for (int version = from; version < to; ++version) {
        Transaction transaction(*this);
        QSqlQuery q(QSqlDatabase::database(m_connection, false));
        for (const char *sql : kMigrationSteps[version]) {
            if (!q.exec(QString::fromUtf8(sql)))
                fail(q.lastError());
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
    if (parts > 1) {
        if (auto points = pointsInParts(parts, count))
            return *std::move(points);
    }
    return pointsOfTags(m_connection, QString(), QString());
}

QList<LubricationPoint> RegisterStore::pointsOfTags(const QString &connection, const QString &first,
                                                    const QString &beyond) const
{
    QString sql = selectPointSql();
    if (!first.isNull())
        sql += QStringLiteral(" WHERE tag >= ?");
    if (!beyond.isNull())
        sql += first.isNull() ? QStringLiteral(" WHERE tag < ?") : QStringLiteral(" AND tag < ?");
    bool ok = false;
    QSqlQuery q = prepare(connection, sql + QStringLiteral(" ORDER BY tag"), &ok);
    if (!ok)
        fail(q.lastError());
    if (!first.isNull())
        q.addBindValue(first);
    if (!beyond.isNull())
        q.addBindValue(beyond);
    REGISTER_EXEC(q);
    QList<LubricationPoint> result;
    while (q.next())
        result.append(pointOf(q));
    return result;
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
                        pointsOfTags(name, firstTags[part], firstTags[part + 1]);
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
        read[0] = pointsOfTags(m_connection, QString(), firstTags[1]);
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
    REGISTER_PREPARE(
        q, selectPointSql() +
               QStringLiteral(" WHERE due_date IS NOT NULL AND due_date <= ? ORDER BY due_date, tag"));
    q.addBindValue(last.toString(kDateFormat));
    REGISTER_EXEC(q);
    QList<LubricationPoint> result;
    while (q.next())
        result.append(pointOf(q));
    return result;
}

std::optional<LubricationPoint> RegisterStore::point(qint64 id) const
{
    REGISTER_PREPARE(q, selectPointSql() + QStringLiteral(" WHERE id = ?"));
    q.addBindValue(id);
    REGISTER_EXEC(q);
    if (!q.next())
        return std::nullopt;
    LubricationPoint p = pointOf(q);
    q.finish();
    REGISTER_PREPARE(h, QStringLiteral("SELECT date, setting, note FROM replacements WHERE point_id = ? "
                                       "ORDER BY date, id"));
    h.addBindValue(id);
    REGISTER_EXEC(h);
    while (h.next())
        p.history.append(Replacement{dateOf(h.value(0)), h.value(1).toString(), h.value(2).toString()});
    return p;
}

std::optional<LubricationPoint> RegisterStore::pointByTag(const QString &tag) const
{
    REGISTER_PREPARE(q, QStringLiteral("SELECT id FROM points WHERE tag = ?"));
    q.addBindValue(tag);
    REGISTER_EXEC(q);
    if (!q.next())
        return std::nullopt;
    const qint64 id = q.value(0).toLongLong();
    q.finish();
    return point(id);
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
                            QStringLiteral(") VALUES (") + marks + QStringLiteral(")"));
    bindPoint(q, p);
    REGISTER_EXEC(q);
    const qint64 id = q.lastInsertId().toLongLong();
    insertHistory(id, p.history);
    return id;
}

void RegisterStore::writePoint(const LubricationPoint &p, qint64 id)
{
    checkTexts(p);
    if (const auto other = pointByTag(p.tag); other && other->id != id)
        throw RegisterError(RegisterError::Kind::TagTaken, m_path, p.tag);
    REGISTER_PREPARE(q, QStringLiteral("UPDATE points SET ") + pointColumns().join(QStringLiteral(" = ?, ")) +
                            QStringLiteral(" = ? WHERE id = ?"));
    bindPoint(q, p);
    q.addBindValue(id);
    REGISTER_EXEC(q);
    if (q.numRowsAffected() != 1)
        throw RegisterError(RegisterError::Kind::NoSuchPoint, m_path, p.tag);
}

qint64 RegisterStore::addPoint(const LubricationPoint &p)
{
    Transaction transaction(*this);
    const qint64 id = insertPoint(p);
    transaction.commit();
    return id;
}

void RegisterStore::updatePoint(const LubricationPoint &p)
{
    Transaction transaction(*this);
    writePoint(p, p.id);
    transaction.commit();
}

void RegisterStore::addReplacement(qint64 id, const Replacement &entry, QDate setDate, QDate dueDate)
{
    Transaction transaction(*this);
    REGISTER_PREPARE(q, QStringLiteral("UPDATE points SET set_date = ?, due_date = ? WHERE id = ?"));
    q.addBindValue(dateValue(setDate));
    q.addBindValue(dateValue(dueDate));
    q.addBindValue(id);
    REGISTER_EXEC(q);
    if (q.numRowsAffected() != 1)
        throw RegisterError(RegisterError::Kind::NoSuchPoint, m_path, QString::number(id));
    insertHistory(id, {entry});
    transaction.commit();
}

void RegisterStore::removePoint(qint64 id)
{
    Transaction transaction(*this);
    REGISTER_PREPARE(q, QStringLiteral("DELETE FROM points WHERE id = ?"));
    q.addBindValue(id);
    REGISTER_EXEC(q);
    if (q.numRowsAffected() != 1)
        throw RegisterError(RegisterError::Kind::NoSuchPoint, m_path, QString::number(id));
    transaction.commit();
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
    QString marks = QStringLiteral("?");
    marks += QStringLiteral(", ?").repeated(pointColumns().size() - 1);
    const QString sql[] = {
        QStringLiteral("SELECT id FROM points WHERE tag = ?"),
        QStringLiteral("INSERT INTO points (") + pointColumns().join(QStringLiteral(", ")) +
            QStringLiteral(") VALUES (") + marks + QStringLiteral(")"),
        QStringLiteral("UPDATE points SET ") + pointColumns().join(QStringLiteral(" = ?, ")) +
            QStringLiteral(" = ? WHERE id = ?"),
    };
    QSqlQuery *queries[] = {&m_statements->idOfTag, &m_statements->insert, &m_statements->update};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        *queries[i] = prepare(connection, sql[i], &ok);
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
    if (!id)
        m_store.insertHistory(q.lastInsertId().toLongLong(), p.history);
}

void RegisterStore::Import::commit()
{
    m_transaction->commit();
}

qint64 RegisterStore::dataVersion() const
{
    REGISTER_PREPARE(q, QStringLiteral("PRAGMA data_version"));
    REGISTER_EXEC(q);
    return q.next() ? q.value(0).toLongLong() : 0;
}

QString RegisterStore::integrityCheck() const
{
    REGISTER_PREPARE(q, QStringLiteral("PRAGMA integrity_check"));
    REGISTER_EXEC(q);
    QStringList lines;
    while (q.next())
        lines << q.value(0).toString();
    return lines.join(QLatin1Char('\n'));
}
