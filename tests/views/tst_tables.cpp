// The tables behind the explanatory tabs, without a window: the rate grid as text, the KES labels,
// the look of each cell and the extent of the condition catalogue.
#include "views/conditioncatalogue.h"
#include "views/ratetables.h"

#include <QtTest>

// Lets addColumn and QFETCH carry these two enum types.
Q_DECLARE_METATYPE(RateCellLook)
Q_DECLARE_METATYPE(LubricatorModel)

class TestViews : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void kesLabels_data();
    void kesLabels();
    void gridFollowsLocale();
    void gridText();
    void sheets();
    void cellLook_data();
    void cellLook();
    void alignment_data();
    void alignment();
    void catalogueExtent();
};

void TestViews::initTestCase()
{
    // These labels head the mass columns that gridFollowsLocale checks for "g/" and "oz/".
    setMassUnitLabel(UnitSystem::SI, QStringLiteral("g"));
    setMassUnitLabel(UnitSystem::Imperial, QStringLiteral("oz"));
}

void TestViews::kesLabels_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("months");
    QTest::addColumn<QString>("label");
    // Positions 0 to 4 are labelled KES125 and 5 to 9 KES250. Months are right-aligned to two
    // characters, so 1 gives " 1M" and 12 gives "12M", and position 5 starts again at 1 month.
    QTest::newRow("KES 125 first") << 0 << 1 << "KES125: 0/ 1M";
    QTest::newRow("KES 125 one digit") << 3 << 9 << "KES125: 3/ 9M";
    QTest::newRow("KES 125 last") << 4 << 12 << "KES125: 4/12M";
    QTest::newRow("KES 250 first") << 5 << 1 << "KES250: 5/ 1M";
    QTest::newRow("KES 250 second") << 6 << 3 << "KES250: 6/ 3M";
    QTest::newRow("KES 250 last") << 9 << 12 << "KES250: 9/12M";
}

void TestViews::kesLabels()
{
    QFETCH(int, position);
    QFETCH(int, months);
    QFETCH(QString, label);
    QCOMPARE(dialPositionMonths(position), months);
    QCOMPARE(kesRowLabel(position), label);
}

void TestViews::gridFollowsLocale()
{
    // Numbers carry the user's decimal separator; the heading carries both unit systems.
    const QList<QStringList> grid = rateGrid(rateSheetOf(LubricatorModel::KES250), QLocale(QLocale::German));
    // A heading row plus one row for each of the ten positions.
    QCOMPARE(grid.size(), 11);
    QVERIFY(grid[0][1].startsWith("oz/") && grid[0][2].startsWith("oz/"));
    QVERIFY(grid[0][4].startsWith("g/") && grid[0][5].startsWith("g/"));
    // Column 3 is an empty spacer between the oz columns (1 and 2) and the g columns (4 and 5).
    QCOMPARE(grid[0][3], QString());
    // Row 2 holds position 1, so the row is the position plus one. The German locale writes the
    // decimal comma, as in 0,30.
    QCOMPARE(grid[2], (QStringList{"KES125: 1/ 3M", "0,30", "1,29", "", "8,4", "36,6"}));
    // Row 6 is position 5, the first KES250 row.
    QCOMPARE(grid[6], (QStringList{"KES250: 5/ 1M", "1,83", "7,94", "", "51,9", "225,0"}));
    // The KGS 60 sheet has 13 rows, heading included.
    QCOMPARE(rateGrid(rateSheetOf(LubricatorModel::KGS60), QLocale::c()).size(), 13);
    QCOMPARE(rateGrid(rateSheetCount(), QLocale::c()).size(), 1); // an unknown choice: the heading alone
}

void TestViews::gridText()
{
    // Cells are joined by tabs and every row ends with CR LF, the last one too. Empty cells stay
    // as empty fields between tabs.
    QCOMPARE(rateGridText({{"a", "b", ""}, {"1", "", "3"}}), "a\tb\t\r\n1\t\t3\r\n");
    // No rows give an empty string.
    QCOMPARE(rateGridText({}), QString());
}

