// How long each lubricator model runs at its setting, and the day it is due.

#include "engine/calculation.h"
#include "register/lubricationpoint.h"
#include "testmain.h"

#include <QCoreApplication>
#include <QtTest>

Q_DECLARE_METATYPE(LubricatorModel)
Q_DECLARE_METATYPE(ResultStatus)
Q_DECLARE_METATYPE(UnitSystem)

class TestDueDates : public QObject
{
    Q_OBJECT

private slots:
    void runningTimeByModel_data()
    {
        QTest::addColumn<LubricatorModel>("model");
        QTest::addColumn<UnitSystem>("units");
        QTest::addColumn<double>("setting");
        QTest::addColumn<double>("qf"); // in the mass unit of the unit system, per day
        QTest::addColumn<double>("pauseHours");
        QTest::addColumn<ResultStatus>("status");
        QTest::addColumn<double>("cartridgeMl"); // 0: none given
        QTest::addColumn<int>("months");
        QTest::addColumn<int>("days");
        const auto row = [](const char *name, LubricatorModel model, double setting, double qf, double pause,
                            ResultStatus status, double cartridge, int months, int days,
                            UnitSystem units = UnitSystem::SI) {
            QTest::newRow(name) << model << units << setting << qf << pause << status << cartridge << months
                                << days;
        };
        using M = LubricatorModel;
        using S = ResultStatus;
        // The KGS dials run the months they show; 12.5 rounds to 12 (halves to even), 0.5 to the idle 0.
        row("KGS 125 6 months", M::KGS125, 6.2, 1, 0, S::Normal, 0, 6, 0);
        row("KGS 125 12.5", M::KGS125, 12.5, 1, 0, S::Normal, 0, 12, 0);
        row("KGS 125 beyond the dial", M::KGS125, 12.51, 1, 0, S::DemandBelowRange, 0, 0, 0);
        row("KGS 125 idle position", M::KGS125, 0.5, 1, 0, S::Normal, 0, 0, 0);
        row("KGS 60 3 months", M::KGS60, 2.6, 1, 0, S::Normal, 0, 3, 0);
        // The KES dial by its code: 1..5 the KES 125 side, 6..10 the KES 250 side, for 1, 3, 6, 9, 12 months.
        row("KES 125 code 1", M::KES125, 1, 1, 0, S::Normal, 0, 1, 0);
        row("KES 125 code 4", M::KES125, 4, 1, 0, S::Normal, 0, 9, 0);
        row("KES 125 too slow", M::KES125, 14, 1, 0, S::Normal, 0, 0, 0);
        row("KES 250 code 10", M::KES250, 10, 1, 0, S::Normal, 0, 12, 0);
        row("KES 250 code 7", M::KES250, 7, 1, 0, S::Normal, 0, 3, 0);
        row("KES 250 too fast", M::KES250, 0, 1, 0, S::Normal, 0, 0, 0);
        // The rate models: the cartridge's volume over the daily rate (0.9 g of grease is 1 ml).
        row("KGS 400 250 ml at 1 ml/day", M::KGS400, 0, 0.9, 0, S::RateNote, 250, 0, 250);
        row("KGS 400 whole days only", M::KGS400, 0, 0.9 * 3, 0, S::RateNote, 250, 0, 83);
        row("KGS 400 below its lowest rate", M::KGS400, 0, 0.009, 0, S::RateNote, 10, 0, 100);
        row("KGS 400 above its highest rate", M::KGS400, 0, 9.1, 0, S::RateAboveMaximum, 250, 0, 0);
        row("KGS 400 no cartridge volume", M::KGS400, 0, 0.9, 0, S::RateNote, 0, 0, 0);
        // The unit runs at the rate it is set to, as its badge shows it: 0.04 fl oz (1.14 ml) a day here.
        row("KGS 400 in ounces", M::KGS400, 0, 0.9 / kGramsPerOunce, 0, S::RateNote, 120, 0, 105,
            UnitSystem::Imperial);
        // A demand of 0.264 ml/day sets 0.30 ml/day: 100 ml last 333 days, not the 378 of the demand.
        row("KGS 400 at its set rate, not the demand", M::KGS400, 0, 0.264 * 0.9, 0, S::RateNote, 100, 0,
            333);
        // No setting runs longer than a dial's longest: twelve months.
        row("KGS 400 cartridge for 500 days", M::KGS400, 0, 0.9, 0, S::RateNote, 500, 12, 0);
        row("KGS 400 cartridge for 365 days", M::KGS400, 0, 0.9, 0, S::RateNote, 365, 0, 365);
        // The pump as its badge sets it (AC, 10 outlets: a stroke takes 1 min): tCo=1.0 min, tPa=2.5 hs,
        // 0.2 ml to each of ten outlets a cycle, 19.07 ml/day from the cartridge.
        row("KGS 1000 one stroke a cycle", M::KGS1000, 0, 1.8, 2.5, S::Normal, 1000, 0, 52);
        // A pause per stroke under the shortest pause: two strokes a cycle, tCo=2.0 min, tPa=0.5 hs.
        row("KGS 1000 two strokes a cycle", M::KGS1000, 0, 1.8, 0.25, S::Normal, 1000, 0, 5);
        row("KGS 1000 for years", M::KGS1000, 0, 1.8, 2.5, S::Normal, 10000, 12, 0);
        row("KGS 1000 cycle too long", M::KGS1000, 0, 1.8, 0.09, S::CycleTooLong, 1000, 0, 0);
        row("KGS 1000 no pause", M::KGS1000, 0, 1.8, 0, S::Normal, 1000, 0, 0);
        row("failed calculation", M::KGS125, 6, 1, 0, S::CalcFailed, 0, 0, 0);
    }

