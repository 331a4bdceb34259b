#include <QApplication>

int runMainWindowTests(int argc, char *argv[]);
int runDialPainterTests(int argc, char *argv[]);
int runExplanatoryTabTests(int argc, char *argv[]);

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    int failures = runMainWindowTests(argc, argv);
    failures += runDialPainterTests(argc, argv);
    failures += runExplanatoryTabTests(argc, argv);
    return failures;
}
