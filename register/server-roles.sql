-- Rights to a team's register on a PostgreSQL server: a reader role, which sees the register (the
-- program shows it read only, saying why), and a writer role, which also adds, changes, replaces and
-- removes points. Neither needs a superuser, nor to own anything; users are made members:
--
--     GRANT relubra_writer TO alice;   GRANT relubra_reader TO night_shift;
--
-- Run it with psql in the register's database, after the register exists (the first start of the
-- program on it, or relubra-calc --import, as the database's owner, creates it), as a superuser or as
-- the register's owner given CREATEROLE (ALTER ROLE owner CREATEROLE, by a superuser):
--
--     psql "postgresql://owner@host/plant" -f server-roles.sql
--
-- CREATE ROLE needs CREATEROLE, the GRANTs on the tables the register's owner (or a superuser); making
-- users members needs the same user again (CREATEROLE up to PostgreSQL 15, from 16 on the ADMIN OPTION
-- that a role's creator holds). The first error stops it, and nothing of it stays. For a second
-- register on the same server, give its roles other names throughout. Creating the schema or bringing
-- it up to date for a newer program stays with its owner.

\set ON_ERROR_STOP on

BEGIN;

CREATE ROLE relubra_reader NOLOGIN;
CREATE ROLE relubra_writer NOLOGIN IN ROLE relubra_reader;

GRANT USAGE ON SCHEMA public TO relubra_reader;
GRANT SELECT ON schema_version, points, replacements, register_changes TO relubra_reader;

GRANT INSERT, UPDATE, DELETE ON points TO relubra_writer;
-- The history is appended to, never rewritten: an entry goes only with its point, which the foreign key
-- removes with it.
GRANT INSERT ON replacements TO relubra_writer;
-- Every change counts itself here; the other programs learn of it from the count and a notification.
GRANT UPDATE ON register_changes TO relubra_writer;
GRANT USAGE ON ALL SEQUENCES IN SCHEMA public TO relubra_writer;

COMMIT;
