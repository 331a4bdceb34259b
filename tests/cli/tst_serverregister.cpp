// relubra-calc on a team's register: --register with a server's URI, on a throwaway PostgreSQL server of
// the test's own, as a scheduled job would run it; and every way a connection fails, each a clear
// message within the connect timeout.

#include "throwawayserver.h"
#include "tlsofferingport.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTcpServer>
#include <QtTest>
#include <sys/socket.h>

namespace {

constexpr int kExitUsage = 2;

struct Run
{
    int exitCode = -1; // -1: did not start, crashed or hung
    QByteArray out;
    QByteArray err;
    qint64 ms = 0;
};

Run calc(const QStringList &args,
         const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    QElapsedTimer clock;
    clock.start();
    process.start(QStringLiteral(RELUBRA_CALC), args);
    Run run;
    if (!process.waitForStarted())
        return run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.ms = clock.elapsed();
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Two points as the register window's import takes them.
const QByteArray kPoints =
    "Tag,Area,Machine,Bore_mm,D_mm,B_mm,Type,Grease,Lubricator,PowerSource,Outlets,Speed,OpHours,"
    "BrgOpTemp,ContMoist,Load,ShockLoad,Ambient,ShaftOrientation,Replenishment,RotOR,Units,Method,"
    "Cartridge_ml,SetDate,Notes\n"
    "P-1,Hall 2,Fan,100,180,46,1,1,0,0,0,1500,16,1,1,1,0,1,0,0,0,SI,standard,,2024-01-15,\"two, lines\n"
    "here\"\n"
    "P-2,Hall 2,Pump,100,180,46,1,1,4,0,0,1500,16,1,1,1,0,1,0,0,0,SI,standard,250,2024-01-15,\n";

} // namespace

class TestServerRegister : public QObject
{
    Q_OBJECT

