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
    void seriesEnds_data();
    void seriesEnds();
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
    QTest::newRow("61806") << "61806" << F::DeepGrooveBall << 30.0 << 42.0 << 7.0;
    QTest::newRow("61905") << "61905" << F::DeepGrooveBall << 25.0 << 42.0 << 9.0;
    QTest::newRow("6000") << "6000" << F::DeepGrooveBall << 10.0 << 26.0 << 8.0;
    QTest::newRow("6020") << "6020" << F::DeepGrooveBall << 100.0 << 150.0 << 24.0;
    QTest::newRow("6030") << "6030" << F::DeepGrooveBall << 150.0 << 225.0 << 35.0;
    QTest::newRow("6221") << "6221" << F::DeepGrooveBall << 105.0 << 190.0 << 36.0;
    QTest::newRow("6215") << "6215" << F::DeepGrooveBall << 75.0 << 130.0 << 25.0;
    QTest::newRow("6204") << "6204" << F::DeepGrooveBall << 20.0 << 47.0 << 14.0;
    QTest::newRow("6305") << "6305" << F::DeepGrooveBall << 25.0 << 62.0 << 17.0;
    QTest::newRow("6310") << "6310" << F::DeepGrooveBall << 50.0 << 110.0 << 27.0;
    QTest::newRow("6316") << "6316" << F::DeepGrooveBall << 80.0 << 170.0 << 39.0;
    QTest::newRow("6320") << "6320" << F::DeepGrooveBall << 100.0 << 215.0 << 47.0;
    QTest::newRow("7010") << "7010" << F::AngularContactBall << 50.0 << 80.0 << 16.0;
    QTest::newRow("7215") << "7215" << F::AngularContactBall << 75.0 << 130.0 << 25.0;
    QTest::newRow("7308") << "7308" << F::AngularContactBall << 40.0 << 90.0 << 23.0;
    QTest::newRow("QJ 215") << "QJ 215" << F::FourPointContactBall << 75.0 << 130.0 << 25.0;
    QTest::newRow("4210") << "4210" << F::DeepGrooveBall << 50.0 << 90.0 << 23.0;
    QTest::newRow("1208") << "1208" << F::SelfAligningBall << 40.0 << 80.0 << 18.0;
    QTest::newRow("2308") << "2308" << F::SelfAligningBall << 40.0 << 90.0 << 33.0;
    QTest::newRow("1305") << "1305" << F::SelfAligningBall << 25.0 << 62.0 << 17.0;
    QTest::newRow("2208") << "2208" << F::SelfAligningBall << 40.0 << 80.0 << 23.0;
    QTest::newRow("1313") << "1313" << F::SelfAligningBall << 65.0 << 140.0 << 33.0;
    QTest::newRow("NU 1010") << "NU 1010" << F::CylindricalRoller << 50.0 << 80.0 << 16.0;
    QTest::newRow("NU 215") << "NU 215" << F::CylindricalRoller << 75.0 << 130.0 << 25.0;
    QTest::newRow("NJ 2210") << "NJ 2210" << F::CylindricalRoller << 50.0 << 90.0 << 23.0;
    QTest::newRow("NUP 312") << "NUP 312" << F::CylindricalRoller << 60.0 << 130.0 << 31.0;
    QTest::newRow("NU 318") << "NU 318" << F::CylindricalRoller << 90.0 << 190.0 << 43.0;
    QTest::newRow("NF 205") << "NF 205" << F::CylindricalRoller << 25.0 << 52.0 << 15.0;
    QTest::newRow("21310") << "21310" << F::SphericalRoller << 50.0 << 110.0 << 27.0;
    QTest::newRow("22215") << "22215" << F::SphericalRoller << 75.0 << 130.0 << 31.0;
    QTest::newRow("22220") << "22220" << F::SphericalRoller << 100.0 << 180.0 << 46.0;
    QTest::newRow("22309") << "22309" << F::SphericalRoller << 45.0 << 100.0 << 36.0;
    QTest::newRow("NU 2309") << "NU 2309" << F::CylindricalRoller << 45.0 << 100.0 << 36.0;
    QTest::newRow("C 2215") << "C 2215" << F::ToroidalRoller << 75.0 << 130.0 << 31.0;
    QTest::newRow("30205") << "30205" << F::TaperedRoller << 25.0 << 52.0 << 16.25;
    QTest::newRow("30306") << "30306" << F::TaperedRoller << 30.0 << 72.0 << 20.75;
    QTest::newRow("30210") << "30210" << F::TaperedRoller << 50.0 << 90.0 << 21.75;
    QTest::newRow("32008") << "32008" << F::TaperedRoller << 40.0 << 68.0 << 19.0;
    QTest::newRow("32206") << "32206" << F::TaperedRoller << 30.0 << 62.0 << 21.25;
    QTest::newRow("32209") << "32209" << F::TaperedRoller << 45.0 << 85.0 << 24.75;
    QTest::newRow("33208") << "33208" << F::TaperedRoller << 40.0 << 80.0 << 32.0;
    QTest::newRow("32307") << "32307" << F::TaperedRoller << 35.0 << 80.0 << 32.75;
    QTest::newRow("51110") << "51110" << F::ThrustBall << 50.0 << 70.0 << 14.0;
    QTest::newRow("51210") << "51210" << F::ThrustBall << 50.0 << 78.0 << 22.0;
    QTest::newRow("51310") << "51310" << F::ThrustBall << 50.0 << 95.0 << 31.0;
    QTest::newRow("51410") << "51410" << F::ThrustBall << 50.0 << 110.0 << 43.0;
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

