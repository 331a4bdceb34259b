// The calculation sheet as its reader gets it: the PDF file written, read back through pdftotext,
// pdfinfo and pdffonts, in the languages and for the lubricators whose texts differ most.

#include "engine/recalculate.h"
#include "reports/calculationsheet.h"
#include "tests/common/pdfreader.h"
#include "tests/common/testmain.h"
#include "tests/engine/workedexample.h"
#include "text/savefile.h"
#include "text/stringtable.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kFont = QStringLiteral("Arial");

// The text of the whole file as laid out (a caption and its value on one line), every run of blanks and
// line ends as one blank, so that a text the sheet wrapped reads as one.
QString flatText(const QString &path)
{
    // simplified() trims both ends and turns every inner run of whitespace into a single space, so
    // the tests' expected strings use single spaces, e.g. "Designation NU 220 ECP" even where the
    // layout put wider gaps between caption and value.
    return runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")})
        .simplified();
}

// The same folding as flatText, for a text that was never in a PDF, such as a note from
// CalcResult. A note with its own line breaks or double blanks then compares against the flattened
// sheet.
QString flat(const QString &text)
{
    return text.simplified();
}

// Text to compare across the extraction of Thai: pdftotext gives the glyphs the font drew, so the vowel
// SARA AM comes back as NIKHAHIT and SARA AA, a mark may stand apart, and tone marks drawn above a vowel
// come back as the font's own shaping variants (private use characters). Compared without blanks, tone marks
// and their variants, and with SARA AM composed.
QString comparable(QString text)
{
    // Both the extracted text and the translation pass through here. An extracted pair U+0E4D
    // U+0E32 therefore ends up as the same U+0E33 the translation already holds.
    text.replace(QStringLiteral("\u0E4D\u0E32"), QStringLiteral("\u0E33"));
    // The class covers any whitespace, the four code points U+0E48 to U+0E4B, and the private-use
    // block U+F700 to U+F71F. Removing them from both sides lets a wrapped or differently shaped
    // Thai title still match.
    text.remove(QRegularExpression(QStringLiteral("[\\s\u0E48-\u0E4B\uF700-\uF71F]")));
    return text;
}

} // namespace

// Qt Test runs each private slot as a test. initTestCase runs once before them, and init runs
// before each test function and each of its data rows. They share the installed string table, the
// temporary folder and the count of files written so far.
class TestSheet : public QObject
{
    Q_OBJECT

private slots:
    // Loads the language file and installs m_table for translate(). A failed QVERIFY or a QSKIP
    // here stops every test function of the class.
    void initTestCase();
    // Returns to English before each test, so a test that switched language leaves nothing behind
    // for the next.
    void init();

    void workedExample_data();
    void workedExample();
    void notesAreComplete();
    void lowSpeedValuesStruckOut();
    void hiddenResultsAreAbsent();
    void kgs1000CycleAndPause();
    void feedRateInTheSheetsLanguage_data();
    void feedRateInTheSheetsLanguage();
    void designationWhenGiven();
    void everyScriptEmbedded_data();
    void everyScriptEmbedded();
    void overlongTextsShrinkTheSheet();
    void paperFromTheLocale_data();
    void paperFromTheLocale();
    void paperFromTheEnvironment_data();
    void paperFromTheEnvironment();
    void failedWriteKeepsTheFile();
    void fileName_data();
    void fileName();

private:
    // Recalculates the input with the context's locale, builds the sheet and writes it to a new
    // file in m_folder. Returns that file's path.
    QString write(const CalcInput &in, const SheetContext &context,
                  QPageSize::PageSizeId page = QPageSize::A4);
    // Selects a language and resets the unit and temperature labels from it.
    void useLanguage(const QString &name);

    // Installed globally by initTestCase. translate() reads through it, so it must outlive every
    // test.
    StringTable m_table;
    // Holds every PDF the tests write. QTemporaryDir removes it with its contents when the object
    // is destroyed.
    QTemporaryDir m_folder;
    // Number of the last sheet written by write(), used to name the next.
    int m_files = 0;
};

