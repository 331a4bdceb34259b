/*
 * Puts the register's rules in front of its store. Calls that write a point first trim and check
 * it, then run the store's call through attempt, which turns a thrown RegisterError into a
 * RegisterProblem carried in the result. A RegisterSource names either a file path or a server
 * login and opens the matching store. changesSince compares the row versions the window shows with
 * the store's, so only changed and removed points go back. Import and copy open or create the
 * target store themselves and avoid leaving an unasked-for file after a failure.
 */
#include "register/registerservice.h"

#include "engine/designations.h"
#include "register/pointfields.h"
#include "text/savefile.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <type_traits>

namespace {

// More points changed at once than this are read again whole rather than by their ids.
constexpr qsizetype kMostPointsReadById = 500;

// Maps the store's error kinds one to one onto the caller's problem kinds; a value outside the
// listed cases falls through to Failed.
RegisterProblem::Kind kindOf(RegisterError::Kind kind)
{
    using Kind = RegisterProblem::Kind;
    switch (kind) {
    case RegisterError::Kind::Missing:
        return Kind::Missing;
    case RegisterError::Kind::NotARegister:
        return Kind::NotARegister;
    case RegisterError::Kind::NewerSchema:
        return Kind::NewerSchema;
    case RegisterError::Kind::Damaged:
        return Kind::Damaged;
    case RegisterError::Kind::TagTaken:
        return Kind::TagTaken;
    case RegisterError::Kind::NoSuchPoint:
        return Kind::NoSuchPoint;
    case RegisterError::Kind::Failed:
        return Kind::Failed;
    case RegisterError::Kind::Unreachable:
        return Kind::Unreachable;
    case RegisterError::Kind::NoRootCertificate:
        return Kind::NoRootCertificate;
    case RegisterError::Kind::NotAllowed:
        return Kind::NotAllowed;
    case RegisterError::Kind::Conflict:
        return Kind::Conflict;
    case RegisterError::Kind::Unsure:
        return Kind::Unsure;
    }
    return Kind::Failed;
}

// Runs a call of the store; what the store refuses comes back as its problem.
template <typename Call> auto attempt(Call &&call) -> RegisterResult<std::invoke_result_t<Call &>>
{
    // A void store call gives an empty successful result, and any other value becomes the result.
    // Only RegisterError is caught; other exceptions pass on to the caller.
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<Call &>>) {
            call();
            return {};
        } else {
            return call();
        }
    } catch (const RegisterError &error) {
        return RegisterProblem::of(error);
    }
}

// A problem found before the store is reached, so it has no path or detail; subject names the
// field or designation at fault and limit its length, as Misfit and TooLong use them.
RegisterProblem refusal(RegisterProblem::Kind kind, const QString &subject = {}, int limit = 0)
{
    RegisterProblem problem;
    problem.kind = kind;
    problem.subject = subject;
    problem.limit = limit;
    return problem;
}

// The texts of a point as the user typed them: blanks around the names dropped, the notes as they are.
void trimNames(LubricationPoint &p, const QString &designation)
{
    p.tag = p.tag.trimmed();
    p.area = p.area.trimmed();
    p.machine = p.machine.trimmed();
    // A designation of only blanks counts as none: the optional is cleared rather than left
    // holding an empty text.
    if (!designation.trimmed().isEmpty())
        p.designation = designation.trimmed();
    else
        p.designation.reset();
}

// Only the tag must be non-empty; the designation and notes get the same detailsProblem check that
// callers can run before a point exists.
std::optional<RegisterProblem> pointProblem(const LubricationPoint &p)
{
    if (p.tag.trimmed().isEmpty())
        return refusal(RegisterProblem::Kind::TagEmpty);
    return detailsProblem(p.input, p.designation.value_or(QString()), p.notes);
}

} // namespace

std::unique_ptr<RegisterStore> RegisterSource::open(RegisterStore::OpenMode mode) const
{
    return login ? std::make_unique<RegisterStore>(login->connection, login->password, mode)
                 : std::make_unique<RegisterStore>(path, mode);
}

// Copies all the error carries, including who last changed the row and when.
RegisterProblem RegisterProblem::of(const RegisterError &error)
{
    RegisterProblem problem;
    problem.kind = kindOf(error.kind());
    problem.path = error.path();
    problem.detail = error.detail();
    problem.changedBy = error.changedBy();
    problem.changedAt = error.changedAt();
    problem.text = QString::fromUtf8(error.what());
    return problem;
}

