// relubra-calc: the calculator without its window, for one bearing or a CSV batch.

#include "cli/batch.h"
#include "cli/calcoutput.h"
#include "cli/registercommands.h"
#include "cli/round.h"
#include "cli/sheets.h"
#include "engine/designations.h"
#include "engine/inputcatalogue.h"
#include "engine/recalculate.h"
#include "settings/version.h"
#include "text/paths.h"
#include "text/savefile.h"
#include "text/stringtable.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QGuiApplication>
#include <QJsonDocument>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kExitRefused = 1;
constexpr int kExitUsage = 2;

const char *const kHelp = R"(Usage:
  relubra-calc [OPTIONS] [--FIELD VALUE ...]   calculate one bearing
  relubra-calc [OPTIONS] --csv FILE|-          calculate every row of a CSV file (- reads stdin)
  relubra-calc --register FILE|URI --due DAYS      the points of a register due within DAYS days
  relubra-calc --register FILE|URI --import POINTS.csv   points from a CSV file into a register
  relubra-calc --register FILE|URI --export POINTS.csv   every point of a register into a CSV file
  relubra-calc --register FILE|URI --route DAYS [--pdf FILE]   the round: points due within DAYS days
  relubra-calc --register FILE|URI --labels FILE.pdf [--format a4|letter] [--area NAME]   labels
  relubra-calc --register FILE|URI --demand MONTHS  cartridges and grease the coming months take

Calculation sheets (one PDF page: inputs, results, setting, notes and fields to fill in at the machine):
  --sheet FILE.pdf          also write the sheet of the bearing calculated
  --sheets DIR              with --csv: also write one sheet per calculated row into DIR, named after
                            the row's Tag column where there is one, else its row number; a refused
                            row gets none

Options:
  --method standard|v2      calculation method (default standard)
  --units si|imperial       grams and degrees Celsius, or ounces and degrees Fahrenheit (default si)
  --language NAME           interface language of the texts, by English name (default English)
  --language-file PATH      language file (default relubra.sil beside this program)
  --json                    one JSON object with every result field instead of labelled lines
  --help, --version

Fields (whole numbers; names in any letter case; a field not given takes its first-start value):
  Designation TEXT     a metric bearing by designation ("6215", "NU 215 ECP", "22215 E/C3"): sets
                       Bore_mm, D_mm, B_mm and Type (by the method's list); fields given beside it win
  Bore_mm, D_mm, B_mm 0..10000   bearing bore d, outside diameter D, width B in mm
  Type 0..2            bearing type                Grease 0..6      grease
  {lubricators}
  PowerSource 0..2     KGS 1000: 0 battery, 1 AC, 2 DC
  Outlets 0..5         KGS 1000 outlet choice (battery 0..3)
  Speed 0..10000       rpm                         OpHours 1..24    hours per day
  BrgOpTemp 0..3, ContMoist 0..2, Load 0..3, ShockLoad 0..1, Ambient 0..2,
  ShaftOrientation 0..1, Replenishment 0..1, RotOR 0..1   operating conditions
The window's rules apply: type 0 feeds from the side (Replenishment 0); v2 sets Grease, ShockLoad,
Replenishment and RotOR to 0; {exclusions}.

Batch: the CSV (RFC 4180, UTF-8) has a header row naming any of the fields; missing columns take their
first-start values; a Designation column sets the dimensions and type as --Designation does (where the
row leaves Bore_mm, D_mm, B_mm or Type empty) and is repeated as an output column, followed by what
was understood (Recognised, Family, Understood, NotRecognised); a designation not in the table is that
row's Error and leaves those dimensions empty; a Tag column names the lubrication point (its sheet) and
is repeated as the first output column.
A batch running longer than a second shows its progress on standard error when that is a terminal. The
output CSV repeats the 18 inputs as used and adds the results:
  Bore_in D_in B_in TfRaw Tf TfcorrRaw Tfcorr GpRaw Gp Qf QfHint GpGrams Setting PauseHours Status
  DialText DialPicture Notes LowSpeed ResultsHidden BoreWarning Error
A row with bad input shows its inputs as given, its message in Error and no results; the other rows are
still calculated.

Register: --due prints, as CSV sorted by due date, the lubrication points of the register FILE that are
overdue or due within DAYS days from today (0 for today); the columns are those of the register
window's export. The file is only read; a file that is no register is refused.
--import reads POINTS.csv by the register window's rules and stores it all or nothing: the header names
the columns (commas, or semicolons with decimal commas as a spreadsheet saves them); Tag, the 18
fields, Units and Method are needed, Area, Machine, Designation, Cartridge_ml, SetDate and Notes may be
left out, and then stay as the register has them (a new point is set today); a point whose tag is in
the register is updated, its history kept; every bad row is listed on standard error and nothing is
stored. The register is created when FILE does not exist. --export writes every point, in the columns
of the window's export, replacing POINTS.csv only once it is complete; the register is only read.

The round: --route lists the points due within DAYS days (overdue ones included), by area, the
overdue ones of an area first, then by machine and tag, as CSV (Area,Tag,Machine,Task,Due,Overdue,
Done,Who,When) or, with --pdf FILE, as a checklist to print, each area from a page of its own.
--labels writes a label for every point (or those of --area NAME) on label sheets: A4 3 x 8 of
70 x 37 mm or US Letter 3 x 10 of 2.625 x 1 in (by default the paper of the locale), each with the
point's tag as a QR code. --demand prints as CSV, for this month and the MONTHS-1 after it (1 to 120),
how many cartridges of each model and grease come due, and the grams of grease the grease-gun points
take; points without a due date are counted on standard error.

A team's register on a PostgreSQL server is named by its URI wherever a register file is:
  postgresql://USER@HOST:PORT/DATABASE?sslmode=disable|require|verify-full
  postgresql:///?service=NAME          a service of libpq's service file (~/.pg_service.conf)
The URI holds no password, and relubra-calc asks for none: libpq reads it from its password file
(~/.pgpass, or the file PGPASSFILE names) or the service file. --import creates the register in an
empty database that the user owns. A server that does not answer within 10 seconds is an error.

Exit status: 0 all calculated (imported, exported), 1 a row or the bearing was refused (an import with a
bad row), 2 usage error, unreadable file or a sheet, export or register that could not be written.
)";

