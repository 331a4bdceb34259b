// The register window on a team's register on a throwaway PostgreSQL server: opened by "Open shared
// register...", named in the title, remembered without its password, read only for a reader with the
// reason shown, other users' changes on show within two seconds, and a point another user changed
// meanwhile asked about again before it is deleted.

#include "register/pointcsv.h"
#include "register/registerstore.h"
#include "tests/common/testmain.h"
#include "tests/common/throwawayserver.h"
#include "tests/common/tlsofferingport.h"
#include "tests/common/windowfixture.h"
#include "tests/register/registerfixtures.h"
#include "text/stringtable.h"
#include "ui/application.h"
#include "ui/registermodel.h"
#include "ui/registerwindow.h"
#include "ui/serverconnectiondialog.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace {

const QString kAlice = QStringLiteral("relubra_alice");
const QString kBob = QStringLiteral("relubra_bob");
const QString kRita = QStringLiteral("relubra_rita");

} // namespace

class TestSharedRegister : public QObject, protected WindowFixture
{
    Q_OBJECT

    ThrowawayServer m_server;
    QString m_database;
    RegisterWindow *m_register = nullptr;
    QStringList m_reports;
    QStringList m_questions;

    // The register window on the shared register, as user; adjust changes the address the dialog gives.
    RegisterWindow *openAs(const QString &user, const std::function<void(ServerConnection &)> &adjust = {})
    {
        m_window->findChild<QAction *>(QStringLiteral("miRegister"))->trigger();
        m_register = m_window->registerWindow();
        RegisterWindow::Prompts prompts;
        prompts.serverLogin = [this, user, adjust](QWidget *,
                                                   const ServerConnection &) -> std::optional<ServerLogin> {
            ServerConnection c;
            c.host = QStringLiteral("127.0.0.1");
            c.port = m_server.port();
            c.database = m_database;
            c.user = user;
            if (adjust)
                adjust(c);
            // Given as the dialog gives it: the password file of the fixture must not be what works.
            return ServerLogin{c, QString::fromLatin1(ThrowawayServer::kPassword)};
        };
        prompts.confirm = [this](QWidget *, const QString &question) {
            m_questions << question;
            return true;
        };
        m_register->setPrompts(prompts);
        // The password must come from the window, not from the fixture's password file.
        const QByteArray passwordFile = qgetenv("PGPASSFILE");
        qputenv("PGPASSFILE", QByteArray("/nonexistent"));
        QTest::mouseClick(m_register->findChild<QPushButton *>(QStringLiteral("bnOpenShared")),
                          Qt::LeftButton);
        qputenv("PGPASSFILE", passwordFile);
        return m_register;
    }

    // From here to the end of the test, libpq finds no password file: what connects again after the
    // server was out of reach has only the window's login.
    void withoutPasswordFile()
    {
        m_passwordFile = qgetenv("PGPASSFILE");
        qputenv("PGPASSFILE", QByteArray("/nonexistent"));
    }
    QByteArray m_passwordFile;

    // The server back, started as an administrator would (the fixture's own check of it needs its
    // password file).
    void restartServer()
    {
        const QByteArray none = qgetenv("PGPASSFILE");
        if (!m_passwordFile.isEmpty())
            qputenv("PGPASSFILE", m_passwordFile);
        QString error;
        if (!m_server.restart(&error))
            qWarning("%s", qPrintable(error));
        qputenv("PGPASSFILE", none);
    }

