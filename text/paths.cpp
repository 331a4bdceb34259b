#include "text/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

QString programFolder()
{
    // applicationFilePath() is the executable's canonical path on Linux, so a symbolic link on the PATH
    // leads here to the folder the executable really lies in.
    return QFileInfo(QCoreApplication::applicationFilePath()).path();
}

QString executableFileWithExtension(const QString &extension)
{
    const QFileInfo program(QCoreApplication::applicationFilePath());
    return program.path() + u'/' + program.completeBaseName() + extension;
}

bool folderIsWritable(const QString &folder)
{
    if (!QFileInfo(folder).isDir())
        return false;
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".relubra-probe-XXXXXX")));
    return probe.open(); // removed again when probe goes out of scope
}

QString chooseFilesFolder(const QString &programFolder, const QString &dataFolder)
{
    if (dataFolder.isEmpty() || folderIsWritable(programFolder))
        return programFolder;
    return dataFolder;
}

QString filesFolder()
{
    // Decided once, so that the settings read at the start and written at exit, and every page of the
    // run, lie in one place even if the folder's state changes while the program runs.
    static const QString folder = [] {
        const QString chosen = chooseFilesFolder(
            programFolder(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
        // A data folder that cannot be made shows up as "Unable to write to" at the first write.
        QDir().mkpath(chosen);
        return chosen;
    }();
    return folder;
}

QString programFileWithExtension(const QString &extension)
{
    return filesFolder() + u'/' + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() +
           extension;
}

QString fileBesideProgram(const QString &fileName)
{
    return filesFolder() + u'/' + fileName;
}

QString registerFilePath(const QString &settingsFolder)
{
    const QString folder =
        chooseFilesFolder(settingsFolder, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    QDir().mkpath(folder);
    return folder + QStringLiteral("/relubra.db");
}
