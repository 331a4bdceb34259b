// The complete result of a calculation: setting displays, status notes and the recalculation entry.
#include "engine/arithmetic.h"
#include "engine/calculation.h"
#include "engine/dialdisplay.h"
#include "engine/notes.h"
#include "engine/recalculate.h"
#include "tests/engine/workedexample.h"
#include "text/stringtable.h"

#include <QtTest>
#include <limits>
#include <memory>

// Q_DECLARE_METATYPE lets QTest::addColumn and QFETCH carry these enums as data columns; without
// it the data-driven tests below would not compile.
Q_DECLARE_METATYPE(UnitSystem)
Q_DECLARE_METATYPE(ResultStatus)
Q_DECLARE_METATYPE(LubricatorModel)

namespace {

// Note texts that show every value they are given, so that the tests can read the values back.
const QByteArray kLanguage = R"(strGram=g
stroz=oz
strDegC=°C
strDegF=°F
strWeek=week
strMonth=month
strNote1_1=Above range: %.*f %s%s.
strNote1_2=Use the %s.
strNote1_3=Shorter interval%s.
strNote2_1=Below range: %.*f %s%s.
strNote2_2=Below %.*f %s, use the %s.
strNote2_3=%s set to %s months.
strNote3_1=Negative 1
strNote3_2=Negative 2
strNote3_3=Negative 3
strNote3_4=Negative 4
strNote4_4=Short 4
strNote4_5=Short 5
strNote4_6=Short 6
strNote6_1=Above %.*f %s.
strNote6_2=Rate 2
strNote7_1=Rate note
strNote8_1=Cycle over %d min
strSpeedNote_01=Speed under 100 rpm
strAmbNote_1=Ambient below %s
)";

// Short form of recalculate for tests that need only the full result: it starts from an empty
// CalcResult and passes true and the C locale, so every text has '.' decimals and ASCII digits.
// The later tests compare other locales and the false mode against this form.
CalcResult recalculate(const CalcInput &in)
{
    // A new result each call, so nothing from an earlier calculation can remain in the texts being
    // checked.
    CalcResult r;
    recalculate(in, true, r, QLocale::c());
    return r;
}

} // namespace

// Each slot drives one engine entry (a dial display, the note builder or the whole recalculation)
// with chosen inputs and compares the exact texts, pictures and statuses.
class TestResults : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void kgsDial_data();
    void kgsDial();
    void kesDial_data();
    void kesDial();
    void kgs400Rate_data();
    void kgs400Rate();
    void kgs1000Times_data();
    void kgs1000Times();

    void statusNotes_data();
    void statusNotes();
    void workedExampleThroughRecalculate();
    void speedAndAmbientNotes();
    void failureResult();
    void misfittingLanguageTextFails();
    void intervalBeyond64Bits();
    void lowSpeedAndHiddenResults();
    void localeDigitsStayAscii_data();
    void localeDigitsStayAscii();
    void beforeActivationOnlyNotesChange();

private:
    // Owns the table built from kLanguage; setStringTable receives only the raw pointer, so this
    // table has to outlive every test that builds notes.
    std::unique_ptr<StringTable> m_table;
};

void TestResults::initTestCase()
{
    m_table = std::make_unique<StringTable>();
    // The note texts come from kLanguage, whose placeholders print every value they get, so the
    // expected notes show the numbers the engine passed in.
    m_table->loadBytes(kLanguage);
    setStringTable(m_table.get());
    // The unit and temperature labels are set apart from the string table; the "g", "oz", "°C" and
    // "°F" in the expected notes come from these calls.
    setMassUnitLabel(UnitSystem::SI, QStringLiteral("g"));
    setMassUnitLabel(UnitSystem::Imperial, QStringLiteral("oz"));
    setTemperatureLabels(QStringLiteral("°C"), QStringLiteral("°F"));
}

void TestResults::cleanupTestCase()
{
    // The global pointer is cleared before m_table is destroyed with the test object, so no code
    // that runs after the tests can reach a deleted table.
    setStringTable(nullptr);
}

