#include "cli/batch.h"

#include "cli/calcoutput.h"
#include "engine/designations.h"
#include "engine/inputcatalogue.h"
#include "engine/recalculate.h"
#include "text/csv.h"

#include <QByteArrayView>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// The output is handed on in pieces of about this size, so a batch of any length runs in little memory.
constexpr std::size_t kOutputChunk = 1 << 16;

QString lastSystemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The inputs a designation sets; a row may leave their cells empty beside a designation.
bool designationSets(const InputField *field)
{
    return field == &inputFieldOf<&CalcInput::Bore_mm>() || field == &inputFieldOf<&CalcInput::D_mm>() ||
           field == &inputFieldOf<&CalcInput::B_mm>() || field == &inputFieldOf<&CalcInput::Type>();
}

// A header's name for one of the columns that are not inputs, in any letter case.
bool isColumn(std::string_view name, QLatin1StringView column)
{
    return QLatin1StringView(name.data(), static_cast<qsizetype>(name.size()))
               .compare(column, Qt::CaseInsensitive) == 0;
}

// What the lookup understood of a row's designation, in the cells beside it: the basic designation, the
// family, the prefixes and suffixes understood and those not recognised (codes separated by blanks).
// Empty cells where the row names no bearing or the table does not hold it.
void appendUnderstood(std::string &out, const std::string *designation, bool named)
{
    DesignationLookup lookup;
    if (named)
        lookup = lookUpDesignation(QString::fromUtf8(*designation), 0);
    const bool found = lookup.outcome == DesignationLookup::Outcome::Found && lookup.match;
    for (const QString &cell :
         {found ? lookup.match->basic : QString(), found ? familyId(lookup.match->family) : QString(),
          found ? understoodCodes(lookup).join(u' ') : QString(),
          found ? unrecognisedCodes(lookup).join(u' ') : QString()}) {
        appendCsvField(out, cell.toStdString());
        out += ',';
    }
}

// The header row's columns in its order: an input each; nullptr stands for a column that is no input,
// the designation or the tag.
struct BatchColumns
{
    std::vector<const InputField *> fields;
    std::optional<std::size_t> designation;
    std::optional<std::size_t> tag;

    std::size_t size() const { return fields.size(); }
    // The header's name of the column at index.
    QLatin1String name(std::size_t index) const
    {
        return fields[index]  ? QLatin1String(fields[index]->name)
               : index == tag ? QLatin1String(kTagColumn)
                              : QLatin1String("Designation");
    }
};

// A record read against the header: the input it gives, or what is wrong with it.
struct RowInput
{
    explicit RowInput(const CalcInput &defaults) : in(defaults) {}

    CalcInput in;
    QString error;
    UnreadFields unread{};
    bool fitsHeader = false;                  // its fields are the header's, each whole
    const std::string *designation = nullptr; // its Designation cell, where it has one
    bool named = false;                       // that cell names a bearing
    bool designationRefused = false;
};

// One batch from its header row to the end of its input: every record read, checked and calculated on its
// own, the output handed on in pieces.
class CsvBatch
{
public:
    CsvBatch(std::FILE *input, const QString &inputName, const CalcInput &defaults,
             const std::function<bool(std::string_view)> &write, const BatchHooks &hooks)
        : m_reader(input), m_inputName(inputName), m_defaults(defaults), m_write(write), m_hooks(hooks)
    {}

    BatchOutcome run();

private:
    std::optional<BatchOutcome> readHeader();
    void appendHeader();
    void writeRow();
    QString shapeError() const;
    void readInputs(RowInput &row) const;
    void keepCellsOfRefusedDesignation(RowInput &row) const;
    void appendNamingCells(const RowInput &row);
    void calculate(const RowInput &row);
    bool handOn();

    CsvReader m_reader;
    const QString &m_inputName;
    const CalcInput &m_defaults;
    const std::function<bool(std::string_view)> &m_write;
    const BatchHooks &m_hooks;
    const QLocale m_locale = QLocale::c(); // the output's numbers are written without locale
    std::vector<std::string> m_fields;     // of the record last read
    BatchColumns m_columns;
    std::string m_out; // not yet handed on
    BatchRow m_row;
    bool m_refused = false;
    bool m_handlerFailed = false;
};

