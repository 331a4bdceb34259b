// The two page builders, read line by line and byte by byte against pages put together here from the
// rules the pages follow, over small language files made for each case.
#include "reports/accessories.h"
#include "reports/calculationpage.h"
#include "reports/greasechart.h"
#include "text/savefile.h"
#include "text/stringtable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A language file of "KEY=English~German~...": texts given for English only fall back to it.
class LanguageFixture
{
public:
    // Each fixture installs its own table for the page builders to read, and its destructor
    // removes it again. Fixtures must therefore not overlap: if a second one is made while the
    // first still lives, destroying the first sets the table back to null.
    explicit LanguageFixture(const QStringList &lines)
    {
        // The lines are joined with CRLF and encoded as UTF-8, so the table parses one byte buffer
        // with CRLF line ends.
        m_table.loadBytes(lines.join(QStringLiteral("\r\n")).toUtf8());
        setStringTable(&m_table);
    }
    // Setting null before m_table is destroyed keeps the builders from reading a table that no
    // longer exists.
    ~LanguageFixture() { setStringTable(nullptr); }
    StringTable &table() { return m_table; }

private:
    StringTable m_table;
};

// Keys and texts are numbered with two digits, so n = 7 gives "strCalc_07=<p>Text 07</p>".
QStringList reportTexts(int count)
{
    QStringList lines;
    for (int n = 1; n <= count; ++n)
        lines << QStringLiteral("strCalc_%1=<p>Text %1</p>").arg(n, 2, 10, QLatin1Char('0'));
    return lines;
}

const QStringList kChartTexts{
    "strSelectionChartTitle=Chart title",
    "strRecommended=Recommended",
    "strSuitable=Suitable",
    "strNotSuitable=Not suitable",
    "strGrease_NATURA2_01=Biodegradable,Calcium,Ester,-30 to 120",
    "strGrease_PURA2_01=Food,Aluminium,White oil,-20 to 110",
    "strGrease_ROBUX2_01=Heavy,Lithium,Mineral,-20 to 140",
    "strGrease_VARO2_01=General,Lithium,Mineral,-30 to 120",
    "strGrease_FORTA2_01=Load,Lithium,Mineral,-20 to 140",
    "strGrease_TEMPA2_01=Heat,Polyurea,Synthetic,-40 to 180",
    "strGrease_VARO2_02=Allgemein,Lithium,Mineral,-30 bis 120",
};

// A null rowCount leaves the strSelChartHeadCount key out entirely, while an empty string gives
// the key with no value. The "key missing" and "empty" rows of chartRowCount_data depend on that
// difference. Only heads 01 to 16 are given.
QStringList chartLanguage(const QString &rowCount)
{
    QStringList lines = kChartTexts;
    if (!rowCount.isNull())
        lines << QStringLiteral("strSelChartHeadCount=") + rowCount;
    for (int row = 1; row <= 16; ++row)
        lines << QStringLiteral("strSelChartHead_%1=Head %1").arg(row, 2, 10, QLatin1Char('0'));
    return lines;
}

// The default chart in English, row by row, column by column.
const QStringList kEnglishCells[12] = {
    {"NATURA 2", "PURA 2", "ROBUX 2", "VARO 2", "FORTA 2", "TEMPA 2"},
    {"L to M", "M", "M", "M to H", "M to H", "M to H"},
    {"L to M", "M", "VL", "L to M", "VL to M", "M to H"},
    {"M to H", "L to M", "H to VH", "L to H", "H to VH", "L to M"},
    {"o", "o", "o", "o", "o", "+"},
    {"-", "-", "-", "o", "+", "-"},
    {"+", "-", "+", "o", "+", "-"},
    {"+", "-", "+", "o", "+", "+"},
    {"+", "-", "+", "+", "+", "o"},
    {"-", "-", "-", "-", "-", "+"},
    {"o", "o", "-", "o", "-", "o"},
    {"o", "+", "+", "+", "+", "+"},
};
// These are the four comma-separated parts of each strGrease_*_01 text, in column order. Chart
// rows 13 to 16 show them one part per row.
const QStringList kTextParts[6] = {
    {"Biodegradable", "Calcium", "Ester", "-30 to 120"}, {"Food", "Aluminium", "White oil", "-20 to 110"},
    {"Heavy", "Lithium", "Mineral", "-20 to 140"},       {"General", "Lithium", "Mineral", "-30 to 120"},
    {"Load", "Lithium", "Mineral", "-20 to 140"},        {"Heat", "Polyurea", "Synthetic", "-40 to 180"}};
