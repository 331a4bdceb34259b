/*
 * Picks which register file to open and whether it is read only. A file already beside the
 * program, in a folder that takes no new files, wins and is read only. Otherwise the settings
 * folder's file is used, read only when it exists but it or its folder cannot be written.
 */
#include "register/registerlocation.h"

#include "text/paths.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kFileName = QStringLiteral("relubra.db");

} // namespace

RegisterLocation locateRegister(const QString &programFolder, const QString &settingsFolder,
                                const std::function<bool(const QString &)> &folderWritable)
{
    const QString beside = QDir(programFolder).filePath(kFileName);
    if (QFileInfo(beside).isFile() && !folderWritable(programFolder))
        return {beside, true};
    const QString path = folderWritable(settingsFolder) ? QDir(settingsFolder).filePath(kFileName)
                                                        : registerFilePath(settingsFolder);
    const QFileInfo file(path);
    // A path with no file yet is never read only, whatever its folder allows.
    return {path, file.isFile() && (!file.isWritable() || !folderWritable(file.absolutePath()))};
}

RegisterLocation locateRegister(const QString &programFolder, const QString &settingsFolder)
{
    return locateRegister(programFolder, settingsFolder, folderIsWritable);
}
