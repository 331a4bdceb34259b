// A team's register on a PostgreSQL server, with what a file has not: several users at once, each with
// a connection of their own (alice and bob, writers; rita, a reader, by the roles of
// register/server-roles.sql), the server's rights, programs of two schema versions, notifications, and
// a server that goes away under a writing client.

#include "register/registerstore.h"
#include "register/storethread.h"
#include "registerfixtures.h"
#include "throwawayserver.h"
#include "tlsofferingport.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QSemaphore>
#include <QStandardPaths>
#include <QThread>
#include <QtTest>
#include <atomic>

namespace {

const QString kAlice = QStringLiteral("relubra_alice");
const QString kBob = QStringLiteral("relubra_bob");
const QString kRita = QStringLiteral("relubra_rita");

// The statements of the roles file, comments and psql's own commands left out.
QStringList roleStatements()
{
    QFile file(QStringLiteral(RELUBRA_ROLES_SQL));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    text.remove(
        QRegularExpression(QStringLiteral("--[^\n]*|^\\\\[^\n]*"), QRegularExpression::MultilineOption));
    QStringList statements;
    for (const QString &statement : text.split(u';')) {
        if (!statement.trimmed().isEmpty())
            statements << statement.trimmed();
    }
    return statements;
}

RegisterError::Kind refusal(const std::function<void()> &action)
{
    try {
        action();
    } catch (const RegisterError &error) {
        return error.kind();
    }
    return RegisterError::Kind::Missing; // no refusal: not what any test expects
}

} // namespace

class TestServerStore : public QObject
{
    Q_OBJECT

    ThrowawayServer m_server;

    // A new register with one point, P-1, and the rights of the roles file on it.
    QString newRegister()
    {
        const QString database = m_server.createDatabase();
        {
            RegisterStore owner(m_server.uri(database));
            owner.addPoint(plainPoint(QStringLiteral("P-1")));
        }
        QStringList grants;
        for (const QString &statement : roleStatements()) {
            if (!statement.startsWith(QStringLiteral("CREATE ROLE")))
                grants << statement;
        }
        QString error;
        if (!m_server.runSql(database, grants, &error))
            qWarning("%s", qPrintable(error));
        return database;
    }

