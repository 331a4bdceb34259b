/*
 * Builds, once, the list of the register's point fields; each entry says how one member of
 * LubricationPoint goes to and from an SQL column and a CSV cell, and, with a heading key, how the
 * register's table shows and sorts it. makeFields sets the order: the identifying texts, the
 * catalogue's inputs, units and method, then the calculated values and dates, notes, the gun's
 * output and shots. pointFields keeps that list in a function-local static, and every other public
 * function here walks it, so the SQL column list, the CSV header, the table's columns and the
 * length and equality checks all follow the same order. A field without fromCsv is read past on
 * import; one without headingKey has no table column.
 */
#include "register/pointfields.h"

#include "engine/inputcatalogue.h"
#include "register/duelist.h"
#include "register/sqlvalues.h"
#include "text/csv.h"

namespace {

using Point = LubricationPoint;
using Problem = std::optional<QString>;

// The CSV's date form, also the first one tried when a SetDate cell is read: four-digit year,
// two-digit month and day, joined by dashes.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// What a name or place takes on a label or in a table cell; the Add dialog has always held tags to it.
constexpr int kShortTextChars = 200;
// Pages of notes, and still well within what a CSV field may hold in UTF-8 (text/csv.h).
constexpr int kNotesChars = 16000;
// A UTF-8 character takes at most four bytes, so this holds the notes limit inside the CSV
// reader's limit per field; the reader can then report an overlong notes cell by characters.
static_assert(kNotesChars * 4 <= static_cast<int>(kMaxCsvFieldBytes));

// An empty optional becomes a null QVariant typed as a string, so the store binds NULL rather than
// an empty text, and sameStoredFields can tell the two apart.
QVariant sqlOptionalText(const std::optional<QString> &text)
{
    return text ? QVariant(*text) : QVariant(QMetaType(QMetaType::QString));
}

// Likewise for a real: no cartridge or gun output is stored as NULL, never as 0.
QVariant sqlOptionalReal(const std::optional<double> &value)
{
    return value ? QVariant(*value) : QVariant(QMetaType(QMetaType::Double));
}

// QString::number uses '.' whatever the locale; 'g' with 10 significant digits drops trailing
// zeros, so 2.50 is written "2.5" and 1234567.25 keeps all its digits.
QString csvNumber(double value)
{
    return QString::number(value, 'g', 10);
}

// An invalid date becomes an empty cell, as for a point that has no due date.
QString csvDate(QDate date)
{
    return date.isValid() ? date.toString(kDateFormat) : QString();
}

QString shownDate(QDate date)
{
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

// Points without a due date sort after every dated one.
int compareDates(QDate a, QDate b)
{
    // A dated point against an undated one gives -1, so an ascending sort puts every undated point
    // last.
    if (a.isValid() != b.isValid())
        return a.isValid() ? -1 : 1;
    // A three-way result: negative, zero or positive, as the table's compare functions expect.
    return a < b ? -1 : (b < a ? 1 : 0);
}

// One of two words in any letter case; empty keeps the first, which is the point's default.
Problem readChoice(const QString &value, const char *first, const char *second, bool *isSecond,
                   const char *problem)
{
    // Compares the trimmed word without regard to case; only a match with the second word sets
    // *isSecond, so the caller must start it at false. The problem text quotes the value as
    // written, untrimmed.
    const QString word = value.trimmed();
    if (word.compare(QLatin1StringView(second), Qt::CaseInsensitive) == 0)
        *isSecond = true;
    else if (word.compare(QLatin1StringView(first), Qt::CaseInsensitive) != 0 && !word.isEmpty())
        return QString::fromLatin1(problem).arg(value);
    return std::nullopt;
}

// How a text field's CSV column is read.
enum class CsvText { Trimmed, AsWritten, Calculated };

// A text member kept as it is, never NULL in the table.
PointField textField(const char *column, const char *csvName, QString Point::*member, CsvText read,
                     int maxChars, const char *headingKey = nullptr)
{
    // A calculated field gets maxChars 0, so pointTextProblems never measures it and the CSV
    // reader's overlong message falls back to the reader's byte limit.
    PointField field{
        .column = column,
        .csvName = csvName,
        .sqlType = SqlType::Text,
        .toSql = [member](const Point &p) { return sqlText(p.*member); },
        .fromSql = [member](Point &p, const SqlRow &row, int c) { p.*member = row.text(c); },
        .toCsv = [member](const Point &p) { return p.*member; },
        .fromCsv = {},
        .headingKey = headingKey,
        .maxChars = read == CsvText::Calculated ? 0 : maxChars,
    };
    // Without fromCsv the column is read past on import; the value comes from the recalculation
    // instead.
    if (read != CsvText::Calculated) {
        field.fromCsv = [member, read](Point &p, const QString &v) -> Problem {
            // Trimmed drops surrounding spaces; AsWritten keeps them and any line breaks, as notes
            // need.
            p.*member = read == CsvText::Trimmed ? v.trimmed() : v;
            return std::nullopt;
        };
    }
    return field;
}

// readHeader refuses a file whose header lacks a required field's column.
PointField required(PointField field)
{
    field.required = true;
    return field;
}

QList<PointField> inputFields()
{
    QList<PointField> fields;
    // Each catalogue input becomes an Integer field whose SQL column and CSV header are both the
    // catalogue's name; the lambdas capture a pointer to the catalogue entry.
    for (const InputField &input : kInputFields) {
        const InputField *f = &input;
        fields << PointField{
            .column = f->name,
            .csvName = f->name,
            .sqlType = SqlType::Integer,
            .toSql = [f](const Point &p) { return QVariant(f->get(p.input)); },
            .fromSql = [f](Point &p, const SqlRow &row, int c) { f->set(p.input, row.integer(c)); },
            .toCsv = [f](const Point &p) { return QString::number(f->get(p.input)); },
            .fromCsv =
                [f](Point &p, const QString &v) {
                    // setInputField checks the trimmed text; any problem it returns is the row's
                    // problem for this column.
                    return setInputField(p.input, *f, v.trimmed().toStdString());
                },
            .required = true,
        };
        // The Lubricator input is found by the address of its catalogue entry, and only it gets a
        // heading and a shown text.
        if (f == &inputFieldOf<&CalcInput::Lubricator>()) {
            fields.back().headingKey = "strLubricator";
            // A gun point's calculation names a model, but the point is greased by hand: the column says
            // so, and such points sort after the models. The CSV keeps the calculation's input.
            fields.back().shown = [](const Point &p) { return lubricatorText(p); };
            fields.back().compare = [](const Point &a, const Point &b) {
                const auto order = [](const Point &p) {
                    // A gun point takes kLubricatorCount as its order, so it sorts after every
                    // point whose Lubricator value is below that.
                    return isGunPoint(p) ? kLubricatorCount : static_cast<int>(p.input.Lubricator);
                };
                // The difference of the two orders gives the sign the table needs.
                return order(a) - order(b);
            };
        }
    }
    return fields;
}

// In the order of the CSV's columns and the table's. A new field goes last, so that whatever reads the
// CSV by position keeps finding its columns; a text the user types is one textField() line.
QList<PointField> makeFields()
{
    // This order is the CSV's column order and pointColumns' order; each column name must match a
    // column the migrations create.
    QList<PointField> fields{
        required(textField("tag", "Tag", &Point::tag, CsvText::Trimmed, kShortTextChars, "strRegTag")),
        textField("area", "Area", &Point::area, CsvText::Trimmed, kShortTextChars, "strRegArea"),
        textField("machine", "Machine", &Point::machine, CsvText::Trimmed, kShortTextChars, "strRegMachine"),
        {
            .column = "designation",
            .csvName = "Designation",
            .sqlType = SqlType::Text,
            .toSql = [](const Point &p) { return sqlOptionalText(p.designation); },
            .fromSql =
                [](Point &p, const SqlRow &row, int c) {
                    // A NULL leaves the member as it was, so a point read from a row without a
                    // designation keeps none only if it started with none.
                    if (!row.isNull(c))
                        p.designation = row.text(c);
                },
            .toCsv = [](const Point &p) { return p.designation.value_or(QString()); },
            // An empty cell is no designation: the column is there to say what the point has.
            .fromCsv = [](Point &p, const QString &v) -> Problem {
                // A cell of only spaces is no designation; otherwise the trimmed text is kept.
                p.designation = v.trimmed().isEmpty() ? std::nullopt : std::optional<QString>(v.trimmed());
                return std::nullopt;
            },
            .headingKey = "strRegDesignation",
            .maxChars = kShortTextChars,
        },
    };
    // The inputs come right after Designation, in the catalogue's order.
    fields << inputFields();
    fields << QList<PointField>{
        {
            .column = "units",
            .csvName = "Units",
            .sqlType = SqlType::Integer,
            .toSql = [](const Point &p) { return QVariant(static_cast<int>(p.input.Units)); },
            .fromSql =
                [](Point &p, const SqlRow &row, int c) {
                    // Only 1 reads as Imperial; any other stored integer reads as SI.
                    p.input.Units = row.integer(c) == 1 ? UnitSystem::Imperial : UnitSystem::SI;
                },
            .toCsv =
                [](const Point &p) {
                    return p.input.Units == UnitSystem::Imperial ? QStringLiteral("Imperial")
                                                                 : QStringLiteral("SI");
                },
            .fromCsv =
                [](Point &p, const QString &v) {
                    bool imperial = false;
                    Problem problem =
                        readChoice(v, "SI", "Imperial", &imperial, "Units is SI or Imperial, not \"%1\"");
                    // An empty cell leaves imperial false, so it sets SI even on an existing point
                    // that was Imperial.
                    p.input.Units = imperial ? UnitSystem::Imperial : UnitSystem::SI;
                    return problem;
                },
            .required = true,
        },
        {
            .column = "method",
            .csvName = "Method",
            .sqlType = SqlType::Integer,
            .toSql = [](const Point &p) { return QVariant(static_cast<int>(p.input.Method)); },
            .fromSql =
                [](Point &p, const SqlRow &row, int c) {
                    // Any stored integer but V2's reads as the standard method.
                    p.input.Method = row.integer(c) == static_cast<int>(CalcMethod::V2)
                                         ? CalcMethod::V2
                                         : CalcMethod::Standard;
                },
            .toCsv =
                [](const Point &p) {
                    return p.input.Method == CalcMethod::V2 ? QStringLiteral("v2")
                                                            : QStringLiteral("standard");
                },
            .fromCsv =
                [](Point &p, const QString &v) {
                    bool v2 = false;
                    Problem problem =
                        readChoice(v, "standard", "v2", &v2, "Method is standard or v2, not \"%1\"");
                    // As with units, an empty cell sets the standard method.
                    p.input.Method = v2 ? CalcMethod::V2 : CalcMethod::Standard;
                    return problem;
                },
            .required = true,
        },
        textField("setting", "Setting", &Point::setting, CsvText::Calculated, 0, "strRegSetting"),
        {
            .column = "feed_rate_ml",
            .csvName = "FeedRate_ml_per_day",
            .sqlType = SqlType::Real,
            .toSql = [](const Point &p) { return QVariant(p.feedRateMl); },
            .fromSql = [](Point &p, const SqlRow &row, int c) { p.feedRateMl = row.real(c); },
            .toCsv = [](const Point &p) { return csvNumber(p.feedRateMl); },
            .fromCsv = {},
        },
        {
            .column = "cartridge_ml",
            .csvName = "Cartridge_ml",
            .sqlType = SqlType::Real,
            .toSql = [](const Point &p) { return sqlOptionalReal(p.cartridgeMl); },
            .fromSql =
                [](Point &p, const SqlRow &row, int c) {
                    if (!row.isNull(c))
                        p.cartridgeMl = row.real(c);
                },
            .toCsv = [](const Point &p) { return p.cartridgeMl ? csvNumber(*p.cartridgeMl) : QString(); },
            .fromCsv = [](Point &p, const QString &v) -> Problem {
                // Reset first, so that an empty cell clears the cartridge of an existing point
                // rather than keeping it.
                p.cartridgeMl.reset();
                if (v.trimmed().isEmpty())
                    return std::nullopt;
                bool ok = false;
                const double ml = v.trimmed().toDouble(&ok);
                // NaN fails ml > 0 and infinity exceeds 1e6: "0", "-5" and "2e6" are refused,
                // "250" is taken.
                if (!ok || !(ml > 0) || ml > 1e6)
                    return QStringLiteral("Cartridge_ml is a volume in ml above 0, not \"%1\"").arg(v);
                p.cartridgeMl = ml;
                return std::nullopt;
            },
        },
        {
            .column = "set_date",
            .csvName = "SetDate",
            .sqlType = SqlType::Date,
            .toSql = [](const Point &p) { return sqlDate(p.setDate); },
            .fromSql = [](Point &p, const SqlRow &row, int c) { p.setDate = row.date(c); },
            .toCsv = [](const Point &p) { return csvDate(p.setDate); },
            // An invalid set date after reading means "today"; the reader fills it in.
            .fromCsv = [](Point &p, const QString &v) -> Problem {
                // An empty cell leaves the date as it was: an existing point keeps its set date,
                // and a new point's stays invalid, which the reader turns into today.
                if (v.trimmed().isEmpty())
                    return std::nullopt;
                // Strict year-month-day first.
                p.setDate = QDate::fromString(v.trimmed(), kDateFormat);
                // As a spreadsheet set to German, Russian and many other languages writes a date: the day
                // first is the only reading of a date with dots. One with slashes stays refused, as the
                // month may come first.
                if (!p.setDate.isValid())
                    p.setDate = QDate::fromString(v.trimmed(), QStringLiteral("d.M.yyyy"));
                // Neither form gave a date; the point's set date is now invalid, but the row is
                // refused anyway.
                if (!p.setDate.isValid())
                    return QStringLiteral("SetDate is a date as YYYY-MM-DD or DD.MM.YYYY, not \"%1\"").arg(v);
                return std::nullopt;
            },
            .headingKey = "strRegSetOn",
            .shown = [](const Point &p) { return shownDate(p.setDate); },
            .compare = [](const Point &a, const Point &b) { return compareDates(a.setDate, b.setDate); },
        },
        {
            .column = "run_months",
            .csvName = "RunningMonths",
            .sqlType = SqlType::Integer,
            .toSql = [](const Point &p) { return QVariant(p.running.months); },
            .fromSql = [](Point &p, const SqlRow &row,
                          int c) { p.running.months = static_cast<int>(row.integer(c)); },
            .toCsv = [](const Point &p) { return QString::number(p.running.months); },
            .fromCsv = {},
        },
        {
            .column = "run_days",
            .csvName = "RunningDays",
            .sqlType = SqlType::Integer,
            .toSql = [](const Point &p) { return QVariant(p.running.days); },
            .fromSql = [](Point &p, const SqlRow &row,
                          int c) { p.running.days = static_cast<int>(row.integer(c)); },
            .toCsv = [](const Point &p) { return QString::number(p.running.days); },
            .fromCsv = {},
        },
        {
            .column = "due_date",
            .csvName = "DueDate",
            .sqlType = SqlType::Date,
            .toSql = [](const Point &p) { return sqlDate(p.dueDate); },
            .fromSql = [](Point &p, const SqlRow &row, int c) { p.dueDate = row.date(c); },
            .toCsv = [](const Point &p) { return csvDate(p.dueDate); },
            .fromCsv = {},
            .headingKey = "strRegDue",
            .shown = [](const Point &p) { return shownDate(p.dueDate); },
            .compare = [](const Point &a, const Point &b) { return compareDates(a.dueDate, b.dueDate); },
        },
        textField("notes", "Notes", &Point::notes, CsvText::AsWritten, kNotesChars),
        {
            .column = "gun_grams_per_stroke",
            .csvName = "Gun_g_per_stroke",
            .sqlType = SqlType::Real,
            .toSql = [](const Point &p) { return sqlOptionalReal(p.gunGramsPerStroke); },
            .fromSql =
                [](Point &p, const SqlRow &row, int c) {
                    // As for the cartridge: a NULL is a lubricator point.
                    if (!row.isNull(c))
                        p.gunGramsPerStroke = row.real(c);
                },
            .toCsv =
                [](const Point &p) {
                    return p.gunGramsPerStroke ? csvNumber(*p.gunGramsPerStroke) : QString();
                },
            // An empty cell is a lubricator point; a gun is weighed, so no output stands in for a
            // missing one. A stored point keeps an output from before the range, so that its register's
            // export imports back.
            .fromCsv = [](Point &p, const QString &v) -> Problem {
                // The stored output is kept aside to allow a value outside the range that the
                // point already had.
                const std::optional<double> stored = p.gunGramsPerStroke;
                p.gunGramsPerStroke.reset();
                if (v.trimmed().isEmpty())
                    return std::nullopt;
                bool ok = false;
                const double grams = v.trimmed().toDouble(&ok);
                if (!ok || (!gunOutputAccepted(grams) && (!(grams > 0) || grams != stored)))
                    return QStringLiteral("Gun_g_per_stroke is a grease gun's output in g per stroke from %1 "
                                          "to %2, not \"%3\"")
                        .arg(kLeastGunGramsPerStroke)
                        .arg(kMostGunGramsPerStroke)
                        .arg(v);
                p.gunGramsPerStroke = grams;
                return std::nullopt;
            },
        },
        {
            .column = "shots",
            .csvName = "Shots",
            .sqlType = SqlType::Integer,
            .toSql = [](const Point &p) { return QVariant(p.shots); },
            .fromSql = [](Point &p, const SqlRow &row, int c) { p.shots = static_cast<int>(row.integer(c)); },
            .toCsv = [](const Point &p) { return QString::number(p.shots); },
            .fromCsv = {},
        },
    };
    return fields;
}

// Only fields with a heading key become table columns, in field order, followed by the state
// column.
QList<RegisterColumn> makeColumns()
{
    QList<RegisterColumn> columns;
    for (const PointField &field : pointFields()) {
        if (field.headingKey == nullptr)
            continue;
        // The table shows the field's own text when it has one, else its CSV text.
        const auto text = field.shown ? field.shown : field.toCsv;
        columns << RegisterColumn{
            field.column,
            field.headingKey,
            [text](const Point &p, QDate) { return text(p); },
            field.compare
                ? field.compare
                : [text](const Point &a, const Point &b) { return text(a).localeAwareCompare(text(b)); },
        };
    }
    // The state follows the due date.
    columns << RegisterColumn{
        "state",
        "strRegState",
        [](const Point &p, QDate today) { return dueStateText(p, today); },
        [](const Point &a, const Point &b) { return compareDates(a.dueDate, b.dueDate); },
    };
    return columns;
}

} // namespace

// A date is kept as TEXT, as set_date and due_date are in the schema.
QLatin1StringView sqlTypeName(SqlType type)
{
    switch (type) {
    case SqlType::Text:
        return QLatin1StringView("TEXT");
    case SqlType::Integer:
        return QLatin1StringView("INTEGER");
    case SqlType::Real:
        return QLatin1StringView("REAL");
    case SqlType::Date:
        return QLatin1StringView("TEXT");
    }
    // Reached only for a value outside the enum's four.
    return {};
}

const QList<PointField> &pointFields()
{
    // Built on the first call and never changed, so the references and field pointers handed out
    // here and kept by the CSV reader stay valid for the rest of the program.
    static const QList<PointField> fields = makeFields();
    return fields;
}

const QList<RegisterColumn> &registerColumns()
{
    // The first call builds pointFields too, since makeColumns walks it.
    static const QList<RegisterColumn> columns = makeColumns();
    return columns;
}

const QStringList &pointColumns()
{
    // The SQL column names, in field order, built once like the fields.
    static const QStringList names = [] {
        QStringList names;
        for (const PointField &field : pointFields())
            names << QLatin1StringView(field.column);
        return names;
    }();
    return names;
}

// A linear search by SQL column name; nullptr for a name no field has.
const PointField *pointField(QLatin1StringView column)
{
    for (const PointField &field : pointFields()) {
        if (column == QLatin1StringView(field.column))
            return &field;
    }
    return nullptr;
}

// Counts code points, not UTF-16 units: "a" followed by one emoji is three units and length 2.
qsizetype pointTextLength(QStringView text)
{
    qsizetype length = text.size();
    for (qsizetype i = 1; i < text.size(); ++i) {
        // A lone half of a pair counts as a character of its own, as it is one to the store.
        if (text[i].isLowSurrogate() && text[i - 1].isHighSurrogate()) {
            --length;
            // Skips the low half so it cannot pair again with the character after it.
            ++i;
        }
    }
    return length;
}

QStringList pointTextProblems(const LubricationPoint &p)
{
    QStringList problems;
    for (const PointField &field : pointFields()) {
        // Measures each field's CSV text, so a missing designation counts as 0 characters and a
        // calculated field, with maxChars 0, is never measured.
        if (field.maxChars > 0 && pointTextLength(field.toCsv(p)) > field.maxChars)
            problems << QStringLiteral("%1 is longer than %2 characters")
                            .arg(QLatin1StringView(field.csvName))
                            .arg(field.maxChars);
    }
    return problems;
}

// Compares every field's SQL value, the calculated ones included, so a recalculation that moves
// the due date counts as a change.
bool sameStoredFields(const LubricationPoint &a, const LubricationPoint &b)
{
    for (const PointField &field : pointFields()) {
        // A NULL is no value: no cartridge is not a cartridge of 0 ml.
        const QVariant x = field.toSql(a), y = field.toSql(b);
        // A null and a non-null value could otherwise compare equal, so nullness is checked first;
        // two NULLs are the same.
        if (x.isNull() != y.isNull() || x != y)
            return false;
    }
    return true;
}

// The position among registerColumns, the state column last; -1 for a name no column has.
int registerColumnIndex(QLatin1StringView name)
{
    const QList<RegisterColumn> &columns = registerColumns();
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (name == QLatin1StringView(columns[i].name))
            return static_cast<int>(i);
    }
    return -1;
}