// The first, a middle and the last bore of every series, as the compared tables give them: a plan
// row under the wrong dimension series, a range cut wrong or a slash bore code written wrong shows here.
void TestDesignations::seriesEnds_data()
{
    QTest::addColumn<QString>("designation");
    QTest::addColumn<BearingFamily>("family");
    QTest::addColumn<double>("d");
    QTest::addColumn<double>("D");
    QTest::addColumn<double>("B");
    using F = BearingFamily;
    const struct
    {
        const char *designation;
        F family;
        double d, D, B;
    } rows[] = {
        {"6000", F::DeepGrooveBall, 10, 26, 8},
        {"6020", F::DeepGrooveBall, 100, 150, 24},
        {"6080", F::DeepGrooveBall, 400, 600, 90},
        {"6200", F::DeepGrooveBall, 10, 30, 9},
        {"6218", F::DeepGrooveBall, 90, 160, 30},
        {"6256", F::DeepGrooveBall, 280, 500, 80},
        {"6300", F::DeepGrooveBall, 10, 35, 11},
        {"6317", F::DeepGrooveBall, 85, 180, 41},
        {"6348", F::DeepGrooveBall, 240, 500, 95},
        {"6403", F::DeepGrooveBall, 17, 62, 17},
        {"6411", F::DeepGrooveBall, 55, 140, 33},
        {"6418", F::DeepGrooveBall, 90, 225, 54},
        {"16001", F::DeepGrooveBall, 12, 28, 7},
        {"16021", F::DeepGrooveBall, 105, 160, 18},
        {"16076", F::DeepGrooveBall, 380, 560, 57},
        {"61800", F::DeepGrooveBall, 10, 19, 5},
        {"61821", F::DeepGrooveBall, 105, 130, 13},
        {"61896", F::DeepGrooveBall, 480, 600, 56},
        {"61900", F::DeepGrooveBall, 10, 22, 6},
        {"61913", F::DeepGrooveBall, 65, 90, 13},
        {"61948", F::DeepGrooveBall, 240, 320, 38},
        {"4200", F::DeepGrooveBall, 10, 30, 14},
        {"4209", F::DeepGrooveBall, 45, 85, 23},
        {"4218", F::DeepGrooveBall, 90, 160, 40},
        {"4302", F::DeepGrooveBall, 15, 42, 17},
        {"4307", F::DeepGrooveBall, 35, 80, 31},
        {"4312", F::DeepGrooveBall, 60, 130, 46},
        {"1200", F::SelfAligningBall, 10, 30, 9},
        {"1211", F::SelfAligningBall, 55, 100, 21},
        {"1222", F::SelfAligningBall, 110, 200, 38},
        {"1300", F::SelfAligningBall, 10, 35, 11},
        {"1311", F::SelfAligningBall, 55, 120, 29},
        {"1322", F::SelfAligningBall, 110, 240, 50},
        {"2200", F::SelfAligningBall, 10, 30, 14},
        {"2211", F::SelfAligningBall, 55, 100, 25},
        {"2222", F::SelfAligningBall, 110, 200, 53},
        {"2302", F::SelfAligningBall, 15, 42, 17},
        {"2312", F::SelfAligningBall, 60, 130, 46},
        {"2322", F::SelfAligningBall, 110, 240, 80},
        {"3200", F::AngularContactBall, 10, 30, 14},
        {"3211", F::AngularContactBall, 55, 100, 33.3},
        {"3222", F::AngularContactBall, 110, 200, 69.8},
        {"3302", F::AngularContactBall, 15, 42, 19},
        {"3312", F::AngularContactBall, 60, 130, 54},
        {"3322", F::AngularContactBall, 110, 240, 92.1},
        {"7200", F::AngularContactBall, 10, 30, 9},
        {"7215", F::AngularContactBall, 75, 130, 25},
        {"7240", F::AngularContactBall, 200, 360, 58},
        {"7300", F::AngularContactBall, 10, 35, 11},
        {"7315", F::AngularContactBall, 75, 160, 37},
        {"7340", F::AngularContactBall, 200, 420, 80},
        {"7000", F::AngularContactBall, 10, 26, 8},
        {"7016", F::AngularContactBall, 80, 125, 22},
        {"7072", F::AngularContactBall, 360, 540, 82},
        {"QJ 204", F::FourPointContactBall, 20, 47, 14},
        {"QJ 215", F::FourPointContactBall, 75, 130, 25},
        {"QJ 230", F::FourPointContactBall, 150, 270, 45},
        {"QJ 304", F::FourPointContactBall, 20, 52, 15},
        {"QJ 313", F::FourPointContactBall, 65, 140, 33},
        {"QJ 324", F::FourPointContactBall, 120, 260, 55},
        {"NU 1005", F::CylindricalRoller, 25, 47, 12},
        {"NU 1022", F::CylindricalRoller, 110, 170, 28},
        {"NU 1068", F::CylindricalRoller, 340, 520, 82},
        {"NU 202", F::CylindricalRoller, 15, 35, 11},
        {"NU 218", F::CylindricalRoller, 90, 160, 30},
        {"NU 252", F::CylindricalRoller, 260, 480, 80},
        {"NU 2203", F::CylindricalRoller, 17, 40, 16},
        {"NU 2217", F::CylindricalRoller, 85, 150, 36},
        {"NU 2244", F::CylindricalRoller, 220, 400, 108},
        {"NU 303", F::CylindricalRoller, 17, 47, 14},
        {"NU 317", F::CylindricalRoller, 85, 180, 41},
        {"NU 340", F::CylindricalRoller, 200, 420, 80},
        {"NU 2304", F::CylindricalRoller, 20, 52, 21},
        {"NU 2316", F::CylindricalRoller, 80, 170, 58},
        {"NU 2336", F::CylindricalRoller, 180, 380, 126},
        {"NU 406", F::CylindricalRoller, 30, 90, 23},
        {"NU 416", F::CylindricalRoller, 80, 200, 48},
        {"NU 428", F::CylindricalRoller, 140, 360, 82},
        {"NJ 1024", F::CylindricalRoller, 120, 180, 28},
        {"NJ 1030", F::CylindricalRoller, 150, 225, 35},
        {"NJ 202", F::CylindricalRoller, 15, 35, 11},
        {"NJ 217", F::CylindricalRoller, 85, 150, 28},
        {"NJ 244", F::CylindricalRoller, 220, 400, 65},
        {"NJ 2203", F::CylindricalRoller, 17, 40, 16},
        {"NJ 2216", F::CylindricalRoller, 80, 140, 33},
        {"NJ 2236", F::CylindricalRoller, 180, 320, 86},
        {"NJ 303", F::CylindricalRoller, 17, 47, 14},
        {"NJ 316", F::CylindricalRoller, 80, 170, 39},
        {"NJ 340", F::CylindricalRoller, 200, 420, 80},
        {"NJ 2304", F::CylindricalRoller, 20, 52, 21},
        {"NJ 2316", F::CylindricalRoller, 80, 170, 58},
        {"NJ 2336", F::CylindricalRoller, 180, 380, 126},
        {"NJ 406", F::CylindricalRoller, 30, 90, 23},
        {"NJ 414", F::CylindricalRoller, 70, 180, 42},
        {"NJ 428", F::CylindricalRoller, 140, 360, 82},
        {"NUP 202", F::CylindricalRoller, 15, 35, 11},
        {"NUP 216", F::CylindricalRoller, 80, 140, 26},
        {"NUP 244", F::CylindricalRoller, 220, 400, 65},
        {"NUP 2203", F::CylindricalRoller, 17, 40, 16},
        {"NUP 2215", F::CylindricalRoller, 75, 130, 31},
        {"NUP 2244", F::CylindricalRoller, 220, 400, 108},
        {"NUP 303", F::CylindricalRoller, 17, 47, 14},
        {"NUP 314", F::CylindricalRoller, 70, 150, 35},
        {"NUP 330", F::CylindricalRoller, 150, 320, 65},
        {"NUP 2304", F::CylindricalRoller, 20, 52, 21},
        {"NUP 2315", F::CylindricalRoller, 75, 160, 55},
        {"NUP 2330", F::CylindricalRoller, 150, 320, 108},
        {"NUP 408", F::CylindricalRoller, 40, 110, 27},
        {"NUP 409", F::CylindricalRoller, 45, 120, 29},
        {"N 1004", F::CylindricalRoller, 20, 42, 12},
        {"N 1016", F::CylindricalRoller, 80, 125, 22},
        {"N 1032", F::CylindricalRoller, 160, 240, 38},
        {"N 202", F::CylindricalRoller, 15, 35, 11},
        {"N 217", F::CylindricalRoller, 85, 150, 28},
        {"N 240", F::CylindricalRoller, 200, 360, 58},
        {"N 2205", F::CylindricalRoller, 25, 52, 18},
        {"N 2214", F::CylindricalRoller, 70, 125, 31},
        {"N 2256", F::CylindricalRoller, 280, 500, 130},
        {"N 303", F::CylindricalRoller, 17, 47, 14},
        {"N 315", F::CylindricalRoller, 75, 160, 37},
        {"N 334", F::CylindricalRoller, 170, 360, 72},
        {"N 2305", F::CylindricalRoller, 25, 62, 24},
        {"N 2313", F::CylindricalRoller, 65, 140, 48},
        {"N 2326", F::CylindricalRoller, 130, 280, 93},
        {"N 406", F::CylindricalRoller, 30, 90, 23},
        {"N 411", F::CylindricalRoller, 55, 140, 33},
        {"N 416", F::CylindricalRoller, 80, 200, 48},
        {"NF 202", F::CylindricalRoller, 15, 35, 11},
        {"NF 214", F::CylindricalRoller, 70, 125, 24},
        {"NF 230", F::CylindricalRoller, 150, 270, 45},
        {"NF 2207", F::CylindricalRoller, 35, 72, 23},
        {"NF 2226", F::CylindricalRoller, 130, 230, 64},
        {"NF 303", F::CylindricalRoller, 17, 47, 14},
        {"NF 314", F::CylindricalRoller, 70, 150, 35},
        {"NF 330", F::CylindricalRoller, 150, 320, 65},
        {"NF 2305", F::CylindricalRoller, 25, 62, 24},
        {"NF 2308", F::CylindricalRoller, 40, 90, 33},
        {"NF 2311", F::CylindricalRoller, 55, 120, 43},
        {"NF 409", F::CylindricalRoller, 45, 120, 29},
        {"NF 412", F::CylindricalRoller, 60, 150, 35},
        {"NF 418", F::CylindricalRoller, 90, 225, 54},
        {"22205", F::SphericalRoller, 25, 52, 18},
        {"22222", F::SphericalRoller, 110, 200, 53},
        {"22272", F::SphericalRoller, 360, 650, 170},
        {"22308", F::SphericalRoller, 40, 90, 33},
        {"22324", F::SphericalRoller, 120, 260, 86},
        {"22380", F::SphericalRoller, 400, 820, 243},
        {"21304", F::SphericalRoller, 20, 52, 15},
        {"21313", F::SphericalRoller, 65, 140, 33},
        {"21322", F::SphericalRoller, 110, 240, 50},
        {"23022", F::SphericalRoller, 110, 170, 45},
        {"23048", F::SphericalRoller, 240, 360, 92},
        {"23088", F::SphericalRoller, 440, 650, 157},
        {"23120", F::SphericalRoller, 100, 165, 52},
        {"23132", F::SphericalRoller, 160, 270, 86},
        {"23148", F::SphericalRoller, 240, 400, 128},
        {"23218", F::SphericalRoller, 90, 160, 52.4},
        {"23232", F::SphericalRoller, 160, 290, 104},
        {"23264", F::SphericalRoller, 320, 580, 208},
        {"23936", F::SphericalRoller, 180, 250, 52},
        {"24026", F::SphericalRoller, 130, 200, 69},
        {"24040", F::SphericalRoller, 200, 310, 109},
        {"24048", F::SphericalRoller, 240, 360, 118},
        {"24122", F::SphericalRoller, 110, 180, 69},
        {"24134", F::SphericalRoller, 170, 280, 109},
        {"24138", F::SphericalRoller, 190, 320, 128},
        {"C 2205", F::ToroidalRoller, 25, 52, 18},
        {"C 2213", F::ToroidalRoller, 65, 120, 31},
        {"C 2220", F::ToroidalRoller, 100, 180, 46},
        {"30202", F::TaperedRoller, 15, 35, 11.75},
        {"30217", F::TaperedRoller, 85, 150, 30.5},
        {"30244", F::TaperedRoller, 220, 400, 72},
        {"30302", F::TaperedRoller, 15, 42, 14.25},
        {"30315", F::TaperedRoller, 75, 160, 40},
        {"30332", F::TaperedRoller, 160, 340, 75},
        {"31305", F::TaperedRoller, 25, 62, 18.25},
        {"31315", F::TaperedRoller, 75, 160, 40},
        {"31330", F::TaperedRoller, 150, 320, 82},
        {"32004", F::TaperedRoller, 20, 42, 15},
        {"32021", F::TaperedRoller, 105, 160, 35},
        {"32064", F::TaperedRoller, 320, 480, 100},
        {"32203", F::TaperedRoller, 17, 40, 17.25},
        {"32218", F::TaperedRoller, 90, 160, 42.5},
        {"32252", F::TaperedRoller, 260, 480, 137},
        {"32303", F::TaperedRoller, 17, 47, 20.25},
        {"32315", F::TaperedRoller, 75, 160, 58},
        {"32330", F::TaperedRoller, 150, 320, 114},
        {"32922", F::TaperedRoller, 110, 150, 25},
        {"32938", F::TaperedRoller, 190, 260, 45},
        {"32972", F::TaperedRoller, 360, 480, 76},
        {"33009", F::TaperedRoller, 45, 75, 24},
        {"33016", F::TaperedRoller, 80, 125, 36},
        {"33024", F::TaperedRoller, 120, 180, 48},
        {"33108", F::TaperedRoller, 40, 75, 26},
        {"33114", F::TaperedRoller, 70, 120, 37},
        {"33122", F::TaperedRoller, 110, 180, 56},
        {"33205", F::TaperedRoller, 25, 52, 22},
        {"33212", F::TaperedRoller, 60, 110, 38},
        {"33220", F::TaperedRoller, 100, 180, 63},
        {"51100", F::ThrustBall, 10, 24, 9},
        {"51118", F::ThrustBall, 90, 120, 22},
        {"51172", F::ThrustBall, 360, 440, 65},
        {"51200", F::ThrustBall, 10, 26, 11},
        {"51217", F::ThrustBall, 85, 125, 31},
        {"51272", F::ThrustBall, 360, 500, 110},
        {"51305", F::ThrustBall, 25, 52, 18},
        {"51317", F::ThrustBall, 85, 150, 49},
        {"51340", F::ThrustBall, 200, 340, 110},
        {"51405", F::ThrustBall, 25, 60, 24},
        {"51414", F::ThrustBall, 70, 150, 60},
        {"51426", F::ThrustBall, 130, 270, 110},
    };
    for (const auto &row : rows)
        QTest::newRow(row.designation)
            << QString::fromLatin1(row.designation) << row.family << row.d << row.D << row.B;
}

