// The register store's writes: a point added, saved, replaced or removed, a round's "Done today", an
// import and a copy. Every point's fields reach the points table through one writer (PointWriter below);
// on a server, a change to a point is checked against the row version that its user saw.

#include "register/pointfields.h"
#include "register/registerstore.h"
#include "register/sqldialect.h"
#include "register/sqlvalues.h"
#include "register/storetransaction.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

// The one way a point's fields are written, for every change that writes them (a point added or saved,
// an import, a copy): its texts checked, its tag kept unique in any letter case, its INSERT with the new
// id and its history, or its UPDATE. Each statement is prepared at its first use and kept for the points
// after it: preparing them for every point of an import cost more than storing it.
class RegisterStore::PointWriter
{
public:
    // Many: the tag's lookup is prepared and kept as well, for the points of an import or a copy.
    enum class Points { One, Many };
    PointWriter(const RegisterStore &store, Points points) : m_store(store), m_many(points == Points::Many) {}

    // A new point with its history; its id.
    qint64 add(const LubricationPoint &p)
    {
        checkTexts(p);
        if (m_store.idOfTag(p.tag, tagLookup()))
            throw RegisterError(RegisterError::Kind::TagTaken, m_store.m_path, p.tag);
        return insert(p);
    }

    // p's fields over those of the point of id (not its history); with rowVersion, as for updatePoint.
    void replace(const LubricationPoint &p, qint64 id, qint64 rowVersion)
    {
        checkTexts(p);
        if (const auto other = m_store.idOfTag(p.tag, tagLookup()); other && *other != id)
            throw RegisterError(RegisterError::Kind::TagTaken, m_store.m_path, p.tag);
        if (!update(p, id, rowVersion))
            m_store.noPoint(id, rowVersion, p.tag);
    }

    // An imported point: its fields over those of the point with its tag, or added with its history.
    void addOrReplace(const LubricationPoint &p)
    {
        checkTexts(p);
        if (const auto id = m_store.idOfTag(p.tag, tagLookup()))
            update(p, *id, 0);
        else
            insert(p);
    }

    void addHistory(qint64 id, const QList<Replacement> &history)
    {
        if (history.isEmpty())
            return;
        if (!m_history)
            m_history = m_store.prepare(QStringLiteral(
                "INSERT INTO replacements (point_id, date, setting, note) VALUES (?, ?, ?, ?)"));
        QSqlQuery &q = *m_history;
        for (const Replacement &entry : history) {
            q.bindValue(0, id);
            q.bindValue(1, sqlDate(entry.date));
            q.bindValue(2, sqlText(entry.setting));
            q.bindValue(3, sqlText(entry.note));
            m_store.exec(q);
        }
    }

private:
    std::optional<QSqlQuery> *tagLookup() { return m_many ? &m_idOfTag : nullptr; }

    void checkTexts(const LubricationPoint &p) const
    {
        if (p.tag.trimmed().isEmpty())
            throw RegisterError(RegisterError::Kind::Failed, m_store.m_path,
                                QStringLiteral("a point needs a tag"));
        // The window and the import check the same limits first; here is the last net, for every writer.
        if (const QStringList problems = pointTextProblems(p); !problems.isEmpty()) {
            QString tag = p.tag.left(200);
            if (tag.size() < p.tag.size() && tag.back().isHighSurrogate())
                tag.chop(1); // not half a character
            throw RegisterError(RegisterError::Kind::Failed, m_store.m_path,
                                tag + QStringLiteral(": ") + problems.join(QStringLiteral("; ")));
        }
    }

    // The point's fields bound from the first mark on; how many.
    static int bindFields(QSqlQuery &q, const LubricationPoint &p)
    {
        int i = 0;
        for (const PointField &field : pointFields())
            q.bindValue(i++, field.toSql(p));
        return i;
    }

    qint64 insert(const LubricationPoint &p)
    {
        if (!m_insert) {
            QString marks = QStringLiteral("?");
            marks += QStringLiteral(", ?").repeated(pointColumns().size() - 1);
            m_insert = m_store.prepare(
                QStringLiteral("INSERT INTO points (") + pointColumns().join(QStringLiteral(", ")) +
                QStringLiteral(") VALUES (") + marks + QStringLiteral(")") + m_store.m_dialect->returningId);
        }
        QSqlQuery &q = *m_insert;
        bindFields(q, p);
        m_store.exec(q);
        qint64 id = 0;
        if (m_store.m_dialect->returningId.isEmpty())
            id = q.lastInsertId().toLongLong();
        else if (q.next())
            id = q.value(0).toLongLong();
        q.finish();
        if (id <= 0)
            m_store.fail(QStringLiteral("the new point got no id"));
        addHistory(id, p.history);
        return id;
    }

    // Whether it changed the point: where not, it is gone, or changed since rowVersion.
    bool update(const LubricationPoint &p, qint64 id, qint64 rowVersion)
    {
        std::optional<QSqlQuery> &kept = m_store.checksVersion(rowVersion) ? m_checkedUpdate : m_update;
        if (!kept)
            kept = m_store.prepare(QStringLiteral("UPDATE points SET ") +
                                   pointColumns().join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ?") +
                                   m_store.pointIs(rowVersion));
        return m_store.changePoint(*kept, bindFields(*kept, p), id, rowVersion);
    }

    const RegisterStore &m_store;
    const bool m_many;
    std::optional<QSqlQuery> m_idOfTag, m_insert, m_update, m_checkedUpdate, m_history;
};

bool RegisterStore::checksVersion(qint64 rowVersion) const
{
    return m_dialect->rowVersions && rowVersion > 0;
}

