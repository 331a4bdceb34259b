#include "register/pointexchange.h"

#include "register/registerstore.h"
#include "text/savefile.h"

#include <QFile>

namespace {

// The file's bytes, or why there are none.
std::optional<QByteArray> fileBytes(const QString &path, QString *unreadable)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *unreadable = file.errorString();
        return std::nullopt;
    }
    if (file.size() > kMaxImportBytes) {
        *unreadable = QStringLiteral("larger than %1 MB").arg(kMaxImportBytes / (1024 * 1024));
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *unreadable = file.errorString();
        return std::nullopt;
    }
    return bytes;
}

} // namespace

CsvImport readCsvImport(const QString &path, const QList<LubricationPoint> &existing, QDate today,
                        const QLocale &locale)
{
    CsvImport import;
    if (const auto bytes = fileBytes(path, &import.unreadable))
        import.read = pointsFromCsv(*bytes, today, locale, existing);
    return import;
}

CsvImport importCsvFile(RegisterStore &store, const QString &path, QDate today, const QLocale &locale,
                        const std::optional<QList<LubricationPoint>> &existing,
                        const ImportProgress &progress)
{
    CsvImport import;
    const auto bytes = fileBytes(path, &import.unreadable);
    if (!bytes)
        return import;
    RegisterStore::Import transaction(store);
    CsvReadHooks hooks;
    hooks.point = [&](const LubricationPoint &p) { transaction.store(p); };
    hooks.progress = progress;
    import.read = pointsFromCsv(*bytes, today, locale, existing ? *existing : store.points(), hooks);
    if (import.accepted() && !import.read.cancelled)
        transaction.commit();
    return import;
}

void exportCsvFile(const QString &path, const QList<LubricationPoint> &points)
{
    saveFileAllOrNothing(path, pointsAsCsv(points));
}
