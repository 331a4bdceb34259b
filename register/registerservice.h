#pragma once

// What a user does with a register, as the register window, relubra-calc and relubra-floor all do it:
// open one, add a point, record a replacement or a whole round, delete, import and export, copy, and
// read what another user changed. Each operation keeps the register's rules in one place: what a new
// point may hold, the row version a change starts from (a point changed meanwhile is a conflict that
// names who changed it and when), and which refusals leave the change to be offered again as it was
// (a server out of reach, a commit cut off: the store finds one that landed after all).
//
// No widget and no language: a refusal comes back as a RegisterProblem, its kind and what it concerns,
// which each face words in its own way. The operations on a store run on the thread that owns it; those
// that open connections of their own (import, copy) run on any thread.

#include "engine/definitions.h"
#include "register/lubricationpoint.h"
#include "register/pointexchange.h"
#include "register/registerstore.h"
#include "register/serverconnection.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>
#include <variant>

// Where a shared register lies, and the password for this one connection.
struct ServerLogin
{
    ServerConnection connection;
    QString password;
};

// A register to open: a file's path (or a server's URI, its password from libpq's files), or a server
// with the password the user gave.
struct RegisterSource
{
    QString path;
    std::optional<ServerLogin> login;

    // Opens it; throws RegisterError.
    std::unique_ptr<RegisterStore> open(RegisterStore::OpenMode mode) const;
};

// What the user gives for a new point.
struct PointDetails
{
    QString tag, area, machine, designation, notes;
    std::optional<double> cartridgeMl;
    // A grease-gun point's output per stroke in grams; none for a lubricator point.
    std::optional<double> gunGramsPerStroke = std::nullopt;
};

// Why an operation was refused.
struct RegisterProblem
{
    enum class Kind {
        // The store's (RegisterError::Kind)
        Missing,
        NotARegister,
        NewerSchema,
        Damaged,
        TagTaken, // detail: the tag
        NoSuchPoint,
        Failed,
        Unreachable,
        NoRootCertificate, // detail: the file libpq looked for
        NotAllowed,
        Conflict, // changedBy, changedAt: who changed the point last, when (empty: it is gone)
        Unsure,
        // The layer's own, before anything is stored
        TagEmpty,   // a new point without a tag
        Misfit,     // subject: a designation of a bearing other than the calculation's
        TooLong,    // subject: the field's column; limit: its characters
        GunOutput,  // a gun's output per stroke outside kLeastGunGramsPerStroke..kMostGunGramsPerStroke
        NotWritten, // path: a file that could not be written
    };
    Kind kind = Kind::Failed;
    QString path;   // the register, or the file, concerned
    QString detail; // the store's words; in a round's conflict the tag of the point
    QString changedBy;
    QDateTime changedAt;
    QString subject;
    int limit = 0;
    QList<int> bearingMm; // Misfit: the calculation's bore, outside diameter and width, in whole millimetres
    QString text;         // the problem in the store's (or the file writer's) own English words

    static RegisterProblem of(const RegisterError &error);
    // Whether the same change, offered again as it was, may be stored: the server did not take it, or
    // may not have (a commit cut off; the store finds it if it did).
    bool offeredAgain() const { return kind == Kind::Unreachable || kind == Kind::Unsure; }
    // Whether what the user gave for a new point was refused, before the register was asked.
    bool refusesDetails() const
    {
        return kind == Kind::TagEmpty || kind == Kind::Misfit || kind == Kind::TooLong ||
               kind == Kind::GunOutput;
    }
};

