// relubra-calc as its users run it: the built executable with its arguments and input, judged by its
// exit status, its standard error and what it writes as text, JSON and CSV.

#include "engine/recalculate.h"
#include "pdfreader.h"
#include "settings/version.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

namespace {

// Exit status when the calculator refuses to calculate: a bad input value, a refused row of a
// batch, or a refused import.
constexpr int kExitRefused = 1;
// Exit status when the command line cannot be carried out or output cannot be written: unknown
// options, missing files, unwritable sheets and full devices.
constexpr int kExitUsage = 2;

// What one run of the calculator left behind. out and err stay empty unless the process finished
// normally.
struct Run
{
    int exitCode = -1; // -1: did not start, crashed or hung
    // Standard output as written, line ends included; it stays empty when calc sends it to a file.
    QByteArray out;
    QByteArray err;
};

// Runs the built executable named by the RELUBRA_CALC macro with args, feeds input on standard
// input and waits up to 120 s. Only a normal exit fills the Run. A failed start, a crash or a
// timeout leaves exitCode at -1, which matches none of the statuses the tests expect.
Run calc(const QStringList &args, const QByteArray &input = {}, const QString &outputFile = {})
{
    QProcess process;
    // With outputFile set, standard output goes straight to that file (failedWriteIsAnError passes
    // /dev/full), so run.out stays empty.
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    process.start(QStringLiteral(RELUBRA_CALC), args);
    Run run;
    if (!process.waitForStarted())
        return run;
    // Input is written even when empty, and the channel is closed next. A calculator that reads
    // standard input to its end then sees the end instead of waiting out the timeout.
    process.write(input);
    process.closeWriteChannel();
    // A run that hangs for 120 s or crashes returns before its streams are read.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// Inputs are written "Name=value" so that one list gives both the options of a single calculation and
// the header and row of a batch.
QStringList asOptions(const QStringList &fields)
{
    // Each "Name=value" becomes the option "--Name" followed by everything after the first '='.
    // "Speed=1500" gives --Speed 1500, and "Notes=a=b" keeps "a=b" as the value.
    QStringList args;
    for (const QString &field : fields)
        args << QStringLiteral("--") + field.section(u'=', 0, 0) << field.section(u'=', 1);
    return args;
}

// Two CSV lines from one field list, names then values, joined by commas without quoting:
// {"Speed=1500", "OpHours=16"} gives "Speed,OpHours\n1500,16\n". A value holding a comma would
// become two fields.
QByteArray asCsv(const QStringList &fields)
{
    QStringList names, values;
    for (const QString &field : fields) {
        names << field.section(u'=', 0, 0);
        values << field.section(u'=', 1);
    }
    return (names.join(u',') + u'\n' + values.join(u',') + u'\n').toUtf8();
}

// The 16 inputs of the worked example, which workedExampleAsText checks to 2800 hrs and setting 4.
// PowerSource and Outlets are left to their first-start values.
const QStringList kWorkedExample{"Bore_mm=100", "D_mm=180",           "B_mm=46",         "Type=1",
                                 "Grease=1",    "Lubricator=0",       "Speed=1500",      "OpHours=16",
                                 "BrgOpTemp=1", "ContMoist=1",        "Load=1",          "ShockLoad=0",
                                 "Ambient=1",   "ShaftOrientation=0", "Replenishment=0", "RotOR=0"};

// A lubrication point as an import gives it, "Name=value" as above: the worked example under a tag, with
// every column a point needs and a few it may leave out. A change "Name=value" replaces that column's
// value or adds the column; a bare "Name" leaves the column out.
QStringList registerPoint(const QString &tag, const QStringList &changes = {})
{
    // 27 columns in this order: four naming the point, the 16 worked-example inputs, then seven
    // register columns. The fixed set date is one the due tests find overdue.
    QStringList fields{"Tag=" + tag, "Area=Hall 2", "Machine=Fan", "Designation="};
    fields << kWorkedExample
           << QStringList{"PowerSource=0", "Outlets=0",          "Units=SI",   "Method=standard",
                          "Cartridge_ml=", "SetDate=2024-01-15", "Notes=first"};
    // Names are compared with their letter case, so "area=Hall 3" is added as a new column beside
    // Area. refusedImports relies on that to give the file a column twice.
    for (const QString &change : changes) {
        const QString name = change.section(u'=', 0, 0);
        const auto at = std::find_if(fields.begin(), fields.end(),
                                     [&](const QString &f) { return f.section(u'=', 0, 0) == name; });
        // A bare name removes its column; a replaced column keeps its place, and an added one goes
        // at the end.
        if (!change.contains(u'='))
            fields.erase(at);
        else if (at != fields.end())
            *at = change;
        else
            fields << change;
    }
    return fields;
}

// Rows of points of the same columns as one CSV file.
QByteArray pointsCsv(const QList<QStringList> &rows, QChar separator = u',')
{
    // The header comes from the first row's names only, so every row must list the same names in
    // the same order. Values are written as given, without quotes, so a value that carries its own
    // quotes, as in registerRoundTrip, lands in the file as a quoted field.
    QStringList lines{QString()};
    for (const QString &field : rows.front())
        lines[0] += (lines[0].isEmpty() ? QString() : QString(separator)) + field.section(u'=', 0, 0);
    for (const QStringList &row : rows) {
        QStringList values;
        for (const QString &field : row)
            values << field.section(u'=', 1);
        lines << values.join(separator);
    }
    // Every line ends with "\n", the last one included.
    return (lines.join(u'\n') + u'\n').toUtf8();
}

QByteArray fileBytes(const QString &path)
{
    // An unreadable file gives "(unreadable)" rather than empty bytes, so it cannot pass for an
    // empty file.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    // True only when the file opened and every byte was written; callers wrap it in QVERIFY.
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The points of a register as its export gives them, one line a point after the header.
QByteArray exported(const QString &registerFile, const QString &folder)
{
    // Always the same file name in folder, overwritten by each call, so successive exports of one
    // register can be compared byte for byte.
    const QString csv = folder + QStringLiteral("/export-check.csv");
    const Run run = calc({"--register", registerFile, "--export", csv});
    // A failed export returns "export failed: " with its standard error, which a failing QCOMPARE
    // then prints.
    return run.exitCode == 0 ? fileBytes(csv) : "export failed: " + run.err;
}

// The value in column name of the export's line for tag.
QString exportedField(const QByteArray &csv, const QString &tag, const QString &name)
{
    // Plain splitting on commas. The line is found by its first field being tag followed by a
    // comma, so "P-1" does not match a line starting "P-12,", and the column index comes from the
    // header. The fields before the wanted one must hold no comma inside quotes, or the index
    // points at the wrong value.
    const QStringList lines = QString::fromUtf8(csv).split(u'\n');
    const qsizetype column = lines.front().split(u',').indexOf(name);
    for (const QString &line : lines) {
        if (line.startsWith(tag + u','))
            return line.split(u',').value(column, QStringLiteral("(no column)"));
    }
    // A tag with no line gives "(no point)" and a column missing from the header gives "(no
    // column)", so each miss reads differently from a real value.
    return QStringLiteral("(no point)");
}

CalcInput workedExampleInput(UnitSystem units)
{
    // The worked example as a CalcInput. Fields not set here keep CalcInput's own initial values,
    // so the comparisons hold only while those equal the example's Bore_mm 100, D_mm 180, Type 1,
    // ContMoist 1, Load 1 and Ambient 1.
    CalcInput in;
    in.B_mm = 46;
    in.Grease = 1;
    in.Lubricator = LubricatorModel::KGS60;
    in.Speed = 1500;
    in.OpHours = 16;
    in.BrgOpTemp = 1;
    in.ShockLoad = 0;
    in.ShaftOrientation = 0;
    in.Replenishment = 0;
    in.RotOR = 0;
    in.Units = units;
    return in;
}

// The raw reals the engine computes in this process, to hold the printed ones to full precision.
CalcResult inProcess(const CalcInput &in)
{
    // Calculates in this process with the C locale. This is the reference the executable's printed
    // reals are compared with.
    CalcResult r;
    recalculate(in, true, r, QLocale::c());
    return r;
}

// The 18 input columns, in the order the CSV output gives them after any Tag or designation
// columns.
const QStringList kInputColumns{"Bore_mm",          "D_mm",          "B_mm",    "Type",      "Grease",
                                "Lubricator",       "PowerSource",   "Outlets", "Speed",     "OpHours",
                                "BrgOpTemp",        "ContMoist",     "Load",    "ShockLoad", "Ambient",
                                "ShaftOrientation", "Replenishment", "RotOR"};
// The 22 result columns after the inputs. Error must stay last, because refusedRowAmongGoodOnes
// checks all but the last for emptiness.
const QStringList kResultColumns{
    "Bore_in",     "D_in",  "B_in",     "TfRaw",         "Tf",          "TfcorrRaw",  "Tfcorr", "GpRaw",
    "Gp",          "Qf",    "QfHint",   "GpGrams",       "Setting",     "PauseHours", "Status", "DialText",
    "DialPicture", "Notes", "LowSpeed", "ResultsHidden", "BoreWarning", "Error"};

// A strict RFC 4180 reader: whatever the calculator writes must read back through it unchanged.
std::optional<QList<QStringList>> parseCsv(const QByteArray &bytes)
{
    // Reads the text field by field. A field starting with a quote runs to the next lone quote;
    // any other field runs to a comma, CR or LF. It returns nothing for a quote that is never
    // closed, for a quote inside an unquoted field, and for anything but a comma or line end after
    // a field.
    const QString text = QString::fromUtf8(bytes);
    const qsizetype n = text.size();
    QList<QStringList> records;
    QStringList record;
    QString field;
    qsizetype i = 0;
    while (i < n) {
        if (text[i] == u'"') {
            // Inside quotes, commas and line ends belong to the field.
            for (++i;; ++i) {
                if (i >= n)
                    return std::nullopt; // never closed
                if (text[i] == u'"') {
                    // A doubled quote stands for one quote: the first is skipped and the loop
                    // appends the second, so "a""b" reads as a"b.
                    if (i + 1 < n && text[i + 1] == u'"')
                        ++i;
                    else
                        break;
                }
                field += text[i];
            }
            // Steps past the closing quote; what follows is checked below.
            ++i;
        } else {
            for (; i < n && text[i] != u',' && text[i] != u'\n' && text[i] != u'\r'; ++i) {
                if (text[i] == u'"')
                    return std::nullopt; // a quote inside an unquoted field
                field += text[i];
            }
        }
        // Every field goes into the record, empty ones too, so a blank line becomes a record of
        // one empty field.
        record << std::exchange(field, QString());
        // A comma at the very end of the text opens a last, empty field that the loop would never
        // reach: "a," gives ["a", ""].
        if (i < n && text[i] == u',') {
            ++i;
            if (i == n)
                record << QString();
            continue;
        }
        // A CR is skipped only when an LF or the end of the text follows it.
        if (i < n && text[i] == u'\r')
            ++i;
        if (i < n && text[i] != u'\n')
            return std::nullopt; // text after a closing quote, or a lone CR
        // Steps over the LF. At the end of a text without a final line end, i passes n and the
        // loop ends with the record still added.
        ++i;
        records << std::exchange(record, QStringList());
    }
    // Only the trailing-comma case leaves a record here; every other record was added at its line
    // end.
    if (!record.isEmpty())
        records << record;
    return records;
}

// A parsed CSV file with its header; at() looks up a column by its header name.
struct Table
{
    QStringList header;
    QList<QStringList> rows;
    QString at(qsizetype row, const QString &column) const
    {
        // A missing row and an unknown column both give an empty string, just as an empty cell
        // does.
        return rows.value(row).value(header.indexOf(column));
    }
};

std::optional<Table> readTable(const QByteArray &bytes)
{
    // Empty input or any parse error gives no table.
    auto records = parseCsv(bytes);
    if (!records || records->isEmpty())
        return std::nullopt;
    Table table{records->takeFirst(), *records};
    // Every row must have as many fields as the header. A blank line, being one empty field, fails
    // this unless the header has a single column.
    for (const QStringList &row : table.rows)
        if (row.size() != table.header.size())
            return std::nullopt;
    return table;
}

// Text that is not valid JSON, or JSON whose top level is not an object, yields an empty object,
// and every lookup on it then finds nothing.
QJsonObject readJson(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    return error.error == QJsonParseError::NoError ? document.object() : QJsonObject();
}

} // namespace

// Each slot runs the built calculator as a separate process; each _data function supplies named
// rows to the slot of the same name.
class TestCli : public QObject
{
    Q_OBJECT
private slots:
    void workedExampleAsText_data();
    void workedExampleAsText();
    void workedExampleAsJson_data();
    void workedExampleAsJson();
    void workedExampleAsCsv_data();
    void workedExampleAsCsv();
    void flags_data();
    void flags();
    void inputRules_data();
    void inputRules();
    void refusedCalculation_data();
    void refusedCalculation();
    void refusedRowAmongGoodOnes_data();
    void refusedRowAmongGoodOnes();
    void designationColumn();
    void designationUnderstood();
    void overlongFieldAndRecord();
    void notesAreOneQuotedField_data();
    void notesAreOneQuotedField();
    void inputEncodings_data();
    void inputEncodings();
    void usageErrors_data();
    void usageErrors();
    void wordsReadInOrder_data();
    void wordsReadInOrder();
    void failedWriteIsAnError_data();
    void failedWriteIsAnError();
    void helpAndVersion();
    void sheetOfOneBearing();
    void sheetsOfABatch();
    void sheetNamesOfABatch();
    void registerRoundTrip();
    void partialImportKeepsThePoint();
    void roundOfTheRegister();
    void roundOfGunPoints();
    void refusedImports_data();
    void refusedImports();
    void spreadsheetSemicolons();
};

// Standard output is expected byte for byte. Imperial changes only the grease quantity and feed
// rate lines; d, D and B stay in millimetres with inches beside them.
void TestCli::workedExampleAsText_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("expected");
    QTest::newRow("si") << QStringList()
                        << QStringLiteral("d: 100 mm (3.94 in)\n"
                                          "D: 180 mm (7.09 in)\n"
                                          "B: 46 mm (1.81 in)\n"
                                          "Lubricator: KGS 60\n"
                                          "t-relub Relubrication Interval: 2800 hrs\n"
                                          "t-relub Corrected Interval: 2200 hrs\n"
                                          "Gp Grease Quantity: 41.0 g\n"
                                          "Qf Feed Rate: 0.45 g/day (3.13 g/week = 13.42 g/month)\n"
                                          "Setting: 4\n");
    QTest::newRow("imperial") << QStringList{"--units", "imperial"}
                              << QStringLiteral("d: 100 mm (3.94 in)\n"
                                                "D: 180 mm (7.09 in)\n"
                                                "B: 46 mm (1.81 in)\n"
                                                "Lubricator: KGS 60\n"
                                                "t-relub Relubrication Interval: 2800 hrs\n"
                                                "t-relub Corrected Interval: 2200 hrs\n"
                                                "Gp Grease Quantity: 1.5 oz\n"
                                                "Qf Feed Rate: 0.02 oz/day (0.11 oz/week = 0.49 oz/month)\n"
                                                "Setting: 4\n");
}

void TestCli::workedExampleAsText()
{
    QFETCH(QStringList, options);
    QFETCH(QString, expected);
    // The row's own options come before the worked example's.
    const Run run = calc(options + asOptions(kWorkedExample));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(QString::fromUtf8(run.out), expected);
    // A successful run writes nothing to standard error.
    QVERIFY(run.err.isEmpty());
}

void TestCli::workedExampleAsJson_data()
{
    // For each unit system, the printed grease quantity, feed rate and its weekly and monthly
    // hint. workedExampleAsCsv reuses these rows.
    QTest::addColumn<UnitSystem>("units");
    QTest::addColumn<QString>("gp");
    QTest::addColumn<QString>("qf");
    QTest::addColumn<QString>("hint");
    QTest::newRow("si") << UnitSystem::SI << "41.0"
                        << "0.45"
                        << "3.13 g/week = 13.42 g/month";
    QTest::newRow("imperial") << UnitSystem::Imperial << "1.5"
                              << "0.02"
                              << "0.11 oz/week = 0.49 oz/month";
}

void TestCli::workedExampleAsJson()
{
    QFETCH(UnitSystem, units);
    QFETCH(QString, gp);
    QFETCH(QString, qf);
    QFETCH(QString, hint);
    const bool imperial = units == UnitSystem::Imperial;
    const Run run =
        calc(QStringList{"--json", "--units", imperial ? "imperial" : "si"} + asOptions(kWorkedExample));
    QCOMPARE(run.exitCode, 0);
    const QJsonObject json = readJson(run.out);
    // An empty object means the output was not a JSON object, and the raw output is shown.
    QVERIFY2(!json.isEmpty(), run.out.constData());

    // Results come in pairs: a Text field as printed and a number beside it; Tf is 2800 both ways.
    QCOMPARE(json["TfText"].toString(), "2800");
    QCOMPARE(json["Tf"].toInteger(), 2800);
    QCOMPARE(json["TfcorrText"].toString(), "2200");
    QCOMPARE(json["GpText"].toString(), gp);
    QCOMPARE(json["QfText"].toString(), qf);
    QCOMPARE(json["QfHint"].toString(), hint);
    // GpGrams is 41 in both unit systems.
    QCOMPARE(json["GpGrams"].toInteger(), 41);
    QCOMPARE(json["Bore_inText"].toString(), "3.94");
    QCOMPARE(json["Status"].toInt(), 0);
    QCOMPARE(json["Notes"].toArray().size(), 0);
    // The three flags must be JSON booleans, not 0 or 1.
    for (const char *flag : {"LowSpeed", "ResultsHidden", "BoreWarning"})
        QVERIFY2(json[flag].isBool() && !json[flag].toBool(), flag);
    // The dial: its text, picture number 5, its colours as #RRGGBB strings and its badge bounds as
    // four whole numbers.
    const QJsonObject dial = json["Dial"].toObject();
    QCOMPARE(dial["Text"].toString(), "4");
    QCOMPARE(dial["Picture"].toInt(), 5);
    QCOMPARE(dial["TextColour"].toString(), "#FFFFFF");
    QCOMPARE(dial["BadgeColour"].toString(), "#0066CC");
    QCOMPARE(dial["BadgeBounds"].toArray(), (QJsonArray{308, 44, 57, 57}));
    QCOMPARE(dial["Cross"].toBool(), false);

    // Input echoes what was calculated; Units and Method come as words.
    const QJsonObject input = json["Input"].toObject();
    QCOMPARE(input["B_mm"].toInt(), 46);
    QCOMPARE(input["Lubricator"].toInt(), 0);
    QCOMPARE(input["Units"].toString(), imperial ? "imperial" : "si");
    QCOMPARE(input["Method"].toString(), "standard");

    // Raw reals travel at full precision: they read back as the very doubles the engine computed.
    const CalcResult r = inProcess(workedExampleInput(units));
    // Compared with the in-process result for the same units.
    QCOMPARE(json["TfRaw"].toDouble(), r.TfRaw);
    QCOMPARE(json["TfcorrRaw"].toDouble(), r.TfcorrRaw);
    QCOMPARE(json["GpRaw"].toDouble(), r.GpRaw);
    QCOMPARE(json["Qf"].toDouble(), r.Qf);
    QCOMPARE(json["Setting"].toDouble(), r.Setting);
    QCOMPARE(json["PauseHours"].toDouble(), r.PauseHours);
}

void TestCli::workedExampleAsCsv_data()
{
    // The CSV output is checked against the same values as the JSON, so it takes the same rows.
    workedExampleAsJson_data();
}

void TestCli::workedExampleAsCsv()
{
    QFETCH(UnitSystem, units);
    QFETCH(QString, gp);
    QFETCH(QString, qf);
    QFETCH(QString, hint);
    const bool imperial = units == UnitSystem::Imperial;
    // "-" takes the batch from standard input: one header line and one row of the worked example.
    const Run run = calc({"--csv", "-", "--units", imperial ? "imperial" : "si"}, asCsv(kWorkedExample));
    QCOMPARE(run.exitCode, 0);
    const auto table = readTable(run.out);
    QVERIFY2(table, run.out.constData());
    // The output header is fixed, inputs then results, whatever order the input columns had.
    QCOMPARE(table->header, kInputColumns + kResultColumns);
    QCOMPARE(table->rows.size(), 1);

    // PowerSource is 1 although the worked example leaves it out, because a missing column takes
    // its first-start value. A calculated row has empty Notes and Error.
    const QList<std::pair<QString, QString>> expected{{"Bore_mm", "100"},
                                                      {"B_mm", "46"},
                                                      {"Lubricator", "0"},
                                                      {"PowerSource", "1"},
                                                      {"Bore_in", "3.94"},
                                                      {"D_in", "7.09"},
                                                      {"B_in", "1.81"},
                                                      {"Tf", "2800"},
                                                      {"Tfcorr", "2200"},
                                                      {"Gp", gp},
                                                      {"Qf", qf},
                                                      {"QfHint", hint},
                                                      {"GpGrams", "41"},
                                                      {"Status", "0"},
                                                      {"DialText", "4"},
                                                      {"DialPicture", "5"},
                                                      {"Notes", ""},
                                                      {"LowSpeed", "0"},
                                                      {"ResultsHidden", "0"},
                                                      {"BoreWarning", "0"},
                                                      {"Error", ""}};
    for (const auto &[column, value] : expected)
        QVERIFY2(table->at(0, column) == value, qPrintable(column + " is " + table->at(0, column)));

    const CalcResult r = inProcess(workedExampleInput(units));
    // Qf is not compared here, because the CSV's Qf column holds the printed value; only the raw
    // columns are held to the in-process numbers.
    QCOMPARE(table->at(0, "TfRaw").toDouble(), r.TfRaw);
    QCOMPARE(table->at(0, "TfcorrRaw").toDouble(), r.TfcorrRaw);
    QCOMPARE(table->at(0, "GpRaw").toDouble(), r.GpRaw);
    QCOMPARE(table->at(0, "Setting").toDouble(), r.Setting);
    QCOMPARE(table->at(0, "PauseHours").toDouble(), r.PauseHours);
}

void TestCli::flags_data()
{
    // Each row sits on one side of a boundary: low speed below 100 rpm, and, for v2 only, hidden
    // results from a bore of 300 mm.
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<bool>("lowSpeed");
    QTest::addColumn<bool>("hidden"); // also the bore warning: v2 hides the results for large bores
    const QStringList v2{"--method", "v2"};
    QTest::newRow("100 rpm") << QStringList() << QStringList{"Speed=100"} << false << false;
    QTest::newRow("99 rpm") << QStringList() << QStringList{"Speed=99"} << true << false;
    QTest::newRow("v2, d = 299") << v2 << QStringList{"Bore_mm=299"} << false << false;
    QTest::newRow("v2, d = 300") << v2 << QStringList{"Bore_mm=300"} << false << true;
    QTest::newRow("standard, d = 300") << QStringList() << QStringList{"Bore_mm=300"} << false << false;
}

// The three flags in all three outputs; the text leaves out what the window hides.
void TestCli::flags()
{
    QFETCH(QStringList, options);
    QFETCH(QStringList, fields);
    QFETCH(bool, lowSpeed);
    QFETCH(bool, hidden);

    // Only the output is read, not the exit status; a run that prints no JSON reads as all flags
    // false.
    const QJsonObject json = readJson(calc(options + QStringList{"--json"} + asOptions(fields)).out);
    QCOMPARE(json["LowSpeed"].toBool(), lowSpeed);
    QCOMPARE(json["ResultsHidden"].toBool(), hidden);
    QCOMPARE(json["BoreWarning"].toBool(), hidden);

    const auto table = readTable(calc(options + QStringList{"--csv", "-"}, asCsv(fields)).out);
    QVERIFY(table);
    // In CSV the flags are written as 1 or 0.
    QCOMPARE(table->at(0, "LowSpeed"), lowSpeed ? "1" : "0");
    QCOMPARE(table->at(0, "ResultsHidden"), hidden ? "1" : "0");
    QCOMPARE(table->at(0, "BoreWarning"), hidden ? "1" : "0");

    const QString text = QString::fromUtf8(calc(options + asOptions(fields)).out);
    // The text leaves out the intervals and grease quantity when results are hidden; the feed rate
    // line stays in every case.
    QCOMPARE(text.contains("Interval:"), !hidden);
    QCOMPARE(text.contains("Grease Quantity:"), !hidden);
    QVERIFY(text.contains("Feed Rate:"));
}

void TestCli::inputRules_data()
{
    // fields go in as given; used lists the values the calculator must report having used.
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("used");
    // Only Speed is given, so everything else comes from the first-start values, which this row
    // lists in full.
    QTest::newRow("missing fields take first-start values")
        << QStringList() << QStringList{"Speed=1500"}
        << QStringList{"Bore_mm=100",        "D_mm=180",        "B_mm=100",  "Type=1",      "Grease=0",
                       "Lubricator=1",       "PowerSource=1",   "Outlets=0", "Speed=1500",  "OpHours=24",
                       "BrgOpTemp=0",        "ContMoist=1",     "Load=1",    "ShockLoad=1", "Ambient=1",
                       "ShaftOrientation=1", "Replenishment=1", "RotOR=1"};
    // Input names match in any letter case; the output uses the catalogue's spelling.
    QTest::newRow("names in any letter case")
        << QStringList() << QStringList{"bore_mm=120", "SPEED=900", "rotor=0"}
        << QStringList{"Bore_mm=120", "Speed=900", "RotOR=0"};
    // Type 0 forces Replenishment to 0 even when 1 is given.
    QTest::newRow("type 0 feeds from the side") << QStringList() << QStringList{"Type=0", "Replenishment=1"}
                                                << QStringList{"Type=0", "Replenishment=0"};
    // Under v2, Grease, ShockLoad, Replenishment and RotOR become 0, while Lubricator and Load
    // keep their values.
    QTest::newRow("v2 knows no grease, shock load, groove or outer ring")
        << QStringList{"--method", "v2"}
        << QStringList{"Grease=3", "ShockLoad=1", "Replenishment=1", "RotOR=1", "Lubricator=0", "Load=2"}
        << QStringList{"Grease=0", "ShockLoad=0", "Replenishment=0", "RotOR=0", "Lubricator=0", "Load=2"};
    // A designation fills Bore_mm, D_mm, B_mm and Type, and Type 0 again clears Replenishment.
    QTest::newRow("designation") << QStringList() << QStringList{"Designation=6215-2RS1/C3"}
                                 << QStringList{"Bore_mm=75", "D_mm=130", "B_mm=25", "Type=0",
                                                "Replenishment=0"};
    // The key "designation" in lower case is taken as well.
    QTest::newRow("designation, type by the v2 list")
        << QStringList{"--method", "v2"} << QStringList{"designation=22215 E/C3"}
        << QStringList{"Bore_mm=75", "D_mm=130", "B_mm=31", "Type=2"};
    // B_mm given beside the designation replaces its width; d, D and the type still come from the
    // designation.
    QTest::newRow("fields beside the designation win")
        << QStringList() << QStringList{"B_mm=30", "Designation=NU 215 ECP"}
        << QStringList{"Bore_mm=75", "D_mm=130", "B_mm=30", "Type=1"};
    QTest::newRow("tapered: T in whole millimetres")
        << QStringList() << QStringList{"Designation=30205 J2/Q"}
        << QStringList{"Bore_mm=25", "D_mm=52", "B_mm=16", "Type=2"};
    // Outlets 3 is the highest allowed for this lubricator on battery; refusedCalculation refuses
    // 4.
    QTest::newRow("KGS 1000 on battery, last outlet choice")
        << QStringList() << QStringList{"Lubricator=5", "PowerSource=0", "Outlets=3"}
        << QStringList{"Lubricator=5", "PowerSource=0", "Outlets=3"};
}

// The window's rules hold for a single bearing and for every row of a batch alike.
void TestCli::inputRules()
{
    QFETCH(QStringList, options);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, used);

