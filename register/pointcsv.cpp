#include "register/pointcsv.h"

#include "engine/designations.h"
#include "engine/inputcatalogue.h"
#include "register/pointfields.h"
#include "text/csv.h"

#include <QHash>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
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

// Records of RFC 4180 text in memory, one at a time: the batch's reader over a stream on the bytes. A
// stream opened for reading never writes to its buffer, so the bytes need no copy of their own.
class CsvRecords
{
public:
    CsvRecords(const QByteArray &bytes, char separator)
        : m_stream(fmemopen(bytes.isEmpty() ? &m_none : const_cast<char *>(bytes.constData()),
                            static_cast<std::size_t>(bytes.size()), "r"),
                   &std::fclose)
    {
        if (m_stream)
            m_reader.emplace(m_stream.get(), separator);
    }
    CsvRecords(const CsvRecords &) = delete;
    CsvRecords &operator=(const CsvRecords &) = delete;

    // false when no stream could be opened on the bytes (out of memory)
    bool isOpen() const { return m_reader.has_value(); }
    // Reads the next record; false at the end of the bytes.
    bool next(CsvRecord &record)
    {
        if (!m_reader || !m_reader->next(m_fieldBytes))
            return false;
        record = CsvRecord{{}, m_reader->fieldCount(), m_reader->overlongField()};
        for (const std::string &field : m_fieldBytes)
            record.fields << QString::fromStdString(field);
        return true;
    }
    bool unterminatedQuote() const { return m_reader->unterminatedQuote(); }
    qint64 bytesRead() const { return std::ftell(m_stream.get()); }

private:
    char m_none = 0; // where an empty stream points
    std::unique_ptr<std::FILE, int (*)(std::FILE *)> m_stream;
    std::optional<CsvReader> m_reader;
    std::vector<std::string> m_fieldBytes;
};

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
    const QByteArray before = bytes.left(offset);
    qsizetype row = 0;
    CsvRecords records(before, separatorOf(bytes));
    for (CsvRecord record; records.next(record);)
        ++row;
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

// The rows after the header, each read into a point and checked: against the register's points, which a
// row of one of their tags updates, and against the rows before it.
class PointRows
{
public:
    PointRows(const QList<const PointField *> &columns, char separator, QDate today, const QLocale &locale,
              const QList<LubricationPoint> &existing, const CsvReadHooks &hooks, CsvPoints &result);

    // Reads every row to the end of the file, or until the progress hook cancels.
    void readAll(CsvRecords &records, qint64 total);

private:
    void readRow(const CsvRecord &record, bool unclosed, qsizetype row);
    LubricationPoint startingPoint(const QStringList &fields) const;
    QStringList problemsOf(const CsvRecord &record, bool unclosed, qsizetype row, LubricationPoint &p);
    bool readFields(const QStringList &fields, LubricationPoint &p, QStringList &problems) const;
    std::optional<QString> tagProblem(const LubricationPoint &p, qsizetype row);
    std::optional<QString> designationProblem(LubricationPoint &p, bool givesDesignation) const;
    void take(const LubricationPoint &p);

    const QList<const PointField *> &m_columns;
    const char m_separator;
    const QDate m_today;
    const QDate m_latestSetDate;
    const QLocale &m_locale;
    const CsvReadHooks &m_hooks;
    CsvPoints &m_result;
    const qsizetype m_tagColumn;
    QHash<QString, const LubricationPoint *> m_stored; // lower case, as the register compares tags
    QHash<QString, qsizetype> m_tags;                  // lower case -> row
};

PointRows::PointRows(const QList<const PointField *> &columns, char separator, QDate today,
                     const QLocale &locale, const QList<LubricationPoint> &existing,
                     const CsvReadHooks &hooks, CsvPoints &result)
    : m_columns(columns), m_separator(separator), m_today(today),
      m_latestSetDate(today.addYears(kLatestSetYearsAhead)), m_locale(locale), m_hooks(hooks),
      m_result(result), m_tagColumn(std::find_if(columns.cbegin(), columns.cend(),
                                                 [](const PointField *f) { return isColumn(f, "tag"); }) -
                                    columns.cbegin())
{
    for (const LubricationPoint &p : existing)
        m_stored.insert(p.tag.toLower(), &p);
}

void PointRows::readAll(CsvRecords &records, qint64 total)
{
    constexpr qsizetype kProgressRows = 500;
    CsvRecord record;
    for (qsizetype row = 2; records.next(record); ++row) { // as a spreadsheet counts, the header row 1
        if (m_hooks.progress && row % kProgressRows == 0 && !m_hooks.progress(records.bytesRead(), total)) {
            m_result.cancelled = true;
            return;
        }
        if (record.fieldCount == 1 && record.fields.front().isEmpty())
            continue; // a blank line
        readRow(record, records.unterminatedQuote(), row);
    }
}