// A column no field has, or a field with no limit, falls back to 32767 characters.
int pointTextLimit(QLatin1StringView column)
{
    const PointField *field = pointField(column);
    return field != nullptr && field->maxChars > 0 ? field->maxChars : 32767;
}

std::optional<RegisterProblem> detailsProblem(const CalcInput &input, const QString &designation,
                                              const QString &notes)
{
    // Misfit only when the name is a known designation that does not fit the input; an unknown
    // name passes. The bore, D and B come back as whole millimetres beside the name.
    const QString name = designation.trimmed();
    if (!name.isEmpty() && findDesignation(name) && !designationFits(name, input)) {
        RegisterProblem misfit = refusal(RegisterProblem::Kind::Misfit, name);
        misfit.bearingMm = {wholeMillimetres(input.Bore_mm), wholeMillimetres(input.D_mm),
                            wholeMillimetres(input.B_mm)};
        return misfit;
    }
    const QLatin1StringView notesColumn("notes");
    if (pointTextLength(notes) > pointTextLimit(notesColumn))
        return refusal(RegisterProblem::Kind::TooLong, notesColumn, pointTextLimit(notesColumn));
    return std::nullopt;
}

RegisterResult<std::unique_ptr<RegisterStore>> RegisterService::open(const RegisterSource &source,
                                                                     RegisterStore::OpenMode mode)
{
    return attempt([&] { return source.open(mode); });
}

RegisterResult<QList<LubricationPoint>> RegisterService::readPoints(const RegisterSource &source)
{
    // The read-only store lives only for this read and is released when the full expression ends.
    return attempt([&] { return source.open(RegisterStore::OpenMode::ReadOnly)->points(); });
}

RegisterResult<QList<LubricationPoint>> RegisterService::points() const
{
    return attempt([this] { return m_store.points(); });
}

RegisterResult<QList<LubricationPoint>> RegisterService::pointsDueBy(QDate last) const
{
    return attempt([&] { return m_store.pointsDueBy(last); });
}

RegisterResult<PointChanges> RegisterService::changesSince(const QHash<qint64, qint64> &shown) const
{
    return attempt([&] {
        PointChanges changes;
        changes.version = m_store.dataVersion();
        const QList<RegisterStore::PointVersion> versions = m_store.pointVersions();
        QList<qint64> ids;
        QSet<qint64> present;
        present.reserve(versions.size());
        // shown maps each id the window has to the row version it shows. Example: shown {1:4, 2:7}
        // and store {1:4, 3:1} give ids [3] and removed [2]; point 1 is unchanged and not read.
        for (const RegisterStore::PointVersion &now : versions) {
            present.insert(now.id);
            const auto found = shown.constFind(now.id);
            if (found == shown.constEnd() || *found != now.rowVersion)
                ids.append(now.id);
        }
        for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
            if (!present.contains(it.key()))
                changes.removed.append(it.key());
        }
        // Above 500 ids the whole list is read into all and changed stays empty, so callers must
        // check which one is filled.
        if (ids.size() > kMostPointsReadById)
            changes.all = m_store.points();
        else
            changes.changed = m_store.pointsWithIds(ids);
        return changes;
    });
}

RegisterResult<qint64> RegisterService::addPoint(const CalcInput &input, const CalcResult &result,
                                                 const PointDetails &details, QDate today)
{
    // The gun output is optional, but a given one must be accepted before anything is calculated
    // or stored.
    if (details.gunGramsPerStroke && !gunOutputAccepted(*details.gunGramsPerStroke))
        return refusal(RegisterProblem::Kind::GunOutput);
    LubricationPoint p =
        pointFromCalculation(input, result, today, details.cartridgeMl, details.gunGramsPerStroke);
    p.tag = details.tag;
    p.area = details.area;
    p.machine = details.machine;
    // Names are trimmed before the check and the store, so stored names have no surrounding
    // blanks; notes keep theirs.
    trimNames(p, details.designation);
    p.notes = details.notes;
    if (auto problem = pointProblem(p))
        return *std::move(problem);
    return attempt([&] { return m_store.addPoint(p); });
}

