// A writer killed at random moments, again and again: every time, the register opens, passes SQLite's
// integrity check and holds exactly the changes the writer had committed, plus at most the one that was
// in flight. Run with RELUBRA_TEST_ENGINE=postgresql, the writer works on a throwaway server's register,
// and the server rolls back what the killed client left open.

#include "register/registerstore.h"
#include "registerengines.h"
#include "testmain.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

namespace {

constexpr int kKills = 40;

struct Logged
{
    QSet<QString> tags;
    QHash<QString, int> replacements; // by tag
    int replacementCount = 0;
};

Logged readLog(const QString &path)
{
    Logged logged;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return logged;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith("A "))
            logged.tags.insert(QString::fromUtf8(line.mid(2)));
        else if (line.startsWith("R ")) {
            ++logged.replacements[QString::fromUtf8(line.mid(2))];
            ++logged.replacementCount;
        }
    }
    return logged;
}

} // namespace

class TestKilled : public QObject
{
    Q_OBJECT

    TestRegisters m_registers;

    // The register at path as it is, or nothing when the writer was killed before it made one.
    static std::unique_ptr<RegisterStore> openIfMade(const QString &path)
    {
        try {
            return std::make_unique<RegisterStore>(path, RegisterStore::OpenMode::ExistingOnly);
        } catch (const RegisterError &error) {
            if (error.kind() == RegisterError::Kind::Missing)
                return nullptr;
            throw;
        }
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_registers.start(&error), qPrintable(error));
    }

    void cleanupTestCase() { m_registers.stop(); }

    void survivesKills()
    {
        QTemporaryDir dir;
        const QString path = m_registers.location(QStringLiteral("relubra.db"));
        const QString logPath = dir.filePath(QStringLiteral("commits.log"));
        QRandomGenerator random(20261217);
        // What the test has seen committed beyond the log: a change in flight at a kill that did arrive.
        QSet<QString> unloggedTags;
        int unloggedReplacements = 0;
        int killsInsideWork = 0;
        for (int kill = 0; kill < kKills; ++kill) {
            QProcess writer;
            writer.start(QStringLiteral(RELUBRA_REGISTER_WRITER), {path, logPath});
            QVERIFY(writer.waitForStarted());
            // A server's writer connects and takes its first lock over a socket first; on a busy machine
            // it would be killed before its first commit every time within the file's times.
            if (m_registers.onServer())
                QTest::qWait(150 + random.bounded(300));
            else
                QTest::qWait(30 + random.bounded(120));
            if (writer.state() == QProcess::Running)
                ++killsInsideWork;
            ::kill(static_cast<pid_t>(writer.processId()), SIGKILL);
            QVERIFY(writer.waitForFinished());
            QVERIFY2(writer.exitStatus() == QProcess::CrashExit,
                     writer.readAllStandardError().constData()); // it never stops on its own

            const std::unique_ptr<RegisterStore> opened = openIfMade(path);
            if (!opened)
                continue; // killed before the register was made
            RegisterStore &store = *opened;
            const Logged logged = readLog(logPath);
            QCOMPARE(store.integrityCheck(), QStringLiteral("ok"));
            QSet<QString> tags;
            int replacements = 0;
            for (const LubricationPoint &p : store.pointsWithHistory()) {
                tags.insert(p.tag);
                replacements += static_cast<int>(p.history.size());
            }
            QSet<QString> expected = logged.tags + unloggedTags;
            QVERIFY2(expected - tags == QSet<QString>(), "a committed point is missing");
            const QSet<QString> extra = tags - expected;
            QVERIFY2(extra.size() <= 1, "more than the point in flight arrived");
            unloggedTags += extra;
            const int expectedReplacements = logged.replacementCount + unloggedReplacements;
            QVERIFY(replacements >= expectedReplacements);
            QVERIFY2(replacements <= expectedReplacements + 1, "more than the replacement in flight arrived");
            unloggedReplacements += replacements - expectedReplacements;
        }
        QCOMPARE(killsInsideWork, kKills);
        // On a busy machine a writer may be killed before its first commit; over all the runs some came.
        RegisterStore store(path, RegisterStore::OpenMode::ExistingOnly);
        QVERIFY(store.pointCount() > 0);
    }
};

RELUBRA_TEST_MAIN(QCoreApplication, TestKilled)
#include "tst_killed.moc"