void TestResults::kgsDial_data()
{
    QTest::addColumn<double>("setting");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("picture");
    // Both 0.5 and 12.5 go down to the even neighbour (0 and 12), and the picture is the position
    // plus one: 12 → 13, 0 → 1, 4 → 5.
    QTest::newRow("12.5 halves to 12") << 12.5 << "12" << 13;
    // Just outside either end the dial shows "--" with picture 14, the crossed picture.
    QTest::newRow("12.51 out of range") << 12.51 << "--" << 14;
    QTest::newRow("exactly 0.5 is position 0") << 0.5 << "0" << 1;
    QTest::newRow("0.49 out of range") << 0.49 << "--" << 14;
    QTest::newRow("worked example's 4.0979") << 4.0979 << "4" << 5;
}

void TestResults::kgsDial()
{
    QFETCH(double, setting);
    QFETCH(QString, text);
    QFETCH(int, picture);
    DialDisplay dial;
    showKgsDial(setting, dial);
    QCOMPARE(dial.Text, text);
    QCOMPARE(dial.Picture, picture);
    // Whether the dial is crossed is taken from the expected text, so the data table needs no
    // column of its own for it.
    const bool crossed = text == QStringLiteral("--");
    QCOMPARE(dial.Cross, crossed);
    QCOMPARE(dial.TextColour, crossed ? kColourRed : kColourWhite);
    // Badge, picture and font size are the same for every setting; only text, picture, cross and
    // colour follow the value.
    QCOMPARE(dial.BadgeBounds, QRect(308, 44, 57, 57));
    QCOMPARE(dial.PictureBounds, QRect(370, 36, 75, 75));
    QCOMPARE(dial.FontSize, 24);
}

void TestResults::kesDial_data()
{
    QTest::addColumn<LubricatorModel>("model");
    QTest::addColumn<double>("ml"); // per day
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("picture");
    QTest::newRow("KES 250 at 0.6 ml/day: 12 months") << LubricatorModel::KES250 << 0.6 << "9=12M" << 30;
    // The same daily amount is too slow for the larger model but falls within range on the smaller
    // one in the next row.
    QTest::newRow("KES 250 at 0.447 g/day: too slow") << LubricatorModel::KES250 << 0.447 / 0.9 << "--" << 31;
    QTest::newRow("KES 125 at 0.447 g/day: 9 months")
        << LubricatorModel::KES125 << 0.447 / 0.9 << "3=9M" << 24;
    QTest::newRow("KES 125 at 3 ml/day: 1 month") << LubricatorModel::KES125 << 3.0 << "0=1M" << 21;
    QTest::newRow("KES 125 above its fastest") << LubricatorModel::KES125 << 6.0 << "--" << 31;
}

void TestResults::kesDial()
{
    QFETCH(LubricatorModel, model);
    QFETCH(double, ml);
    QFETCH(QString, text);
    QFETCH(int, picture);
    DialDisplay dial;
    // modelSetting turns grams per day into the model's setting, and showKesDial formats it; the
    // second argument is 0 here in every row.
    showKesDial(modelSetting(model, 0, ml * kGreaseDensity), dial, QLocale::c());
    QCOMPARE(dial.Text, text);
    QCOMPARE(dial.Picture, picture);
    // Unlike the KGS dial, this dial is never crossed, even when its text is "--".
    QVERIFY(!dial.Cross);
    QCOMPARE(dial.BadgeBounds, QRect(232, 32, 177, 73));
    QCOMPARE(dial.PictureBounds, QRect(414, 32, 135, 85));
}

void TestResults::kgs400Rate_data()
{
    QTest::addColumn<double>("gramsPerDay");
    QTest::addColumn<UnitSystem>("units");
    QTest::addColumn<QString>("text");
    QTest::addColumn<ResultStatus>("status");
    // 8.9 g is about 9.89 ml and shows as 10.00, while 9.1 g is about 10.11 ml, above the 10 ml
    // the next row allows. That row gives "--" and RateAboveMaximum.
    QTest::newRow("8.9 g/day rounds up to 10 ml")
        << 8.9 << UnitSystem::SI << "Feed rate:|10.00 ml/day" << ResultStatus::RateNote;
    QTest::newRow("9.1 g/day above 10 ml") << 9.1 << UnitSystem::SI << "--" << ResultStatus::RateAboveMaximum;
    // 0.05 g is about 0.056 ml, which is raised to the lowest rate of 0.10 ml instead of being
    // refused.
    QTest::newRow("0.05 g/day raised to 0.1 ml")
        << 0.05 << UnitSystem::SI << "Feed rate:|0.10 ml/day" << ResultStatus::RateNote;
    // 3.3 × 0.9 g is 3.3 ml, which shows as 3.00, so rates of this size lose their tenths.
    QTest::newRow("3.3 ml/day to whole ml")
        << 3.3 * 0.9 << UnitSystem::SI << "Feed rate:|3.00 ml/day" << ResultStatus::RateNote;
    // Imperial units show fluid ounces with three decimals, against two for ml.
    QTest::newRow("1 g/day in fluid ounces")
        << 1.0 << UnitSystem::Imperial << "Feed rate:|0.040 fl oz/day" << ResultStatus::RateNote;
}

