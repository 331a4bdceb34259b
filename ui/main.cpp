// Program start: the application object, the command line, the windows.

#include "settings/settings.h"
#include "settings/settingskeys.h"
#include "settings/version.h"
#include "text/stringtable.h"
#include "ui/application.h"
#include "ui/fontdialog.h"
#include "ui/mainwindow.h"
#include "ui/stringtablewindow.h"
#include "ui/windowplacement.h"

#include <QTextStream>
#include <QTimer>

namespace {

// The switch v2 may come as -v2 or /v2 in any letter case, as the users have always typed it.
bool hasV2Switch(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        if ((arg.startsWith(u'-') || arg.startsWith(u'/')) &&
            arg.mid(1).compare(QStringLiteral("v2"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    // The one string table of the run: every lookup reads it from here on, and it outlives the windows
    // that show its texts.
    StringTable strings;
    setStringTable(&strings);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.contains(QStringLiteral("--help"))) {
        QTextStream(stdout) << "Usage: relubra [-v2]\n"
                               "  -v2, /v2    use the v2 relubrication method for this run\n"
                               "  --version   print the program's name and version\n";
        return 0;
    }
    if (arguments.contains(QStringLiteral("--version"))) {
        QTextStream(stdout) << programTitle() << '\n';
        return 0;
    }
    if (!MainWindow::checkLanguageFile())
        return 1;
    strings.loadLanguageFile();

    // The main window creates the accessory picture window; the texts are applied at its first
    // activation, after the stored language has been selected.
    MainWindow mainWindow(hasV2Switch(arguments), settingsFilePath());
    FontDialog fontDialog(&mainWindow);
    StringTableWindow stringTableWindow(strings);
    restoreWindowPlacement(&stringTableWindow, kSectionStringsWindow);
    mainWindow.setFontWindow(&fontDialog);
    mainWindow.setStringWindow(&stringTableWindow);
    mainWindow.show();
    // For the start-up benchmark: leave right after the first activation has run.
    if (qEnvironmentVariableIsSet("RELUBRA_QUIT_AFTER_ACTIVATION"))
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    // ... or once the two pages of the first activation are on disk.
    if (qEnvironmentVariableIsSet("RELUBRA_QUIT_AFTER_PAGES"))
        QObject::connect(&mainWindow, &MainWindow::pagesWritten, &app, &QCoreApplication::quit,
                         Qt::QueuedConnection);
    const int exitCode = app.exec();
    Application::runReporting([&] { saveWindowPlacement(&stringTableWindow, kSectionStringsWindow); });
    return exitCode;
}