void PointRows::readRow(const CsvRecord &record, bool unclosed, qsizetype row)
{
    if (record.fieldCount != static_cast<std::size_t>(m_columns.size())) {
        m_result.errors << QStringLiteral("row %1: %2 fields, the header has %3")
                               .arg(row)
                               .arg(record.fieldCount)
                               .arg(m_columns.size());
        return;
    }
    LubricationPoint p = startingPoint(record.fields);
    if (const QStringList problems = problemsOf(record, unclosed, row, p); !problems.isEmpty()) {
        m_result.errors << QStringLiteral("row %1: %2").arg(row).arg(problems.join(QStringLiteral("; ")));
        return;
    }
    recalculatePoint(p, p.setDate.isValid() ? p.setDate : m_today, m_locale);
    ++m_result.count;
    take(p);
}

// The register's point of the row's tag, or a new one.
LubricationPoint PointRows::startingPoint(const QStringList &fields) const
{
    const QString tag = fields[m_tagColumn].trimmed();
    const LubricationPoint *before = m_stored.value(tag.toLower());
    LubricationPoint p = before != nullptr ? *before : LubricationPoint{};
    p.history.clear(); // the register keeps it
    return p;
}

// Reads the record into p; what is wrong with the row, in the order of its fields.
QStringList PointRows::problemsOf(const CsvRecord &record, bool unclosed, qsizetype row, LubricationPoint &p)
{
    QStringList problems;
    if (unclosed) // it runs to the end: the file's last record
        problems << QStringLiteral("a quoted field is not closed");
    if (record.overlongField > 0) {
        const PointField *field = m_columns[static_cast<qsizetype>(record.overlongField) - 1];
        problems << QStringLiteral("%1 is longer than %2 characters")
                        .arg(QLatin1StringView(field->csvName))
                        .arg(field->maxChars > 0 ? field->maxChars : kMaxCsvFieldBytes);
    }
    const bool givesDesignation = readFields(record.fields, p, problems);
    if (record.overlongField == 0)
        problems << pointTextProblems(p);
    if (const auto problem = tagProblem(p, row))
        problems << *problem;
    if (problems.isEmpty()) {
        if (const auto error = applyInputRules(p.input))
            problems << *error;
    }
    if (problems.isEmpty()) {
        if (const auto problem = designationProblem(p, givesDesignation))
            problems << *problem;
    }
    return problems;
}

// Reads every field the user gives into p; true when the row names a designation.
bool PointRows::readFields(const QStringList &fields, LubricationPoint &p, QStringList &problems) const
{
    bool givesDesignation = false;
    for (qsizetype c = 0; c < fields.size(); ++c) {
        const PointField *field = m_columns[c];
        if (!field->fromCsv)
            continue;
        QString value = fields[c];
        if (m_separator == ';' && field->sqlType == SqlType::Real)
            value.replace(QLatin1Char(','), QLatin1Char('.'));
        if (const auto problem = field->fromCsv(p, value))
            problems << *problem;
        if (isColumn(field, "designation"))
            givesDesignation = !value.trimmed().isEmpty();
        if (isColumn(field, "set_date") && p.setDate.isValid() && !value.trimmed().isEmpty() &&
            (p.setDate.year() < kEarliestSetYear || p.setDate > m_latestSetDate))
            problems << QStringLiteral("SetDate %1 is not from %2 to %3")
                            .arg(value.trimmed())
                            .arg(kEarliestSetYear)
                            .arg(m_latestSetDate.toString(Qt::ISODate));
    }
    return givesDesignation;
}

// A point needs a tag of its own in the file; the first row of each tag is remembered.
std::optional<QString> PointRows::tagProblem(const LubricationPoint &p, qsizetype row)
{
    if (p.tag.isEmpty())
        return QStringLiteral("no tag");
    if (const auto first = m_tags.constFind(p.tag.toLower()); first != m_tags.cend())
        return QStringLiteral("the tag \"%1\" is also in row %2").arg(p.tag).arg(*first);
    m_tags.insert(p.tag.toLower(), row);
    return std::nullopt;
}

// The register never names a bearing its dimensions contradict. A designation the table does not know
// cannot be held against them; one the register had that the new dimensions no longer fit goes, as it
// does in the main window when the dimensions change.
std::optional<QString> PointRows::designationProblem(LubricationPoint &p, bool givesDesignation) const
{
    if (!p.designation || !findDesignation(*p.designation) || designationFits(*p.designation, p.input))
        return std::nullopt;
    if (!givesDesignation) {
        p.designation.reset();
        return std::nullopt;
    }
    return QStringLiteral("the designation \"%1\" does not fit the bearing %2 x %3 x %4 mm")
        .arg(*p.designation)
        .arg(p.input.Bore_mm)
        .arg(p.input.D_mm)
        .arg(p.input.B_mm);
}

// Hands a sound point on, or keeps it; once a row is refused, the rest are only checked.
void PointRows::take(const LubricationPoint &p)
{
    if (!m_result.errors.isEmpty())
        return;
    if (m_hooks.point)
        m_hooks.point(p);
    else
        m_result.points << p;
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
    // One record at a time: a file of a plant's points is never held twice.
    CsvRecords records(bytes, separator);
    if (!records.isOpen()) {
        result.errors << QStringLiteral("the file cannot be read: out of memory");
        return result;
    }
    CsvRecord record;
    if (!records.next(record)) {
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
    PointRows(columns, separator, today, locale, existing, hooks, result).readAll(records, bytes.size());
    if (!result.errors.isEmpty())
        result.points.clear();
    return result;
}