// For each column, the header cell's background and the text colour of the grease name, as hex
// without the leading '#'.
const char *const kHeader[6][2] = {{"008000", "FFFFFF"}, {"FFFFFF", "0066CC"}, {"AEB4B7", "0066CC"},
                                   {"00CDC4", "FFFFFF"}, {"D28700", "FFFFFF"}, {"990000", "FFFFFF"}};
// Background of each column's body cells from row 2 on.
const char *const kBody[6] = {"BFDFBF", "FFFFFF", "EBECED", "CCF5F3", "F4E1BF", "E5BFBF"};

// Every chart cell shares centring and a 14% width; only the background colour differs.
QString td(const QString &colour)
{
    return QStringLiteral("<td align=\"center\" bgcolor=\"#%1\" width=\"14%\">").arg(colour);
}

QString marked(const QString &mark)
{
    return "<span style=\"font-weight:normal; font-size:18px\">" + mark + "</span>";
}

// The chart page as its rules describe it; cell(row, column) gives the content of a grease cell.
QStringList expectedChart(int rows, const QString &font, const std::function<QString(int, int)> &cell)
{
    // The page is compared line for line, so each string here must match one line of the builder's
    // output exactly.
    QStringList page{"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">",
                     "<html>",
                     "<head>",
                     "<title>Selection Chart</title>",
                     "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"/>",
                     "</head>",
                     "<body>",
                     "<font face=\"" + font + "\" size=\"-1\">",
                     "<font size=\"+2\" color=\"red\">",
                     "Chart title",
                     "</font>",
                     "<br>",
                     "<table border=\"1\" width=\"100%\" cellpadding=\"0\" cellspacing=\"0\">"};
    // With rows of 0 or less the loop adds nothing, which leaves a table with only its opening and
    // closing tags.
    for (int r = 1; r <= rows; ++r) {
        // Rows past 16 have no heading key in chartLanguage, so the lookup marker is expected
        // instead. For example, r = 17 gives the key strSelChartHead_17 in quotes followed by '?'.
        const QString heading = r <= 16 ? QStringLiteral("Head %1").arg(r, 2, 10, QLatin1Char('0'))
                                        : QStringLiteral("\"strSelChartHead_%1\"?").arg(r);
        page << "<tr>";
        // Row 1 is the header: a grey heading cell, then each grease name in bold in its column's
        // header colours.
        if (r == 1) {
            page << td("C0C0C0") + "<span style=\"font-weight:bold; font-size:14px\">" + heading +
                        "</span></td>";
            for (int c = 0; c < 6; ++c)
                page << td(kHeader[c][0]) + "<span style=\"font-weight:bold; font-size:14px; color:#" +
                            kHeader[c][1] + "\">" + cell(r, c) + "</span></td>";
        } else {
            page << td("FFFFFF") + heading + "</td>";
            for (int c = 0; c < 6; ++c) {
                const QString content = cell(r, c);
                // Only a cell that is exactly one mark gets the mark span; "L to M" or a text part
                // is written as is.
                const bool mark = content == "+" || content == "-" || content == "o";
                page << td(kBody[c]) + (mark ? marked(content) : content) + "</td>";
            }
        }
        page << "</tr>";
    }
    // A one-row legend table follows the chart, which is why chartRowCount expects one more "<tr>"
    // than there are chart rows.
    page << "</table>"
         << "<br>"
         << "<table border=\"0\" width=\"100%\" cellpadding=\"0\" cellspacing=\"0\">"
         << "<tr>"
         << "<td align=\"center\"> " + marked("+") + " Recommended</td>"
         << "<td align=\"center\"> " + marked("o") + " Suitable</td>"
         << "<td align=\"center\"> " + marked("-") + " Not suitable</td>"
         << "</tr>"
         << "</table>"
         << "</font>"
         << "</body>"
         << "</html>";
    return page;
}

// Rows 1 to 12 come from kEnglishCells and rows 13 to 16 from kTextParts. For example, row 14,
// column 2 gives "Lithium", the second part of ROBUX 2's text. Later rows expect empty cells.
QString englishCell(int row, int column)
{
    if (row <= 12)
        return kEnglishCells[row - 1].at(column);
    if (row <= 16)
        return kTextParts[column].at(row - 13);
    return {};
}

// The tests use language 1 for English, as rangeWord_data shows.
QStringList buildChart(LanguageId language, const QString &font = QStringLiteral("Liberation Sans"))
{
    QStringList lines;
    GreaseChart().writeHtml(language, font, lines);
    return lines;
}

} // namespace

