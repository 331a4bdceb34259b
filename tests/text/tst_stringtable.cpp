/*
 * Tests the language-file string table, the text helpers and the printf-like formatter, first
 * against small in-memory files and then against the relubra.sil file that sits beside the test
 * binary. Most checks come in pairs: a _data slot adds QTest rows, and the slot of the same name
 * reads them with QFETCH and runs once per row. Each test builds its own StringTable, either from
 * bytes with loadBytes or from a path with loadLanguageFile, selects a language and compares what
 * lookup returns. Format tests turn QVariantList rows into FormatValue through toValues and expect
 * formatText either to fill the pattern or to throw FormatError. The shipped-file tests select
 * every LanguageId from 1 to kLanguageCount in turn and check keys, item counts and patterns for
 * each.
 */
#include "text/format.h"
#include "text/stringtable.h"
#include "text/texttools.h"

#include <QRandomGenerator>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QtTest>
#include <limits>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Picks the FormatValue alternative from each QVariant's type id: QString becomes a text, double
// becomes a real, and every other type becomes a qint64 through toLongLong. That includes the
// plain int literals in the rows, so the row {1} counts as a whole number, which "number for %s"
// relies on. An empty list gives an empty vector, which is what "no value at all" needs.
std::vector<FormatValue> toValues(const QVariantList &list)
{
    std::vector<FormatValue> values;
    for (const QVariant &v : list) {
        switch (v.typeId()) {
        case QMetaType::QString:
            values.emplace_back(v.toString());
            break;
        case QMetaType::Double:
            values.emplace_back(v.toDouble());
            break;
        default:
            // A variant that toLongLong cannot convert yields 0, so an unexpected type still
            // arrives as a whole number rather than being skipped, and the positions of later
            // values do not shift.
            values.emplace_back(qint64{v.toLongLong()});
            break;
        }
    }
    return values;
}

// Matches the three texts that lookups return in place of a real string, as the rows below show. A
// missing key comes back quoted and followed by ?. An empty per-language line with no _01 line
// gives "ExcErr: " and the quoted key. Any translate call made while no table is registered gives
// frmString=nil!.
bool isMarker(const QString &text)
{
    return text.endsWith(u"\"?"_s) || text.startsWith(u"ExcErr: "_s) || text == u"frmString=nil!"_s;
}

// Every key the program asks for by a fixed name.
const QStringList kCatalogue = QStringLiteral(R"(
    strGram stroz strDegF strDegC strAmountOfLub1 strAmountOfLub2 strAmountOfLub3 strPleaseContact
    strBrgSpeedLow1 strDialComp strDesc strSelFont strSelFont_UK strCancel strOptions1 strUnitSI
    strUnitImp strSelFont2 strPrint1 strLanguage1 strAbout1 strDialPosition strDispRate strOpCond
    strCalculations strSelChart strAcc strBrgBasic strBrgDim strBrgType strBrgType0_v2 strBrgType1_v2
    strBrgType2_v2 strBrgTypeHint0_v2 strBrgTypeHint1_v2 strBrgTypeHint2_v2 strBrgType_DGBB
    strBrgType_ACBB strBrgType_SABB strBrgType_SRB strBrgType_CRB strBrgType_TXB strBrgType_TRB
    strBrgType_TBB strGrease strUnspecified strLubricator strPowerSource strPowerSourceItems strOutlets
    strSpeed strOpHrs strOpHrsUnit strBrgOpTemp strContMoistItems strLoadItems strShockLoadItems
    strShaftOriItems strReplenishItems strRotORItems strContMoist strLoad strShockLoad strShaftOri
    strAmbTemp strReplenish strRotOR strCond strSetting strResults strTf strUnitTf strTcorr
    strUnitTcorr strGp strQf strDay strQuit strCopyClip strCopyClipHint strSelChart_01 strSelChart_02
    strSelChart_03 strSelChart_04 strSelChart_05 strSelChart_06 strSelChart_07 strSelChart_08
    strSelChart_09 strSelChart_10 strSelChart_11 strSelChart_12 strDflxDS strWeek strMonth strNote1_1
    strNote1_2 strNote1_3 strNote2_1 strNote2_2 strNote2_3 strNote3_1 strNote3_2 strNote3_3 strNote3_4
    strNote4_4 strNote4_5 strNote4_6 strNote6_1 strNote6_2 strNote7_1 strNote8_1 strSpeedNote
    strAmbNote_1 strNone strNormalSituation strAppReqMoreLub strLoadsLow strLoadsMedium strIncFlowRate
    strLoadsHigh strLoadsVeryHigh strShockLoad_1 strShockLoad_2 strShockLoad_3 strShockLoad_4
    strRelubQuantMay_1 strRelubQuantMay_2 strRelubQuantMay_3 strNormalBrgTemp strAccAge2_1 strAccAge2_2
    strAccAge2_3 strAccAge4_1 strAccAge4_2 strAccAge4_3 strVertShaft_1 strVertShaft_2 strVertShaft_3
    strVertShaft_4 strIncResReq_1 strDecrease strElectricAndGas strNoteLowTemp_1 strNoteLowTemp_2
    strAccurateEvenWith_1 strAccurateEvenWith_2 strDecResReq_1 strIncrease strNoteHighTemp_1
    strNoteHighTemp_2 strRelubQ55_1 strRelubQ55_2 strRelubQ55_3 strRotOR_1 strRotOR_2 strAvgDispRate
    strLow strNormal strHigh strVeryHigh strTo strBelow strAverage strAbove strSelChartHeadCount
    strSelectionChartTitle strRecommended strSuitable strNotSuitable strAccDesig strAccDesc
    strErrDuringPrinting strNoCopyThisPage strOutputFrom strDsgMenu strDsgTitle strDsgLabel strDsgHint
    strDsgSeparator strDsgDims strDsgTaperedWidth strDsgExactWidth strDsgCandidates strDsgMore
    strDsgNotInTable strDsgFamily0 strDsgFamily1 strDsgFamily2 strDsgFamily3
    strDsgFamily4 strDsgFamily5 strDsgFamily6 strDsgFamily7 strDsgFamily8 strDsgPart0 strDsgPart1 strDsgPart2 strDsgPart3
    strDsgPart4 strDsgPart5 strDsgPart6 strDsgPart7 strDsgPart8 strDsgPart9 strDsgPart10
    strDsgPart11 strDsgPart12 strDsgPart13 strDsgPart14 strDsgPart15
    strRegMenu strRegTitle strRegFilter strRegArea strRegAllAreas strRegState strRegAllStates strRegOverdue
    strRegDueSoon strRegDueOrOverdue strRegLater strRegNoDue strRegDueSoonShort strRegOk strRegTag
    strRegMachine strRegDesignation strRegSetting strRegSetOn strRegDue strRegAdd strRegOpen strRegReplaced
    strRegDelete strRegPrint strRegExport strRegImport strRegClose strRegCartridge strRegNotes strRegHistory
    strRegDeleteAsk strRegReplacedNote strRegTagTaken strRegTagEmpty strRegNotRegister strRegNewer
    strRegDamaged strRegFailed strRegImportBad strRegImportBadOne strRegImported strRegOtherMethod strRegDueBy strRegCount
    strRegReadOnly strRegExported strRegExportedShown strRegMisfit strRegTooLong strRegCapped
    strRegCountOne strRegOpenShared strSrvTitle strSrvHost strSrvPort strSrvDatabase strSrvUser strSrvTls
    strSrvTlsDefault strSrvTlsDisable strSrvTlsRequire strSrvTlsVerify strSrvService strSrvPassword
    strSrvPasswordNote strSrvConnect strSrvNeedsDatabase strRegTitleOf strRegReadRights strRegNewerSchema
    strRegConflict strRegConflictGone strRegDeleteChanged strRegUnreachable strRegNotAllowed strRegCopyTo
    strRegCopied strRegNoRootCert
    strRoundTitle strRoundTask strRoundDone strRoundWho strRoundWhen strRoundSet
    strRoundReplace strRoundShots strRoundShotsOne strRoundLabels strRegGunOutputRange strRoundShotsAlone
    strRoundShotsOneAlone strDemandUnit
)")
                                   .simplified()
                                   .split(u' ');

