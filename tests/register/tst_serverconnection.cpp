// A team register's address: what the command line and the settings take as a postgresql:// URI, and
// what is refused before anything connects.

#include "register/serverconnection.h"

#include <QtTest>

class TestServerConnection : public QObject
{
    Q_OBJECT

private slots:
    void readsAddresses_data()
    {
        QTest::addColumn<QString>("uri");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("tls");
        QTest::addColumn<QString>("service");
        QTest::newRow("all parts")
            << "postgresql://maint@db.plant.example:5433/lubrication?sslmode=verify-full"
            << "db.plant.example" << 5433 << "lubrication"
            << "maint" << int(TlsMode::VerifyFull) << "";
        QTest::newRow("the short scheme, defaults") << "postgres://db/reg"
                                                    << "db" << 0 << "reg"
                                                    << "" << int(TlsMode::Default) << "";
        QTest::newRow("escaped names") << "postgresql://j%C3%B6rg%40plant@[::1]/kiln%20line"
                                       << "::1" << 0 << "kiln line"
                                       << "jörg@plant" << int(TlsMode::Default) << "";
        QTest::newRow("a service") << "postgresql:///?service=plant-2"
                                   << "" << 0 << ""
                                   << "" << int(TlsMode::Default) << "plant-2";
        QTest::newRow("TLS off") << "postgresql://h/d?sslmode=disable"
                                 << "h" << 0 << "d"
                                 << "" << int(TlsMode::Disable) << "";
    }

    void readsAddresses()
    {
        QFETCH(QString, uri);
        QString error;
        const auto c = serverConnectionFromUri(uri, &error);
        QVERIFY2(c, qPrintable(error));
        QTEST(c->host, "host");
        QTEST(c->port, "port");
        QTEST(c->database, "database");
        QTEST(c->user, "user");
        QTEST(int(c->tls), "tls");
        QTEST(c->service, "service");
        // What the settings keep reads back as the same connection.
        const auto again = serverConnectionFromUri(c->uri(), &error);
        QVERIFY2(again, qPrintable(c->uri() + u' ' + error));
        QVERIFY(*again == *c);
    }

    void refusesAddresses_data()
    {
        QTest::addColumn<QString>("uri");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a password") << "postgresql://maint:hunter2@db/reg"
                                    << "password";
        QTest::newRow("an empty password") << "postgresql://maint:@db/reg"
                                           << "password";
        QTest::newRow("a password parameter") << "postgresql://maint@db/reg?password=hunter2"
                                              << "password=";
        QTest::newRow("another TLS mode") << "postgresql://db/reg?sslmode=allow"
                                          << "sslmode=allow";
        QTest::newRow("a service that is no name") << "postgresql:///?service=a%20b%27c"
                                                   << "service=";
        QTest::newRow("a file") << "/home/maint/relubra.db"
                                << "postgresql://";
        QTest::newRow("a path in the database") << "postgresql://db/a/b"
                                                << "/";
    }

    void refusesAddresses()
    {
        QFETCH(QString, uri);
        QFETCH(QString, reason);
        QString error;
        QVERIFY(!serverConnectionFromUri(uri, &error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        QVERIFY2(!error.contains(QStringLiteral("hunter2")), qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(TestServerConnection)
#include "tst_serverconnection.moc"
