/*
 * Data-driven Qt tests for the input catalogue: the kInputFields table that names, bounds and
 * defaults each CalcInput member and reads and writes it, the text parser setInputField, the
 * cross-field rules of applyInputRules, the outlet choices per power source and the grease and
 * lubricator exclusion. Inputs are filled only through catalogue entries, with inputWith turning
 * "name=value" pairs into a CalcInput, so an unknown name aborts the run. Each data function keys
 * its rows by data tag, and fields() looks the field up by that tag, so those tags must be field
 * names.
 */
#include "engine/inputcatalogue.h"

#include <QtTest>

// Registering the enums lets them be QTest data columns and be read back with QFETCH in rules()
// and greaseAndLubricator().
Q_DECLARE_METATYPE(CalcMethod)
Q_DECLARE_METATYPE(LubricatorModel)

namespace {

// "Name=value" pairs, as a command line or a CSV row would give them, applied through the catalogue.
CalcInput inputWith(const QStringList &fields, CalcMethod method = CalcMethod::Standard)
{
    // A default-constructed CalcInput holds each field's first-start value, so fields not named in
    // the pairs keep it.
    CalcInput in;
    in.Method = method;
    for (const QString &pair : fields) {
        // section(u'=', 0, 0) keeps the text before the first '='; section(u'=', 1) below keeps
        // everything after it, so a value holding another '=' reaches the parser whole.
        const InputField *field = findInputField(pair.section(u'=', 0, 0).toStdString());
        if (!field)
            qFatal("no input %s", qPrintable(pair));
        // An engaged optional is the refusal message; parsing_data shows its wording for
        // out-of-range and non-whole texts.
        if (const auto error = setInputField(in, *field, pair.section(u'=', 1).toStdString()))
            qFatal("%s", qPrintable(*error));
    }
    return in;
}

} // namespace

class TestInputCatalogue : public QObject
{
    Q_OBJECT
private slots:
    void fields_data();
    void fields();
    void parsing_data();
    void parsing();
    void rules_data();
    void rules();
    void outlets_data();
    void outlets();
    void greaseAndLubricator_data();
    void greaseAndLubricator();
    void lubricatorChoices();
};

// The names are the settings file's keys, the command line's options and the CSV's columns; the
// ranges are the window's; the first-start values are what a new user sees. None may drift.
void TestInputCatalogue::fields_data()
{
    QTest::addColumn<qint64>("min");
    QTest::addColumn<qint64>("max");
    QTest::addColumn<qint64>("firstStart");
    QTest::addColumn<bool>("stored");
    const struct
    {
        const char *name;
        qint64 min, max, firstStart;
        bool stored;
    } rows[] = {
        {"Bore_mm", 0, 10000, 100, true}, {"D_mm", 0, 10000, 180, true},
        {"B_mm", 0, 10000, 100, true},    {"Type", 0, 2, 1, true},
        {"Grease", 0, 6, 0, true},        {"Lubricator", 0, 5, 1, false},
        {"PowerSource", 0, 2, 1, true},   {"Outlets", 0, 5, 0, true},
        {"Speed", 0, 10000, 2000, true},  {"OpHours", 1, 24, 24, true},
        {"BrgOpTemp", 0, 3, 0, true},     {"ContMoist", 0, 2, 1, true},
        {"Load", 0, 3, 1, true},          {"ShockLoad", 0, 1, 1, true},
        {"Ambient", 0, 2, 1, true},       {"ShaftOrientation", 0, 1, 1, true},
        {"Replenishment", 0, 1, 1, true}, {"RotOR", 0, 1, 1, true},
    };
    // The table must match the catalogue entry for entry, so a field added to kInputFields without
    // a row here fails this count.
    QCOMPARE(std::size(rows), kInputFields.size());
    for (std::size_t i = 0; i < kInputFields.size(); ++i) {
        QCOMPARE(kInputFields[i].name, rows[i].name); // in CalcInput's order, the batch's columns
        // The data tag is the field's name, which fields() hands back to findInputField.
        QTest::newRow(rows[i].name) << rows[i].min << rows[i].max << rows[i].firstStart << rows[i].stored;
    }
}

void TestInputCatalogue::fields()
{
    QFETCH(qint64, min);
    QFETCH(qint64, max);
    QFETCH(qint64, firstStart);
    QFETCH(bool, stored);
    // currentDataTag() is the row name from fields_data, which is the field's name.
    const InputField *field = findInputField(QTest::currentDataTag());
    QVERIFY(field);
    QCOMPARE(field->min, min);
    QCOMPARE(field->max, max);
    QCOMPARE(field->stored, stored);
    QCOMPARE(firstStartValue(*field), firstStart); // CalcInput's default

    // The field reads and writes its own member and no other.
    for (const qint64 value : {min, max}) {
        CalcInput in;
        field->set(in, value);
        QCOMPARE(field->get(in), value);
        for (const InputField &other : kInputFields)
            if (&other != field)
                QCOMPARE(other.get(in), firstStartValue(other));
    }
}

