// Program start: the application object, the command line, the windows.

#include "TRelubraApplication.h"
#include "TfrmMain.h"
#include "TfrmStrings.h"
#include "rlSelFont.h"
#include "rlSettings.h"
#include "rlSettingsKeys.h"
#include "rlVer.h"
#include "rlWindowPlacement.h"

#include <QCommandLineParser>
#include <QTextStream>
#include <QTimer>

namespace {

// The switch v2 may come as -v2 or /v2 in any letter case, as the users have always typed it.
bool HasV2Switch(const QStringList &arguments)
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
    TRelubraApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.contains(QStringLiteral("--help"))) {
        QTextStream(stdout) << "Usage: relubra [-v2]\n"
                               "  -v2, /v2    use the v2 relubrication method for this run\n"
                               "  --version   print the program's name and version\n";
        return 0;
    }
    if (arguments.contains(QStringLiteral("--version"))) {
        QTextStream(stdout) << ProgramTitle() << '\n';
        return 0;
    }
    if (!TfrmMain::CheckLanguageFile())
        return 1;

    // The main window creates the accessory picture window. The string-table window owns the texts of
    // every window and comes last; the texts are applied at the main window's first activation.
    TfrmMain frmMain(HasV2Switch(arguments), SettingsFilePath());
    TfrmSelFont frmSelFont(&frmMain);
    TfrmStrings frmStrings;
    RestoreWindowPlacement(&frmStrings, kSectionStringsWindow);
    frmMain.setFontWindow(&frmSelFont);
    frmMain.setStringWindow(&frmStrings);
    frmMain.show();
    // For the start-up benchmark: leave right after the first activation has run.
    if (qEnvironmentVariableIsSet("RELUBRA_QUIT_AFTER_ACTIVATION"))
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    const int exitCode = app.exec();
    try {
        SaveWindowPlacement(&frmStrings, kSectionStringsWindow);
    } catch (const SettingsWriteError &error) {
        TRelubraApplication::ReportError(error.Message());
    }
    return exitCode;
}
