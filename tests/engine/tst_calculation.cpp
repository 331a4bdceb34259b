#include "engine/arithmetic.h"
#include "engine/calculation.h"
#include "tests/engine/workedexample.h"

#include <QtTest>
#include <cmath>
#include <functional>

Q_DECLARE_METATYPE(CalcInput)
Q_DECLARE_METATYPE(ResultStatus)

namespace {

CalcInput v2Example()
{
    CalcInput in = workedExample();
    in.Method = CalcMethod::V2;
    in.Lubricator = LubricatorModel::KGS125;
    in.Grease = 0;
    in.OpHours = 24;
    in.ContMoist = 2;
    in.Load = 2;
    return in;
}

template <typename F> CalcInput with(CalcInput in, F change)
{
    change(in);
    return in;
}

CalcResult calculate(const CalcInput &in)
{
    CalcResult r;
    if (in.Method == CalcMethod::V2)
        calcV2(in, r);
    else
        calcStandard(in, r);
    return r;
}

// Expected values are given to the digits a person would check them to; NaN means "not checked".
bool near(double actual, double expected, int decimals)
{
    return std::isnan(expected) || std::abs(actual - expected) <= 0.5 * std::pow(10.0, -decimals) + 1e-12;
}

constexpr double kAny = std::numeric_limits<double>::quiet_NaN();

} // namespace

class TestEngine : public QObject
{
    Q_OBJECT
private slots:
    void rounding_data();
    void rounding();
    void roundingBeyond64Bits();
    void conversionsAndLabels();
    void methods_data();
    void methods();
    void clampedInputsActLikeTheirLimits_data();
    void clampedInputsActLikeTheirLimits();
    void rotatingOuterRingAndReplenishment();
    void settingDivisionFailsWithoutGrease_data();
    void settingDivisionFailsWithoutGrease();
    void kesPosition_data();
    void kesPosition();
    void v2ContinuousLeavesIntervalsAlone();
    void sweepFindsOnlyNamedFailures();
};

void TestEngine::rounding_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<qint64>("rounded");
    QTest::addColumn<qint64>("interval"); // intervalHours(x)
    QTest::newRow("2.5 halves down to even") << 2.5 << qint64(2) << qint64(100);
    QTest::newRow("3.5 halves up to even") << 3.5 << qint64(4) << qint64(100);
    QTest::newRow("-2.5 halves to -2") << -2.5 << qint64(-2) << qint64(100);
    QTest::newRow("250 h shown as 200") << 250.0 << qint64(250) << qint64(200);
    QTest::newRow("350 h shown as 400") << 350.0 << qint64(350) << qint64(400);
    QTest::newRow("100 h stays 100") << 100.0 << qint64(100) << qint64(100);
    QTest::newRow("100.1 h rounds down to 100") << 100.1 << qint64(100) << qint64(100);
    QTest::newRow("negative shown as 100") << -1599.7 << qint64(-1600) << qint64(100);
}

void TestEngine::rounding()
{
    QFETCH(double, x);
    QFETCH(qint64, rounded);
    QFETCH(qint64, interval);
    QCOMPARE(roundHalfEven(x), rounded);
    QCOMPARE(intervalHours(x), interval);
}

void TestEngine::roundingBeyond64Bits()
{
    // Found by the fuzz target: the hundreds (or tens) of a value just inside 64 bits overflowed.
    QVERIFY_THROWS_EXCEPTION(ArithmeticFailure, intervalHours(2.97e20));
    QVERIFY_THROWS_EXCEPTION(ArithmeticFailure, roundToTen(9.3e18));
    QCOMPARE(intervalHours(9.0e18), qint64(9000000000000000000));
    QCOMPARE(roundToTen(-9.0e18), qint64(-9000000000000000000));
}

