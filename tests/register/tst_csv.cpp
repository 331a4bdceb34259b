// The register as CSV and back: every row checked, a bad row refuses the whole file.

#include "register/pointcsv.h"
#include "registerfixtures.h"
#include "testmain.h"

#include <QCoreApplication>
#include <QtTest>

namespace {

// The columns every point needs, at their first-start values.
const QList<std::pair<QByteArray, QByteArray>> kNeeded{
    {"Bore_mm", "100"},     {"D_mm", "180"},     {"B_mm", "100"},      {"Type", "1"},
    {"Grease", "0"},        {"Lubricator", "1"}, {"PowerSource", "1"}, {"Outlets", "0"},
    {"Speed", "2000"},      {"OpHours", "24"},   {"BrgOpTemp", "0"},   {"ContMoist", "1"},
    {"Load", "1"},          {"ShockLoad", "1"},  {"Ambient", "1"},     {"ShaftOrientation", "1"},
    {"Replenishment", "1"}, {"RotOR", "1"},      {"Units", "SI"},      {"Method", "standard"}};

// A file of header and rows (one line each) with the needed columns that header does not name put
// first.
QByteArray withNeeded(const QByteArray &header, const QList<QByteArray> &rows, char separator = ',')
{
    // The header is lowercased before the check, so a header that writes "TAG" or "bore_mm" still
    // counts as naming that column.
    const QList<QByteArray> names = header.toLower().split(separator);
    QByteArray names0, values0;
    // Each needed column the header lacks is put in front with its value. For
    // "Tag,Speed,SetDate,Units", the two named needed columns are skipped and the other 18 added,
    // which gives the 22-column header in the "every bad row listed" row.
    for (const auto &[name, value] : kNeeded) {
        if (!names.contains(name.toLower())) {
            names0 += name + separator;
            values0 += value + separator;
        }
    }
    // names0 ends in a separator, so the header follows it directly; each row gets values0 in the
    // same way.
    QByteArray csv = names0 + header + '\n';
    for (const QByteArray &row : rows)
        csv += values0 + row + '\n';
    return csv;
}

} // namespace

class TestCsv : public QObject
{
    Q_OBJECT

private slots:
    void exportReadsBack()
    {
        LubricationPoint full = fullPoint(QStringLiteral("P-101 fan DE"));
        // recalculatePoint fills the setting, shots and running time from the inputs, so the
        // exported values are the ones a recalculation on import would also give.
        recalculatePoint(full, QDate(2024, 2, 29), QLocale::c());
        LubricationPoint plain = plainPoint(QStringLiteral("P-102"));
        recalculatePoint(plain, QDate(2023, 1, 31), QLocale::c());
        // A plain point with a gun output becomes a gun point once recalculated, which the
        // following check confirms through shots and days.
        LubricationPoint gun = plainPoint(QStringLiteral("P-103 crusher"));
        gun.gunGramsPerStroke = 1.35;
        recalculatePoint(gun, QDate(2024, 5, 6), QLocale::c());
        QVERIFY(gun.shots > 0 && gun.running.days > 0);
        const QByteArray csv = pointsAsCsv({full, plain, gun});
        QVERIFY(csv.startsWith("Tag,Area,Machine,Designation,Bore_mm,"));

        const CsvPoints read = pointsFromCsv(csv, QDate(2025, 1, 1), QLocale::c());
        QCOMPARE(read.errors, QStringList());
        QCOMPARE(read.points.size(), 3);
        // The history is not exported, so the expected point drops it before comparing.
        full.history.clear(); // the history stays in the register
        QVERIFY(samePoint(read.points[0], full));
        QVERIFY(samePoint(read.points[1], plain));
        QVERIFY(samePoint(read.points[2], gun));
        // Writing what was read must give the same bytes, which checks formatting as well as
        // values.
        QCOMPARE(pointsAsCsv(read.points), csv);
    }