void TestSheet::initTestCase()
{
    // The path comes from the RELUBRA_LANGUAGE_FILE macro. Without it no translated caption could
    // be checked.
    QVERIFY(m_table.loadLanguageFile(QStringLiteral(RELUBRA_LANGUAGE_FILE)));
    // Must come before any translate() call, including those in useLanguage.
    setStringTable(&m_table);
    QVERIFY(m_folder.isValid());
    // pdftotext is looked up on PATH. The skip also covers the tests that only build a sheet or a
    // file name.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
}

void TestSheet::init()
{
    useLanguage(QStringLiteral("English"));
}

void TestSheet::useLanguage(const QString &name)
{
    // The labels below are read after the switch. Setting them before selectLanguageByName would
    // keep the previous language's words, e.g. an English "g" unit beside German captions.
    QVERIFY(m_table.selectLanguageByName(name));
    setMassUnitLabel(UnitSystem::SI, translate(QStringLiteral("strGram")));
    setMassUnitLabel(UnitSystem::Imperial, translate(QStringLiteral("stroz")));
    setTemperatureLabels(translate(QStringLiteral("strDegC")), translate(QStringLiteral("strDegF")));
}

QString TestSheet::write(const CalcInput &in, const SheetContext &context, QPageSize::PageSizeId page)
{
    CalcResult r;
    // The locale goes into the calculation, so the result texts follow it: the German row expects
    // "41,0 g" where English expects "41.0 g".
    recalculate(in, true, r, context.locale);
    // ++m_files names the files sheet1.pdf, sheet2.pdf and so on. Repeated writes in one test, or
    // across data rows, never overwrite an earlier file.
    const QString path = m_folder.filePath(QStringLiteral("sheet%1.pdf").arg(++m_files));
    writeCalculationSheet(path, buildCalculationSheet(in, r, context), kFont, page);
    return path;
}

// Fixed program title and timestamp, so the sheet's text is the same on every run. The English row
// checks that the title appears.
SheetContext contextIn(const QLocale &locale)
{
    SheetContext context;
    context.programTitle = QStringLiteral("Torvex Relubra v04.07 (100610)");
    context.made = QDateTime(QDate(2026, 3, 14), QTime(9, 26));
    context.locale = locale;
    return context;
}

void TestSheet::workedExample_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("English") << QStringLiteral("English") << QLocale::c()
                             << QStringList{"Calculation sheet",
                                            "Torvex Relubra v04.07 (100610)",
                                            "Calculation method: Standard",
                                            "100 mm (3.94 in)",
                                            "180 mm (7.09 in)",
                                            "46 mm (1.81 in)",
                                            "SRB/CRB/TXB",
                                            "VARO 2",
                                            "1500 rpm",
                                            "16 hrs",
                                            "Normal: 63 to 78 °C",
                                            "Contamination/Moisture: Moderate",
                                            "Shaft Orientation: Horizontal",
                                            "2800 hrs",
                                            "2200 hrs",
                                            "41.0 g",
                                            "0.45 g/day",
                                            "3.13 g/week = 13.42 g/month",
                                            "KGS 60",
                                            "Lubrication point",
                                            "Tag",
                                            "Next change",
                                            "Printed with Torvex Relubra"};
    QTest::newRow("German") << QStringLiteral("German") << QLocale(QLocale::German, QLocale::Germany)
                            << QStringList{"Berechnungsblatt",
                                           "Berechnungsverfahren: Standard",
                                           "100 mm (3,94 in)",
                                           "Drehzahl",
                                           "1500 rpm",
                                           "16 Std.",
                                           "2800 Std.",
                                           "2200 Std.",
                                           "41,0 g",
                                           "0,45 g/Tag",
                                           "3,13 g/Woche = 13,42 g/Monat",
                                           "Schmierstelle",
                                           "Nächster Wechsel"};
}

void TestSheet::workedExample()
{
    QFETCH(QString, language);
    QFETCH(QLocale, locale);
    QFETCH(QStringList, texts);
    useLanguage(language);
    // The leading :: picks the free function from workedexample.h rather than this class's test
    // slot of the same name.
    const QString path = write(::workedExample(), contextIn(locale));
    QCOMPARE(pdfPageCount(path), 1);
    // pdfTitle reads the document's title metadata, which must be the translated sheet title and
    // not a fixed English one.
    QCOMPARE(pdfTitle(path), translate(QStringLiteral("strSheetTitle")));
    const QString text = flatText(path);
    // No designation was given: the sheet shows none.
    QVERIFY(!text.contains(translate(QStringLiteral("strSheetDesignation"))));
    // std::as_const keeps the range-for from detaching the QStringList.
    for (const QString &expected : std::as_const(texts))
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" missing from: ") + text));
}

