#include "text/savefile.h"

#include <QDir>
#include <QSaveFile>

FileWriteError::FileWriteError(const QString &fileName)
    : std::runtime_error(
          (QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(fileName)).toStdString()),
      m_fileName(fileName)
{}

QByteArray pageBytes(const QStringList &lines)
{
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString &line : lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}

void saveFileAllOrNothing(const QString &path, const QByteArray &bytes)
{
    // QSaveFile's commit does not notice every short write (a full disk that takes part of the data),
    // so the new file is measured before it may replace the old one.
    const qint64 size = bytes.size();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw FileWriteError(path);
    if (file.write(bytes) != size || file.size() != size)
        file.cancelWriting();
    if (!file.commit())
        throw FileWriteError(path);
}
