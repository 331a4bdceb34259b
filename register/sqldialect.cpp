/*
 * Holds the SQL fragments in which the register's two engines differ, as two constant SqlDialect
 * values chosen by sqlDialect. Callers keep the returned reference, which refers to file-level
 * constants and so stays valid for the program's life. columnType maps the field list's SqlType to
 * each engine's column type.
 */
#include "register/sqldialect.h"

#include "register/migrations.h"
#include "register/postgresmigrations.h"

namespace {

using namespace Qt::Literals::StringLiterals;

// The empty fields are the steps SQLite has no statement for. With rowVersions false, its points
// carry no row version.
const SqlDialect kSqlite{
    .engine = RegisterEngine::Sqlite,
    .driver = "QSQLITE"_L1,
    .begin = "BEGIN IMMEDIATE"_L1,
    .countChange = {},
    .tables = "SELECT name FROM sqlite_master WHERE type = 'table'"_L1,
    .tagIs = "tag = ?"_L1, // the column compares in any letter case (COLLATE NOCASE)
    .byTag = "tag"_L1,
    .returningId = {},
    .dataVersion = "PRAGMA data_version"_L1,
    .migrationLock = {},
    .migrationSteps = kMigrationSteps,
    .rowVersions = false,
};

// The key of the advisory lock that migrating programs take: the first eight bytes of "relubra!".
const SqlDialect kPostgres{
    .engine = RegisterEngine::Postgres,
    .driver = "QPSQL"_L1,
    .begin = "BEGIN"_L1,
    .countChange = "UPDATE register_changes SET counter = counter + 1 RETURNING counter, txid_current()"_L1,
    .tables = "SELECT tablename FROM pg_catalog.pg_tables WHERE schemaname = current_schema()"_L1,
    .tagIs = "lower(tag) = lower(CAST(? AS TEXT))"_L1,
    .byTag = "lower(tag), tag"_L1,
    .returningId = " RETURNING id"_L1,
    .dataVersion = "SELECT counter FROM register_changes"_L1,
    .migrationLock = "SELECT pg_advisory_xact_lock(8243113944390197537)"_L1,
    .migrationSteps = kPostgresMigrationSteps,
    .rowVersions = true,
};

} // namespace

// SQLite uses the names sqlTypeName gives. PostgreSQL has its own names, for example Real is
// written "double precision". An engine or type outside the enums gives an empty name.
QString SqlDialect::columnType(SqlType type) const
{
    switch (engine) {
    case RegisterEngine::Sqlite:
        return sqlTypeName(type);
    case RegisterEngine::Postgres:
        switch (type) {
        case SqlType::Text:
            return u"text"_s;
        case SqlType::Integer:
            return u"integer"_s;
        case SqlType::Real:
            return u"double precision"_s;
        case SqlType::Date:
            return u"date"_s;
        }
    }
    return {};
}

const SqlDialect &sqlDialect(RegisterEngine engine)
{
    switch (engine) {
    case RegisterEngine::Sqlite:
        return kSqlite;
    case RegisterEngine::Postgres:
        return kPostgres;
    }
    // A value outside RegisterEngine falls back to the SQLite dialect.
    return kSqlite;
}