void TestSheet::notesAreComplete()
{
    // A KES 125 in the cold at a low speed: the model's notes, the speed note and the ambient note.
    CalcInput in = ::workedExample();
    in.Lubricator = LubricatorModel::KES125;
    in.Speed = 50;
    in.Ambient = 0;
    CalcResult r;
    // Recalculated here only to learn which notes the sheet should carry; write() recalculates the
    // same input on its own.
    recalculate(in, true, r, QLocale::c());
    // At least two notes, so the loop below cannot pass by checking nothing.
    QVERIFY(r.Notes.size() >= 2);
    const QString text = flatText(write(in, contextIn(QLocale::c())));
    for (const QString &note : std::as_const(r.Notes))
        QVERIFY2(text.contains(flat(note)), qPrintable(note));
}

void TestSheet::lowSpeedValuesStruckOut()
{
    CalcInput in = ::workedExample();
    in.Speed = 50;
    CalcResult r;
    recalculate(in, true, r, QLocale::c());
    const CalculationSheet sheet = buildCalculationSheet(in, r, contextIn(QLocale::c()));
    // At 50 rpm all four results are flagged struck out; the count guards against a result
    // dropping out of the list.
    QCOMPARE(sheet.results.size(), 4);
    for (const SheetResult &result : sheet.results)
        QVERIFY2(result.struckOut, qPrintable(result.caption));
    // Struck out, still there to read.
    const QString text = flatText(write(in, contextIn(QLocale::c())));
    // The struck-out values are still drawn, each followed by its unit as in the English sheet.
    QVERIFY(text.contains(r.TfText + QStringLiteral(" hrs")));
    QVERIFY(text.contains(r.QfText + QStringLiteral(" g/day")));

    // The same input at 1500 rpm: no result is struck out, so the flag follows the speed.
    in.Speed = 1500;
    recalculate(in, true, r, QLocale::c());
    for (const SheetResult &result : buildCalculationSheet(in, r, contextIn(QLocale::c())).results)
        QVERIFY(!result.struckOut);
}

void TestSheet::hiddenResultsAreAbsent()
{
    // The v2 method hides the intervals and the quantity of a bore of 300 mm and more; the feed rate stays.
    CalcInput in = ::workedExample();
    // v2 with a bore of 320 mm, at or above the 300 mm limit. D and B are raised with it to
    // describe a bearing of that bore.
    in.Method = CalcMethod::V2;
    in.Bore_mm = 320;
    in.D_mm = 480;
    in.B_mm = 121;
    const QString text = flatText(write(in, contextIn(QLocale::c())));
    // The hidden results' captions must be absent altogether, not merely left without a value.
    QVERIFY(!text.contains(QStringLiteral("Relubrication Interval")));
    QVERIFY(!text.contains(QStringLiteral("Corrected Interval")));
    QVERIFY(!text.contains(QStringLiteral("Grease Quantity")));
    QVERIFY(text.contains(QStringLiteral("Qf Feed Rate")));
    QVERIFY(text.contains(QStringLiteral("Calculation method: v2")));
}

void TestSheet::kgs1000CycleAndPause()
{
    CalcInput in = ::workedExample();
    in.Lubricator = LubricatorModel::KGS1000;
    in.PowerSource = 1;
    in.Outlets = 2;
    CalcResult r;
    recalculate(in, true, r, QLocale::c());
    // The dial text holds two fields separated by '|', each written as name=value.
    QVERIFY2(r.Dial.Text.startsWith(QStringLiteral("tCo=")), qPrintable(r.Dial.Text));
    // section(u'|', 0, 0) takes the first field and section(u'=', 1) everything after its first
    // '='. "tCo=12.6 min|tPa=1525.0 hs" gives "12.6 min" here and "1525.0 hs" on the next line.
    const QString cycle = r.Dial.Text.section(u'|', 0, 0).section(u'=', 1);
    const QString pause = r.Dial.Text.section(u'|', 1, 1).section(u'=', 1);
    const QString text = flatText(write(in, contextIn(QLocale::c())));
    // Beside the badge the rows' lines interleave with the badge's in the extracted text: each is looked
    // for on its own.
    for (const QString &expected :
         {QStringLiteral("Pump cycle"), cycle, QStringLiteral("Pause"), pause, QStringLiteral("Power Source"),
          QStringLiteral("AC"), QStringLiteral("Outlets"), QStringLiteral("14"), QStringLiteral("KGS 1000")})
        QVERIFY2(text.contains(expected), qPrintable(expected));
}