void TestResults::kgs400Rate()
{
    QFETCH(double, gramsPerDay);
    QFETCH(UnitSystem, units);
    QFETCH(QString, text);
    QFETCH(ResultStatus, status);
    DialDisplay dial;
    // The function returns the status as well as filling the dial, so one call gives both the
    // display and the note choice.
    QCOMPARE(showKgs400Rate(lubricatorOf(LubricatorModel::KGS400), gramsPerDay, units, dial, QLocale::c()),
             status);
    QCOMPARE(dial.Text, text);
    QCOMPARE(dial.TextColour, text == QStringLiteral("--") ? kColourRed : kColourWhite);
    // This model's dial never shows a picture, and its font is 18 against 24 for the KGS dial.
    QVERIFY(!dial.PictureVisible);
    QCOMPARE(dial.BadgeBounds, QRect(288, 36, 177, 73));
    QCOMPARE(dial.FontSize, 18);
}

void TestResults::kgs1000Times_data()
{
    QTest::addColumn<int>("powerSource");
    QTest::addColumn<int>("outlets");
    QTest::addColumn<double>("pauseHours");
    QTest::addColumn<QString>("text");
    QTest::addColumn<ResultStatus>("status");
    // The pause total is strokes × pause: 4 × 0.3 h = 1.2 h here and 1 × 2.5 h in the AC row. The
    // first column is the power source (0 battery, 1 AC) and the second the outlet index (1 for 8
    // outlets, 0 for 10), as the row names say.
    QTest::newRow("battery, 8 outlets, 4 strokes")
        << 0 << 1 << 0.3 << "tCo=6.4 min|tPa=1.2 hs" << ResultStatus::Normal;
    // A shorter pause needs more strokes, and here the cycle passes the battery limit, which gives
    // CycleTooLong.
    QTest::newRow("battery, 8 outlets, cycle too long")
        << 0 << 1 << 0.09 << "--" << ResultStatus::CycleTooLong;
    QTest::newRow("AC, 10 outlets, one stroke")
        << 1 << 0 << 2.5 << "tCo=1.0 min|tPa=2.5 hs" << ResultStatus::Normal;
    // A pause of zero shows "--" but keeps the Normal status, so no cycle note is produced.
    QTest::newRow("no pause computed") << 1 << 0 << 0.0 << "--" << ResultStatus::Normal;
    // A pause this small must end in CycleTooLong instead of looping while it counts strokes
    // towards it.
    QTest::newRow("vanishing pause ends, not hangs")
        << 2 << 5 << 1e-300 << "--" << ResultStatus::CycleTooLong;
}

void TestResults::kgs1000Times()
{
    QFETCH(int, powerSource);
    QFETCH(int, outlets);
    QFETCH(double, pauseHours);
    QFETCH(QString, text);
    QFETCH(ResultStatus, status);
    DialDisplay dial;
    QCOMPARE(showKgs1000Times(lubricatorOf(LubricatorModel::KGS1000), pauseHours, powerSource, outlets, dial,
                              QLocale::c()),
             status);
    QCOMPARE(dial.Text, text);
}