// The help with the models of the lubricator catalogue filled in.
QString helpText()
{
    QStringList models;
    QStringList exclusions;
    for (const Lubricator &row : kLubricators) {
        const int value = static_cast<int>(row.model);
        models << QStringLiteral("%1 %2").arg(value).arg(QLatin1String(row.name));
        for (const int grease : row.excludedGreases)
            exclusions << QStringLiteral("Grease %1 and Lubricator %2").arg(grease).arg(value);
    }
    const QString lubricators = QStringLiteral("%1%2 (v2: 0..%3)")
                                    .arg(QStringLiteral("Lubricator 0..%1").arg(kLubricatorCount - 1), -21)
                                    .arg(models.join(QStringLiteral(", ")))
                                    .arg(lubricatorCount(CalcMethod::V2) - 1);
    return QString::fromUtf8(kHelp)
        .replace(QStringLiteral("{lubricators}"), lubricators)
        .replace(QStringLiteral("{exclusions}"),
                 exclusions.join(QStringLiteral(", ")) + QStringLiteral(" exclude each other"));
}

struct Options
{
    CalcInput input;
    QString languageName = QStringLiteral("English");
    QString languageFile;
    QString csvPath;
    QString registerPath;
    std::optional<int> dueDays;
    RoundRequest round;
    QString importPath;
    QString exportPath;
    QString sheetPath;
    QString sheetFolder;
    bool json = false;
    bool batch = false;
    std::optional<QString> designation;
    std::vector<std::pair<const InputField *, std::string>> fields;
};

int usageError(const QString &message)
{
    std::fprintf(stderr, "relubra-calc: %s\nTry relubra-calc --help.\n", qPrintable(message));
    return kExitUsage;
}