void TestSheet::feedRateInTheSheetsLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("setting");
    QTest::newRow("English") << QStringLiteral("English") << QLocale::c()
                             << QStringLiteral("Feed rate: 0.10 ml/day");
    QTest::newRow("German") << QStringLiteral("German") << QLocale(QLocale::German, QLocale::Germany)
                            << QStringLiteral("Fördermenge: 0,10 ml/Tag");
    QTest::newRow("Russian") << QStringLiteral("Russian") << QLocale(QLocale::Russian, QLocale::Russia)
                             << QStringLiteral("Расход смазки: 0,10 ml/сут");
}

// The KGS 400 is set by a rate: the Setting row says it in the sheet's language, the badge reads as the
// unit's display does.
void TestSheet::feedRateInTheSheetsLanguage()
{
    QFETCH(QString, language);
    QFETCH(QLocale, locale);
    QFETCH(QString, setting);
    useLanguage(language);
    CalcInput in = ::workedExample();
    in.Lubricator = LubricatorModel::KGS400;
    in.Speed = 300;
    in.OpHours = 8;
    CalcResult r;
    recalculate(in, true, r, locale);
    const CalculationSheet sheet = buildCalculationSheet(in, r, contextIn(locale));
    // The Setting row is found by its caption in the current language, since the row's position is
    // not fixed.
    const auto row =
        std::find_if(sheet.lubricator.cbegin(), sheet.lubricator.cend(), [](const SheetRow &row) {
            return row.caption == translate(QStringLiteral("strSetting"));
        });
    // Checked before row is dereferenced below.
    QVERIFY(row != sheet.lubricator.cend());
    QCOMPARE(row->value, setting);
    // The badge keeps the English "Feed rate:" in every row, even where the Setting row is German
    // or Russian.
    QVERIFY(sheet.dial.Text.startsWith(QStringLiteral("Feed rate:|")));
}

void TestSheet::designationWhenGiven()
{
    SheetContext context = contextIn(QLocale::c());
    context.designation = QStringLiteral("NU 220 ECP");
    context.tag = QStringLiteral("P-101 fan, drive end");
    const QString text = flatText(write(::workedExample(), context));
    // After flattening, the caption and its value read as one line with a single blank between
    // them.
    QVERIFY(text.contains(QStringLiteral("Designation NU 220 ECP")));
    QVERIFY(text.contains(QStringLiteral("P-101 fan, drive end")));
}

void TestSheet::everyScriptEmbedded_data()
{
    QTest::addColumn<QString>("language");
    // Scripts other than Latin, each needing glyphs that a Latin font lacks.
    for (const char *language : {"Chinese", "Thai", "Japanese", "Russian"})
        QTest::newRow(language) << QString::fromLatin1(language);
}

void TestSheet::everyScriptEmbedded()
{
    QFETCH(QString, language);
    useLanguage(language);
    CalcInput in = ::workedExample();
    in.Speed = 50; // the longest notes
    const QString path = write(in, contextIn(QLocale::c()));
    QCOMPARE(pdfPageCount(path), 1);
    const QString text = flatText(path);
    // Both sides go through comparable, so Thai shaping does not decide the result.
    for (const char *key : {"strSheetTitle", "strSheetPoint", "strSheetNextChange"})
        QVERIFY2(comparable(text).contains(comparable(translate(QLatin1String(key)))), qPrintable(text));
    const QStringList fonts = pdfFonts(path);
    // A non-empty list, so the loop below cannot pass by checking nothing.
    QVERIFY(!fonts.isEmpty());
    for (const QString &font : fonts)
        QVERIFY2(font.contains(QStringLiteral(" yes ")), qPrintable(font)); // emb column
}