    ThrowawayServer m_server;
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_server.start(&error), qPrintable(error));
    }

    void cleanupTestCase() { m_server.stop(); }

    // A scheduled job's round: an import creates the register in the user's empty database, the export
    // gives it back, and the export imported again changes nothing.
    void importsExportsAndListsDuePoints()
    {
        const QString uri = m_server.uri(m_server.createDatabase());
        const QString in = m_dir.filePath(QStringLiteral("in.csv")),
                      out = m_dir.filePath(QStringLiteral("out.csv")),
                      again = m_dir.filePath(QStringLiteral("again.csv"));
        QVERIFY(writeFile(in, kPoints));
        Run run = calc({"--register", uri, "--import", in});
        QVERIFY2(run.exitCode == 0, run.err.constData());
        QCOMPARE(run.out, "2 points imported\n");

        run = calc({"--register", uri, "--export", out});
        QVERIFY2(run.exitCode == 0, run.err.constData());
        const QByteArray first = fileBytes(out);
        QVERIFY(first.startsWith("Tag,Area,Machine,Designation,Bore_mm,"));
        QVERIFY(first.contains("\"two, lines\nhere\""));
        QCOMPARE(calc({"--register", uri, "--import", out}).exitCode, 0);
        QCOMPARE(calc({"--register", uri, "--export", again}).exitCode, 0);
        QCOMPARE(fileBytes(again), first);

        run = calc({"--register", uri, "--due", "0"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.contains("\nP-1,"), run.out.constData());
    }

    // A refused file leaves the empty database empty: no schema is made for an import that stores nothing.
    void refusedImportCreatesNothing()
    {
        const QString database = m_server.createDatabase();
        const QString in = m_dir.filePath(QStringLiteral("bad.csv"));
        QVERIFY(writeFile(in, QByteArray(kPoints).replace(",1500,16,", ",fast,16,")));
        const Run run = calc({"--register", m_server.uri(database), "--import", in});
        QCOMPARE(run.exitCode, 1);
        QVERIFY(m_server
                    .rows(database, QStringLiteral("SELECT tablename, '' FROM pg_catalog.pg_tables WHERE "
                                                   "schemaname = 'public'"))
                    .isEmpty());
    }

    // libpq's service file names the server, the database and the user; the password file gives the
    // password.
    void takesALibpqService()
    {
        const QString database = m_server.createDatabase();
        const QString services = m_dir.filePath(QStringLiteral("services.conf"));
        QVERIFY(writeFile(services, QStringLiteral("[plant]\nhost=127.0.0.1\nport=%1\ndbname=%2\nuser=%3\n")
                                        .arg(m_server.port())
                                        .arg(database, QLatin1StringView(ThrowawayServer::kOwner))
                                        .toUtf8()));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PGSERVICEFILE"), services);
        const QString in = m_dir.filePath(QStringLiteral("service.csv"));
        QVERIFY(writeFile(in, kPoints));
        Run run = calc({"--register", "postgresql:///?service=plant", "--import", in}, environment);
        QVERIFY2(run.exitCode == 0, run.err.constData());
        run = calc({"--register", "postgresql://?service=plant", "--due", "0"}, environment);
        QVERIFY2(run.exitCode == 0, run.err.constData());
        QVERIFY(run.out.contains("\nP-1,"));
    }

    void refusesTheUnreachable_data()
    {
        QTest::addColumn<QString>("uri");
        QTest::addColumn<QString>("passwordFile");
        QTest::addColumn<QString>("message");
        // What the user must read to put it right; never the password.
        QTest::newRow("a password in the URI")
            << "postgresql://relubra_owner:hunter2@127.0.0.1:{port}/r1" << QString() << "password file";
        QTest::newRow("a password parameter")
            << "postgresql://relubra_owner@127.0.0.1:{port}/r1?password=hunter2" << QString()
            << "password file";
        QTest::newRow("a password parameter in an invalid address")
            << "postgresql://relubra_owner@127.0.0.1:99999/r1?password=hunter2&sslmode=require" << QString()
            << "?password=&sslmode=require: password=";
        QTest::newRow("server down") << "postgresql://relubra_owner@127.0.0.1:{closed}/r1" << QString()
                                     << "Connection refused";
        QTest::newRow("wrong password") << "postgresql://relubra_owner@127.0.0.1:{port}/r1"
                                        << "127.0.0.1:*:*:*:wrong"
                                        << "password authentication failed";
        QTest::newRow("no password at all") << "postgresql://relubra_owner@127.0.0.1:{port}/r1"
                                            << "127.0.0.1:*:*:*:"
                                            << "password";
        QTest::newRow("no root certificate for verify-full")
            << "postgresql://relubra_owner@127.0.0.1:{tls}/r1?sslmode=verify-full" << QString()
            << "there is none in {root}";
        QTest::newRow("TLS where offered, a shorter connect timeout")
            << "postgresql://relubra_owner@127.0.0.1:{silent}/r1?sslmode=prefer&connect_timeout=3"
            << QString() << "timeout";
        QTest::newRow("TLS demanded, not offered")
            << "postgresql://relubra_owner@127.0.0.1:{port}/r1?sslmode=require" << QString() << "SSL";
        QTest::newRow("a server that never answers")
            << "postgresql://relubra_owner@127.0.0.1:{silent}/r1" << QString() << "timeout";
        QTest::newRow("no register in the database")
            << "postgresql://relubra_owner@127.0.0.1:{port}/{empty}" << QString() << "no register";
        QTest::newRow("an unknown parameter")
            << "postgresql://relubra_owner@127.0.0.1:{port}/r1?host=x" << QString() << "host=";
    }

    void refusesTheUnreachable()
    {
        QFETCH(QString, uri);
        QFETCH(QString, passwordFile);
        QFETCH(QString, message);
        // A port nobody listens on, and one that takes connections into its queue and never answers.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 closedPort = closed.serverPort();
        closed.close();
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        const TlsOfferingPort tls;
        uri.replace(QStringLiteral("{port}"), QString::number(m_server.port()))
            .replace(QStringLiteral("{closed}"), QString::number(closedPort))
            .replace(QStringLiteral("{silent}"), QString::number(silent.serverPort()))
            .replace(QStringLiteral("{tls}"), QString::number(tls.port()))
            .replace(QStringLiteral("{empty}"), m_server.createDatabase());
        const QString rootCertificate = m_dir.filePath(QStringLiteral("none/root.crt"));
        message.replace(QStringLiteral("{root}"), rootCertificate);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PGSSLROOTCERT"), rootCertificate);
        if (!passwordFile.isEmpty()) {
            const QString path = m_dir.filePath(QStringLiteral("other-pgpass"));
            QVERIFY(writeFile(path, passwordFile.toUtf8() + '\n'));
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
            environment.insert(QStringLiteral("PGPASSFILE"), path);
        }
        const Run run =
            calc({"--register", uri, "--export", m_dir.filePath(QStringLiteral("never.csv"))}, environment);
        QCOMPARE(run.exitCode, kExitUsage);
        QVERIFY2(run.err.contains(message.toUtf8()), run.err.constData());
        QVERIFY2(!run.err.contains("hunter2"), run.err.constData());
        // The connect timeout is 10 s; the process starts and reports around it.
        QVERIFY2(run.ms < 15000, qPrintable(QString::number(run.ms)));
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("never.csv"))));
    }

    // Creating a register needs a database of one's own: in another user's, the refusal says so.
    void creatingNeedsTheOwner()
    {
        QVERIFY(m_server.admin({QStringLiteral("CREATE ROLE relubra_other LOGIN PASSWORD '%1'")
                                    .arg(QLatin1StringView(ThrowawayServer::kPassword))}));
        const QString database = m_server.createDatabase(QStringLiteral("relubra_other"));
        const QString in = m_dir.filePath(QStringLiteral("owner.csv"));
        QVERIFY(writeFile(in, kPoints));
        const Run run = calc({"--register", m_server.uri(database), "--import", in});
        QCOMPARE(run.exitCode, kExitUsage);
        QVERIFY2(run.err.contains("needs the schema's owner"), run.err.constData());
    }
};

QTEST_GUILESS_MAIN(TestServerRegister)
#include "tst_serverregister.moc"