    // The same made by a program of schema version 3, with the rights the roles file gave then, and
    // brought up to date by its owner.
    QString migratedRegister()
    {
        const QString database = m_server.createDatabase();
        {
            RegisterStore owner(m_server.uri(database), RegisterStore::OpenMode::CreateIfMissing, 3);
            owner.addPoint(plainPoint(QStringLiteral("P-1")));
        }
        QString error;
        if (!m_server.runSql(
                database,
                {QStringLiteral("GRANT USAGE ON SCHEMA public TO relubra_reader"),
                 QStringLiteral("GRANT SELECT ON schema_version, points, replacements, register_changes TO "
                                "relubra_reader"),
                 QStringLiteral("GRANT INSERT, UPDATE, DELETE ON points, replacements TO relubra_writer"),
                 QStringLiteral("GRANT UPDATE ON register_changes TO relubra_writer"),
                 QStringLiteral("GRANT USAGE ON ALL SEQUENCES IN SCHEMA public TO relubra_writer")},
                &error))
            qWarning("%s", qPrintable(error));
        RegisterStore(m_server.uri(database), RegisterStore::OpenMode::ExistingOnly);
        return database;
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_server.start(&error), qPrintable(error));
        const QStringList statements = roleStatements();
        QVERIFY(statements.size() > 4);
        QStringList roles;
        for (const QString &statement : statements) {
            if (statement.startsWith(QStringLiteral("CREATE ROLE")))
                roles << statement;
        }
        const QString login = QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2' IN ROLE %3");
        const QLatin1StringView password(ThrowawayServer::kPassword);
        roles << login.arg(kAlice, password, QStringLiteral("relubra_writer"))
              << login.arg(kBob, password, QStringLiteral("relubra_writer"))
              << login.arg(kRita, password, QStringLiteral("relubra_reader"));
        QVERIFY2(m_server.admin(roles, &error), qPrintable(error));
    }

    void cleanupTestCase() { m_server.stop(); }

    // Alice read the point; Bob changed it meanwhile. Each of Alice's changes is refused with who changed
    // it and when, and Bob's stays as he left it.
    void refusesChangesToAPointChangedSinceRead_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("save") << "save";
        QTest::newRow("replaced today") << "replace";
        QTest::newRow("delete") << "delete";
    }

    void refusesChangesToAPointChangedSinceRead()
    {
        QFETCH(QString, action);
        const QString database = newRegister();
        RegisterStore alice(m_server.uri(database, kAlice));
        RegisterStore bob(m_server.uri(database, kBob));
        LubricationPoint seen = *alice.pointByTag(QStringLiteral("P-1"));
        QVERIFY(seen.rowVersion > 0);

        LubricationPoint bobs = *bob.pointByTag(QStringLiteral("P-1"));
        if (action == QStringLiteral("replace")) {
            // Bob pressed "Replaced today" on the point the day before Alice.
            recordReplacement(bobs, QDate(2025, 6, 30), QStringLiteral("Bob's"));
            bob.addReplacement(bobs.id, bobs.history.back(), bobs.setDate, bobs.dueDate, bobs.rowVersion);
        } else {
            bobs.notes = QStringLiteral("checked by Bob");
            bob.updatePoint(bobs);
        }

        try {
            if (action == QStringLiteral("save")) {
                seen.notes = QStringLiteral("Alice's note");
                alice.updatePoint(seen);
            } else if (action == QStringLiteral("replace")) {
                recordReplacement(seen, QDate(2025, 7, 1), QStringLiteral("Alice's"));
                alice.addReplacement(seen.id, seen.history.back(), seen.setDate, seen.dueDate,
                                     seen.rowVersion);
            } else {
                alice.removePoint(seen.id, seen.rowVersion);
            }
            QFAIL("Alice's change went over Bob's");
        } catch (const RegisterError &error) {
            QCOMPARE(int(error.kind()), int(RegisterError::Kind::Conflict));
            QCOMPARE(error.changedBy(), kBob);
            QVERIFY(qAbs(error.changedAt().secsTo(QDateTime::currentDateTime())) < 120);
        }
        const LubricationPoint now = *alice.point(seen.id);
        if (action == QStringLiteral("replace")) {
            QCOMPARE(now.history.size(), 1);
            QCOMPARE(now.history[0].note, QStringLiteral("Bob's"));
        } else {
            QCOMPARE(now.notes, QStringLiteral("checked by Bob"));
        }
        // Read again, Alice's change goes through.
        QVERIFY(now.rowVersion > seen.rowVersion);
        LubricationPoint again = now;
        again.notes = QStringLiteral("Alice, after Bob");
        alice.updatePoint(again);
        QCOMPARE(bob.point(seen.id)->notes, QStringLiteral("Alice, after Bob"));
    }

    // Alice and Bob back from the same round: what Bob recorded today Alice's "Done today" leaves as
    // it is and names; a point Bob changed otherwise refuses her whole list, with who changed it.
    void recordsARoundOnceBetweenTwoUsers()
    {
        const QString database = newRegister();
        RegisterStore alice(m_server.uri(database, kAlice));
        RegisterStore bob(m_server.uri(database, kBob));
        alice.addPoint(gunPoint(QStringLiteral("P-2")));
        alice.addPoint(plainPoint(QStringLiteral("P-3")));
        const QDate day(2025, 7, 1);
        const auto seenDone = [&](const QString &tag) {
            LubricationPoint p = *alice.pointByTag(tag);
            recordReplacement(p, day, QStringLiteral("Alice's"));
            return p;
        };
        const QList<LubricationPoint> alices{seenDone(QStringLiteral("P-1")),
                                             seenDone(QStringLiteral("P-2"))};
        LubricationPoint bobs = *bob.pointByTag(QStringLiteral("P-1"));
        recordReplacement(bobs, day, QStringLiteral("Bob's"));
        bob.addReplacement(bobs.id, bobs.history.back(), bobs.setDate, bobs.dueDate, bobs.rowVersion);

        QCOMPARE(alice.addReplacements(alices), QStringList{QStringLiteral("P-1")});
        const LubricationPoint p1 = *alice.point(alices[0].id);
        QCOMPARE(p1.history.size(), 1);
        QCOMPARE(p1.history[0].note, QStringLiteral("Bob's"));
        QCOMPARE(alice.point(alices[1].id)->history.size(), 1);

        const QList<LubricationPoint> more{seenDone(QStringLiteral("P-3"))};
        LubricationPoint changed = *bob.pointByTag(QStringLiteral("P-3"));
        changed.notes = QStringLiteral("checked by Bob");
        bob.updatePoint(changed);
        try {
            alice.addReplacements(more);
            QFAIL("Alice's round went over Bob's change");
        } catch (const RegisterError &error) {
            QCOMPARE(int(error.kind()), int(RegisterError::Kind::Conflict));
            QCOMPARE(error.changedBy(), kBob);
            QCOMPARE(error.detail(), QStringLiteral("P-3"));
        }
        QVERIFY(alice.point(more[0].id)->history.isEmpty());
    }

    // A point Bob removed is a conflict without anyone to name.
    void refusesAChangeToAPointRemovedSinceRead()
    {
        const QString database = newRegister();
        RegisterStore alice(m_server.uri(database, kAlice));
        RegisterStore bob(m_server.uri(database, kBob));
        LubricationPoint seen = *alice.pointByTag(QStringLiteral("P-1"));
        bob.removePoint(seen.id, seen.rowVersion);
        seen.notes = QStringLiteral("too late");
        try {
            alice.updatePoint(seen);
            QFAIL("a removed point was saved");
        } catch (const RegisterError &error) {
            QCOMPARE(int(error.kind()), int(RegisterError::Kind::Conflict));
            QVERIFY(error.changedBy().isEmpty());
        }
        QCOMPARE(alice.pointCount(), 0);
    }

    // Every change says who made it and when: the point, and each entry of its history.
    void recordsWhoChangedWhat()
    {
        const QString database = newRegister();
        RegisterStore alice(m_server.uri(database, kAlice));
        RegisterStore bob(m_server.uri(database, kBob));
        const qint64 id = alice.addPoint(plainPoint(QStringLiteral("A-1")));
        QCOMPARE(bob.point(id)->changedBy, kAlice);
        LubricationPoint p = *bob.point(id);
        recordReplacement(p, QDate(2025, 8, 1), QString());
        bob.addReplacement(id, p.history.back(), p.setDate, p.dueDate, p.rowVersion);
        const LubricationPoint read = *alice.point(id);
        QCOMPARE(read.changedBy, kBob);
        QCOMPARE(read.history.size(), 1);
        QCOMPARE(read.history[0].changedBy, kBob);
        QVERIFY(qAbs(read.history[0].changedAt.secsTo(QDateTime::currentDateTime())) < 120);
        QVERIFY(read.changedAt >= read.history[0].changedAt.addSecs(-1));
    }

    // A writer who goes past the program, straight to the server: who changed what when stays the
    // server's word on both tables, and the history is only appended to (an entry goes with its point
    // alone), on a new register and on one brought up to date alike.
    void theServerKeepsWhoChangedWhat_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<QString>("check"); // a query of one value, run by the owner afterwards
        QTest::addColumn<QString>("expected");
        QTest::newRow("a point's stamp forged")
            << "UPDATE points SET changed_by = 'relubra_owner', changed_at = '2020-01-01', row_version = 1"
            << true << "SELECT changed_by || ' ' || row_version, '' FROM points WHERE tag = 'P-1'"
            << "relubra_alice 3";
        QTest::newRow("a point added with a forged stamp")
            << "INSERT INTO points SELECT * FROM jsonb_populate_record(NULL::points, (SELECT to_jsonb(p) || "
               "'{\"id\": 900, \"tag\": \"F-1\", \"changed_by\": \"relubra_owner\", \"changed_at\": "
               "\"2020-01-01T00:00:00Z\", \"row_version\": 7}' FROM points p))"
            << true << "SELECT changed_by || ' ' || row_version, '' FROM points WHERE tag = 'F-1'"
            << "relubra_alice 1";
        QTest::newRow("a history entry added with a forged stamp")
            << "INSERT INTO replacements (point_id, date, changed_by, changed_at) SELECT id, '2019-01-01', "
               "'relubra_owner', '2020-01-01' FROM points"
            << true << "SELECT changed_by, '' FROM replacements WHERE date = '2019-01-01'"
            << "relubra_alice";
        QTest::newRow("a history entry rewritten")
            << "UPDATE replacements SET changed_by = 'relubra_owner', changed_at = '2020-01-01', note = 'x'"
            << false << "SELECT changed_by || ' ' || note, '' FROM replacements"
            << "relubra_bob by Bob";
        QTest::newRow("a history entry removed")
            << "DELETE FROM replacements" << false << "SELECT count(*), '' FROM replacements"
            << "1";
        QTest::newRow("a point removed with its history")
            << "DELETE FROM points" << true << "SELECT count(*), '' FROM replacements"
            << "0";
    }

    void theServerKeepsWhoChangedWhat()
    {
        QFETCH(QString, statement);
        QFETCH(bool, allowed);
        QFETCH(QString, check);
        QFETCH(QString, expected);
        for (const bool migrated : {false, true}) {
            const QString database = migrated ? migratedRegister() : newRegister();
            RegisterStore bob(m_server.uri(database, kBob));
            LubricationPoint p = *bob.pointByTag(QStringLiteral("P-1"));
            recordReplacement(p, QDate(2025, 8, 1), QStringLiteral("by Bob"));
            bob.addReplacement(p.id, p.history.back(), p.setDate, p.dueDate, p.rowVersion);

            QString error;
            QCOMPARE(m_server.runSql(database, {statement}, &error, kAlice), allowed);
            if (!allowed)
                QVERIFY2(error.contains(QStringLiteral("permission denied")), qPrintable(error));
            const auto found = m_server.rows(database, check);
            QCOMPARE(found.size(), 1);
            QCOMPARE(found[0].first, expected);
            QVERIFY(m_server
                        .rows(database, QStringLiteral("SELECT changed_at, '' FROM points WHERE changed_at < "
                                                       "'2021-01-01' UNION ALL SELECT changed_at, '' FROM "
                                                       "replacements WHERE changed_at < '2021-01-01'"))
                        .isEmpty());
        }
    }

    // The roles file run by psql as its comment says, on a server of its own where none of its roles
    // exists yet: the register's owner without CREATEROLE gets one error, and nothing of the file stays;
    // given CREATEROLE by a superuser, the owner runs it through and makes a user a writer.
    void theRolesFileRunsAsItsOwnerWithCreateRole()
    {
        const QByteArray passwordFile = qgetenv("PGPASSFILE"); // the other server's goes with it
        const auto restore = qScopeGuard([&] { qputenv("PGPASSFILE", passwordFile); });
        ThrowawayServer server;
        QString error;
        QVERIFY2(server.start(&error), qPrintable(error));
        const QString database = server.createDatabase();
        RegisterStore(server.uri(database)).addPoint(plainPoint(QStringLiteral("P-1")));
        // Beside the server's programs, or where the client package put it.
        QString program = ThrowawayServer::binDir() + QStringLiteral("/psql");
        if (!QFileInfo(program).isExecutable())
            program = QStandardPaths::findExecutable(QStringLiteral("psql"));
        QVERIFY2(!program.isEmpty(), "psql is not installed");
        const auto psql = [&] {
            QProcess process;
            process.start(program, {QStringLiteral("-X"), server.uri(database), QStringLiteral("-f"),
                                    QStringLiteral(RELUBRA_ROLES_SQL)});
            if (!process.waitForFinished(60000))
                return std::pair(-1, process.errorString());
            return std::pair(process.exitCode(), QString::fromLocal8Bit(process.readAllStandardError()));
        };
        const QString roles = QStringLiteral("SELECT count(*), '' FROM pg_roles WHERE rolname IN "
                                             "('relubra_reader', 'relubra_writer')");

        const auto [refused, refusal] = psql();
        QVERIFY2(refused != 0, qPrintable(refusal));
        QVERIFY2(refusal.count(QStringLiteral("ERROR:")) == 1, qPrintable(refusal));
        QVERIFY2(refusal.contains(QStringLiteral("create role")), qPrintable(refusal));
        QCOMPARE(server.rows(database, roles).value(0).first, QStringLiteral("0"));

        const QString user = QStringLiteral("relubra_carl");
        QVERIFY(server.admin({QStringLiteral("ALTER ROLE relubra_owner CREATEROLE"),
                              QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'")
                                  .arg(user, QLatin1StringView(ThrowawayServer::kPassword))}));
        const auto [ran, output] = psql();
        QVERIFY2(ran == 0 && !output.contains(QStringLiteral("ERROR")), qPrintable(output));
        QCOMPARE(server.rows(database, roles).value(0).first, QStringLiteral("2"));
        QVERIFY2(server.runSql(database, {QStringLiteral("GRANT relubra_writer TO %1").arg(user)}, &error),
                 qPrintable(error));
        RegisterStore carl(server.uri(database, user));
        QCOMPARE(int(carl.access()), int(RegisterStore::Access::Write));
        carl.addPoint(plainPoint(QStringLiteral("C-1")));
        QCOMPARE(carl.pointByTag(QStringLiteral("C-1"))->changedBy, user);
    }

    // TLS with the server's certificate verified, and no root certificate to verify it against: said as
    // such, naming the file libpq looked for; with the file there, what fails is the connection.
    void namesAMissingRootCertificate()
    {
        const QByteArray named = qgetenv("PGSSLROOTCERT");
        const auto restore = qScopeGuard([&] {
            if (named.isNull())
                qunsetenv("PGSSLROOTCERT");
            else
                qputenv("PGSSLROOTCERT", named);
        });
        QTemporaryDir dir;
        const QString certificate = dir.filePath(QStringLiteral("root.crt"));
        qputenv("PGSSLROOTCERT", QFile::encodeName(certificate));
        TlsOfferingPort tls;
        QVERIFY(tls.port() > 0);
        const QString uri =
            QStringLiteral("postgresql://%1@127.0.0.1:%2/r1?sslmode=verify-full&connect_timeout=2")
                .arg(kAlice)
                .arg(tls.port());
        const auto openError = [&] {
            try {
                RegisterStore store(uri);
            } catch (const RegisterError &error) {
                return std::pair(error.kind(), error.detail());
            }
            return std::pair(RegisterError::Kind::Missing, QString());
        };
        QCOMPARE(openError(), std::pair(RegisterError::Kind::NoRootCertificate, certificate));

        QFile file(certificate);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("not a certificate\n") > 0);
        file.close();
        QCOMPARE(int(openError().first), int(RegisterError::Kind::Unreachable));
    }

    // Rita may read the register, not change it: the store says why, and refuses before the server must.
    void aReaderSeesTheRegisterReadOnly()
    {
        const QString database = newRegister();
        RegisterStore rita(m_server.uri(database, kRita));
        QCOMPARE(int(rita.access()), int(RegisterStore::Access::ReadRightsOnly));
        QVERIFY(rita.readOnlyReason().contains(QStringLiteral("right")));
        QCOMPARE(rita.pointCount(), 1);
        const LubricationPoint p = *rita.pointByTag(QStringLiteral("P-1"));
        QCOMPARE(int(refusal([&] { rita.addPoint(plainPoint(QStringLiteral("R-1"))); })),
                 int(RegisterError::Kind::NotAllowed));
        QCOMPARE(int(refusal([&] { rita.removePoint(p.id); })), int(RegisterError::Kind::NotAllowed));
        RegisterStore alice(m_server.uri(database, kAlice));
        QCOMPARE(int(alice.access()), int(RegisterStore::Access::Write));
        QCOMPARE(alice.pointCount(), 1);
    }

    // A writer cannot create or migrate the schema: that needs its owner, and the refusal says so.
    void onlyTheOwnerCreatesOrMigrates()
    {
        const QString empty = m_server.createDatabase();
        try {
            RegisterStore alice(m_server.uri(empty, kAlice));
            QFAIL("a writer created a register");
        } catch (const RegisterError &error) {
            QCOMPARE(int(error.kind()), int(RegisterError::Kind::NotAllowed));
            QVERIFY2(error.detail().contains(QStringLiteral("owner")), qPrintable(error.detail()));
        }
        const QString old = m_server.createDatabase();
        {
            RegisterStore first(m_server.uri(old), RegisterStore::OpenMode::CreateIfMissing, 1);
        }
        QVERIFY(
            m_server.runSql(old, {QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA public TO PUBLIC")}));
        QCOMPARE(int(refusal([&] { RegisterStore alice(m_server.uri(old, kAlice)); })),
                 int(RegisterError::Kind::NotAllowed));
        QCOMPARE(RegisterStore(m_server.uri(old), RegisterStore::OpenMode::ExistingOnly).schemaVersion(),
                 RegisterStore::kSchemaVersion);
    }

    // A program older than the register's schema (here: a schema from the future) shows it, read only.
    void anOlderProgramReadsANewerSchema()
    {
        const QString database = newRegister();
        QVERIFY(m_server.runSql(database, {QStringLiteral("UPDATE schema_version SET version = 99"),
                                           QStringLiteral("ALTER TABLE points ADD COLUMN future TEXT")}));
        RegisterStore old(m_server.uri(database));
        QCOMPARE(int(old.access()), int(RegisterStore::Access::NewerSchema));
        QCOMPARE(old.points().size(), 1);
        QCOMPARE(int(refusal([&] { old.addPoint(plainPoint(QStringLiteral("O-1"))); })),
                 int(RegisterError::Kind::NotAllowed));
        QCOMPARE(old.schemaVersion(), 99);
    }

    // Two newer programs start at once on an older register: both open it, and it is migrated once.
    void twoProgramsMigrateOnce()
    {
        for (int round = 0; round < 5; ++round) {
            const QString database = m_server.createDatabase();
            {
                const RegisterStore first(m_server.uri(database), RegisterStore::OpenMode::CreateIfMissing,
                                          1);
            }
            std::atomic<int> opened = 0;
            QStringList errors;
            QMutex lock;
            const auto open = [&] {
                try {
                    RegisterStore store(m_server.uri(database));
                    if (store.schemaVersion() == RegisterStore::kSchemaVersion && store.pointCount() == 0)
                        ++opened;
                } catch (const RegisterError &error) {
                    QMutexLocker locked(&lock);
                    errors << QString::fromUtf8(error.what());
                }
            };
            std::unique_ptr<QThread> one(QThread::create(open)), two(QThread::create(open));
            one->start();
            two->start();
            QVERIFY(one->wait(30000) && two->wait(30000));
            QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
            QCOMPARE(opened.load(), 2);
        }
    }

    // A file's register onto the server and back: every field and the whole history, and nothing of a
    // copy that failed halfway.
    void copiesARegisterBothWays()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("plant.db"));
        QList<LubricationPoint> points{fullPoint(QStringLiteral("C-1")), plainPoint(QStringLiteral("C-2")),
                                       fullPoint(QStringLiteral("c-3 Ölwanne"))};
        {
            RegisterStore store(file);
            store.importPoints(points);
        }
        const QString database = m_server.createDatabase();
        {
            const RegisterStore source(file, RegisterStore::OpenMode::ReadOnly);
            RegisterStore target(m_server.uri(database));
            target.copyFrom(source);
        }
        const QString back = dir.filePath(QStringLiteral("back.db"));
        {
            const RegisterStore source(m_server.uri(database), RegisterStore::OpenMode::ReadOnly);
            const QList<LubricationPoint> onServer = source.pointsWithHistory();
            QCOMPARE(onServer.size(), points.size());
            for (const LubricationPoint &p : points) {
                const auto found = std::find_if(onServer.begin(), onServer.end(),
                                                [&](const LubricationPoint &q) { return q.tag == p.tag; });
                QVERIFY(found != onServer.end());
                QVERIFY2(samePoint(*found, p), qPrintable(p.tag));
                QCOMPARE(found->changedBy, QLatin1StringView(ThrowawayServer::kOwner));
            }
            RegisterStore target(back);
            target.copyFrom(source);
        }
        {
            const RegisterStore store(back, RegisterStore::OpenMode::ReadOnly);
            for (const LubricationPoint &p : points)
                QVERIFY2(samePoint(*store.point(store.pointByTag(p.tag)->id), p), qPrintable(p.tag));
            QCOMPARE(store.integrityCheck(), QStringLiteral("ok"));
        }

        // Into a register that holds points: refused, and it keeps them.
        RegisterStore full(m_server.uri(newRegister()));
        QCOMPARE(int(refusal([&] { full.copyFrom(RegisterStore(file, RegisterStore::OpenMode::ReadOnly)); })),
                 int(RegisterError::Kind::Failed));
        QCOMPARE(full.pointCount(), 1);

        // A point the server refuses halfway through: nothing of the copy stays.
        const QString strict = m_server.createDatabase();
        {
            RegisterStore target(m_server.uri(strict));
        }
        QVERIFY(m_server.runSql(strict, {QStringLiteral("ALTER TABLE points ADD CHECK (tag <> 'C-2')")}));
        RegisterStore target(m_server.uri(strict));
        QCOMPARE(
            int(refusal([&] { target.copyFrom(RegisterStore(file, RegisterStore::OpenMode::ReadOnly)); })),
            int(RegisterError::Kind::Failed));
        QCOMPARE(target.pointCount(), 0);
    }

    // Another user's change reaches an open register within two seconds, by the server's notification;
    // the register's own changes do not call back.
    void othersChangesArriveWithoutPolling()
    {
        const QString database = newRegister();
        RegisterStore watching(m_server.uri(database, kAlice));
        int calls = 0;
        QVERIFY(watching.watchChanges([&calls] { ++calls; }));
        watching.addPoint(plainPoint(QStringLiteral("OWN-1")));
        QTest::qWait(300);
        QCOMPARE(calls, 0);
        RegisterStore bob(m_server.uri(database, kBob));
        QElapsedTimer clock;
        clock.start();
        bob.addPoint(plainPoint(QStringLiteral("B-1")));
        QTRY_VERIFY_WITH_TIMEOUT(calls > 0, 2000);
        QVERIFY(watching.pointByTag(QStringLiteral("B-1")));
        const qint64 seen = watching.dataVersion();
        bob.removePoint(bob.pointByTag(QStringLiteral("B-1"))->id);
        QVERIFY(watching.dataVersion() != seen);
    }

    // The connection cut while the server commits a "Replaced today" (a commit held up by a trigger of the
    // test's, the call abandoned meanwhile): the outcome is reported as unknown, and the same call once
    // more, the server answering again, leaves one history entry whether that commit went through or not.
    void aCommitCutOffIsStoredOnce_data()
    {
        QTest::addColumn<bool>("commitFails");
        QTest::newRow("the commit went through") << false;
        QTest::newRow("the commit failed") << true;
    }

    void aCommitCutOffIsStoredOnce()
    {
        QFETCH(bool, commitFails);
        const QString database = newRegister();
        QString error;
        QVERIFY2(
            m_server.runSql(
                database,
                {QStringLiteral("CREATE FUNCTION slow_commit() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                "PERFORM pg_sleep(1.5); IF %1 THEN RAISE EXCEPTION 'refused'; END IF; "
                                "RETURN NULL; END $$")
                     .arg(commitFails ? QStringLiteral("true") : QStringLiteral("false")),
                 QStringLiteral("CREATE CONSTRAINT TRIGGER slow_commit AFTER INSERT ON replacements "
                                "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION slow_commit()")},
                &error),
            qPrintable(error));
        StoreThread thread;
        const auto run = [&thread](const std::function<void()> &job) {
            QSemaphore done;
            thread.post([&] {
                job();
                done.release();
            });
            done.acquire();
        };
        run([&] { thread.setStore(std::make_unique<RegisterStore>(m_server.uri(database, kAlice))); });
        LubricationPoint p;
        run([&] { p = *thread.store()->pointByTag(QStringLiteral("P-1")); });
        recordReplacement(p, QDate(2025, 9, 1), QStringLiteral("cut off"));
        const auto replace = [&] {
            return refusal([&] {
                thread.store()->addReplacement(p.id, p.history.back(), p.setDate, p.dueDate, p.rowVersion);
            });
        };

        RegisterError::Kind first = RegisterError::Kind::Missing;
        QSemaphore done;
        thread.post([&] {
            first = replace();
            done.release();
        });
        QThread::msleep(500); // the server waits in the trigger at the commit
        thread.abandon(RegisterStore::Abandon::NoAnswer);
        done.acquire();
        QCOMPARE(int(first), int(RegisterError::Kind::Unsure));
        QThread::msleep(1500); // the server's side of the commit ends
        QVERIFY2(
            m_server.runSql(database, {QStringLiteral("DROP TRIGGER slow_commit ON replacements")}, &error),
            qPrintable(error));

        RegisterError::Kind retried = RegisterError::Kind::Failed;
        run([&] { retried = replace(); });
        QCOMPARE(int(retried), int(RegisterError::Kind::Missing)); // no refusal: stored, or found stored
        const RegisterStore bob(m_server.uri(database, kBob));
        const LubricationPoint now = *bob.point(p.id);
        QCOMPARE(now.history.size(), 1);
        QCOMPARE(now.history[0].note, QStringLiteral("cut off"));
        QCOMPARE(now.rowVersion, p.rowVersion + 1);
        run([&] { thread.setStore(nullptr); });
    }

    // The server stopped and started again under a writing client: the change in flight is reported, a
    // retry stores it once, and a second retry of a replacement finds it there rather than doubles it.
    void survivesARestartedServer()
    {
        const QString database = newRegister();
        RegisterStore alice(m_server.uri(database, kAlice));
        int calls = 0;
        QVERIFY(alice.watchChanges([&calls] { ++calls; }));
        LubricationPoint p = *alice.pointByTag(QStringLiteral("P-1"));
        recordReplacement(p, QDate(2025, 9, 1), QStringLiteral("during the restart"));

        QString error;
        m_server.stop();
        QCOMPARE(int(refusal([&] {
                     alice.addReplacement(p.id, p.history.back(), p.setDate, p.dueDate, p.rowVersion);
                 })),
                 int(RegisterError::Kind::Unreachable));
        // Still down: the retry reports it again, at once.
        QCOMPARE(int(refusal([&] { alice.pointCount(); })), int(RegisterError::Kind::Unreachable));
        QVERIFY2(m_server.restart(&error), qPrintable(error));

        QCOMPARE(alice.addReplacement(p.id, p.history.back(), p.setDate, p.dueDate, p.rowVersion),
                 std::nullopt);
        const auto before = alice.addReplacement(p.id, p.history.back(), p.setDate, p.dueDate, p.rowVersion);
        QVERIFY(before);
        QCOMPARE(before->changedBy, kAlice);
        const qint64 added = alice.addPoint(plainPoint(QStringLiteral("AFTER-1")));
        QCOMPARE(alice.point(p.id)->history.size(), 1);
        QCOMPARE(alice.pointCount(), 2);
        QVERIFY(alice.point(added));
        // The subscription came back with the connection.
        RegisterStore bob(m_server.uri(database, kBob));
        bob.addPoint(plainPoint(QStringLiteral("B-2")));
        QTRY_VERIFY_WITH_TIMEOUT(calls > 0, 2000);
    }
};

QTEST_GUILESS_MAIN(TestServerStore)
#include "tst_serverstore.moc"