BatchOutcome CsvBatch::run()
{
    if (const auto failed = readHeader())
        return *failed;
    appendHeader();
    while (m_reader.next(m_fields)) {
        if (m_fields.size() == 1 && m_fields.front().empty() && !m_reader.unterminatedQuote())
            continue; // a blank line is no row
        ++m_row.number;
        writeRow();
        if (m_hooks.progress)
            m_hooks.progress(m_row.number);
        if (m_out.size() > kOutputChunk && !handOn())
            return {BatchStatus::WriteFailed, {}, m_handlerFailed}; // nothing more would arrive
    }
    if (!handOn())
        return {BatchStatus::WriteFailed, {}, m_handlerFailed};
    if (m_reader.readFailed())
        return {BatchStatus::ReadFailed, QStringLiteral("reading %1 failed").arg(m_inputName),
                m_handlerFailed};
    return {m_refused ? BatchStatus::RowRefused : BatchStatus::AllCalculated, {}, m_handlerFailed};
}

// The columns the header row names, or why the batch cannot start.
std::optional<BatchOutcome> CsvBatch::readHeader()
{
    if (!m_reader.next(m_fields)) {
        if (m_reader.readFailed()) // a directory, for one, opens but cannot be read
            return BatchOutcome{BatchStatus::NoHeader,
                                QStringLiteral("reading %1 failed: %2").arg(m_inputName, lastSystemError())};
        return BatchOutcome{BatchStatus::NoHeader,
                            QStringLiteral("%1 is empty: a header row is needed").arg(m_inputName)};
    }
    if (m_reader.fieldCount() > m_fields.size())
        return BatchOutcome{BatchStatus::BadHeader,
                            QStringLiteral("the header of %1 has %2 columns")
                                .arg(m_inputName, QString::number(m_reader.fieldCount()))};
    for (const std::string &name : m_fields) {
        if (isDesignationColumn(name) && !m_columns.designation) {
            m_columns.designation = m_columns.size();
            m_columns.fields.push_back(nullptr);
            continue;
        }
        if (!m_columns.tag && isColumn(name, QLatin1StringView(kTagColumn))) {
            m_columns.tag = m_columns.size();
            m_columns.fields.push_back(nullptr);
            continue;
        }
        const InputField *field = findInputField(name);
        if (!field)
            return BatchOutcome{
                BatchStatus::BadHeader,
                QStringLiteral("unknown column \"%1\" in %2").arg(QString::fromStdString(name), m_inputName)};
        m_columns.fields.push_back(field);
    }
    return std::nullopt;
}

void CsvBatch::appendHeader()
{
    // The columns that name a row come first, as given, so that a result can be told by its point.
    if (m_columns.tag)
        m_out += "Tag,";
    if (m_columns.designation)
        m_out += "Designation,Recognised,Family,Understood,NotRecognised,";
    appendCsvHeader(m_out);
}

// The record last read as one output row, calculated or refused.
void CsvBatch::writeRow()
{
    RowInput row(m_defaults);
    row.error = shapeError();
    row.fitsHeader = row.error.isEmpty();
    if (m_columns.designation && *m_columns.designation < m_fields.size())
        row.designation = &m_fields[*m_columns.designation];
    row.named = row.fitsHeader && row.designation && !QByteArrayView(*row.designation).trimmed().isEmpty();
    readInputs(row);
    appendNamingCells(row);
    keepCellsOfRefusedDesignation(row);
    if (!row.error.isEmpty()) {
        m_refused = true;
        appendRefusedCsvRow(m_out, row.fitsHeader ? &row.in : nullptr, row.unread, row.error);
    } else {
        calculate(row);
    }
}

