/*
 * Runs the settings test suites one after another under a single application object and returns
 * the sum of the results they report as the process exit status.
 */
#include <QApplication>

int runIniFileTests(int argc, char *argv[]);
int runPlacementTests(int argc, char *argv[]);
int runAboutTests(int argc, char *argv[]);
int runFontTests(int argc, char *argv[]);
int runFilesFolderTests(int argc, char *argv[]);
int runHostileSettingsTests(int argc, char *argv[]);

int main(int argc, char *argv[])
{
    // Every suite runs inside this one application object, so it must exist before the first suite
    // starts.
    QApplication app(argc, argv);
    int failures = runIniFileTests(argc, argv);
    failures += runPlacementTests(argc, argv);
    failures += runAboutTests(argc, argv);
    failures += runFontTests(argc, argv);
    failures += runFilesFolderTests(argc, argv);
    failures += runHostileSettingsTests(argc, argv);
    return failures;
}
