#pragma once

// The register's schema, one step per version: step i leads a register from version i to i + 1, in one
// transaction, and the store counts the version on. Each step is written out in full as it first
// shipped and is never changed afterwards, nor built from anything that may change (the input catalogue,
// the field list): a register made years ago must pass through exactly the SQL it would have then.
//
// A new column is a new step at the end (ALTER TABLE points ADD COLUMN ...), the same step for a
// server's register in register/postgresmigrations.h (with the server's types), and its field's row in
// register/pointfields.cpp; the schema version follows from the number of steps, which must be as many
// for both engines.

#include <iterator>
#include <span>

namespace migrations {

inline constexpr const char *kToVersion1[] = {
    "CREATE TABLE schema_version (version INTEGER NOT NULL)",
    "INSERT INTO schema_version (version) VALUES (0)",
    // AUTOINCREMENT: the id of a removed point is never handed to another.
    "CREATE TABLE points (\n"
    "  id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "  tag TEXT NOT NULL UNIQUE COLLATE NOCASE,\n"
    "  area TEXT NOT NULL DEFAULT '',\n"
    "  machine TEXT NOT NULL DEFAULT '',\n"
    "  designation TEXT,\n"
    "  Bore_mm INTEGER NOT NULL,\n"
    "  D_mm INTEGER NOT NULL,\n"
    "  B_mm INTEGER NOT NULL,\n"
    "  Type INTEGER NOT NULL,\n"
    "  Grease INTEGER NOT NULL,\n"
    "  Lubricator INTEGER NOT NULL,\n"
    "  PowerSource INTEGER NOT NULL,\n"
    "  Outlets INTEGER NOT NULL,\n"
    "  Speed INTEGER NOT NULL,\n"
    "  OpHours INTEGER NOT NULL,\n"
    "  BrgOpTemp INTEGER NOT NULL,\n"
    "  ContMoist INTEGER NOT NULL,\n"
    "  Load INTEGER NOT NULL,\n"
    "  ShockLoad INTEGER NOT NULL,\n"
    "  Ambient INTEGER NOT NULL,\n"
    "  ShaftOrientation INTEGER NOT NULL,\n"
    "  Replenishment INTEGER NOT NULL,\n"
    "  RotOR INTEGER NOT NULL,\n"
    "  units INTEGER NOT NULL,\n"
    "  method INTEGER NOT NULL,\n"
    "  setting TEXT NOT NULL DEFAULT '',\n"
    "  feed_rate_ml REAL NOT NULL DEFAULT 0,\n"
    "  set_date TEXT NOT NULL,\n"
    "  run_months INTEGER NOT NULL DEFAULT 0,\n"
    "  run_days INTEGER NOT NULL DEFAULT 0,\n"
    "  due_date TEXT,\n"
    "  notes TEXT NOT NULL DEFAULT '')",
    "CREATE TABLE replacements (\n"
    "  id INTEGER PRIMARY KEY,\n"
    "  point_id INTEGER NOT NULL REFERENCES points(id) ON DELETE CASCADE,\n"
    "  date TEXT NOT NULL,\n"
    "  setting TEXT NOT NULL DEFAULT '',\n"
    "  note TEXT NOT NULL DEFAULT '')",
};

inline constexpr const char *kToVersion2[] = {
    // The models set by a feed rate run for their cartridge's volume.
    "ALTER TABLE points ADD COLUMN cartridge_ml REAL",
    "CREATE INDEX points_due_date ON points(due_date)",
    "CREATE INDEX replacements_point ON replacements(point_id)",
};

inline constexpr const char *kToVersion3[] = {
    // NULL: a lubricator point; a grease-gun point keeps its gun's weighed output and the strokes its
    // calculation gave, so that the round need not calculate every gun point again to print it.
    "ALTER TABLE points ADD COLUMN gun_grams_per_stroke REAL",
    "ALTER TABLE points ADD COLUMN shots INTEGER NOT NULL DEFAULT 0",
};

// On a server this step leaves who changed what when to the server alone. A file keeps no author nor
// time: it only counts the version on, so that a version means the same on either engine.
inline constexpr const char *kToVersion4[] = {
    "SELECT 1",
};

} // namespace migrations

inline constexpr std::span<const char *const> kMigrationSteps[] = {
    migrations::kToVersion1,
    migrations::kToVersion2,
    migrations::kToVersion3,
    migrations::kToVersion4,
};

inline constexpr int kNewestSchemaVersion = static_cast<int>(std::size(kMigrationSteps));
