#include "rlPaths.h"

#include <QCoreApplication>
#include <QFileInfo>

QString ProgramFileWithExtension(const QString &extension)
{
    const QFileInfo program(QCoreApplication::applicationFilePath());
    return program.path() + u'/' + program.completeBaseName() + extension;
}

QString FileBesideProgram(const QString &fileName)
{
    return QFileInfo(QCoreApplication::applicationFilePath()).path() + u'/' + fileName;
}