// Asked for with the current LanguageId, so the file holds them as KEY_01 to KEY_11.
const QStringList kPerLanguage = {
    u"strPleaseContact"_s,  u"strBrgSpeedLow1"_s,  u"strSpeedNote"_s,     u"strElectricAndGas"_s,
    u"strGrease_VARO2"_s,   u"strGrease_TEMPA2"_s, u"strGrease_FORTA2"_s, u"strGrease_ROBUX2"_s,
    u"strGrease_NATURA2"_s, u"strGrease_PURA2"_s,
};

} // namespace

// The slots share no state. Each one builds its own table, and only globalFunctions registers one
// globally, and that table unregisters itself when its block ends.
class TestText : public QObject
{
    Q_OBJECT
private slots:
    void lookup_data();
    void lookup();
    void lines_data();
    void lines();
    void longLineIsCut();
    void selectLanguage();
    void reloadKeepsLanguage();
    void globalFunctions();
    void textBeforeAfter_data();
    void textBeforeAfter();
    void itemList_data();
    void itemList();
    void expandLineBreak_data();
    void expandLineBreak();
    void mnemonics_data();
    void mnemonics();
    void mnemonicsInAnyScript_data();
    void mnemonicsInAnyScript();
    void format_data();
    void format();
    void formatRejects_data();
    void formatRejects();
    void formatSurvivesRandomPatterns();
    void shippedFileBytes();
    void shippedFileKeys();
    void shippedFilePatterns();
};

// A row gives the whole file, a language to select by name, the key, the number passed to lookup
// and the expected text. For number 0, a value like a~b~c splits at ~ into one column per language
// in table order. A missing or empty column falls back to the first, English, column. For a
// nonzero number, lookup instead reads KEY_NN with two digits and takes its whole value unsplit.
void TestText::lookup_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("expected");

    const QString de = u"German"_s;
    // German is language 2, as selectLanguage shows, so it takes the second of a, b and c.
    QTest::newRow("column of the language") << QByteArray("KEY=a~b~c") << de << u"KEY"_s << 0 << u"b"_s;
    QTest::newRow("missing column -> English") << QByteArray("KEY=a") << de << u"KEY"_s << 0 << u"a"_s;
    QTest::newRow("empty column -> English") << QByteArray("KEY=a~~c") << de << u"KEY"_s << 0 << u"a"_s;
    // A column of just a dash is an empty text, not a missing one, so it does not trigger the
    // English fallback.
    QTest::newRow("dash is an empty text") << QByteArray("KEY=a~-~c") << de << u"KEY"_s << 0 << QString();
    QTest::newRow("two quotes are an empty text")
        << QByteArray("KEY=a~\"\"~c") << de << u"KEY"_s << 0 << QString();
    // Falling back to the English column still reads its dash as an empty text rather than
    // returning a literal "-".
    QTest::newRow("English dash reached by fallback")
        << QByteArray("KEY=-") << de << u"KEY"_s << 0 << QString();
    // Japanese is language 11, so it takes the eleventh of the eleven columns.
    QTest::newRow("last column") << QByteArray("KEY=1~2~3~4~5~6~7~8~9~10~11") << u"Japanese"_s << u"KEY"_s
                                 << 0 << u"11"_s;
    // Only the first = ends the key, so the value a=b~c splits into a=b and c, and English gets
    // a=b.
    QTest::newRow("further = belong to the value")
        << QByteArray("KEY=a=b~c") << u"English"_s << u"KEY"_s << 0 << u"a=b"_s;
    QTest::newRow("empty value") << QByteArray("KEY=") << de << u"KEY"_s << 0 << QString();
    // A line without = still counts as the key with an empty value, so the result is empty and not
    // the missing-key marker.
    QTest::newRow("line without =") << QByteArray("KEY") << de << u"KEY"_s << 0 << QString();
    QTest::newRow("key case ignored") << QByteArray("strQuit=Quit") << de << u"STRQUIT"_s << 0 << u"Quit"_s;
    // When two keys differ only in case, the earlier line answers: X=1 wins over x=2 for the key
    // x.
    QTest::newRow("first of two lines wins") << QByteArray("X=1\nx=2") << de << u"x"_s << 0 << u"1"_s;
    // Case is ignored only for ASCII letters, so the non-ASCII letter in the file's key does not
    // match its upper-case form, and the lookup misses.
    QTest::newRow("only ASCII letters ignore case")
        << QByteArray("str\xc3\xa4=1") << de << u"STRÄ"_s << 0 << u"\"STRÄ\"?"_s;
    // The marker quotes the key as the caller wrote it, not a case-folded or file spelling.
    QTest::newRow("missing key keeps the caller's spelling")
        << QByteArray("A=1") << de << u"strQuit"_s << 0 << u"\"strQuit\"?"_s;
    // Number 2 reads K_02, and because a per-language line is not split, the ~ stays in the text.
    QTest::newRow("per-language line is whole")
        << QByteArray("K_02=one~two") << de << u"K"_s << 2 << u"one~two"_s;
    // Number 11 builds k_11, two digits, and matches the file's lower-case key regardless of case.
    QTest::newRow("per-language number has two digits")
        << QByteArray("k_11=x") << de << u"k"_s << 11 << u"x"_s;
    // An empty K_02 falls back to the first column of K_01: eng~x yields eng.
    QTest::newRow("empty per-language line -> _01 column 1")
        << QByteArray("K_01=eng~x\nK_02=") << de << u"K"_s << 2 << u"eng"_s;
    QTest::newRow("per-language dash is empty")
        << QByteArray("K_01=eng\nK_02=-") << de << u"K"_s << 2 << QString();
    // Without any K_02 line, the marker names the base key K, not K_02.
    QTest::newRow("no per-language line: base key marker")
        << QByteArray("K_01=eng") << de << u"K"_s << 2 << u"\"K\"?"_s;
    // An empty K_02 with no K_01 line to fall back on gives the ExcErr form, which differs from
    // the missing-key marker.
    QTest::newRow("empty per-language line, no _01 line")
        << QByteArray("K_02=") << de << u"K"_s << 2 << u"ExcErr: \"K\""_s;
}

// The selection is checked with QVERIFY, so a misspelled language in a row fails the row itself
// instead of silently testing English.
void TestText::lookup()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, language);
    QFETCH(QString, key);
    QFETCH(int, number);
    QFETCH(QString, expected);

    StringTable table;
    table.loadBytes(file);
    QVERIFY(table.selectLanguageByName(language));
    QCOMPARE(table.lookup(key, number), expected);
}

