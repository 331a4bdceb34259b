// The register's store on real database files in a temporary folder, or, run with
// RELUBRA_TEST_ENGINE=postgresql, on databases of a throwaway PostgreSQL server (registerengines.h).

#include "engine/inputcatalogue.h"
#include "filebytes.h"
#include "readonlyguard.h"
#include "register/pointcsv.h"
#include "register/pointexchange.h"
#include "register/pointfields.h"
#include "register/registerstore.h"
#include "register/sqlrows.h"
#include "registerengines.h"
#include "registerfixtures.h"
#include "testmain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

RegisterError::Kind refusal(const QString &path,
                            RegisterStore::OpenMode mode = RegisterStore::OpenMode::CreateIfMissing)
{
    try {
        RegisterStore store(path, mode);
    } catch (const RegisterError &error) {
        return error.kind();
    }
    return RegisterError::Kind::Failed; // opened: not what any test expects of a refused file
}

// Every table and index of the file with the SQL that made it, as SQLite keeps it.
QStringList schemaOf(const QString &path)
{
    QStringList schema;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY name"));
            while (q.next())
                schema << q.value(0).toString() + u' ' + q.value(1).toString() + u'\n' +
                              q.value(2).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    return schema;
}

// The 18 inputs in the catalogue's order.
void setInputs(CalcInput &in, const QList<qint64> &values)
{
    for (qsizetype i = 0; i < values.size(); ++i)
        kInputFields[static_cast<std::size_t>(i)].set(in, values[i]);
}

QStringList folderEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

class TestStore : public QObject
{
    Q_OBJECT

private:
    // The rows of refusesWhatIsNoRegister that a database on a server can be: each is refused and left
    // exactly as it was.
    void refusesWhatIsNoRegisterOnTheServer(const QString &name, int kind)
    {
        const QString path = file(name);
        if (name == QStringLiteral("other.db")) {
            QVERIFY(runSql(path, {QStringLiteral("CREATE TABLE orders (id INTEGER PRIMARY KEY, item TEXT)"),
                                  QStringLiteral("INSERT INTO orders (id, item) VALUES (1, 'grease')")}));
        } else if (name == QStringLiteral("other-versioned.db")) {
            QVERIFY(runSql(path, {QStringLiteral("CREATE TABLE schema_version (version INTEGER)"),
                                  QStringLiteral("INSERT INTO schema_version VALUES (1)"),
                                  QStringLiteral("CREATE TABLE points (id INTEGER PRIMARY KEY, x TEXT)")}));
        } else if (name == QStringLiteral("newer.db") || name == QStringLiteral("minus.db") ||
                   name == QStringLiteral("zero.db") || name == QStringLiteral("two.db")) {
            {
                RegisterStore store(path);
                store.addPoint(fullPoint(QStringLiteral("P-1")));
            }
            const QString change = name == QStringLiteral("newer.db")   ? QStringLiteral("SET version = 99")
                                   : name == QStringLiteral("minus.db") ? QStringLiteral("SET version = -1")
                                                                        : QStringLiteral("SET version = 0");
            QVERIFY(runSql(path, {name == QStringLiteral("two.db")
                                      ? QStringLiteral("INSERT INTO schema_version VALUES (1)")
                                      : QStringLiteral("UPDATE schema_version ") + change}));
        } else {
            QSKIP("a file's bytes");
        }
        const QStringList before = m_registers.contents(path);
        if (name == QStringLiteral("newer.db")) {
            // A team's register that a newer program brought up to date stays readable to this one
            // (test_register_serverstore), never changed by it.
            QCOMPARE(int(RegisterStore(path).access()), int(RegisterStore::Access::NewerSchema));
            QCOMPARE(m_registers.contents(path), before);
            return;
        }
        QCOMPARE(int(refusal(path)), kind);
        QCOMPARE(int(refusal(path, RegisterStore::OpenMode::ExistingOnly)), kind);
        QCOMPARE(m_registers.contents(path), before);
    }

