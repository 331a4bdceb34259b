/*
 * Checks, as a GUI-less Qt test, that ModelName gives "KGS 60" for LubricatorModel::KGS60.
 */
#include <QtTest>

#include "rlCalc.h"

class TestEngine : public QObject
{
    Q_OBJECT
private slots:
    void placeholder() { QCOMPARE(ModelName(LubricatorModel::KGS60), QStringLiteral("KGS 60")); }
};

QTEST_GUILESS_MAIN(TestEngine)
#include "tst_engine.moc"