// Rows check how loadBytes splits bytes into lines. LF, CR LF and a lone CR each end a line. A
// single break at the end adds no entry, but an empty line before it does. A UTF-8 byte order mark
// is dropped only at the very start of the file. Invalid UTF-8 bytes become the replacement
// character.
void TestText::lines_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("expected");

    const QStringList ab = {u"A=1"_s, u"B=2"_s};
    QTest::newRow("LF") << QByteArray("A=1\nB=2\n") << ab;
    QTest::newRow("CR LF") << QByteArray("A=1\r\nB=2\r\n") << ab;
    QTest::newRow("CR") << QByteArray("A=1\rB=2") << ab;
    // CR LF ends A=1, the lone CR then ends an empty line, and the final LF ends B=2, so three
    // entries result.
    QTest::newRow("mixed, blank line kept")
        << QByteArray("A=1\r\n\rB=2\n") << QStringList{u"A=1"_s, u""_s, u"B=2"_s};
    // LF followed by CR is not read as one break the other way round: each ends a line, which
    // leaves an empty line between A=1 and B=2.
    QTest::newRow("LF CR is two breaks")
        << QByteArray("A=1\n\rB=2") << QStringList{u"A=1"_s, u""_s, u"B=2"_s};
    // The first LF ends A=1 and the second ends an empty line; nothing follows the last break.
    QTest::newRow("second break at the end is an entry")
        << QByteArray("A=1\n\n") << QStringList{u"A=1"_s, u""_s};
    QTest::newRow("empty file") << QByteArray() << QStringList();
    // A single break with nothing before it gives one empty line, whereas an empty file gives
    // none.
    QTest::newRow("lone line break") << QByteArray("\r\n") << QStringList{u""_s};
    QTest::newRow("BOM skipped") << QByteArray("\xef\xbb\xbf"
                                               "A=1\r\nB=2")
                                 << ab;
    // Later in the file the mark is kept as U+FEFF at the start of the key, so B=2 would not be
    // found under B.
    QTest::newRow("BOM only at the start") << QByteArray("A=1\n\xef\xbb\xbf"
                                                         "B=2")
                                           << QStringList{u"A=1"_s, QChar(0xFEFF) + u"B=2"_s};
    QTest::newRow("UTF-8 without BOM") << QByteArray("A=Gr\xc3\xb6\xc3\x9f"
                                                     "e")
                                       << QStringList{u"A=Größe"_s};
    QTest::newRow("invalid UTF-8 replaced")
        << QByteArray("A=\xff") << QStringList{u"A="_s + QChar(QChar::ReplacementCharacter)};
}

// Besides the lines themselves, each load must emit loaded exactly once, and statusText must count
// every line, blank ones included. For example, the mixed row gives "11 languages, 3 strings".
void TestText::lines()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, expected);

    StringTable table;
    QSignalSpy loaded(&table, &StringTable::loaded);
    table.loadBytes(file);
    QCOMPARE(table.lines(), expected);
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(table.statusText(), u"11 languages, %1 strings"_s.arg(expected.size()));
    // Looking up lower-case a also confirms that the key match ignores case after each kind of
    // line break.
    if (expected.contains(u"A=1"_s))
        QCOMPARE(table.lookup(u"a"_s, 0), u"1"_s);
}

// Lines longer than kMaxLineLength are cut to that length on load, in UTF-16 units, and the text
// after the cut on that line is lost. Each entry that follows is still read in full.
void TestText::longLineIsCut()
{
    StringTable table;
    // Past the limit: the '=' at 4101 is cut off, so the key is the first 4096 characters.
    const QByteArray longKey(4100, 'A');
    // A character outside the BMP straddling the limit is dropped whole.
    const QByteArray straddling = "S=" + QByteArray(4093, 'x') + "\xf0\x9f\x98\x80" + "tail";
    // Four entries are loaded together, so that the NEXT line after the three over-long ones shows
    // that cutting a line does not swallow the line break after it.
    table.loadBytes("V=" + QByteArray(5000, 'v') + "\n" + longKey + "=value\n" + straddling + "\nNEXT=ok");

    QCOMPARE(table.lines().at(0).size(), kMaxLineLength);
    // The cut line keeps V= and kMaxLineLength - 2 letters, so the entry survives with a shortened
    // value.
    QCOMPARE(table.lookup(u"V"_s, 0), QString(kMaxLineLength - 2, u'v'));
    // Losing its = turns the key line into 4096 letters with no value, and a lower-case lookup
    // finds it with an empty text.
    QCOMPARE(table.lookup(QString(4096, u'a'), 0), QString());
    // The full 4100-letter key no longer exists in the table, so it gets the missing-key marker.
    QCOMPARE(table.lookup(QString::fromLatin1(longKey), 0), u'"' + QString::fromLatin1(longKey) + u"\"?"_s);
    // S= and 4093 x take 4095 units. The emoji needs two more, which would end at 4097, so both
    // halves are dropped together with the tail, leaving exactly 4093 x and no lone surrogate.
    QCOMPARE(table.lookup(u"S"_s, 0), QString(4093, u'x'));
    QCOMPARE(table.lookup(u"NEXT"_s, 0), u"ok"_s);
}

// A new table starts at English, id 1. Selecting by name ignores case, but currentLanguageName
// returns the caller's spelling. An unknown name, an empty name, or an id outside 1 to 11 returns
// false, keeps the current language and emits nothing. Each successful selection emits
// languageSelected once, with the new id.
void TestText::selectLanguage()
{
    StringTable table;
    QSignalSpy selected(&table, &StringTable::languageSelected);
    QCOMPARE(table.currentLanguageName(), u"English"_s);
    QCOMPARE(table.currentLanguageId(), 1);

    QVERIFY(table.selectLanguageByName(u"german"_s));
    QCOMPARE(table.currentLanguageName(), u"german"_s); // kept as spelled
    QCOMPARE(table.currentLanguageId(), 2);
    QCOMPARE(selected.takeFirst().at(0).toInt(), 2);

    QVERIFY(!table.selectLanguageByName(u"Dutch"_s));
    QVERIFY(!table.selectLanguageByName(QString()));
    QVERIFY(!table.selectLanguage(0));
    QVERIFY(!table.selectLanguage(12));
    QCOMPARE(table.currentLanguageName(), u"german"_s);
    // None of the four failed selections emitted languageSelected; the earlier signal was already
    // taken from the spy.
    QCOMPARE(selected.count(), 0);

    QVERIFY(table.selectLanguage(11));
    QCOMPARE(table.currentLanguageName(), u"Japanese"_s);
    QCOMPARE(selected.takeFirst().at(0).toInt(), 11);
}

// Reloading the same path keeps the selected language and serves the new contents: after the
// rewrite, K answers ja2 in Japanese. The QFile inside write is closed when each call of the
// lambda returns, so the bytes are on disk before loadLanguageFile reads them.
void TestText::reloadKeepsLanguage()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"relubra.sil"_s);
    const auto write = [&](const QByteArray &bytes) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };

    StringTable table;
    // One CR LF-terminated line with eleven columns, the last being the Japanese one.
    write("K=en~de~fr~it~sv~es~zh~th~ru~pt~ja1\r\n");
    QVERIFY(table.loadLanguageFile(path));
    QVERIFY(table.selectLanguage(11));
    write("K=en~de~fr~it~sv~es~zh~th~ru~pt~ja2\r\nL=x\r\n");
    QVERIFY(table.loadLanguageFile(path));
    QCOMPARE(table.currentLanguageName(), u"Japanese"_s);
    QCOMPARE(table.lookup(u"K"_s, 0), u"ja2"_s);

    // A file that cannot be read leaves the table as it was.
    QVERIFY(!table.loadLanguageFile(dir.filePath(u"missing.sil"_s)));
    // A directory path also fails to load and, like the missing file, changes nothing.
    QVERIFY(!table.loadLanguageFile(dir.path()));
    // The count of 2 is K and L from the second file; the final CR LF adds no entry, as in
    // lines_data.
    QCOMPARE(table.stringCount(), 2);
    QCOMPARE(table.lookup(u"L"_s, 0), u"x"_s);
}