void TestDesignations::seriesEnds()
{
    catalogueDimensions();
}

// One dimension series, one envelope: every type built on it has the same d, D and B for a bore code.
void TestDesignations::planSharedAcrossTypes_data()
{
    QTest::addColumn<QStringList>("series"); // printf-like: the bore code replaces %1
    QTest::newRow("02") << QStringList{"62%1",   "12%1",    "72%1",  "NU 2%1",
                                       "NJ 2%1", "NUP 2%1", "N 2%1", "QJ 2%1"};
    QTest::newRow("03") << QStringList{"63%1", "13%1", "73%1", "NU 3%1", "NF 3%1", "QJ 3%1", "213%1"};
    QTest::newRow("10") << QStringList{"60%1", "70%1", "NU 10%1", "N 10%1"};
    QTest::newRow("22") << QStringList{"222%1", "22%1", "NU 22%1", "NJ 22%1", "C 22%1", "42%1"};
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
    QVERIFY(allDesignations().size() > 1500);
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
    QTest::newRow("seals, clearance, unknown")
        << "6205-2RSH/C3GJN"
        << "6205"
        << p(DF::SealsBothSides, "2RSH") + u' ' + p(DF::Clearance, "C3") + u' ' + p(DF::Unrecognised, "GJN");
    QTest::newRow("seals, unknown after the slash")
        << "6206-2RS1/HC5C3WT"
        << "6206" << p(DF::SealsBothSides, "2RS1") + u' ' + p(DF::Unrecognised, "HC5C3WT");
    QTest::newRow("clearance, unknown starting with a known letter")
        << "6308-2Z/C3WT"
        << "6308"
        << p(DF::ShieldsBothSides, "2Z") + u' ' + p(DF::Clearance, "C3") + u' ' + p(DF::Unrecognised, "WT");
    QTest::newRow("shields, unknown")
        << "6205-2Z/VA208"
        << "6205" << p(DF::ShieldsBothSides, "2Z") + u' ' + p(DF::Unrecognised, "VA208");
    QTest::newRow("on an adapter sleeve")
        << "22216 EK + H 316"
        << "22216"
        << p(DF::InternalDesign, "E") + u' ' + p(DF::TaperedBore, "K") + u' ' + p(DF::Sleeve, "H316");
    QTest::newRow("on a withdrawal sleeve")
        << "22220 K/C3 + AH 320"
        << "22220" << p(DF::TaperedBore, "K") + u' ' + p(DF::Clearance, "C3") + u' ' + p(DF::Sleeve, "AH320");
    QTest::newRow("a sleeve left out") << "22216 +"
                                       << "22216" << p(DF::Unrecognised, "+");
    // Read off plant bearings: spherical roller bearings in plummer blocks, large motor bearings.
    QTest::newRow("plant: 22316") << "22316"
                                  << "22316"
                                  << "";
    QTest::newRow("plant: 23022 CC/W33")
        << "23022 CC/W33"
        << "23022" << p(DF::InternalDesign, "CC") + u' ' + p(DF::Lubrication, "W33");
    QTest::newRow("plant: 3205 A") << "3205 A"
                                   << "3205" << p(DF::InternalDesign, "A");
    QTest::newRow("plant: 6322-2Z") << "6322-2Z"
                                    << "6322" << p(DF::ShieldsBothSides, "2Z");
    QTest::newRow("plant: NU 2315") << "NU 2315"
                                    << "NU 2315"
                                    << "";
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
    QTest::newRow("nu 22: NU 220 too") << "nu 22" << O::Partial << QStringList{"NU 220", "NU 2203"} << 35;
    QTest::newRow("3230") << "3230" << O::Partial << QStringList{"32303", "32304"} << 7;
    QTest::newRow("beyond the table") << "6290" << O::Unknown << QStringList{} << 0;
    QTest::newRow("a sleeve alone") << "+ H 316" << O::Unknown << QStringList{} << 0;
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
        {F::ToroidalRoller, 1, 1},       {F::TaperedRoller, 2, 2},      {F::ThrustBall, 2, 2},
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
