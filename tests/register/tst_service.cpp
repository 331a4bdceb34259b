// The register's layer of what users do (register/registerservice.h): the refusals each face words in its
// own way, on a file, or, run with RELUBRA_TEST_ENGINE=postgresql, on a throwaway server, where the rows
// that need another user's change meanwhile run.

#include "engine/recalculate.h"
#include "filebytes.h"
#include "register/registerservice.h"
#include "registerengines.h"
#include "registerfixtures.h"
#include "testmain.h"

#include <QCoreApplication>
#include <QtTest>

Q_DECLARE_METATYPE(PointDetails)

namespace {

const QDate kToday = QDate::currentDate();

CalcResult resultOf(const CalcInput &input)
{
    CalcResult result;
    recalculate(input, true, result);
    return result;
}

} // namespace

class TestService : public QObject
{
    Q_OBJECT

    TestRegisters m_registers;
    int m_made = 0;

    QString freshRegister() { return m_registers.location(QStringLiteral("service-%1.db").arg(++m_made)); }

    static std::unique_ptr<RegisterStore> opened(const QString &location)
    {
        auto store = RegisterService::open(RegisterSource{location, std::nullopt},
                                           RegisterStore::OpenMode::CreateIfMissing);
        return store ? std::move(*store) : nullptr;
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_registers.start(&error), qPrintable(error));
    }

    void cleanupTestCase() { m_registers.stop(); }

    void refusesWhatTheRegisterCannotHold_data()
    {
        QTest::addColumn<PointDetails>("details");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<int>("limit");
        using Kind = RegisterProblem::Kind;
        QTest::newRow("blank tag") << PointDetails{"  ", "Hall 2", "", "", "", std::nullopt}
                                   << int(Kind::TagEmpty) << QString() << 0;
        // The calculation's bearing is the first-start 100 x 180 x 100 mm.
        QTest::newRow("designation of another bearing")
            << PointDetails{"D-1", "", "", "6205-2RS1/C3", "", std::nullopt} << int(Kind::Misfit)
            << QStringLiteral("6205-2RS1/C3") << 0;
        QTest::newRow("notes past their limit")
            << PointDetails{"D-1", "", "", "", QString(16001, u'n'), std::nullopt} << int(Kind::TooLong)
            << QStringLiteral("notes") << 16000;
        QTest::newRow("tag of another point")
            << PointDetails{" P-1 ", "", "", "", "", std::nullopt} << int(Kind::TagTaken) << QString() << 0;
    }

    // Refused with what each face needs to say why, a new point's details as much as a point's changed
    // ones, and nothing stored.
    void refusesWhatTheRegisterCannotHold()
    {
        QFETCH(PointDetails, details);
        QFETCH(int, kind);
        QFETCH(QString, subject);
        QFETCH(int, limit);
        const auto store = opened(freshRegister());
        QVERIFY(store);
        RegisterService service(*store);
        const CalcInput input;
        for (const char *tag : {"P-1", "P-2"})
            QVERIFY(service.addPoint(input, resultOf(input), PointDetails{tag, "", "", "", "", std::nullopt},
                                     kToday));

        const RegisterResult<qint64> added = service.addPoint(input, resultOf(input), details, kToday);
        QVERIFY(!added);
        QCOMPARE(int(added.problem().kind), kind);
        QCOMPARE(added.problem().subject, subject);
        QCOMPARE(added.problem().limit, limit);
        QCOMPARE(added.problem().refusesDetails(), kind != int(RegisterProblem::Kind::TagTaken));
        if (added.problem().kind == RegisterProblem::Kind::Misfit)
            QCOMPARE(added.problem().bearingMm, (QList<int>{100, 180, 100}));
        QCOMPARE(store->pointCount(), 2);

        const LubricationPoint before = *store->pointByTag(QStringLiteral("P-2"));
        LubricationPoint edited = before;
        edited.tag = details.tag;
        edited.designation = details.designation;
        edited.notes = details.notes;
        const RegisterResult<void> updated = service.updatePoint(edited);
        QVERIFY(!updated);
        QCOMPARE(int(updated.problem().kind), kind);
        QVERIFY(samePoint(*store->pointByTag(QStringLiteral("P-2")), before));
    }

    // Found in use: a gun's output of a millionth of a gram was stored. A new point is held to 0.05 g to
    // 20 g a stroke, the least and the most taken.
    void refusesAGunOutputOutsideItsRange()
    {
        const auto store = opened(freshRegister());
        QVERIFY(store);
        RegisterService service(*store);
        const CalcInput input;
        for (const double grams : {0.000001, 0.049, 20.01}) {
            const RegisterResult<qint64> added = service.addPoint(
                input, resultOf(input), PointDetails{"G-1", "", "", "", "", std::nullopt, grams}, kToday);
            QVERIFY(!added);
            QCOMPARE(added.problem().kind, RegisterProblem::Kind::GunOutput);
            QVERIFY(added.problem().refusesDetails());
        }
        QCOMPARE(store->pointCount(), 0);
        QVERIFY(service.addPoint(input, resultOf(input),
                                 PointDetails{"G-1", "", "", "", "", std::nullopt, 0.05}, kToday));
        QVERIFY(service.addPoint(input, resultOf(input),
                                 PointDetails{"G-2", "", "", "", "", std::nullopt, 20.0}, kToday));
    }

    // Another user back from the same round recorded one of the points today already: it is named and
    // left with its one entry, the others are recorded with the note.
    void doneTodayNamesThePointsDoneAlready()
    {
        const auto store = opened(freshRegister());
        QVERIFY(store);
        RegisterService service(*store);
        for (const char *tag : {"A-1", "A-2", "A-3"})
            store->addPoint(plainPoint(QString::fromLatin1(tag)));
        const QList<LubricationPoint> read = store->points();
        QVERIFY(service.replacedToday(read[1], QStringLiteral("first"), kToday));

        const RegisterResult<QStringList> done = service.doneToday(read, QStringLiteral(" round "), kToday);
        QVERIFY(done);
        QCOMPARE(*done, QStringList{QStringLiteral("A-2")});
        for (const LubricationPoint &p : store->pointsWithHistory()) {
            QCOMPARE(p.history.size(), 1);
            QCOMPARE(p.history[0].note,
                     p.tag == QStringLiteral("A-2") ? QStringLiteral("first") : QStringLiteral("round"));
            QCOMPARE(p.setDate, kToday);
        }
    }

    void oneEntryAPointADay_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("secondReadFirst");
        QTest::newRow("replaced twice") << "replaced" << "replaced" << false;
        QTest::newRow("replaced twice, read before the first") << "replaced" << "replaced" << true;
        QTest::newRow("done, then replaced") << "done" << "replaced" << false;
        QTest::newRow("replaced, then done, read before") << "replaced" << "done" << true;
    }

    // Two users record the same point on the same day, the second one from a window that shows the
    // first's entry already, or one that read the point before it: one entry, the point as the first
    // left it, and the second told who recorded it.
    void oneEntryAPointADay()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, secondReadFirst);
        const QString location = freshRegister();
        const auto store = opened(location);
        QVERIFY(store);
        store->addPoint(plainPoint(QStringLiteral("E-1")));
        const auto other = opened(location);
        QVERIFY(other);
        const LubricationPoint early = *other->pointByTag(QStringLiteral("E-1"));
        const auto record = [&](RegisterStore &on, const QString &how, const LubricationPoint &read,
                                const QString &note) -> std::optional<QString> {
            if (how == QStringLiteral("done")) {
                const RegisterResult<QStringList> done = RegisterService(on).doneToday({read}, note, kToday);
                return done && !done->isEmpty() ? std::optional(done->join(u',')) : std::nullopt;
            }
            const auto replaced = RegisterService(on).replacedToday(read, note, kToday);
            return replaced && *replaced ? std::optional((*replaced)->note) : std::nullopt;
        };
        QCOMPARE(record(*store, first, *store->pointByTag(QStringLiteral("E-1")), QStringLiteral("first")),
                 std::nullopt);
        const LubricationPoint after = *store->pointByTag(QStringLiteral("E-1"));

        const std::optional<QString> told = record(
            *other, second, secondReadFirst ? early : *other->pointByTag(QStringLiteral("E-1")),
            QStringLiteral("second"));
        // "Replaced today" names the entry there (with who made it, on a server); "Done today" the point.
        QCOMPARE(told, second == QStringLiteral("done") ? QStringLiteral("E-1") : QStringLiteral("first"));
        const LubricationPoint now = *store->pointByTag(QStringLiteral("E-1"));
        QCOMPARE(now.history.size(), 1);
        QCOMPARE(now.history[0].note, QStringLiteral("first"));
        QVERIFY(samePoint(now, after));
        QCOMPARE(now.rowVersion, after.rowVersion);
        if (second == QStringLiteral("replaced")) {
            const auto replaced =
                RegisterService(*other).replacedToday(now, QStringLiteral("third"), kToday);
            QVERIFY(replaced && *replaced);
            QCOMPARE((*replaced)->changedBy, now.history[0].changedBy);
            QCOMPARE((*replaced)->changedAt, now.history[0].changedAt);
            QCOMPARE(!(*replaced)->changedBy.isEmpty(), m_registers.onServer());
        }
    }

    void aChangeMeanwhileIsAConflict_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("replaced today") << QStringLiteral("replaced");
        QTest::newRow("done today") << QStringLiteral("done");
        QTest::newRow("delete") << QStringLiteral("delete");
    }

    // A point that another user changed since it was read: the change is refused, naming who changed it
    // and when (a round also names the point), and the point stays as the other user left it.
    void aChangeMeanwhileIsAConflict()
    {
        QFETCH(QString, operation);
        if (!m_registers.onServer())
            QSKIP("a file keeps no row versions");
        const QString location = freshRegister();
        const auto store = opened(location);
        QVERIFY(store);
        store->addPoint(plainPoint(QStringLiteral("B-1")));
        store->addPoint(plainPoint(QStringLiteral("B-2")));
        const QList<LubricationPoint> read = store->points();
        {
            RegisterStore other(location, RegisterStore::OpenMode::ExistingOnly);
            LubricationPoint changed = read[1];
            changed.notes = QStringLiteral("changed meanwhile");
            other.updatePoint(changed);
        }
        RegisterService service(*store);
        RegisterResult<void> result;
        if (operation == QStringLiteral("replaced")) {
            if (const auto replaced = service.replacedToday(read[1], QString(), kToday); !replaced)
                result = replaced.problem();
        } else if (operation == QStringLiteral("delete"))
            result = service.deletePoint(read[1].id, read[1].rowVersion);
        else if (const auto done = service.doneToday(read, QString(), kToday); !done)
            result = done.problem();
        QVERIFY(!result);
        const RegisterProblem &problem = result.problem();
        QCOMPARE(int(problem.kind), int(RegisterProblem::Kind::Conflict));
        QVERIFY(!problem.offeredAgain());
        const LubricationPoint now = *store->point(read[1].id);
        QCOMPARE(problem.changedBy, now.changedBy);
        QVERIFY(!problem.changedBy.isEmpty());
        QCOMPARE(problem.changedAt, now.changedAt);
        if (operation != QStringLiteral("delete"))
            QCOMPARE(problem.detail, QStringLiteral("B-2"));
        QCOMPARE(now.notes, QStringLiteral("changed meanwhile"));
        QVERIFY(now.history.isEmpty());
        QVERIFY(store->point(read[0].id)->history.isEmpty());
    }

    // What a reader of a server's register reads again after another user's changes: the points whose
    // row version moved, new ones among them, and those gone.
    void changesSinceNamesWhatMoved()
    {
        if (!m_registers.onServer())
            QSKIP("a file keeps no row versions");
        const QString location = freshRegister();
        const auto store = opened(location);
        QVERIFY(store);
        for (const char *tag : {"C-1", "C-2", "C-3"})
            store->addPoint(plainPoint(QString::fromLatin1(tag)));
        QHash<qint64, qint64> shown;
        const QList<LubricationPoint> read = store->points();
        for (const LubricationPoint &p : read)
            shown.insert(p.id, p.rowVersion);
        qint64 added = 0;
        {
            RegisterStore other(location, RegisterStore::OpenMode::ExistingOnly);
            LubricationPoint changed = read[0];
            changed.area = QStringLiteral("Moved");
            other.updatePoint(changed);
            other.removePoint(read[2].id);
            added = other.addPoint(plainPoint(QStringLiteral("C-4")));
        }
        const RegisterResult<PointChanges> changes = RegisterService(*store).changesSince(shown);
        QVERIFY(changes);
        QVERIFY(!changes->all);
        QSet<qint64> changedIds;
        for (const LubricationPoint &p : changes->changed)
            changedIds.insert(p.id);
        QCOMPARE(changedIds, (QSet<qint64>{read[0].id, added}));
        QCOMPARE(changes->removed, QList<qint64>{read[2].id});
    }

    // An export older than a "Replaced today" would put the point's dates back before it: such a file is
    // refused, naming the entry (and who made it, on a server), and the register stays as it was; an
    // export made since imports.
    void importKeepsReplacementsMadeSince()
    {
        const QString location = freshRegister();
        const auto store = opened(location);
        QVERIFY(store);
        for (const char *tag : {"H-1", "H-2"})
            store->addPoint(plainPoint(QString::fromLatin1(tag), QDate(2025, 1, 31)));
        const QString older = m_registers.scratchFile(QStringLiteral("older.csv"));
        QVERIFY(RegisterService::exportCsv(older, store->points()));
        QVERIFY(RegisterService(*store).replacedToday(store->points()[1], QString(), kToday));
        const LubricationPoint replaced = *store->pointByTag(QStringLiteral("H-2"));

        ImportOptions options;
        options.today = kToday;
        const RegisterResult<CsvImport> refused =
            RegisterService::importCsv(RegisterSource{location, std::nullopt}, older, options);
        QVERIFY(refused);
        QCOMPARE(refused->read.errors.size(), 1);
        const QString error = refused->read.errors[0];
        QVERIFY2(error.contains(QStringLiteral("H-2")) && error.contains(kToday.toString(Qt::ISODate)) &&
                     error.contains(replaced.history[0].changedBy),
                 qPrintable(error));
        QVERIFY(samePoint(*store->pointByTag(QStringLiteral("H-2")), replaced));

        const QString since = m_registers.scratchFile(QStringLiteral("since.csv"));
        QVERIFY(RegisterService::exportCsv(since, store->points()));
        const RegisterResult<CsvImport> imported =
            RegisterService::importCsv(RegisterSource{location, std::nullopt}, since, options);
        QVERIFY(imported && imported->accepted());
        QCOMPARE(store->pointByTag(QStringLiteral("H-2"))->setDate, kToday);
    }

    // An import stores only the points whose values it changes: the others keep their row version and
    // who changed them, so that another user's change made from what was read before the import goes in.
    void importLeavesUnchangedPointsAlone()
    {
        const QString location = freshRegister();
        const auto store = opened(location);
        QVERIFY(store);
        // As the calculation gives them, which an import calculates afresh.
        RegisterService service(*store);
        const CalcInput input;
        for (const PointDetails &details : {PointDetails{"U-1", "", "", "", "", 125.0},
                                            PointDetails{"U-2", "Hall 2", "", "", "north side", std::nullopt},
                                            PointDetails{"U-3", "", "", "", "", std::nullopt, 1.5}})
            QVERIFY(service.addPoint(input, resultOf(input), details, kToday.addDays(-40)));
        const QList<LubricationPoint> read = store->points();
        QList<LubricationPoint> edited = read;
        edited[1].notes = QStringLiteral("changed by the file");
        const QString csv = m_registers.scratchFile(QStringLiteral("edited.csv"));
        QVERIFY(RegisterService::exportCsv(csv, edited));

        ImportOptions options;
        options.today = kToday;
        const RegisterResult<CsvImport> imported =
            RegisterService::importCsv(RegisterSource{location, std::nullopt}, csv, options);
        QVERIFY(imported && imported->accepted());
        QCOMPARE(imported->read.count, 3);
        const QList<LubricationPoint> after = store->points();
        for (const int unchanged : {0, 2}) {
            QVERIFY(samePoint(after[unchanged], read[unchanged]));
            QCOMPARE(after[unchanged].rowVersion, read[unchanged].rowVersion);
            QCOMPARE(after[unchanged].changedAt, read[unchanged].changedAt);
        }
        QCOMPARE(after[1].notes, QStringLiteral("changed by the file"));
        if (m_registers.onServer())
            QVERIFY(after[1].rowVersion > read[1].rowVersion);
        LubricationPoint theirs = read[0];
        theirs.area = QStringLiteral("Moved");
        QVERIFY(service.updatePoint(theirs));
    }

    // Into a new file only: a file already there is left as it was.
    void copyIntoAnExistingFileIsRefused()
    {
        const QString source = freshRegister();
        QVERIFY(opened(source));
        const QString target = m_registers.scratchFile(QStringLiteral("existing.db"));
        QVERIFY(writeBytes(target, "kept"));
        const RegisterResult<qsizetype> copied = RegisterService::copyRegister(
            RegisterSource{source, std::nullopt}, RegisterSource{target, std::nullopt});
        QVERIFY(!copied);
        QCOMPARE(int(copied.problem().kind), int(RegisterProblem::Kind::Failed));
        QCOMPARE(copied.problem().path, target);
        QCOMPARE(readBytes(target), QByteArray("kept"));
    }
};

RELUBRA_TEST_MAIN(QCoreApplication, TestService)
#include "tst_service.moc"
