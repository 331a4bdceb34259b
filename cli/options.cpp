/*
 * Builds the single table of relubra-calc's options and runs the command line from it. listOptions
 * builds the table once and commandLineOptions keeps it; each entry carries a take function that
 * stores its value in Options, and findOption finds an entry by the word after the dashes.
 * parseCommandLine first has readWords walk the arguments in order, stopping at --help, --version
 * or the first refused word. It then hands the rewritten words to QCommandLineParser, calls each
 * option's take in the order given, and checks combinationProblem last. helpText fills kHelp's
 * placeholders from the same table and from the lubricator catalogue.
 */
#include "cli/options.h"

#include "cli/batch.h"
#include "engine/lubricatorcatalogue.h"
#include "settings/version.h"

#include <QCommandLineParser>
#include <QHash>
#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// The help around its option lists, which {sheets} and {options} stand for.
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
{sheets}

Options:
{options}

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

// An option's description starts in this column, each of its lines.
constexpr qsizetype kDescriptionColumn = 28;

using Refusal = std::optional<QString>;
using Take = CommandLineOption::Take;

// Marks the options whose files are drawn with fonts.
constexpr bool kDrawsPages = true;

// Where an option's value goes: a member of the options, or of their round.
template <typename T> T &slot(Options &o, T Options::*member)
{
    return o.*member;
}
// Overload resolution on the member pointer's class picks where the value lands, so keep and count
// serve members of Options and of its round alike.
template <typename T> T &slot(Options &o, T RoundRequest::*member)
{
    return o.round.*member;
}

// An option whose value is kept as given.
template <typename Member> Take keep(Member member)
{
    // Never refuses. Assigning a QString to an optional member such as designation engages it,
    // which is how combinationProblem learns that --Designation was given.
    return [member](const CommandLineOption &, Options &o, const QString &v) -> Refusal {
        slot(o, member) = v;
        return {};
    };
}

// An option whose value is a number of units (days, months) from min to max.
template <typename Member> Take count(const char *unit, int min, int max, Member member)
{
    return [=](const CommandLineOption &option, Options &o, const QString &v) -> Refusal {
        bool ok = false;
        // A word that is not a whole number leaves ok false. For --due, "-1" or "x" are both
        // refused as "--due is a number of days from 0 to 36500".
        const int number = v.toInt(&ok);
        if (!ok || number < min || number > max)
            return u"--%1 is a number of %2 from %3 to %4, not \"%5\""_s.arg(
                option.name, QLatin1String(unit), QString::number(min), QString::number(max), v);
        // Assigning to an optional member such as dueDays engages it, and combinationProblem
        // counts that as a register action.
        slot(o, member) = number;
        return {};
    };
}

// An option whose value is one of the two words of its value's name ("si|imperial"); set learns whether
// it is the second.
Take choice(void (*set)(Options &, bool second))
{
    return [set](const CommandLineOption &option, Options &o, const QString &v) -> Refusal {
        // The allowed words come from the value's name, so "si|imperial" allows exactly "si" and
        // "imperial", matched with case. The code reads words[0] and words[1], so it relies on the
        // value name having two words.
        const QStringList words = option.valueName.split(u'|');
        if (!words.contains(v))
            return u"--%1 is %2 or %3, not \"%4\""_s.arg(option.name, words[0], words[1], v);
        set(o, v == words[1]);
        return {};
    };
}

// A switch: the parser hands it an empty value, which is ignored.
Refusal takeJson(const CommandLineOption &, Options &o, const QString &)
{
    o.json = true;
    return {};
}

Refusal takeCsv(const CommandLineOption &, Options &o, const QString &v)
{
    o.csvPath = v;
    // batch is the flag combinationProblem and the rest of the run test, not csvPath itself.
    o.batch = true;
    return {};
}

Refusal takeField(const CommandLineOption &option, Options &o, const QString &v)
{
    // The field's value is not checked here; it is kept as text, in command-line order, so that a
    // field given twice is applied twice, the later value last.
    o.fields.emplace_back(option.field, v.toStdString());
    return {};
}

QString versionText()
{
    return programTitle() + u'\n';
}

