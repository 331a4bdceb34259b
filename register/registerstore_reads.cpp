// The register store's reads: every point (a large file's in parts, on threads of their own), the due
// list, one point with its history, points by their ids, the points' row versions, and every point with
// its history for a copy. Points are read through the engine's own handle (register/sqlrows.h).

#include "register/pointfields.h"
#include "register/registerstore.h"
#include "register/sqldialect.h"
#include "register/sqlrows.h"
#include "register/sqlvalues.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QThread>
#include <QVariant>
#include <algorithm>
#include <atomic>
#include <exception>
#include <vector>

namespace {

// A register of more points than this is read in parts, on as many threads as the machine runs at once.
constexpr qsizetype kPointsReadInOnePart = 20000;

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

} // namespace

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

std::optional<QStringList> RegisterStore::partBounds(int parts, qsizetype count) const
{
    // The first tag of each part after the first, as the tag index orders them.
    QStringList firstTags{QString()};
    QSqlQuery q = prepare(QStringLiteral("SELECT tag FROM points ORDER BY tag LIMIT 1 OFFSET ?"));
    for (int part = 1; part < parts; ++part) {
        q.bindValue(0, count * part / parts);
        exec(q);
        if (!q.next())
            return std::nullopt;
        firstTags << q.value(0).toString();
        q.finish();
    }
    return firstTags << QString();
}

std::optional<QList<LubricationPoint>> RegisterStore::pointsInParts(int parts, qsizetype count) const
{
    const std::optional<QStringList> bounds = partBounds(parts, count);
    if (!bounds)
        return std::nullopt;
    const QStringList &firstTags = *bounds;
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
                    {sqlDateText(last)});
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

std::optional<Replacement> RegisterStore::entryOn(qint64 id, QDate day) const
{
    std::optional<Replacement> entry;
    eachRow(m_connection,
            QStringLiteral("SELECT ") + historyColumns(*m_dialect) +
                QStringLiteral(" FROM replacements WHERE point_id = ? AND date = ? ORDER BY id LIMIT 1"),
            {id, sqlDateText(day)}, [&](const SqlRow &row) { entry = replacementOf(row, 0, *m_dialect); });
    return entry;
}

std::optional<qint64> RegisterStore::idOfTag(const QString &tag, std::optional<QSqlQuery> *kept) const
{
    const QString sql = QStringLiteral("SELECT id FROM points WHERE ") + m_dialect->tagIs;
    std::optional<qint64> id;
    if (kept == nullptr) {
        eachRow(m_connection, sql, {tag}, [&id](const SqlRow &row) { id = row.integer(0); });
        return id;
    }
    if (!*kept)
        *kept = prepare(sql);
    QSqlQuery &find = **kept;
    find.bindValue(0, tag);
    exec(find);
    if (find.next())
        id = find.value(0).toLongLong();
    find.finish();
    return id;
}

std::optional<LubricationPoint> RegisterStore::pointByTag(const QString &tag) const
{
    if (const auto id = idOfTag(tag))
        return point(*id);
    return std::nullopt;
}

QList<RegisterStore::PointVersion> RegisterStore::pointVersions() const
{
    QSqlQuery q = run(QStringLiteral("SELECT id") +
                      (m_dialect->rowVersions ? QStringLiteral(", row_version") : QStringLiteral(", 0")) +
                      QStringLiteral(" FROM points"));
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
    return firstValue(QStringLiteral("SELECT COUNT(*) FROM points")).toLongLong();
}

QHash<qint64, Replacement> RegisterStore::newestEntries() const
{
    QHash<qint64, Replacement> newest;
    eachRow(m_connection,
            QStringLiteral("SELECT point_id, ") + historyColumns(*m_dialect) +
                QStringLiteral(" FROM replacements r WHERE NOT EXISTS (SELECT 1 FROM replacements later "
                               "WHERE later.point_id = r.point_id AND (later.date > r.date OR "
                               "(later.date = r.date AND later.id > r.id)))"),
            {}, [&](const SqlRow &row) { newest.insert(row.integer(0), replacementOf(row, 1, *m_dialect)); });
    return newest;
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