RegisterResult<void> RegisterService::updatePoint(const LubricationPoint &point)
{
    LubricationPoint p = point;
    trimNames(p, point.designation.value_or(QString()));
    if (auto problem = pointProblem(p))
        return *std::move(problem);
    return attempt([&] { m_store.updatePoint(p); });
}

RegisterResult<void> RegisterService::deletePoint(qint64 id, qint64 rowVersion)
{
    return attempt([&] { m_store.removePoint(id, rowVersion); });
}

RegisterResult<std::optional<Replacement>> RegisterService::replacedToday(const LubricationPoint &read,
                                                                          const QString &note, QDate today)
{
    // Recorded on a copy of the point as read; the store gets its newest history entry, the new
    // set and due dates and the row version it was read at.
    LubricationPoint p = read;
    recordReplacement(p, today, note.trimmed());
    RegisterResult<std::optional<Replacement>> recorded = attempt(
        [&] { return m_store.addReplacement(p.id, p.history.back(), p.setDate, p.dueDate, p.rowVersion); });
    // Success and every problem but Conflict pass through unchanged.
    if (recorded || recorded.problem().kind != RegisterProblem::Kind::Conflict)
        return recorded;
    // Named by its tag, as in a round.
    RegisterProblem conflict = recorded.problem();
    conflict.detail = read.tag;
    return conflict;
}

RegisterResult<QStringList> RegisterService::doneToday(const QList<LubricationPoint> &points,
                                                       const QString &note, QDate today)
{
    // Each copy gets the same day and trimmed note, then all go to the store in one call.
    QList<LubricationPoint> recorded = points;
    for (LubricationPoint &p : recorded)
        recordReplacement(p, today, note.trimmed());
    return attempt([&] { return m_store.addReplacements(recorded); });
}

RegisterResult<CsvImport> RegisterService::importCsv(const RegisterSource &target, const QString &csvPath,
                                                     const ImportOptions &options)
{
    return attempt([&] {
        std::unique_ptr<RegisterStore> store;
        // Only a missing register with createMissing set goes on to be created; any other failure
        // to open is rethrown and becomes the result's problem.
        try {
            store = target.open(RegisterStore::OpenMode::ExistingOnly);
        } catch (const RegisterError &error) {
            if (error.kind() != RegisterError::Kind::Missing || !options.createMissing)
                throw;
        }
        if (store)
            return importCsvFile(*store, csvPath, options.today, options.locale, options.existing,
                                 options.progress);
        // Checked before the register is made, so that a refused file leaves nothing behind.
        CsvImport import = readCsvImport(csvPath, {}, options.today, options.locale);
        // The register is created and filled only when the file is accepted; a refused import
        // returns its findings.
        if (import.accepted())
            target.open(RegisterStore::OpenMode::CreateIfMissing)->importPoints(import.read.points);
        return import;
    });
}

RegisterResult<void> RegisterService::exportCsv(const QString &path, const QList<LubricationPoint> &points)
{
    // Only a failed file write is caught; the problem names the file and keeps the error's text.
    try {
        exportCsvFile(path, points);
        return {};
    } catch (const FileWriteError &error) {
        RegisterProblem problem = refusal(RegisterProblem::Kind::NotWritten);
        problem.path = error.fileName();
        problem.text = QString::fromUtf8(error.what());
        return problem;
    }
}

RegisterResult<qsizetype> RegisterService::copyRegister(const RegisterSource &source,
                                                        const RegisterSource &target)
{
    const bool toFile = !target.login;
    // Into a new file only: an existing register would mix two plants' points.
    if (toFile && QFileInfo::exists(target.path))
        return RegisterProblem::of(RegisterError(RegisterError::Kind::Failed, target.path,
                                                 QStringLiteral("the file exists already")));
    // The source must already exist; the target is created if missing. The result is the target's
    // point count after the copy.
    RegisterResult<qsizetype> copied = attempt([&] {
        const std::unique_ptr<RegisterStore> from = source.open(RegisterStore::OpenMode::ExistingOnly);
        const std::unique_ptr<RegisterStore> into = target.open(RegisterStore::OpenMode::CreateIfMissing);
        into->copyFrom(*from);
        return into->pointCount();
    });
    // A file made for the copy and left empty by its failure is no register the user asked for.
    if (!copied && toFile && QFileInfo(target.path).size() == 0)
        QFile::remove(target.path);
    return copied;
}