void TestEngine::conversionsAndLabels()
{
    QCOMPARE(roundToTen(45), qint64(40));
    QCOMPARE(roundToTen(55), qint64(60));
    QCOMPARE(roundToTen(fahrenheitToCelsius(15)), qint64(-10));
    QCOMPARE(roundToTen(fahrenheitToCelsius(105)), qint64(40));
    QVERIFY(std::abs(gramsToOunces(ouncesToGrams(3.88)) - 3.88) < 1e-12);
    QCOMPARE(modelName(static_cast<LubricatorModel>(9)), QStringLiteral("KGS 125"));
    QCOMPARE(modelName(LubricatorModel::KGS1000), QStringLiteral("KGS 1000"));
    QVERIFY_THROWS_EXCEPTION(ArithmeticFailure, roundHalfEven(std::nan("")));
    QVERIFY_THROWS_EXCEPTION(ArithmeticFailure, roundHalfEven(1e19));

    // Labels stay empty until interface text is applied.
    QCOMPARE(massUnitLabel(UnitSystem::SI), QString());
    setMassUnitLabel(UnitSystem::Imperial, QStringLiteral("oz"));
    QCOMPARE(massUnitLabel(UnitSystem::Imperial), QStringLiteral("oz"));
    QCOMPARE(massUnitLabel(UnitSystem::SI), QString());
    QCOMPARE(volumeUnitLabel(UnitSystem::Imperial), QStringLiteral("fl oz."));
}

void TestEngine::methods_data()
{
    QTest::addColumn<CalcInput>("in");
    QTest::addColumn<double>("TfRaw");
    QTest::addColumn<double>("Tf");
    QTest::addColumn<double>("TfcorrRaw");
    QTest::addColumn<double>("Tfcorr");
    QTest::addColumn<double>("GpRaw");
    QTest::addColumn<double>("Gp");
    QTest::addColumn<double>("Qf"); // to two decimals, as shown
    QTest::addColumn<double>("Setting");
    QTest::addColumn<double>("PauseHours");
    QTest::addColumn<ResultStatus>("status");

    const CalcInput ex = workedExample();
    const auto imperial = [](CalcInput &in) { in.Units = UnitSystem::Imperial; };

    QTest::newRow("standard, SI, KGS 60 halves the setting")
        << ex << 2831.47 << double(2800) << 2229.79 << double(2200) << 41.4 << 41.0 << 0.45 << 4.0979 << 9.790
        << ResultStatus::Normal;
    QTest::newRow("standard, Imperial: same setting, ounces to a tenth")
        << with(ex, imperial) << 2831.47 << double(2800) << 2229.79 << double(2200) << 1.4603 << 1.5 << 0.02
        << 4.0979 << 9.439 << ResultStatus::Normal;
    QTest::newRow("standard, KGS 125 keeps the months")
        << with(ex, [](CalcInput &in) { in.Lubricator = LubricatorModel::KGS125; }) << kAny << double(2800)
        << kAny << double(2200) << kAny << 41.0 << 0.45 << 8.1958 << 9.790 << ResultStatus::Normal;
    QTest::newRow("standard, KES 125 takes its code from the feed rate")
        << with(ex, [](CalcInput &in) { in.Lubricator = LubricatorModel::KES125; }) << kAny << double(2800)
        << kAny << double(2200) << kAny << 41.0 << 0.45 << 4.0 << kAny << ResultStatus::Normal;
    QTest::newRow("standard, KES 250 below its slowest period")
        << with(ex, [](CalcInput &in) { in.Lubricator = LubricatorModel::KES250; }) << kAny << double(2800)
        << kAny << double(2200) << kAny << 41.0 << 0.45 << 19.0 << kAny << ResultStatus::DemandBelowRange;

    const auto highSpeed = [](CalcInput &in) { in.Speed = 10000; };
    QTest::newRow("standard, high speed: continuous feed, no setting")
        << with(ex, highSpeed) << 0.0044 << double(100) << kAny << double(100) << kAny << 41.0 << 7.95 << 0.0
        << 0.0 << ResultStatus::ShortInterval;
    QTest::newRow("standard, high speed in Imperial")
        << with(with(ex, highSpeed), imperial) << kAny << double(100) << kAny << double(100) << kAny << 1.5
        << 0.28 << 0.0 << 0.0 << ResultStatus::ShortInterval;
    QTest::newRow("standard, Imperial bearing under a twentieth of an ounce")
        << with(ex,
                [](CalcInput &in) {
                    in.Units = UnitSystem::Imperial;
                    in.Bore_mm = 20;
                    in.D_mm = 30;
                    in.B_mm = 9;
                })
        << kAny << kAny << kAny << kAny << 0.0476 << 0.0 << 0.0 << kAny << 0.0
        << ResultStatus::DemandBelowRange;

    const CalcInput v2 = v2Example();
    QTest::newRow("v2, SI") << v2 << 5793.33 << double(5800) << 405.53 << double(400) << 41.4 << 41.0 << 2.46
                            << 1.4921 << 0.0 << ResultStatus::Normal;
    QTest::newRow("v2, Imperial: whole ounces")
        << with(v2, imperial) << 5793.33 << double(5800) << 405.53 << double(400) << 1.4603 << 1.0 << 0.06
        << 1.4921 << 0.0 << ResultStatus::Normal;
    QTest::newRow("v2, d = 125 uses K = 3.76 (type 2 takes the base value)")
        << with(v2,
                [](CalcInput &in) {
                    in.Bore_mm = 125;
                    in.Type = 2;
                })
        << (1e8 / (1500 * 125.0) - 300) * 3.76 << kAny << kAny << kAny << kAny << kAny << kAny << kAny << 0.0
        << ResultStatus::ShortInterval;
    QTest::newRow("v2, d = 126 uses K = 3.742")
        << with(v2,
                [](CalcInput &in) {
                    in.Bore_mm = 126;
                    in.Type = 2;
                })
        << (1e8 / (1500 * 126.0) - 300) * 3.742042 << kAny << kAny << kAny << kAny << kAny << kAny << kAny
        << 0.0 << ResultStatus::ShortInterval;
    QTest::newRow("v2, ball bearing on the square-root branch")
        << with(v2, [](CalcInput &in) { in.Type = 0; }) << std::sqrt((1e8 / 150000 - 300) * 3.16) * 250
        << kAny << kAny << kAny << kAny << kAny << kAny << kAny << 0.0 << ResultStatus::Normal;
    QTest::newRow("v2, d = 0: no interval, continuous feed")
        << with(v2, [](CalcInput &in) { in.Bore_mm = 0; }) << 0.0 << double(100) << 0.0 << double(100) << kAny
        << kAny << 7.95 << 0.0 << 0.0 << ResultStatus::ShortInterval;
    QTest::newRow("v2, n x d past 333333: negative interval")
        << with(v2,
                [](CalcInput &in) {
                    in.Bore_mm = 200;
                    in.D_mm = 360;
                    in.B_mm = 98;
                    in.Type = 0;
                    in.Speed = 2000;
                })
        << -1599.7 << double(100) << kAny << double(100) << kAny << kAny << 33.87 << 0.0 << 0.0
        << ResultStatus::NegativeInterval;
}