void TestSheet::overlongTextsShrinkTheSheet()
{
    // Far more than a page holds: the sheet shrinks as a whole and keeps every word, on one page.
    CalcInput in = ::workedExample();
    CalcResult r;
    recalculate(in, true, r, QLocale::c());
    // Built directly and changed before writing, so texts no calculation would produce reach the
    // layout.
    CalculationSheet sheet = buildCalculationSheet(in, r, contextIn(QLocale::c()));
    for (int i = 0; i < 30; ++i)
        sheet.notes << QStringLiteral(
                           "Note %1: a long remark that runs over more than one line of the sheet so "
                           "that thirty of them fill more than a page by far.")
                           .arg(i);
    // A value with no blank in it, which can only be broken inside the word.
    sheet.bearing.front().value =
        QStringLiteral("Averyverylongwordwithoutanyblankthatcannotwrapatawordboundary"
                       "andmustbreakanywhereinstead_end");
    const QString path = m_folder.filePath(QStringLiteral("long.pdf"));
    writeCalculationSheet(path, sheet, kFont, QPageSize::A4);
    QCOMPARE(pdfPageCount(path), 1);
    const QString text = flatText(path);
    // The last note, the word's tail and the last section's caption all present show that nothing
    // was cut off at the page's end.
    QVERIFY(text.contains(QStringLiteral("Note 29: a long remark")));
    QVERIFY(text.contains(QStringLiteral("_end")));
    QVERIFY(text.contains(QStringLiteral("Next change")));
}

void TestSheet::paperFromTheLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("paper");
    // United States and Canada expect letter; Germany, Thailand and C expect A4.
    QTest::newRow("United States") << QLocale(QLocale::English, QLocale::UnitedStates)
                                   << QStringLiteral("letter");
    QTest::newRow("Canada") << QLocale(QLocale::French, QLocale::Canada) << QStringLiteral("letter");
    QTest::newRow("Germany") << QLocale(QLocale::German, QLocale::Germany) << QStringLiteral("A4");
    QTest::newRow("Thailand") << QLocale(QLocale::Thai, QLocale::Thailand) << QStringLiteral("A4");
    QTest::newRow("C") << QLocale::c() << QStringLiteral("A4");
}

void TestSheet::paperFromTheLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, paper);
    const QString path = write(::workedExample(), contextIn(locale), sheetPageSize(locale));
    // pdfInfoField reads the "Page size" line that pdfinfo prints, which names letter or A4 among
    // its measures.
    QVERIFY2(pdfInfoField(path, QStringLiteral("Page size")).contains(paper),
             qPrintable(pdfInfoField(path, QStringLiteral("Page size"))));
}

void TestSheet::paperFromTheEnvironment_data()
{
    QTest::addColumn<QByteArray>("lcAll");
    QTest::addColumn<QByteArray>("lcPaper");
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<int>("paper");
    // The rows check the order of precedence, LC_ALL over LC_PAPER over LANG. An empty value
    // stands for an unset variable.
    QTest::newRow("LC_PAPER over LANG")
        << QByteArray() << QByteArray("en_US.UTF-8") << QByteArray("de_DE.UTF-8") << int(QPageSize::Letter);
    QTest::newRow("LC_ALL over LC_PAPER")
        << QByteArray("de_DE.UTF-8") << QByteArray("en_US.UTF-8") << QByteArray() << int(QPageSize::A4);
    // A modifier after '@' still lets the territory decide: es_MX gives Letter.
    QTest::newRow("LANG alone") << QByteArray() << QByteArray() << QByteArray("es_MX.UTF-8@x")
                                << int(QPageSize::Letter);
    // C.UTF-8 in LC_PAPER wins over LANG's en_US and gives A4.
    QTest::newRow("C") << QByteArray() << QByteArray("C.UTF-8") << QByteArray("en_US.UTF-8")
                       << int(QPageSize::A4);
}