    // The same fields run once as options with --json and once as a one-row CSV batch, and both
    // must report every used value.
    const Run single = calc(options + QStringList{"--json"} + asOptions(fields));
    QCOMPARE(single.exitCode, 0);
    const QJsonObject input = readJson(single.out)["Input"].toObject();
    const Run batch = calc(options + QStringList{"--csv", "-"}, asCsv(fields));
    QCOMPARE(batch.exitCode, 0);
    const auto table = readTable(batch.out);
    QVERIFY(table);
    for (const QString &field : used) {
        const QString name = field.section(u'=', 0, 0);
        const QString value = field.section(u'=', 1);
        // JSON values are compared as whole numbers, so a key missing from Input reads as 0 and
        // would pass where 0 is expected.
        QCOMPARE(QString::number(input[name].toInt()), value);
        QCOMPARE(table->at(0, name), value);
    }
}

void TestCli::refusedCalculation_data()
{
    // args go to the calculator; each part of message must appear in standard error.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("message");
    // A refused value is quoted in the message together with its field and its allowed range.
    QTest::newRow("not a number") << QStringList{"--Speed", "fast"}
                                  << QStringList{"Speed", "\"fast\"", "0 to 10000"};
    QTest::newRow("designation not in the table")
        << QStringList{"--Designation", "R8-2RS"} << QStringList{"\"R8-2RS\"", "not in the table"};
    QTest::newRow("above the domain") << QStringList{"--OpHours", "25"} << QStringList{"OpHours", "1 to 24"};
    QTest::newRow("below the domain")
        << QStringList{"--Bore_mm", "-1"} << QStringList{"Bore_mm", "0 to 10000"};
    // A decimal is refused like any other value that is not a whole number.
    QTest::newRow("not whole") << QStringList{"--B_mm", "46.5"} << QStringList{"B_mm", "0 to 10000"};
    // Under v2 only lubricators 0 and 1 are allowed.
    QTest::newRow("v2 has no KES") << QStringList{"--method", "v2", "--Lubricator", "2"}
                                   << QStringList{"Lubricator", "0 to 1"};
    // Each value is valid alone but refused together with the other, and the message names both.
    QTest::newRow("grease 4 with KGS 1000")
        << QStringList{"--Grease", "4", "--Lubricator", "5"} << QStringList{"Grease 4", "Lubricator 5"};
    QTest::newRow("battery has four outlet choices")
        << QStringList{"--Lubricator", "5", "--PowerSource", "0", "--Outlets", "4"}
        << QStringList{"Outlets", "0 to 3"};
}