// Returns an exit code when the program should stop here.
std::optional<int> parseArguments(const QStringList &args, Options &options)
{
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (arg == QStringLiteral("--help")) {
            std::fputs(helpText().toUtf8().constData(), stdout);
            return 0;
        }
        if (arg == QStringLiteral("--version")) {
            std::printf("%s\n", qPrintable(programTitle()));
            return 0;
        }
        if (arg == QStringLiteral("--json")) {
            options.json = true;
            continue;
        }
        if (!arg.startsWith(QStringLiteral("--")))
            return usageError(QStringLiteral("unexpected argument \"%1\"").arg(arg));
        if (i + 1 >= args.size())
            return usageError(QStringLiteral("%1 needs a value").arg(arg));
        const QString value = args[++i];
        if (arg == QStringLiteral("--method")) {
            if (value != QStringLiteral("standard") && value != QStringLiteral("v2"))
                return usageError(QStringLiteral("--method is standard or v2, not \"%1\"").arg(value));
            options.input.Method = value == QStringLiteral("v2") ? CalcMethod::V2 : CalcMethod::Standard;
        } else if (arg == QStringLiteral("--units")) {
            if (value != QStringLiteral("si") && value != QStringLiteral("imperial"))
                return usageError(QStringLiteral("--units is si or imperial, not \"%1\"").arg(value));
            options.input.Units = value == QStringLiteral("imperial") ? UnitSystem::Imperial : UnitSystem::SI;
        } else if (arg == QStringLiteral("--language")) {
            options.languageName = value;
        } else if (arg == QStringLiteral("--language-file")) {
            options.languageFile = value;
        } else if (arg == QStringLiteral("--sheet")) {
            options.sheetPath = value;
        } else if (arg == QStringLiteral("--sheets")) {
            options.sheetFolder = value;
        } else if (arg == QStringLiteral("--csv")) {
            options.csvPath = value;
            options.batch = true;
        } else if (isDesignationColumn(arg.mid(2).toStdString())) {
            options.designation = value;
        } else if (arg == QStringLiteral("--register")) {
            options.registerPath = value;
        } else if (arg == QStringLiteral("--due")) {
            bool ok = false;
            const int days = value.toInt(&ok);
            if (!ok || days < 0 || days > 36500)
                return usageError(
                    QStringLiteral("--due is a number of days from 0 to 36500, not \"%1\"").arg(value));
            options.dueDays = days;
        } else if (arg == QStringLiteral("--route") || arg == QStringLiteral("--demand")) {
            const bool route = arg == QStringLiteral("--route");
            bool ok = false;
            const int number = value.toInt(&ok);
            if (!ok || number < (route ? 0 : 1) || number > (route ? 36500 : 120))
                return usageError(
                    route
                        ? QStringLiteral("--route is a number of days from 0 to 36500, not \"%1\"").arg(value)
                        : QStringLiteral("--demand is a number of months from 1 to 120, not \"%1\"")
                              .arg(value));
            (route ? options.round.routeDays : options.round.demandMonths) = number;
        } else if (arg == QStringLiteral("--pdf")) {
            options.round.pdfPath = value;
        } else if (arg == QStringLiteral("--labels")) {
            options.round.labelsPath = value;
        } else if (arg == QStringLiteral("--format")) {
            options.round.labelFormat = value;
        } else if (arg == QStringLiteral("--area")) {
            options.round.area = value;
        } else if (arg == QStringLiteral("--import")) {
            options.importPath = value;
        } else if (arg == QStringLiteral("--export")) {
            options.exportPath = value;
        } else if (const InputField *field = findInputField(arg.mid(2).toStdString())) {
            options.fields.emplace_back(field, value.toStdString());
        } else {
            return usageError(QStringLiteral("unknown option %1").arg(arg));
        }
    }
    if (const QString problem = roundRequestProblem(options.round); !problem.isEmpty())
        return usageError(problem);
    const int registerActions = int(options.dueDays.has_value()) + int(!options.importPath.isEmpty()) +
                                int(!options.exportPath.isEmpty()) + int(options.round.any());
    if (!options.registerPath.isEmpty() && registerActions != 1)
        return usageError(QStringLiteral(
            "--register takes one of --due, --import, --export, --route, --labels and --demand"));
    if (options.registerPath.isEmpty() && registerActions > 0)
        return usageError(
            QStringLiteral("--due, --import, --export, --route, --labels and --demand need --register FILE"));
    if (!options.registerPath.isEmpty() &&
        (options.batch || !options.fields.empty() || options.json || options.designation ||
         !options.sheetPath.isEmpty() || !options.sheetFolder.isEmpty()))
        return usageError(QStringLiteral("--register lists a register; it calculates no bearing"));
    if (options.batch && (!options.fields.empty() || options.designation))
        return usageError(QStringLiteral("--csv takes its fields from the file, not from the command line"));
    if (options.batch && !options.sheetPath.isEmpty())
        return usageError(
            QStringLiteral("--sheet is for one bearing; a batch writes its sheets with --sheets DIR"));
    if (!options.batch && !options.sheetFolder.isEmpty())
        return usageError(QStringLiteral("--sheets DIR needs a batch (--csv FILE)"));
    return std::nullopt;
}

void applyUnitLabels()
{
    setMassUnitLabel(UnitSystem::SI, translate(QStringLiteral("strGram")));
    setMassUnitLabel(UnitSystem::Imperial, translate(QStringLiteral("stroz")));
    setTemperatureLabels(translate(QStringLiteral("strDegC")), translate(QStringLiteral("strDegF")));
}