    void runningTimeByModel()
    {
        QFETCH(LubricatorModel, model);
        QFETCH(UnitSystem, units);
        QFETCH(double, setting);
        QFETCH(double, qf);
        QFETCH(double, pauseHours);
        QFETCH(ResultStatus, status);
        QFETCH(double, cartridgeMl);
        QFETCH(int, months);
        QFETCH(int, days);
        CalcInput in;
        in.Lubricator = model;
        in.Units = units;
        CalcResult r;
        r.Setting = setting;
        r.Qf = qf;
        r.PauseHours = pauseHours;
        r.Status = status;
        const RunningTime running =
            runningTimeOf(in, r, cartridgeMl > 0 ? std::optional<double>(cartridgeMl) : std::nullopt);
        QCOMPARE(running.months, months);
        QCOMPARE(running.days, days);
    }

    void dueDate_data()
    {
        QTest::addColumn<QDate>("set");
        QTest::addColumn<int>("months");
        QTest::addColumn<int>("days");
        QTest::addColumn<QDate>("due");
        QTest::newRow("plain") << QDate(2025, 3, 10) << 6 << 0 << QDate(2025, 9, 10);
        QTest::newRow("31st into February, leap year") << QDate(2024, 1, 31) << 1 << 0 << QDate(2024, 2, 29);
        QTest::newRow("31st into February") << QDate(2023, 1, 31) << 1 << 0 << QDate(2023, 2, 28);
        QTest::newRow("leap day plus a year") << QDate(2024, 2, 29) << 12 << 0 << QDate(2025, 2, 28);
        QTest::newRow("31st into a 30-day month") << QDate(2025, 8, 31) << 1 << 0 << QDate(2025, 9, 30);
        QTest::newRow("over the year end") << QDate(2025, 10, 31) << 3 << 0 << QDate(2026, 1, 31);
        QTest::newRow("days over a leap day") << QDate(2023, 12, 31) << 0 << 60 << QDate(2024, 2, 29);
        QTest::newRow("days over February") << QDate(2025, 2, 28) << 0 << 1 << QDate(2025, 3, 1);
        QTest::newRow("no running time") << QDate(2025, 2, 28) << 0 << 0 << QDate();
    }

