#pragma once

// The register's store: every lubrication point in one SQLite file, through Qt SQL. All of the register's
// SQL is here and in its migrations, with bound parameters only, so that another database engine can take
// its place later. Which columns a point has, and how each is bound and read, is the field list's
// (register/pointfields.h).
//
// The file keeps its schema version in a table of its own; opening an older register migrates it step by
// step through the frozen steps of register/migrations.h, each step in one transaction. Every change is
// one transaction too, and the file is kept in write-ahead logging with foreign keys on, so that a
// program stopped at any moment leaves the register as of its last committed change, and a second
// program on the same file sees that change.
//
// A file that is not a register (not a database, a database of something else, a damaged one) or one of
// a newer schema than this program knows is refused with a RegisterError and left as it was: nothing is
// written to it before it has passed every check.

#include "register/lubricationpoint.h"
#include "register/migrations.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>

class QSqlError;

class RegisterError : public std::runtime_error
{
public:
    enum class Kind {
        Missing,      // no file where one was asked for
        NotARegister, // not a database, or a database of something else
        NewerSchema,  // written by a newer program
        Damaged,      // a database that fails its integrity check
        TagTaken,     // another point already has the tag
        NoSuchPoint,
        Failed, // the database refused an operation (disk full, read-only, locked)
    };
    RegisterError(Kind kind, const QString &path, const QString &detail);

    Kind kind() const { return m_kind; }
    QString path() const { return m_path; }
    QString detail() const { return m_detail; }

private:
    Kind m_kind;
    QString m_path;
    QString m_detail;
};

class RegisterStore
{
public:
    static constexpr int kSchemaVersion = kNewestSchemaVersion;

    // ReadOnly: an existing register of the newest schema, never written to (for scheduled jobs).
    enum class OpenMode { CreateIfMissing, ExistingOnly, ReadOnly };

    // Opens (or creates) the register at path and migrates it to schemaVersion, which only tests set
    // below the newest. Throws RegisterError.
    explicit RegisterStore(const QString &path, OpenMode mode = OpenMode::CreateIfMissing,
                           int schemaVersion = kSchemaVersion);
    ~RegisterStore();
    RegisterStore(const RegisterStore &) = delete;
    RegisterStore &operator=(const RegisterStore &) = delete;

    QString path() const { return m_path; }
    int schemaVersion() const;

    // Every point without its history, in the order of their tags.
    QList<LubricationPoint> points() const;
    // The points due on or before last (overdue ones included), by due date, then tag.
    QList<LubricationPoint> pointsDueBy(QDate last) const;
    // One point with its history.
    std::optional<LubricationPoint> point(qint64 id) const;
    std::optional<LubricationPoint> pointByTag(const QString &tag) const;
    qsizetype pointCount() const;

    // Stores a new point and returns its id; the history it holds is stored with it.
    qint64 addPoint(const LubricationPoint &p);
    // Replaces the fields of a stored point (not its history).
    void updatePoint(const LubricationPoint &p);
    // A replacement: the history entry and the point's new dates, together.
    void addReplacement(qint64 id, const Replacement &entry, QDate setDate, QDate dueDate);
    void removePoint(qint64 id);
    // All or nothing: points whose tag is in the register replace its fields (their history stays), the
    // others are added.
    void importPoints(const QList<LubricationPoint> &points);

private:
    class Transaction;

public:
    // The same for points that come one at a time (a file of any size): each is stored as it comes, in
    // one transaction that commit() ends; an Import destroyed before (a cancel, a bad row further on)
    // leaves the register as it was. Other programs wait to write until it ends.
    class Import
    {
    public:
        explicit Import(RegisterStore &store);
        ~Import();
        Import(const Import &) = delete;
        Import &operator=(const Import &) = delete;

        void store(const LubricationPoint &p);
        void commit();

    private:
        struct Statements;
        RegisterStore &m_store;
        std::unique_ptr<Transaction> m_transaction;
        std::unique_ptr<Statements> m_statements;
    };

    // Changes whenever another connection (another program) has committed a change since the last call;
    // the same number while only this one wrote.
    qint64 dataVersion() const;

    // PRAGMA integrity_check: "ok" or what it found.
    QString integrityCheck() const;

private:
    void checkAndOpen(OpenMode mode, int schemaVersion);
    // The points whose tags are from first up to beyond (a null text: no limit), on a connection.
    QList<LubricationPoint> pointsOfTags(const QString &connection, const QString &first,
                                         const QString &beyond) const;
    // nullopt when the parts could not be read together (another program changed the register).
    std::optional<QList<LubricationPoint>> pointsInParts(int parts, qsizetype count) const;
    void migrate(int from, int to);
    void insertHistory(qint64 id, const QList<Replacement> &history);
    void checkTexts(const LubricationPoint &p) const;
    qint64 insertPoint(const LubricationPoint &p);
    void writePoint(const LubricationPoint &p, qint64 id);
    [[noreturn]] void fail(const QString &detail) const;
    [[noreturn]] void fail(const QSqlError &error) const;

    QString m_path;
    QString m_connection;
};