// translate, languageName and currentLanguageId read whichever table setStringTable registered.
// With none registered, stringTable is null, the two text functions give frmString=nil!, and the
// current id is 1. Inside the block, translate with a number reads the per-language line, and
// languageName maps ids outside 1 to 11, such as 0, -5 and 12, to English.
void TestText::globalFunctions()
{
    QVERIFY(!stringTable());
    QCOMPARE(translate(u"strQuit"_s), u"frmString=nil!"_s);
    QCOMPARE(translate(u"strQuit"_s, 3), u"frmString=nil!"_s);
    QCOMPARE(languageName(1), u"frmString=nil!"_s);
    QCOMPARE(currentLanguageId(), 1);

    {
        StringTable table;
        table.loadBytes("strQuit=&Quit~&Beenden\nstrSpeedNote_03=lent\n");
        setStringTable(&table);
        QCOMPARE(translate(u"strQuit"_s), u"&Quit"_s);
        // Number 3 turns strSpeedNote into strSpeedNote_03, whose whole value is returned.
        QCOMPARE(translate(u"strSpeedNote"_s, 3), u"lent"_s);
        QCOMPARE(translate(u"strNothing"_s), u"\"strNothing\"?"_s);
        QVERIFY(table.selectLanguage(2));
        QCOMPARE(translate(u"strQuit"_s), u"&Beenden"_s);
        // The global current id follows the registered table's selection, which is now 2.
        QCOMPARE(currentLanguageId(), 2);
        QCOMPARE(languageName(0), u"English"_s);
        QCOMPARE(languageName(-5), u"English"_s);
        QCOMPARE(languageName(2), u"German"_s);
        QCOMPARE(languageName(11), u"Japanese"_s);
        QCOMPARE(languageName(12), u"English"_s);
    }
    // The table unregistered itself on destruction: no dangling lookups.
    QVERIFY(!stringTable());
    QCOMPARE(translate(u"strQuit"_s), u"frmString=nil!"_s);
}

// textBefore returns the text before the first occurrence of the separator, and textAfter returns
// the rest after it. With no occurrence, before is the whole text and after is empty. An empty
// separator counts as no occurrence rather than matching at position 0.
void TestText::textBeforeAfter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    QTest::newRow("first occurrence") << u"a=b=c"_s << u"="_s << u"a"_s << u"b=c"_s;
    QTest::newRow("no occurrence") << u"abc"_s << u"~"_s << u"abc"_s << QString();
    QTest::newRow("at the start") << u": x"_s << u": "_s << QString() << u"x"_s;
    QTest::newRow("at the end") << u"Load: "_s << u": "_s << u"Load"_s << QString();
    QTest::newRow("empty separator") << u"abc"_s << QString() << u"abc"_s << QString();
}

void TestText::textBeforeAfter()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QCOMPARE(textBefore(text, separator), before);
    QCOMPARE(textAfter(text, separator), after);
}

// readItemList splits a comma-separated list. Quotes keep blanks and commas inside an item, and a
// doubled quote inside quotes stands for one quote. Outside quotes, a blank also separates items,
// and blanks and control characters around items are skipped. Empty or blank-only text gives no
// items.
void TestText::itemList_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("items");

    QTest::newRow("quoted item with a blank")
        << u"\"Very High\",Low"_s << QStringList{u"Very High"_s, u"Low"_s};
    // Unquoted, the blank splits Very High into two items, which is why multi-word items must be
    // quoted.
    QTest::newRow("blank ends an unquoted item")
        << u"Very High,Low"_s << QStringList{u"Very"_s, u"High"_s, u"Low"_s};
    QTest::newRow("doubled quote") << u"\"say \"\"hi\"\"\",x"_s << QStringList{u"say \"hi\""_s, u"x"_s};
    QTest::newRow("comma inside quotes") << u"\"a,b\",c"_s << QStringList{u"a,b"_s, u"c"_s};
    QTest::newRow("blanks and control characters skipped")
        << u" \t a ,\r\n b "_s << QStringList{u"a"_s, u"b"_s};
    // A comma right at the end yields a trailing empty item, whereas in the next row, blanks after
    // the final comma yield none.
    QTest::newRow("comma at the very end") << u"a,b,"_s << QStringList{u"a"_s, u"b"_s, u""_s};
    QTest::newRow("comma then blanks at the end") << u"a, "_s << QStringList{u"a"_s};
    QTest::newRow("empty item between commas") << u"a,,b"_s << QStringList{u"a"_s, u""_s, u"b"_s};
    QTest::newRow("empty text") << QString() << QStringList();
    QTest::newRow("only blanks") << u"  \t "_s << QStringList();
    // After the closing quote, the ? starts an item of its own, so a missing-key marker reads as
    // two items rather than one.
    QTest::newRow("missing-key marker") << u"\"strLoadItems\"?"_s << QStringList{u"strLoadItems"_s, u"?"_s};
    // An unclosed quote takes everything to the end of the text, blanks and commas included, as
    // one item.
    QTest::newRow("unclosed quote runs to the end") << u"\"a, b"_s << QStringList{u"a, b"_s};
    QTest::newRow("non-ASCII items") << u"Niedrig,Mäßig,\"Sehr hoch\""_s
                                     << QStringList{u"Niedrig"_s, u"Mäßig"_s, u"Sehr hoch"_s};
}

void TestText::itemList()
{
    QFETCH(QString, text);
    QFETCH(QStringList, items);
    QCOMPARE(readItemList(text), items);
}

// Only the first backslash-n pair becomes a real line break. In a\nb\nc the second pair stays as
// written, and a backslash before any other character is left alone.
void TestText::expandLineBreak_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("one pair") << u"t-relub\\nInterval"_s << u"t-relub\nInterval"_s;
    QTest::newRow("only the first pair") << u"a\\nb\\nc"_s << u"a\nb\\nc"_s;
    QTest::newRow("no pair") << u"Feed rate"_s << u"Feed rate"_s;
    QTest::newRow("backslash alone") << u"a\\b"_s << u"a\\b"_s;
    QTest::newRow("pair at the end") << u"Qf\\n"_s << u"Qf\n"_s;
}

void TestText::expandLineBreak()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // The :: prefix calls the free function, not this slot of the same name.
    QCOMPARE(::expandLineBreak(text), expected);
}

// The rows show the order in which withFreeMnemonic tries letters. It tries the first letter, then
// the first letters of later words, then letters inside words. A letter already taken in any case
// is skipped. For Op hrs/day with o taken, h wins over p. A caption that already has a mnemonic
// keeps it, and && stays a literal ampersand. Captions without a cased letter are left unmarked.
void TestText::mnemonics_data()
{
    // taken: the letters other captions hold; marked: the caption with a free mnemonic; plain: how
    // either reads without it.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("taken");
    QTest::addColumn<QString>("marked");
    QTest::addColumn<QString>("plain");
    QTest::newRow("first letter") << "n - Speed"
                                  << ""
                                  << "&n - Speed"
                                  << "n - Speed";
    QTest::newRow("next word start") << "Op hrs/day"
                                     << "o"
                                     << "Op &hrs/day"
                                     << "Op hrs/day";
    QTest::newRow("inside a word") << "Dimensions"
                                   << "d"
                                   << "D&imensions"
                                   << "Dimensions";
    QTest::newRow("taken in any case") << "d"
                                       << "D"
                                       << "d"
                                       << "d";
    QTest::newRow("own mnemonic kept") << "&Copy"
                                       << "c"
                                       << "&Copy"
                                       << "Copy";
    // The a is taken and && is a literal, so the mark goes before B: the & is inserted between the
    // literal pair and B.
    QTest::newRow("literal ampersand") << "A&&B"
                                       << "a"
                                       << "A&&&B"
                                       << "A&B";
    QTest::newRow("Cyrillic") << "Скорость"
                              << ""
                              << "&Скорость"
                              << "Скорость";
    QTest::newRow("no cased letter") << "转速"
                                     << ""
                                     << "转速"
                                     << "转速";
    QTest::newRow("Latin in Chinese") << "n - 转速"
                                      << ""
                                      << "&n - 转速"
                                      << "n - 转速";
    // withoutMnemonic removes an appended (&Q) whole, brackets included, not just the ampersand.
    QTest::newRow("appended, dropped whole") << "退出(&Q)"
                                             << ""
                                             << "退出(&Q)"
                                             << "退出";
}