    void dueDate()
    {
        QFETCH(QDate, set);
        QFETCH(int, months);
        QFETCH(int, days);
        QFETCH(QDate, due);
        QCOMPARE(dueDateOf(set, RunningTime{months, days}), due);
    }

    void stateAroundToday_data()
    {
        QTest::addColumn<int>("daysLeft");
        QTest::addColumn<int>("state");
        QTest::newRow("yesterday") << -1 << int(DueState::Overdue);
        QTest::newRow("today") << 0 << int(DueState::DueSoon);
        QTest::newRow("in 14 days") << 14 << int(DueState::DueSoon);
        QTest::newRow("in 15 days") << 15 << int(DueState::Later);
    }

    void stateAroundToday()
    {
        QFETCH(int, daysLeft);
        QFETCH(int, state);
        const QDate today(2024, 2, 20);
        QCOMPARE(int(dueStateOf(today.addDays(daysLeft), today)), state);
        QCOMPARE(dueStateOf(QDate(), today), DueState::NoDueDate);
    }

    void replacementMovesTheDueDate()
    {
        LubricationPoint p;
        p.setting = QStringLiteral("3=9M");
        p.running.months = 9;
        p.setDate = QDate(2024, 1, 15);
        p.dueDate = dueDateOf(p.setDate, p.running);
        recordReplacement(p, QDate(2024, 5, 31), QStringLiteral("early"));
        QCOMPARE(p.setDate, QDate(2024, 5, 31));
        QCOMPARE(p.dueDate, QDate(2025, 2, 28));
        QCOMPARE(p.history.size(), 1);
        QCOMPARE(p.history[0].setting, QStringLiteral("3=9M"));
        QCOMPARE(p.history[0].note, QStringLiteral("early"));
    }

    // A real calculation for each model: the worked bearing as the point takes it.
    void pointFromTheCalculation()
    {
        for (int model = 0; model <= 5; ++model) {
            LubricationPoint p;
            p.input.Lubricator = static_cast<LubricatorModel>(model);
            p.cartridgeMl = 400;
            recalculatePoint(p, QDate(2024, 2, 29), QLocale::c());
            QVERIFY2(!p.setting.contains(QLatin1Char('|')), qPrintable(p.setting));
            QVERIFY(p.feedRateMl > 0);
            QCOMPARE(p.cartridgeMl.has_value(), isRateModel(p.input.Lubricator));
            QCOMPARE(p.dueDate, dueDateOf(p.setDate, p.running));
        }
    }

    // A slow ball bearing on a KGS 400: its demand is 0.264 ml/day, the unit is set to 0.30 ml/day and runs
    // empty on that; a cartridge lasting longer than a year is changed after twelve months, and says so.
    void rateUnitOfARealBearing()
    {
        LubricationPoint p;
        p.input.Bore_mm = 150;
        p.input.D_mm = 270;
        p.input.B_mm = 73;
        p.input.Type = 0;
        p.input.Replenishment = 0;
        p.input.Lubricator = LubricatorModel::KGS400;
        p.input.Speed = 300;
        p.input.OpHours = 8;
        p.cartridgeMl = 100;
        recalculatePoint(p, QDate(2025, 1, 10), QLocale::c());
        QCOMPARE(p.setting, QStringLiteral("Feed rate: 0.30 ml/day"));
        QCOMPARE(p.running, (RunningTime{0, 333}));
        QCOMPARE(p.dueDate, QDate(2025, 12, 9));
        QVERIFY(!runningTimeCapped(p));

        p.cartridgeMl = 500;
        recalculatePoint(p, QDate(2025, 1, 10), QLocale::c());
        QCOMPARE(p.running, (RunningTime{12, 0}));
        QCOMPARE(p.dueDate, QDate(2026, 1, 10));
        QVERIFY(runningTimeCapped(p));
    }
};

RELUBRA_TEST_MAIN(QCoreApplication, TestDueDates)
#include "tst_duedates.moc"
