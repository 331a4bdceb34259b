// The round's arithmetic: a grease gun's shots and interval, the order the round walks, and what the
// coming months take in cartridges and grams.

#include "register/round.h"
#include "testmain.h"

#include <QCoreApplication>
#include <QtTest>
#include <cmath>
#include <limits>

// QFETCH and the data columns can carry these list and struct types only once Qt's meta-type
// system knows them.
Q_DECLARE_METATYPE(QList<LubricationPoint>)
Q_DECLARE_METATYPE(QList<CartridgeDemand>)
Q_DECLARE_METATYPE(QList<GreaseDemand>)
Q_DECLARE_METATYPE(RunningTime)

namespace {

// Stands for a per-stroke output or interval that is not a number, which must yield no result
// rather than a count.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Sets just tag, model, grease, running time and due date; every other field keeps
// LubricationPoint's defaults. Model KGS125 and grease 0 are the defaults the tests fall back on.
LubricationPoint lubricatorPoint(const QString &tag, QDate due, RunningTime running,
                                 LubricatorModel model = LubricatorModel::KGS125, int grease = 0)
{
    LubricationPoint p;
    p.tag = tag;
    p.input.Lubricator = model;
    p.input.Grease = grease;
    p.running = running;
    p.dueDate = due;
    return p;
}

// A gun point is a lubricator point with a stroke size and a shot count. Its running time is the
// interval in days, and the model stays KGS125. The tests below still expect such points under gun
// grease and never under cartridges.
LubricationPoint gunPoint(const QString &tag, QDate due, int days, int shots, double gramsPerStroke,
                          int grease)
{
    LubricationPoint p = lubricatorPoint(tag, due, {0, days}, LubricatorModel::KGS125, grease);
    p.gunGramsPerStroke = gramsPerStroke;
    p.shots = shots;
    return p;
}

// The route tests vary only area, machine, tag and due date, so the running time is fixed at six
// months.
LubricationPoint routePoint(const QString &tag, const QString &area, const QString &machine, QDate due)
{
    LubricationPoint p = lubricatorPoint(tag, due, {6, 0});
    p.area = area;
    p.machine = machine;
    return p;
}

// Builds a per-month count list, zero except where given. For example, months({{2, 1}, {8, 1}}) is
// twelve entries with 1 at March (2) and September (8). A month named twice keeps the later count.
QList<int> months(std::initializer_list<std::pair<int, int>> counts, int size = 12)
{
    QList<int> list(size, 0);
    for (const auto &[month, count] : counts)
        list[month] = count;
    return list;
}

// A fixed today keeps due dates reproducible. With it, the first column of every demand table is
// January 2026.
const QDate kToday(2026, 1, 10);

} // namespace

class TestRound : public QObject
{
    Q_OBJECT

private slots:
    // The shot count is grams over stroke size, rounded up: 12 / 5 gives 3 and 10.001 / 1 gives
    // 11. Quotients such as 1.1 / 0.1, which floating point lands a hair off a whole number, must
    // still give that whole number. A zero, negative or NaN stroke, no grease, or 1e15 strokes
    // (beyond an int) give no count.
    void shots_data()
    {
        QTest::addColumn<double>("grams");
        QTest::addColumn<double>("perStroke");
        QTest::addColumn<int>("shots"); // -1: none
        QTest::newRow("exact: 12 g at 1.5 g") << 12.0 << 1.5 << 8;
        QTest::newRow("exact in decimals: 1.1 g at 0.1 g") << 1.1 << 0.1 << 11;
        QTest::newRow("exact in decimals: 0.7 g at 0.1 g") << 0.7 << 0.1 << 7;
        QTest::newRow("exact in decimals: 14.4 g at 1.2 g") << 14.4 << 1.2 << 12;
        QTest::newRow("rounded up: 12 g at 5 g") << 12.0 << 5.0 << 3;
        QTest::newRow("a hair over is a stroke more") << 10.001 << 1.0 << 11;
        QTest::newRow("less than one stroke") << 0.4 << 1.5 << 1;
        QTest::newRow("no output") << 12.0 << 0.0 << -1;
        QTest::newRow("negative output") << 12.0 << -1.5 << -1;
        QTest::newRow("output not a number") << 12.0 << kNaN << -1;
        QTest::newRow("no grease") << 0.0 << 1.5 << -1;
        QTest::newRow("more strokes than an int") << 1e12 << 1e-3 << -1;
    }