void TestCli::refusedCalculation()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, message);
    // A refusal looks the same with and without --json: status 1, nothing on standard output, the
    // reason on standard error.
    for (const QStringList &mode : {QStringList(), QStringList{"--json"}}) {
        const Run run = calc(mode + args);
        QCOMPARE(run.exitCode, kExitRefused);
        QVERIFY(run.out.isEmpty());
        for (const QString &part : message)
            QVERIFY2(run.err.contains(part.toUtf8()), run.err.constData());
    }
}

void TestCli::refusedRowAmongGoodOnes_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("body");
    // Per output row: empty when calculated, else the parts its Error must hold.
    QTest::addColumn<QList<QStringList>>("errors");
    // What the refused row's input columns show.
    QTest::addColumn<QStringList>("shown");

    // good matches the header used in refusedRowAmongGoodOnes: Bore_mm 120, Speed 1500, OpHours
    // 16, Grease 1, Lubricator 0, PowerSource 1, Outlets 0. Each body puts the bad rows between
    // two good ones.
    const QByteArray good = "120,1500,16,1,0,1,0\n";
    const QStringList ok;
    QTest::newRow("not a number") << QStringList() << good + "120,fast,16,1,0,1,0\n" + good
                                  << QList<QStringList>{ok, {"Speed", "fast", "0 to 10000"}, ok}
                                  << QStringList{"Bore_mm=120", "Speed=fast", "OpHours=16"};
    QTest::newRow("out of the domain") << QStringList() << good + "120,1500,25,1,0,1,0\n" + good
                                       << QList<QStringList>{ok, {"OpHours", "1 to 24"}, ok}
                                       << QStringList{"Speed=1500", "OpHours=25", "Grease=1"};
    // The quoted field "1,5""00" reads as 1,5"00: it stays one field although it holds a comma,
    // and it is refused as a Speed.
    QTest::newRow("quoted text with a comma and a quote")
        << QStringList() << good + "120,\"1,5\"\"00\",16,1,0,1,0\n" + good
        << QList<QStringList>{ok, {"Speed", "0 to 10000"}, ok} << QStringList{"Speed=1,5\"00", "OpHours=16"};
    // An empty field is refused, not taken as the first-start value.
    QTest::newRow("empty field") << QStringList() << good + ",1500,16,1,0,1,0\n" + good
                                 << QList<QStringList>{ok, {"Bore_mm", "0 to 10000"}, ok}
                                 << QStringList{"Bore_mm=", "Speed=1500"};
    // Both bad fields of one row are named in its Error.
    QTest::newRow("two bad fields") << QStringList() << good + "120,1500,0,9,0,1,0\n" + good
                                    << QList<QStringList>{ok, {"OpHours", "Grease", "0 to 6"}, ok}
                                    << QStringList{"OpHours=0", "Grease=9"};
    QTest::newRow("KES with v2") << QStringList{"--method", "v2"} << good + "120,1500,16,1,2,1,0\n" + good
                                 << QList<QStringList>{ok, {"Lubricator", "0 to 1"}, ok}
                                 << QStringList{"Lubricator=2"};
    QTest::newRow("grease 4 with KGS 1000") << QStringList() << good + "120,1500,16,4,5,1,0\n" + good
                                            << QList<QStringList>{ok, {"Grease 4", "Lubricator 5"}, ok}
                                            << QStringList{"Grease=4", "Lubricator=5"};
    // A row with the wrong field count shows no input values, and its Error speaks of fields.
    QTest::newRow("too few fields") << QStringList() << good + "120,1500\n" + good
                                    << QList<QStringList>{ok, {"fields"}, ok}
                                    << QStringList{"Bore_mm=", "Speed=", "D_mm="};
    QTest::newRow("too many fields") << QStringList() << good + "120,1500,16,1,0,1,0,7\n" + good
                                     << QList<QStringList>{ok, {"fields"}, ok}
                                     << QStringList{"Bore_mm=", "Outlets="};
    // The unclosed quote takes in the rest of the input, the last good row included, so two rows
    // come out, not three.
    QTest::newRow("quote never closed")
        << QStringList() << good + "120,1500,16,1,0,1,\"0\n" + good
        << QList<QStringList>{ok, {"quoted field is not closed"}} << QStringList{"Bore_mm="};
    // Numbers as spreadsheets and people write them: only plain whole numbers are taken; anything else
    // is refused, and the row shows the text as it was given.
    QTest::newRow("plus sign") << QStringList() << good + "+120,1500,16,1,0,1,0\n" + good
                               << QList<QStringList>{ok, {"Bore_mm", "\"+120\" is not a whole number"}, ok}
                               << QStringList{"Bore_mm=+120"};
    QTest::newRow("minus sign") << QStringList() << good + "120,-1500,16,1,0,1,0\n" + good
                                << QList<QStringList>{ok, {"Speed", "-1500 is out of range"}, ok}
                                << QStringList{"Speed=-1500", "Bore_mm=120"};
    QTest::newRow("blanks around a number")
        << QStringList() << good + "120, 1500 ,16,1,0,1,0\n" + good
        << QList<QStringList>{ok, {"Speed", "\" 1500 \""}, ok} << QStringList{"Speed= 1500 "};
    QTest::newRow("exponent") << QStringList() << good + "120,1.5e3,16,1,0,1,0\n" + good
                              << QList<QStringList>{ok, {"Speed", "\"1.5e3\""}, ok}
                              << QStringList{"Speed=1.5e3"};
    // Two refused rows between good ones give four rows of output.
    QTest::newRow("thousands separator")
        << QStringList() << good + "120,\"1,500\",16,1,0,1,0\n120,1 500,16,1,0,1,0\n" + good
        << QList<QStringList>{ok, {"Speed", "\"1,500\""}, {"Speed", "\"1 500\""}, ok}
        << QStringList{"OpHours=16"};
    // Found in review: a "%3" in a field was filled with the domain's bounds in the message.
    QTest::newRow("placeholders in a field stay as given")
        << QStringList() << good + "120,%3%4,16,1,0,1,0\n" + good
        << QList<QStringList>{ok, {"\"%3%4\" is not a whole number", "from 0 to 10000"}, ok}
        << QStringList{"Speed=%3%4"};
}

