#include "engine/designations.h"

#include <QSet>
#include <QtTest>

Q_DECLARE_METATYPE(BearingFamily)
Q_DECLARE_METATYPE(DesignationLookup::Outcome)

namespace {

Designation found(const QString &text)
{
    const std::optional<Designation> d = findDesignation(text);
    if (!d)
        qFatal("%s is not in the table", qPrintable(text));
    return *d;
}

QString partsText(const QList<DesignationPart> &parts)
{
    QStringList out;
    for (const DesignationPart &part : parts)
        out << QString::number(static_cast<int>(part.feature)) + u':' + part.code;
    return out.join(u' ');
}

} // namespace

class TestDesignations : public QObject
{
    Q_OBJECT
private slots:
    void catalogueDimensions_data();
    void catalogueDimensions();
    void planSharedAcrossTypes_data();
    void planSharedAcrossTypes();
    void tableIsConsistent();
    void reading_data();
    void reading();
    void partialAndUnknown_data();
    void partialAndUnknown();
    void typeItems();
    void wholeMillimetres();
};

// Real designations against their catalogue dimensions, a row per series.
void TestDesignations::catalogueDimensions_data()
{
    QTest::addColumn<QString>("designation");
    QTest::addColumn<BearingFamily>("family");
    QTest::addColumn<double>("d");
    QTest::addColumn<double>("D");
    QTest::addColumn<double>("B");
    using F = BearingFamily;
    QTest::newRow("6000") << "6000" << F::DeepGrooveBall << 10.0 << 26.0 << 8.0;
    QTest::newRow("6020") << "6020" << F::DeepGrooveBall << 100.0 << 150.0 << 24.0;
    QTest::newRow("6030") << "6030" << F::DeepGrooveBall << 150.0 << 225.0 << 35.0;
    QTest::newRow("6221") << "6221" << F::DeepGrooveBall << 105.0 << 190.0 << 36.0;
    QTest::newRow("6215") << "6215" << F::DeepGrooveBall << 75.0 << 130.0 << 25.0;
    QTest::newRow("6204") << "6204" << F::DeepGrooveBall << 20.0 << 47.0 << 14.0;
    QTest::newRow("6305") << "6305" << F::DeepGrooveBall << 25.0 << 62.0 << 17.0;
    QTest::newRow("6310") << "6310" << F::DeepGrooveBall << 50.0 << 110.0 << 27.0;
    QTest::newRow("7010") << "7010" << F::AngularContactBall << 50.0 << 80.0 << 16.0;
    QTest::newRow("7215") << "7215" << F::AngularContactBall << 75.0 << 130.0 << 25.0;
    QTest::newRow("7308") << "7308" << F::AngularContactBall << 40.0 << 90.0 << 23.0;
    QTest::newRow("QJ 215") << "QJ 215" << F::FourPointContactBall << 75.0 << 130.0 << 25.0;
    QTest::newRow("1208") << "1208" << F::SelfAligningBall << 40.0 << 80.0 << 18.0;
    QTest::newRow("1305") << "1305" << F::SelfAligningBall << 25.0 << 62.0 << 17.0;
    QTest::newRow("2208") << "2208" << F::SelfAligningBall << 40.0 << 80.0 << 23.0;
    QTest::newRow("1313") << "1313" << F::SelfAligningBall << 65.0 << 140.0 << 33.0;
    QTest::newRow("NU 1010") << "NU 1010" << F::CylindricalRoller << 50.0 << 80.0 << 16.0;
    QTest::newRow("NU 215") << "NU 215" << F::CylindricalRoller << 75.0 << 130.0 << 25.0;
    QTest::newRow("NJ 2210") << "NJ 2210" << F::CylindricalRoller << 50.0 << 90.0 << 23.0;
    QTest::newRow("NUP 312") << "NUP 312" << F::CylindricalRoller << 60.0 << 130.0 << 31.0;
    QTest::newRow("NF 205") << "NF 205" << F::CylindricalRoller << 25.0 << 52.0 << 15.0;
    QTest::newRow("21310") << "21310" << F::SphericalRoller << 50.0 << 110.0 << 27.0;
    QTest::newRow("22215") << "22215" << F::SphericalRoller << 75.0 << 130.0 << 31.0;
    QTest::newRow("22220") << "22220" << F::SphericalRoller << 100.0 << 180.0 << 46.0;
    QTest::newRow("C 2215") << "C 2215" << F::ToroidalRoller << 75.0 << 130.0 << 31.0;
    QTest::newRow("30205") << "30205" << F::TaperedRoller << 25.0 << 52.0 << 16.25;
    QTest::newRow("30306") << "30306" << F::TaperedRoller << 30.0 << 72.0 << 20.75;
    QTest::newRow("32206") << "32206" << F::TaperedRoller << 30.0 << 62.0 << 21.25;
    QTest::newRow("32307") << "32307" << F::TaperedRoller << 35.0 << 80.0 << 32.75;
}

