// The register as CSV and back: every row checked, a bad row refuses the whole file.

#include "register/pointcsv.h"
#include "registerfixtures.h"
#include "testmain.h"

#include <QCoreApplication>
#include <QtTest>

class TestCsv : public QObject
{
    Q_OBJECT

private slots:
    void exportReadsBack()
    {
        LubricationPoint full = fullPoint(QStringLiteral("P-101 fan DE"));
        recalculatePoint(full, QDate(2024, 2, 29), QLocale::c());
        LubricationPoint plain = plainPoint(QStringLiteral("P-102"));
        recalculatePoint(plain, QDate(2023, 1, 31), QLocale::c());
        const QByteArray csv = pointsAsCsv({full, plain});
        QVERIFY(csv.startsWith("Tag,Area,Machine,Designation,Bore_mm,"));

        const CsvPoints read = pointsFromCsv(csv, QDate(2025, 1, 1), QLocale::c());
        QCOMPARE(read.errors, QStringList());
        QCOMPARE(read.points.size(), 2);
        full.history.clear(); // the history stays in the register
        QVERIFY(samePoint(read.points[0], full));
        QVERIFY(samePoint(read.points[1], plain));
        QCOMPARE(pointsAsCsv(read.points), csv);
    }

    // Spreadsheets and scheduled jobs find the columns by their names and places: these stay as they are.
    void keepsItsColumns()
    {
        QCOMPARE(
            pointsAsCsv({}),
            QByteArray("Tag,Area,Machine,Designation,Bore_mm,D_mm,B_mm,Type,Grease,Lubricator,PowerSource,"
                       "Outlets,Speed,OpHours,BrgOpTemp,ContMoist,Load,ShockLoad,Ambient,ShaftOrientation,"
                       "Replenishment,RotOR,Units,Method,Setting,FeedRate_ml_per_day,Cartridge_ml,SetDate,"
                       "RunningMonths,RunningDays,DueDate,Notes\n"));
    }

    void refusesBadRows_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QStringList>("errors");
        QTest::newRow("unknown column")
            << QByteArray("Tag,Colour\nP-1,red\n") << QStringList{"header: unknown column \"Colour\""};
        QTest::newRow("no tag column") << QByteArray("Area\nHall\n") << QStringList{"header: no Tag column"};
        QTest::newRow("every bad row listed")
            << QByteArray("Tag,Speed,SetDate,Units\n"
                          "P-1,1500,2024-02-29,SI\n"
                          ",1500,,\n"
                          "P-3,99999,2023-02-29,metric\n"
                          "p-1,100,,\n"
                          "P-5,100\n")
            << QStringList{
                   "row 3: no tag",
                   "row 4: Speed: 99999 is out of range; allowed are whole numbers from 0 to 10000; SetDate "
                   "is a date as YYYY-MM-DD, not \"2023-02-29\"; Units is SI or Imperial, not \"metric\"",
                   "row 5: the tag \"p-1\" is also in row 2", "row 6: 2 fields, the header has 4"};
        QTest::newRow("rules between inputs")
            << QByteArray("Tag,Grease,Lubricator\nP-1,4,5\n") << QStringList{"row 2: "};
        QTest::newRow("unclosed quote")
            << QByteArray("Tag,Notes\nP-1,\"open\n") << QStringList{"row 2: a quoted"};
    }

    void refusesBadRows()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QStringList, errors);
        const CsvPoints read = pointsFromCsv(csv, QDate(2025, 1, 1), QLocale::c());
        QVERIFY(read.points.isEmpty());
        QCOMPARE(read.errors.size(), errors.size());
        for (qsizetype i = 0; i < errors.size(); ++i)
            QVERIFY2(read.errors[i].startsWith(errors[i]), qPrintable(read.errors[i]));
    }

    void readsWhatASpreadsheetWrites()
    {
        // A byte-order mark, CR LF, quoted fields with commas, quotes and line breaks, columns in any order.
        const QByteArray csv = "\xEF\xBB\xBFnotes,TAG,area,Lubricator,bore_mm,D_mm,B_mm,Speed\r\n"
                               "\"two\nlines, \"\"quoted\"\"\",P-7,\"Hall 1, east\",1,60,110,22,3000\r\n";
        const CsvPoints read = pointsFromCsv(csv, QDate(2025, 1, 31), QLocale::c());
        QCOMPARE(read.errors, QStringList());
        QCOMPARE(read.points.size(), 1);
        const LubricationPoint &p = read.points[0];
        QCOMPARE(p.tag, QStringLiteral("P-7"));
        QCOMPARE(p.area, QStringLiteral("Hall 1, east"));
        QCOMPARE(p.notes, QStringLiteral("two\nlines, \"quoted\""));
        QCOMPARE(p.setDate, QDate(2025, 1, 31)); // none given: today
        QCOMPARE(p.running.months, 4);
        QCOMPARE(p.dueDate, dueDateOf(p.setDate, p.running));
    }
};

RELUBRA_TEST_MAIN(QCoreApplication, TestCsv)
#include "tst_csv.moc"