QList<CommandLineOption> listOptions()
{
    // The order here is the help's order. findOption returns the first entry that matches. --help
    // and --version have no take: this holds only because readWords stops at them and never passes
    // them to the parser.
    QList<CommandLineOption> list{
        {u"sheet"_s, u"FILE.pdf"_s, u"also write the sheet of the bearing calculated"_s, HelpSection::Sheets,
         keep(&Options::sheetPath), kDrawsPages},
        {u"sheets"_s, u"DIR"_s,
         u"with --csv: also write one sheet per calculated row into DIR, named after\n"
         "the row's Tag column where there is one, else its row number; a refused\n"
         "row gets none"_s,
         HelpSection::Sheets, keep(&Options::sheetFolder), kDrawsPages},
        {u"method"_s, u"standard|v2"_s, u"calculation method (default standard)"_s, HelpSection::Options,
         choice([](Options &o, bool v2) { o.input.Method = v2 ? CalcMethod::V2 : CalcMethod::Standard; })},
        {u"units"_s, u"si|imperial"_s,
         u"grams and degrees Celsius, or ounces and degrees Fahrenheit (default si)"_s, HelpSection::Options,
         choice([](Options &o, bool imperial) {
             o.input.Units = imperial ? UnitSystem::Imperial : UnitSystem::SI;
         })},
        {u"language"_s, u"NAME"_s, u"interface language of the texts, by English name (default English)"_s,
         HelpSection::Options, keep(&Options::languageName)},
        {u"language-file"_s, u"PATH"_s, u"language file (default relubra.sil beside this program)"_s,
         HelpSection::Options, keep(&Options::languageFile)},
        {u"json"_s,
         {},
         u"one JSON object with every result field instead of labelled lines"_s,
         HelpSection::Options,
         &takeJson},
        {u"help"_s, {}, {}, HelpSection::Options, {}, false, &helpText},
        {u"version"_s, {}, {}, HelpSection::Options, {}, false, &versionText},
        {u"csv"_s, u"FILE|-"_s, {}, HelpSection::Usage, &takeCsv},
        {u"register"_s, u"FILE|URI"_s, {}, HelpSection::Usage, keep(&Options::registerPath)},
        {u"due"_s, u"DAYS"_s, {}, HelpSection::Usage, count("days", 0, 36500, &Options::dueDays)},
        {u"import"_s, u"POINTS.csv"_s, {}, HelpSection::Usage, keep(&Options::importPath)},
        {u"export"_s, u"POINTS.csv"_s, {}, HelpSection::Usage, keep(&Options::exportPath)},
        {u"route"_s, u"DAYS"_s, {}, HelpSection::Usage, count("days", 0, 36500, &RoundRequest::routeDays)},
        {u"pdf"_s, u"FILE"_s, {}, HelpSection::Usage, keep(&RoundRequest::pdfPath), kDrawsPages},
        {u"labels"_s, u"FILE.pdf"_s, {}, HelpSection::Usage, keep(&RoundRequest::labelsPath), kDrawsPages},
        {u"format"_s, u"a4|letter"_s, {}, HelpSection::Usage, keep(&RoundRequest::labelFormat)},
        {u"area"_s, u"NAME"_s, {}, HelpSection::Usage, keep(&RoundRequest::area)},
        {u"demand"_s,
         u"MONTHS"_s,
         {},
         HelpSection::Usage,
         count("months", 1, 120, &RoundRequest::demandMonths)},
        {u"Designation"_s, u"TEXT"_s, {}, HelpSection::Fields, keep(&Options::designation)},
    };
    // The fields are set when the bearing is calculated, after the designation has set what it sets.
    for (const InputField &field : kInputFields)
        list.append({QLatin1String(field.name),
                     u"%1..%2"_s.arg(field.min).arg(field.max),
                     {},
                     HelpSection::Fields,
                     &takeField,
                     false,
                     nullptr,
                     &field});
    // Each field option points at its entry in kInputFields and shows its range as its value's
    // name: a field from 0 to 2 gets "0..2".
    return list;
}

// The option a word names without its dashes: an input (a field of the catalogue or the designation) in
// any letter case, as a batch's header names it; any other as listed.
const CommandLineOption *findOption(const QString &name)
{
    // For a field option, the match is the InputField pointer that findInputField returns for the
    // word, so any spelling it accepts finds the option. The Designation option has no field and
    // matches whenever isDesignationColumn accepts the word. Every other option must be spelt
    // exactly as listed, so "--JSON" is unknown.
    const std::string key = name.toStdString();
    const InputField *field = findInputField(key);
    const bool designation = isDesignationColumn(key);
    const QList<CommandLineOption> &list = commandLineOptions();
    const auto found = std::find_if(list.begin(), list.end(), [&](const CommandLineOption &option) {
        if (option.section != HelpSection::Fields)
            return option.name == name;
        return option.field ? option.field == field : designation;
    });
    // The pointer is into the static list of commandLineOptions, so it stays valid for the whole
    // run.
    return found == list.end() ? nullptr : &*found;
}