// An operation's value, or why there is none.
template <typename T> class RegisterResult
{
public:
    RegisterResult(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
    RegisterResult(RegisterProblem problem) : m_state(std::in_place_index<1>, std::move(problem)) {}

    explicit operator bool() const { return m_state.index() == 0; }
    T &operator*() { return std::get<0>(m_state); }
    const T &operator*() const { return std::get<0>(m_state); }
    T *operator->() { return &std::get<0>(m_state); }
    const T *operator->() const { return &std::get<0>(m_state); }
    const RegisterProblem &problem() const { return std::get<1>(m_state); }

private:
    std::variant<T, RegisterProblem> m_state;
};

template <> class RegisterResult<void>
{
public:
    RegisterResult() = default;
    RegisterResult(RegisterProblem problem) : m_problem(std::move(problem)) {}

    explicit operator bool() const { return !m_problem; }
    const RegisterProblem &problem() const { return *m_problem; }

private:
    std::optional<RegisterProblem> m_problem;
};

// What another program changed, as a server's row versions tell it: the points to read again, and those
// gone. All of them, read whole, where so many changed that reading them by id takes longer.
struct PointChanges
{
    qint64 version = 0; // the store's data version before they were read
    QList<LubricationPoint> changed;
    QList<qint64> removed;
    std::optional<QList<LubricationPoint>> all;
};

// How a CSV file is imported.
struct ImportOptions
{
    QDate today;
    QLocale locale = QLocale::system();
    // The register's points, where the caller has them at hand; else they are read.
    std::optional<QList<LubricationPoint>> existing;
    ImportProgress progress;
    // A register not there yet (no file, an empty database on a server) is made, once the file passed.
    bool createMissing = false;
};

// The limit of a field's text, from the register's field list, in characters as pointTextLength counts
// them (register/pointfields.h).
int pointTextLimit(QLatin1StringView column);

// What keeps the details of a new point for the calculation's inputs from being stored, beyond an empty
// tag: a designation the table knows as a bearing of other dimensions, notes past their limit.
std::optional<RegisterProblem> detailsProblem(const CalcInput &input, const QString &designation,
                                              const QString &notes);

class RegisterService
{
public:
    explicit RegisterService(RegisterStore &store) : m_store(store) {}

    static RegisterResult<std::unique_ptr<RegisterStore>> open(const RegisterSource &source,
                                                               RegisterStore::OpenMode mode);

    // Every point of the register at source, opened only to read them (a scheduled job's, a page's).
    static RegisterResult<QList<LubricationPoint>> readPoints(const RegisterSource &source);

    RegisterResult<QList<LubricationPoint>> points() const;
    // The points due on or before last, overdue ones included, by due date, then tag.
    RegisterResult<QList<LubricationPoint>> pointsDueBy(QDate last) const;
    // The points that moved since shown (id to row version, as the reader has them).
    RegisterResult<PointChanges> changesSince(const QHash<qint64, qint64> &shown) const;

    // A new point for the calculation, set on today, as the user described it; its id.
    RegisterResult<qint64> addPoint(const CalcInput &input, const CalcResult &result,
                                    const PointDetails &details, QDate today);
    // The fields of a point as the user changed them (not its history), refused as a new point's details
    // are; a point changed since it was read (its row version) is a Conflict.
    RegisterResult<void> updatePoint(const LubricationPoint &point);
    // rowVersion: the one the user saw; a point changed since is a Conflict.
    RegisterResult<void> deletePoint(qint64 id, qint64 rowVersion);
    // "Replaced today" (a gun point's "Greased today") on the point as it was read. A point has one entry
    // a day: one recorded today already (by another user, or a second click) is left as it was, and
    // that entry comes back, naming who recorded it when; nullopt where this one was recorded. A point
    // changed otherwise since it was read is a Conflict whose detail is its tag.
    RegisterResult<std::optional<Replacement>> replacedToday(const LubricationPoint &read,
                                                             const QString &note, QDate today);
    // "Done today" on points as read, with one note, all in one transaction. The tags of those recorded
    // on today already (left as they were); a point changed otherwise since is a Conflict whose detail is
    // its tag, and nothing is recorded.
    RegisterResult<QStringList> doneToday(const QList<LubricationPoint> &points, const QString &note,
                                          QDate today);

    // Imports the CSV file at csvPath into the register at target, on a connection of its own, all or
    // nothing; the file's own refusals (unreadable, bad rows, cancelled) are in the CsvImport.
    static RegisterResult<CsvImport> importCsv(const RegisterSource &target, const QString &csvPath,
                                               const ImportOptions &options);
    // Writes points to path as CSV, all or nothing.
    static RegisterResult<void> exportCsv(const QString &path, const QList<LubricationPoint> &points);
    // Copies every point of source, with its history, into a register that holds none: an empty
    // database on a server, or a new file (an existing one is refused; one made and left empty by a
    // failure is removed). All or nothing; the number of points copied.
    static RegisterResult<qsizetype> copyRegister(const RegisterSource &source, const RegisterSource &target);

private:
    RegisterStore &m_store;
};