// One bad row refuses that row only: the rest are calculated, the exit status says that one was not.
void TestCli::refusedRowAmongGoodOnes()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, body);
    QFETCH(QList<QStringList>, errors);
    QFETCH(QStringList, shown);

    // Seven columns, the same for every row of the data function.
    const QByteArray header = "Bore_mm,Speed,OpHours,Grease,Lubricator,PowerSource,Outlets\n";
    const Run run = calc(options + QStringList{"--csv", "-"}, header + body);
    // Status 1 because a row was refused, while standard error stays empty: the reasons go into
    // the Error column.
    QCOMPARE(run.exitCode, kExitRefused);
    QVERIFY2(run.err.isEmpty(), run.err.constData());
    const auto table = readTable(run.out);
    QVERIFY2(table, run.out.constData());
    // One output row for each input row, refused rows included.
    QCOMPARE(table->rows.size(), errors.size());
    // The first good line, run alone as its own batch, is the reference that each good row of the
    // mixed run must equal in full.
    const auto alone =
        readTable(calc(options + QStringList{"--csv", "-"}, header + body.first(body.indexOf('\n') + 1)).out);
    QVERIFY(alone);
    for (qsizetype row = 0; row < errors.size(); ++row) {
        if (errors[row].isEmpty()) {
            QCOMPARE(table->rows[row], alone->rows.value(0));
            continue;
        }
        const QString error = table->at(row, "Error");
        for (const QString &part : errors[row])
            QVERIFY2(error.contains(part), qPrintable(error));
        // A refused row has no results: every result column but Error is empty.
        for (const QString &column : kResultColumns.sliced(0, kResultColumns.size() - 1))
            QVERIFY2(table->at(row, column).isEmpty(), qPrintable(column));
        // Its input columns hold the text as it was given, not a first-start value.
        for (const QString &field : shown)
            QCOMPARE(table->at(row, field.section(u'=', 0, 0)), field.section(u'=', 1));
    }
}

// A field of 100 MB and a record of thousands of fields are refused like any other bad row, without the
// reader holding them: the rows around them are calculated and the output stays small.
// The Designation column: repeated first, an unknown designation is its row's Error, an empty one leaves
// the row to its fields, and the other rows are calculated.
void TestCli::designationColumn()
{
    // Five rows: a known designation, an unknown one, none at all, one with its own width, and one
    // with codes only partly understood. The unknown one makes the status 1.
    const Run run = calc({"--csv", "-"}, "Speed,Designation,B_mm\n1500,6215,\n1500,R8,\n1500,,46\n"
                                         "1000,22208 E/C3,25\n1500,6205-2RSH/C3GJN,\n");
    QCOMPARE(run.exitCode, kExitRefused);
    const auto table = readTable(run.out);
    QVERIFY(table);
    // With a Designation column the output starts with it, then the four columns of what was made
    // of it, then the inputs.
    QCOMPARE(table->header.first(), QStringLiteral("Designation"));
    QCOMPARE(table->header.mid(1, 4), (QStringList{"Recognised", "Family", "Understood", "NotRecognised"}));
    QCOMPARE(table->header.mid(5, kInputColumns.size()), kInputColumns);
    QCOMPARE(table->rows.size(), 5);
    QCOMPARE(table->at(0, "Designation"), QStringLiteral("6215"));
    // 6215 gives d 75 and B 25.
    QCOMPARE(table->at(0, "Bore_mm"), QStringLiteral("75"));
    QCOMPARE(table->at(0, "B_mm"), QStringLiteral("25"));
    QCOMPARE(table->at(0, "Error"), QString());
    QVERIFY(!table->at(0, "Tf").isEmpty());
    QCOMPARE(table->at(1, "Designation"), QStringLiteral("R8"));
    QVERIFY2(table->at(1, "Error").contains("not in the table"), qPrintable(table->at(1, "Error")));
    QCOMPARE(table->at(1, "Tf"), QString());
    // A refused designation filled no dimension: its cells stay empty rather than show first-start values.
    for (const char *column : {"Bore_mm", "D_mm", "B_mm", "Type", "Recognised", "Family"})
        QCOMPARE(table->at(1, column), QString());
    QCOMPARE(table->at(1, "Speed"), QStringLiteral("1500"));
    QCOMPARE(table->at(2, "Bore_mm"), QStringLiteral("100")); // no designation: first-start values
    QCOMPARE(table->at(2, "B_mm"), QStringLiteral("46"));
    // 22208 E/C3 gives 40 by 80, and the row's own B_mm 25 is kept.
    QCOMPARE(table->at(3, "Bore_mm"), QStringLiteral("40"));
    QCOMPARE(table->at(3, "D_mm"), QStringLiteral("80"));
    QCOMPARE(table->at(3, "B_mm"), QStringLiteral("25")); // the row's own width wins
    QCOMPARE(table->at(3, "Error"), QString());
    QCOMPARE(table->at(3, "Recognised"), QStringLiteral("22208"));
    QCOMPARE(table->at(3, "Family"), QStringLiteral("SphericalRoller"));
    QCOMPARE(table->at(3, "Understood"), QStringLiteral("E C3"));
    // Of 6205-2RSH/C3GJN, 6205 is recognised, 2RSH and C3 are understood and GJN is not
    // recognised; d comes from 6205 as 25.
    QCOMPARE(table->at(4, "Recognised"), QStringLiteral("6205"));
    QCOMPARE(table->at(4, "Understood"), QStringLiteral("2RSH C3"));
    QCOMPARE(table->at(4, "NotRecognised"), QStringLiteral("GJN"));
    QCOMPARE(table->at(4, "Bore_mm"), QStringLiteral("25"));
}