// One of the help's option lists: each option with its value's name and its description from
// kDescriptionColumn on; the options without a description together on the last line.
QString optionLines(HelpSection section)
{
    QStringList lines;
    QStringList bare;
    for (const CommandLineOption &option : commandLineOptions()) {
        if (option.section != section)
            continue;
        // Builds the synopsis, such as "--units si|imperial", or just "--json" for a switch.
        const QString synopsis = QStringLiteral("--") + option.name +
                                 (option.valueName.isEmpty() ? QString() : u' ' + option.valueName);
        if (option.description.isEmpty()) {
            bare << synopsis;
            continue;
        }
        // Two spaces, the synopsis padded to 25 characters, and one more space put the description
        // at column 28. leftJustified does not cut a longer synopsis, so that description starts
        // further right.
        QString indent = QStringLiteral("  ") + synopsis.leftJustified(kDescriptionColumn - 3) + u' ';
        for (const QString &part : option.description.split(u'\n')) {
            lines << indent + part;
            // Continuation lines keep the indent's length but only as spaces, so every line of a
            // description starts in the same column.
            indent.fill(u' ');
        }
    }
    if (!bare.isEmpty())
        lines << QStringLiteral("  ") + bare.join(QStringLiteral(", "));
    return lines.join(u'\n');
}

// What no option's value may refuse: the options that go together and those that do not.
std::optional<QString> combinationProblem(const Options &options)
{
    // Checks run in order and the first problem found is the one told, starting with the round's
    // own problems.
    if (const QString problem = roundRequestProblem(options.round); !problem.isEmpty())
        return problem;
    // Each register action counts once. For example, --register r --due 7 --export x.csv counts 2
    // and is refused, while --due 7 without --register is refused by the next check but one.
    const int registerActions = int(options.dueDays.has_value()) + int(!options.importPath.isEmpty()) +
                                int(!options.exportPath.isEmpty()) + int(options.round.any());
    if (!options.registerPath.isEmpty() && registerActions != 1)
        return QStringLiteral(
            "--register takes one of --due, --import, --export, --route, --labels and --demand");
    if (options.registerPath.isEmpty() && registerActions > 0)
        return QStringLiteral(
            "--due, --import, --export, --route, --labels and --demand need --register FILE");
    // A register run calculates nothing, so every calculation input is refused beside it,
    // including a designation.
    if (!options.registerPath.isEmpty() &&
        (options.batch || !options.fields.empty() || options.json || options.designation ||
         !options.sheetPath.isEmpty() || !options.sheetFolder.isEmpty()))
        return QStringLiteral("--register lists a register; it calculates no bearing");
    if (options.batch && (!options.fields.empty() || options.designation))
        return QStringLiteral("--csv takes its fields from the file, not from the command line");
    if (options.batch && !options.sheetPath.isEmpty())
        return QStringLiteral("--sheet is for one bearing; a batch writes its sheets with --sheets DIR");
    if (!options.batch && !options.sheetFolder.isEmpty())
        return QStringLiteral("--sheets DIR needs a batch (--csv FILE)");
    return std::nullopt;
}

// The words of a command line as QCommandLineParser is to get them, and what ended the reading.
struct Words
{
    QStringList read;                          // the program's name, then each option and its value
    const CommandLineOption *answer = nullptr; // --help or --version
    QString problem;                           // the first word refused
};

// QCommandLineParser takes more than relubra-calc ever has (--name=value, -x, bare words, everything
// after --) and tells all its problems at once, while relubra-calc names its inputs in any letter case
// and stops at the first word it cannot take. So the words are read in order first, each option spelt
// as listed and followed by its value, up to the first that ends the reading: --help or --version, or a
// word that is refused. The parser gets the words before it, with no problem left.
Words readWords(const QStringList &args)
{
    Words words;
    // value(0) gives an empty name when args is empty, instead of reading out of range.
    words.read << args.value(0);
    // The loop stops at the first answer or problem. Words after it are never looked at, and the
    // parser never sees them.
    for (qsizetype i = 1; i < args.size() && !words.answer && words.problem.isEmpty(); ++i) {
        const QString &arg = args[i];
        const bool named = arg.startsWith(QStringLiteral("--"));
        // Only words starting with "--" are looked up. A single-dash word or a bare word is an
        // unexpected argument.
        const CommandLineOption *option = named ? findOption(arg.mid(2)) : nullptr;
        // --help and --version are kept aside rather than passed on. Their text is printed only
        // after the words before them are taken.
        if (option && option->answer)
            words.answer = option;
        else if (option && option->valueName.isEmpty())
            words.read << arg;
        else if (!named)
            words.problem = QStringLiteral("unexpected argument \"%1\"").arg(arg);
        else if (i + 1 >= args.size())
            words.problem = QStringLiteral("%1 needs a value").arg(arg);
        else if (!option)
            words.problem = QStringLiteral("unknown option %1").arg(arg);
        else
            words.read << QStringLiteral("--") + option->name << args[++i];
    }
    return words;
}

} // namespace

