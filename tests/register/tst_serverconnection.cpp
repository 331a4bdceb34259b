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
        QTest::addColumn<int>("timeout");
        QTest::newRow("all parts")
            << "postgresql://maint@db.plant.example:5433/lubrication?sslmode=verify-full&connect_timeout=4"
            << "db.plant.example" << 5433 << "lubrication"
            << "maint" << int(TlsMode::VerifyFull) << "" << 4;
        QTest::newRow("the short scheme, defaults") << "postgres://db/reg"
                                                    << "db" << 0 << "reg"
                                                    << "" << int(TlsMode::Default) << "" << 0;
        QTest::newRow("escaped names") << "postgresql://j%C3%B6rg%40plant@[::1]/kiln%20line"
                                       << "::1" << 0 << "kiln line"
                                       << "jörg@plant" << int(TlsMode::Default) << "" << 0;
        QTest::newRow("a service") << "postgresql:///?service=plant-2"
                                   << "" << 0 << ""
                                   << "" << int(TlsMode::Default) << "plant-2" << 0;
        QTest::newRow("TLS off") << "postgresql://h/d?sslmode=disable"
                                 << "h" << 0 << "d"
                                 << "" << int(TlsMode::Disable) << "" << 0;
        // libpq's default, as the window offers it.
        QTest::newRow("TLS where offered") << "postgresql://h/d?sslmode=prefer"
                                           << "h" << 0 << "d"
                                           << "" << int(TlsMode::Default) << "" << 0;
        // Longer than the program's 10 s, or libpq's 0 for ever: the program's own.
        QTest::newRow("a longer connect timeout") << "postgresql://h/d?connect_timeout=30"
                                                  << "h" << 0 << "d"
                                                  << "" << int(TlsMode::Default) << "" << 0;
        QTest::newRow("no connect timeout") << "postgresql://h/d?connect_timeout=0"
                                            << "h" << 0 << "d"
                                            << "" << int(TlsMode::Default) << "" << 0;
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
        QTEST(c->connectTimeout, "timeout");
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
        QTest::newRow("a password parameter in an invalid address")
            << "postgresql://maint@db:99999/reg?sslmode=require&Password=hunter2"
            << "password=";
        QTest::newRow("a password QUrl refuses") << "postgresql://maint:hunter2 x@db/reg"
                                                 << "password";
        QTest::newRow("a password QUrl ends at its /") << "postgresql://maint:hun/ter2@db/reg"
                                                       << "password";
        QTest::newRow("an invalid address") << "postgresql://maint@db:99999/reg"
                                            << "port";
        QTest::newRow("another TLS mode") << "postgresql://db/reg?sslmode=allow"
                                          << "sslmode=allow";
        QTest::newRow("a connect timeout that is no number") << "postgresql://db/reg?connect_timeout=soon"
                                                             << "connect_timeout=soon";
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
        QVERIFY2(!error.contains(QStringLiteral("source was")), qPrintable(error));
    }

    // What a message quotes of an address: every password blanked, whatever else is wrong with it.
    void blanksPasswords_data()
    {
        QTest::addColumn<QString>("uri");
        QTest::addColumn<QString>("shown");
        QTest::newRow("none") << "postgresql://maint@db:5433/reg?sslmode=require"
                              << "postgresql://maint@db:5433/reg?sslmode=require";
        QTest::newRow("in the user part") << "postgresql://maint:hunter2@db/reg"
                                          << "postgresql://maint@db/reg";
        QTest::newRow("with an @ in it") << "postgres://maint:hun@ter2@db/reg"
                                         << "postgres://maint@db/reg";
        QTest::newRow("with a / and a ? in it") << "postgresql://maint:h/un?ter2@db/reg"
                                                << "postgresql://maint@db/reg";
        QTest::newRow("a parameter among others")
            << "postgresql://db:99999/reg?sslmode=require&password=hunter2&service=plant#x"
            << "postgresql://db:99999/reg?sslmode=require&password=&service=plant#x";
        QTest::newRow("an escaped parameter name") << "postgresql://db/reg?pass%77ord=hunter2"
                                                   << "postgresql://db/reg?pass%77ord=";
        QTest::newRow("both, with blanks") << "postgresql://m:hunter 2@db/r?password=hunter 2"
                                           << "postgresql://m@db/r?password=";
        QTest::newRow("a file") << "/home/maint/password=hunter2.db"
                                << "/home/maint/password=hunter2.db";
    }

    void blanksPasswords()
    {
        QFETCH(QString, uri);
        QTEST(uriWithoutPassword(uri), "shown");
    }
};

QTEST_GUILESS_MAIN(TestServerConnection)
#include "tst_serverconnection.moc"
