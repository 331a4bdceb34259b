#include "register/pointcsv.h"

#include "engine/designations.h"
#include "engine/inputcatalogue.h"
#include "register/pointfields.h"
#include "text/csv.h"

#include <QHash>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kEarliestSetYear = 1990;
constexpr int kLatestSetYearsAhead = 10;

QStringList header()
{
    QStringList names;
    for (const PointField &field : pointFields())
        names << QLatin1StringView(field.csvName);
    return names;
}

struct CsvRecord
{
    QStringList fields;
    std::size_t fieldCount = 0;    // as the file has them, the ones past the reader's limit included
    std::size_t overlongField = 0; // counted from 1; 0: none
};

// Records of RFC 4180 text: the batch's reader, over the bytes in memory. An unclosed quote sets
// *unclosed.
QList<CsvRecord> csvRecords(QByteArray bytes, char separator, bool *unclosed)
{
    char none = 0;
    const std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(
        fmemopen(bytes.isEmpty() ? &none : bytes.data(), static_cast<std::size_t>(bytes.size()), "r"),
        &std::fclose);
    QList<CsvRecord> records;
    *unclosed = false;
    if (!file)
        return records;
    CsvReader reader(file.get(), separator);
    std::vector<std::string> fields;
    while (reader.next(fields)) {
        CsvRecord record{{}, reader.fieldCount(), reader.overlongField()};
        for (const std::string &field : fields)
            record.fields << QString::fromStdString(field);
        records << record;
        *unclosed = reader.unterminatedQuote();
    }
    return records;
}

// The offset of the first byte that is not part of well-formed UTF-8; -1 when all are.
qsizetype firstNonUtf8Byte(const QByteArray &bytes)
{
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size;) {
        const unsigned char c = data[i];
        int more = 0;
        unsigned char low = 0x80, high = 0xBF; // of the byte after the first, against overlong forms
        if (c < 0x80)
            more = 0;
        else if (c >= 0xC2 && c <= 0xDF)
            more = 1;
        else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            low = c == 0xE0 ? 0xA0 : 0x80;
            high = c == 0xED ? 0x9F : 0xBF; // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            low = c == 0xF0 ? 0x90 : 0x80;
            high = c == 0xF4 ? 0x8F : 0xBF;
        } else
            return i;
        if (i + more >= size && more > 0)
            return i;
        for (int k = 1; k <= more; ++k) {
            const unsigned char next = data[i + k];
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF))
                return i;
        }
        i += 1 + more;
    }
    return -1;
}

// ';' when the header row has more semicolons than commas outside quotes, as a spreadsheet writes it
// where the decimal mark is a comma; else ','.
char separatorOf(const QByteArray &bytes)
{
    int commas = 0, semicolons = 0;
    bool quoted = false;
    for (const char c : bytes) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r'))
            break;
        else if (!quoted && c == ',')
            ++commas;
        else if (!quoted && c == ';')
            ++semicolons;
    }
    return semicolons > commas ? ';' : ',';
}

QString notUtf8Error(const QByteArray &bytes, qsizetype offset)
{
    // The row as a spreadsheet counts it: the records before the byte, the one it is in.
    bool unclosed = false;
    const QByteArray before = bytes.left(offset);
    qsizetype row = csvRecords(before, separatorOf(bytes), &unclosed).size();
    if (before.isEmpty() || before.endsWith('\n'))
        ++row;
    return QStringLiteral("row %1: the file is not UTF-8 text (byte 0x%2); save it from the spreadsheet "
                          "as \"CSV UTF-8\" and import that file")
        .arg(row)
        .arg(static_cast<unsigned char>(bytes[offset]), 2, 16, QLatin1Char('0'));
}

bool isColumn(const PointField *field, const char *column)
{
    return QLatin1StringView(field->column) == QLatin1StringView(column);
}

