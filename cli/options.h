#pragma once

// The command line of relubra-calc: one list of its options, from which QCommandLineParser is set up, the
// words are read and the help's option lines are written; and what a run asks for once they are read.

#include "cli/round.h"
#include "engine/definitions.h"
#include "engine/inputcatalogue.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

inline constexpr int kExitUsage = 2;

// What the command line asks for, each option's value as the last of it given; the fields in the order
// given, read into the input only once the designation has set what it sets.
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

// Where the help speaks of an option: in a list of its own with its description (Sheets, Options), or in
// the usage lines and the prose after them (Usage), or among the fields (Fields).
enum class HelpSection { Usage, Sheets, Options, Fields };

struct CommandLineOption
{
    // Takes the option's value (empty for a switch) into the options; returns why the value is refused.
    using Take = std::function<std::optional<QString>(const CommandLineOption &option, Options &options,
                                                      const QString &value)>;

    QString name;        // without the dashes; an input's as the input catalogue spells it
    QString valueName;   // empty for a switch
    QString description; // in the help's option lists, its lines broken by \n; empty in the other sections
    HelpSection section;
    Take take;
    // Its file is drawn with fonts (a sheet, the route list as PDF, labels), which want a QGuiApplication.
    bool drawsPages = false;
    // Set for --help and --version, which are answered as soon as they are met: the text for standard output.
    QString (*answer)() = nullptr;
    const InputField *field = nullptr; // the input a field's option sets
};

// Every option relubra-calc takes, the inputs of the catalogue among them, in the help's order.
const QList<CommandLineOption> &commandLineOptions();

// The help: the usage, the option lists drawn from commandLineOptions(), the fields and the prose.
QString helpText();

// The program's arguments name an option that draws pages, before QCoreApplication has read them: any
// word, a value's among them, counts.
bool argumentsAskForSheets(int argc, char **argv);

// Reads the program's arguments (its name first) into options. Returns the exit status when the program
// stops here: 0 once the help or the version is printed, kExitUsage once a usage error is told.
std::optional<int> parseCommandLine(const QStringList &args, Options &options);

// Tells a usage error on standard error, with the way to the help; returns kExitUsage.
int usageError(const QString &message);