// held is filled case-folded, and withFreeMnemonic adds the letter it picks to it. The size check
// expects one new entry only when the chosen letter was not already taken. For example, &n - Speed
// grows held from 0 to 1, while &Copy with c taken stays at 1. The final check requires mnemonicOf
// to give the letter in the folded form held stores.
void TestText::mnemonics()
{
    QFETCH(QString, text);
    QFETCH(QString, taken);
    QFETCH(QString, marked);
    QFETCH(QString, plain);
    QSet<QChar> held;
    for (const QChar c : taken)
        held.insert(c.toCaseFolded());
    const qsizetype before = held.size();
    QCOMPARE(withFreeMnemonic(text, held), marked);
    QCOMPARE(withoutMnemonic(marked), plain);
    const QChar chosen = mnemonicOf(marked);
    QCOMPARE(held.size(), before + (chosen.isNull() || taken.contains(chosen, Qt::CaseInsensitive) ? 0 : 1));
    QVERIFY(chosen.isNull() || held.contains(chosen));
}

// For captions without a cased letter, withFreeMnemonicInAnyScript appends a bracketed mnemonic,
// using the first free letter from a on, then digits. With a and b taken, C is used. The bracket
// goes before a trailing colon or ellipsis. When all 26 letters and 10 digits are taken, the
// caption stays as it was.
void TestText::mnemonicsInAnyScript_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("taken");
    QTest::addColumn<QString>("marked");
    QTest::newRow("a cased letter of its own") << "Скорость"
                                               << ""
                                               << "&Скорость";
    QTest::newRow("no cased letter") << "转速"
                                     << ""
                                     << "转速(&A)";
    QTest::newRow("before the colon") << "筛选:"
                                      << "ab"
                                      << "筛选(&C):";
    QTest::newRow("before the ellipsis") << "ใบคำนวณ..."
                                         << ""
                                         << "ใบคำนวณ(&A)...";
    QTest::newRow("every letter and digit taken") << "转速"
                                                  << "abcdefghijklmnopqrstuvwxyz0123456789"
                                                  << "转速";
}

// The register's windows give every caption a mnemonic, as the language file marks the captions of a
// script without case.
void TestText::mnemonicsInAnyScript()
{
    QFETCH(QString, text);
    QFETCH(QString, taken);
    QFETCH(QString, marked);
    QSet<QChar> held(taken.cbegin(), taken.cend());
    QCOMPARE(withFreeMnemonicInAnyScript(text, held), marked);
    // Removing colons and dots from both sides shows that only the mnemonic was added, even where
    // the bracket was placed before the colon or the ellipsis.
    QCOMPARE(withoutMnemonic(marked).remove(u':').remove(u'.'),
             withoutMnemonic(text).remove(u':').remove(u'.'));
    QVERIFY(mnemonicOf(marked).isNull() || held.contains(mnemonicOf(marked)));
}

// The rows show printf-like conversions. %s takes a text, %d a whole number and %f a real. Flags -
// and 0, width, precision, %% and n$ value numbers are supported. Reals are rounded from their
// binary value with ties to even. The decimal separator comes from the locale, with no group
// separator, and surplus values are ignored.
void TestText::format_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");

    const QString c = u"C"_s;
    const QString de = u"de_DE"_s;
    QTest::newRow("texts in order") << u"%s and %s"_s << QVariantList{u"a"_s, u"b"_s} << c << u"a and b"_s;
    QTest::newRow("surplus values ignored") << u"%s"_s << QVariantList{u"a"_s, 1, 2.0} << c << u"a"_s;
    QTest::newRow("no conversion") << u"plain"_s << QVariantList{} << c << u"plain"_s;
    QTest::newRow("percent sign") << u"100%% sure"_s << QVariantList{} << c << u"100% sure"_s;
    QTest::newRow("whole numbers") << u"%d/%d"_s << QVariantList{-7, 12} << c << u"-7/12"_s;
    QTest::newRow("largest whole numbers") << u"%d %d"_s
                                           << QVariantList{qlonglong(std::numeric_limits<qint64>::min()),
                                                           qlonglong(std::numeric_limits<qint64>::max())}
                                           << c << u"-9223372036854775808 9223372036854775807"_s;
    QTest::newRow("precision") << u"%.2f"_s << QVariantList{3.14159} << c << u"3.14"_s;
    QTest::newRow("six decimals without precision") << u"%f"_s << QVariantList{1.5} << c << u"1.500000"_s;
    // 2.5 and 3.5 are exact in binary, so both are true ties and go to the even neighbour: 2 and
    // 4.
    QTest::newRow("no decimals, tie to even") << u"%.0f %.0f"_s << QVariantList{2.5, 3.5} << c << u"2 4"_s;
    // 0.125 is exact, so it is a tie between 0.12 and 0.13, and the even one, 0.12, wins.
    QTest::newRow("exact binary tie to even") << u"%.2f"_s << QVariantList{0.125} << c << u"0.12"_s;
    // The double nearest 0.35 lies slightly below it, so rounding to one decimal gives 0.3, not
    // 0.4.
    QTest::newRow("binary value just below the tie") << u"%.1f"_s << QVariantList{0.35} << c << u"0.3"_s;
    QTest::newRow("locale decimal comma") << u"%.1f g"_s << QVariantList{110.0} << de << u"110,0 g"_s;
    QTest::newRow("no group separator") << u"%.1f"_s << QVariantList{12345.6} << de << u"12345,6"_s;
    // -0.04 rounds to zero but keeps its minus sign.
    QTest::newRow("negative real") << u"%.1f"_s << QVariantList{-0.04} << c << u"-0.0"_s;
    // The zero flag does not apply to infinity, which is padded with blanks to width 5 instead.
    QTest::newRow("infinity") << u"%05.1f"_s << QVariantList{std::numeric_limits<double>::infinity()} << c
                              << u"  inf"_s;
    QTest::newRow("numbered values reorder")
        << u"%2$s %1$s"_s << QVariantList{u"a"_s, u"b"_s} << c << u"b a"_s;
    QTest::newRow("numbered value twice") << u"%1$s-%1$s"_s << QVariantList{u"a"_s} << c << u"a-a"_s;
    QTest::newRow("width and left alignment")
        << u"[%5s|%-5s]"_s << QVariantList{u"ab"_s, u"cd"_s} << c << u"[   ab|cd   ]"_s;
    // Zeros go after the sign: -42 at width 5 becomes -0042, and -3.5 at width 8 with two decimals
    // becomes -0003.50.
    QTest::newRow("zero padding after the sign")
        << u"%05d %08.2f"_s << QVariantList{-42, -3.5} << c << u"-0042 -0003.50"_s;
    // With %d, the precision sets a minimum number of digits, so 3 with .2 gives 03. This is how
    // the KEY_NN names are built.
    QTest::newRow("precision gives whole numbers digits")
        << u"%s_%.2d"_s << QVariantList{u"KEY"_s, 3} << c << u"KEY_03"_s;
    QTest::newRow("width pads month")
        << u"%s: %d/%2dM"_s << QVariantList{u"KES125"_s, 0, 1} << c << u"KES125: 0/ 1M"_s;
    QTest::newRow("note amount") << u"%.1f %s%s"_s << QVariantList{110.0, u"g"_s, QString()} << c
                                 << u"110.0 g"_s;
    QTest::newRow("dial text") << u"%.0f=%dM"_s << QVariantList{3.0, 9} << c << u"3=9M"_s;
    QTest::newRow("badge with bar") << u"Feed rate:|%.2f %s"_s << QVariantList{0.5, u"ml/day"_s} << de
                                    << u"Feed rate:|0,50 ml/day"_s;
    QTest::newRow("non-ASCII text and value")
        << u"Unter %s"_s << QVariantList{u"-10°C"_s} << c << u"Unter -10°C"_s;
    QTest::newRow("large real written out")
        << u"%.0f"_s << QVariantList{1e22} << c << u"1"_s + QString(22, u'0');
}

// The locale name sets the separators: C gives a decimal point and de_DE a decimal comma.
void TestText::format()
{
    QFETCH(QString, pattern);
    QFETCH(QVariantList, values);
    QFETCH(QString, locale);
    QFETCH(QString, expected);

    const std::vector<FormatValue> v = toValues(values);
    QCOMPARE(formatText(pattern, v, QLocale(locale)), expected);
}

