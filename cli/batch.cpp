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

} // namespace

bool isDesignationColumn(std::string_view name)
{
    return isColumn(name, QLatin1StringView("Designation"));
}

BatchOutcome runCsvBatch(std::FILE *input, const QString &inputName, const CalcInput &defaults,
                         const std::function<bool(std::string_view)> &write, const BatchHooks &hooks)
{
    CsvReader reader(input);
    std::vector<std::string> fields;
    if (!reader.next(fields)) {
        if (reader.readFailed()) // a directory, for one, opens but cannot be read
            return {BatchStatus::NoHeader,
                    QStringLiteral("reading %1 failed: %2").arg(inputName, lastSystemError())};
        return {BatchStatus::NoHeader, QStringLiteral("%1 is empty: a header row is needed").arg(inputName)};
    }
    if (reader.fieldCount() > fields.size())
        return {BatchStatus::BadHeader, QStringLiteral("the header of %1 has %2 columns")
                                            .arg(inputName, QString::number(reader.fieldCount()))};
    // nullptr stands for a column that is no input: the designation or the tag.
    std::vector<const InputField *> columns;
    std::optional<std::size_t> designationColumn;
    std::optional<std::size_t> tagColumn;
    for (const std::string &name : fields) {
        if (isDesignationColumn(name) && !designationColumn) {
            designationColumn = columns.size();
            columns.push_back(nullptr);
            continue;
        }
        if (!tagColumn && isColumn(name, QLatin1StringView(kTagColumn))) {
            tagColumn = columns.size();
            columns.push_back(nullptr);
            continue;
        }
        const InputField *field = findInputField(name);
        if (!field)
            return {
                BatchStatus::BadHeader,
                QStringLiteral("unknown column \"%1\" in %2").arg(QString::fromStdString(name), inputName)};
        columns.push_back(field);
    }

    const QLocale c = QLocale::c();
    std::string out;
    // The columns that name a row come first, as given, so that a result can be told by its point.
    if (tagColumn)
        out += "Tag,";
    if (designationColumn)
        out += "Designation,Recognised,Family,Understood,NotRecognised,";
    appendCsvHeader(out);
    bool refused = false;
    BatchOutcome outcome;
    BatchRow row;
    while (reader.next(fields)) {
        if (fields.size() == 1 && fields.front().empty() && !reader.unterminatedQuote())
            continue; // a blank line is no row
        ++row.number;
        CalcInput in = defaults;
        QString error;
        UnreadFields unread{};
        const bool fitsHeader = !reader.unterminatedQuote() && reader.fieldCount() == columns.size() &&
                                reader.overlongField() == 0;
        if (reader.unterminatedQuote())
            error = QStringLiteral("record %1: a quoted field is not closed").arg(reader.recordNumber());
        else if (reader.fieldCount() != columns.size())
            error = QStringLiteral("record %1 has %2 fields, the header %3")
                        .arg(reader.recordNumber())
                        .arg(reader.fieldCount())
                        .arg(columns.size());
        else if (const std::size_t overlong = reader.overlongField())
            error = QStringLiteral("record %1: field %2 (%3) is longer than %4 bytes")
                        .arg(reader.recordNumber())
                        .arg(overlong)
                        .arg(columns[overlong - 1]       ? QLatin1String(columns[overlong - 1]->name)
                             : overlong - 1 == tagColumn ? QLatin1String(kTagColumn)
                                                         : QLatin1String("Designation"))
                        .arg(kMaxCsvFieldBytes);
        // The designation first, so that the fields given beside it win; then every field is read, so
        // that the message names all that are wrong and the row shows the rest.
        const std::string *designation =
            designationColumn && *designationColumn < fields.size() ? &fields[*designationColumn] : nullptr;
        const bool named = fitsHeader && designation && !QByteArrayView(*designation).trimmed().isEmpty();
        bool designationRefused = false;
        if (named) {
            if (const auto designationError = applyDesignation(in, QString::fromUtf8(*designation))) {
                error = *designationError;
                designationRefused = true;
            }
        }
        for (std::size_t i = 0; fitsHeader && i < columns.size(); ++i) {
            if (columns[i] == nullptr || (named && fields[i].empty() && designationSets(columns[i])))
                continue;
            if (const auto fieldError = setInputField(in, *columns[i], fields[i])) {
                error += (error.isEmpty() ? QString() : QStringLiteral("; ")) + *fieldError;
                unread[static_cast<std::size_t>(columns[i] - kInputFields.data())] = &fields[i];
            }
        }
        if (error.isEmpty()) {
            if (const auto rulesError = applyInputRules(in))
                error = *rulesError;
        }
        if (tagColumn) {
            appendCsvField(out, *tagColumn < fields.size() ? std::string_view(fields[*tagColumn])
                                                           : std::string_view());
            out += ',';
        }
        if (designationColumn) {
            appendCsvField(out, designation ? std::string_view(*designation) : std::string_view());
            out += ',';
            appendUnderstood(out, designation, named);
        }
        // A refused designation filled no dimension: the cells it would have set stay as the row gave
        // them (empty when it left them to the designation), not the first-start values.
        static const std::string kEmpty;
        for (std::size_t i = 0; designationRefused && i < kInputFieldCount; ++i) {
            if (!designationSets(&kInputFields[i]) || unread[i])
                continue;
            const auto given = std::find(columns.begin(), columns.end(), &kInputFields[i]);
            if (given == columns.end() || fields[static_cast<std::size_t>(given - columns.begin())].empty())
                unread[i] = &kEmpty;
        }
        if (!error.isEmpty()) {
            refused = true;
            appendRefusedCsvRow(out, fitsHeader ? &in : nullptr, unread, error);
        } else {
            CalcResult r;
            recalculate(in, true, r, c);
            appendCsvRow(out, in, r);
            if (hooks.calculated) {
                row.tag = tagColumn ? QString::fromStdString(fields[*tagColumn]) : QString();
                row.designation = named ? QString::fromUtf8(*designation).trimmed() : QString();
                if (!hooks.calculated(row, in, r))
                    outcome.handlerFailed = true;
            }
        }
        if (hooks.progress)
            hooks.progress(row.number);
        if (out.size() > kOutputChunk) {
            if (!write(out))
                return {BatchStatus::WriteFailed, {}, outcome.handlerFailed}; // nothing more would arrive
            out.clear();
        }
    }
    if (!write(out))
        return {BatchStatus::WriteFailed, {}, outcome.handlerFailed};
    if (reader.readFailed())
        return {BatchStatus::ReadFailed, QStringLiteral("reading %1 failed").arg(inputName),
                outcome.handlerFailed};
    outcome.status = refused ? BatchStatus::RowRefused : BatchStatus::AllCalculated;
    return outcome;
}
