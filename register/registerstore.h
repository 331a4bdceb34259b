#pragma once

// The register's store: every lubrication point in one SQLite file, or in a PostgreSQL database that a
// team shares, through Qt SQL. All of the register's SQL is here and in its migrations, with bound
// parameters only; what differs between the two engines is in register/sqldialect.h. Which columns a
// point has, and how each is bound and read, is the field list's (register/pointfields.h).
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
//
// On a server, every point carries a row version: a change made to a point that another user changed
// since it was read is refused (RegisterError::Kind::Conflict, naming who changed it and when) rather
// than overwriting theirs. Programs that start at once on an older register migrate it once, one after
// the other under an advisory lock; the schema's owner alone may create or migrate it.

#include "register/lubricationpoint.h"
#include "register/migrations.h"
#include "register/serverconnection.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

class QObject;
class QSqlDatabase;
class QSqlError;
class QSqlQuery;
class SqlRow;
struct SqlDialect;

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
        Failed,      // the database refused an operation (disk full, read-only, locked)
        Unreachable, // no connection to the server: down, refused, timed out, wrong password, no TLS
        // TLS with the server's certificate verified (verify-full), and no root certificate to verify it
        // against where libpq looks for one; detail: that file.
        NoRootCertificate,
        NotAllowed, // the server's rights do not allow it (creating or migrating needs the owner)
        Conflict,   // another user changed or removed the point since it was read; detail says who, when
        // The connection was lost while the server committed a change: whether it was stored is not known
        // until the server answers again. The same call once more stores it once (or finds it stored).
        Unsure,
    };
    RegisterError(Kind kind, const QString &path, const QString &detail);
    // A Conflict: who changed the point last, when; both empty when it is gone.
    RegisterError(Kind kind, const QString &path, const QString &detail, const QString &changedBy,
                  const QDateTime &changedAt);

    Kind kind() const { return m_kind; }
    QString path() const { return m_path; }
    QString detail() const { return m_detail; }
    QString changedBy() const { return m_changedBy; }
    QDateTime changedAt() const { return m_changedAt; }

private:
    Kind m_kind;
    QString m_path;
    QString m_detail;
    QString m_changedBy;
    QDateTime m_changedAt;
};

class RegisterStore
{
public:
    static constexpr int kSchemaVersion = kNewestSchemaVersion;

    // ReadOnly: an existing register of the newest schema, never written to (for scheduled jobs).
    enum class OpenMode { CreateIfMissing, ExistingOnly, ReadOnly };

    // Opens (or creates) the register at path and migrates it to schemaVersion, which only tests set
    // below the newest. Throws RegisterError.
    // path may also be a server's postgresql:// URI (register/serverconnection.h), connected without a
    // password of the program's: libpq takes it from its password file, service file or environment.
    explicit RegisterStore(const QString &path, OpenMode mode = OpenMode::CreateIfMissing,
                           int schemaVersion = kSchemaVersion);
    // A register on a server. The password is kept in memory with the connection while the store is open
    // (for connecting again after the server was out of reach) and written nowhere; empty: as above. The
    // connection gives up after kConnectTimeoutSeconds.
    RegisterStore(const ServerConnection &server, const QString &password,
                  OpenMode mode = OpenMode::CreateIfMissing, int schemaVersion = kSchemaVersion);
    ~RegisterStore();
    RegisterStore(const RegisterStore &) = delete;
    RegisterStore &operator=(const RegisterStore &) = delete;

    static constexpr int kConnectTimeoutSeconds = 10;

    // Why a call was abandoned: the server gave no answer in time, or the user stopped waiting.
    enum class Abandon { NoAnswer = 1, Cancelled = 2 };
    // From any thread: the statement a server's connection is waiting on fails at once as Unreachable (or
    // Unsure at a commit), and the next call connects again. A server that stopped answering without
    // closing the connection (a machine that hangs, a network that drops packets, a process stopped)
    // would otherwise hold the call as long as TCP keeps the connection, which keepalives and
    // tcp_user_timeout cannot shorten while the other end's kernel still acknowledges. Nothing for a file.
    void abandonConnection(Abandon why);

    // The file's path, or the server's URI without a password.
    QString path() const { return m_path; }
    bool onServer() const { return m_server.has_value(); }
    // For a title: the file's path, or user@host:port/database.
    QString displayName() const { return m_server ? m_server->displayName() : m_path; }
    // Whether points carry row versions and who changed them when (a server's register).
    bool hasRowVersions() const;
    int schemaVersion() const;

    // What this program may do with the register. A server's register is read only to a user whose
    // rights allow no more, and to a program older than its schema (a file of a newer schema is refused
    // instead); the window shows the reason.
    enum class Access { Write, OpenedReadOnly, ReadRightsOnly, NewerSchema };
    Access access() const { return m_access; }
    // Empty while it may be changed; else why not, in English (the window shows its own text per Access).
    QString readOnlyReason() const;