// Patterns that formatText must refuse with FormatError; problem is a fragment the message must
// contain. Positions count characters from 1 at the % that starts the conversion: in "x %s" it is
// 3. Width and precision are capped at 100, so 101 is already refused, and huge numbers are
// refused instead of overflowing.
void TestText::formatRejects_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QString>("problem");

    QTest::newRow("%n") << u"count%n"_s << QVariantList{1} << u"%n is not allowed at character 6"_s;
    // With three %s and one value, the second conversion starts at character 3 and fails as value
    // 2, and the message adds how many values were given.
    QTest::newRow("missing values") << u"%s%s%s"_s << QVariantList{u"a"_s}
                                    << u"value 2 for %s at character 3 is missing (1 value given)"_s;
    QTest::newRow("no value at all") << u"%d"_s << QVariantList{}
                                     << u"value 1 for %d at character 1 is missing"_s;
    QTest::newRow("text for %d") << u"%d"_s << QVariantList{u"x"_s}
                                 << u"%d at character 1 needs a whole number, but value 1 is a text"_s;
    QTest::newRow("real for %d") << u"%d"_s << QVariantList{1.5} << u"but value 1 is a real number"_s;
    QTest::newRow("number for %s") << u"x %s"_s << QVariantList{1}
                                   << u"%s at character 3 needs a text, but value 1 is a whole number"_s;
    QTest::newRow("whole number for %f") << u"%.1f"_s << QVariantList{1} << u"needs a real number"_s;
    QTest::newRow("giant width") << u"%999999999d"_s << QVariantList{1}
                                 << u"the width at character 1 exceeds the limit of 100"_s;
    QTest::newRow("width just over the cap") << u"%101s"_s << QVariantList{u"a"_s} << u"the width"_s;
    QTest::newRow("giant precision") << u"%.99999999999999999999f"_s << QVariantList{1.0}
                                     << u"the precision at character 1 exceeds the limit of 100"_s;
    // The % at character 4 is followed by a blank, which starts no conversion.
    QTest::newRow("lone %") << u"50 % off"_s << QVariantList{}
                            << u"the '%' at character 4 begins no conversion"_s;
    QTest::newRow("% at the end") << u"100%"_s << QVariantList{}
                                  << u"the '%' at character 4 begins no conversion"_s;
    QTest::newRow("% then flags at the end") << u"x%-05."_s << QVariantList{1} << u"begins no conversion"_s;
    QTest::newRow("unknown conversion")
        << u"%x"_s << QVariantList{1} << u"unknown conversion %x at character 1"_s;
    QTest::newRow("upper-case conversion") << u"%S"_s << QVariantList{u"a"_s} << u"unknown conversion %S"_s;
    // Length modifiers are not accepted, so the l itself is reported as the unknown conversion.
    QTest::newRow("length modifier") << u"%ld"_s << QVariantList{1} << u"unknown conversion %l"_s;
    QTest::newRow("star precision") << u"%.*f"_s << QVariantList{1, 1.0} << u"a '*' width or precision"_s;
    QTest::newRow("star width") << u"%*d"_s << QVariantList{1, 1} << u"a '*' width or precision"_s;
    // In %1$s %s, the unnumbered conversion at character 6 is the one reported, after a numbered
    // one.
    QTest::newRow("mixed numbering") << u"%1$s %s"_s << QVariantList{u"a"_s, u"b"_s}
                                     << u"conversions are mixed at character 6"_s;
    // Value numbers count from 1, so %0$s is refused.
    QTest::newRow("value number 0") << u"%0$s"_s << QVariantList{u"a"_s} << u"numbered from 1"_s;
    QTest::newRow("numbered value missing")
        << u"%3$s"_s << QVariantList{u"a"_s} << u"value 3 for %s at character 1 is missing"_s;
    QTest::newRow("giant value number")
        << u"%99999999999$s"_s << QVariantList{u"a"_s} << u"the value number at character 1 exceeds"_s;
    QTest::newRow("precision with %s") << u"%.2s"_s << QVariantList{u"abc"_s} << u"%s takes no precision"_s;
}

// The row passes only if formatText throws FormatError. Its message must contain the row's
// fragment and also the whole pattern in double quotes, so a reader can see which text failed.
void TestText::formatRejects()
{
    QFETCH(QString, pattern);
    QFETCH(QVariantList, values);
    QFETCH(QString, problem);

    const std::vector<FormatValue> v = toValues(values);
    try {
        formatText(pattern, v, QLocale::c());
        QFAIL("accepted");
    } catch (const FormatError &e) {
        QVERIFY2(e.message().contains(problem), qPrintable(e.message()));
        QVERIFY2(e.message().contains(u'"' + pattern + u'"'), qPrintable(e.message()));
    }
}

// Runs 20000 rounds, each with a pattern of 1 to 15 characters and the first 0 to 4 of the four
// values. The upper bounds of bounded are exclusive. The alphabet holds four percent signs so that
// conversions are frequent. The fixed seed makes every run draw the same patterns, so a failure
// can be repeated.
void TestText::formatSurvivesRandomPatterns()
{
    // Hostile patterns built from the characters that matter: every one either fills or throws
    // FormatError, and nothing grows beyond the caps.
    const QString alphabet = u"%%%%sdfn$.*-0123456789x ~ä"_s;
    const std::vector<FormatValue> values = {FormatValue(u"text"_s), FormatValue(qint64{-12}),
                                             FormatValue(2.5), FormatValue(qint64{99})};
    QRandomGenerator random(20240611);
    int filled = 0;
    for (int round = 0; round < 20000; ++round) {
        QString pattern;
        const int length = random.bounded(1, 16);
        for (int i = 0; i < length; ++i)
            pattern += alphabet[random.bounded(alphabet.size())];
        const auto count = static_cast<std::size_t>(random.bounded(0, 5));
        try {
            // std::span(values).first(count) passes only the first count values, without building
            // a new vector.
            const QString out = formatText(pattern, std::span(values).first(count), QLocale::c());
            // Each pattern character may yield at most kMaxFormatWidth + 400 characters of output;
            // for a 15-character pattern, that is 15 times that sum.
            QVERIFY(out.size() <= pattern.size() * (kMaxFormatWidth + 400));
            ++filled;
        } catch (const FormatError &) {
        }
    }
    // At least one random pattern must have been accepted, so the loop did not pass merely because
    // every pattern threw.
    QVERIFY(filled > 0);
}

