// The lubricator catalogue: the stored value of each model, what each kind of setting needs from its
// row, and the lists the two methods offer.
#include "engine/definitions.h"
#include "engine/lubricatorcatalogue.h"

#include <QtTest>

Q_DECLARE_METATYPE(LubricatorModel)
Q_DECLARE_METATYPE(SettingKind)

class TestLubricatorCatalogue : public QObject
{
    Q_OBJECT
private slots:
    void models_data();
    void models();
    void kindHasWhatItNeeds();
    void sharedDialPositions();
    void methodLists();
    void unknownModel();
};

void TestLubricatorCatalogue::models_data()
{
    // The value is stored in the register, the CSV files and on the command line: it never changes.
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("name");
    QTest::addColumn<SettingKind>("kind");
    QTest::addColumn<int>("picture");
    QTest::addColumn<bool>("inV2");
    QTest::newRow("KGS 60") << 0 << "KGS 60" << SettingKind::DialMonths << 15 << true;
    QTest::newRow("KGS 125") << 1 << "KGS 125" << SettingKind::DialMonths << 16 << true;
    QTest::newRow("KES 125") << 2 << "KES 125" << SettingKind::DialPosition << 32 << false;
    QTest::newRow("KES 250") << 3 << "KES 250" << SettingKind::DialPosition << 33 << false;
    QTest::newRow("KGS 400") << 4 << "KGS 400" << SettingKind::FeedRate << 19 << false;
    QTest::newRow("KGS 1000") << 5 << "KGS 1000" << SettingKind::PumpCycle << 20 << false;
}

void TestLubricatorCatalogue::models()
{
    QFETCH(int, value);
    QFETCH(QString, name);
    QFETCH(SettingKind, kind);
    QFETCH(int, picture);
    QFETCH(bool, inV2);
    const auto model = static_cast<LubricatorModel>(value);
    const Lubricator &row = lubricatorOf(model);
    QCOMPARE(row.model, model);
    QCOMPARE(modelName(model), name);
    QCOMPARE(row.setting, kind);
    QCOMPARE(row.picture, picture);
    QCOMPARE(offeredBy(row, CalcMethod::V2), inV2);
}

void TestLubricatorCatalogue::kindHasWhatItNeeds()
{
    for (const Lubricator &row : kLubricators) {
        const QByteArray name(row.name);
        QVERIFY2(row.picture > 0, name);
        switch (row.setting) {
        case SettingKind::DialMonths:
            // One rate row per month of the dial, and a scale that leaves some month on it.
            QVERIFY2(row.rates.size() == 12 && row.cutaway > 0, name);
            QVERIFY2(row.monthsScale > 0, name);
            break;
        case SettingKind::DialPosition:
            QVERIFY2(row.rates.size() == kDialPositionMonths.size() && row.cutaway > 0, name);
            QVERIFY2(row.rateScale > 0, name);
            break;
        case SettingKind::FeedRate:
            QVERIFY2(row.lowestRateMl > 0 && row.lowestRateMl < row.highestRateMl, name);
            break;
        case SettingKind::PumpCycle:
            QVERIFY2(!row.powerSources.empty(), name);
            break;
        }
        // Advice names other models, and only ones that exist.
        for (const auto &other : {row.advice.larger, row.advice.smaller})
            QVERIFY2(!other || (findLubricator(*other) != nullptr && *other != row.model), name);
        QVERIFY2(row.advice.smaller || row.advice.longestSetting != nullptr, name);
    }
}

void TestLubricatorCatalogue::sharedDialPositions()
{
    // The models on the shared dial take its ten positions between them, each position once.
    QList<int> positions;
    for (const Lubricator &row : kLubricators) {
        if (row.setting != SettingKind::DialPosition)
            continue;
        for (int i = 0; i < static_cast<int>(kDialPositionMonths.size()); ++i)
            positions << row.firstPosition + i;
    }
    std::sort(positions.begin(), positions.end());
    QCOMPARE(positions, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    QCOMPARE(dialPositionMonths(5), 1);
    QCOMPARE(dialPositionMonths(9), 12);
}

void TestLubricatorCatalogue::methodLists()
{
    QCOMPARE(lubricatorItems(CalcMethod::Standard),
             (QStringList{"KGS 60", "KGS 125", "KES 125", "KES 250", "KGS 400", "KGS 1000"}));
    QCOMPARE(lubricatorItems(CalcMethod::V2), (QStringList{"KGS 60", "KGS 125"}));
    QCOMPARE(lubricatorCount(CalcMethod::V2), 2);
}

void TestLubricatorCatalogue::unknownModel()
{
    // A value from a hand-edited file: named and set like a KGS 125, shown with the question mark.
    const auto unknown = static_cast<LubricatorModel>(kLubricatorCount);
    QVERIFY(findLubricator(unknown) == nullptr);
    QCOMPARE(modelName(unknown), QStringLiteral("KGS 125"));
    QCOMPARE(lubricatorOf(unknown).setting, SettingKind::DialMonths);
    QCOMPARE(lubricatorOf(unknown).picture, 99);
    QVERIFY(!greaseExcludesLubricator(kGreaseRobux, unknown));
}

QTEST_GUILESS_MAIN(TestLubricatorCatalogue)
#include "tst_lubricatorcatalogue.moc"
