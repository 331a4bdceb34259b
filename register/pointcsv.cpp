#include "register/pointcsv.h"

#include "engine/inputcatalogue.h"
#include "register/pointfields.h"
#include "text/csv.h"

#include <QHash>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

QStringList header()
{
    QStringList names;
    for (const PointField &field : pointFields())
        names << QLatin1StringView(field.csvName);
    return names;
}

} // namespace

QByteArray pointsAsCsv(const QList<LubricationPoint> &points)
{
    std::string out = header().join(QLatin1Char(',')).toStdString() + '\n';
    for (const LubricationPoint &p : points) {
        bool first = true;
        for (const PointField &field : pointFields()) {
            if (!first)
                out += ',';
            first = false;
            appendCsvField(out, field.toCsv(p).toStdString());
        }
        out += '\n';
    }
    return QByteArray::fromStdString(out);
}

QList<QStringList> csvRecords(const QString &text, bool *unclosed)
{
    // The batch's reader, over the text in memory.
    QByteArray bytes = text.toUtf8();
    char none = 0;
    const std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(
        fmemopen(bytes.isEmpty() ? &none : bytes.data(), static_cast<std::size_t>(bytes.size()), "r"),
        &std::fclose);
    QList<QStringList> records;
    *unclosed = false;
    if (!file)
        return records;
    CsvReader reader(file.get());
    std::vector<std::string> fields;
    while (reader.next(fields)) {
        QStringList record;
        for (const std::string &field : fields)
            record << QString::fromStdString(field);
        records << record;
        *unclosed = reader.unterminatedQuote();
    }
    return records;
}

CsvPoints pointsFromCsv(const QByteArray &bytes, QDate today, const QLocale &locale)
{
    CsvPoints result;
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    bool unclosed = false;
    const QList<QStringList> records = csvRecords(text, &unclosed);
    if (records.isEmpty()) {
        result.errors << QStringLiteral("the file is empty: a header row is needed");
        return result;
    }

    // Columns by name, in any letter case; the ones the calculation gives (the setting, the feed rate,
    // the running time, the due date) are read past.
    QHash<QString, const PointField *> byName;
    for (const PointField &field : pointFields())
        byName.insert(QString::fromLatin1(field.csvName).toLower(), &field);
    const QStringList &names = records.front();
    QList<const PointField *> columns;
    bool hasTag = false;
    for (const QString &name : names) {
        const PointField *field = byName.value(name.trimmed().toLower());
        if (field == nullptr) {
            result.errors << QStringLiteral("header: unknown column \"%1\"").arg(name);
            return result;
        }
        columns << field;
        hasTag = hasTag || QLatin1StringView(field->column) == QLatin1StringView("tag");
    }
    if (!hasTag) {
        result.errors << QStringLiteral("header: no Tag column");
        return result;
    }

    QHash<QString, qsizetype> tags; // lower case -> row
    for (qsizetype r = 1; r < records.size(); ++r) {
        const QStringList &fields = records[r];
        const qsizetype row = r + 1; // as a spreadsheet counts, the header being row 1
        if (fields.size() == 1 && fields.front().isEmpty())
            continue; // a blank line
        QStringList problems;
        if (unclosed && r + 1 == records.size())
            problems << QStringLiteral("a quoted field is not closed");
        if (fields.size() != names.size()) {
            result.errors << QStringLiteral("row %1: %2 fields, the header has %3")
                                 .arg(row)
                                 .arg(fields.size())
                                 .arg(names.size());
            continue;
        }
        LubricationPoint p;
        for (qsizetype c = 0; c < fields.size(); ++c) {
            if (!columns[c]->fromCsv)
                continue;
            if (const auto problem = columns[c]->fromCsv(p, fields[c]))
                problems << *problem;
        }
        if (p.tag.isEmpty())
            problems << QStringLiteral("no tag");
        else if (const auto first = tags.constFind(p.tag.toLower()); first != tags.cend())
            problems << QStringLiteral("the tag \"%1\" is also in row %2").arg(p.tag).arg(*first);
        else
            tags.insert(p.tag.toLower(), row);
        if (problems.isEmpty()) {
            if (const auto error = applyInputRules(p.input))
                problems << *error;
        }
        if (!problems.isEmpty()) {
            result.errors << QStringLiteral("row %1: %2").arg(row).arg(problems.join(QStringLiteral("; ")));
            continue;
        }
        recalculatePoint(p, p.setDate.isValid() ? p.setDate : today, locale);
        result.points << p;
    }
    if (!result.errors.isEmpty())
        result.points.clear();
    return result;
}