    // value_or(-1) turns an empty optional into -1, so one int column covers both outcomes.
    void shots()
    {
        QFETCH(double, grams);
        QFETCH(double, perStroke);
        QFETCH(int, shots);
        QCOMPARE(shotsPerRelubrication(grams, perStroke).value_or(-1), shots);
    }

    // The interval is hours over daily operating hours, rounded down but never below one day. 1300
    // / 24 = 54.17 gives 54, and 100 / 200 = 0.5 gives 1. A standing machine, a zero interval or a
    // NaN interval give none.
    void intervalDays_data()
    {
        QTest::addColumn<double>("hours");
        QTest::addColumn<double>("perDay");
        QTest::addColumn<int>("days"); // -1: none
        QTest::newRow("exact: 1200 h at 24 h") << 1200.0 << 24.0 << 50;
        QTest::newRow("rounded down: 1300 h at 24 h") << 1300.0 << 24.0 << 54;
        QTest::newRow("exact in decimals: 0.7 h at 0.1 h") << 0.7 << 0.1 << 7;
        QTest::newRow("at least a day") << 100.0 << 200.0 << 1;
        QTest::newRow("machine standing") << 1200.0 << 0.0 << -1;
        QTest::newRow("no interval") << 0.0 << 24.0 << -1;
        QTest::newRow("interval not a number") << kNaN << 24.0 << -1;
    }

    // An empty optional becomes -1 here too, matching the data's marker.
    void intervalDays()
    {
        QFETCH(double, hours);
        QFETCH(double, perDay);
        QFETCH(int, days);
        QCOMPARE(gunIntervalDays(hours, perDay).value_or(-1), days);
    }

    // tfcorr is in hours and the days are tfcorr over opHours: 1300 / 24 gives 54, and 1300 / 8 =
    // 162.5 gives 162. The setting reads shots × stroke = total, in the unit system's mass unit.
    void gunPointFromCalculation_data()
    {
        QTest::addColumn<UnitSystem>("units");
        QTest::addColumn<double>("gp"); // as the window shows it
        QTest::addColumn<qint64>("tfcorr");
        QTest::addColumn<double>("opHours");
        QTest::addColumn<ResultStatus>("status");
        QTest::addColumn<int>("shots");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("setting");
        QTest::newRow("grams") << UnitSystem::SI << 12.0 << qint64{1300} << 24.0 << ResultStatus::Normal << 8
                               << 54 << "8 × 1.5 g = 12 g";
        // 0.5 oz is 14.17 g: 15 strokes of 1 g.
        QTest::newRow("ounces") << UnitSystem::Imperial << 0.5 << qint64{1300} << 8.0 << ResultStatus::Normal
                                << 15 << 162 << "15 × 0.035 oz = 0.529 oz";
        // A ShortInterval status still yields shots and an interval: 100 h at 24 h a day is 4
        // days.
        QTest::newRow("continuous lubrication still has an interval")
            << UnitSystem::SI << 12.0 << qint64{100} << 24.0 << ResultStatus::ShortInterval << 8 << 4
            << "8 × 1.5 g = 12 g";
        QTest::newRow("failed calculation")
            << UnitSystem::SI << 12.0 << qint64{1300} << 24.0 << ResultStatus::CalcFailed << 0 << 0 << "";
    }