void TestInputCatalogue::parsing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error"); // empty: taken
    QTest::newRow("lowest") << "OpHours"
                            << "1"
                            << "";
    QTest::newRow("highest") << "Bore_mm"
                             << "10000"
                             << "";
    // The name lookup ignores letter case: "rotor" finds RotOR.
    QTest::newRow("name in any letter case") << "rotor"
                                             << "0"
                                             << "";
    // Out-of-range and non-numeric texts get different messages, and both end with the field's
    // allowed range.
    QTest::newRow("below the range") << "OpHours"
                                     << "0"
                                     << "OpHours: 0 is out of range; allowed are whole numbers from 1 to 24";
    QTest::newRow("above the range")
        << "Speed"
        << "10001"
        << "Speed: 10001 is out of range; allowed are whole numbers from 0 to 10000";
    QTest::newRow("not whole")
        << "B_mm"
        << "46.5"
        << "B_mm: \"46.5\" is not a whole number; allowed are whole numbers from 0 to 10000";
    QTest::newRow("empty") << "Type"
                           << ""
                           << "Type: \"\" is not a whole number; allowed are whole numbers from 0 to 2";
    // A leading blank is refused, so the text is not trimmed before parsing.
    QTest::newRow("leading blank")
        << "Type"
        << " 1"
        << "Type: \" 1\" is not a whole number; allowed are whole numbers from 0 to 2";
    // The refused text is quoted verbatim in the message, so "%3" is not taken as a placeholder.
    QTest::newRow("a placeholder in the text stays as given")
        << "Load"
        << "%3"
        << "Load: \"%3\" is not a whole number; allowed are whole numbers from 0 to 3";
}

void TestInputCatalogue::parsing()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, error);
    const InputField *field = findInputField(name.toStdString());
    QVERIFY(field);
    CalcInput in;
    const auto refused = setInputField(in, *field, text.toStdString());
    QCOMPARE(refused.value_or(QString()), error);
    // On success the member holds the parsed number; on refusal it keeps its first-start value, so
    // a refused text leaves nothing written.
    QCOMPARE(field->get(in), error.isEmpty() ? text.toLongLong() : firstStartValue(*field));
}

void TestInputCatalogue::rules_data()
{
    QTest::addColumn<CalcMethod>("method");
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QStringList>("used");
    QTest::addColumn<QString>("error"); // empty: taken
    const CalcMethod standard = CalcMethod::Standard;
    const CalcMethod v2 = CalcMethod::V2;
    // Each row gives pairs set under a method, then lists the members to check after
    // applyInputRules: Type=0 with Replenishment=1 comes out with Replenishment=0.
    QTest::newRow("type 0 feeds from the side")
        << standard << QStringList{"Type=0", "Replenishment=1"} << QStringList{"Replenishment=0"} << "";
    QTest::newRow("type 2 keeps the groove")
        << standard << QStringList{"Type=2", "Replenishment=1"} << QStringList{"Replenishment=1"} << "";
    QTest::newRow("v2 fixes grease, shock load, groove and outer ring")
        << v2 << QStringList{"Grease=3", "ShockLoad=1", "Replenishment=1", "RotOR=1", "Load=2"}
        << QStringList{"Grease=0", "ShockLoad=0", "Replenishment=0", "RotOR=0", "Load=2"} << "";
    QTest::newRow("v2 takes the KGS 125")
        << v2 << QStringList{"Lubricator=1"} << QStringList{"Lubricator=1"} << "";
    // Where an error is expected, used is empty, so only the message is checked.
    QTest::newRow("v2 has no KES")
        << v2 << QStringList{"Lubricator=2"} << QStringList()
        << "Lubricator: 2 does not exist with the v2 method; allowed are whole numbers from 0 to 1";
    QTest::newRow("ROBUX with the KGS 1000")
        << standard << QStringList{"Grease=4", "Lubricator=5"} << QStringList()
        << "Grease 4 (ROBUX 2) cannot be used with Lubricator 5 (KGS 1000)";
    // With grease 4, the KGS 1000 is refused and the KGS 400 keeps it.
    QTest::newRow("ROBUX with the KGS 400")
        << standard << QStringList{"Grease=4", "Lubricator=4"} << QStringList{"Grease=4"} << "";
    // The battery offers four outlet choices, 0 to 3, so 4 is refused; DC offers six, so 5, the
    // Outlets field's maximum, is taken.
    QTest::newRow("battery, last outlet choice")
        << standard << QStringList{"Lubricator=5", "PowerSource=0", "Outlets=3"} << QStringList{"Outlets=3"}
        << "";
    QTest::newRow("battery, one outlet choice too many")
        << standard << QStringList{"Lubricator=5", "PowerSource=0", "Outlets=4"} << QStringList()
        << "Outlets: 4 is not an outlet choice of power source 0; allowed are whole numbers from 0 to 3";
    QTest::newRow("DC, last outlet choice")
        << standard << QStringList{"Lubricator=5", "PowerSource=2", "Outlets=5"} << QStringList{"Outlets=5"}
        << "";
    // With lubricator 1, an outlet choice past the battery's range passes unchanged.
    QTest::newRow("outlets matter only to the KGS 1000")
        << standard << QStringList{"Lubricator=1", "PowerSource=0", "Outlets=5"} << QStringList{"Outlets=5"}
        << "";
}