const QList<CommandLineOption> &commandLineOptions()
{
    // Built on the first call only; later calls return the same list, so pointers into it and
    // begin/end taken from separate calls belong together.
    static const QList<CommandLineOption> list = listOptions();
    return list;
}

// The help with the option lists and the models of the lubricator catalogue filled in.
QString helpText()
{
    QStringList models;
    QStringList exclusions;
    for (const Lubricator &row : kLubricators) {
        // Each catalogue row adds its model number and name. Each grease it excludes adds a pair
        // such as "Grease 2 and Lubricator 1" to the exclusions sentence.
        const int value = static_cast<int>(row.model);
        models << QStringLiteral("%1 %2").arg(value).arg(QLatin1String(row.name));
        for (const int grease : row.excludedGreases)
            exclusions << QStringLiteral("Grease %1 and Lubricator %2").arg(grease).arg(value);
    }
    // The field width -21 pads "Lubricator 0..N" on the right to 21 characters, the width "Type
    // 0..2" and its spaces take in kHelp, so the model list lines up with the second column of the
    // field lines. The v2 bound is one less than the method's count of lubricators.
    const QString lubricators = QStringLiteral("%1%2 (v2: 0..%3)")
                                    .arg(QStringLiteral("Lubricator 0..%1").arg(kLubricatorCount - 1), -21)
                                    .arg(models.join(QStringLiteral(", ")))
                                    .arg(lubricatorCount(CalcMethod::V2) - 1);
    // Each placeholder is replaced wherever it occurs in kHelp. The option lists come from
    // optionLines, so a new option with a description appears in the help without editing the
    // text.
    return QString::fromUtf8(kHelp)
        .replace(QStringLiteral("{sheets}"), optionLines(HelpSection::Sheets))
        .replace(QStringLiteral("{options}"), optionLines(HelpSection::Options))
        .replace(QStringLiteral("{lubricators}"), lubricators)
        .replace(QStringLiteral("{exclusions}"),
                 exclusions.join(QStringLiteral(", ")) + QStringLiteral(" exclude each other"));
}

bool argumentsAskForSheets(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArrayView word(argv[i]);
        // commandLineOptions() returns the same static list on both calls, so begin and end belong
        // to one container.
        if (std::any_of(commandLineOptions().begin(), commandLineOptions().end(),
                        [word](const CommandLineOption &o) {
                            // Compares the raw bytes exactly, case included, so "--labels" counts
                            // and "--Labels" does not. A value that happens to read "--pdf" counts
                            // as well.
                            return o.drawsPages && word == "--" + o.name.toUtf8();
                        }))
            return true;
    }
    return false;
}

int usageError(const QString &message)
{
    std::fprintf(stderr, "relubra-calc: %s\nTry relubra-calc --help.\n", qPrintable(message));
    return kExitUsage;
}

std::optional<int> parseCommandLine(const QStringList &args, Options &options)
{
    const Words words = readWords(args);
    QCommandLineParser parser;
    // Every listed option is registered, but only the words readWords passed on are parsed, so
    // parsing meets no unknown option.
    for (const CommandLineOption &option : commandLineOptions())
        parser.addOption(QCommandLineOption(option.name, option.description, option.valueName));
    // The parser's result is not tested: readWords has already refused every word the parser could
    // fail on.
    parser.parse(words.read);
    // In the order given, so that the first value refused is the one told, before any word after it.
    QHash<QString, qsizetype> taken;
    // optionNames lists a name once per use, in the order given. The counter in taken picks the
    // matching value: for "--Bore_mm 40 --Bore_mm 50" the first take gets 40 and the second 50.
    for (const QString &name : parser.optionNames()) {
        const QStringList values = parser.values(name);
        const QString value = values.isEmpty() ? QString() : values.at(taken[name]++);
        // The name is the listed spelling readWords wrote, so findOption finds it.
        const CommandLineOption &option = *findOption(name);
        if (const Refusal refusal = option.take(option, options, value))
            return usageError(*refusal);
    }
    // A refused value before --help wins over the help. "--due x --help" reports the bad number,
    // while "--help" alone prints the help and exits 0.
    if (words.answer) {
        std::fputs(words.answer->answer().toUtf8().constData(), stdout);
        return 0;
    }
    if (!words.problem.isEmpty())
        return usageError(words.problem);
    // Combinations are checked only once every word has been read and taken.
    if (const std::optional<QString> combination = combinationProblem(options))
        return usageError(*combination);
    return std::nullopt;
}
