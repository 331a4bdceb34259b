#include <QApplication>

int runMainWindowTests(int argc, char *argv[]);

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    return runMainWindowTests(argc, argv);
}
