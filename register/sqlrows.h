#pragma once

// Reading a SELECT's rows value by value in the types the register keeps, without a QVariant for each
// value. Turning rows into points was most of the time a large register took to show: through Qt SQL,
// every value of every row became a QVariant and was converted again from there. The engines' own
// handles, which Qt SQL hands out, give the values directly: SQLite's statement its column values, libpq
// the server's text.

#include "register/sqlrow.h"

#include <QString>
#include <QVariantList>
#include <functional>

class QSqlDatabase;
class QSqlError;
struct pg_conn;

// Engine: through the connection's SQLite or libpq handle, where the driver is one of those; QtSql
// always through Qt SQL's own query (what the engine's way must read alike).
enum class RowSource { Engine, QtSql };

// Runs sql, with ? for each of params (a null QVariant binds NULL), on db and calls each for every row.
// The SQL is the program's own; params are bound, never written into it. An error, or none.
QSqlError readRows(const QSqlDatabase &db, const QString &sql, const QVariantList &params,
                   const std::function<void(const SqlRow &)> &each, RowSource source = RowSource::Engine);

// libpq's connection behind db; nullptr for a connection of another driver.
pg_conn *postgresConnection(const QSqlDatabase &db);
