#include "register/pointexchange.h"

#include "register/pointfields.h"
#include "register/registerstore.h"
#include "text/savefile.h"

#include <QFile>
#include <QHash>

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

// What keeps an imported point from being stored over the register's: a set date before the newest entry
// in its history (an older export would undo a replacement recorded since, the point due again while its
// history says it was done). nullopt where nothing does.
std::optional<QString> historyProblem(const LubricationPoint &p, const QHash<qint64, Replacement> &newest)
{
    const auto entry = newest.constFind(p.id);
    if (p.id == 0 || entry == newest.cend() || p.setDate >= entry->date)
        return std::nullopt;
    return QStringLiteral("point \"%1\": SetDate %2 is before its last replacement, on %3%4; export the "
                          "register again for its points as they are now")
        .arg(p.tag, p.setDate.toString(Qt::ISODate), entry->date.toString(Qt::ISODate),
             entry->changedBy.isEmpty() ? QString() : QStringLiteral(" by ") + entry->changedBy);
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
    // Read within the import's transaction: no replacement can come between the check and the writes.
    const QHash<qint64, Replacement> newest = store.newestEntries();
    std::optional<QList<LubricationPoint>> read;
    const QList<LubricationPoint> &stored = existing ? *existing : read.emplace(store.points());
    QHash<qint64, const LubricationPoint *> storedById;
    storedById.reserve(stored.size());
    for (const LubricationPoint &p : stored)
        storedById.insert(p.id, &p);
    QStringList refused;
    CsvReadHooks hooks;
    hooks.point = [&](const LubricationPoint &p) {
        if (const auto problem = historyProblem(p, newest)) {
            refused << *problem;
            return;
        }
        if (!refused.isEmpty()) // the file is refused: the rest is only checked
            return;
        // A point the file leaves as it is keeps its row version and who changed it last: stored again,
        // another user's change made from what was read before the import would be refused as a conflict.
        const LubricationPoint *before = p.id != 0 ? storedById.value(p.id) : nullptr;
        if (before == nullptr || !sameStoredFields(*before, p))
            transaction.store(p);
    };
    hooks.progress = progress;
    import.read = pointsFromCsv(*bytes, today, locale, stored, hooks);
    // Those came before the first row the reading refused, if any.
    import.read.errors = refused + import.read.errors;
    if (import.accepted() && !import.read.cancelled)
        transaction.commit();
    return import;
}

void exportCsvFile(const QString &path, const QList<LubricationPoint> &points)
{
    saveFileAllOrNothing(path, pointsAsCsv(points));
}