    // The stroke size is given in grams in both unit systems. The ounces row therefore takes 1 g
    // strokes, and the window's 0.5 oz (14.17 g) needs 15 of them.
    void gunPointFromCalculation()
    {
        QFETCH(UnitSystem, units);
        QFETCH(double, gp);
        QFETCH(qint64, tfcorr);
        QFETCH(double, opHours);
        QFETCH(ResultStatus, status);
        QFETCH(int, shots);
        QFETCH(int, days);
        QFETCH(QString, setting);
        CalcInput in;
        in.Units = units;
        in.OpHours = opHours;
        CalcResult r;
        r.Gp = gp;
        r.Tfcorr = tfcorr;
        r.Status = status;
        const double perStroke = units == UnitSystem::SI ? 1.5 : 1.0;
        // A value of 120.0 is offered before the stroke size, yet the resulting gun point must
        // keep cartridgeMl empty.
        const LubricationPoint p = pointFromCalculation(in, r, kToday, 120.0, perStroke, QLocale::c());
        QVERIFY(isGunPoint(p));
        QCOMPARE(p.setting, setting);
        QCOMPARE(p.cartridgeMl, std::nullopt);
        QCOMPARE(p.shots, shots);
        QCOMPARE(p.running.days, days);
        // A failed calculation gives zero days and so no due date. Otherwise the point is due that
        // many days after kToday.
        QCOMPARE(p.dueDate, days > 0 ? kToday.addDays(days) : QDate());
    }

    // Found in use: a quarter of a plant's gun points waited more than a year between greasings, one
    // 4,675 days. A gun point waits twelve months at most, as a lubricator runs, says that it was cut,
    // and the demand follows the due date it was cut to.
    void gunIntervalAtMostTwelveMonths_data()
    {
        // Interval days are tfcorr / opHours. 365 days from 2026-01-10 land on 2027-01-10, the
        // same date twelve months give, so a kept row and a cut row share one due date.
        QTest::addColumn<qint64>("tfcorr");
        QTest::addColumn<double>("opHours");
        QTest::addColumn<RunningTime>("running");
        QTest::addColumn<QDate>("due");
        QTest::newRow("365 days stay days")
            << qint64{365 * 24} << 24.0 << RunningTime{0, 365} << QDate(2027, 1, 10);
        QTest::newRow("366 days: twelve months")
            << qint64{366 * 24} << 24.0 << RunningTime{12, 0} << QDate(2027, 1, 10);
        QTest::newRow("4,675 days: twelve months")
            << qint64{4675 * 8} << 8.0 << RunningTime{12, 0} << QDate(2027, 1, 10);
    }

    // runningTimeCapped must be true exactly when the interval was cut to months. Over a 25-month
    // table, 8 shots × 1.5 g = 12 g fall in January 2027 (index 12) and January 2028 (index 24),
    // whether capped or not. In the uncut row, 2027-01-10 plus 365 days is still 2028-01-10.
    void gunIntervalAtMostTwelveMonths()
    {
        QFETCH(qint64, tfcorr);
        QFETCH(double, opHours);
        QFETCH(RunningTime, running);
        QFETCH(QDate, due);
        CalcInput in;
        in.OpHours = opHours;
        CalcResult r;
        r.Gp = 12;
        r.Tfcorr = tfcorr;
        const LubricationPoint p = pointFromCalculation(in, r, kToday, std::nullopt, 1.5, QLocale::c());
        QCOMPARE(p.running, running);
        QCOMPARE(p.dueDate, due);
        QCOMPARE(runningTimeCapped(p), running.months > 0);
        QList<double> grams(25, 0.0);
        grams[12] = 12;
        grams[24] = 12;
        QCOMPARE(demandOf({p}, kToday, 25).gunGrease, (QList<GreaseDemand>{{in.Grease, grams}}));
    }