// What is wrong with the record as a whole; empty when its fields are the header's, each whole.
QString CsvBatch::shapeError() const
{
    if (m_reader.unterminatedQuote())
        return QStringLiteral("record %1: a quoted field is not closed").arg(m_reader.recordNumber());
    if (m_reader.fieldCount() != m_columns.size())
        return QStringLiteral("record %1 has %2 fields, the header %3")
            .arg(m_reader.recordNumber())
            .arg(m_reader.fieldCount())
            .arg(m_columns.size());
    if (const std::size_t overlong = m_reader.overlongField())
        return QStringLiteral("record %1: field %2 (%3) is longer than %4 bytes")
            .arg(m_reader.recordNumber())
            .arg(overlong)
            .arg(m_columns.name(overlong - 1))
            .arg(kMaxCsvFieldBytes);
    return {};
}

// The designation first, so that the fields given beside it win; then every field is read, so that the
// message names all that are wrong and the row shows the rest.
void CsvBatch::readInputs(RowInput &row) const
{
    if (row.named) {
        if (const auto designationError = applyDesignation(row.in, QString::fromUtf8(*row.designation))) {
            row.error = *designationError;
            row.designationRefused = true;
        }
    }
    for (std::size_t i = 0; row.fitsHeader && i < m_columns.size(); ++i) {
        const InputField *field = m_columns.fields[i];
        if (field == nullptr || (row.named && m_fields[i].empty() && designationSets(field)))
            continue;
        if (const auto fieldError = setInputField(row.in, *field, m_fields[i])) {
            row.error += (row.error.isEmpty() ? QString() : QStringLiteral("; ")) + *fieldError;
            row.unread[static_cast<std::size_t>(field - kInputFields.data())] = &m_fields[i];
        }
    }
    if (row.error.isEmpty()) {
        if (const auto rulesError = applyInputRules(row.in))
            row.error = *rulesError;
    }
}

// A refused designation filled no dimension: the cells it would have set stay as the row gave them (empty
// when it left them to the designation), not the first-start values.
void CsvBatch::keepCellsOfRefusedDesignation(RowInput &row) const
{
    static const std::string kEmpty;
    const std::vector<const InputField *> &columns = m_columns.fields;
    for (std::size_t i = 0; row.designationRefused && i < kInputFieldCount; ++i) {
        if (!designationSets(&kInputFields[i]) || row.unread[i])
            continue;
        const auto given = std::find(columns.begin(), columns.end(), &kInputFields[i]);
        if (given == columns.end() || m_fields[static_cast<std::size_t>(given - columns.begin())].empty())
            row.unread[i] = &kEmpty;
    }
}

// The cells that tell the row by its point: its tag, its designation and what was understood of it.
void CsvBatch::appendNamingCells(const RowInput &row)
{
    if (m_columns.tag) {
        appendCsvField(m_out, *m_columns.tag < m_fields.size() ? std::string_view(m_fields[*m_columns.tag])
                                                               : std::string_view());
        m_out += ',';
    }
    if (m_columns.designation) {
        appendCsvField(m_out, row.designation ? std::string_view(*row.designation) : std::string_view());
        m_out += ',';
        appendUnderstood(m_out, row.designation, row.named);
    }
}

void CsvBatch::calculate(const RowInput &row)
{
    CalcResult r;
    recalculate(row.in, true, r, m_locale);
    appendCsvRow(m_out, row.in, r);
    if (m_hooks.calculated) {
        m_row.tag = m_columns.tag ? QString::fromStdString(m_fields[*m_columns.tag]) : QString();
        m_row.designation = row.named ? QString::fromUtf8(*row.designation).trimmed() : QString();
        if (!m_hooks.calculated(m_row, row.in, r))
            m_handlerFailed = true;
    }
}

// Hands the output so far on; false when the output takes no more.
bool CsvBatch::handOn()
{
    if (!m_write(m_out))
        return false;
    m_out.clear();
    return true;
}

} // namespace

bool isDesignationColumn(std::string_view name)
{
    return isColumn(name, QLatin1StringView("Designation"));
}

BatchOutcome runCsvBatch(std::FILE *input, const QString &inputName, const CalcInput &defaults,
                         const std::function<bool(std::string_view)> &write, const BatchHooks &hooks)
{
    return CsvBatch(input, inputName, defaults, write, hooks).run();
}