void TestDesignations::catalogueDimensions()
{
    QFETCH(QString, designation);
    QFETCH(BearingFamily, family);
    QFETCH(double, d);
    QFETCH(double, D);
    QFETCH(double, B);
    const Designation found = ::found(designation);
    QCOMPARE(found.basic, designation);
    QCOMPARE(found.family, family);
    QCOMPARE(found.d, d);
    QCOMPARE(found.D, D);
    QCOMPARE(found.B, B);
}

// One dimension series, one envelope: every type built on it has the same d, D and B for a bore code.
void TestDesignations::planSharedAcrossTypes_data()
{
    QTest::addColumn<QStringList>("series"); // printf-like: the bore code replaces %1
    QTest::newRow("02") << QStringList{"62%1",   "12%1",    "72%1",  "NU 2%1",
                                       "NJ 2%1", "NUP 2%1", "N 2%1", "QJ 2%1"};
    QTest::newRow("03") << QStringList{"63%1", "13%1", "73%1", "NU 3%1", "NF 3%1", "QJ 3%1", "213%1"};
    QTest::newRow("10") << QStringList{"60%1", "70%1", "NU 10%1", "N 10%1"};
    QTest::newRow("22") << QStringList{"222%1", "22%1", "NU 22%1", "NJ 22%1", "C 22%1"};
}

void TestDesignations::planSharedAcrossTypes()
{
    QFETCH(QStringList, series);
    int compared = 0;
    for (int code = 0; code <= 99; ++code) {
        std::optional<Designation> first;
        for (const QString &pattern : series) {
            const auto d = findDesignation(pattern.arg(code, 2, 10, QLatin1Char('0')));
            if (!d)
                continue;
            if (!first) {
                first = d;
                continue;
            }
            QVERIFY2(d->d == first->d && d->D == first->D && d->B == first->B,
                     qPrintable(d->basic + QStringLiteral(" differs from ") + first->basic));
            ++compared;
        }
    }
    QVERIFY(compared > 20);
    // The width series changes B only: 6215 and 22215 share d and D.
    QCOMPARE(found("22215").D, found("6215").D);
    QVERIFY(found("22215").B > found("6215").B);
}

void TestDesignations::tableIsConsistent()
{
    QSet<QString> seen;
    for (const Designation &d : allDesignations()) {
        QVERIFY2(!seen.contains(d.basic), qPrintable(d.basic));
        seen.insert(d.basic);
        QVERIFY2(d.d > 0 && d.D > d.d && d.B > 0 && d.B < d.D - d.d, qPrintable(d.basic));
        QCOMPARE(findDesignation(d.basic)->basic, d.basic);
    }
    QVERIFY(allDesignations().size() > 400);
}

void TestDesignations::reading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("basic");
    QTest::addColumn<QString>("parts"); // feature number:code, as partsText writes them
    const auto p = [](DesignationFeature f, const char *code) {
        return QString::number(static_cast<int>(f)) + u':' + QLatin1String(code);
    };
    using DF = DesignationFeature;
    QTest::newRow("lower case") << "nu215"
                                << "NU 215"
                                << "";
    QTest::newRow("blanks") << "  NU 215 ECP "
                            << "NU 215" << p(DF::InternalDesign, "EC") + u' ' + p(DF::Cage, "P");
    QTest::newRow("seals, clearance")
        << "6205-2RS1/C3"
        << "6205" << p(DF::SealsBothSides, "2RS1") + u' ' + p(DF::Clearance, "C3");
    QTest::newRow("shields") << "6305 ZZ"
                             << "6305" << p(DF::ShieldsBothSides, "ZZ");
    QTest::newRow("spherical") << "22215 E/C3"
                               << "22215" << p(DF::InternalDesign, "E") + u' ' + p(DF::Clearance, "C3");
    QTest::newRow("tapered bore") << "22205 EK"
                                  << "22205" << p(DF::InternalDesign, "E") + u' ' + p(DF::TaperedBore, "K");
    QTest::newRow("angular contact") << "7308 BECBP"
                                     << "7308"
                                     << p(DF::InternalDesign, "BE") + u' ' + p(DF::Arrangement, "CB") + u' ' +
                                            p(DF::Cage, "P");
    QTest::newRow("tapered roller") << "30205 J2/Q"
                                    << "30205" << p(DF::Cage, "J2") + u' ' + p(DF::InternalDesign, "Q");
    QTest::newRow("self-aligning, four digits") << "2205"
                                                << "2205"
                                                << "";
    QTest::newRow("hyphen inside") << "22-215"
                                   << "22215"
                                   << "";
    QTest::newRow("prefix") << "E2.6205-2Z/C3"
                            << "6205"
                            << p(DF::Variant, "E2") + u' ' + p(DF::ShieldsBothSides, "2Z") + u' ' +
                                   p(DF::Clearance, "C3");
    QTest::newRow("precision, heat") << "NU 2212 ECM/P6/S1"
                                     << "NU 2212"
                                     << p(DF::InternalDesign, "EC") + u' ' + p(DF::Cage, "M") + u' ' +
                                            p(DF::Tolerance, "P6") + u' ' + p(DF::HeatStabilised, "S1");
    QTest::newRow("unknown suffix kept") << "6215 HV9"
                                         << "6215" << p(DF::Unrecognised, "HV9");
}