namespace {

// Reads relubra.sil from the test executable's directory, and returns an empty array when the file
// cannot be opened.
QByteArray shippedBytes()
{
    QFile file(QCoreApplication::applicationDirPath() + u"/relubra.sil"_s);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

// Checks the raw file first. It must start with the UTF-8 byte order mark and end with CR LF,
// every LF must follow a CR and every CR must precede an LF, and the whole file must decode as
// UTF-8 without error. Then every loaded line must contain =, be shorter than kMaxLineLength, and
// have a key that appears only once when case is ignored.
void TestText::shippedFileBytes()
{
    const QByteArray bytes = shippedBytes();
    QVERIFY2(!bytes.isEmpty(), "relubra.sil is not beside the test");
    QVERIFY(bytes.startsWith("\xef\xbb\xbf"));
    QVERIFY(bytes.endsWith("\r\n"));
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n')
            QVERIFY2(i > 0 && bytes[i - 1] == '\r', qPrintable(u"bare LF at byte %1"_s.arg(i)));
        if (bytes[i] == '\r')
            QVERIFY2(i + 1 < bytes.size() && bytes[i + 1] == '\n',
                     qPrintable(u"bare CR at byte %1"_s.arg(i)));
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    QVERIFY(!utf8.hasError() && !text.isEmpty());

    StringTable table;
    table.loadBytes(bytes);
    QSet<QString> keys;
    for (const QString &line : table.lines()) {
        QVERIFY2(line.contains(u'='), qPrintable(u"entry without '=': "_s + line));
        // A line exactly kMaxLineLength long may be one the loader cut, so the limit is strict.
        QVERIFY2(line.size() < kMaxLineLength, qPrintable(textBefore(line, u"="_s)));
        const QString key = textBefore(line, u"="_s).toUpper();
        // lookup takes the first of two keys that differ only in case, so a second line would be
        // silently unreachable; the keys are upper-cased before comparing.
        QVERIFY2(!keys.contains(key), qPrintable(u"key twice: "_s + key));
        keys.insert(key);
    }
}

// For each language, every key asked for by fixed name must give a non-empty text that is not a
// marker. These are the catalogue minus the per-language keys, each language's name key,
// strCalc_01 to strCalc_35, and the chart headings up to that language's count. The per-language
// keys, looked up with the id, must do the same. The item lists and grease texts must also have
// exact counts.
void TestText::shippedFileKeys()
{
    StringTable table;
    QVERIFY(table.loadLanguageFile(QCoreApplication::applicationDirPath() + u"/relubra.sil"_s));

    QStringList fixed;
    for (const QString &key : kCatalogue) {
        if (!kPerLanguage.contains(key))
            fixed << key;
    }
    for (const QString &name : languageNames())
        fixed << u"str"_s + name;
    // The width 2 with a zero fill makes n = 7 into strCalc_07.
    for (int n = 1; n <= 35; ++n)
        fixed << u"strCalc_%1"_s.arg(n, 2, 10, QChar(u'0'));

    for (LanguageId id = 1; id <= kLanguageCount; ++id) {
        QVERIFY(table.selectLanguage(id));
        const QString language = languageNames().at(id - 1);

        QStringList keys = fixed;
        bool ok = false;
        // The heading count is itself a translated string, so each language may give its own
        // number; it must read as a positive integer.
        const int heads = table.lookup(u"strSelChartHeadCount"_s, 0).toInt(&ok);
        QVERIFY2(ok && heads > 0, qPrintable(language));
        for (int n = 1; n <= heads; ++n)
            keys << u"strSelChartHead_%1"_s.arg(n, 2, 10, QChar(u'0'));
        for (const QString &key : keys) {
            const QString text = table.lookup(key, 0);
            QVERIFY2(!isMarker(text) && !text.isEmpty(), qPrintable(language + u": "_s + key));
        }
        for (const QString &key : kPerLanguage) {
            const QString text = table.lookup(key, id);
            QVERIFY2(!isMarker(text) && !text.isEmpty(), qPrintable(language + u": "_s + key));
        }

        // Item lists must give exactly the items of their radio groups.
        const QList<std::pair<QString, int>> lists = {
            {u"strPowerSourceItems"_s, 3}, {u"strContMoistItems"_s, 3}, {u"strLoadItems"_s, 4},
            {u"strShockLoadItems"_s, 2},   {u"strShaftOriItems"_s, 2},  {u"strReplenishItems"_s, 2},
            {u"strRotORItems"_s, 2},
        };
        for (const auto &[key, count] : lists) {
            const QStringList items = readItemList(table.lookup(key, 0));
            QVERIFY2(items.size() == count && !items.contains(QString()),
                     qPrintable(language + u": "_s + key));
        }

        // Each grease text fills the chart rows below the name, the three ranges and the eight ratings.
        for (const QString &key : kPerLanguage) {
            if (key.startsWith(u"strGrease_"_s))
                QVERIFY2(table.lookup(key, id).count(u',') + 1 == heads - 12,
                         qPrintable(language + u": "_s + key));
        }
    }
    // Each per-language key's _01 line is the fallback an empty per-language line uses. Here it is
    // read as an ordinary key with number 0, so it is split into columns for the language the loop
    // left selected.
    for (const QString &key : kPerLanguage)
        QVERIFY2(!table.lookup(key + u"_01"_s, 0).isEmpty(), qPrintable(key));
}

// For each language, fills each listed pattern with placeholder values in the C locale. The
// pattern must not throw, and the result must contain every text in mustShow. The amount notes
// hold %.*f, which formatText refuses, so their star is replaced with 0, 1 and 2 decimals before
// filling.
void TestText::shippedFilePatterns()
{
    StringTable table;
    QVERIFY(table.loadLanguageFile(QCoreApplication::applicationDirPath() + u"/relubra.sil"_s));

    // Distinct values, so that a pattern that drops one of them shows.
    const QString unit = u"<unit>"_s;
    const QString extra = u"<extra>"_s;
    const QString model = u"<model>"_s;
    const QString months = u"<months>"_s;
    struct Case
    {
        QString key;
        int number; // -1: asked for with the current LanguageId
        std::vector<FormatValue> values;
        // Only these texts must appear in the result; a value passed but not listed here may be
        // left out by the pattern.
        QStringList mustShow;
    };
    std::vector<Case> fixedPatterns = {
        {u"strNote1_2"_s, 0, {model}, {model}},
        {u"strNote1_3"_s, 0, {extra}, {extra}},
        {u"strNote2_3"_s, 0, {model, months}, {model, months}},
        {u"strNote8_1"_s, 0, {qint64{9}}, {u"9"_s}},
        {u"strAmbNote_1"_s, 0, {u"-10°C"_s}, {u"-10°C"_s}},
        {u"strNormalBrgTemp"_s, 0, {qint64{63}, qint64{78}, unit}, {u"63"_s, u"78"_s, unit}},
        {u"strElectricAndGas"_s, -1, {u"<direction>"_s}, {u"<direction>"_s}},
        {u"strDsgDims"_s, 0, {u"<d>"_s, u"<D>"_s, u"<B>"_s}, {u"<d>"_s, u"<D>"_s, u"<B>"_s}},
        {u"strDsgTaperedWidth"_s, 0, {u"<T>"_s, qint64{16}}, {u"<T>"_s, u"16"_s}},
        {u"strDsgExactWidth"_s, 0, {u"<B>"_s, qint64{21}}, {u"<B>"_s, u"21"_s}},
        {u"strDsgCandidates"_s, 0, {u"<list>"_s}, {u"<list>"_s}},
        {u"strDsgMore"_s, 0, {qint64{9}}, {u"9"_s}},
        {u"strDsgNotInTable"_s, 0, {u"<typed>"_s}, {u"<typed>"_s}},
        // The register window's messages: a tag or a file, the sqlite detail, counts, a date.
        {u"strRegDeleteAsk"_s, 0, {u"<tag>"_s}, {u"<tag>"_s}},
        {u"strRegReplacedNote"_s, 0, {u"<tag>"_s}, {u"<tag>"_s}},
        {u"strRegTagTaken"_s, 0, {u"<tag>"_s}, {u"<tag>"_s}},
        {u"strRegNotRegister"_s, 0, {u"<file>"_s}, {u"<file>"_s}},
        {u"strRegNewer"_s, 0, {u"<file>"_s}, {u"<file>"_s}},
        {u"strRegDamaged"_s, 0, {u"<file>"_s}, {u"<file>"_s}},
        {u"strRegFailed"_s, 0, {u"<file>"_s, u"<why>"_s}, {u"<file>"_s, u"<why>"_s}},
        {u"strRegImportBad"_s, 0, {qint64{7}}, {u"7"_s}},
        {u"strRegImportBadOne"_s, 0, {qint64{1}}, {u"1"_s}},
        {u"strRegImported"_s, 0, {qint64{12}}, {u"12"_s}},
        {u"strRegDueBy"_s, 0, {u"<date>"_s}, {u"<date>"_s}},
        {u"strRegCount"_s, 0, {qint64{34}, qint64{567}}, {u"34"_s, u"567"_s}},
        {u"strRegReadOnly"_s, 0, {u"<file>"_s}, {u"<file>"_s}},
        {u"strRegExported"_s, 0, {qint64{12}}, {u"12"_s}},
        {u"strRegExportedShown"_s,
         0,
         {qint64{34}, qint64{567}, u"<filter>"_s},
         {u"34"_s, u"567"_s, u"<filter>"_s}},
        {u"strRegMisfit"_s,
         0,
         {u"<designation>"_s, qint64{75}, qint64{130}, qint64{31}},
         {u"<designation>"_s, u"75"_s, u"130"_s, u"31"_s}},
        {u"strRegTooLong"_s, 0, {u"<field>"_s, qint64{16000}}, {u"<field>"_s, u"16000"_s}},
        {u"strRegCountOne"_s, 0, {qint64{0}, qint64{21}}, {u"0"_s, u"21"_s}},
        // The round's papers: a date, a model and its setting, shots and a grease.
        {u"strRoundTitle"_s, 0, {u"<date>"_s}, {u"<date>"_s}},
        {u"strRoundSet"_s, 0, {u"<model>"_s, u"<setting>"_s}, {u"<model>"_s, u"<setting>"_s}},
        {u"strRoundReplace"_s, 0, {u"<model>"_s, u"<setting>"_s}, {u"<model>"_s, u"<setting>"_s}},
        {u"strRoundShots"_s, 0, {qint64{12}, u"<grease>"_s}, {u"12"_s, u"<grease>"_s}},
        {u"strRoundShotsOne"_s, 0, {qint64{1}, u"<grease>"_s}, {u"1"_s, u"<grease>"_s}},
        {u"strRoundShotsAlone"_s, 0, {qint64{12}}, {u"12"_s}},
        {u"strRoundShotsOneAlone"_s, 0, {qint64{1}}, {u"1"_s}},
        // A shared register: its name, who changed a point when, the server's refusal.
        {u"strRegTitleOf"_s, 0, {u"<server>"_s}, {u"<server>"_s}},
        {u"strRegReadRights"_s, 0, {u"<server>"_s}, {u"<server>"_s}},
        {u"strRegNewerSchema"_s, 0, {u"<server>"_s}, {u"<server>"_s}},
        {u"strRegConflict"_s, 0, {u"<user>"_s, u"<time>"_s}, {u"<user>"_s, u"<time>"_s}},
        {u"strRegDeleteChanged"_s,
         0,
         {u"<user>"_s, u"<time>"_s, u"<tag>"_s},
         {u"<user>"_s, u"<time>"_s, u"<tag>"_s}},
        {u"strRegUnreachable"_s, 0, {u"<server>"_s, u"<why>"_s}, {u"<server>"_s, u"<why>"_s}},
        {u"strRegNotAllowed"_s, 0, {u"<server>"_s, u"<why>"_s}, {u"<server>"_s, u"<why>"_s}},
        {u"strRegNoRootCert"_s, 0, {u"<server>"_s, u"<file>"_s}, {u"<server>"_s, u"<file>"_s}},
        {u"strRegCopied"_s, 0, {qint64{12}, u"<target>"_s}, {u"12"_s, u"<target>"_s}},
        // The round's dialogs and Done today: counts, tags, a gun's shots with its setting and its days.
        {u"strRouteCount"_s, 0, {qint64{17}}, {u"17"_s}},
        {u"strLabelsCount"_s, 0, {qint64{25}, qint64{2}}, {u"25"_s, u"2"_s}},
        {u"strLabelsLetter"_s, 0, {u"<width>"_s}, {u"<width>"_s}},
        {u"strDemandWithout"_s, 0, {qint64{3}}, {u"3"_s}},
        {u"strRegDoneNote"_s, 0, {qint64{14}}, {u"14"_s}},
        {u"strRegGreasedNote"_s, 0, {u"<tag>"_s}, {u"<tag>"_s}},
        {u"strRegDoneBefore"_s, 0, {u"<tags>"_s}, {u"<tags>"_s}},
        {u"strRegRecordedBy"_s,
         0,
         {u"<tag>"_s, u"<user>"_s, u"<time>"_s},
         {u"<tag>"_s, u"<user>"_s, u"<time>"_s}},
        {u"strRegRecordedToday"_s, 0, {u"<tag>"_s}, {u"<tag>"_s}},
        {u"strRegGunOutputRange"_s, 0, {u"<least>"_s, u"<most>"_s}, {u"<least>"_s, u"<most>"_s}},
        {u"strRegGunFollows"_s,
         0,
         {qint64{8}, u"<setting>"_s, qint64{54}},
         {u"8"_s, u"<setting>"_s, u"54"_s}},
    };
    // What the designation lookup understood: a family with the designation, then each prefix or suffix
    // (the first five without their code, the others with it).
    for (int family = 0; family < 9; ++family)
        fixedPatterns.push_back({u"strDsgFamily%1"_s.arg(family), 0, {u"<basic>"_s}, {u"<basic>"_s}});
    // Parts 0 to 4 still receive a code, which formatText ignores as a surplus value, but their
    // empty mustShow lets the pattern omit it.
    for (int part = 0; part < 16; ++part)
        fixedPatterns.push_back({u"strDsgPart%1"_s.arg(part),
                                 0,
                                 {u"<code>"_s},
                                 part < 5 ? QStringList() : QStringList{u"<code>"_s}});
    // Note amounts: the program writes the decimals into "%.*f" itself, then passes the amount, the
    // unit and an extra text (empty where the note has none).
    struct AmountCase
    {
        QString key;
        QString extra;
    };
    const std::vector<AmountCase> amountPatterns = {{u"strNote1_1"_s, QString()},
                                                    {u"strNote2_1"_s, QString()},
                                                    {u"strNote2_2"_s, extra},
                                                    {u"strNote6_1"_s, QString()}};

    for (LanguageId id = 1; id <= kLanguageCount; ++id) {
        QVERIFY(table.selectLanguage(id));
        const QString language = languageNames().at(id - 1);
        for (const Case &c : fixedPatterns) {
            // A number of -1 resolves to the current id and reads the per-language KEY_NN line; 0
            // reads the language's column.
            const QString pattern = table.lookup(c.key, c.number < 0 ? id : c.number);
            const QString where = language + u": "_s + c.key;
            try {
                const QString text = formatText(pattern, c.values, QLocale::c());
                for (const QString &shown : c.mustShow)
                    QVERIFY2(text.contains(shown), qPrintable(where + u" drops "_s + shown));
            } catch (const FormatError &e) {
                QFAIL(qPrintable(where + u": "_s + e.message()));
            }
        }
        for (const AmountCase &c : amountPatterns) {
            const QString pattern = table.lookup(c.key, 0);
            const QString where = language + u": "_s + c.key;
            // QVERIFY2 returns from the slot on failure, so the replace below runs only when ".*f"
            // was found and indexOf cannot be -1.
            QVERIFY2(pattern.contains(u"%.*f"_s), qPrintable(where + u" has no %.*f"_s));
            for (int decimals : {0, 1, 2}) {
                QString filled = pattern;
                // For example, "%.*f %s%s" with 1 decimal becomes "%.1f %s%s", and the exact
                // binary tie 12.25 then prints as 12.2; 0 gives 12 and 2 gives 12.25.
                filled.replace(filled.indexOf(u".*f"_s), 3, u".%1f"_s.arg(decimals));
                try {
                    const QString text = formatText(filled, {12.25, unit, c.extra}, QLocale::c());
                    QVERIFY2(text.contains(unit), qPrintable(where + u" drops the unit"_s));
                    // An empty extra is contained in any text, so this check only bites for
                    // strNote2_2, which passes the <extra> value.
                    QVERIFY2(text.contains(c.extra), qPrintable(where + u" drops the extra text"_s));
                } catch (const FormatError &e) {
                    QFAIL(qPrintable(where + u": "_s + e.message()));
                }
            }
        }
    }
}

// QTEST_GUILESS_MAIN creates the QCoreApplication that applicationDirPath needs to locate
// relubra.sil.
QTEST_GUILESS_MAIN(TestText)
#include "tst_stringtable.moc"
