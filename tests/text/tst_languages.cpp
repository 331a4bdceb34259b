// The rules the language table carries: which counts take a language's "one" form, and that the shipped
// language file has a column for every language of the table and none beyond them.

#include "text/languages.h"
#include "text/stringtable.h"

#include <QRegularExpression>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestLanguages : public QObject
{
    Q_OBJECT
private slots:
    void oneForm_data();
    void oneForm();
    void shippedFileHasAColumnPerLanguage();
};

void TestLanguages::oneForm_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<bool>("one");
    QTest::newRow("English 1") << u"English"_s << qint64{1} << true;
    QTest::newRow("English 0") << u"English"_s << qint64{0} << false;
    QTest::newRow("English 21") << u"English"_s << qint64{21} << false;
    QTest::newRow("German 1") << u"German"_s << qint64{1} << true;
    QTest::newRow("German 2") << u"German"_s << qint64{2} << false;
    QTest::newRow("French 0") << u"French"_s << qint64{0} << true;
    QTest::newRow("French 1") << u"French"_s << qint64{1} << true;
    QTest::newRow("French 2") << u"French"_s << qint64{2} << false;
    QTest::newRow("Russian 1") << u"Russian"_s << qint64{1} << true;
    QTest::newRow("Russian 0") << u"Russian"_s << qint64{0} << false;
    QTest::newRow("Russian 11") << u"Russian"_s << qint64{11} << false;
    QTest::newRow("Russian 21") << u"Russian"_s << qint64{21} << true;
    QTest::newRow("Russian 31") << u"Russian"_s << qint64{31} << true;
    QTest::newRow("Russian 101") << u"Russian"_s << qint64{101} << true;
    QTest::newRow("Russian 111") << u"Russian"_s << qint64{111} << false;
    QTest::newRow("Russian 1011") << u"Russian"_s << qint64{1011} << false;
    QTest::newRow("unknown language: English's rule") << QString() << qint64{0} << false;
}

void TestLanguages::oneForm()
{
    QFETCH(QString, language);
    QFETCH(qint64, count);
    QFETCH(bool, one);
    const LanguageId id = static_cast<LanguageId>(languageNames().indexOf(language) + 1);
    QCOMPARE(takesOneForm(id, count), one);
}

void TestLanguages::shippedFileHasAColumnPerLanguage()
{
    StringTable table;
    QVERIFY(table.loadLanguageFile(QCoreApplication::applicationDirPath() + u"/relubra.sil"_s));

    // A line of one language ("KEY_NN") is text as a whole; every other line is columns.
    const QRegularExpression oneLanguage(u"^[^=]*_\\d\\d="_s);
    for (const QString &line : table.lines()) {
        if (!oneLanguage.match(line).hasMatch())
            QVERIFY2(line.count(u'~') < kLanguageCount, qPrintable(u"a column beyond the table: "_s + line));
    }
    // Each language's own name and the Language menu's title are given in every language.
    QStringList keys{u"strLanguage1"_s};
    for (const QString &name : languageNames())
        keys << u"str"_s + name;
    for (const QString &key : keys) {
        const auto line =
            std::ranges::find_if(table.lines(), [&](const QString &l) { return l.startsWith(key + u'='); });
        QVERIFY2(line != table.lines().end(), qPrintable(key));
        const QStringList columns = line->sliced(key.size() + 1).split(u'~');
        QCOMPARE(columns.size(), kLanguageCount);
        QVERIFY2(!columns.contains(QString()), qPrintable(key));
    }
}

QTEST_GUILESS_MAIN(TestLanguages)
#include "tst_languages.moc"