QString RegisterStore::pointIs(qint64 rowVersion) const
{
    return checksVersion(rowVersion) ? QStringLiteral(" WHERE id = ? AND row_version = ?")
                                     : QStringLiteral(" WHERE id = ?");
}

bool RegisterStore::changePoint(QSqlQuery &q, int first, qint64 id, qint64 rowVersion) const
{
    q.bindValue(first, id);
    if (checksVersion(rowVersion))
        q.bindValue(first + 1, rowVersion);
    exec(q);
    return q.numRowsAffected() == 1;
}

void RegisterStore::noPoint(qint64 id, qint64 rowVersion, const QString &what) const
{
    if (checksVersion(rowVersion))
        conflict(id, what);
    throw RegisterError(RegisterError::Kind::NoSuchPoint, m_path, what);
}

// A change refused for the row version: the point as it is now says who changed it last and when, or it
// is gone.
void RegisterStore::conflict(qint64 id, const QString &what) const
{
    QSqlQuery q = run(QStringLiteral("SELECT changed_by, changed_at FROM points WHERE id = ?"), {id});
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
    return changeOnce(QStringLiteral("add ") + p.tag.trimmed().toLower(),
                      [&] { return PointWriter(*this, PointWriter::Points::One).add(p); });
}

void RegisterStore::updatePoint(const LubricationPoint &p)
{
    changeOnce(changeKey("update", p.id, p.rowVersion), [&] {
        PointWriter(*this, PointWriter::Points::One).replace(p, p.id, p.rowVersion);
        return qint64(0);
    });
}

bool RegisterStore::storeReplacement(PointWriter &writer, qint64 id, const Replacement &entry, QDate setDate,
                                     QDate dueDate, qint64 rowVersion)
{
    QSqlQuery q =
        prepare(QStringLiteral("UPDATE points SET set_date = ?, due_date = ?") + pointIs(rowVersion));
    q.bindValue(0, sqlDate(setDate));
    q.bindValue(1, sqlDate(dueDate));
    if (!changePoint(q, 2, id, rowVersion)) {
        if (!checksVersion(rowVersion))
            noPoint(id, rowVersion, QString::number(id));
        return false;
    }
    writer.addHistory(id, {entry});
    return true;
}

std::optional<Replacement> RegisterStore::recordOnce(PointWriter &writer, qint64 id, const Replacement &entry,
                                                     QDate setDate, QDate dueDate, qint64 rowVersion,
                                                     const QString &what)
{
    // Someone back from the same round, or the same user twice: done once is done.
    if (std::optional<Replacement> before = entryOn(id, entry.date))
        return before;
    if (storeReplacement(writer, id, entry, setDate, dueDate, rowVersion))
        return std::nullopt;
    // Changed since it was read: recorded by another user this very moment, or changed otherwise, which
    // the user has to see before anything is recorded.
    if (std::optional<Replacement> before = entryOn(id, entry.date))
        return before;
    conflict(id, what);
}

std::optional<Replacement> RegisterStore::addReplacement(qint64 id, const Replacement &entry, QDate setDate,
                                                         QDate dueDate, qint64 rowVersion)
{
    std::optional<Replacement> before;
    changeOnce(changeKey("replace", id, rowVersion), [&] {
        PointWriter writer(*this, PointWriter::Points::One);
        before = recordOnce(writer, id, entry, setDate, dueDate, rowVersion, QString::number(id));
        return qint64(0);
    });
    return before;
}

QStringList RegisterStore::addReplacements(const QList<LubricationPoint> &recorded)
{
    QString key = QStringLiteral("done");
    for (const LubricationPoint &p : recorded)
        key += QLatin1Char(' ') + changeKey("", p.id, p.rowVersion).trimmed();
    QStringList doneBefore;
    changeOnce(key, [&] {
        PointWriter writer(*this, PointWriter::Points::One);
        for (const LubricationPoint &p : recorded) {
            if (p.history.isEmpty())
                throw RegisterError(RegisterError::Kind::Failed, m_path,
                                    p.tag + QStringLiteral(": nothing to record"));
            if (recordOnce(writer, p.id, p.history.back(), p.setDate, p.dueDate, p.rowVersion, p.tag))
                doneBefore << p.tag;
        }
        return qint64(0);
    });
    return doneBefore;
}

void RegisterStore::removePoint(qint64 id, qint64 rowVersion)
{
    changeOnce(changeKey("remove", id, rowVersion), [&] {
        QSqlQuery q = prepare(QStringLiteral("DELETE FROM points") + pointIs(rowVersion));
        if (!changePoint(q, 0, id, rowVersion))
            noPoint(id, rowVersion, QString::number(id));
        return qint64(0);
    });
}

void RegisterStore::importPoints(const QList<LubricationPoint> &points)
{
    Import import(*this);
    for (const LubricationPoint &p : points)
        import.store(p);
    import.commit();
}

RegisterStore::Import::Import(RegisterStore &store)
    : m_transaction(std::make_unique<Transaction>(store)),
      m_writer(std::make_unique<PointWriter>(store, PointWriter::Points::Many))
{}

RegisterStore::Import::~Import() = default;

void RegisterStore::Import::store(const LubricationPoint &p)
{
    m_writer->addOrReplace(p);
}

void RegisterStore::Import::commit()
{
    m_transaction->commit();
}

void RegisterStore::copyFrom(const RegisterStore &source)
{
    const QList<LubricationPoint> points = source.pointsWithHistory();
    Transaction transaction(*this);
    if (pointCount() != 0)
        throw RegisterError(RegisterError::Kind::Failed, m_path,
                            QStringLiteral("the register to copy into already holds points"));
    PointWriter writer(*this, PointWriter::Points::Many);
    for (const LubricationPoint &p : points)
        writer.add(p);
    transaction.commit();
}
