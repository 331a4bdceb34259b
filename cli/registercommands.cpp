/*
 * Runs the --due, --import and --export commands against a register file or server URI through
 * RegisterService, and turns their outcomes into exit statuses. Each command builds its source
 * from the path alone. Any register problem goes through registerFailure to standard error with
 * status 2. An import whose rows are refused lists every error and returns 1, with nothing stored.
 */
#include "cli/registercommands.h"

#include "register/pointcsv.h"
#include "register/registerservice.h"

#include <QDate>
#include <cstdio>

namespace {

constexpr int kExitRefused = 1;
constexpr int kExitUsage = 2;

int usageFailure(const QString &message)
{
    std::fprintf(stderr, "relubra-calc: %s\nTry relubra-calc --help.\n", qPrintable(message));
    return kExitUsage;
}

// The command line's words for what the register refused.
int registerFailure(const RegisterProblem &problem)
{
    // Only two kinds get their own wording: a file that could not be written, and verify-full
    // without a root certificate, where detail names the place searched. Every other kind is told
    // by its own text. All of them exit with 2.
    if (problem.kind == RegisterProblem::Kind::NotWritten)
        return usageFailure(QStringLiteral("cannot write %1").arg(problem.path));
    if (problem.kind == RegisterProblem::Kind::NoRootCertificate)
        return usageFailure(QStringLiteral("register %1: sslmode=verify-full checks the server's certificate "
                                           "against a root certificate, and there is none in %2: put the "
                                           "certificate of the authority that signed the server's there "
                                           "(~/.postgresql/root.crt), or name its file in PGSSLROOTCERT")
                                .arg(problem.path, problem.detail));
    return usageFailure(problem.text);
}

RegisterSource sourceOf(const QString &registerPath)
{
    // The register is named only by its path or URI; the source's second member stays empty.
    return RegisterSource{registerPath, std::nullopt};
}

} // namespace

int listDuePoints(const QString &registerPath, int days)
{
    const auto store = RegisterService::open(sourceOf(registerPath), RegisterStore::OpenMode::ReadOnly);
    if (!store)
        return registerFailure(store.problem());
    // The cut-off is today plus days, so 0 means today and 7 means a week from today.
    const auto due = RegisterService(**store).pointsDueBy(QDate::currentDate().addDays(days));
    if (!due)
        return registerFailure(due.problem());
    const QByteArray csv = pointsAsCsv(*due);
    // The CSV bytes are written to standard output exactly as pointsAsCsv produced them, with
    // nothing added.
    std::fwrite(csv.constData(), 1, static_cast<std::size_t>(csv.size()), stdout);
    return 0;
}

int importPoints(const QString &registerPath, const QString &csvPath)
{
    ImportOptions options;
    options.today = QDate::currentDate();
    // A missing register is created, and every new point gets the date fixed once in today above.
    options.createMissing = true;
    const auto imported = RegisterService::importCsv(sourceOf(registerPath), csvPath, options);
    if (!imported)
        return registerFailure(imported.problem());
    // A CSV file that cannot be read is a usage failure with status 2, not a refused import.
    if (!imported->unreadable.isEmpty())
        return usageFailure(QStringLiteral("cannot read %1: %2").arg(csvPath, imported->unreadable));
    const QStringList &errors = imported->read.errors;
    // Any bad row means nothing was stored: each error is listed and the status is 1, with the
    // count and its singular or plural wording.
    if (!errors.isEmpty()) {
        std::fprintf(stderr, "relubra-calc: nothing was imported: %lld %s not correct\n",
                     static_cast<long long>(errors.size()), errors.size() == 1 ? "row is" : "rows are");
        for (const QString &error : errors)
            std::fprintf(stderr, "%s\n", qPrintable(error));
        return kExitRefused;
    }
    std::fprintf(stdout, "%lld points imported\n", static_cast<long long>(imported->read.count));
    return 0;
}

int exportPoints(const QString &registerPath, const QString &csvPath)
{
    const auto points = RegisterService::readPoints(sourceOf(registerPath));
    if (!points)
        return registerFailure(points.problem());
    // The export is attempted only after every point has been read; a failure to write is told as
    // status 2.
    if (const auto written = RegisterService::exportCsv(csvPath, *points); !written)
        return registerFailure(written.problem());
    return 0;
}
