// Language files as people may leave them: bytes that are no UTF-8, NUL bytes, a line of ten
// megabytes, two hundred thousand lines, old Mac line ends, a byte-order mark in the middle, and note
// texts whose placeholders do not fit their values. The file always loads, every other line keeps its
// text, and a note text that does not fit ends the calculation with a message that names it.

#include "engine/definitions.h"
#include "engine/recalculate.h"
#include "text/stringtable.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

struct Lookup
{
    QString key;
    int number;
    QString expected;
};

// Every byte of a literal, NUL bytes included.
template <std::size_t N> QByteArray bytes(const char (&literal)[N])
{
    return QByteArray(literal, N - 1);
}

QByteArray manyLines(int count)
{
    QByteArray bytes;
    for (int i = 1; i <= count; ++i)
        bytes += "strKey" + QByteArray::number(i) + "=text " + QByteArray::number(i) + "\r\n";
    return bytes;
}

// The texts the calculation needs, with the ambient note's pattern replaced per test row.
QByteArray noteLanguage(const QByteArray &ambientNote)
{
    return "strGram=g\nstroz=oz\nstrDegC=°C\nstrDegF=°F\nstrWeek=week\nstrMonth=month\n"
           "strAmbNote_1=" +
           ambientNote + "\n";
}

} // namespace

Q_DECLARE_METATYPE(QList<Lookup>)

class TestHostileLanguageFile : public QObject
{
    Q_OBJECT
private slots:
    void hostileFile_data();
    void hostileFile();
    void notePatterns_data();
    void notePatterns();
};

void TestHostileLanguageFile::hostileFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qsizetype>("lines");
    QTest::addColumn<QList<Lookup>>("lookups");

    const QString bad(QChar::ReplacementCharacter);
    QTest::newRow("invalid UTF-8")
        << QByteArray("strQuit=\xff\xfeQuit\r\nstrGram=g\xc3\r\nstrTo=\xe2\x82\r\nstrDegC=\xc2\xb0"
                      "C\r\n\xc0\xafX=1")
        << qsizetype(5)
        << QList<Lookup>{{u"strQuit"_s, 0, bad + bad + u"Quit"_s},
                         {u"strGram"_s, 0, u"g"_s + bad},
                         {u"strTo"_s, 0, bad + bad},
                         {u"strDegC"_s, 0, u"°C"_s}};
    QTest::newRow("NUL bytes") << bytes("strQuit=Qu\0it\r\nstr\0Gram=g\r\nstrDegC=C") << qsizetype(3)
                               << QList<Lookup>{{u"strQuit"_s, 0, u"Qu\0it"_s},
                                                {u"strGram"_s, 0, u"\"strGram\"?"_s},
                                                {u"strDegC"_s, 0, u"C"_s}};
    QTest::newRow("a line of ten megabytes")
        << "strQuit=" + QByteArray(10 << 20, 'x') + "\r\nstrGram=g\r\n"
        << qsizetype(2)
        << QList<Lookup>{{u"strQuit"_s, 0, QString(kMaxLineLength - 8, u'x')}, {u"strGram"_s, 0, u"g"_s}};
    QTest::newRow("200,000 lines") << manyLines(200000) << qsizetype(200000)
                                   << QList<Lookup>{{u"strKey1"_s, 0, u"text 1"_s},
                                                    {u"STRKEY200000"_s, 0, u"text 200000"_s},
                                                    {u"strKey200001"_s, 0, u"\"strKey200001\"?"_s}};
    QTest::newRow("only CR line ends")
        << QByteArray("strQuit=Quit\rstrGram=g\r\rstrDegC=C\r") << qsizetype(4)
        << QList<Lookup>{{u"strQuit"_s, 0, u"Quit"_s}, {u"strGram"_s, 0, u"g"_s}, {u"strDegC"_s, 0, u"C"_s}};
    // A mark in the middle (two files joined, each with its mark) belongs to the line's key, so that
    // key is missing and shows as such; the lines around it are not touched.
    QTest::newRow("byte-order mark in the middle")
        << QByteArray("\xef\xbb\xbfstrQuit=Quit\r\n\xef\xbb\xbfstrGram=g\r\nstrDegC=C\r\n") << qsizetype(3)
        << QList<Lookup>{{u"strQuit"_s, 0, u"Quit"_s},
                         {u"strGram"_s, 0, u"\"strGram\"?"_s},
                         {QChar(0xFEFF) + u"strGram"_s, 0, u"g"_s},
                         {u"strDegC"_s, 0, u"C"_s}};
}