class TestReports : public QObject
{
    Q_OBJECT
private slots:
    void calcReportLines();
    void pageBytes();
    void chartPageEnglish();
    void chartRowCount_data();
    void chartRowCount();
    void chartExtraAndNoRows();
    void chartTextParts();
    void rangeWord_data();
    void rangeWord();
    void memoLines();
    void saveFileReplacesOrFailsWhole();
    void accessoryCatalogue();
    void accessoryFamilies_data();
    void accessoryFamilies();
    void accessoryDescriptions();
    void keptAccessoryRow_data();
    void keptAccessoryRow();
    void accessoryHtmlEscaped();
};

void TestReports::calcReportLines()
{
    // Text 5 becomes "-", text 6 becomes two quote marks and text 10 is removed, so each of these
    // cases reaches the builder.
    QStringList texts = reportTexts(kCalcReportTexts);
    texts[4] = "strCalc_05=-";
    texts[5] = "strCalc_06=\"\"";
    texts.removeAt(9); // strCalc_10 missing
    LanguageFixture language(texts);

    // The 43 lines are six opening lines, 35 texts at positions 6 to 40 and two closing lines. "-"
    // and a pair of quote marks are both expected as empty lines, and the absent key as its lookup
    // marker.
    const QStringList lines = ::calcReportLines();
    QCOMPARE(lines.size(), 43);
    QCOMPARE(lines.mid(0, 6),
             QStringList({"<html>", "<head>", "<title>Calculations</title>",
                          "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"/>",
                          "</head>", "<body>"}));
    QCOMPARE(lines.mid(41), QStringList({"</body>", "</html>"}));
    for (int n = 1; n <= 35; ++n) {
        QString expected = QStringLiteral("<p>Text %1</p>").arg(n, 2, 10, QLatin1Char('0'));
        if (n == 5 || n == 6)
            expected.clear();
        if (n == 10)
            expected = "\"strCalc_10\"?";
        QCOMPARE(lines.at(5 + n), expected);
    }
}

void TestReports::pageBytes()
{
    // The expected bytes are a UTF-8 byte order mark, then each line, empty ones included, ended
    // by CRLF; ü and ß take two bytes each. An empty list gives the mark alone.
    const QByteArray bytes = ::pageBytes({"<p>Grüße</p>", "", "end"});
    QCOMPARE(bytes, QByteArray("\xEF\xBB\xBF<p>Gr\xC3\xBC\xC3\x9F"
                               "e</p>\r\n\r\nend\r\n"));
    QCOMPARE(::pageBytes({}), QByteArray("\xEF\xBB\xBF"));
}

void TestReports::chartPageEnglish()
{
    LanguageFixture language(chartLanguage("16"));
    QCOMPARE(buildChart(1, "Noto Sans"), expectedChart(16, "Noto Sans", englishCell));
}

// Text that is not a number, empty, absent or beyond the int range falls back to 16. Counts of 0
// and below are taken as they are, and 2000000000 is capped at kMaxChartRows.
void TestReports::chartRowCount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("rows");
    QTest::newRow("default text") << "16" << 16;
    QTest::newRow("more rows") << "20" << 20;
    QTest::newRow("no rows") << "0" << 0;
    QTest::newRow("negative") << "-5" << -5;
    QTest::newRow("not a number") << "sixteen" << 16;
    QTest::newRow("empty") << "" << 16;
    QTest::newRow("key missing") << QString() << 16;
    QTest::newRow("beyond int") << "99999999999" << 16;
    QTest::newRow("absurd count capped") << "2000000000" << kMaxChartRows;
}

void TestReports::chartRowCount()
{
    QFETCH(QString, text);
    QFETCH(int, rows);
    LanguageFixture language(chartLanguage(text));
    // The page has one "<tr>" per chart row plus the legend's. A negative count gives no chart
    // rows, so "-5" expects max(-5, 0) + 1 = 1.
    QCOMPARE(GreaseChart().rowCount, rows);
    // Every row is one table row; an absurd count still gives a page of sane size.
    QCOMPARE(buildChart(1).count("<tr>"), std::max(rows, 0) + 1);
}

void TestReports::chartExtraAndNoRows()
{
    {
        // This fixture is destroyed at the end of the inner block, before the next one is made, so
        // its destructor's reset does not undo the second install.
        LanguageFixture language(chartLanguage("20"));
        QCOMPARE(buildChart(1), expectedChart(20, "Liberation Sans", englishCell));
    }
    // With 0 rows not even the header row is written, but the legend still is.
    LanguageFixture language(chartLanguage("0"));
    QCOMPARE(buildChart(1), expectedChart(0, "Liberation Sans", englishCell));
}