void TestResults::statusNotes_data()
{
    QTest::addColumn<ResultStatus>("status");
    QTest::addColumn<LubricatorModel>("model");
    QTest::addColumn<UnitSystem>("units");
    QTest::addColumn<QStringList>("notes");
    const auto SI = UnitSystem::SI;
    const auto Imp = UnitSystem::Imperial;
    // Each row lists the notes buildNotes gives for one status. The numbers come through the %.*f
    // placeholders, with fewer decimals in grams than in ounces (110.0 g, 3.9 oz; 5 g, 0.16 oz).
    QTest::newRow("1, KGS 125, SI") << ResultStatus::DemandAboveRange << LubricatorModel::KGS125 << SI
                                    << QStringList{"Above range: 110.0 g.",
                                                   "Shorter interval, DOSAFLEX QTR."};
    QTest::newRow("1, KGS 125, Imperial")
        << ResultStatus::DemandAboveRange << LubricatorModel::KGS125 << Imp
        << QStringList{"Above range: 3.9 oz.", "Shorter interval, DOSAFLEX QTR."};
    // Above range, the KGS 60 points to the next larger model, while the KGS 125 in the rows
    // before names a different way out.
    QTest::newRow("1, KGS 60 points to the KGS 125")
        << ResultStatus::DemandAboveRange << LubricatorModel::KGS60 << SI
        << QStringList{"Above range: 55.0 g.", "Use the KGS 125."};
    QTest::newRow("1, KES 250") << ResultStatus::DemandAboveRange << LubricatorModel::KES250 << Imp
                                << QStringList{"Above range: 7.8 oz.", "Shorter interval."};
    // For this model the second note is left out entirely; it is not replaced by an empty line.
    QTest::newRow("1, KGS 400 has no model line") << ResultStatus::DemandAboveRange << LubricatorModel::KGS400
                                                  << SI << QStringList{"Above range: 110.0 g."};
    QTest::newRow("2, KGS 60, SI") << ResultStatus::DemandBelowRange << LubricatorModel::KGS60 << SI
                                   << QStringList{"Below range: 5 g.", "KGS 60 set to 12 months."};
    QTest::newRow("2, KGS 60, Imperial") << ResultStatus::DemandBelowRange << LubricatorModel::KGS60 << Imp
                                         << QStringList{"Below range: 0.16 oz.", "KGS 60 set to 12 months."};
    // For this model the months note also carries the dial position.
    QTest::newRow("2, KES 125") << ResultStatus::DemandBelowRange << LubricatorModel::KES125 << SI
                                << QStringList{"Below range: 9 g.", "KES 125 set to 12 (pos 4) months."};
    QTest::newRow("2, KGS 125 points to the KGS 60")
        << ResultStatus::DemandBelowRange << LubricatorModel::KGS125 << SI
        << QStringList{"Below range: 9 g.", "Below 9 g, use the KGS 60."};
    QTest::newRow("3") << ResultStatus::NegativeInterval << LubricatorModel::KGS125 << SI
                       << QStringList{"Negative 1", "Negative 2", "Negative 3", "Negative 4"};
    QTest::newRow("4") << ResultStatus::ShortInterval << LubricatorModel::KGS125 << SI
                       << QStringList{"Short 4", "Short 5", "Short 6"};
    QTest::newRow("6, SI") << ResultStatus::RateAboveMaximum << LubricatorModel::KGS400 << SI
                           << QStringList{"Above 10 ml.", "Rate 2"};
    // The doubled dot appears because the unit text printed by %s ends in a dot and the note text
    // adds its own.
    QTest::newRow("6, Imperial") << ResultStatus::RateAboveMaximum << LubricatorModel::KGS400 << Imp
                                 << QStringList{"Above 0.35 fl oz..", "Rate 2"};
    QTest::newRow("7") << ResultStatus::RateNote << LubricatorModel::KGS400 << SI << QStringList{"Rate note"};
    // PowerSource is 0 in every row, so the cycle limit in this note is the battery one.
    QTest::newRow("8, battery") << ResultStatus::CycleTooLong << LubricatorModel::KGS1000 << SI
                                << QStringList{"Cycle over 9 min"};
}

void TestResults::statusNotes()
{
    QFETCH(ResultStatus, status);
    QFETCH(LubricatorModel, model);
    QFETCH(UnitSystem, units);
    QFETCH(QStringList, notes);
    CalcInput in;
    in.Lubricator = model;
    in.Units = units;
    // buildNotes reads only the model, units and power source of the input in these rows, so the
    // other fields are left at their defaults.
    in.PowerSource = 0;
    QCOMPARE(buildNotes(in, status, QLocale::c()), notes);
}