    // A gun point stored before the cut, 4,675 days between greasings, is next due twelve months after it
    // is greased, and says that it was cut.
    void storedLongIntervalCutWhenGreased()
    {
        // Due 2026-01-03, a week before kToday. The stored 4,675 days alone already make the point
        // report a cut.
        LubricationPoint p = gunPoint(QStringLiteral("G1"), QDate(2026, 1, 3), 4675, 8, 1.5, 4);
        QVERIFY(runningTimeCapped(p));
        recordReplacement(p, kToday, QString());
        QCOMPARE(p.dueDate, QDate(2027, 1, 10));
    }

    void greasedTodayMovesTheDueDate()
    {
        // Greased on 2026-01-10, the new due date is 54 days later, 2026-03-05. The old setting
        // goes into one history entry.
        LubricationPoint p = gunPoint(QStringLiteral("G1"), QDate(2026, 1, 3), 54, 8, 1.5, 4);
        recordReplacement(p, kToday, QString());
        QCOMPARE(p.setDate, kToday);
        QCOMPARE(p.dueDate, kToday.addDays(54));
        QCOMPARE(p.history.size(), 1);
    }

    // Tags compare as text, so T10 walks before T2. Within one area an overdue point leads even
    // when its machine name sorts later, but it never jumps to an earlier area. The window
    // includes its last day.
    void route_data()
    {
        QTest::addColumn<QList<LubricationPoint>>("points");
        QTest::addColumn<int>("days");
        QTest::addColumn<QStringList>("tags");
        const QDate overdue = kToday.addDays(-3);
        QTest::newRow("by area, then machine, then tag")
            << QList<LubricationPoint>{routePoint("T3", "Hall B", "Fan", kToday),
                                       routePoint("T2", "Hall A", "Pump", kToday),
                                       routePoint("T10", "Hall A", "Fan", kToday),
                                       routePoint("T1", "Hall A", "Fan", kToday)}
            << 7 << QStringList{"T1", "T10", "T2", "T3"};
        // A2 is on Pump, which sorts after Fan, yet it comes first because it is overdue. B1, also
        // overdue, stays behind all of Hall A.
        QTest::newRow("overdue first within its area")
            << QList<LubricationPoint>{routePoint("A1", "Hall A", "Fan", kToday),
                                       routePoint("A2", "Hall A", "Pump", overdue),
                                       routePoint("B1", "Hall B", "Fan", overdue)}
            << 7 << QStringList{"A2", "A1", "B1"};
        QTest::newRow("the last day is on the route, the day after is not")
            << QList<LubricationPoint>{routePoint("In", "A", "M", kToday.addDays(7)),
                                       routePoint("Out", "A", "M", kToday.addDays(8))}
            << 7 << QStringList{"In"};
        // With a window of zero days only points due today are walked. A point without a due date
        // is never on the route.
        QTest::newRow("no due date, no route")
            << QList<LubricationPoint>{routePoint("None", "A", "M", QDate()),
                                       routePoint("Due", "A", "M", kToday)}
            << 0 << QStringList{"Due"};
    }

    // routePoints returns indexes into the list given, mapped back to tags here to compare the
    // order.
    void route()
    {
        QFETCH(QList<LubricationPoint>, points);
        QFETCH(int, days);
        QFETCH(QStringList, tags);
        QStringList walked;
        for (const qsizetype i : routePoints(points, kToday, days))
            walked << points[i].tag;
        QCOMPARE(walked, tags);
    }

    // A scan is trimmed of blanks and first matched exactly. Only when no tag matches exactly does
    // letter case stop counting, and then only a single such tag is taken. AB-1 fits two tags that
    // way and so finds none. A part of a tag never matches.
    void scannedTag_data()
    {
        QTest::addColumn<QString>("scanned");
        QTest::addColumn<int>("index"); // into Ab-1, aB-1, Fan-7, fan-7 x
        QTest::newRow("exactly, beside a tag of another letter case") << "aB-1" << 1;
        QTest::newRow("with the blanks a scanner sends") << " Fan-7\t" << 2;
        QTest::newRow("another letter case, one such point") << "FAN-7 X" << 3;
        QTest::newRow("another letter case, two such points") << "AB-1" << -1;
        QTest::newRow("part of a tag is no tag") << "Fan" << -1;
        QTest::newRow("nothing") << "  " << -1;
    }

