#pragma once

// Where the register's SQL differs between its two engines: an SQLite file for one user, a PostgreSQL
// database for a team. The store (register/registerstore*.cpp) writes its statements once and takes the
// parts that differ from here, so that a change to the register's SQL is made for both engines or shows
// here that it was not.

#include "register/pointfields.h"

#include <QLatin1StringView>
#include <QString>
#include <span>

enum class RegisterEngine { Sqlite, Postgres };

struct SqlDialect
{
    RegisterEngine engine;
    QLatin1StringView driver; // Qt SQL's driver
    // Opens a change. SQLite's IMMEDIATE takes the write lock at once, so that a second writer waits for
    // it instead of failing halfway through.
    QLatin1StringView begin;
    // The first statement of a change, or empty: on a server, the change counter moved on, which also
    // holds every other writer back until this change is committed; it returns the counter and the
    // server's number of the transaction.
    QLatin1StringView countChange;
    // The names of the tables in the register's schema.
    QLatin1StringView tables;
    // The condition that finds a point by its tag in any letter case, with one parameter.
    QLatin1StringView tagIs;
    // The points' order by tag, letter case aside.
    QLatin1StringView byTag;
    // What an INSERT INTO points needs to hand back the new id as its result, or empty where the driver
    // knows the last id itself.
    QLatin1StringView returningId;
    // The version the schema has, read for the change counter of dataVersion(), or SQLite's own counter.
    QLatin1StringView dataVersion;
    // Waits for the other programs that migrate the same register; empty where the write lock does.
    QLatin1StringView migrationLock;
    std::span<const std::span<const char *const>> migrationSteps;
    // Whether points carry a row version and who changed them when.
    bool rowVersions;

    // The type a column of the field list has in this engine's schema, as the engine names it.
    QString columnType(SqlType type) const;
};

const SqlDialect &sqlDialect(RegisterEngine engine);