    // Every point without its history, in the order of their tags.
    QList<LubricationPoint> points() const;
    // The points due on or before last (overdue ones included), by due date, then tag.
    QList<LubricationPoint> pointsDueBy(QDate last) const;
    // One point with its history.
    std::optional<LubricationPoint> point(qint64 id) const;
    std::optional<LubricationPoint> pointByTag(const QString &tag) const;
    qsizetype pointCount() const;
    // Each point's newest history entry (the last of its newest day), with who recorded it when, by the
    // point's id; points without history are not among them. An import sets no point's date before it.
    QHash<qint64, Replacement> newestEntries() const;

    // What a reader needs to see which points another program changed: every point's id with its row
    // version (on a server; 0 in a file, which keeps none), in no particular order.
    struct PointVersion
    {
        qint64 id = 0;
        qint64 rowVersion = 0;
    };
    QList<PointVersion> pointVersions() const;
    // The points of these ids that are still there, without their history, in no particular order.
    QList<LubricationPoint> pointsWithIds(const QList<qint64> &ids) const;

    // Stores a new point and returns its id; the history it holds is stored with it.
    qint64 addPoint(const LubricationPoint &p);
    // Replaces the fields of a stored point (not its history); with row versions, only while p's
    // rowVersion is still the point's (else Conflict).
    void updatePoint(const LubricationPoint &p);
    // A replacement: the history entry and the point's new dates, together. A point has one entry a day:
    // one whose history has an entry of that day already (another user's "Replaced today", or this one
    // twice) is left as it was, and that entry, with who recorded it when, is returned; nullopt where
    // this one was recorded. rowVersion: the version the user saw, refused with Conflict when another
    // user changed the point otherwise since; 0 checks nothing.
    std::optional<Replacement> addReplacement(qint64 id, const Replacement &entry, QDate setDate,
                                              QDate dueDate, qint64 rowVersion = 0);
    // "Done today" on many points at once, in one transaction: each point as recordReplacement() left
    // it (its new history entry last, its new dates, its row version as read). A point whose history
    // already has an entry of that day is left as it was, as by addReplacement: its tag is among those
    // returned. Any other change to a point since it was read (Conflict), a point gone (Conflict or
    // NoSuchPoint) or a failure records none of them.
    QStringList addReplacements(const QList<LubricationPoint> &recorded);
    // rowVersion as for addReplacement.
    void removePoint(qint64 id, qint64 rowVersion = 0);
    // All or nothing: points whose tag is in the register replace its fields (their history stays), the
    // others are added.
    void importPoints(const QList<LubricationPoint> &points);

private:
    class Transaction; // register/storetransaction.h
    class PointWriter; // registerstore_writes.cpp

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
        std::unique_ptr<Transaction> m_transaction;
        std::unique_ptr<PointWriter> m_writer;
    };

    // Every point with its history, in the order of their tags.
    QList<LubricationPoint> pointsWithHistory() const;
    // Copies every point of source, with its history, into this register, which must hold none: all or
    // nothing. Who changed what when is this register's to record: on a server, the user who copies.
    void copyFrom(const RegisterStore &source);

    // Changes whenever another connection (another program) has committed a change since the last call;
    // the same number while only this one wrote.
    qint64 dataVersion() const;
    // Calls onChange from this thread's event loop whenever another program commits a change to a
    // server's register (its notification; no polling), also after the connection was opened again.
    // False for a file, whose readers ask dataVersion() instead.
    bool watchChanges(std::function<void()> onChange);

    // PRAGMA integrity_check: "ok" or what it found.
    QString integrityCheck() const;