    void scannedTag()
    {
        QFETCH(QString, scanned);
        QFETCH(int, index);
        const QList<LubricationPoint> points{
            routePoint("Ab-1", "A", "M", kToday), routePoint("aB-1", "A", "M", kToday),
            routePoint("Fan-7", "A", "M", kToday), routePoint("fan-7 x", "A", "M", kToday)};
        // The expected index becomes qsizetype so -1, meaning no point, compares with the
        // function's result.
        QCOMPARE(pointOfScannedTag(points, scanned), qsizetype{index});
    }

    // Each row gives the cartridge counts per month of 2026, keyed by model and grease, plus the
    // number of points left out for lack of a due date.
    void cartridgeDemand_data()
    {
        QTest::addColumn<QList<LubricationPoint>>("points");
        QTest::addColumn<QList<CartridgeDemand>>("cartridges");
        QTest::addColumn<int>("withoutDueDate");
        using M = LubricatorModel;
        // Due March 15, then six months later September 15: indexes 2 and 8.
        QTest::newRow("six months: twice in the year")
            << QList<LubricationPoint>{lubricatorPoint("P", QDate(2026, 3, 15), {6, 0})}
            << QList<CartridgeDemand>{{M::KGS125, 0, months({{2, 1}, {8, 1}})}} << 0;
        // Each replacement is set on the day the last ran out: Jan 31, Feb 28, Mar 28 ... one a month.
        QTest::newRow("one month from the 31st")
            << QList<LubricationPoint>{lubricatorPoint("P", QDate(2026, 1, 31), {1, 0})}
            << QList<CartridgeDemand>{{M::KGS125, 0, QList<int>(12, 1)}} << 0;
        // Due 2025-12-01 is overdue, so it counts in the first month. Each next one follows three
        // months after today: April 10, July 10, October 10.
        QTest::newRow("overdue: done today, then every three months")
            << QList<LubricationPoint>{lubricatorPoint("P", QDate(2025, 12, 1), {3, 0})}
            << QList<CartridgeDemand>{{M::KGS125, 0, months({{0, 1}, {3, 1}, {6, 1}, {9, 1}})}} << 0;
        // A day count steps in days from the due date: Jan 20 plus 100 is Apr 30, then Aug 8, then
        // Nov 16, giving indexes 0, 3, 7 and 10.
        QTest::newRow("a rate model's days: Jan 20, Apr 30, Aug 8, Nov 16")
            << QList<LubricationPoint>{lubricatorPoint("P", QDate(2026, 1, 20), {0, 100}, M::KGS400, 2)}
            << QList<CartridgeDemand>{{M::KGS400, 2, months({{0, 1}, {3, 1}, {7, 1}, {10, 1}})}} << 0;
        // December 31 is the table's last day and counts once. January 1 2027 falls outside, even
        // with a one-month running time.
        QTest::newRow("the table's last day is in, the day after is not")
            << QList<LubricationPoint>{lubricatorPoint("In", QDate(2026, 12, 31), {12, 0}),
                                       lubricatorPoint("Out", QDate(2027, 1, 1), {1, 0})}
            << QList<CartridgeDemand>{{M::KGS125, 0, months({{11, 1}})}} << 0;
        // A and B share model and grease, so February sums to 2. C differs only in grease and D
        // only in model, so each gets its own row.
        QTest::newRow("models and greases apart, points of one summed")
            << QList<LubricationPoint>{lubricatorPoint("A", QDate(2026, 2, 1), {12, 0}, M::KGS60, 1),
                                       lubricatorPoint("B", QDate(2026, 2, 28), {12, 0}, M::KGS60, 1),
                                       lubricatorPoint("C", QDate(2026, 2, 1), {12, 0}, M::KGS60, 4),
                                       lubricatorPoint("D", QDate(2026, 2, 1), {12, 0}, M::KGS125, 1)}
            << QList<CartridgeDemand>{{M::KGS60, 1, months({{1, 2}})},
                                      {M::KGS60, 4, months({{1, 1}})},
                                      {M::KGS125, 1, months({{1, 1}})}}
            << 0;
        // A point with no due date adds no cartridge row, only to withoutDueDate.
        QTest::newRow("no due date: counted aside")
            << QList<LubricationPoint>{lubricatorPoint("P", QDate(), {}, M::KGS400)}
            << QList<CartridgeDemand>{} << 1;
    }