void TestReports::chartTextParts()
{
    QStringList texts = chartLanguage("16");
    // Five parts are given where four are read: rows 13 to 16 show "a" to "d", and "e" is dropped.
    texts.replaceInStrings(QRegularExpression("^strGrease_NATURA2_01=.*"), "strGrease_NATURA2_01=a,b,c,d,e");
    // Only two parts are given: rows 13 and 14 show "x" and "y", and rows 15 and 16 are empty.
    texts.replaceInStrings(QRegularExpression("^strGrease_PURA2_01=.*"), "strGrease_PURA2_01=x,y");
    LanguageFixture language(texts);
    const QStringList expected = expectedChart(16, "Liberation Sans", [](int row, int column) {
        if (column == 0 && row >= 13)
            return QStringList({"a", "b", "c", "d"}).at(row - 13);
        if (column == 1 && row >= 13)
            return row <= 14 ? QStringList({"x", "y"}).at(row - 13) : QString();
        return englishCell(row, column);
    });
    QCOMPARE(buildChart(1), expected);
}

void TestReports::rangeWord_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("range");
    // In each language only the joining word of a range changes; languages 10 and 11 keep the
    // English "to".
    QTest::newRow("English") << 1 << "M to H";
    QTest::newRow("German") << 2 << "M bis H";
    QTest::newRow("French") << 3 << "M à H";
    QTest::newRow("Italian") << 4 << "M a H";
    QTest::newRow("Swedish") << 5 << "M till H";
    QTest::newRow("Spanish") << 6 << "M a H";
    QTest::newRow("Portuguese") << 10 << "M to H";
    QTest::newRow("Japanese") << 11 << "M to H";
}

void TestReports::rangeWord()
{
    QFETCH(int, language);
    QFETCH(QString, range);
    // The fixture holds only the English chart texts, yet each language expects its own joining
    // word.
    LanguageFixture fixture(chartLanguage("16"));
    // A range cell carries the language's word, while a single grade such as "M" stays as it is.
    // On the page the same range shows under the column whose body colour is CCF5F3.
    QCOMPARE(GreaseChart::cell(language, 4, 2), range);
    QCOMPARE(GreaseChart::cell(language, 2, 2), QString("M"));
    QVERIFY(buildChart(language).contains(td("CCF5F3") + range + "</td>"));
}

void TestReports::memoLines()
{
    QStringList texts;
    for (int n = 1; n <= 12; ++n)
        texts << QStringLiteral("strSelChart_%1=Line %1").arg(n, 2, 10, QLatin1Char('0'));
    LanguageFixture language(texts);
    QCOMPARE(selChartMemoLines(),
             QStringList({"Line 01", " ", "Line 02", " ", "Line 03", "Line 04", "Line 05", "Line 06", " ",
                          "Line 07", "Line 08", "Line 09", "Line 10", "Line 11", " ", "Line 12"}));
}

void TestReports::saveFileReplacesOrFailsWhole()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("page.html");
    saveFileAllOrNothing(path, "old");
    // After the second save the file must hold only the new content, with nothing of "old" left
    // over.
    saveFileAllOrNothing(path, "new content");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("new content"));

    // A folder where the file belongs cannot be replaced, not even by root.
    const QString blocked = dir.filePath("blocked.html");
    QVERIFY(QDir(dir.path()).mkdir("blocked.html"));
    // The failed save must throw FileWriteError, leave the folder in place and leave page.html as
    // the only file in the directory.
    QVERIFY_THROWS_EXCEPTION(FileWriteError, saveFileAllOrNothing(blocked, "x"));
    QVERIFY(QFileInfo(blocked).isDir());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"page.html"}));
}

void TestReports::accessoryCatalogue()
{
    // The catalogue holds 40 accessories. The loop checks that each designation has exactly one
    // space, that findAccessory maps it back to its index, and that picture ids run from 151, so
    // index 39 gives 190.
    QCOMPARE(accessoryCount(), 40);
    for (int index = 0; index < kAccessoryCount; ++index) {
        const QString designation = accessoryDesignation(index);
        QCOMPARE(designation.count(u' '), 1);
        QCOMPARE(findAccessory(designation), index);
        QCOMPARE(accessoryPictureId(index), 151 + index);
        // Only indices 0 to 35 are checked for ascending order; the last four are not.
        if (index > 0 && index < 36)
            QVERIFY2(accessoryDesignation(index - 1) < designation, qPrintable(designation));
    }
    // Indices past the end give "Unknown acc: " and the number. findAccessory matches case exactly
    // and returns -1 for a lowercased or null designation.
    QCOMPARE(accessoryDesignation(40), u"Unknown acc: 40"_s);
    QCOMPARE(accessoryDescription(41), u"Unknown acc: 41"_s);
    QCOMPARE(findAccessory(accessoryDesignation(3).toLower()), -1);
    QCOMPARE(findAccessory(QString()), -1);
    // The description key is "str" plus the designation with its space removed, so "ADP G1/4-G1/8"
    // gives "strADPG1/4-G1/8".
    QCOMPARE(accessoryDescriptionKey(0), u"str"_s + accessoryDesignation(0).remove(u' '));
}