void TestResults::workedExampleThroughRecalculate()
{
    CalcInput in = workedExample();
    CalcResult r = recalculate(in);
    QCOMPARE(r.TfText, QStringLiteral("2800"));
    QCOMPARE(r.TfcorrText, QStringLiteral("2200"));
    QCOMPARE(r.GpText, QStringLiteral("41.0"));
    QCOMPARE(r.QfText, QStringLiteral("0.45"));
    // The hint is built from the unrounded rate: 0.447 × 7 = 3.129 gives 3.13, whereas the shown
    // 0.45 × 7 would give 3.15.
    QCOMPARE(r.QfHint, QStringLiteral("3.13 g/week = 13.42 g/month"));
    QCOMPARE(r.Dial.Text, QStringLiteral("4"));
    QCOMPARE(r.Status, ResultStatus::Normal);
    QVERIFY(r.Notes.isEmpty());

    in.Units = UnitSystem::Imperial;
    r = recalculate(in);
    // 41.0 g becomes 1.5 oz; the hint keeps two decimals in both systems.
    QCOMPARE(r.GpText, QStringLiteral("1.5"));
    QCOMPARE(r.QfText, QStringLiteral("0.02"));
    QCOMPARE(r.QfHint, QStringLiteral("0.11 oz/week = 0.49 oz/month"));

    // Decimal separators follow the locale, and numbers never carry group separators.
    in.Units = UnitSystem::SI;
    // r is passed back in without being reset, so this also checks that a full recalculation
    // replaces the earlier texts.
    recalculate(in, true, r, QLocale(QLocale::German));
    QCOMPARE(r.GpText, QStringLiteral("41,0"));
    // 2800 stays without a group separator even where the German locale would write 2.800.
    QCOMPARE(r.TfText, QStringLiteral("2800"));

    in.Lubricator = LubricatorModel::KES125;
    r = recalculate(in);
    // This is the same dial as the kesDial row for 0.447 g/day on this model, reached here through
    // the full calculation.
    QCOMPARE(r.Dial.Text, QStringLiteral("3=9M"));
    QCOMPARE(r.Dial.Picture, 24);
    in.Lubricator = LubricatorModel::KES250;
    r = recalculate(in);
    QCOMPARE(r.Dial.Text, QStringLiteral("--"));
    QCOMPARE(r.Dial.Picture, 31);
    // The larger model cannot run this slowly, so the status changes and the dial shows "--" with
    // picture 31.
    QCOMPARE(r.Status, ResultStatus::DemandBelowRange);

    // The KGS 1000 builds its times from the pause of 9.79 h: one stroke is pause enough.
    in.Lubricator = LubricatorModel::KGS1000;
    // PowerSource 1 is AC, so one stroke covers the pause and tPa is the pause itself, 9.79 h
    // rounded to 9.8.
    in.PowerSource = 1;
    r = recalculate(in);
    QCOMPARE(r.Dial.Text, QStringLiteral("tCo=1.0 min|tPa=9.8 hs"));
    QCOMPARE(r.Status, ResultStatus::Normal);
    in.Lubricator = LubricatorModel::KGS400;
    r = recalculate(in);
    // 0.447 g/day is about 0.497 ml, which shows as 0.50 ml/day; RateNote adds its single note.
    QCOMPARE(r.Dial.Text, QStringLiteral("Feed rate:|0.50 ml/day"));
    QCOMPARE(r.Notes, QStringList{QStringLiteral("Rate note")});
}

void TestResults::speedAndAmbientNotes()
{
    // The notes list is empty before the speed note, so no blank line precedes it.
    CalcInput in = workedExample();
    in.Lubricator = LubricatorModel::KES125;
    // Ambient 0 and Speed 80 each add a note. With false, only the notes are rebuilt, and the " "
    // entry separates the two.
    in.Ambient = 0;
    in.Speed = 80;
    CalcResult r;
    recalculate(in, false, r, QLocale::c());
    QCOMPARE(r.Notes, (QStringList{"Speed under 100 rpm", " ", "Ambient below -10°C"}));

    in.Units = UnitSystem::Imperial;
    in.Speed = 1500;
    // At 1500 rpm the speed note is gone, and the ambient note stands alone with no separator
    // before it.
    r = recalculate(in);
    QCOMPARE(r.Notes, QStringList{"Ambient below 15°F"});

    // After status notes the ambient note is set apart by a blank line.
    in.Lubricator = LubricatorModel::KES250;
    r = recalculate(in);
    QCOMPARE(r.Status, ResultStatus::DemandBelowRange);
    // The second-to-last entry is the blank separator between the status notes and the ambient
    // note.
    QCOMPARE(r.Notes.at(r.Notes.size() - 2), QStringLiteral(" "));
    QCOMPARE(r.Notes.last(), QStringLiteral("Ambient below 15°F"));
}