void TestDesignations::reading()
{
    QFETCH(QString, text);
    QFETCH(QString, basic);
    QFETCH(QString, parts);
    const DesignationLookup lookup = lookUpDesignation(text);
    QCOMPARE(lookup.outcome, DesignationLookup::Outcome::Found);
    QCOMPARE(lookup.match->basic, basic);
    QCOMPARE(partsText(lookup.parts), parts);
}

void TestDesignations::partialAndUnknown_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<DesignationLookup::Outcome>("outcome");
    QTest::addColumn<QStringList>("firstCandidates");
    QTest::addColumn<int>("count");
    using O = DesignationLookup::Outcome;
    QTest::newRow("empty") << " - " << O::Empty << QStringList{} << 0;
    QTest::newRow("621") << "621" << O::Partial << QStringList{"6210", "6211", "6212"} << 10;
    QTest::newRow("nu 22: NU 220 too") << "nu 22" << O::Partial << QStringList{"NU 220", "NU 2205"} << 22;
    QTest::newRow("3230") << "3230" << O::Partial << QStringList{"32303", "32304"} << 5;
    QTest::newRow("beyond the table") << "6240" << O::Unknown << QStringList{} << 0;
    QTest::newRow("inch") << "R8-2RS" << O::Unknown << QStringList{} << 0;
    QTest::newRow("inch series") << "1615" << O::Unknown << QStringList{} << 0;
    QTest::newRow("digit after the number") << "62155" << O::Unknown << QStringList{} << 0;
}

void TestDesignations::partialAndUnknown()
{
    QFETCH(QString, text);
    QFETCH(DesignationLookup::Outcome, outcome);
    QFETCH(QStringList, firstCandidates);
    QFETCH(int, count);
    const DesignationLookup lookup = lookUpDesignation(text, 3);
    QCOMPARE(lookup.outcome, outcome);
    QVERIFY(!lookup.match);
    QCOMPARE(lookup.candidateCount, count);
    QCOMPARE(lookup.candidates.mid(0, firstCandidates.size()), firstCandidates);
    QVERIFY(lookup.candidates.size() <= 3);
}

void TestDesignations::typeItems()
{
    using F = BearingFamily;
    // Standard: ball / spherical, cylindrical, toroidal / tapered and thrust ball.
    // v2: radial ball / cylindrical, toroidal / spherical, tapered and thrust ball.
    const struct
    {
        F family;
        int standard, v2;
    } cases[] = {
        {F::DeepGrooveBall, 0, 0},       {F::AngularContactBall, 0, 0}, {F::SelfAligningBall, 0, 0},
        {F::FourPointContactBall, 0, 0}, {F::SphericalRoller, 1, 2},    {F::CylindricalRoller, 1, 1},
        {F::ToroidalRoller, 1, 1},       {F::TaperedRoller, 2, 2},
    };
    for (const auto &c : cases) {
        QCOMPARE(bearingTypeItem(c.family, CalcMethod::Standard), c.standard);
        QCOMPARE(bearingTypeItem(c.family, CalcMethod::V2), c.v2);
    }
}

void TestDesignations::wholeMillimetres()
{
    QCOMPARE(::wholeMillimetres(16.25), 16);
    QCOMPARE(::wholeMillimetres(21.75), 22);
    QCOMPARE(::wholeMillimetres(30.5), 31);
    QCOMPARE(::wholeMillimetres(25), 25);
    QVERIFY(isWholeMillimetre(25));
    QVERIFY(!isWholeMillimetre(16.25));
}

QTEST_GUILESS_MAIN(TestDesignations)
#include "tst_designations.moc"
