#include <QGuiApplication>

int runDialPainterTests(int argc, char *argv[]);

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    int failures = runDialPainterTests(argc, argv);
    return failures;
}