void TestResults::failureResult()
{
    CalcInput in = workedExample();
    // Zero width gives the division by zero, and Speed 50 is there to check that LowSpeed is still
    // set on failure.
    in.B_mm = 0;
    in.Speed = 50;
    in.Lubricator = LubricatorModel::KGS1000;
    // A successful result fills r first, so the checks below show that a failure replaces every
    // text with "0" and clears the dial text, not just leaves old values in place.
    CalcResult r = recalculate(workedExample()); // a result with values to be replaced
    recalculate(in, true, r, QLocale::c());
    QCOMPARE(r.Status, ResultStatus::CalcFailed);
    QCOMPARE(r.Notes, (QStringList{"Calculation failed", "Floating point division by zero"}));
    for (const QString &text : {r.TfText, r.TfcorrText, r.GpText, r.QfText})
        QCOMPARE(text, QStringLiteral("0"));
    QVERIFY(r.Dial.Text.isEmpty());
    QCOMPARE(r.PauseHours, 0.0);
    // LowSpeed comes from the speed alone and survives a failed calculation.
    QVERIFY(r.LowSpeed);
}

void TestResults::misfittingLanguageTextFails()
{
    StringTable table;
    QByteArray bytes = kLanguage;
    // The placeholder now expects a string while the engine passes a number for it, which
    // buildNotes must detect and report by key.
    bytes.replace("strNote8_1=Cycle over %d min", "strNote8_1=Cycle over %s min");
    table.loadBytes(bytes);
    setStringTable(&table);
    CalcResult r;
    try {
        r.Notes = buildNotes(CalcInput{}, ResultStatus::CycleTooLong, QLocale::c());
        QFAIL("a text placeholder given a number must fail");
    } catch (const NoteTextError &error) {
        QVERIFY2(error.message().contains(QStringLiteral("strNote8_1")), qPrintable(error.message()));
    }
    setStringTable(m_table.get());
}

// Found by the fuzz target: sizes and indices no control allows made an interval too large for a
// whole number. Such a result is the failure result, never a wrapped-round number.
void TestResults::intervalBeyond64Bits()
{
    CalcInput in;
    // These values cannot be set through the controls. The bore near the smallest double and the
    // negative dimensions drive the interval beyond what a 64-bit whole number holds.
    in.Bore_mm = 8.8267679111350601e-285;
    in.D_mm = -131072.62110321395;
    in.B_mm = -100;
    for (int *index :
         {&in.Type, &in.Grease, &in.PowerSource, &in.Outlets, &in.Speed, &in.BrgOpTemp, &in.ContMoist,
          &in.Load, &in.ShockLoad, &in.Ambient, &in.ShaftOrientation, &in.Replenishment, &in.RotOR})
        *index = std::numeric_limits<int>::min();
    // The lubricator is forced to a value no enumerator has, so the failure path must also handle
    // a model it does not know.
    in.Lubricator = static_cast<LubricatorModel>(std::numeric_limits<int>::min());
    in.OpHours = 0;
    const CalcResult r = recalculate(in);
    QCOMPARE(r.Status, ResultStatus::CalcFailed);
    // Only the first two notes are fixed here; further notes may follow them.
    QCOMPARE(r.Notes.mid(0, 2), (QStringList{"Calculation failed", "Invalid floating point operation"}));
    QCOMPARE(r.TfText, QStringLiteral("0"));
}

