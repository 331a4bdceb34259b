#include "register/pointexchange.h"

#include "register/registerstore.h"
#include "text/savefile.h"

#include <QFile>

CsvImport readCsvImport(const QString &path, const QList<LubricationPoint> &existing, QDate today,
                        const QLocale &locale)
{
    CsvImport import;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        import.unreadable = file.errorString();
        return import;
    }
    if (file.size() > kMaxImportBytes) {
        import.unreadable = QStringLiteral("larger than %1 MB").arg(kMaxImportBytes / (1024 * 1024));
        return import;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        import.unreadable = file.errorString();
        return import;
    }
    import.read = pointsFromCsv(bytes, today, locale, existing);
    return import;
}

CsvImport importCsvFile(RegisterStore &store, const QString &path, QDate today, const QLocale &locale)
{
    CsvImport import = readCsvImport(path, store.points(), today, locale);
    if (import.accepted())
        store.importPoints(import.read.points);
    return import;
}

void exportCsvFile(const QString &path, const QList<LubricationPoint> &points)
{
    saveFileAllOrNothing(path, pointsAsCsv(points));
}
