#include <QCoreApplication>

int runEngineTests(int argc, char *argv[]);
int runResultTests(int argc, char *argv[]);

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int failures = runEngineTests(argc, argv);
    failures += runResultTests(argc, argv);
    return failures;
}
