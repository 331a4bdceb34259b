/*
 * Runs every UI test suite in one process, one suite after another, and adds up the failure count
 * each suite returns into the program's exit status. Every suite gets the same arguments, and all
 * of them share the single application object made first.
 */
#include "ui/application.h"

int runMainWindowTests(int argc, char *argv[]);
int runDialPainterTests(int argc, char *argv[]);
int runPageTabsTests(int argc, char *argv[]);
int runExplanatoryTabTests(int argc, char *argv[]);
int runAccessoriesTests(int argc, char *argv[]);
int runLanguageTests(int argc, char *argv[]);
int runPrintingTests(int argc, char *argv[]);
int runHostileFileTests(int argc, char *argv[]);

int main(int argc, char *argv[])
{
    // The program's own application object, so that an error leaving a handler reaches its report.
    Application app(argc, argv);
    // The sum is returned, so the run counts as passed only when every suite reports zero
    // failures.
    int failures = runMainWindowTests(argc, argv);
    failures += runDialPainterTests(argc, argv);
    failures += runPageTabsTests(argc, argv);
    failures += runExplanatoryTabTests(argc, argv);
    failures += runAccessoriesTests(argc, argv);
    failures += runLanguageTests(argc, argv);
    failures += runPrintingTests(argc, argv);
    failures += runHostileFileTests(argc, argv);
    return failures;
}