// --json says what was understood of a designation: the bearing, its family, each prefix and suffix
// understood with its meaning, and what was not recognised.
void TestCli::designationUnderstood()
{
    // The JSON repeats the designation text, lists the understood codes in order with a meaning
    // each, and puts the rest under NotRecognised.
    const Run run = calc({"--json", "--Designation", "6205-2RSH/C3GJN"});
    QCOMPARE(run.exitCode, 0);
    const QJsonObject designation = readJson(run.out)["Designation"].toObject();
    QCOMPARE(designation["Text"].toString(), QStringLiteral("6205-2RSH/C3GJN"));
    QCOMPARE(designation["Recognised"].toString(), QStringLiteral("6205"));
    QCOMPARE(designation["Family"].toString(), QStringLiteral("DeepGrooveBall"));
    const QJsonArray understood = designation["Understood"].toArray();
    QCOMPARE(understood.size(), 2);
    QCOMPARE(understood[0].toObject()["Code"].toString(), QStringLiteral("2RSH"));
    QVERIFY(!understood[0].toObject()["Meaning"].toString().isEmpty());
    QCOMPARE(understood[1].toObject()["Code"].toString(), QStringLiteral("C3"));
    QCOMPARE(designation["NotRecognised"].toArray(), QJsonArray{QStringLiteral("GJN")});
    // Without a designation the result carries none.
    QVERIFY(!readJson(calc({"--json"}).out).contains(QStringLiteral("Designation")));
}

// Record numbers count the header as record 1, so the first overlong data row is record 3.
void TestCli::overlongFieldAndRecord()
{
    // Row 1 is good. Row 2 holds a Speed of 104,857,600 digits. Row 3 holds a quoted field of as
    // many quote characters. Row 4 is 5000 commas, so 5001 empty fields. Row 5 is good again.
    QByteArray input = "Speed,OpHours\n1500,16\n";
    input += QByteArray(100 << 20, '1') + ",16\n";
    input += "\"" + QByteArray(100 << 20, '"') + "\",16\n";
    input += QByteArray(5000, ',') + "\n";
    input += "1500,16\n";
    const Run run = calc({"--csv", "-"}, input);
    QCOMPARE(run.exitCode, kExitRefused);
    // The output must stay below 1 MiB, so no overlong field is echoed in full.
    QVERIFY(run.out.size() < (1 << 20));
    const auto table = readTable(run.out);
    QVERIFY2(table, run.out.left(2000).constData());
    QCOMPARE(table->rows.size(), 5);
    QCOMPARE(table->at(1, "Error"), "record 3: field 1 (Speed) is longer than 65536 bytes");
    QCOMPARE(table->at(2, "Error"), "record 4: field 1 (Speed) is longer than 65536 bytes");
    // 5000 commas make 5001 fields against the header's 2.
    QCOMPARE(table->at(3, "Error"), "record 5 has 5001 fields, the header 2");
    // Rows 0 and 4 come from the same good input and must give the same calculated row.
    for (qsizetype row : {0, 4}) {
        QCOMPARE(table->at(row, "Error"), QString());
        QCOMPARE(table->rows[row], table->rows[0]);
    }
}

void TestCli::notesAreOneQuotedField_data()
{
    QTest::addColumn<QByteArray>("languageFile"); // empty: the one beside the program
    // fields are given as options for the JSON run and as a one-row CSV for the batch.
    QTest::addColumn<QStringList>("fields");
    // KES 125 below its range at 50 rpm: two status lines, one with a comma, the blank line and the
    // speed note; with the KES 250 in the cold also the ambient note and its degree sign.
    QTest::newRow("several lines and commas") << QByteArray() << QStringList{"Lubricator=2", "Speed=50"};
    QTest::newRow("non-ASCII") << QByteArray() << QStringList{"Lubricator=3", "Ambient=0", "Speed=50"};
    // Keys missing from a language file show as the key in quotes.
    QTest::newRow("quotes") << QByteArray("strGram=g\nstrNote2_3=Set the %s to %s, \"longest\".\n")
                            << QStringList{"Lubricator=2", "Speed=50"};
}

