#pragma once

// Every file the program reads or writes at run time lies beside its executable: the language file,
// the settings file, the pages and their saved copies. Their paths are built here and nowhere else.

#include <QString>

// The executable's path with its extension replaced: ".sil", ".six", ".INI".
QString ProgramFileWithExtension(const QString &extension);

// A file of the given name in the executable's folder: "calc.html", "chart.html", ...
QString FileBesideProgram(const QString &fileName);