void TestHostileLanguageFile::hostileFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qsizetype, lines);
    QFETCH(QList<Lookup>, lookups);

    StringTable table;
    table.loadBytes(bytes);
    QCOMPARE(table.stringCount(), lines);
    for (const QString &line : table.lines())
        QVERIFY(line.size() <= kMaxLineLength);
    for (LanguageId id : {1, 7, 11}) {
        QVERIFY(table.selectLanguage(id));
        for (const Lookup &lookup : lookups)
            QCOMPARE(table.lookup(lookup.key, lookup.number), lookup.expected);
    }
}

void TestHostileLanguageFile::notePatterns_data()
{
    QTest::addColumn<QByteArray>("ambientNote");
    QTest::addColumn<QStringList>("notes");

    QTest::newRow("fits") << QByteArray("Ambient below %s") << QStringList{u"Ambient below -10°C"_s};
    QTest::newRow("%n") << QByteArray("Ambient below %s%n")
                        << QStringList{u"Calculation failed"_s, u"strAmbNote_1"_s, u"%n is not allowed"_s};
    QTest::newRow("%999999999d") << QByteArray("Ambient below %999999999d")
                                 << QStringList{u"Calculation failed"_s, u"strAmbNote_1"_s,
                                                u"the width at character 15 exceeds the limit of 100"_s};
    QTest::newRow("fewer placeholders than values")
        << QByteArray("Ambient too cold") << QStringList{u"Ambient too cold"_s};
    QTest::newRow("more placeholders than values")
        << QByteArray("Ambient below %s or %s")
        << QStringList{u"Calculation failed"_s, u"strAmbNote_1"_s,
                       u"value 2 for %s at character 21 is missing"_s};
    QTest::newRow("a number for a text")
        << QByteArray("Ambient below %d") << QStringList{u"Calculation failed"_s, u"needs a whole number"_s};
}

// The ambient note of a KES 125 is filled from the language file at every calculation. A text that does
// not fit its value ends the calculation with "Calculation failed" and a message that names the key and
// the problem; it never shows a half-filled text or builds a giant one.
void TestHostileLanguageFile::notePatterns()
{
    QFETCH(QByteArray, ambientNote);
    QFETCH(QStringList, notes);

    StringTable table;
    table.loadBytes(noteLanguage(ambientNote));
    setStringTable(&table);
    setMassUnitLabel(UnitSystem::SI, u"g"_s);
    setTemperatureLabels(u"°C"_s, u"°F"_s);

    CalcInput in;
    in.Lubricator = LubricatorModel::KES125;
    in.Ambient = 0;
    CalcResult r;
    recalculate(in, true, r, QLocale::c());
    setStringTable(nullptr);

    const bool fails = notes.first() == u"Calculation failed"_s;
    QCOMPARE(r.Status == ResultStatus::CalcFailed, fails);
    if (!fails) {
        QCOMPARE(r.Notes.last(), notes.first());
        return;
    }
    QCOMPARE(r.Notes.size(), 2);
    QCOMPARE(r.Notes.first(), notes.first());
    for (const QString &part : notes.sliced(1))
        QVERIFY2(r.Notes.last().contains(part), qPrintable(r.Notes.last()));
    QVERIFY(r.Notes.last().size() < 400);
    QCOMPARE(r.TfText, u"0"_s);
}

QTEST_GUILESS_MAIN(TestHostileLanguageFile)
#include "tst_hostile.moc"
