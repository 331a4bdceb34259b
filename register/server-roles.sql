-- Rights to a team's register on a PostgreSQL server: a reader role, which sees the register (the
-- program shows it read only, saying why), and a writer role, which also adds, changes, replaces and
-- removes points. Neither needs a superuser, nor to own anything; users are made members:
--
--     GRANT relubra_writer TO alice;   GRANT relubra_reader TO night_shift;
--
-- Run it with psql in the register's database, after the register exists (the first start of the
-- program on it, or relubra-calc --import, as the database's owner, creates it):
--
--     psql "postgresql://owner@host/plant" -f server-roles.sql
--
-- The two CREATE ROLE statements need a user with CREATEROLE; the GRANTs need the register's owner.
-- For a second register on the same server, give its roles other names throughout.
-- Creating the schema or bringing it up to date for a newer program stays with its owner.

CREATE ROLE relubra_reader NOLOGIN;
CREATE ROLE relubra_writer NOLOGIN IN ROLE relubra_reader;

GRANT USAGE ON SCHEMA public TO relubra_reader;
GRANT SELECT ON schema_version, points, replacements, register_changes TO relubra_reader;

GRANT INSERT, UPDATE, DELETE ON points, replacements TO relubra_writer;
-- Every change counts itself here; the other programs learn of it from the count and a notification.
GRANT UPDATE ON register_changes TO relubra_writer;
GRANT USAGE ON ALL SEQUENCES IN SCHEMA public TO relubra_writer;