    int rows() const
    {
        return m_register->findChild<QTableView *>(QStringLiteral("tvPoints"))->model()->rowCount();
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_server.start(&error), qPrintable(error));
        // Only the roles' logins; the rights come from the repository's roles file in init().
        const QString login = QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'");
        const QLatin1StringView password(ThrowawayServer::kPassword);
        QVERIFY2(m_server.admin({QStringLiteral("CREATE ROLE relubra_reader NOLOGIN"),
                                 QStringLiteral("CREATE ROLE relubra_writer NOLOGIN IN ROLE relubra_reader"),
                                 login.arg(kAlice, password) + QStringLiteral(" IN ROLE relubra_writer"),
                                 login.arg(kBob, password) + QStringLiteral(" IN ROLE relubra_writer"),
                                 login.arg(kRita, password) + QStringLiteral(" IN ROLE relubra_reader")},
                                &error),
                 qPrintable(error));
    }

    void cleanupTestCase() { m_server.stop(); }

    void init()
    {
        QVERIFY(setUp());
        m_window = makeWindow();
        m_reports.clear();
        m_questions.clear();
        Application::setErrorReporter([this](const QString &message) { m_reports << message; });
        m_database = m_server.createDatabase();
        {
            RegisterStore owner(m_server.uri(m_database), RegisterStore::OpenMode::CreateIfMissing);
            owner.addPoint(plainPoint(QStringLiteral("P-1")));
        }
        QString error;
        QVERIFY2(m_server.runSql(m_database,
                                 {QStringLiteral("GRANT SELECT ON schema_version, points, replacements, "
                                                 "register_changes TO relubra_reader"),
                                  QStringLiteral("GRANT INSERT, UPDATE, DELETE ON points, replacements TO "
                                                 "relubra_writer"),
                                  QStringLiteral("GRANT UPDATE ON register_changes TO relubra_writer")},
                                 &error),
                 qPrintable(error));
    }

    void cleanup()
    {
        if (!m_passwordFile.isEmpty())
            qputenv("PGPASSFILE", std::exchange(m_passwordFile, QByteArray()));
        m_register = nullptr;
        tearDown();
        Application::setErrorReporter({});
    }

    void opensAndNamesTheSharedRegister()
    {
        QVERIFY(openAs(kAlice));
        QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join(u'\n')));
        QCOMPARE(rows(), 1);
        QVERIFY2(m_register->windowTitle().contains(kAlice + QStringLiteral("@127.0.0.1")),
                 qPrintable(m_register->windowTitle()));
        QVERIFY(!m_register->isReadOnly());
        // Remembered for the next time, without the password.
        QFile settings(settingsPath());
        QVERIFY(settings.open(QIODevice::ReadOnly));
        const QByteArray kept = settings.readAll();
        QVERIFY2(kept.contains("SharedRegister=postgresql://relubra_alice@127.0.0.1:"), kept.constData());
        QVERIFY(!kept.contains(ThrowawayServer::kPassword));
    }

    // verify-full without the root certificate libpq looks for: the window says what is missing, where.
    void namesAMissingRootCertificate()
    {
        QTemporaryDir dir;
        const QString certificate = dir.filePath(QStringLiteral("root.crt"));
        qputenv("PGSSLROOTCERT", QFile::encodeName(certificate));
        const auto restore = qScopeGuard([] { qunsetenv("PGSSLROOTCERT"); });
        const TlsOfferingPort tls;
        QVERIFY(openAs(kAlice, [&tls](ServerConnection &c) {
            c.port = tls.port();
            c.tls = TlsMode::VerifyFull;
        }));
        QTRY_COMPARE_WITH_TIMEOUT(m_reports.size(), 1, 10000);
        QVERIFY2(m_reports[0].contains(certificate) && m_reports[0].contains(QStringLiteral("PGSSLROOTCERT")),
                 qPrintable(m_reports[0]));
    }

    void aReaderSeesWhyItIsReadOnly()
    {
        QVERIFY(openAs(kRita));
        QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join(u'\n')));
        QVERIFY(m_register->isReadOnly());
        auto *reason = m_register->findChild<QLabel *>(QStringLiteral("labReadOnly"));
        QVERIFY(reason->isVisible());
        QVERIFY2(reason->text().startsWith(translated("strRegReadRights").section(u'%', 0, 0)),
                 qPrintable(reason->text()));
        for (const char *name : {"bnAdd", "bnReplaced", "bnDelete", "bnImport"})
            QVERIFY2(!m_register->findChild<QPushButton *>(QLatin1StringView(name))->isEnabled(), name);
    }

    void anotherUsersChangeAppears()
    {
        QVERIFY(openAs(kAlice));
        RegisterStore bob(m_server.uri(m_database, kBob), RegisterStore::OpenMode::ExistingOnly);
        bob.addPoint(plainPoint(QStringLiteral("B-1")));
        QTRY_COMPARE_WITH_TIMEOUT(rows(), 2, 2000);
    }

    // Another user's change is read by itself: only the points whose row version moved are read again.
    // P-1 changed behind the row versions' back shows that the rest was not.
    void anotherUsersChangeIsReadByItself_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("shown"); // tag and area of each point, by tag
        QTest::newRow("a point added") << "add" << QStringList{"B-0 ", "B-1 ", "P-1 "};
        QTest::newRow("a point changed") << "update" << QStringList{"B-0 Hall 9", "P-1 "};
        QTest::newRow("a point removed") << "remove" << QStringList{"P-1 "};
    }

    void anotherUsersChangeIsReadByItself()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, shown);
        QVERIFY(openAs(kAlice));
        RegisterStore bob(m_server.uri(m_database, kBob), RegisterStore::OpenMode::ExistingOnly);
        LubricationPoint b0 = plainPoint(QStringLiteral("B-0"));
        b0.id = bob.addPoint(b0);
        QTRY_COMPARE_WITH_TIMEOUT(rows(), 2, 2000);
        QString error;
        QVERIFY2(m_server.runSql(m_database,
                                 {QStringLiteral("ALTER TABLE points DISABLE TRIGGER points_stamp"),
                                  QStringLiteral("UPDATE points SET notes = 'unversioned' WHERE tag = 'P-1'"),
                                  QStringLiteral("ALTER TABLE points ENABLE TRIGGER points_stamp")},
                                 &error),
                 qPrintable(error));
        QTest::qWait(300); // that notification finds no row version moved
        b0 = *bob.point(b0.id);
        if (change == QStringLiteral("add")) {
            bob.addPoint(plainPoint(QStringLiteral("B-1")));
        } else if (change == QStringLiteral("update")) {
            b0.area = QStringLiteral("Hall 9");
            bob.updatePoint(b0);
        } else {
            bob.removePoint(b0.id, b0.rowVersion);
        }
        const auto tagsAndAreas = [this] {
            QStringList seen;
            for (const LubricationPoint &p : m_register->model()->allPoints())
                seen << p.tag + u' ' + p.area;
            seen.sort();
            return seen;
        };
        QTRY_COMPARE_WITH_TIMEOUT(tagsAndAreas(), shown, 2000);
        QCOMPARE(rows(), shown.size());
        for (const LubricationPoint &p : m_register->model()->allPoints())
            QVERIFY2(p.notes != QStringLiteral("unversioned"), qPrintable(p.tag));
    }

    void deletingAPointChangedMeanwhileAsksAgain()
    {
        QVERIFY(openAs(kAlice));
        m_register->selectPoint(m_register->selectedId() != 0 ? m_register->selectedId() : 0);
        RegisterStore bob(m_server.uri(m_database, kBob), RegisterStore::OpenMode::ExistingOnly);
        LubricationPoint p = *bob.pointByTag(QStringLiteral("P-1"));
        m_register->selectPoint(p.id);
        // Bob's change lands between Alice's reading and her deleting, before the notification is seen.
        p.notes = QStringLiteral("Bob was here");
        bob.updatePoint(p);
        QTest::mouseClick(m_register->findChild<QPushButton *>(QStringLiteral("bnDelete")), Qt::LeftButton);
        QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join(u'\n')));
        QCOMPARE(m_questions.size(), 2);
        QVERIFY2(m_questions[1].contains(kBob), qPrintable(m_questions[1]));
        QCOMPARE(bob.pointCount(), 0);
    }

    // "Replaced today" pressed for one point by Alice and by Bob at once: one history entry, and Alice
    // is told who was first.
    void replacedTodayTwiceGivesOneEntry()
    {
        QStringList informed;
        QVERIFY(openAs(kAlice));
        RegisterStore bob(m_server.uri(m_database, kBob), RegisterStore::OpenMode::ExistingOnly);
        const qint64 id = bob.pointByTag(QStringLiteral("P-1"))->id;
        m_register->selectPoint(id);
        RegisterWindow::Prompts prompts;
        // Bob records his while Alice types her note.
        prompts.note = [&](QWidget *, const QString &, const QString &) -> std::optional<QString> {
            LubricationPoint p = *bob.point(id);
            recordReplacement(p, QDate::currentDate(), QStringLiteral("Bob's"));
            bob.addReplacement(id, p.history.back(), p.setDate, p.dueDate, p.rowVersion);
            return QStringLiteral("Alice's");
        };
        prompts.inform = [&](QWidget *, const QString &message) { informed << message; };
        m_register->setPrompts(prompts);
        QTest::mouseClick(m_register->findChild<QPushButton *>(QStringLiteral("bnReplaced")), Qt::LeftButton);
        QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join(u'\n')));
        QCOMPARE(informed.size(), 1);
        QVERIFY2(informed[0].contains(kBob), qPrintable(informed[0]));
        const LubricationPoint now = *bob.point(id);
        QCOMPARE(now.history.size(), 1);
        QCOMPARE(now.history[0].note, QStringLiteral("Bob's"));
    }

    // The server stops answering in the middle of a session (its processes stopped: the connection stays
    // open and the kernel acknowledges what is sent). The window goes on running its event loop, says
    // that it waits, reports the server within the connect timeout, and does what was asked once the
    // server answers again.
    void aServerThatStopsAnsweringIsReportedInTime()
    {
        QVERIFY(openAs(kAlice));
        const qint64 id = m_register->model()->allPoints().first().id;
        m_register->selectPoint(id);
        RegisterWindow::Prompts prompts;
        prompts.note = [](QWidget *, const QString &, const QString &) {
            return std::optional<QString>(QStringLiteral("after the pause"));
        };
        m_register->setPrompts(prompts);
        int ticks = 0;
        bool waitShown = false;
        QTimer timer;
        connect(&timer, &QTimer::timeout, this, [&] {
            ++ticks;
            if (QWidget *modal = QApplication::activeModalWidget())
                waitShown = waitShown || modal->objectName() == QStringLiteral("dlgWaitRegister");
        });
        timer.start(50);
        QVERIFY(m_server.pause());
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(m_register->findChild<QPushButton *>(QStringLiteral("bnReplaced")), Qt::LeftButton);
        const qint64 took = clock.elapsed();
        QVERIFY(m_server.resume());
        QCOMPARE(m_reports.size(), 1);
        QVERIFY2(m_reports[0].contains(QStringLiteral("no answer")), qPrintable(m_reports[0]));
        QVERIFY2(took < (RegisterStore::kConnectTimeoutSeconds + 2) * 1000,
                 qPrintable(QString::number(took)));
        QVERIFY2(ticks > took / 50 / 2, qPrintable(QStringLiteral("%1 ticks in %2 ms").arg(ticks).arg(took)));
        QVERIFY(waitShown);

        m_reports.clear();
        QTest::mouseClick(m_register->findChild<QPushButton *>(QStringLiteral("bnReplaced")), Qt::LeftButton);
        QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join(u'\n')));
        const RegisterStore bob(m_server.uri(m_database, kBob), RegisterStore::OpenMode::ExistingOnly);
        QCOMPARE(bob.point(id)->history.size(), 1);
    }

    // A point that could not be stored, the server down, comes back in its form as it was given; the
    // retry, the server back, stores it once.
    void anAddThatFailedIsOfferedAgain()
    {
        QVERIFY(openAs(kAlice));
        const PointDetails given{QStringLiteral("N-1"),
                                 QStringLiteral("Hall 7"),
                                 QStringLiteral("Press"),
                                 QString(),
                                 QStringLiteral("typed with care"),
                                 std::nullopt};
        QList<PointDetails> offered;
        RegisterWindow::Prompts prompts;
        prompts.details = [&](QWidget *, const CalcInput &, const PointDetails &start) {
            offered << start;
            if (offered.size() > 2)
                return std::optional<PointDetails>(); // the user gives up
            if (offered.size() == 2)
                restartServer();
            return std::optional<PointDetails>(offered.size() == 1 ? given : start);
        };
        m_register->setPrompts(prompts);
        withoutPasswordFile();
        m_server.stop();
        QTest::mouseClick(m_register->findChild<QPushButton *>(QStringLiteral("bnAdd")), Qt::LeftButton);
        qputenv("PGPASSFILE", m_passwordFile);
        QVERIFY2(m_reports.size() == 1, qPrintable(m_reports.join(u'\n')));
        QCOMPARE(offered.size(), 2);
        QCOMPARE(offered[1].tag, given.tag);
        QCOMPARE(offered[1].area, given.area);
        QCOMPARE(offered[1].machine, given.machine);
        QCOMPARE(offered[1].notes, given.notes);
        const RegisterStore bob(m_server.uri(m_database, kBob), RegisterStore::OpenMode::ExistingOnly);
        QCOMPARE(bob.pointCount(), 2);
        QCOMPARE(bob.pointByTag(QStringLiteral("N-1"))->notes, given.notes);
        QCOMPARE(rows(), 2);
    }

    // "Replaced today" that the server did not take asks again with the note as typed; the retry, the
    // server back, records it once.
    void aReplacementThatFailedKeepsItsNote()
    {
        QVERIFY(openAs(kAlice));
        const qint64 id = m_register->model()->allPoints().first().id;
        m_register->selectPoint(id);
        QStringList offered;
        RegisterWindow::Prompts prompts;
        prompts.note = [&](QWidget *, const QString &, const QString &start) {
            offered << start;
            if (offered.size() > 2)
                return std::optional<QString>(); // the user gives up
            if (offered.size() == 1)
                m_server.stop();
            else
                restartServer();
            return std::optional<QString>(offered.size() == 1 ? QStringLiteral("grease from lot 7") : start);
        };
        m_register->setPrompts(prompts);
        withoutPasswordFile();
        QTest::mouseClick(m_register->findChild<QPushButton *>(QStringLiteral("bnReplaced")), Qt::LeftButton);
        qputenv("PGPASSFILE", m_passwordFile);
        QVERIFY2(m_reports.size() == 1, qPrintable(m_reports.join(u'\n')));
        QCOMPARE(offered, QStringList({QString(), QStringLiteral("grease from lot 7")}));
        const RegisterStore bob(m_server.uri(m_database, kBob), RegisterStore::OpenMode::ExistingOnly);
        const LubricationPoint now = *bob.point(id);
        QCOMPARE(now.history.size(), 1);
        QCOMPARE(now.history[0].note, QStringLiteral("grease from lot 7"));
    }

    // An import into the shared register runs on a connection of its own, with the window's login: no
    // password file has one.
    void importsIntoTheSharedRegister()
    {
        QVERIFY(openAs(kAlice));
        const QString csv = QFileInfo(settingsPath()).absolutePath() + QStringLiteral("/points.csv");
        QFile out(csv);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(pointsAsCsv({plainPoint(QStringLiteral("I-1")), plainPoint(QStringLiteral("I-2"))}));
        out.close();
        QStringList informed;
        RegisterWindow::Prompts prompts;
        prompts.csvFile = [&](QWidget *, bool) { return csv; };
        prompts.inform = [&](QWidget *, const QString &message) { informed << message; };
        m_register->setPrompts(prompts);
        const QByteArray passwordFile = qgetenv("PGPASSFILE");
        qputenv("PGPASSFILE", QByteArray("/nonexistent"));
        QTest::mouseClick(m_register->findChild<QPushButton *>(QStringLiteral("bnImport")), Qt::LeftButton);
        qputenv("PGPASSFILE", passwordFile);
        QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join(u'\n')));
        QCOMPARE(informed.size(), 1);
        const RegisterStore bob(m_server.uri(m_database, kBob), RegisterStore::OpenMode::ExistingOnly);
        QCOMPARE(bob.pointCount(), 3);
        QCOMPARE(bob.pointByTag(QStringLiteral("I-2"))->changedBy, kAlice);
    }

    // The file's register onto the server, in an empty database, and the server's into a new file: every
    // point with its history, both ways.
    void copiesARegisterBothWays()
    {
        m_window->findChild<QAction *>(QStringLiteral("miRegister"))->trigger();
        m_register = m_window->registerWindow();
        const QString filePath = m_register->registerPath();
        {
            RegisterStore file(filePath);
            file.addPoint(fullPoint(QStringLiteral("F-1")));
            file.addPoint(plainPoint(QStringLiteral("F-2")));
        }
        const QString empty = m_server.createDatabase();
        QStringList informed;
        RegisterWindow::Prompts prompts;
        prompts.serverLogin = [&](QWidget *, const ServerConnection &) -> std::optional<ServerLogin> {
            ServerConnection c;
            c.host = QStringLiteral("127.0.0.1");
            c.port = m_server.port();
            c.database = empty;
            c.user = QString::fromLatin1(ThrowawayServer::kOwner);
            return ServerLogin{c, QString::fromLatin1(ThrowawayServer::kPassword)};
        };
        const QString back = QFileInfo(filePath).absolutePath() + QStringLiteral("/copied.db");
        prompts.registerFile = [&](QWidget *) { return back; };
        prompts.inform = [&](QWidget *, const QString &message) { informed << message; };
        m_register->setPrompts(prompts);
        QTest::mouseClick(m_register->findChild<QPushButton *>(QStringLiteral("bnCopyTo")), Qt::LeftButton);
        QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join(u'\n')));
        QCOMPARE(informed.size(), 1);
        QVERIFY(informed[0].contains(QStringLiteral("2")));
        {
            const RegisterStore onServer(m_server.uri(empty), RegisterStore::OpenMode::ExistingOnly);
            const auto read = onServer.pointByTag(QStringLiteral("F-1"));
            QVERIFY(read && samePoint(*read, fullPoint(QStringLiteral("F-1"))));
        }
        // Once more into the same database: refused, as it holds points now.
        QTest::mouseClick(m_register->findChild<QPushButton *>(QStringLiteral("bnCopyTo")), Qt::LeftButton);
        QCOMPARE(m_reports.size(), 1);
        QCOMPARE(RegisterStore(m_server.uri(empty), RegisterStore::OpenMode::ExistingOnly).pointCount(), 2);

        // The server's register back into a new file.
        m_register->setPrompts(prompts);
        QTest::mouseClick(m_register->findChild<QPushButton *>(QStringLiteral("bnOpenShared")),
                          Qt::LeftButton);
        QVERIFY(m_register->registerPath().startsWith(QStringLiteral("postgresql://")));
        m_reports.clear();
        QTest::mouseClick(m_register->findChild<QPushButton *>(QStringLiteral("bnCopyTo")), Qt::LeftButton);
        QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join(u'\n')));
        const RegisterStore copied(back, RegisterStore::OpenMode::ExistingOnly);
        QCOMPARE(copied.pointCount(), 2);
        const auto read = copied.pointByTag(QStringLiteral("F-1"));
        QVERIFY(read && samePoint(*read, fullPoint(QStringLiteral("F-1"))));
    }

    // Under Xvfb with RELUBRA_SHOTS_DIR set: the connection dialog and a reader's register in each
    // language, as PNG files to look at.
    void screenshotsInEveryLanguage()
    {
        const QString folder = qEnvironmentVariable("RELUBRA_SHOTS_DIR");
        if (folder.isEmpty())
            QSKIP("RELUBRA_SHOTS_DIR names no folder for the screenshots");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(openAs(kRita));
        m_register->resize(1100, 420);
        ServerConnection last;
        last.host = QStringLiteral("db.plant.example");
        last.database = QStringLiteral("lubrication");
        last.user = QStringLiteral("maint");
        last.tls = TlsMode::VerifyFull;
        for (const char *language :
             {"miEnglish", "miGerman", "miFrench", "miItalian", "miSwedish", "miSpanish", "miChinese",
              "miThai", "miRussian", "miPortuguese", "miJapanese"}) {
            m_window->onLanguageItemTriggered(m_window->findChild<QAction *>(QLatin1StringView(language)),
                                              Qt::NoModifier);
            QCoreApplication::processEvents();
            ServerConnectionDialog dialog(last, m_register);
            dialog.show();
            QTest::qWait(300);
            QVERIFY(dialog.grab().save(folder +
                                       QStringLiteral("/dialog-%1.png").arg(QLatin1StringView(language))));
            dialog.close();
            m_register->show();
            QTest::qWait(300);
            QVERIFY(m_register->grab().save(
                folder + QStringLiteral("/readonly-%1.png").arg(QLatin1StringView(language))));
        }
    }
};

RELUBRA_TEST_MAIN(Application, TestSharedRegister)
#include "tst_sharedregister.moc"