    TestRegisters m_registers;
    QString file(const QString &name) { return m_registers.location(name); }
    bool runSql(const QString &path, const QStringList &statements) const
    {
        return m_registers.runSql(path, statements);
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_registers.start(&error), qPrintable(error));
    }

    void cleanupTestCase() { m_registers.stop(); }

    // A field whose column no migration adds would fail in every register at its first read; here it
    // fails first, before the tests below stumble on the missing column. A column that no field reads
    // is as much a slip.
    void fieldListMatchesTheNewestSchema()
    {
        const QString path = file(QStringLiteral("fields.db"));
        {
            const RegisterStore created(path);
        }
        QMap<QString, QString> columns = m_registers.columns(path, QStringLiteral("points"));
        QVERIFY(columns.remove(QStringLiteral("id")) == 1);
        if (m_registers.onServer()) {
            // The server's bookkeeping of each point, which no field of the user's holds.
            for (const char *stamp : {"row_version", "changed_by", "changed_at"})
                QVERIFY(columns.remove(QLatin1StringView(stamp)) == 1);
        }
        for (const PointField &field : pointFields()) {
            // The server folds the names of columns to lower case, as SQL does with unquoted names.
            const QString name = m_registers.onServer() ? QString::fromLatin1(field.column).toLower()
                                                        : QString::fromLatin1(field.column);
            QVERIFY2(columns.contains(name), qPrintable(QStringLiteral("the field %1 has no column: its "
                                                                       "migration is missing")
                                                            .arg(name)));
            QCOMPARE(columns.take(name), sqlDialect(m_registers.engine()).columnType(field.sqlType));
        }
        QVERIFY2(columns.isEmpty(),
                 qPrintable(QStringLiteral("columns without a field: ") + columns.keys().join(u' ')));
    }

    void createsAndRoundTripsEveryField()
    {
        const QString path = file(QStringLiteral("roundtrip.db"));
        const LubricationPoint full = fullPoint(QStringLiteral("P-101 fan DE"));
        const LubricationPoint plain = plainPoint(QStringLiteral("P-102"));
        const LubricationPoint gun = gunPoint(QStringLiteral("P-103 crusher NDE"));
        qint64 fullId = 0;
        qint64 gunId = 0;
        {
            RegisterStore store(path);
            QCOMPARE(store.schemaVersion(), RegisterStore::kSchemaVersion);
            fullId = store.addPoint(full);
            store.addPoint(plain);
            gunId = store.addPoint(gun);
            QCOMPARE(store.integrityCheck(), QStringLiteral("ok"));
        }
        // A second opening (the next start of the program) reads what the first wrote.
        RegisterStore store(path, RegisterStore::OpenMode::ExistingOnly);
        const auto read = store.point(fullId);
        QVERIFY(read);
        QCOMPARE(read->id, fullId);
        QVERIFY(samePoint(*read, full));
        const auto readPlain = store.pointByTag(QStringLiteral("p-102")); // tags compare in any letter case
        QVERIFY(readPlain);
        QVERIFY(samePoint(*readPlain, plain));
        QVERIFY(!readPlain->designation && !readPlain->cartridgeMl && !readPlain->dueDate.isNull());
        QVERIFY(!isGunPoint(*readPlain));
        const auto readGun = store.point(gunId);
        QVERIFY(readGun && isGunPoint(*readGun));
        QVERIFY(samePoint(*readGun, gun));

        const QList<LubricationPoint> all = store.points();
        QCOMPARE(all.size(), 3);
        QCOMPARE(all[0].tag, full.tag); // by tag, without history
        QVERIFY(all[0].history.isEmpty());
    }

    void changesReplacesAndRemoves()
    {
        RegisterStore store(file(QStringLiteral("changes.db")));
        LubricationPoint p = plainPoint(QStringLiteral("M-1"));
        p.id = store.addPoint(p);
        p.notes = QStringLiteral("moved to line 3");
        p.area = QStringLiteral("Line 3");
        store.updatePoint(p);
        recordReplacement(p, QDate(2025, 3, 31), QStringLiteral("new cartridge"));
        store.addReplacement(p.id, p.history.back(), p.setDate, p.dueDate);
        const auto read = store.point(p.id);
        QVERIFY(read && samePoint(*read, p));
        QCOMPARE(read->dueDate, QDate(2025, 9, 30));

        store.removePoint(p.id);
        QVERIFY(!store.point(p.id));
        QCOMPARE(store.pointCount(), 0);
        // The history went with its point (foreign keys are on).
        store.addPoint(plainPoint(QStringLiteral("M-2")));
        QVERIFY(store.point(store.pointByTag(QStringLiteral("M-2"))->id)->history.isEmpty());
        QVERIFY_THROWS_EXCEPTION(RegisterError, store.removePoint(p.id));
    }

    // "Done today" after a round: every point's history entry and new dates together; a point done
    // already that day stays done once, and a point gone records none of them.
    void recordsARoundInOneTransaction()
    {
        RegisterStore store(file(QStringLiteral("round.db")));
        QList<LubricationPoint> points{plainPoint(QStringLiteral("R-1")), gunPoint(QStringLiteral("R-2")),
                                       plainPoint(QStringLiteral("R-3"))};
        for (LubricationPoint &p : points)
            p.id = store.addPoint(p);
        const QDate day(2025, 7, 1);
        const auto done = [&](QList<qint64> ids, QDate on) {
            QList<LubricationPoint> recorded;
            for (const qint64 id : ids) {
                LubricationPoint p = *store.point(id);
                recordReplacement(p, on, QStringLiteral("round"));
                recorded << p;
            }
            return recorded;
        };

        const QList<LubricationPoint> first = done({points[0].id, points[1].id}, day);
        QCOMPARE(store.addReplacements(first), QStringList());
        QCOMPARE(store.point(points[1].id)->dueDate, day.addDays(41)); // a gun point's days
        QVERIFY(samePoint(*store.point(points[0].id), first[0]));

        QCOMPARE(store.addReplacements(done({points[1].id, points[2].id}, day)),
                 QStringList{QStringLiteral("R-2")});
        QCOMPARE(store.point(points[1].id)->history.size(), 1);
        QCOMPARE(store.point(points[2].id)->history.size(), 1);

        LubricationPoint gone = plainPoint(QStringLiteral("R-4"));
        gone.id = store.addPoint(gone);
        const QList<LubricationPoint> withGone = done({points[0].id, gone.id}, day.addDays(1));
        store.removePoint(gone.id);
        QVERIFY_THROWS_EXCEPTION(RegisterError, store.addReplacements(withGone));
        QCOMPARE(store.point(points[0].id)->history.size(), 1);
        QCOMPARE(store.point(points[0].id)->setDate, day);
    }

    void keepsTagsUnique()
    {
        RegisterStore store(file(QStringLiteral("unique.db")));
        store.addPoint(plainPoint(QStringLiteral("P-101")));
        LubricationPoint other = plainPoint(QStringLiteral("P-102"));
        other.id = store.addPoint(other);
        try {
            store.addPoint(plainPoint(QStringLiteral("p-101")));
            QFAIL("a second P-101 was stored");
        } catch (const RegisterError &error) {
            QCOMPARE(error.kind(), RegisterError::Kind::TagTaken);
        }
        other.tag = QStringLiteral("P-101");
        QVERIFY_THROWS_EXCEPTION(RegisterError, store.updatePoint(other));
        QVERIFY_THROWS_EXCEPTION(RegisterError, store.addPoint(plainPoint(QStringLiteral("  "))));
        QCOMPARE(store.pointCount(), 2);
        QCOMPARE(store.pointByTag(QStringLiteral("P-102"))->id, other.id);
    }

    // One limit per field, the store's as well as the dialog's and the import's: a longer text is refused,
    // never cut.
    void refusesTextsPastTheirLimits()
    {
        RegisterStore store(file(QStringLiteral("limits.db")));
        LubricationPoint p = plainPoint(QString(201, u't'));
        QVERIFY_THROWS_EXCEPTION(RegisterError, store.addPoint(p));
        p.tag = QString(200, u't');
        p.notes = QString(16001, u'n');
        QVERIFY_THROWS_EXCEPTION(RegisterError, store.addPoint(p));
        p.notes.chop(1);
        p.id = store.addPoint(p);
        QCOMPARE(store.point(p.id)->notes, p.notes);
        p.machine = QString(201, u'm');
        QVERIFY_THROWS_EXCEPTION(RegisterError, store.updatePoint(p));
        // In characters, as the Add dialog and the import count them: an emoji is one.
        p.machine = QString(199, u'm') + QStringLiteral("😀");
        store.updatePoint(p);
        QCOMPARE(store.point(p.id)->machine, p.machine);
        p.machine += u'm';
        QVERIFY_THROWS_EXCEPTION(RegisterError, store.updatePoint(p));
    }

    void migratesTheFirstSchema()
    {
        const QString path = file(QStringLiteral("v1.db"));
        {
            RegisterStore old(path, RegisterStore::OpenMode::CreateIfMissing, 1);
        }
        // A point as the first schema stored it: no cartridge volume yet.
        QVERIFY(runSql(path,
                       {QStringLiteral("INSERT INTO points (tag, area, Bore_mm, D_mm, B_mm, Type, Grease, "
                                       "Lubricator, PowerSource, Outlets, Speed, OpHours, BrgOpTemp, "
                                       "ContMoist, Load, ShockLoad, Ambient, ShaftOrientation, "
                                       "Replenishment, RotOR, units, method, setting, set_date, run_months, "
                                       "due_date) VALUES ('OLD-1', 'Kiln', 60, 110, 22, 0, 1, 1, 1, 0, "
                                       "1500, 24, 1, 1, 1, 1, 1, 1, 0, 1, 0, 3, '6', '2024-01-31', 6, "
                                       "'2024-07-31')")}));
        RegisterStore store(path);
        QCOMPARE(store.schemaVersion(), RegisterStore::kSchemaVersion);
        const auto old = store.pointByTag(QStringLiteral("OLD-1"));
        QVERIFY(old);
        QCOMPARE(old->area, QStringLiteral("Kiln"));
        QCOMPARE(old->input.Speed, 1500);
        QCOMPARE(old->dueDate, QDate(2024, 7, 31));
        QVERIFY(!old->cartridgeMl);
        QVERIFY(!isGunPoint(*old));
        const LubricationPoint full = fullPoint(QStringLiteral("NEW-1"));
        QVERIFY(samePoint(*store.point(store.addPoint(full)), full));
    }

    // A register of the schema before grease-gun points, with the points it could hold (a dial, a
    // cartridge of a rate model, a history): opened, every point is a lubricator point, unchanged, and a
    // gun point is stored beside them.
    void migratesARegisterWithoutGunPoints()
    {
        const QString path = file(QStringLiteral("v2.db"));
        {
            RegisterStore old(path, RegisterStore::OpenMode::CreateIfMissing, 2);
        }
        LubricationPoint rate = fullPoint(QStringLiteral("R-1"));
        rate.history.clear();
        LubricationPoint dial = plainPoint(QStringLiteral("D-1"));
        dial.history = {{QDate(2025, 1, 31), QStringLiteral("6"), QStringLiteral("first fill")}};
        const QString insert = QStringLiteral(
            "INSERT INTO points (tag, area, machine, designation, Bore_mm, D_mm, B_mm, Type, Grease, "
            "Lubricator, "
            "PowerSource, Outlets, Speed, OpHours, BrgOpTemp, ContMoist, Load, ShockLoad, Ambient, "
            "ShaftOrientation, Replenishment, RotOR, units, method, setting, feed_rate_ml, cartridge_ml, "
            "set_date, run_months, run_days, due_date, notes) VALUES ('%1', '%2', '%3', %4, %5, 0, 0, 0, "
            "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '%6', %7, %8, '%9', %10, %11, '%12', '%13')");
        const auto row = [&](const LubricationPoint &p) {
            QString sql = insert;
            for (const QString &value :
                 {p.tag, p.area, p.machine,
                  p.designation ? QLatin1Char('\'') + *p.designation + QLatin1Char('\'')
                                : QStringLiteral("NULL"),
                  QString::number(p.input.Bore_mm), p.setting, QString::number(p.feedRateMl),
                  p.cartridgeMl ? QString::number(*p.cartridgeMl) : QStringLiteral("NULL"),
                  p.setDate.toString(Qt::ISODate), QString::number(p.running.months),
                  QString::number(p.running.days), p.dueDate.toString(Qt::ISODate), QStringLiteral("n")})
                sql = sql.arg(value);
            return sql;
        };
        QVERIFY(runSql(path,
                       {row(rate), row(dial),
                        QStringLiteral("INSERT INTO replacements (point_id, date, setting, note) SELECT id, "
                                       "'2025-01-31', '6', 'first fill' FROM points WHERE tag = 'D-1'")}));
        for (LubricationPoint *p : {&rate, &dial}) {
            const qint64 bore = p->input.Bore_mm;
            p->input = CalcInput{};
            setInputs(p->input, QList<qint64>(18, 0));
            p->input.Bore_mm = bore;
            p->input.Units = UnitSystem::SI;
            p->notes = QStringLiteral("n");
        }

        RegisterStore store(path);
        QCOMPARE(store.schemaVersion(), RegisterStore::kSchemaVersion);
        for (const LubricationPoint &p : {rate, dial}) {
            const auto read = store.pointByTag(p.tag);
            QVERIFY2(read, qPrintable(p.tag));
            QVERIFY2(!isGunPoint(*read) && read->shots == 0, qPrintable(p.tag));
            QVERIFY2(samePoint(*store.point(read->id), p), qPrintable(p.tag));
        }
        const LubricationPoint gun = gunPoint(QStringLiteral("G-1"));
        QVERIFY(samePoint(*store.point(store.addPoint(gun)), gun));
    }

    // A register written by the first schema's SQL, as the oldest registers in use are: opened, it is
    // migrated and every field of its points reads back as it was stored.
    void migratesARegisterOfTheFirstSchema()
    {
        if (m_registers.onServer())
            QSKIP("the fixture is a file's first schema");
        const QString path = file(QStringLiteral("first-schema.db"));
        QFile fixture(QStringLiteral(RELUBRA_FIXTURES "/first-schema.sql"));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        QVERIFY(runSql(
            path, QString::fromUtf8(fixture.readAll()).split(QStringLiteral(";\n"), Qt::SkipEmptyParts)));

        LubricationPoint kiln;
        kiln.tag = QStringLiteral("P-7 kiln fan, DE");
        kiln.area = QStringLiteral("Kiln");
        kiln.machine = QStringLiteral("Fan \"K2\"");
        kiln.designation = QStringLiteral("6212");
        setInputs(kiln.input, {60, 110, 22, 0, 1, 1, 1, 0, 1500, 24, 1, 1, 1, 0, 1, 0, 0, 0});
        kiln.setting = QStringLiteral("6");
        kiln.feedRateMl = 0.35;
        kiln.setDate = QDate(2024, 1, 31);
        kiln.running.months = 6;
        kiln.dueDate = QDate(2024, 7, 31);
        kiln.notes = QStringLiteral("Ölwanne, checked\nsecond line – 轴承");
        kiln.history = {{QDate(2023, 7, 31), QStringLiteral("6"), QStringLiteral("first fill")},
                        {QDate(2024, 1, 31), QStringLiteral("6"), QString()}};
        LubricationPoint rate;
        rate.tag = QStringLiteral("P-8");
        setInputs(rate.input, {100, 180, 46, 2, 0, 4, 0, 0, 1480, 16, 0, 0, 0, 0, 2, 0, 0, 0});
        rate.input.Units = UnitSystem::Imperial;
        rate.input.Method = CalcMethod::V2;
        rate.setting = QStringLiteral("Feed rate: 0.040 fl oz/day");
        rate.feedRateMl = 1.25;
        rate.setDate = QDate(2024, 2, 29);
        {
            RegisterStore store(path);
            QCOMPARE(store.schemaVersion(), RegisterStore::kSchemaVersion);
            const auto readKiln = store.pointByTag(kiln.tag);
            QVERIFY(readKiln);
            QCOMPARE(readKiln->id, qint64(1));
            QVERIFY(samePoint(*readKiln, kiln));
            const auto readRate = store.pointByTag(rate.tag);
            QVERIFY(readRate);
            QVERIFY(samePoint(*readRate, rate));
            QVERIFY(!readRate->designation && !readRate->cartridgeMl && !readRate->dueDate.isValid());
            const LubricationPoint full = fullPoint(QStringLiteral("NEW-1"));
            QVERIFY(samePoint(*store.point(store.addPoint(full)), full));
            QCOMPARE(store.integrityCheck(), QStringLiteral("ok"));
        }
        // Migrated, it holds the schema a new register starts with: a step changed where a new step
        // belonged would tell them apart.
        const QString fresh = file(QStringLiteral("fresh.db"));
        {
            const RegisterStore created(fresh);
        }
        QCOMPARE(schemaOf(path), schemaOf(fresh));
    }

    void refusesWhatIsNoRegister_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        QTest::newRow("text file") << "text.db" << int(RegisterError::Kind::NotARegister);
        QTest::newRow("short file") << "short.db" << int(RegisterError::Kind::NotARegister);
        QTest::newRow("another database") << "other.db" << int(RegisterError::Kind::NotARegister);
        QTest::newRow("another database with a schema_version")
            << "other-versioned.db" << int(RegisterError::Kind::NotARegister);
        QTest::newRow("schema version -1") << "minus.db" << int(RegisterError::Kind::Damaged);
        QTest::newRow("schema version 0 over tables") << "zero.db" << int(RegisterError::Kind::Damaged);
        QTest::newRow("two schema versions") << "two.db" << int(RegisterError::Kind::Damaged);
        QTest::newRow("newer schema") << "newer.db" << int(RegisterError::Kind::NewerSchema);
        QTest::newRow("damaged pages") << "damaged.db" << int(RegisterError::Kind::Damaged);
        QTest::newRow("truncated register") << "truncated.db" << int(RegisterError::Kind::Damaged);
    }

    void refusesWhatIsNoRegister()
    {
        QFETCH(QString, name);
        QFETCH(int, kind);
        if (m_registers.onServer())
            return refusesWhatIsNoRegisterOnTheServer(name, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        if (name == QStringLiteral("text.db")) {
            QByteArray text;
            for (int i = 0; i < 200; ++i)
                text += "Tag,Area,Machine\r\nP-1,Hall,Fan\r\n";
            QVERIFY(writeBytes(path, text));
        } else if (name == QStringLiteral("short.db")) {
            QVERIFY(writeBytes(path, QByteArray("SQLite")));
        } else if (name == QStringLiteral("other.db")) {
            QVERIFY(runSql(path, {QStringLiteral("CREATE TABLE orders (id INTEGER PRIMARY KEY, item TEXT)"),
                                  QStringLiteral("INSERT INTO orders (item) VALUES ('grease')")}));
        } else if (name == QStringLiteral("other-versioned.db")) {
            QVERIFY(runSql(path, {QStringLiteral("CREATE TABLE schema_version (version INTEGER)"),
                                  QStringLiteral("INSERT INTO schema_version VALUES (1)"),
                                  QStringLiteral("CREATE TABLE points (id INTEGER PRIMARY KEY, x TEXT)")}));
        } else {
            {
                RegisterStore store(path);
                QList<LubricationPoint> points;
                for (int i = 0; i < 400; ++i)
                    points << fullPoint(QStringLiteral("P-%1").arg(i));
                store.importPoints(points);
            }
            QByteArray bytes = readBytes(path);
            QVERIFY(bytes.size() > 8 * 4096);
            if (name == QStringLiteral("newer.db")) {
                QVERIFY(runSql(path, {QStringLiteral("UPDATE schema_version SET version = 99")}));
            } else if (name == QStringLiteral("minus.db")) {
                QVERIFY(runSql(path, {QStringLiteral("UPDATE schema_version SET version = -1")}));
            } else if (name == QStringLiteral("zero.db")) {
                QVERIFY(runSql(path, {QStringLiteral("UPDATE schema_version SET version = 0")}));
            } else if (name == QStringLiteral("two.db")) {
                QVERIFY(runSql(path, {QStringLiteral("INSERT INTO schema_version VALUES (1)")}));
            } else if (name == QStringLiteral("damaged.db")) {
                // Garbage over the pages past the first: the header still says SQLite.
                for (qsizetype i = 4096 * 2; i < bytes.size(); i += 7)
                    bytes[i] = char(i * 31);
                QVERIFY(writeBytes(path, bytes));
            } else {
                QVERIFY(writeBytes(path, bytes.left(bytes.size() / 2)));
            }
        }
        const QByteArray before = readBytes(path);
        const QStringList entries = folderEntries(dir.path());
        QCOMPARE(int(refusal(path)), kind);
        QCOMPARE(int(refusal(path, RegisterStore::OpenMode::ExistingOnly)), kind);
        QVERIFY(readBytes(path) == before);
        QCOMPARE(folderEntries(dir.path()), entries);

        // A reader opens without reading the whole file; what is damaged fails it where it reads.
        try {
            const RegisterStore reader(path, RegisterStore::OpenMode::ReadOnly);
            reader.pointsDueBy(QDate(2100, 1, 1));
            reader.points();
            QFAIL("read as a register");
        } catch (const RegisterError &error) {
            QCOMPARE(int(error.kind()), kind);
        }
        QVERIFY(readBytes(path) == before);
    }

    // A register on a share mounted read-only, or in a folder of another user's, is still read: nothing
    // is created beside it (no write-ahead log, no shared memory file) and nothing is changed.
    void readsARegisterInAReadOnlyFolder()
    {
        if (m_registers.onServer())
            QSKIP("a file's folder");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("plant #2?%20.db")); // characters a URI escapes
        {
            RegisterStore store(path);
            store.addPoint(plainPoint(QStringLiteral("P-1"), QDate(2025, 1, 31)));
        }
        const QStringList entries = folderEntries(dir.path());
        const QByteArray before = readBytes(path);
        const ReadOnlyGuard readOnly(dir.path());
        if (!readOnly.active())
            QSKIP("the folder cannot be made read-only here");
        const RegisterStore store(path, RegisterStore::OpenMode::ReadOnly);
        QCOMPARE(store.pointsDueBy(QDate(2025, 12, 31)).size(), 1);
        QCOMPARE(folderEntries(dir.path()), entries);
        QVERIFY(readBytes(path) == before);
    }

    // Switching a file to its write-ahead log rewrites its header, so it waits for the first change: a
    // register that is only read, or that fails a read after passing its opening checks, is left as it
    // was found.
    void logsAheadFromTheFirstChange()
    {
        if (m_registers.onServer())
            QSKIP("a file's header");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("journal.db"));
        {
            RegisterStore store(path);
            store.addPoint(plainPoint(QStringLiteral("P-1"), QDate(2025, 1, 31)));
        }
        // As another program, or an older copy of this one, may have left it.
        QVERIFY(runSql(path, {QStringLiteral("PRAGMA journal_mode = DELETE")}));
        const auto logsAhead = [&path] { return readBytes(path).mid(18, 2) == QByteArray("\x02\x02", 2); };
        QVERIFY(!logsAhead());
        const QByteArray before = readBytes(path);
        const QStringList entries = folderEntries(dir.path());
        {
            const RegisterStore store(path, RegisterStore::OpenMode::ExistingOnly);
            QCOMPARE(store.points().size(), 1);
            QCOMPARE(store.pointsDueBy(QDate(2025, 12, 31)).size(), 1);
        }
        QVERIFY(readBytes(path) == before);
        QCOMPARE(folderEntries(dir.path()), entries);
        {
            RegisterStore store(path, RegisterStore::OpenMode::ExistingOnly);
            store.addPoint(plainPoint(QStringLiteral("P-2")));
        }
        QVERIFY(logsAhead());
        QCOMPARE(RegisterStore(path, RegisterStore::OpenMode::ReadOnly).points().size(), 2);
    }

    void createsNothingWhereAFileIsExpected()
    {
        const QString path = file(QStringLiteral("absent.db"));
        QCOMPARE(int(refusal(path, RegisterStore::OpenMode::ExistingOnly)),
                 int(RegisterError::Kind::Missing));
        QCOMPARE(int(refusal(path, RegisterStore::OpenMode::ReadOnly)), int(RegisterError::Kind::Missing));
        if (m_registers.onServer())
            QVERIFY(m_registers.contents(path).isEmpty());
        else
            QVERIFY(!QFile::exists(path));
    }

    void refusedImportLeavesTheRegisterUnchanged()
    {
        const QString path = file(QStringLiteral("import.db"));
        RegisterStore store(path);
        store.addPoint(fullPoint(QStringLiteral("A-1")));
        store.addPoint(plainPoint(QStringLiteral("A-2")));
        const QByteArray before = pointsAsCsv(store.points());

        // The file: one good row, one bad. Nothing of it may arrive.
        LubricationPoint bad = plainPoint(QStringLiteral("A-4"));
        bad.input.Speed = 4242;
        const CsvPoints read =
            pointsFromCsv(pointsAsCsv({plainPoint(QStringLiteral("A-3")), bad}).replace(",4242,", ",fast,"),
                          QDate(2025, 5, 1), QLocale::c());
        QVERIFY(read.points.isEmpty());
        QCOMPARE(read.errors.size(), 1);
        QVERIFY(read.errors[0].startsWith(QStringLiteral("row 3:")));

        // The store on its own: a point that fails halfway through undoes the ones before it.
        QList<LubricationPoint> batch{plainPoint(QStringLiteral("A-5")), plainPoint(QStringLiteral("A-2")),
                                      plainPoint(QString())};
        batch[1].notes = QStringLiteral("changed");
        QVERIFY_THROWS_EXCEPTION(RegisterError, store.importPoints(batch));
        QCOMPARE(pointsAsCsv(store.points()), before);

        batch.removeLast();
        store.importPoints(batch);
        QCOMPARE(store.pointCount(), 3);
        QCOMPARE(store.pointByTag(QStringLiteral("A-2"))->notes, QStringLiteral("changed"));
    }

    // A file is stored point by point as it is read: a bad row near its end, or a cancel halfway, must
    // still leave nothing of the rows before.
    void fileImportIsAllOrNothing()
    {
        const QString path = file(QStringLiteral("file-import.db"));
        RegisterStore store(path);
        store.addPoint(plainPoint(QStringLiteral("A-1")));
        const QByteArray before = pointsAsCsv(store.points());
        QList<LubricationPoint> points;
        for (int i = 0; i < 1200; ++i)
            points << plainPoint(QStringLiteral("B-%1").arg(i));
        points[0].notes = QStringLiteral("first");
        const QByteArray good = pointsAsCsv(points);
        const QString csv = m_registers.scratchFile(QStringLiteral("points.csv"));
        const auto importing = [&](const QByteArray &bytes, const ImportProgress &progress = {}) {
            if (!writeBytes(csv, bytes))
                qFatal("cannot write %s", qPrintable(csv));
            return importCsvFile(store, csv, QDate(2025, 5, 1), QLocale::c(), std::nullopt, progress);
        };

        QByteArray bad = good;
        bad.insert(bad.lastIndexOf("\nB-"), "\nB-x,too,few");
        CsvImport import = importing(bad);
        QVERIFY(!import.accepted());
        QCOMPARE(pointsAsCsv(store.points()), before);

        qint64 lastRead = 0;
        bool forward = true;
        const ImportProgress cancelHalfway = [&](qint64 read, qint64 total) {
            forward = forward && read > lastRead && read <= total;
            lastRead = read;
            return read < total / 2;
        };
        import = importing(good, cancelHalfway);
        QVERIFY(import.read.cancelled);
        QVERIFY(forward && lastRead > 0);
        QCOMPARE(pointsAsCsv(store.points()), before);

        const ImportProgress goOn = [](qint64, qint64) { return true; };
        import = importing(good, goOn);
        QVERIFY(import.accepted() && !import.read.cancelled);
        QCOMPARE(import.read.count, 1200);
        QCOMPARE(store.pointCount(), 1201);
        QCOMPARE(store.pointByTag(QStringLiteral("B-0"))->notes, QStringLiteral("first"));
    }

    // A large register is read in parts on several connections: together they are every point once, in
    // the order of the tags, whatever the letter case.
    void readsALargeRegisterWhole()
    {
        const QString path = file(QStringLiteral("large.db"));
        RegisterStore store(path);
        QList<LubricationPoint> points;
        for (int i = 0; i < 45000; ++i)
            points << plainPoint(QStringLiteral("%1-%2").arg(QLatin1StringView(i % 3 ? "p" : "P")).arg(i));
        store.importPoints(points);
        const QList<LubricationPoint> read = store.points();
        QCOMPARE(read.size(), points.size());
        QSet<qint64> ids;
        bool ordered = true;
        for (qsizetype i = 0; i < read.size(); ++i) {
            ids.insert(read[i].id);
            ordered = ordered && (i == 0 || read[i - 1].tag.compare(read[i].tag, Qt::CaseInsensitive) < 0);
        }
        QVERIFY(ordered);
        QCOMPARE(ids.size(), points.size());
    }

    // The store reads its rows through the engine's own handle; each value must read as Qt SQL reads it,
    // in every type the store asks for, NULLs and what a foreign or damaged file may hold included.
    void readsRowsAsQtSqlDoes()
    {
        const QString path = file(QStringLiteral("rows.db"));
        QStringList statements{
            QStringLiteral("CREATE TABLE t (n INTEGER, i BIGINT, r DOUBLE PRECISION, s TEXT, d DATE)"),
            QStringLiteral("INSERT INTO t VALUES (1, NULL, NULL, NULL, NULL)"),
            QStringLiteral("INSERT INTO t VALUES (2, 42, 0.1, 'Läger 漢字 ✓ ''?''', '2026-12-31')"),
            QStringLiteral("INSERT INTO t VALUES (3, -9007199254740993, 1e-7, '', '1990-01-01')"),
            QStringLiteral("INSERT INTO t VALUES (4, 0, -2.5, 'ไทย', '2000-02-29')")};
        if (!m_registers.onServer()) {
            // SQLite keeps what a value was given as: texts where numbers belong, numbers where dates do.
            statements << QStringLiteral("INSERT INTO t VALUES (5, '12', '3.5', 7, 20261231)")
                       << QStringLiteral("INSERT INTO t VALUES (6, 2.6, 'x', 1e300, '2026-1-5')")
                       << QStringLiteral("INSERT INTO t VALUES (7, ' 8', 9, 0.30000000000000004, 'x')");
        }
        QVERIFY(runSql(path, statements));

        const auto read = [](const QSqlDatabase &db, RowSource source, const QVariantList &params) {
            QStringList values;
            const QSqlError error = readRows(
                db, QStringLiteral("SELECT n, i, r, s, d FROM t WHERE n >= ? ORDER BY n"), params,
                [&values](const SqlRow &row) {
                    // The text of a NULL number, "0" through Qt SQL's server driver, is no value the store
                    // reads: a NULL's text is compared as empty.
                    for (int c = 0; c < 5; ++c)
                        values << QStringLiteral("%1|%2|%3|%4|%5")
                                      .arg(row.isNull(c))
                                      .arg(row.integer(c))
                                      .arg(row.real(c), 0, 'g', 17)
                                      .arg(row.isNull(c) ? QString() : row.text(c),
                                           row.date(c).toString(Qt::ISODate));
                },
                source);
            if (error.isValid())
                values << error.text();
            return values;
        };
        {
            QSqlDatabase db = m_registers.connection(QStringLiteral("rows"), path);
            QVERIFY(db.open());
            const QStringList engine = read(db, RowSource::Engine, {1});
            QCOMPARE(engine.size(), (m_registers.onServer() ? 4 : 7) * 5);
            QCOMPARE(engine, read(db, RowSource::QtSql, {1}));
            // A statement the engine refuses is an error, with the connection fit for the next one.
            QVERIFY(
                readRows(db, QStringLiteral("SELECT nothing FROM t"), {}, [](const SqlRow &) {}).isValid());
            QCOMPARE(read(db, RowSource::Engine, {4}).size(), (m_registers.onServer() ? 1 : 4) * 5);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("rows"));
    }

    void twoProgramsSeeEachOthersChanges()
    {
        const QString path = file(QStringLiteral("shared.db"));
        RegisterStore first(path);
        RegisterStore second(path, RegisterStore::OpenMode::ExistingOnly);
        const qint64 seen = second.dataVersion();
        const qint64 id = first.addPoint(plainPoint(QStringLiteral("S-1")));
        // How a window learns that it must read the register again: only another program's change counts.
        QVERIFY(second.dataVersion() != seen);
        const qint64 own = first.dataVersion();
        first.updatePoint(*first.point(id));
        QCOMPARE(first.dataVersion(), own);
        QVERIFY(second.point(id));
        LubricationPoint p = *second.point(id);
        recordReplacement(p, QDate(2025, 6, 1), QStringLiteral("by the second"));
        second.addReplacement(id, p.history.back(), p.setDate, p.dueDate);
        QCOMPARE(first.point(id)->history.size(), 1);
        QCOMPARE(first.point(id)->dueDate, QDate(2025, 12, 1));
        second.removePoint(id);
        QCOMPARE(first.pointCount(), 0);
    }
};

RELUBRA_TEST_MAIN(QCoreApplication, TestStore)
#include "tst_store.moc"