    void cartridgeDemand()
    {
        QFETCH(QList<LubricationPoint>, points);
        QFETCH(QList<CartridgeDemand>, cartridges);
        QFETCH(int, withoutDueDate);
        // The table starts at the first of today's month and lists twelve first-of-month dates.
        // None of these points carries a stroke size, so gun grease stays empty.
        const DemandTable table = demandOf(points, kToday, 12);
        QCOMPARE(table.months.size(), 12);
        QCOMPARE(table.months.front(), QDate(2026, 1, 1));
        QCOMPARE(table.months.back(), QDate(2026, 12, 1));
        QCOMPARE(table.cartridges, cartridges);
        QCOMPARE(table.withoutDueDate, withoutDueDate);
        QVERIFY(table.gunGrease.isEmpty());
    }

    // G2's 200 days from January 10 land on July 29, and its next one in 2027 falls outside the
    // table.
    void gunGreaseDemand()
    {
        // 8 strokes of 1.5 g every 100 days from Jan 20 (Jan 20, Apr 30, Aug 8, Nov 16), beside a
        // point with 2 strokes of 0.25 g every 200 days from today, of the same grease.
        const QList<LubricationPoint> points{gunPoint("G1", QDate(2026, 1, 20), 100, 8, 1.5, 4),
                                             gunPoint("G2", kToday, 200, 2, 0.25, 4),
                                             gunPoint("G3", QDate(2026, 1, 20), 100, 0, 1.5, 4)};
        const DemandTable table = demandOf(points, kToday, 12);
        QList<double> grams(12, 0.0);
        // G1's 12 g and G2's 0.5 g, both due in January and both grease 4, sum in one GreaseDemand
        // row.
        grams[0] = 12 + 0.5;
        grams[3] = 12;
        grams[6] = 0.5; // Jul 29
        grams[7] = 12;
        grams[10] = 12;
        QCOMPARE(table.gunGrease, (QList<GreaseDemand>{{4, grams}}));
        QVERIFY(table.cartridges.isEmpty());
        QCOMPARE(table.withoutDueDate, 1); // no shots: nothing to say what it takes
    }

    // The CSV has a header with yyyy-MM month columns and CRLF line ends. The grease name is
    // looked up by its number in the list given, so grease 1 reads VARO 2.
    void demandCsvColumns()
    {
        const QList<LubricationPoint> points{
            lubricatorPoint("P", QDate(2026, 2, 1), {1, 0}, LubricatorModel::KGS60, 1),
            gunPoint("G", kToday, 30, 3, 0.4, 1)};
        // The gun point needs 3 × 0.4 = 1.2 g on Jan 10, Feb 9 and Mar 11, written as 2 each
        // month: whole grams, rounded up. The one-month KGS 60 cartridge starts in February.
        const QString csv = demandCsv(demandOf(points, kToday, 3), {"-", "VARO 2", "TEMPA 2"});
        QCOMPARE(csv, QStringLiteral("Model,Grease,Unit,2026-01,2026-02,2026-03\r\n"
                                     "KGS 60,VARO 2,cartridges,0,1,1\r\n"
                                     "grease gun,VARO 2,g,2,2,2\r\n"));
    }
};

RELUBRA_TEST_MAIN(QCoreApplication, TestRound)
#include "tst_round.moc"