// The columns of the header row, or what is wrong with it.
std::optional<QString> readHeader(const QStringList &names, QList<const PointField *> &columns)
{
    QHash<QString, const PointField *> byName;
    for (const PointField &field : pointFields())
        byName.insert(QString::fromLatin1(field.csvName).toLower(), &field);
    for (const QString &name : names) {
        const PointField *field = byName.value(name.trimmed().toLower());
        if (field == nullptr)
            return QStringLiteral("header: unknown column \"%1\"").arg(name);
        if (columns.contains(field))
            return QStringLiteral("header: the column %1 is there twice")
                .arg(QLatin1StringView(field->csvName));
        columns << field;
    }
    QStringList missing;
    for (const PointField &field : pointFields()) {
        if (field.required && !columns.contains(&field))
            missing << QLatin1StringView(field.csvName);
    }
    if (!missing.isEmpty())
        return QStringLiteral("header: a point needs the columns %1, which the file does not have")
            .arg(missing.join(QStringLiteral(", ")));
    return std::nullopt;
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

CsvPoints pointsFromCsv(const QByteArray &file, QDate today, const QLocale &locale,
                        const QList<LubricationPoint> &existing, const CsvReadHooks &hooks)
{
    CsvPoints result;
    const QByteArray bytes = file.startsWith("\xEF\xBB\xBF") ? file.mid(3) : file;
    if (const qsizetype bad = firstNonUtf8Byte(bytes); bad >= 0) {
        result.errors << notUtf8Error(bytes, bad);
        return result;
    }
    const char separator = separatorOf(bytes);
    // One record at a time: a file of a plant's points is never held twice. A stream opened for reading
    // never writes to its buffer, so the bytes need no copy of their own.
    char none = 0;
    const std::unique_ptr<std::FILE, int (*)(std::FILE *)> stream(
        fmemopen(bytes.isEmpty() ? &none : const_cast<char *>(bytes.constData()),
                 static_cast<std::size_t>(bytes.size()), "r"),
        &std::fclose);
    if (!stream) {
        result.errors << QStringLiteral("the file cannot be read: out of memory");
        return result;
    }
    CsvReader reader(stream.get(), separator);
    std::vector<std::string> fieldBytes;
    const auto nextRecord = [&](CsvRecord &record) {
        if (!reader.next(fieldBytes))
            return false;
        record = CsvRecord{{}, reader.fieldCount(), reader.overlongField()};
        for (const std::string &field : fieldBytes)
            record.fields << QString::fromStdString(field);
        return true;
    };
    CsvRecord record;
    if (!nextRecord(record)) {
        result.errors << QStringLiteral("the file is empty: a header row is needed");
        return result;
    }
    // Columns by name, in any letter case; the ones the calculation gives (the setting, the feed rate,
    // the running time, the due date) are read past.
    QList<const PointField *> columns;
    if (const auto error = readHeader(record.fields, columns)) {
        result.errors << *error;
        return result;
    }
    const qsizetype tagColumn = std::find_if(columns.cbegin(), columns.cend(),
                                             [](const PointField *f) { return isColumn(f, "tag"); }) -
                                columns.cbegin();

    QHash<QString, const LubricationPoint *> stored; // lower case, as the register compares tags
    for (const LubricationPoint &p : existing)
        stored.insert(p.tag.toLower(), &p);
    const QDate latestSetDate = today.addYears(kLatestSetYearsAhead);
    QHash<QString, qsizetype> tags; // lower case -> row
    constexpr qsizetype kProgressRows = 500;
    for (qsizetype row = 2; nextRecord(record); ++row) { // as a spreadsheet counts, the header row 1
        if (hooks.progress && row % kProgressRows == 0 &&
            !hooks.progress(std::ftell(stream.get()), bytes.size())) {
            result.cancelled = true;
            break;
        }
        const QStringList &fields = record.fields;
        if (record.fieldCount == 1 && fields.front().isEmpty())
            continue; // a blank line
        if (record.fieldCount != static_cast<std::size_t>(columns.size())) {
            result.errors << QStringLiteral("row %1: %2 fields, the header has %3")
                                 .arg(row)
                                 .arg(record.fieldCount)
                                 .arg(columns.size());
            continue;
        }
        QStringList problems;
        if (reader.unterminatedQuote()) // it runs to the end: the file's last record
            problems << QStringLiteral("a quoted field is not closed");
        if (record.overlongField > 0) {
            const PointField *field = columns[static_cast<qsizetype>(record.overlongField) - 1];
            problems << QStringLiteral("%1 is longer than %2 characters")
                            .arg(QLatin1StringView(field->csvName))
                            .arg(field->maxChars > 0 ? field->maxChars : kMaxCsvFieldBytes);
        }
        const QString tag = fields[tagColumn].trimmed();
        const LubricationPoint *before = stored.value(tag.toLower());
        LubricationPoint p = before != nullptr ? *before : LubricationPoint{};
        p.history.clear(); // the register keeps it
        bool givesDesignation = false;
        for (qsizetype c = 0; c < fields.size(); ++c) {
            const PointField *field = columns[c];
            if (!field->fromCsv)
                continue;
            QString value = fields[c];
            if (separator == ';' && field->sqlType == SqlType::Real)
                value.replace(QLatin1Char(','), QLatin1Char('.'));
            if (const auto problem = field->fromCsv(p, value))
                problems << *problem;
            if (isColumn(field, "designation"))
                givesDesignation = !value.trimmed().isEmpty();
            if (isColumn(field, "set_date") && p.setDate.isValid() && !value.trimmed().isEmpty() &&
                (p.setDate.year() < kEarliestSetYear || p.setDate > latestSetDate))
                problems << QStringLiteral("SetDate %1 is not from %2 to %3")
                                .arg(value.trimmed())
                                .arg(kEarliestSetYear)
                                .arg(latestSetDate.toString(Qt::ISODate));
        }
        if (record.overlongField == 0)
            problems << pointTextProblems(p);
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
        // The register never names a bearing its dimensions contradict. A designation the table does not
        // know cannot be held against them; one the register had that the new dimensions no longer fit
        // goes, as it does in the main window when the dimensions change.
        if (problems.isEmpty() && p.designation && findDesignation(*p.designation) &&
            !designationFits(*p.designation, p.input)) {
            if (givesDesignation)
                problems << QStringLiteral("the designation \"%1\" does not fit the bearing %2 x %3 x %4 mm")
                                .arg(*p.designation)
                                .arg(p.input.Bore_mm)
                                .arg(p.input.D_mm)
                                .arg(p.input.B_mm);
            else
                p.designation.reset();
        }
        if (!problems.isEmpty()) {
            result.errors << QStringLiteral("row %1: %2").arg(row).arg(problems.join(QStringLiteral("; ")));
            continue;
        }
        recalculatePoint(p, p.setDate.isValid() ? p.setDate : today, locale);
        ++result.count;
        if (!result.errors.isEmpty())
            continue; // the file is refused: the rest is only checked
        if (hooks.point)
            hooks.point(p);
        else
            result.points << p;
    }
    if (!result.errors.isEmpty())
        result.points.clear();
    return result;
}