void TestResults::lowSpeedAndHiddenResults()
{
    CalcInput in = workedExample();
    in.Speed = 50;
    CalcResult r = recalculate(in);
    QVERIFY(r.LowSpeed);
    // The speed note is the last note, after any others the worked example produces.
    QCOMPARE(r.Notes.last(), QStringLiteral("Speed under 100 rpm"));

    in = workedExample();
    in.Method = CalcMethod::V2;
    in.Lubricator = LubricatorModel::KGS125;
    in.Bore_mm = 300;
    in.D_mm = 420;
    in.B_mm = 118;
    r = recalculate(in);
    QVERIFY(r.BoreWarning);
    QVERIFY(r.ResultsHidden);
    QCOMPARE(r.Dial.Text, QStringLiteral("--"));
    // With hidden results the KGS dial shows its crossed picture, and the status becomes
    // ShortInterval with its first note "Short 4".
    QCOMPARE(r.Dial.Picture, kKgsCrossedPicture);
    QCOMPARE(r.Status, ResultStatus::ShortInterval);
    QCOMPARE(r.Notes.first(), QStringLiteral("Short 4"));
    in.Bore_mm = 299;
    recalculate(in, true, r, QLocale::c());
    QVERIFY(!r.BoreWarning);
    QVERIFY(!r.ResultsHidden);
}

void TestResults::localeDigitsStayAscii_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<LubricatorModel>("model");
    const QLocale arabic(QLocale::Arabic, QLocale::Egypt);
    const QLocale persian(QLocale::Persian, QLocale::Iran);
    // Both locales have their own digits. The four models cover the four dial kinds: KGS position,
    // KES months, KGS 400 rate and KGS 1000 times.
    for (const auto &[name, locale] : {std::pair{"Arabic", arabic}, std::pair{"Persian", persian}}) {
        for (const LubricatorModel model : {LubricatorModel::KGS125, LubricatorModel::KES125,
                                            LubricatorModel::KGS400, LubricatorModel::KGS1000})
            QTest::addRow("%s, %s", name, qPrintable(modelName(model))) << locale << model;
    }
}

void TestResults::localeDigitsStayAscii()
{
    QFETCH(QLocale, locale);
    QFETCH(LubricatorModel, model);
    // With a locale that writes ASCII digits, the comparison below could not show any difference,
    // so such a row is refused.
    QVERIFY2(locale.zeroDigit() != u"0", "the locale must have digits of its own");
    CalcInput in = workedExample();
    in.Lubricator = model;
    // PowerSource 1 gives the KGS 1000 the AC times, as in the worked-example test.
    in.PowerSource = 1;
    const CalcResult c = recalculate(in);
    CalcResult r;
    recalculate(in, true, r, locale);
    // The same texts as with ASCII, only the decimal separator is the locale's.
    const auto separated = [&locale](QString text) { return text.replace(u'.', locale.decimalPoint()); };
    QCOMPARE(r.Dial.Text, separated(c.Dial.Text));
    // Tf and Tfcorr are whole numbers without a decimal part, so they must match the C texts
    // exactly.
    QCOMPARE(r.TfText, c.TfText);
    QCOMPARE(r.TfcorrText, c.TfcorrText);
    QCOMPARE(r.GpText, separated(c.GpText));
    QCOMPARE(r.QfText, separated(c.QfText));
    QCOMPARE(r.QfHint, separated(c.QfHint));
    // GpText always has a decimal in these rows; this confirms that the locale's separator was
    // really used and that the comparisons were not trivially equal.
    QVERIFY(r.GpText.contains(locale.decimalPoint()));
}

void TestResults::beforeActivationOnlyNotesChange()
{
    // Full results of the worked example, kept in before to show what the false call leaves
    // untouched.
    CalcResult r = recalculate(workedExample());
    const CalcResult before = r;
    CalcInput in = workedExample();
    in.Speed = 50;
    // With false, the notes and LowSpeed follow the new speed of 50, while the texts and dial keep
    // the earlier full results.
    recalculate(in, false, r, QLocale::c());
    QCOMPARE(r.Notes, QStringList{QStringLiteral("Speed under 100 rpm")});
    QCOMPARE(r.TfText, before.TfText);
    QCOMPARE(r.Dial.Text, before.Dial.Text);
    QVERIFY(r.LowSpeed);
}

// QTEST_GUILESS_MAIN runs all the private slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestResults)

#include "tst_results.moc"