void TestCli::notesAreOneQuotedField()
{
    QFETCH(QByteArray, languageFile);
    QFETCH(QStringList, fields);
    QStringList options;
    // The temporary folder lives to the end of the function, so the language file stays for both
    // runs.
    QTemporaryDir dir;
    if (!languageFile.isEmpty()) {
        QFile file(dir.filePath("test.sil"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(languageFile);
        file.close();
        options << "--language-file" << file.fileName();
    }

    const Run single = calc(options + QStringList{"--json"} + asOptions(fields));
    QCOMPARE(single.exitCode, 0);
    QStringList notes;
    for (const QJsonValue &note : readJson(single.out)["Notes"].toArray())
        notes << note.toString();
    // At least three notes, so joining them really puts line ends into the field.
    QVERIFY2(notes.size() >= 3, qPrintable(notes.join('\n')));
    const QString joined = notes.join(u'\n');

    const Run batch = calc(options + QStringList{"--csv", "-"}, asCsv(fields));
    QCOMPARE(batch.exitCode, 0);
    // The CSV form of the notes: joined by LF, each quote doubled, the whole in quotes. It must
    // sit between two commas, as one field in the middle of the row.
    const QByteArray quoted = '"' + joined.toUtf8().replace("\"", "\"\"") + '"';
    QVERIFY2(batch.out.contains(',' + quoted + ','), batch.out.constData());
    const auto table = readTable(batch.out);
    QVERIFY(table);
    QCOMPARE(table->rows.size(), 1);
    // The parser must also read the field back as the same text.
    QCOMPARE(table->at(0, "Notes"), joined);
}

void TestCli::inputEncodings_data()
{
    QTest::addColumn<QByteArray>("input");
    // input holds the batch bytes; viaFile gives them as a file path instead of on standard input.
    QTest::addColumn<bool>("viaFile");
    // The UTF-8 byte order mark, which must not end up in the first column's name.
    const QByteArray bom = "\xEF\xBB\xBF";
    QTest::newRow("LF") << QByteArray("Speed,Lubricator\n50,0\n1500,3\n") << false;
    QTest::newRow("CRLF") << QByteArray("Speed,Lubricator\r\n50,0\r\n1500,3\r\n") << false;
    QTest::newRow("BOM, LF") << bom + "Speed,Lubricator\n50,0\n1500,3\n" << false;
    QTest::newRow("BOM, CRLF") << bom + "Speed,Lubricator\r\n50,0\r\n1500,3\r\n" << false;
    // The last row is read even without a line end.
    QTest::newRow("no line end at the end") << bom + "Speed,Lubricator\r\n50,0\r\n1500,3" << false;
    // A quoted header and quoted values read as the plain ones do.
    QTest::newRow("quoted values and header")
        << QByteArray("\"Speed\",Lubricator\n\"50\",0\n1500,\"3\"\n") << false;
    // Blank lines, with LF or CRLF, are skipped rather than read as rows.
    QTest::newRow("blank lines") << QByteArray("Speed,Lubricator\n\n50,0\r\n\r\n1500,3\n\n") << false;
    QTest::newRow("file, BOM, CRLF") << bom + "Speed,Lubricator\r\n50,0\r\n1500,3\r\n" << true;
}

// However the file is encoded and whichever way it arrives, the output is that of plain LF rows.
void TestCli::inputEncodings()
{
    QFETCH(QByteArray, input);
    QFETCH(bool, viaFile);
    // The reference: plain LF rows on standard input, first checked for its own values.
    const Run plain = calc({"--csv", "-"}, "Speed,Lubricator\n50,0\n1500,3\n");
    QCOMPARE(plain.exitCode, 0);
    const auto table = readTable(plain.out);
    QVERIFY(table);
    QCOMPARE(table->rows.size(), 2);
    QCOMPARE(table->at(0, "Speed"), "50");
    QCOMPARE(table->at(1, "Lubricator"), "3");

    Run run;
    if (viaFile) {
        QTemporaryDir dir;
        QFile file(dir.filePath("rows.csv"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(input);
        file.close();
        run = calc({"--csv", file.fileName()});
    } else {
        run = calc({"--csv", "-"}, input);
    }
    QCOMPARE(run.exitCode, 0);
    // The output must be byte for byte the same as the reference's, whatever the encoding or the
    // way in.
    QCOMPARE(run.out, plain.out);
}

void TestCli::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("message");
    const QByteArray rows = "Speed\n1500\n";
    // The unknown header name is told in the message.
    QTest::newRow("unknown column") << QStringList{"--csv", "-"} << QByteArray("Speed,Colour\n1500,red\n")
                                    << "Colour";
    QTest::newRow("empty column name")
        << QStringList{"--csv", "-"} << QByteArray("Speed,\n1500,\n") << "column";
    // Empty input has no header.
    QTest::newRow("no header") << QStringList{"--csv", "-"} << QByteArray() << "header";
    // Found in review: two bytes of a mark were taken for a mark and the input read as empty.
    QTest::newRow("start of a mark only")
        << QStringList{"--csv", "-"} << QByteArray("\xef\xbb") << "unknown column";
    QTest::newRow("missing file") << QStringList{"--csv", "no-such-file.csv"} << QByteArray()
                                  << "no-such-file.csv";
    // "." names a folder, which cannot be read as a file.
    QTest::newRow("a folder") << QStringList{"--csv", "."} << QByteArray() << "reading";
    // A batch takes no single-field options beside it.
    QTest::newRow("fields beside a batch") << QStringList{"--csv", "-", "--Speed", "1500"} << rows << "--csv";
    QTest::newRow("unknown method") << QStringList{"--method", "v3"} << QByteArray() << "v3";
    QTest::newRow("unknown units") << QStringList{"--units", "metric"} << QByteArray() << "metric";
    QTest::newRow("unknown option") << QStringList{"--colour", "red"} << QByteArray() << "--colour";
    QTest::newRow("option without value") << QStringList{"--Speed"} << QByteArray() << "--Speed";
    QTest::newRow("stray argument") << QStringList{"1500"} << QByteArray() << "1500";
    QTest::newRow("unknown language") << QStringList{"--language", "Klingon"} << QByteArray() << "Klingon";
    QTest::newRow("missing language file")
        << QStringList{"--language-file", "no-such.sil"} << QByteArray() << "no-such.sil";
    QTest::newRow("sheets without a batch") << QStringList{"--sheets", "out"} << QByteArray() << "--sheets";
    QTest::newRow("one sheet for a batch")
        << QStringList{"--csv", "-", "--sheet", "x.pdf"} << rows << "--sheets";
    QTest::newRow("import without a register")
        << QStringList{"--import", "points.csv"} << QByteArray() << "--register";
    // --due, --import and --export exclude each other.
    QTest::newRow("import and export at once")
        << QStringList{"--register", "r.db", "--import", "a.csv", "--export", "b.csv"} << QByteArray()
        << "one of --due, --import, --export";
    QTest::newRow("route and demand at once")
        << QStringList{"--register", "r.db", "--route", "7", "--demand", "12"} << QByteArray()
        << "one at a time";
    QTest::newRow("a PDF without a route")
        << QStringList{"--register", "r.db", "--demand", "12", "--pdf", "x.pdf"} << QByteArray() << "--pdf";
    QTest::newRow("labels of no known format")
        << QStringList{"--register", "r.db", "--labels", "x.pdf", "--format", "a5"} << QByteArray() << "a5";
    // Months start at 1.
    QTest::newRow("demand for no month")
        << QStringList{"--register", "r.db", "--demand", "0"} << QByteArray() << "--demand";
    QTest::newRow("route without a register") << QStringList{"--route", "7"} << QByteArray() << "--register";
    QTest::newRow("import from a missing file")
        << QStringList{"--register", "r.db", "--import", "no-such-file.csv"} << QByteArray()
        << "no-such-file.csv";
    QTest::newRow("export of a missing register")
        << QStringList{"--register", "no-such.db", "--export", "out.csv"} << QByteArray() << "no-such.db";
}

void TestCli::usageErrors()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(QString, message);
    const Run run = calc(args, input);
    // Every usage error ends with status 2, nothing on standard output and the message part on
    // standard error.
    QCOMPARE(run.exitCode, kExitUsage);
    QVERIFY2(run.out.isEmpty(), run.out.constData());
    QVERIFY2(run.err.contains(message.toUtf8()), run.err.constData());
}

// How the words are read: an option spelt as listed (an input's name in any letter case) and then its
// value, whatever that looks like; the first word that cannot be taken is the one told, and --help is
// answered only where it is met before any.
void TestCli::wordsReadInOrder_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("err");
    // A usage error's standard error: the message after the program name, then a line pointing to
    // --help. Refused values, with status 1, have only the first line.
    const auto usage = [](const char *message) {
        return "relubra-calc: " + QByteArray(message) + "\nTry relubra-calc --help.\n";
    };
    // --Speed=1500 is taken as one option name, not split at '='.
    QTest::newRow("name=value is not an option")
        << QStringList{"--Speed=1500", "--json"} << kExitUsage << usage("unknown option --Speed=1500");
    // An unknown option as the last word is reported as needing a value.
    QTest::newRow("an unknown option last wants a value")
        << QStringList{"--colour"} << kExitUsage << usage("--colour needs a value");
    // Only a double dash starts an option; -v2 and /v2 are stray words.
    QTest::newRow("a single dash") << QStringList{"-v2"} << kExitUsage
                                   << usage("unexpected argument \"-v2\"");
    QTest::newRow("a slash") << QStringList{"/v2"} << kExitUsage << usage("unexpected argument \"/v2\"");
    QTest::newRow("a double dash alone")
        << QStringList{"--", "--json"} << kExitUsage << usage("unknown option --");
    // Switches and options other than inputs must be spelt exactly; only input names ignore letter
    // case.
    QTest::newRow("a switch in another letter case")
        << QStringList{"--JSON", "--json"} << kExitUsage << usage("unknown option --JSON");
    QTest::newRow("an option other than an input in another letter case")
        << QStringList{"--CSV", "-"} << kExitUsage << usage("unknown option --CSV");
    // After an input's name the next word is its value whatever it looks like, so --help here is a
    // refused Speed with status 1.
    QTest::newRow("--help as a field's value")
        << QStringList{"--speed", "--help"} << kExitRefused
        << QByteArray(
               "relubra-calc: Speed: \"--help\" is not a whole number; allowed are whole numbers from 0 "
               "to 10000\n");
    // Here and in the next row the same two problems come in both orders, and whichever comes
    // first is the one told.
    QTest::newRow("a refused value before an unknown option")
        << QStringList{"--method", "v3", "--colour", "red"} << kExitUsage
        << usage("--method is standard or v2, not \"v3\"");
    QTest::newRow("an unknown option before a refused value")
        << QStringList{"--colour", "red", "--method", "v3"} << kExitUsage << usage("unknown option --colour");
    QTest::newRow("a refused value before --help") << QStringList{"--units", "metric", "--help"} << kExitUsage
                                                   << usage("--units is si or imperial, not \"metric\"");
    // --help as the first word answers with status 0 and nothing on standard error, whatever
    // follows it.
    QTest::newRow("--help before a refused value")
        << QStringList{"--help", "--units", "metric"} << 0 << QByteArray();
    // Repeated options are read in order, and the first refused value is the one told.
    QTest::newRow("the first of a repeated option refused")
        << QStringList{"--due", "soon", "--due", "5"} << kExitUsage
        << usage("--due is a number of days from 0 to 36500, not \"soon\"");
    // Days range from 0 to 36500 and months from 1 to 120; 36501 days and 0 months are refused.
    QTest::newRow("days past the range")
        << QStringList{"--route", "36501"} << kExitUsage
        << usage("--route is a number of days from 0 to 36500, not \"36501\"");
    QTest::newRow("months below the range")
        << QStringList{"--demand", "0"} << kExitUsage
        << usage("--demand is a number of months from 1 to 120, not \"0\"");
    // Of two bad fields only the first, OpHours, is told.
    QTest::newRow("the first of two bad fields")
        << QStringList{"--OpHours", "25", "--Speed", "fast"} << kExitRefused
        << QByteArray("relubra-calc: OpHours: 25 is out of range; allowed are whole numbers from 1 to 24\n");
}

void TestCli::wordsReadInOrder()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, err);
    const Run run = calc(args);
    QCOMPARE(run.exitCode, exitCode);
    // Standard error must equal the expected bytes exactly.
    QCOMPARE(run.err, err);
    // Standard output is empty exactly when the status is not 0.
    QCOMPARE(run.out.isEmpty(), exitCode != 0);
}

void TestCli::failedWriteIsAnError_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    // A batch of 3000 rows with Lubricator 0 to 5 in turn, so that much output is written.
    QByteArray many = "Speed,Lubricator\n";
    for (int row = 0; row < 3000; ++row)
        many += "1500," + QByteArray::number(row % 6) + '\n';
    QTest::newRow("one bearing") << QStringList() << QByteArray();
    QTest::newRow("a few rows") << QStringList{"--csv", "-"} << QByteArray("Speed\n1500\n");
    QTest::newRow("many rows") << QStringList{"--csv", "-"} << many;
}

// Output that never arrived is no success, however much of it there was.
void TestCli::failedWriteIsAnError()
{
    // /dev/full fails every write for lack of space; where it does not exist the test is skipped.
    if (!QFile::exists("/dev/full"))
        QSKIP("needs /dev/full");
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    const Run run = calc(args, input, "/dev/full");
    // The failed write makes status 2, with a message about writing.
    QCOMPARE(run.exitCode, kExitUsage);
    QVERIFY2(run.err.contains("writing"), run.err.constData());
}

void TestCli::helpAndVersion()
{
    // --help exits with 0 and lists every input and result column and each option named below.
    const Run help = calc({"--help"});
    QCOMPARE(help.exitCode, 0);
    for (const QString &name : kInputColumns + kResultColumns)
        QVERIFY2(help.out.contains(name.toUtf8()), qPrintable(name));
    for (const char *option : {"--method", "--units", "--language", "--language-file", "--json", "--csv",
                               "--register", "--import", "--export"})
        QVERIFY2(help.out.contains(option), option);

    const Run version = calc({"--version"});
    QCOMPARE(version.exitCode, 0);
    // --version prints programTitle(): the name, a space and the version text.
    QCOMPARE(QString::fromUtf8(version.out).trimmed(), programTitle());
}

// The text of a PDF file, its blanks and line ends run together; empty when it cannot be read.
QString pdfText(const QString &path)
{
    QProcess process;
    // pdftotext writes the text to standard output when its output file is "-".
    process.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    // Waits up to 60 s; a failed or hung run gives an empty text, which fails every contains
    // check.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

// Without a display: the sheet still comes, drawn off screen.
void TestCli::sheetOfOneBearing()
{
    // The process is started directly rather than through calc, so the display variables can be
    // removed from its environment.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("6215-KGS60.pdf"));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without these variables no display is found, and the sheet must still be drawn.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(RELUBRA_CALC), asOptions(kWorkedExample)
                                                    << QStringLiteral("--sheet") << path);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    // Standard output still holds the text result beside the sheet.
    QVERIFY(process.readAllStandardOutput().contains("2800 hrs")); // the text output as before
    QVERIFY2(process.readAllStandardError().isEmpty(), "nothing on standard error");
    const QString text = pdfText(path);
    for (const char *expected :
         {"Calculation sheet", "2800 hrs", "2200 hrs", "41.0 g", "0.45 g/day", "KGS 60"})
        QVERIFY2(text.contains(QLatin1String(expected)), expected);

    // A designation names the bearing on its sheet, unless a field given beside it changed d, D or B.
    const QString named = folder.filePath(QStringLiteral("6215.pdf"));
    QCOMPARE(calc({"--Designation", "6215", "--sheet", named}).exitCode, 0);
    QVERIFY(pdfText(named).contains(QLatin1String("6215")));
    // Bore_mm 76 changes the bore of the 6215, so its sheet names no designation.
    QCOMPARE(calc({"--Designation", "6215", "--Bore_mm", "76", "--sheet", named}).exitCode, 0);
    QVERIFY(!pdfText(named).contains(QLatin1String("Designation")));

    const Run unwritable = calc(asOptions(kWorkedExample) << QStringLiteral("--sheet")
                                                          << folder.filePath(QStringLiteral("none/x.pdf")));
    // A sheet path inside a folder that does not exist gives status 2, with the path in the
    // message.
    QCOMPARE(unwritable.exitCode, kExitUsage);
    QVERIFY(unwritable.err.contains("none/x.pdf"));
}

