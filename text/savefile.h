#pragma once

// Files the user keeps (the pages and their saved copies) are written all or nothing: the new content
// goes to a temporary file beside the target and replaces it only once complete, so a failed write
// leaves the old file as it was.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <stdexcept>

class FileWriteError : public std::runtime_error
{
public:
    explicit FileWriteError(const QString &fileName);

    QString fileName() const { return m_fileName; }

private:
    QString m_fileName;
};

// The bytes of a page: the UTF-8 byte-order mark, then every line in UTF-8 followed by CR LF.
QByteArray pageBytes(const QStringList &lines);

// Replaces the file at path with bytes, or throws FileWriteError and leaves it untouched.
void saveFileAllOrNothing(const QString &path, const QByteArray &bytes);