void TestEngine::methods()
{
    QFETCH(CalcInput, in);
    QFETCH(double, TfRaw);
    QFETCH(double, Tf);
    QFETCH(double, TfcorrRaw);
    QFETCH(double, Tfcorr);
    QFETCH(double, GpRaw);
    QFETCH(double, Gp);
    QFETCH(double, Qf);
    QFETCH(double, Setting);
    QFETCH(double, PauseHours);
    QFETCH(ResultStatus, status);

    const CalcResult r = calculate(in);
    QVERIFY2(near(r.TfRaw, TfRaw, 2), qPrintable(QString::number(r.TfRaw)));
    QVERIFY(near(static_cast<double>(r.Tf), Tf, 0));
    QVERIFY2(near(r.TfcorrRaw, TfcorrRaw, 2), qPrintable(QString::number(r.TfcorrRaw)));
    QVERIFY(near(static_cast<double>(r.Tfcorr), Tfcorr, 0));
    QVERIFY2(near(r.GpRaw, GpRaw, 4), qPrintable(QString::number(r.GpRaw)));
    QVERIFY2(near(r.Gp, Gp, 6), qPrintable(QString::number(r.Gp)));
    QVERIFY2(near(r.Qf, Qf, 2), qPrintable(QString::number(r.Qf)));
    QVERIFY2(near(r.Setting, Setting, 4), qPrintable(QString::number(r.Setting)));
    QVERIFY2(near(r.PauseHours, PauseHours, 3), qPrintable(QString::number(r.PauseHours)));
    QCOMPARE(r.Status, status);
    QCOMPARE(r.TfColour, r.TfRaw >= 0 ? kColourBlue : kColourRed);
    QCOMPARE(r.TfcorrColour, r.TfcorrRaw >= 0 ? kColourBlue : kColourRed);
}

void TestEngine::clampedInputsActLikeTheirLimits_data()
{
    QTest::addColumn<CalcInput>("in");
    QTest::addColumn<CalcInput>("limit");
    const CalcInput ex = workedExample();
    const auto speed = [ex](int n) { return with(ex, [n](CalcInput &in) { in.Speed = n; }); };
    const auto hours = [ex](double h) { return with(ex, [h](CalcInput &in) { in.OpHours = h; }); };
    QTest::newRow("speed 50 as 100") << speed(50) << speed(100);
    QTest::newRow("speed 0 as 100") << speed(0) << speed(100);
    QTest::newRow("0 hours as 1") << hours(0) << hours(1);
    QTest::newRow("30 hours as 24") << hours(30) << hours(24);
    QTest::newRow("v2, speed 50 as 100")
        << with(speed(50), [](CalcInput &in) { in.Method = CalcMethod::V2; })
        << with(speed(100), [](CalcInput &in) { in.Method = CalcMethod::V2; });
}