int calculateOne(Options &options)
{
    CalcInput &in = options.input;
    if (options.designation) {
        if (const auto error = applyDesignation(in, *options.designation)) {
            std::fprintf(stderr, "relubra-calc: %s\n", qPrintable(*error));
            return kExitRefused;
        }
    }
    for (const auto &[field, value] : options.fields) {
        if (const auto error = setInputField(in, *field, value)) {
            std::fprintf(stderr, "relubra-calc: %s\n", qPrintable(*error));
            return kExitRefused;
        }
    }
    if (const auto error = applyInputRules(in)) {
        std::fprintf(stderr, "relubra-calc: %s\n", qPrintable(*error));
        return kExitRefused;
    }
    if (!options.sheetPath.isEmpty()) {
        if (const auto error =
                writeSheetFile(options.sheetPath, in, {}, options.designation.value_or(QString()))) {
            std::fprintf(stderr, "relubra-calc: %s\n", qPrintable(*error));
            return kExitUsage;
        }
    }
    CalcResult r;
    if (options.json) {
        const QLocale c = QLocale::c();
        recalculate(in, true, r, c);
        QJsonObject json = resultAsJson(in, r, c);
        if (options.designation)
            json.insert(QStringLiteral("Designation"), designationAsJson(*options.designation));
        std::fputs(QJsonDocument(json).toJson(QJsonDocument::Indented).constData(), stdout);
    } else {
        const QLocale locale = QLocale::system();
        recalculate(in, true, r, locale);
        std::fputs(resultAsText(in, r, locale).toUtf8().constData(), stdout);
    }
    return 0;
}

struct FileCloser
{
    void operator()(std::FILE *file) const
    {
        if (file && file != stdin)
            std::fclose(file);
    }
};

int calculateBatch(const Options &options)
{
    std::unique_ptr<std::FILE, FileCloser> file(
        options.csvPath == QStringLiteral("-")
            ? stdin
            : std::fopen(QFile::encodeName(options.csvPath).constData(), "rb"));
    if (!file)
        return usageError(QStringLiteral("cannot read %1: %2")
                              .arg(options.csvPath, QString::fromLocal8Bit(std::strerror(errno))));

    std::optional<BatchSheets> sheets;
    if (!options.sheetFolder.isEmpty()) {
        if (!QDir().mkpath(options.sheetFolder))
            return usageError(QStringLiteral("cannot make the folder %1").arg(options.sheetFolder));
        sheets.emplace(QDir(options.sheetFolder));
    }
    BatchProgressLine progress;
    BatchHooks hooks;
    hooks.progress = [&progress](std::int64_t rows) { progress.update(rows); };
    if (sheets)
        hooks.calculated = [&sheets](const BatchRow &row, const CalcInput &in, const CalcResult &) {
            return sheets->write(row, in);
        };
    const BatchOutcome outcome = runCsvBatch(
        file.get(), options.csvPath, options.input,
        [](std::string_view piece) {
            return std::fwrite(piece.data(), 1, piece.size(), stdout) == piece.size();
        },
        hooks);
    if (outcome.handlerFailed && outcome.status != BatchStatus::WriteFailed)
        return kExitUsage; // each sheet that failed has said so
    switch (outcome.status) {
    case BatchStatus::AllCalculated:
        return 0;
    case BatchStatus::RowRefused:
        return kExitRefused;
    case BatchStatus::WriteFailed:
        return kExitUsage; // main reports the failed write
    case BatchStatus::NoHeader:
    case BatchStatus::BadHeader:
    case BatchStatus::ReadFailed:
        break;
    }
    return usageError(outcome.message);
}

} // namespace

int main(int argc, char *argv[])
{
    // Sheets need fonts, which come with a QGuiApplication; off screen, as no window is ever shown and
    // there may be no display at all. Plain calculations start without it.
    std::unique_ptr<QCoreApplication> app;
    if (argumentsAskForSheets(argc, argv)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Standard error is the user's: Qt's remarks on the session (no runtime folder, say) stay off it.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
            if (type == QtCriticalMsg || type == QtFatalMsg)
                std::fprintf(stderr, "relubra-calc: %s\n", qPrintable(message));
        });
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    Options options;
    if (const auto exit = parseArguments(QCoreApplication::arguments(), options))
        return *exit;

    StringTable table;
    const QString languageFile =
        options.languageFile.isEmpty()
            ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("relubra.sil"))
            : options.languageFile;
    if (!table.loadLanguageFile(languageFile))
        return usageError(QStringLiteral("cannot read the language file %1").arg(languageFile));
    if (!table.selectLanguageByName(options.languageName))
        return usageError(QStringLiteral("unknown language \"%1\"; known are %2")
                              .arg(options.languageName, languageNames().join(QStringLiteral(", "))));
    setStringTable(&table);
    applyUnitLabels();

    const int exit = !options.importPath.isEmpty()   ? importPoints(options.registerPath, options.importPath)
                     : !options.exportPath.isEmpty() ? exportPoints(options.registerPath, options.exportPath)
                     : options.round.any()           ? runRound(options.registerPath, options.round)
                     : !options.registerPath.isEmpty() ? listDuePoints(options.registerPath, *options.dueDays)
                     : options.batch                   ? calculateBatch(options)
                                                       : calculateOne(options);
    // A write that failed before the last one leaves only the error flag behind, not a failed flush.
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        return usageError(QStringLiteral("writing the output failed"));
    return exit;
}
