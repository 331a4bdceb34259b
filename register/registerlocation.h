#pragma once

// Which register file the program opens, and whether it may change it.
//
// The register lies beside the settings file. Where the program's own folder takes no new files (a copy
// on a read-only share, or one the user may not write to) the settings go to the user's data folder;
// a register that already lies beside the program is still the plant's register, so it is the one
// opened, read only, rather than a new empty one in the data folder.

#include <QString>
#include <functional>

struct RegisterLocation
{
    RegisterLocation(QString path = {}, bool readOnly = false) : path(std::move(path)), readOnly(readOnly) {}
    QString path;
    bool readOnly; // its folder or the file itself takes no change
};

// folderWritable: whether a file can be created in a folder (text/paths.h folderIsWritable; tests give
// their own answer, as a superuser may write anywhere).
RegisterLocation locateRegister(const QString &programFolder, const QString &settingsFolder,
                                const std::function<bool(const QString &)> &folderWritable);
RegisterLocation locateRegister(const QString &programFolder, const QString &settingsFolder);