void TestEngine::clampedInputsActLikeTheirLimits()
{
    QFETCH(CalcInput, in);
    QFETCH(CalcInput, limit);
    const CalcResult a = calculate(in);
    const CalcResult b = calculate(limit);
    QCOMPARE(a.TfRaw, b.TfRaw);
    QCOMPARE(a.TfcorrRaw, b.TfcorrRaw);
    QCOMPARE(a.Setting, b.Setting);
}

void TestEngine::rotatingOuterRingAndReplenishment()
{
    const CalcInput ex = workedExample();
    const CalcResult plain = calculate(ex);

    // A rotating outer ring puts D in the exponent instead of the mean diameter (100 + 180) / 2.
    const CalcResult rotating = calculate(with(ex, [](CalcInput &in) { in.RotOR = 1; }));
    const CalcResult meanOf180 = calculate(with(ex, [](CalcInput &in) { in.Bore_mm = 180; }));
    QVERIFY(rotating.TfRaw < plain.TfRaw);
    QCOMPARE(rotating.TfRaw, meanOf180.TfRaw);

    // Replenishment through the groove needs 0.4 of the grease and leaves the interval alone.
    const CalcResult groove = calculate(with(ex, [](CalcInput &in) { in.Replenishment = 1; }));
    QCOMPARE(groove.TfRaw, plain.TfRaw);
    QVERIFY(std::abs(groove.GpRaw - 0.4 * plain.GpRaw) < 1e-12);
    QCOMPARE(groove.GpGrams, qint64(17)); // roundHalfEven(16.56)
    QCOMPARE(plain.GpGrams, qint64(41));
}

void TestEngine::settingDivisionFailsWithoutGrease_data()
{
    QTest::addColumn<CalcInput>("in");
    const auto noWidth = [](CalcInput &in) { in.B_mm = 0; };
    QTest::newRow("standard, B = 0") << with(workedExample(), noWidth);
    QTest::newRow("standard, D = 0") << with(workedExample(), [](CalcInput &in) { in.D_mm = 0; });
    QTest::newRow("v2, B = 0") << with(v2Example(), noWidth);
    QTest::newRow("standard, under half a gram") << with(workedExample(), [](CalcInput &in) {
        in.D_mm = 10;
        in.B_mm = 3;
        in.Bore_mm = 5;
    });
}

void TestEngine::settingDivisionFailsWithoutGrease()
{
    QFETCH(CalcInput, in);
    CalcResult r;
    try {
        calculate(in);
        QFAIL("the setting division should fail");
    } catch (const ArithmeticFailure &failure) {
        QCOMPARE(failure.kind(), ArithmeticFailure::Kind::DivisionByZero);
        QCOMPARE(failure.message(), QStringLiteral("Floating point division by zero"));
    }
}

void TestEngine::kesPosition_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<double>("ml"); // per day
    QTest::addColumn<int>("code");
    const double limits[] = {0.28, 0.35, 0.5, 0.9, 2.47, 4.93};
    for (int size = 0; size < 2; ++size) {
        const double c = size == 0 ? 1 : 2;
        const int offset = size == 0 ? 0 : 5;
        const QByteArray kes = size == 0 ? "KES 125" : "KES 250";
        QTest::newRow(kes + ", just under the slowest") << size << 0.2799 * c << 14 + offset;
        QTest::newRow(kes + ", nothing at all") << size << 0.0 << 14 + offset;
        for (int i = 0; i < 6; ++i) {
            // Each limit belongs to the band above it.
            const int above = i == 5 ? 0 : 5 - i + offset;
            QTest::addRow("%s, just over %.2f", kes.constData(), limits[i] * c)
                << size << (limits[i] + 1e-4) * c << above;
        }
        QTest::newRow(kes + ", 4.92 gives the fastest period") << size << 4.92 * c << 1 + offset;
        QTest::newRow(kes + ", far above the fastest") << size << 100.0 << 0;
    }
    QTest::newRow("worked example's 0.447 g/day, KES 125") << 0 << 0.447 / 0.9 << 4;
    QTest::newRow("worked example's 0.447 g/day, KES 250") << 1 << 0.447 / 0.9 << 19;
}