void TestInputCatalogue::rules()
{
    QFETCH(CalcMethod, method);
    QFETCH(QStringList, given);
    QFETCH(QStringList, used);
    QFETCH(QString, error);
    CalcInput in = inputWith(given, method);
    // The error text is compared first, then each member named in used is compared with the value
    // inputWith gives it, so Load stays 2 in the v2 row while the members that rule governs are
    // forced.
    QCOMPARE(applyInputRules(in).value_or(QString()), error);
    const CalcInput expected = inputWith(used, method);
    // Members not named in used are not checked, whatever the rules did to them.
    for (const QString &pair : used) {
        const InputField *field = findInputField(pair.section(u'=', 0, 0).toStdString());
        // field cannot be null here: inputWith already aborted on any unknown name in used.
        QCOMPARE(field->get(in), field->get(expected));
    }
}

void TestInputCatalogue::outlets_data()
{
    QTest::addColumn<int>("powerSource");
    QTest::addColumn<QList<int>>("outlets");
    // A choice is an index; outletNumber maps it to the number offered, e.g. battery choice 3
    // gives 12.
    QTest::newRow("battery") << 0 << QList<int>{6, 8, 10, 12};
    QTest::newRow("AC") << 1 << QList<int>{10, 12, 14, 16, 18, 20};
    QTest::newRow("DC") << 2 << QList<int>{10, 12, 14, 16, 18, 20};
}

void TestInputCatalogue::outlets()
{
    QFETCH(int, powerSource);
    QFETCH(QList<int>, outlets);
    QList<int> offered;
    for (int choice = 0; choice < outletCount(powerSource); ++choice)
        offered << outletNumber(powerSource, choice);
    QCOMPARE(offered, outlets);
    // Every choice must fit in the Outlets field's range 0 to max, so the six AC and DC choices
    // need a max of at least 5.
    QVERIFY(outletCount(powerSource) <= inputFieldOf<&CalcInput::Outlets>().max + 1);
}

void TestInputCatalogue::greaseAndLubricator_data()
{
    QTest::addColumn<int>("grease");
    QTest::addColumn<LubricatorModel>("model");
    QTest::addColumn<bool>("excluded");
    // Of these four pairs, only ROBUX with the KGS 1000 is excluded; grease 3 and 5 with the KGS
    // 1000 and ROBUX with the KGS 400 are allowed.
    QTest::newRow("ROBUX, KGS 1000") << kGreaseRobux << LubricatorModel::KGS1000 << true;
    QTest::newRow("ROBUX, KGS 400") << kGreaseRobux << LubricatorModel::KGS400 << false;
    QTest::newRow("grease 3, KGS 1000") << 3 << LubricatorModel::KGS1000 << false;
    QTest::newRow("grease 5, KGS 1000") << 5 << LubricatorModel::KGS1000 << false;
}

void TestInputCatalogue::greaseAndLubricator()
{
    QFETCH(int, grease);
    QFETCH(LubricatorModel, model);
    QFETCH(bool, excluded);
    QCOMPARE(greaseExcludesLubricator(grease, model), excluded);
}

void TestInputCatalogue::lubricatorChoices()
{
    // Standard offers as many models as the Lubricator field's range 0 to max holds; V2 offers
    // two, in line with the v2 rule that refuses Lubricator=2.
    QCOMPARE(lubricatorCount(CalcMethod::Standard), inputFieldOf<&CalcInput::Lubricator>().max + 1);
    QCOMPARE(lubricatorCount(CalcMethod::V2), 2); // the KGS 60 and the KGS 125
}

QTEST_GUILESS_MAIN(TestInputCatalogue)
#include "tst_inputcatalogue.moc"
