#pragma once

// Where the program's files lie. The language file is always read from beside the real executable
// (links resolved), so a launcher on the PATH finds it too. Everything the program writes (the settings
// file, the pages and their saved copies, the copy of the language file) goes to one folder for the
// whole run, the files folder: the executable's own folder when files can be created there, as in a
// copy unpacked into a folder of its own; otherwise, as for an installed package, the user's data folder,
// with the same file names. The settings are read from where they are written. Every such path is built
// here and nowhere else.

#include <QString>

// The folder of the running executable, links resolved.
QString programFolder();

// The executable's own path with its extension replaced, for what the program only reads: ".sil".
QString executableFileWithExtension(const QString &extension);

// The files folder, decided at the first call and kept for the run; created when it is the data folder.
QString filesFolder();

// The program's base name with an extension in the files folder: ".INI", ".six".
QString programFileWithExtension(const QString &extension);

// A file of the given name in the files folder: "calc.html", "chart.html", "calc.htm", ...
QString fileBesideProgram(const QString &fileName);

// The register of lubrication points, relubra.db: beside the settings file when that folder takes new
// files, otherwise in the user's data folder.
QString registerFilePath(const QString &settingsFolder);

// The rule behind filesFolder: programFolder when a file can be created in it, else dataFolder. An
// empty dataFolder (no home to keep files in) leaves programFolder, where writes then fail loudly.
QString chooseFilesFolder(const QString &programFolder, const QString &dataFolder);

// Whether a file can be created in folder, found by creating (and removing) one: permission bits alone
// do not tell, as a read-only mount or a missing folder refuses even the superuser.
bool folderIsWritable(const QString &folder);