// One sheet per calculated row, named after its tag or its number; a refused row gets none. A tag cannot
// lead the file out of the folder, and two rows of one tag keep both sheets.
void TestCli::sheetsOfABatch()
{
    QTemporaryDir folder;
    const QString sheets = folder.filePath(QStringLiteral("sheets"));
    // Five rows: a tag, no tag, a refused Speed, a tag holding a path, and the first tag again.
    const QByteArray input = "Tag,Speed,Lubricator\n"
                             "P-101,1500,1\n"
                             ",1500,2\n"
                             "P-103,fast,1\n"
                             "../escape,3000,3\n"
                             "P-101,1000,5\n";
    const Run run = calc({"--csv", "-", "--sheets", sheets}, input);
    // Status 1 for the refused P-103.
    QCOMPARE(run.exitCode, kExitRefused);
    QVERIFY2(run.err.isEmpty(), run.err.constData()); // no progress where standard error is no terminal
    const auto table = readTable(run.out);
    QVERIFY(table);
    QCOMPARE(table->header, QStringList{"Tag"} + kInputColumns + kResultColumns);
    QCOMPARE(table->rows.size(), 5);
    // Row 2, P-103, is the refused one.
    QVERIFY(!table->at(2, "Error").isEmpty());
    // Each result names its point, a refused row too.
    for (const auto &[row, tag] :
         {std::pair{0, "P-101"}, {1, ""}, {2, "P-103"}, {3, "../escape"}, {4, "P-101"}})
        QCOMPARE(table->at(row, "Tag"), QString::fromUtf8(tag));

    QStringList written = QDir(sheets).entryList(QDir::Files, QDir::Name);
    // Sorted names: the untagged row is named after its number 2, the repeated P-101 after its row
    // number 5 as P-101-5, and the path tag is cut to _escape. P-103 gets no sheet.
    QCOMPARE(written, (QStringList{"2.pdf", "P-101-5.pdf", "P-101.pdf", "_escape.pdf"}));
    // Nothing is written beside the sheets folder, only into it.
    QVERIFY(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    // Each sheet belongs to its own row: the lubricator named on it is the one that row chose.
    QVERIFY(pdfText(QDir(sheets).filePath("P-101.pdf")).contains("KGS 125"));
    QVERIFY(pdfText(QDir(sheets).filePath("2.pdf")).contains("KES 125"));
    QVERIFY(pdfText(QDir(sheets).filePath("P-101-5.pdf")).contains("KGS 1000"));
}

// Names from tags never replace a sheet of the same run, never write through a link the folder holds, and
// keep within the byte limit of a file name however wide the tag's characters are.
void TestCli::sheetNamesOfABatch()
{
    QTemporaryDir folder;
    const QDir sheets(folder.filePath(QStringLiteral("sheets")));
    // The sheets folder exists beforehand, so a link can be placed in it.
    QVERIFY(QDir().mkpath(sheets.path()));
    const QString outside = folder.filePath(QStringLiteral("outside.txt"));
    QFile file(outside);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("keep") == 4);
    file.close();
    // victim.pdf in the sheets folder is a link to a file outside it, which a sheet for the tag
    // "victim" would write through.
    QVERIFY(QFile::link(outside, sheets.filePath(QStringLiteral("victim.pdf"))));

    const QString wide = QString(90, QChar(0x3042)); // 270 bytes in UTF-8
    // x-3 takes x-3.pdf first and the first x gets x.pdf. The second x, in row 3, would be x-3;
    // that name is taken, so it gets x-3-2. victim meets the link, and the wide tag must be cut.
    const QByteArray input = "Tag,Lubricator\n"
                             "x-3,1\n"
                             "x,2\n"
                             "x,3\n"
                             "victim,1\n" +
                             wide.toUtf8() + ",1\n";
    const Run run = calc({"--csv", "-", "--sheets", sheets.path()}, input);
    QCOMPARE(run.exitCode, kExitUsage); // the sheet refused at the link
    // Refusing the sheet at the link makes the run's status 2, while the other sheets are still
    // written.
    QVERIFY2(run.err.contains("victim.pdf"), run.err.constData());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file behind the link is unchanged.
    QCOMPARE(file.readAll(), QByteArray("keep"));
    QVERIFY(pdfText(sheets.filePath("x-3.pdf")).contains("KGS 125"));
    QVERIFY(pdfText(sheets.filePath("x.pdf")).contains("KES 125"));
    QVERIFY(pdfText(sheets.filePath("x-3-2.pdf")).contains("KES 250"));
    // Exactly one file starts with the tag's first ten characters, and its name is at most 255
    // bytes in UTF-8.
    const QStringList wideSheets = sheets.entryList({QString(wide.left(10)) + u'*'}, QDir::Files);
    QCOMPARE(wideSheets.size(), 1);
    QVERIFY(wideSheets.first().toUtf8().size() <= 255);
}

// What the register window exchanges, from the command line: into a register that is made by the import,
// out again, and the export back in unchanged.
void TestCli::registerRoundTrip()
{
    QTemporaryDir dir;
    const QString db = dir.filePath("relubra.db"), in = dir.filePath("in.csv"), out = dir.filePath("out.csv");
    // Two points: P-1 with a note that carries its own quotes and a comma, and P-2 with another
    // lubricator and a 250 ml cartridge.
    QVERIFY(writeFile(in, pointsCsv({registerPoint("P-1", {"Notes=\"two, with a comma\""}),
                                     registerPoint("P-2", {"Lubricator=4", "Cartridge_ml=250"})})));
    // The register file does not exist yet; the import creates it.
    Run run = calc({"--register", db, "--import", in});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, "2 points imported\n");

    run = calc({"--register", db, "--export", out});
    QCOMPARE(run.exitCode, 0);
    const QByteArray first = fileBytes(out);
    // The export starts with the columns that name the point, then the inputs.
    QVERIFY(first.startsWith("Tag,Area,Machine,Designation,Bore_mm,"));
    QCOMPARE(exportedField(first, "P-2", "Cartridge_ml"), "250");
    // Importing the export back still reports two points, and a second export is byte-identical,
    // so nothing was added twice.
    run = calc({"--register", db, "--import", out});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, "2 points imported\n"); // into a register there is: stored as they are read
    QCOMPARE(exported(db, dir.path()), first);

    // Set in January 2024 for months: overdue today.
    run = calc({"--register", db, "--due", "0"});
    QCOMPARE(run.exitCode, 0);
    // P-1, with its old set date, shows in the due list even with 0 days ahead.
    QVERIFY2(run.out.contains("\nP-1,"), run.out.constData());

    // A file that cannot be written leaves no part of itself behind and is an error.
    run = calc({"--register", db, "--export", dir.filePath("no-such-folder/out.csv")});
    // Writing into a folder that does not exist gives status 2 and a message naming the folder.
    QCOMPARE(run.exitCode, kExitUsage);
    QVERIFY2(run.err.contains("no-such-folder"), run.err.constData());
}

