#pragma once

// The register's fields, each written once: how a lubrication point's field is kept in the points
// table, written to and read from the CSV, and shown as a column of the register window. The store's
// column lists and bindings, the CSV's header and the window's columns all follow this one list, in its
// order.
//
// A new field: its member of LubricationPoint, its row in pointfields.cpp, and the migration that adds
// its column on each engine (register/migrations.h for a file, register/postgresmigrations.h for a
// server). A test holds this list against the newest schema on both, so a row whose migration is missing
// fails there rather than in a user's register.

#include "register/lubricationpoint.h"
#include "register/sqlrow.h"

#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

// A column's type as the file's migration that made it declared it (a date is TEXT there, yyyy-MM-dd;
// a server keeps it as a date).
enum class SqlType { Text, Integer, Real, Date };

QLatin1StringView sqlTypeName(SqlType type);

struct PointField
{
    const char *column;  // in the points table; also the name of its window column
    const char *csvName; // in the CSV's header row
    SqlType sqlType;
    std::function<QVariant(const LubricationPoint &)> toSql;
    // Reads the field from its column of a row of the points table.
    std::function<void(LubricationPoint &, const SqlRow &, int column)> fromSql;
    std::function<QString(const LubricationPoint &)> toCsv;
    // Takes the field's CSV text into a point; what is wrong with the text, if anything. Empty for what
    // the calculation gives: reading passes over that column, and the value is calculated afresh.
    std::function<std::optional<QString>(LubricationPoint &, const QString &)> fromCsv;
    // The language key of its window column's heading; nullptr: not shown in the window.
    const char *headingKey = nullptr;
    // The window's text; empty: the CSV's.
    std::function<QString(const LubricationPoint &)> shown = {};
    // The window's sort order, as a three-way comparison; empty: the shown texts as the locale sorts.
    std::function<int(const LubricationPoint &, const LubricationPoint &)> compare = {};
    // The longest text the field holds, in characters as pointTextLength counts them, wherever it comes
    // from (the Add dialog, an import, the store); 0 for a field that is no text the user gives.
    int maxChars = 0;
    // A CSV to import must have the column: without it a point cannot be named or calculated, and a
    // value made up in its place would pass for the user's.
    bool required = false;
};

// Every field after the id, in the order of the CSV's columns.
const QList<PointField> &pointFields();

// Their columns in the points table, in the same order: what the store's statements list.
const QStringList &pointColumns();

// A column of the register window: a shown field, or the due state, which the window works out for the
// day rather than reads.
struct RegisterColumn
{
    const char *name; // the field's column, or "state"
    const char *headingKey;
    std::function<QString(const LubricationPoint &, QDate today)> text;
    std::function<int(const LubricationPoint &, const LubricationPoint &)> compare;
};

const QList<RegisterColumn> &registerColumns();

// The field of that column; nullptr for none.
const PointField *pointField(QLatin1StringView column);

// A text's length against its field's limit: its Unicode code points, so that an emoji or a rare CJK
// character (two UTF-16 units) counts as one character wherever the text is typed, imported or stored.
qsizetype pointTextLength(QStringView text);

// What is wrong with p's texts against their fields' limits, one line per field; empty when nothing.
QStringList pointTextProblems(const LubricationPoint &p);

// Whether a and b hold the same values in every column of the points table (not their ids, history or
// row versions): storing one over the other would change nothing.
bool sameStoredFields(const LubricationPoint &a, const LubricationPoint &b);

// The index of the window column called name; -1 for none.
int registerColumnIndex(QLatin1StringView name);