void TestViews::sheets()
{
    // A sheet per cut-away: the two KES share theirs, the models without rates have none.
    QStringList items;
    QList<int> pictures;
    for (int sheet = 0; sheet < rateSheetCount(); ++sheet) {
        items << rateSheetItem(sheet);
        pictures << rateSheetPicture(sheet);
    }
    // Sheets number from 0; KES 125 and KES 250 share the third.
    QCOMPARE(items, (QStringList{"KGS 60", "KGS 125", "KES 125/250"}));
    QCOMPARE(pictures, (QList<int>{34, 35, 36}));
    QCOMPARE(rateHeadingName(rateSheetOf(LubricatorModel::KES125)), QStringLiteral("KES 125/KES 250"));
    // A model without rates maps to -1 rather than to a sheet.
    QCOMPARE(rateSheetOf(LubricatorModel::KGS400), -1);
}

void TestViews::cellLook_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("current");
    QTest::addColumn<RateCellLook>("look");
    // Row 0, column 0 and spacer column 3 are Fixed even in the current row. The current row is
    // otherwise Current, and other rows are Grey when odd and Plain when even.
    QTest::newRow("heading") << 0 << 2 << 1 << RateCellLook::Fixed;
    QTest::newRow("label column") << 3 << 0 << 3 << RateCellLook::Fixed;
    QTest::newRow("spacer in the current row") << 4 << 3 << 4 << RateCellLook::Fixed;
    QTest::newRow("spacer in an odd row") << 5 << 3 << 1 << RateCellLook::Fixed;
    QTest::newRow("current odd row") << 1 << 1 << 1 << RateCellLook::Current;
    QTest::newRow("current even row") << 2 << 5 << 2 << RateCellLook::Current;
    QTest::newRow("odd row") << 3 << 1 << 2 << RateCellLook::Grey;
    QTest::newRow("even row") << 4 << 2 << 1 << RateCellLook::Plain;
}

void TestViews::cellLook()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, current);
    QFETCH(RateCellLook, look);
    QCOMPARE(rateCellLookAt(row, column, current), look);
}

void TestViews::alignment_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<LubricatorModel>("model");
    QTest::addColumn<Qt::Alignment>("alignment");
    // KGS label and heading-label cells are right-aligned, its values and headings left. KES
    // labels are left-aligned, and the KES heading label and KGS 400 heading centred.
    QTest::newRow("KGS label") << 3 << 0 << LubricatorModel::KGS60 << Qt::Alignment(Qt::AlignRight);
    QTest::newRow("KGS heading label") << 0 << 0 << LubricatorModel::KGS125 << Qt::Alignment(Qt::AlignRight);
    QTest::newRow("KGS heading") << 0 << 2 << LubricatorModel::KGS125 << Qt::Alignment(Qt::AlignLeft);
    QTest::newRow("KGS value") << 5 << 4 << LubricatorModel::KGS60 << Qt::Alignment(Qt::AlignLeft);
    QTest::newRow("KES heading label")
        << 0 << 0 << LubricatorModel::KES125 << Qt::Alignment(Qt::AlignHCenter);
    QTest::newRow("KGS 400 heading") << 0 << 4 << LubricatorModel::KGS400 << Qt::Alignment(Qt::AlignHCenter);
    QTest::newRow("KES label") << 2 << 0 << LubricatorModel::KES250 << Qt::Alignment(Qt::AlignLeft);
}

void TestViews::alignment()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(LubricatorModel, model);
    QFETCH(Qt::Alignment, alignment);
    QCOMPARE(rateCellAlignment(row, column, model), alignment);
}

void TestViews::catalogueExtent()
{
    // As many settings as the input groups offer, and nothing for a combination outside them.
    const int counts[kConditionCount] = {3, 4, 2, 4, 2, 3, 2, 2};
    for (int condition = 0; condition < kConditionCount; ++condition) {
        QCOMPARE(conditionSettingCount(condition), counts[condition]);
        // The last setting, count - 1, has text; the count itself and -1 have none.
        QVERIFY(conditionCatalogueText(condition, counts[condition] - 1, UnitSystem::SI).has_value());
        QVERIFY(!conditionCatalogueText(condition, counts[condition], UnitSystem::SI).has_value());
        QVERIFY(!conditionCatalogueText(condition, -1, UnitSystem::SI).has_value());
    }
    // Conditions outside 0 to kConditionCount - 1 have no text.
    QVERIFY(!conditionCatalogueText(-1, 0, UnitSystem::SI).has_value());
    QVERIFY(!conditionCatalogueText(kConditionCount, 0, UnitSystem::SI).has_value());
}

QTEST_GUILESS_MAIN(TestViews)
#include "tst_tables.moc"