// The round from the register: the route as CSV and PDF, the labels of one area, the demand.
void TestCli::roundOfTheRegister()
{
    QTemporaryDir dir;
    const QString db = dir.filePath("relubra.db"), in = dir.filePath("in.csv");
    // Four points: P-2 and P-3 in Boiler house, P-1 and P-4 in Hall 2, with P-4 set today.
    QVERIFY(writeFile(
        in, pointsCsv({registerPoint("P-1"), registerPoint("P-2", {"Area=Boiler house"}),
                       registerPoint("P-3", {"Area=Boiler house", "Machine=Feed pump"}),
                       registerPoint("P-4", {"SetDate=" + QDate::currentDate().toString(Qt::ISODate)})})));
    QCOMPARE(calc({"--register", db, "--import", in}).exitCode, 0);

    // Set in January 2024: overdue; P-4 set today is not due within a week.
    Run run = calc({"--register", db, "--route", "7"});
    QCOMPARE(run.exitCode, 0);
    // The route is CSV with CRLF line ends: a header and three due points, since P-4 is not due
    // within 7 days.
    const QStringList lines = QString::fromUtf8(run.out).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0], "Area,Tag,Machine,Task,Due,Overdue,Done,Who,When");
    // Points are sorted by area, then tag. A task holding a comma is quoted, the overdue flag is
    // 1, and the last three columns are empty.
    QCOMPARE(lines[1], "Boiler house,P-2,Fan,\"Replace KGS 60, set 4\",2024-05-15,1,,,");
    QVERIFY(lines[2].startsWith("Boiler house,P-3,Feed pump,"));
    QVERIFY(lines[3].startsWith("Hall 2,P-1,Fan,"));
    QVERIFY(lines[3].endsWith(",1,,,"));

    const QString pdf = dir.filePath("route.pdf");
    run = calc({"--register", db, "--route", "7", "--pdf", pdf});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.isEmpty());
    // With --pdf nothing goes to standard output, and the route has one page per area, in the same
    // order as the CSV.
    const QStringList pages = pdfPages(pdf);
    QCOMPARE(pages.size(), 2);
    QVERIFY(pages[0].contains("Boiler house") && pages[0].contains("P-3") && !pages[0].contains("P-1"));
    QVERIFY(pages[1].contains("Hall 2") && pages[1].contains("P-1") && !pages[1].contains("P-4"));

    const QString labels = dir.filePath("labels.pdf");
    // Labels for the area "hall 2" match Hall 2 in any letter case and include P-4, which is not
    // due; they fit one Letter page.
    run = calc({"--register", db, "--labels", labels, "--format", "letter", "--area", "hall 2"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(pdfPageCount(labels), 1);
    const QString text = pdfPages(labels).join(u' ');
    QVERIFY(text.contains("P-1") && text.contains("P-4") && !text.contains("P-2"));
    // An area with no points gives status 2 and a message naming it.
    run = calc({"--register", db, "--labels", labels, "--area", "Roof"});
    QCOMPARE(run.exitCode, kExitUsage);
    QVERIFY2(run.err.contains("Roof"), run.err.constData());

    run = calc({"--register", db, "--demand", "3"});
    QCOMPARE(run.exitCode, 0);
    // The demand header: Model, Grease, Unit, then the current month as yyyy-MM.
    const QDate month(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    QVERIFY2(run.out.startsWith("Model,Grease,Unit," + month.toString("yyyy-MM").toUtf8() + ","),
             run.out.constData());
    QVERIFY2(run.out.contains("\r\nKGS 60,"), run.out.constData());
}

// A gun point imported from a file is stored with its shots: the route and the demand read them back
// from the register rather than calculating every point again.
void TestCli::roundOfGunPoints()
{
    QTemporaryDir dir;
    const QString db = dir.filePath("relubra.db"), in = dir.filePath("in.csv");
    // G-1 has grams per stroke and so is a gun point; G-2's empty value leaves it a lubricator
    // point.
    QVERIFY(writeFile(in, pointsCsv({registerPoint("G-1", {"Area=Crusher", "Gun_g_per_stroke=1.5"}),
                                     registerPoint("G-2", {"Area=Crusher", "Gun_g_per_stroke="})})));
    QCOMPARE(calc({"--register", db, "--import", in}).exitCode, 0);

    Run run = calc({"--register", db, "--route", "7"});
    QCOMPARE(run.exitCode, 0);
    const QStringList lines = QString::fromUtf8(run.out).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // A header line and two points.
    QCOMPARE(lines.size(), 3);
    // The gun point's task begins with a whole number of shots, at least 1 and with no leading
    // zero.
    QVERIFY2(
        QRegularExpression(QStringLiteral("^Crusher,G-1,Fan,[1-9][0-9]* shots ")).match(lines[1]).hasMatch(),
        qPrintable(lines[1]));
    QVERIFY2(lines[2].startsWith("Crusher,G-2,Fan,\"Replace "), qPrintable(lines[2]));

    run = calc({"--register", db, "--demand", "2"});
    QCOMPARE(run.exitCode, 0);
    // The demand lists the grease gun as a model of its own.
    QVERIFY2(run.out.contains("\r\ngrease gun,"), run.out.constData());
}

// Found in use: a file of only Tag and Speed reset a stored point to first-start values set today, and
// an overdue point left the due list. A point's columns are all needed; what the file leaves out of
// the rest stays as the register has it.
void TestCli::partialImportKeepsThePoint()
{
    QTemporaryDir dir;
    const QString db = dir.filePath("relubra.db"), in = dir.filePath("in.csv");
    // P-012 with a designation that fits 100 by 180 by 46.
    QVERIFY(writeFile(in, pointsCsv({registerPoint(
                              "P-012", {"Designation=22220 E", "Bore_mm=100", "D_mm=180", "B_mm=46"})})));
    QCOMPARE(calc({"--register", db, "--import", in}).exitCode, 0);
    const QByteArray before = exported(db, dir.path());

    // A file with only Tag and Speed is refused as a whole, the message names the missing columns,
    // and the register stays unchanged.
    QVERIFY(writeFile(in, "Tag,Speed\nP-012,600\n"));
    Run run = calc({"--register", db, "--import", in});
    QCOMPARE(run.exitCode, kExitRefused);
    for (const char *column : {"Bore_mm", "OpHours", "RotOR", "Units", "Method"})
        QVERIFY2(run.err.contains(column), run.err.constData());
    QVERIFY(!run.out.contains("imported"));
    QCOMPARE(exported(db, dir.path()), before);

    // The same tag in lower case, six optional columns left out and Speed 1800. It is matched to
    // the stored P-012, whose left-out values stay, and it is exported under the new spelling.
    QVERIFY(writeFile(in, pointsCsv({registerPoint("p-012", {"Area", "Machine", "Designation", "Cartridge_ml",
                                                             "SetDate", "Notes", "Speed=1800"})})));
    run = calc({"--register", db, "--import", in});
    QCOMPARE(run.exitCode, 0);
    const QByteArray after = exported(db, dir.path());
    QCOMPARE(exportedField(after, "p-012", "Speed"), "1800");
    QCOMPARE(exportedField(after, "p-012", "Area"), "Hall 2");
    QCOMPARE(exportedField(after, "p-012", "Machine"), "Fan");
    QCOMPARE(exportedField(after, "p-012", "Designation"), "22220 E");
    QCOMPARE(exportedField(after, "p-012", "Notes"), "first");
    QCOMPARE(exportedField(after, "p-012", "SetDate"), "2024-01-15");
    // The kept old set date keeps the point on the due list.
    QVERIFY(calc({"--register", db, "--due", "0"}).out.contains("\np-012,"));

    // An empty cell of a column the file has is no date either: the set date stays.
    QVERIFY(writeFile(in, pointsCsv({registerPoint("P-012", {"SetDate="})})));
    QCOMPARE(calc({"--register", db, "--import", in}).exitCode, 0);
    QCOMPARE(exportedField(exported(db, dir.path()), "P-012", "SetDate"), "2024-01-15");
}

void TestCli::refusedImports_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("message");
    QTest::newRow("only Tag and Speed") << QByteArray("Tag,Speed\nP-1,600\n") << "needs the columns Bore_mm";
    // Found in use: both were cut to 65,536 bytes and stored, and the Add dialog took 200 characters.
    QTest::newRow("note of 70,003 characters")
        << pointsCsv({registerPoint("P-2", {"Notes=" + QString(70003, u'n')})})
        << "row 2: Notes is longer than 16000 characters";
    QTest::newRow("tag of 65,536 characters")
        << pointsCsv({registerPoint(QString(65536, u't'))}) << "row 2: Tag is longer than 200 characters";
    QTest::newRow("area of 201 characters")
        << pointsCsv({registerPoint("P-2", {"Area=" + QString(201, u'a')})})
        << "row 2: Area is longer than 200 characters";
    // A Windows-1252 export: read as UTF-8 it would store replacement characters.
    QByteArray ansi = pointsCsv({registerPoint("P-2"), registerPoint("P-3", {"Notes=XWanne"})});
    // Puts a single 0xD6 byte into P-3's note. The byte is not valid UTF-8 there, so the file is
    // refused at row 3, the header being row 1.
    ansi.replace("XWanne", "\xD6lwanne");
    QTest::newRow("Windows-1252 text") << ansi << "row 3: the file is not UTF-8 text (byte 0xd6); save it";
    // Set dates too far back, and more than ten years ahead, are refused.
    QTest::newRow("set date before 1990") << pointsCsv({registerPoint("P-2", {"SetDate=1899-12-30"})})
                                          << "row 2: SetDate 1899-12-30 is not from";
    QTest::newRow("set date over ten years ahead")
        << pointsCsv(
               {registerPoint("P-2", {"SetDate=" + QDate::currentDate().addYears(11).toString(Qt::ISODate)})})
        << "row 2: SetDate";
    // Found in use: "6205-2RS1/C3" (25 x 52 x 15) stored on a 75 x 130 x 31 calculation.
    QTest::newRow("designation of another bearing")
        << pointsCsv(
               {registerPoint("P-2", {"Designation=6205-2RS1/C3", "Bore_mm=75", "D_mm=130", "B_mm=31"})})
        << "row 2: the designation \"6205-2RS1/C3\" does not fit the bearing 75 x 130 x 31 mm";
    // One bad row among good ones refuses the whole file.
    QTest::newRow("one bad row among good ones")
        << pointsCsv({registerPoint("P-2"), registerPoint("P-3", {"Speed=fast"})}) << "row 3: Speed";
    // A semicolon file whose Cartridge_ml "2,5,0" is no decimal.
    QTest::newRow("semicolons, a bad decimal")
        << pointsCsv({registerPoint("P-2", {"Lubricator=4", "Cartridge_ml=2,5,0"})}, u';') << "Cartridge_ml";
    // registerPoint adds "area" as a new column beside Area; compared without letter case, they
    // are one column given twice.
    QTest::newRow("a column twice") << pointsCsv({registerPoint("P-2", {"area=Hall 3"})})
                                    << "the column Area is there twice";
}

// Every refusal leaves the register as it was and names the row and why.
void TestCli::refusedImports()
{
    QFETCH(QByteArray, csv);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString db = dir.filePath("relubra.db"), in = dir.filePath("in.csv");
    // A register holding P-1 is made first, and its export kept as the reference.
    QVERIFY(writeFile(in, pointsCsv({registerPoint("P-1")})));
    QCOMPARE(calc({"--register", db, "--import", in}).exitCode, 0);
    const QByteArray before = exported(db, dir.path());
    QVERIFY(writeFile(in, csv));
    const Run run = calc({"--register", db, "--import", in});
    QCOMPARE(run.exitCode, kExitRefused);
    QVERIFY2(run.err.contains(message.toUtf8()), run.err.constData());
    // The refused import leaves the export identical.
    QCOMPARE(exported(db, dir.path()), before);

    // A refused file makes no register where there was none.
    const QString fresh = dir.filePath("fresh.db");
    // The same refused file, imported into a register path that does not exist, leaves no file
    // there.
    QCOMPARE(calc({"--register", fresh, "--import", in}).exitCode, kExitRefused);
    QVERIFY(!QFile::exists(fresh));
}

// Found in use: a German or French spreadsheet's CSV (semicolons, decimal commas) was refused.
void TestCli::spreadsheetSemicolons()
{
    QTemporaryDir dir;
    const QString db = dir.filePath("relubra.db"), in = dir.filePath("in.csv");
    // A byte order mark, semicolons, a decimal comma in Cartridge_ml, and a note with a comma but
    // no semicolon, which is therefore one field without quotes.
    QVERIFY(
        writeFile(in, "\xEF\xBB\xBF" + pointsCsv({registerPoint("P-1", {"Lubricator=4", "Cartridge_ml=250,5",
                                                                        "Notes=Lager, Antriebsseite"})},
                                                 u';')));
    const Run run = calc({"--register", db, "--import", in});
    QCOMPARE(run.exitCode, 0);
    const QByteArray csv = exported(db, dir.path());
    // The decimal comma is stored and exported as 250.5.
    QCOMPARE(exportedField(csv, "P-1", "Cartridge_ml"), "250.5");
    QVERIFY2(csv.contains(",\"Lager, Antriebsseite\",,0\n"),
             csv.constData()); // Notes, then a lubricator point
}

// QTEST_GUILESS_MAIN uses a QCoreApplication, since every check goes through processes and files.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_calc.moc"
