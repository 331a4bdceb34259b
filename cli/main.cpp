// relubra-calc: the calculator without its window, for one bearing or a CSV batch.

#include "cli/batch.h"
#include "cli/calcoutput.h"
#include "cli/options.h"
#include "cli/registercommands.h"
#include "cli/round.h"
#include "cli/sheets.h"
#include "engine/designations.h"
#include "engine/inputcatalogue.h"
#include "engine/recalculate.h"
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

namespace {

constexpr int kExitRefused = 1;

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
    if (const auto exit = parseCommandLine(QCoreApplication::arguments(), options))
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