void TestEngine::kesPosition()
{
    QFETCH(int, size);
    QFETCH(double, ml);
    QFETCH(int, code);
    const Lubricator &kes = lubricatorOf(size == 0 ? LubricatorModel::KES125 : LubricatorModel::KES250);
    QCOMPARE(dialPositionCode(kes, ml * kGreaseDensity), code);
}

void TestEngine::v2ContinuousLeavesIntervalsAlone()
{
    // From a bore of 300 mm v2 feeds continuously; the hidden interval fields keep their last values.
    CalcResult r = calculate(v2Example());
    const CalcResult before = r;
    CalcInput in = with(v2Example(), [](CalcInput &in) { in.Bore_mm = 300; });
    const double qf = calcV2(in, r);
    QVERIFY(near(qf, 0.4 * 180 * 46 * 0.0001 * 24, 6));
    QCOMPARE(r.Setting, 0.0);
    QCOMPARE(r.Status, ResultStatus::ShortInterval);
    QCOMPARE(r.Tf, before.Tf);
    QCOMPARE(r.Tfcorr, before.Tfcorr);
    QCOMPARE(r.Gp, before.Gp);
    QVERIFY(near(r.Bore_in, 300 / 25.4, 6));
}

void TestEngine::sweepFindsOnlyNamedFailures()
{
    // Every index value of every list against a coarse grid of sizes, speeds and hours, in both
    // methods and both unit systems. Nothing may come out as NaN or infinity, and the only failures
    // allowed are the ones the notes can name.
    const double sizes[] = {0, 1, 37, 300, 10000};
    const int speeds[] = {0, 99, 2000, 10000};
    const double hours[] = {1, 7.5, 24};
    struct Field
    {
        int CalcInput::*member;
        int count;
    };
    const Field fields[] = {{&CalcInput::Type, 3},          {&CalcInput::Grease, 7},
                            {&CalcInput::PowerSource, 3},   {&CalcInput::Outlets, 6},
                            {&CalcInput::BrgOpTemp, 4},     {&CalcInput::ContMoist, 3},
                            {&CalcInput::Load, 4},          {&CalcInput::ShockLoad, 2},
                            {&CalcInput::Ambient, 3},       {&CalcInput::ShaftOrientation, 2},
                            {&CalcInput::Replenishment, 2}, {&CalcInput::RotOR, 2}};
    const QStringList named{QStringLiteral("Floating point division by zero"),
                            QStringLiteral("Invalid floating point operation")};
    int runs = 0, failures = 0;
    for (const Field &field : fields)
        for (int index = 0; index < field.count; ++index)
            for (int model = 0; model < 6; ++model)
                for (double d : sizes)
                    for (double D : sizes)
                        for (double B : sizes)
                            for (int n : speeds)
                                for (double h : hours)
                                    for (int method = 0; method < 2; ++method)
                                        for (int units = 0; units < 2; ++units) {
                                            CalcInput in;
                                            in.*field.member = index;
                                            in.Lubricator = static_cast<LubricatorModel>(model);
                                            in.Bore_mm = d;
                                            in.D_mm = D;
                                            in.B_mm = B;
                                            in.Speed = n;
                                            in.OpHours = h;
                                            in.Method = method ? CalcMethod::V2 : CalcMethod::Standard;
                                            in.Units = static_cast<UnitSystem>(units);
                                            ++runs;
                                            try {
                                                const CalcResult r = calculate(in);
                                                for (double v : {r.Bore_in, r.TfRaw, r.TfcorrRaw, r.GpRaw,
                                                                 r.Gp, r.Qf, r.Setting, r.PauseHours})
                                                    if (!std::isfinite(v))
                                                        QFAIL(qPrintable(
                                                            QStringLiteral(
                                                                "non-finite result at d=%1 D=%2 B=%3 n=%4")
                                                                .arg(d)
                                                                .arg(D)
                                                                .arg(B)
                                                                .arg(n)));
                                            } catch (const ArithmeticFailure &failure) {
                                                ++failures;
                                                QVERIFY2(named.contains(failure.message()),
                                                         qPrintable(failure.message()));
                                            }
                                        }
    QVERIFY(failures > 0); // B = 0 with a positive interval must be among them
    QVERIFY(failures < runs);
}

QTEST_GUILESS_MAIN(TestEngine)

#include "tst_calculation.moc"