    // Spreadsheets and scheduled jobs find the columns by their names and places: these stay as they are.
    void keepsItsColumns()
    {
        // With no points, only the header line is written.
        QCOMPARE(
            pointsAsCsv({}),
            QByteArray("Tag,Area,Machine,Designation,Bore_mm,D_mm,B_mm,Type,Grease,Lubricator,PowerSource,"
                       "Outlets,Speed,OpHours,BrgOpTemp,ContMoist,Load,ShockLoad,Ambient,ShaftOrientation,"
                       "Replenishment,RotOR,Units,Method,Setting,FeedRate_ml_per_day,Cartridge_ml,SetDate,"
                       "RunningMonths,RunningDays,DueDate,Notes,Gun_g_per_stroke,Shots\n"));
    }

    void refusesBadRows_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QStringList>("errors");
        // Each expected error is a prefix of the reported one (see startsWith in refusesBadRows).
        // Row numbers count the header as row 1, so the first data row is row 2.
        QTest::newRow("unknown column")
            << QByteArray("Tag,Colour\nP-1,red\n") << QStringList{"header: unknown column \"Colour\""};
        QTest::newRow("no tag column")
            << withNeeded("Area", {"Hall"})
            << QStringList{"header: a point needs the columns Tag, which the file does not have"};
        // Found in use: the columns a file left out took first-start values, and the point was reset.
        QTest::newRow("only Tag and Speed")
            << QByteArray("Tag,Speed\nP-012,600\n")
            << QStringList{
                   "header: a point needs the columns Bore_mm, D_mm, B_mm, Type, Grease, Lubricator, "
                   "PowerSource, Outlets, OpHours, BrgOpTemp, ContMoist, Load, ShockLoad, Ambient, "
                   "ShaftOrientation, Replenishment, RotOR, Units, Method, which the file does not have"};
        // Row 2 is valid, yet because the other rows fail no point is imported. Every failing row
        // is reported, and all faults of row 4 share one message. Row 6 gives 18 added values plus
        // "P-5,100", which makes 20 fields.
        QTest::newRow("every bad row listed")
            << withNeeded("Tag,Speed,SetDate,Units",
                          {"P-1,1500,2024-02-29,SI", ",1500,,SI", "P-3,99999,2023-02-29,metric",
                           "p-1,100,,SI", "P-5,100"})
            << QStringList{
                   "row 3: no tag",
                   "row 4: Speed: 99999 is out of range; allowed are whole numbers from 0 to 10000; SetDate "
                   "is a date as YYYY-MM-DD or DD.MM.YYYY, not \"2023-02-29\"; Units is SI or Imperial, not "
                   "\"metric\"",
                   "row 5: the tag \"p-1\" is also in row 2", "row 6: 20 fields, the header has 22"};
        // Only "row 2: " is fixed here; the wording of the broken rule between grease and
        // lubricator is left open.
        QTest::newRow("rules between inputs")
            << withNeeded("Tag,Grease,Lubricator", {"P-1,4,5"}) << QStringList{"row 2: "};
        QTest::newRow("unclosed quote")
            << withNeeded("Tag,Notes", {"P-1,\"open"}) << QStringList{"row 2: a quoted"};
        // Found in use: cut to 65,536 bytes and stored without a word.
        QTest::newRow("note longer than the reader holds")
            << withNeeded("Tag,Notes", {"P-1," + QByteArray(70003, 'n')})
            << QStringList{"row 2: Notes is longer than 16000 characters"};
        QTest::newRow("tag longer than the Add dialog takes")
            << withNeeded("Tag", {QByteArray(201, 't')})
            << QStringList{"row 2: Tag is longer than 200 characters"};
        // 200 characters plus one emoji make 201. The 199 'T' plus emoji of longestTextsReadBack
        // passes, so an emoji counts as one character, not two UTF-16 units.
        QTest::newRow("tag of 200 characters and an emoji")
            << withNeeded("Tag", {QByteArray(200, 't') + "😀"})
            << QStringList{"row 2: Tag is longer than 200 characters"};
        // 0xD6 alone is not valid UTF-8, so the row is refused with the byte named instead of
        // being read in another encoding.
        QTest::newRow("Windows-1252 text")
            << withNeeded("Tag,Notes", {"P-1,ok", "P-2,\xD6lwanne"})
            << QStringList{"row 3: the file is not UTF-8 text (byte 0xd6); save it from the spreadsheet as "
                           "\"CSV UTF-8\" and import that file"};
        QTest::newRow("a spreadsheet's day zero")
            << withNeeded("Tag,SetDate", {"P-1,1899-12-30"})
            << QStringList{"row 2: SetDate 1899-12-30 is not from 1990 to 2035-01-01"};
        // One day past the latest allowed set date of 2035-01-01.
        QTest::newRow("a set date past ten years")
            << withNeeded("Tag,SetDate", {"P-1,2035-01-02"}) << QStringList{"row 2: SetDate 2035-01-02"};
        // The bearing size comes from the needed-column values (100 x 180 x 100), which this
        // designation does not fit.
        QTest::newRow("a designation of another bearing")
            << withNeeded("Tag,Designation", {"P-1,6205-2RS1/C3"})
            << QStringList{
                   "row 2: the designation \"6205-2RS1/C3\" does not fit the bearing 100 x 180 x 100 mm"};
        // A gun is weighed: no output, or one that is no gun's, stands in for it.
        QTest::newRow("a gun's output of zero")
            << withNeeded("Tag,Gun_g_per_stroke", {"P-1,0"})
            << QStringList{"row 2: Gun_g_per_stroke is a grease gun's output in g per stroke from 0.05 to "
                           "20, not \"0\""};
        QTest::newRow("a gun's output below zero")
            << withNeeded("Tag,Gun_g_per_stroke", {"P-1,1.5", "P-2,-1.5"})
            << QStringList{"row 3: Gun_g_per_stroke is a grease gun's output in g per stroke from 0.05 to "
                           "20, not \"-1.5\""};
        QTest::newRow("a gun's output that is no number")
            << withNeeded("Tag,Gun_g_per_stroke", {"P-1,1.5 g"})
            << QStringList{"row 2: Gun_g_per_stroke is a grease gun's output in g per stroke from 0.05 to "
                           "20, not \"1.5 g\""};
        QTest::newRow("a gun's output in ounces a pound")
            << withNeeded("Tag,Gun_g_per_stroke", {"P-1,453.6"})
            << QStringList{"row 2: Gun_g_per_stroke is a grease gun's output"};
        // Found in use: a millionth of a gram was taken, and read "6000000 × 0 g = 6 g".
        QTest::newRow("a gun's output of a millionth of a gram")
            << withNeeded("Tag,Gun_g_per_stroke", {"P-1,0.05", "P-2,0.000001"})
            << QStringList{
                   "row 3: Gun_g_per_stroke is a grease gun's output in g per stroke from 0.05 to 20, "
                   "not \"0.000001\""};
        // 20 is accepted and 20.5 refused, so the upper limit includes 20 itself.
        QTest::newRow("a gun's output just above the most")
            << withNeeded("Tag,Gun_g_per_stroke", {"P-1,20", "P-2,20.5"})
            << QStringList{
                   "row 3: Gun_g_per_stroke is a grease gun's output in g per stroke from 0.05 to 20, "
                   "not \"20.5\""};
    }

    void refusesBadRows()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QStringList, errors);
        const CsvPoints read = pointsFromCsv(csv, QDate(2025, 1, 1), QLocale::c());
        // Any error means no points at all, not the valid rows without the bad ones.
        QVERIFY(read.points.isEmpty());
        QCOMPARE(read.errors.size(), errors.size());
        for (qsizetype i = 0; i < errors.size(); ++i)
            QVERIFY2(read.errors[i].startsWith(errors[i]), qPrintable(read.errors[i]));
    }

    void readsWhatASpreadsheetWrites()
    {
        // A byte-order mark, CR LF, quoted fields with commas, quotes and line breaks, columns in any order.
        QByteArray csv =
            "\xEF\xBB\xBF" + withNeeded("notes,TAG,area,Lubricator,bore_mm,D_mm,B_mm,Speed",
                                        {"\"two\nlines, \"\"quoted\"\"\",P-7,\"Hall 1, east\",1,60,110,22,"
                                         "3000"});
        // Every line ends in CR LF, as a spreadsheet writes it. The next replace turns the break
        // inside the quoted note back into a bare LF, so the note reads back with "\n".
        csv.replace('\n', "\r\n");
        csv.replace("two\r\nlines", "two\nlines");
        const CsvPoints read = pointsFromCsv(csv, QDate(2025, 1, 31), QLocale::c());
        QCOMPARE(read.errors, QStringList());
        QCOMPARE(read.points.size(), 1);
        const LubricationPoint &p = read.points[0];
        QCOMPARE(p.tag, QStringLiteral("P-7"));
        QCOMPARE(p.area, QStringLiteral("Hall 1, east"));
        QCOMPARE(p.notes, QStringLiteral("two\nlines, \"quoted\""));
        // A new point with no SetDate column takes the date passed in as today.
        QCOMPARE(p.setDate, QDate(2025, 1, 31)); // none given: today
        QVERIFY(!isGunPoint(p));                 // a file from before gun points
        // The running months come from recalculating the row, not from the file, and the due date
        // follows from them.
        QCOMPARE(p.running.months, 4);
        QCOMPARE(p.dueDate, dueDateOf(p.setDate, p.running));
    }

    // A German or French spreadsheet's CSV: semicolons between the fields, a decimal comma.
    void readsSemicolonsAndDecimalCommas()
    {
        const QByteArray csv =
            withNeeded("Tag;Lubricator;Cartridge_ml;Notes", {"P-8;4;250,5;Lager, Antriebsseite"}, ';');
        const CsvPoints read = pointsFromCsv(csv, QDate(2025, 1, 31), QLocale::c());
        QCOMPARE(read.errors, QStringList());
        QCOMPARE(read.points.size(), 1);
        QCOMPARE(read.points[0].cartridgeMl.value_or(0), 250.5);
        QCOMPARE(read.points[0].notes, QStringLiteral("Lager, Antriebsseite"));
        const CsvPoints gun = pointsFromCsv(withNeeded("Tag;Gun_g_per_stroke", {"G-8;1,35"}, ';'),
                                            QDate(2025, 1, 31), QLocale::c());
        QCOMPARE(gun.errors, QStringList());
        QCOMPARE(gun.points.value(0).gunGramsPerStroke.value_or(0), 1.35);
    }

    // A stored gun point stays one through a file that has no column for it (an older export), and
    // becomes a lubricator point where the column is there and empty.
    void updatesAStoredGunPoint_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<std::optional<double>>("gramsPerStroke");
        QTest::newRow("no gun column") << withNeeded("Tag,Speed", {"G-1,600"}) << std::optional<double>(1.35);
        QTest::newRow("another gun") << withNeeded("Tag,Gun_g_per_stroke", {"G-1,2"})
                                     << std::optional<double>(2);
        QTest::newRow("a lubricator now")
            << withNeeded("Tag,Gun_g_per_stroke", {"G-1,"}) << std::optional<double>();
    }

    void updatesAStoredGunPoint()
    {
        QFETCH(QByteArray, csv);
        QFETCH(std::optional<double>, gramsPerStroke);
        // The fourth argument holds the stored points, and the row's tag G-1 matches the stored
        // gun point, so its fields fill what the file leaves out.
        const CsvPoints read =
            pointsFromCsv(csv, QDate(2025, 1, 31), QLocale::c(), {gunPoint(QStringLiteral("G-1"))});
        QCOMPARE(read.errors, QStringList());
        QCOMPARE(read.points.size(), 1);
        const LubricationPoint &p = read.points[0];
        QCOMPARE(p.gunGramsPerStroke, gramsPerStroke);
        // Shots and the " g = " form of the setting appear exactly when the point is still a gun
        // point.
        QCOMPARE(p.shots > 0, gramsPerStroke.has_value());
        QCOMPARE(p.setting.contains(QStringLiteral(" g = ")), gramsPerStroke.has_value());
    }

    // A register from before the outputs were held to a range keeps its gun's output: its export imports
    // back, the output shown with the places it needs; a new point is held to the range.
    void keepsAGunOutputFromBefore()
    {
        LubricationPoint before = gunPoint(QStringLiteral("G-1"));
        // An output below today's 0.05 limit, as a register from before the limit may hold.
        before.gunGramsPerStroke = 0.000001;
        const CsvPoints read = pointsFromCsv(withNeeded("Tag,Gun_g_per_stroke", {"G-1,1e-06"}),
                                             QDate(2025, 1, 31), QLocale::c(), {before});
        QCOMPARE(read.errors, QStringList());
        // The stored point keeps its old output, and its setting prints all six decimals instead
        // of rounding to 0.
        QCOMPARE(read.points.value(0).gunGramsPerStroke, std::optional<double>(0.000001));
        QVERIFY2(read.points.value(0).setting.contains(QStringLiteral(" × 0.000001 g = ")),
                 qPrintable(read.points.value(0).setting));
        const CsvPoints added = pointsFromCsv(withNeeded("Tag,Gun_g_per_stroke", {"G-2,1e-06"}),
                                              QDate(2025, 1, 31), QLocale::c(), {before});
        // The same value under a new tag, G-2, has no stored point to keep it, and is refused.
        QCOMPARE(added.errors.size(), 1);
    }

    // A stored point keeps what the file has no column for, and its set date unless the row gives one;
    // a designation the new dimensions no longer fit goes, as in the main window.
    void updatesAStoredPoint_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QDate>("setDate");
        QTest::addColumn<QString>("area");
        QTest::addColumn<std::optional<QString>>("designation");
        const std::optional<QString> kept = QStringLiteral("22220 E");
        // B_mm 46 keeps the stored bearing 100 x 180 x 46 mm (Bore and D come from the needed
        // columns), so the designation stays.
        QTest::newRow("columns left out") << withNeeded("Tag,Speed,B_mm", {"P-101,600,46"})
                                          << QDate(2024, 2, 29) << "Hall 2, north" << kept;
        // The lowercase tag still matches P-101. An empty SetDate keeps the stored date, while an
        // empty Area clears the stored area.
        QTest::newRow("empty set date") << withNeeded("tag,Speed,SetDate,Area,B_mm", {"p-101,600,,,46"})
                                        << QDate(2024, 2, 29) << "" << kept;
        QTest::newRow("set date given") << withNeeded("Tag,SetDate,B_mm", {"P-101,2025-01-02,46"})
                                        << QDate(2025, 1, 2) << "Hall 2, north" << kept;
        // DD.MM.YYYY is read as well as YYYY-MM-DD.
        QTest::newRow("set date as a spreadsheet writes it")
            << withNeeded("Tag,SetDate,B_mm", {"P-101,31.01.2025,46"}) << QDate(2025, 1, 31)
            << "Hall 2, north" << kept;
        // B_mm 60 no longer fits 22220 E, so the designation is dropped.
        QTest::newRow("other dimensions") << withNeeded("Tag,B_mm", {"P-101,60"}) << QDate(2024, 2, 29)
                                          << "Hall 2, north" << std::optional<QString>();
    }

    void updatesAStoredPoint()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QDate, setDate);
        QFETCH(QString, area);
        QFETCH(std::optional<QString>, designation);
        LubricationPoint stored = fullPoint(QStringLiteral("P-101"));
        const CsvPoints read = pointsFromCsv(csv, QDate(2025, 1, 31), QLocale::c(), {stored});
        QCOMPARE(read.errors, QStringList());
        QCOMPARE(read.points.size(), 1);
        const LubricationPoint &p = read.points[0];
        // A stored point keeps its own set date when the row gives none, unlike a new point, which
        // takes today (2025-01-31 here).
        QCOMPARE(p.setDate, setDate);
        QCOMPARE(p.area, area);
        QCOMPARE(p.machine, stored.machine);
        QCOMPARE(p.notes, stored.notes);
        QCOMPARE(p.designation, designation);
    }

    // Whatever the program writes, it reads back as it was, limits included.
    void longestTextsReadBack()
    {
        // Each text is at its limit: 199 'T' plus an emoji make 200 characters, the area 200 and
        // the notes 16000, all accepted and written back the same.
        LubricationPoint p = fullPoint(QString(199, u'T') + QStringLiteral("😀"));
        p.area = QString(200, u'ä');
        p.notes = QString(16000, u'轴');
        recalculatePoint(p, p.setDate, QLocale::c());
        const QByteArray csv = pointsAsCsv({p});
        const CsvPoints read = pointsFromCsv(csv, QDate(2025, 1, 1), QLocale::c());
        QCOMPARE(read.errors, QStringList());
        QCOMPARE(pointsAsCsv(read.points), csv);
    }
};

RELUBRA_TEST_MAIN(QCoreApplication, TestCsv)
#include "tst_csv.moc"