void TestSheet::paperFromTheEnvironment()
{
    QFETCH(QByteArray, lcAll);
    QFETCH(QByteArray, lcPaper);
    QFETCH(QByteArray, lang);
    QFETCH(int, paper);
    // The variables are saved so that later tests see the environment as it was.
    const QByteArray saved[] = {qgetenv("LC_ALL"), qgetenv("LC_PAPER"), qgetenv("LANG")};
    const auto set = [](const char *name, const QByteArray &value) {
        // An empty value unsets the variable, so one that was set but empty comes back unset.
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    set("LC_ALL", lcAll);
    set("LC_PAPER", lcPaper);
    set("LANG", lang);
    const QPageSize::PageSizeId chosen = sheetPageSize(paperLocale());
    set("LC_ALL", saved[0]);
    set("LC_PAPER", saved[1]);
    set("LANG", saved[2]);
    QCOMPARE(int(chosen), paper);
}

void TestSheet::failedWriteKeepsTheFile()
{
    CalcResult r;
    recalculate(::workedExample(), true, r, QLocale::c());
    const CalculationSheet sheet = buildCalculationSheet(::workedExample(), r, contextIn(QLocale::c()));
    // The folder "none" does not exist, so opening the file fails and FileWriteError must escape.
    QVERIFY_THROWS_EXCEPTION(
        FileWriteError,
        writeCalculationSheet(m_folder.filePath(QStringLiteral("none/x.pdf")), sheet, kFont, QPageSize::A4));
    // A folder in the file's place: the write fails and the folder stays.
    const QString taken = m_folder.filePath(QStringLiteral("taken.pdf"));
    // mkpath makes a directory under the file's own name.
    QVERIFY(QDir().mkpath(taken));
    QVERIFY_THROWS_EXCEPTION(FileWriteError, writeCalculationSheet(taken, sheet, kFont, QPageSize::A4));
    // After the failed write the directory is still there.
    QVERIFY(QFileInfo(taken).isDir());
}

void TestSheet::fileName_data()
{
    QTest::addColumn<QString>("designation");
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("name");
    // With a designation the name is designation-model.pdf. Without one, or with blanks only, it
    // uses bore x outer diameter x width from the input: 75x130x25.
    QTest::newRow("designation") << QStringLiteral("6215") << 1 << QString()
                                 << QStringLiteral("6215-KGS125.pdf");
    QTest::newRow("dimensions") << QString() << 1 << QString() << QStringLiteral("75x130x25-KGS125.pdf");
    QTest::newRow("blanks only") << QStringLiteral("  ") << 5 << QString()
                                 << QStringLiteral("75x130x25-KGS1000.pdf");
    // '/' and ':' each become '_', while the blank stays.
    QTest::newRow("separators") << QStringLiteral("NU 2/22:E") << 3 << QString()
                                << QStringLiteral("NU 2_22_E-KES250.pdf");
    // A lubrication point's sheet, from the register.
    QTest::newRow("tag") << QStringLiteral("6215") << 1 << QStringLiteral("P-012 fan")
                         << QStringLiteral("P-012 fan-6215-KGS125.pdf");
    // The tag goes first. "../etc/x" loses its ".." and its slashes become '_', giving "_etc_x".
    QTest::newRow("tag climbing out") << QStringLiteral("6215") << 1 << QStringLiteral("../etc/x")
                                      << QStringLiteral("_etc_x-6215-KGS125.pdf");
    // 300 characters of three UTF-8 bytes each are cut to 50. That is 150 bytes plus 21 for
    // "-75x130x25-KGS125.pdf", 171 bytes in all.
    QTest::newRow("tag of many bytes")
        << QString() << 1 << QString(300, QChar(0x6F22))
        << QString(50, QChar(0x6F22)) + QStringLiteral("-75x130x25-KGS125.pdf");
}

void TestSheet::fileName()
{
    QFETCH(QString, designation);
    QFETCH(int, model);
    QFETCH(QString, tag);
    QFETCH(QString, name);
    // A default input with only the dimensions and the model set, the only fields the expected
    // names draw on.
    CalcInput in;
    in.Bore_mm = 75;
    in.D_mm = 130;
    in.B_mm = 25;
    in.Lubricator = static_cast<LubricatorModel>(model);
    QCOMPARE(sheetFileName(in, designation, tag), name);
    // The expected name itself stays within 255 bytes of UTF-8, the usual limit on a file name's
    // length.
    QVERIFY(name.toUtf8().size() <= 255);
}

RELUBRA_TEST_MAIN(QGuiApplication, TestSheet)
#include "tst_sheet.moc"