private:
    // The connection (registerstore_connection.cpp).
    // The file or the server's database, then checkAndOpen(); the password for a server (empty: libpq's).
    void open(const QString &password, OpenMode mode, int schemaVersion);
    void openFile(OpenMode mode);
    void openServer(const QString &password, OpenMode mode);
    void closeConnection();
    void keepToReading(Access why);
    void reconnectIfLost() const;
    void noteSocket() const;
    QString lostDetail(const QString &driverText) const;
    void logAheadOfWriting() const;
    bool subscribe() const;
    qint64 dataVersionRead() const;

    // The schema (registerstore_schema.cpp).
    void checkAndOpen(OpenMode mode, int schemaVersion);
    int storedVersion(bool *hasTables) const;
    void migrate(int from, int to);
    bool serverAllowsWriting() const;

    // Statements and their failures (registerstore.cpp). Each throws RegisterError for a failure.
    QSqlDatabase database() const;
    // A statement on the store's connection, prepared; the connection is opened again first where it was
    // lost.
    QSqlQuery prepare(const QString &sql) const;
    void exec(QSqlQuery &q) const;
    // sql prepared, params bound in their order and run: its rows to read.
    QSqlQuery run(const QString &sql, const QVariantList &params = {}) const;
    // The first value of the first row run() finds; a null QVariant where it finds none.
    QVariant firstValue(const QString &sql, const QVariantList &params = {}) const;
    RegisterError::Kind failureKind(const QSqlError &error) const;
    [[noreturn]] void fail(const QSqlError &error) const;
    [[noreturn]] void fail(const QString &detail) const;

    // Transactions and a commit cut off (registerstore_transaction.cpp).
    void rollBack() const;
    // Runs change in a transaction of its own, unless the same change (key) was cut off at its commit and
    // the server stored it then; what change returned (a new point's id, or 0) either way.
    qint64 changeOnce(const QString &key, const std::function<qint64()> &change);
    std::optional<qint64> landedEarlier(const QString &key);
    // A write whose commit was cut off: what it was (its kind and the state it began from), the server's
    // transaction, and what it returned (a new point's id).
    struct UnsureWrite
    {
        QString key;
        qint64 transaction = 0;
        qint64 result = 0;
    };

    // Reads (registerstore_reads.cpp).
    // Runs a SELECT on a connection; each row to each. Throws RegisterError.
    void eachRow(const QString &connection, const QString &sql, const QVariantList &params,
                 const std::function<void(const SqlRow &)> &each) const;
    // The points a SELECT of selectPointSql() finds; room is made for expected of them at once.
    QList<LubricationPoint> pointsOf(const QString &connection, const QString &sql,
                                     const QVariantList &params, qsizetype expected = 0) const;
    // The points whose tags are from first up to beyond (a null text: no limit), on a connection.
    QList<LubricationPoint> pointsOfTags(const QString &connection, const QString &first,
                                         const QString &beyond, qsizetype expected) const;
    // nullopt when the parts could not be read together (another program changed the register).
    std::optional<QList<LubricationPoint>> pointsInParts(int parts, qsizetype count) const;
    // Where the parts begin and end: a null text, the first tag of each part after the first, a null text.
    // nullopt where the register holds fewer points than count by now.
    std::optional<QStringList> partBounds(int parts, qsizetype count) const;
    // The id of the point with that tag, in any letter case. kept, for many tags (an import): the
    // statement, prepared at the first call and kept there for the next; without, read as any row.
    std::optional<qint64> idOfTag(const QString &tag, std::optional<QSqlQuery> *kept = nullptr) const;
    // The point's first history entry of day, with who recorded it when; nullopt for none.
    std::optional<Replacement> entryOn(qint64 id, QDate day) const;

    // Writes (registerstore_writes.cpp).
    // Whether a change checks the point's row version: on a server, and where one was given.
    bool checksVersion(qint64 rowVersion) const;
    // The condition of a change to one point: its id and, checked, its row version.
    QString pointIs(qint64 rowVersion) const;
    // Binds pointIs()'s id and row version from position first on (after the change's own values) and
    // runs q: whether it changed the point.
    bool changePoint(QSqlQuery &q, int first, qint64 id, qint64 rowVersion) const;
    // A change that found no point: changed since it was read (Conflict) where its version was checked,
    // else gone (NoSuchPoint); what names the point.
    [[noreturn]] void noPoint(qint64 id, qint64 rowVersion, const QString &what) const;
    [[noreturn]] void conflict(qint64 id, const QString &what) const;
    // A replacement: the point's new dates and the entry in its history; false, with neither written,
    // where its row version moved on.
    bool storeReplacement(PointWriter &writer, qint64 id, const Replacement &entry, QDate setDate,
                          QDate dueDate, qint64 rowVersion);
    // The replacement of addReplacement() within a change: the entry of that day the point had already,
    // or nullopt with this one stored; what names the point in a Conflict.
    std::optional<Replacement> recordOnce(PointWriter &writer, qint64 id, const Replacement &entry,
                                          QDate setDate, QDate dueDate, qint64 rowVersion,
                                          const QString &what);

    mutable std::optional<UnsureWrite> m_unsure;
    mutable std::atomic<int> m_socket = -1;   // the server connection's, while it has one
    mutable std::atomic<int> m_abandoned = 0; // an Abandon, until the failure it caused is reported

    QString m_path;
    QString m_connection;
    std::optional<ServerConnection> m_server;
    const SqlDialect *m_dialect;
    // The server's change counter as this store last knew it, and the changes of others it has seen.
    mutable qint64 m_knownChanges = 0;
    mutable qint64 m_otherChanges = 0;
    Access m_access = Access::Write;
    std::function<void()> m_onChange;
    std::unique_ptr<QObject> m_watcher; // the receiver of the driver's notifications
    mutable bool m_lost = false;        // the server's connection failed; opened again at the next operation
    mutable bool m_inTransaction = false;
    mutable bool m_loggingAhead = false; // a file switched to its write-ahead log
};
