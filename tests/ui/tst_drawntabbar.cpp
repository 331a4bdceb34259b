// The tab bar draws each caption as the language file gives it, an empty one as empty.

#include "ui/drawntabbar.h"

#include <QtTest>

class TestDrawnTabBar : public QObject
{
    Q_OBJECT
private slots:
    void drawnText_data();
    void drawnText();
};

void TestDrawnTabBar::drawnText_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");
    QTest::newRow("caption") << 0 << QStringLiteral("Dial Setting");
    QTest::newRow("empty on purpose") << 1 << QString();
    QTest::newRow("no such tab") << 5 << QStringLiteral("5??");
}

void TestDrawnTabBar::drawnText()
{
    QFETCH(int, index);
    QFETCH(QString, expected);
    DrawnTabBar bar;
    bar.addTab(QStringLiteral("Dial Setting"));
    bar.addTab(QString());
    QCOMPARE(bar.drawnText(index), expected);
}

QTEST_MAIN(TestDrawnTabBar)

#include "tst_drawntabbar.moc"