void TestReports::accessoryFamilies_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<QList<int>>("excluded");
    // Family 0 leaves out 5 of the 40 accessories and family 1 leaves out 4, so their lists hold
    // 35 and 36 rows. Any other family lists none.
    QTest::newRow("gas-driven") << 0 << QList<int>{8, 30, 31, 33, 36};
    QTest::newRow("electro-mechanical") << 1 << QList<int>{17, 37, 38, 39};
    QTest::newRow("unknown family lists nothing") << 2 << QList<int>{};
    QTest::newRow("negative family lists nothing") << -1 << QList<int>{};
}

void TestReports::accessoryFamilies()
{
    QFETCH(int, family);
    QFETCH(QList<int>, excluded);
    const bool known = family == 0 || family == 1;
    QStringList expected;
    for (int index = 0; index < kAccessoryCount; ++index) {
        const bool fits = known && !excluded.contains(index);
        QCOMPARE(accessoryFitsFamily(accessoryDesignation(index), family), fits);
        if (fits)
            expected << accessoryDesignation(index);
    }
    QStringList listed;
    // The first column of each row is the designation, so the list must follow catalogue order
    // with only the excluded entries taken out.
    for (const QStringList &row : accessoryRows(family))
        listed << row.at(0);
    QCOMPARE(listed, expected); // catalogue order, no gaps
    QCOMPARE(listed.size(), family == 0 ? 35 : family == 1 ? 36 : 0);
}

void TestReports::accessoryDescriptions()
{
    // A key the file lacks shows the lookup's marker, so a mismatch between designation and key shows.
    const LanguageFixture language({u"strADPG1/4-G1/8=Adapter one~Adapter eins"_s});
    // Descriptions are loaded after the table is installed. Index 0 gets the English part "Adapter
    // one" of its text, and its row pairs the designation with that description.
    loadAccessoryDescriptions();
    QCOMPARE(accessoryDescription(0), u"Adapter one"_s);
    QCOMPARE(accessoryRows(0).at(0), (QStringList{u"ADP G1/4-G1/8"_s, u"Adapter one"_s}));
    // Index 1 has no key in this file, so its description is the marker, which ends in '?' and
    // names the key.
    QVERIFY(accessoryDescription(1).endsWith(u"?"_s));
    QVERIFY(accessoryDescription(1).contains(accessoryDescriptionKey(1)));
}

void TestReports::keptAccessoryRow_data()
{
    QTest::addColumn<int>("remembered");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("kept");
    // The remembered row counts from 1 and is clamped to the list length. 0 means no row yet and
    // gives 1, and an empty list gives 0.
    QTest::newRow("row 36 into a list of 35: the last") << 36 << 35 << 35;
    QTest::newRow("row 10 stays row 10") << 10 << 35 << 10;
    QTest::newRow("last row of a longer list stays") << 35 << 36 << 35;
    QTest::newRow("no row yet: the first") << 0 << 36 << 1;
    QTest::newRow("empty list") << 5 << 0 << 0;
}

void TestReports::keptAccessoryRow()
{
    QFETCH(int, remembered);
    QFETCH(int, rows);
    QFETCH(int, kept);
    QCOMPARE(::keptAccessoryRow(remembered, rows), kept);
}

void TestReports::accessoryHtmlEscaped()
{
    // &, <, > and " are escaped in every cell. The first row is written with th cells and the rest
    // with td, one "<tr>" per row.
    const QStringList lines =
        accessoryGridHtml({{u"Designation"_s, u"A & B"_s}, {u"<X 1>"_s, u"\"quoted\" 10 > 5"_s}});
    const QString page = lines.join(u'\n');
    QVERIFY(page.contains(u"<tr><th>Designation</th><th>A &amp; B</th></tr>"_s));
    QVERIFY(page.contains(u"<tr><td>&lt;X 1&gt;</td><td>&quot;quoted&quot; 10 &gt; 5</td></tr>"_s));
    QCOMPARE(page.count(u"<tr>"_s), 2);
    // No raw "<X" may appear, so the angle brackets in a designation must be escaped as well.
    QVERIFY(!page.contains(u"<X"_s));
}

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestReports)
#include "tst_pages.moc"
