// The round's printouts as their readers get them: each label's QR code read back by a scanner's
// decoder from the printed page, where it sits against the label sheet's grid, and the route list's
// text, page by page.

#include "reports/qrcode.h"
#include "reports/roundsheets.h"
#include "tests/common/pdfreader.h"
#include "tests/common/testmain.h"
#include "text/stringtable.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(LabelFormat)

namespace {

const QString kFont = QStringLiteral("Arial");
const char *const kLanguages[] = {"English", "German", "French",  "Italian",    "Swedish", "Spanish",
                                  "Chinese", "Thai",   "Russian", "Portuguese", "Japanese"};
const QDate kToday(2026, 1, 10);
constexpr int kDpi = 300;

// A page of a PDF file rendered at kDpi in grey.
QImage renderPage(const QString &pdf, int page, const QString &folder)
{
    const QString stem = folder + QStringLiteral("/page%1").arg(page);
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-gray"), QStringLiteral("-png"),
             QStringLiteral("-singlefile"), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
             QString::number(page), pdf, stem});
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
}

QRect pixels(const QRectF &mm)
{
    const qreal scale = kDpi / 25.4;
    return QRectF(mm.topLeft() * scale, mm.size() * scale).toAlignedRect();
}

// What a scanner reads from part of a page: the bytes of the one code it finds, as UTF-8.
QString scan(const QImage &part, const QString &folder)
{
    const QString file = folder + QStringLiteral("/part.png");
    part.save(file);
    QString data = runTool(QStringLiteral("zbarimg"),
                           {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("--nodbus"), file});
    if (data.endsWith(u'\n'))
        data.chop(1);
    return data;
}

// The centre of the dark pixels in part of a page, in millimetres from the page's corner.
QPointF darkCentre(const QImage &page, const QRect &part)
{
    QRect dark;
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const uchar *line = page.constScanLine(y);
        for (int x = part.left(); x <= part.right(); ++x) {
            if (line[x] < 128)
                dark |= QRect(x, y, 1, 1);
        }
    }
    return QRectF(dark).center() * (25.4 / kDpi);
}

RoundPoint point(const QString &tag, const QString &area, const QString &machine, QDate due,
                 const QString &task = QStringLiteral("Replace KGS 125, set 6"))
{
    return {tag, area, machine, QStringLiteral("KGS 125, set 6"), task, due.addMonths(-6), due};
}

// Text as the PDF's text layer gives it back whatever the font's shaping: Thai's marks above and below
// come back as the font's private glyphs or split, so only the letters they sit on are compared.
QString baseLetters(const QString &text)
{
    QString letters;
    for (const QChar c : text.normalized(QString::NormalizationForm_KC)) {
        if (c.category() != QChar::Mark_NonSpacing && c.category() != QChar::Other_PrivateUse)
            letters += c;
    }
    return letters;
}

// The text as written without its blanks, to compare lines however they wrap.
QString unwrapped(const QString &text)
{
    QString letters = baseLetters(text);
    letters.removeIf([](QChar c) { return c.isSpace(); });
    return letters;
}

// Whether part of a page holds a dark pixel.
bool anyDark(const QImage &page, const QRect &part)
{
    const QRect inside = part.intersected(page.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const uchar *line = page.constScanLine(y);
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (line[x] < 128)
                return true;
        }
    }
    return false;
}

// The side of the QR code at a label's left, in millimetres: from the top of its upper finder pattern to the
// bottom of its lower one, down its leftmost dark column.
qreal codeSide(const QImage &page, const QRect &label)
{
    for (int x = label.left(); x <= label.right(); ++x) {
        int top = -1, bottom = -1;
        for (int y = label.top(); y <= label.bottom(); ++y) {
            if (page.constScanLine(y)[x] < 128) {
                top = top < 0 ? y : top;
                bottom = y;
            }
        }
        if (top >= 0)
            return (bottom - top + 1) * 25.4 / kDpi;
    }
    return 0;
}

// The heights of the boxes of the words in ASCII on part of a PDF's first page, in points; pdftotext gives a
// word the box of its font's ascent and descent, 1.117 of its size in Liberation Sans.
QList<qreal> asciiWordHeights(const QString &bbox, const QRectF &partMm)
{
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([!-~]+)</word>"));
    QList<qreal> heights;
    for (const QRegularExpressionMatch &m : word.globalMatch(bbox)) {
        const QRectF box(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                         QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
        if (partMm.contains(box.center() * (25.4 / 72)))
            heights << box.height();
    }
    return heights;
}

} // namespace

class TestRoundSheets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_table.loadLanguageFile(QStringLiteral(RELUBRA_LANGUAGE_FILE)));
        setStringTable(&m_table);
        QVERIFY(m_table.selectLanguageByName(QStringLiteral("English")));
        QVERIFY(m_folder.isValid());
        for (const char *tool : {"pdftotext", "pdftoppm", "zbarimg"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(QLatin1String(tool))));
        }
    }

    void labelsReadBackOnTheGrid_data()
    {
        QTest::addColumn<LabelFormat>("format");
        // The sheets as their makers give them, in millimetres: label size, first label, pitch.
        QTest::addColumn<QSizeF>("label");
        QTest::addColumn<QPointF>("first");
        QTest::addColumn<QSizeF>("pitch");
        QTest::addColumn<int>("perPage");
        QTest::newRow("A4, 3 x 8 of 70 x 37 mm")
            << LabelFormat::A4 << QSizeF(70, 37) << QPointF(0, 0.5) << QSizeF(70, 37) << 24;
        QTest::newRow("US Letter, 3 x 10 of 2.625 x 1 in")
            << LabelFormat::Letter << QSizeF(2.625 * 25.4, 25.4) << QPointF(0.1875 * 25.4, 0.5 * 25.4)
            << QSizeF(2.75 * 25.4, 25.4) << 30;
    }

    // A page and a bit, so that the second page starts its grid afresh; tags a scanner must give back
    // as typed, letters outside ASCII and one at the longest a tag may be among them.
    void labelsReadBackOnTheGrid()
    {
        QFETCH(LabelFormat, format);
        QFETCH(QSizeF, label);
        QFETCH(QPointF, first);
        QFETCH(QSizeF, pitch);
        QFETCH(int, perPage);
        QList<RoundPoint> points;
        for (int i = 0; i < perPage + 4; ++i)
            points << point(QStringLiteral("P-%1").arg(i + 1, 3, 10, QLatin1Char('0')),
                            QStringLiteral("Hall"), QStringLiteral("Fan %1").arg(i), kToday);
        points[1].tag = QStringLiteral("Mühle 2 / Lüfter-Ø7");
        points[2].tag = QStringLiteral("泵-12");
        points[perPage + 1].tag = QString(200, u'T');
        const QString pdf = m_folder.filePath(QStringLiteral("labels.pdf"));
        QCOMPARE(writeLabels(pdf, points, format, kFont, QStringLiteral("Relubra")), 2);
        QCOMPARE(pdfPageCount(pdf), 2);

        // Each label's code read from its own part of the page (the label as the sheet's maker gives
        // it), and its square, its finder patterns marking its corners, where the grid puts it.
        const QImage pages[] = {renderPage(pdf, 1, m_folder.path()), renderPage(pdf, 2, m_folder.path())};
        for (qsizetype n = 0; n < points.size(); ++n) {
            const QImage &image = pages[n / perPage];
            const int index = static_cast<int>(n % perPage);
            const QPointF topLeft(first.x() + (index % 3) * pitch.width(),
                                  first.y() + (index / 3) * pitch.height());
            const QRectF code =
                labelCodeSquare(QRectF(topLeft, label), QrCode::encode(points[n].tag)->size());
            QCOMPARE(scan(image.copy(pixels(QRectF(topLeft, label))), m_folder.path()), points[n].tag);
            const QPointF centre = darkCentre(image, pixels(code.adjusted(0.2, 0.2, -0.2, -0.2)));
            QVERIFY2(QLineF(centre, code.center()).length() <= 0.5,
                     qPrintable(QStringLiteral("%1 at %2, %3 mm, not %4, %5")
                                    .arg(points[n].tag)
                                    .arg(centre.x())
                                    .arg(centre.y())
                                    .arg(code.center().x())
                                    .arg(code.center().y())));
        }

        const QString text = pdfPages(pdf).join(u' ');
        QVERIFY(text.contains(QStringLiteral("Fan 0")));
        QVERIFY(text.contains(QStringLiteral("KGS 125, set 6")));
        QVERIFY(text.contains(QStringLiteral("Due: 2026-01-10")));
    }

    // Found in use: a KGS 1000's cycle and pause and a KGS 400's rate were shrunk to 6 points and cut with
    // "…" in German, French and Russian, the text 2 mm from the edge of an A4 sheet, where printers clip,
    // and the code 19 mm wide (a code is read from about ten times its width). Labels of every model, in
    // every language on both sheets: each line whole, the setting as large as the lines beside it, all
    // printed 3 mm inside the label, and each code as large as the label allows and read back.
    void labelsWholeInsideTheirEdges_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<LabelFormat>("format");
        for (const char *language : kLanguages) {
            QTest::addRow("%s, A4", language) << QString::fromLatin1(language) << LabelFormat::A4;
            QTest::addRow("%s, US Letter", language) << QString::fromLatin1(language) << LabelFormat::Letter;
        }
    }

    void labelsWholeInsideTheirEdges()
    {
        QFETCH(QString, language);
        QFETCH(LabelFormat, format);
        QVERIFY(m_table.selectLanguageByName(language));
        using M = LubricatorModel;
        const QList<std::pair<M, QString>> settings{{M::KGS60, "12"},
                                                    {M::KGS125, "9"},
                                                    {M::KES125, "1=3M"},
                                                    {M::KES250, "8=9M"},
                                                    {M::KGS400, "Feed rate: 0.338 fl oz/day"},
                                                    {M::KGS1000, "tCo=12.6 min tPa=1525.0 hs"}};
        const QStringList tags{"Lüfter-Ø7", "ปั๊ม-น้ำ-12", "ポンプ-3", "P-115", "Мельница-4", "Förderband-21"};
        const QStringList machines{
            "Saugzuggebläse Antriebsseite", "เครื่องสูบน้ำป้อนหม้อไอน้ำ", "送風機 モーター側",
            "Conveyor drive end",           "Шаровая мельница",    "Förderband Umlenkrolle"};
        QList<RoundPoint> points;
        for (qsizetype i = 0; i < settings.size(); ++i)
            points << RoundPoint{tags[i],     "Hall",
                                 machines[i], lubricatorWhat(settings[i].first, settings[i].second),
                                 QString(),   kToday.addMonths(-12),
                                 kToday};
        points << RoundPoint{"G-80", "Hall", machines[0], gunWhat(26, 2), QString(), kToday.addDays(-90),
                             kToday};
        QStringList labels;
        for (const RoundPoint &p : points)
            labels << p.tag + p.machine + p.what + translated("strRegSetOn") + u':' +
                          p.setDate.toString(Qt::ISODate) + translated("strRegDue") + u':' +
                          p.dueDate.toString(Qt::ISODate);
        const QString pdf = m_folder.filePath(QStringLiteral("whole.pdf"));
        writeLabels(pdf, points, format, kFont, QStringLiteral("Relubra"));
        QVERIFY(m_table.selectLanguageByName(QStringLiteral("English")));

        // Drawn in order, so the text of each label follows the one before.
        const QString text =
            runTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
        QVERIFY(!text.contains(u'…'));
        const QString bbox =
            runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        const QImage page = renderPage(pdf, 1, m_folder.path());
        const LabelGrid grid = labelGrid(format);
        for (int i = 0; i < points.size(); ++i) {
            const RoundPoint &p = points[i];
            QVERIFY2(unwrapped(text).contains(unwrapped(labels[i])),
                     qPrintable(labels[i] + QStringLiteral(" in ") + text));

            const QRectF label = labelRect(grid, i);
            const QList<qreal> heights = asciiWordHeights(bbox, label);
            QVERIFY(!heights.isEmpty());
            const auto [least, most] = std::minmax_element(heights.begin(), heights.end());
            QVERIFY2(*most / *least < 1.02 && *least >= 6 * 1.117,
                     qPrintable(QStringLiteral("%1: %2 to %3 pt").arg(p.tag).arg(*least).arg(*most)));

            const QRect inside = pixels(label.adjusted(3 - 0.1, 3 - 0.1, -3 + 0.1, -3 + 0.1));
            const QRect all = pixels(label);
            QVERIFY2(!anyDark(page, QRect(all.topLeft(), QPoint(all.right(), inside.top() - 1))) &&
                         !anyDark(page, QRect(QPoint(all.left(), inside.bottom() + 1), all.bottomRight())) &&
                         !anyDark(page, QRect(all.topLeft(), QPoint(inside.left() - 1, all.bottom()))) &&
                         !anyDark(page, QRect(QPoint(inside.right() + 1, all.top()), all.bottomRight())),
                     qPrintable(p.tag));
            QCOMPARE(scan(page.copy(all), m_folder.path()), p.tag);
            // The smallest code, its quiet zone of 4 modules on the label, as high as the label.
            QVERIFY2(codeSide(page, all) >= label.height() * 21 / 29 - 0.3,
                     qPrintable(QStringLiteral("%1: %2 mm").arg(p.tag).arg(codeSide(page, all))));
        }
    }

    void routeListByItsText()
    {
        // As the register walks them: by area, its overdue points first.
        RouteList route{kToday, 7, {}, QStringLiteral("Relubra 4.0.7.37")};
        route.points << point("A-2", "Boiler house", "Feed pump", kToday.addDays(-5))
                     << point("A-1", "Boiler house", "Fan", kToday.addDays(3), "12 shots ROBUX 2")
                     << point("B-1", "Hall 2", "Press", kToday.addDays(7))
                     << point("C-1", "Yard", "Conveyor", kToday);
        const QString pdf = m_folder.filePath(QStringLiteral("route.pdf"));
        QCOMPARE(writeRouteList(pdf, route, kFont, QPageSize::A4), 3);
        const QStringList pages = pdfPages(pdf);
        QCOMPARE(pages.size(), 3);
        const QList<QStringList> tagsByPage{{"A-2", "A-1"}, {"B-1"}, {"C-1"}};
        const QStringList areas{"Boiler house", "Hall 2", "Yard"};
        const QStringList allTags{"A-2", "A-1", "B-1", "C-1"};
        for (int page = 0; page < 3; ++page) {
            const QString &text = pages[page];
            QVERIFY(text.contains(QStringLiteral("Lubrication round: points due by 2026-01-17")));
            QVERIFY2(text.contains(QStringLiteral("Area: ") + areas[page]), qPrintable(text));
            for (const QString &tag : allTags)
                QCOMPARE(text.contains(
                             QRegularExpression(QStringLiteral("(^|\\s)") + tag + QStringLiteral("\\s"))),
                         tagsByPage[page].contains(tag));
            for (const char *heading : {"Tag", "Machine", "What to do", "Due", "Done", "Who", "When"})
                QVERIFY(text.contains(QLatin1String(heading)));
        }
        // The overdue point first, marked as such, and each row's task and due date beside its tag.
        QVERIFY(pages[0].indexOf(QStringLiteral("A-2")) < pages[0].indexOf(QStringLiteral("A-1")));
        QVERIFY(pages[0].contains(
            QRegularExpression(QStringLiteral("A-2\\s+Feed pump\\s+Replace KGS 125, set 6\\s+2026-01-05"))));
        QVERIFY(pages[0].contains(
            QRegularExpression(QStringLiteral("A-1\\s+Fan\\s+12 shots ROBUX 2\\s+2026-01-13"))));
        QVERIFY(pages[0].contains(QStringLiteral("Overdue")));
        QVERIFY(!pages[1].contains(QStringLiteral("Overdue")));
    }

    // Found in use: the word "overdue" ran on after the date where it fits beside it (Chinese, Thai).
    void overdueOnALineOfItsOwn()
    {
        QVERIFY(m_table.selectLanguageByName(QStringLiteral("Chinese")));
        RouteList route{
            kToday, 7, {point("A-2", "Hall", "Pump", kToday.addDays(-5))}, QStringLiteral("Relubra")};
        const QString pdf = m_folder.filePath(QStringLiteral("overdue.pdf"));
        writeRouteList(pdf, route, kFont, QPageSize::A4);
        QVERIFY(m_table.selectLanguageByName(QStringLiteral("English")));
        const QString text = pdfPages(pdf).join(u' ');
        QVERIFY(text.contains(QStringLiteral("已逾期")));
        QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("2026-01-05[^\\n]*已逾期"))),
                 qPrintable(text));
    }

    // Found in use: the German "Erledigt" broke as "Erledig" over "t" in its narrow column. No heading
    // breaks inside a word, in any language, on either paper.
    void headingsWholeInEveryLanguage_data()
    {
        QTest::addColumn<QString>("language");
        for (const char *language : kLanguages)
            QTest::newRow(language) << QString::fromLatin1(language);
    }

    void headingsWholeInEveryLanguage()
    {
        QFETCH(QString, language);
        QVERIFY(m_table.selectLanguageByName(language));
        RouteList route{kToday, 7, {point("A-2", "Hall", "Pump", kToday)}, QStringLiteral("Relubra")};
        for (const QPageSize::PageSizeId paper : {QPageSize::A4, QPageSize::Letter}) {
            const QString pdf = m_folder.filePath(QStringLiteral("headings.pdf"));
            writeRouteList(pdf, route, kFont, paper);
            const QString text = baseLetters(pdfPages(pdf).join(u' '));
            for (const char *key : {"strRegTag", "strRegMachine", "strRoundTask", "strRegDue", "strRoundDone",
                                    "strRoundWho", "strRoundWhen"}) {
                // A heading of several words may wrap between them, never within one.
                for (const QString &word : translated(key).split(u' ', Qt::SkipEmptyParts))
                    QVERIFY2(text.contains(baseLetters(word)), qPrintable(key + QStringLiteral(": ") + word));
            }
        }
        QVERIFY(m_table.selectLanguageByName(QStringLiteral("English")));
    }

    // An area too long for a page goes on over the next with its heading, and the next area still
    // starts a page of its own.
    void longAreaGoesOn()
    {
        RouteList route{kToday, 30, {}, QStringLiteral("Relubra")};
        for (int i = 0; i < 60; ++i)
            route.points << point(QStringLiteral("L-%1").arg(i, 2, 10, QLatin1Char('0')), "Long hall", "Mill",
                                  kToday);
        route.points << point("S-1", "Store", "Crane", kToday);
        const QString pdf = m_folder.filePath(QStringLiteral("long.pdf"));
        const int pages = writeRouteList(pdf, route, kFont, QPageSize::Letter);
        QVERIFY(pages >= 3);
        const QStringList text = pdfPages(pdf);
        QCOMPARE(text.size(), pages);
        for (int i = 0; i < pages - 1; ++i) {
            QVERIFY(text[i].contains(QStringLiteral("Area: Long hall")));
            QVERIFY(!text[i].contains(QStringLiteral("S-1")));
        }
        QVERIFY(text.last().contains(QStringLiteral("Area: Store")));
        QVERIFY(text.last().contains(QStringLiteral("S-1")));
        QVERIFY(!text.last().contains(QStringLiteral("L-")));
        for (int i = 0; i < 60; ++i)
            QCOMPARE(text.join(u' ').count(QStringLiteral("L-%1").arg(i, 2, 10, QLatin1Char('0'))), 1);
    }

    void routeListCsvColumns()
    {
        RouteList route{kToday, 7, {}, QString()};
        route.points << point("A-2", "Hall \"A\"", "Pump, feed", kToday.addDays(-1))
                     << point("A-1", "Hall \"A\"", "Fan", kToday);
        QCOMPARE(routeListCsv(route),
                 QStringLiteral(
                     "Area,Tag,Machine,Task,Due,Overdue,Done,Who,When\r\n"
                     "\"Hall \"\"A\"\"\",A-2,\"Pump, feed\",\"Replace KGS 125, set 6\",2026-01-09,1,,,\r\n"
                     "\"Hall \"\"A\"\"\",A-1,Fan,\"Replace KGS 125, set 6\",2026-01-10,0,,,\r\n"));
    }

    void tasks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("lubricator") << lubricatorTask(LubricatorModel::KGS125, QStringLiteral("6"))
                                    << QStringLiteral("Replace KGS 125, set 6");
        QTest::newRow("lubricator's label") << lubricatorWhat(LubricatorModel::KES250, QStringLiteral("7"))
                                            << QStringLiteral("KES 250, set 7");
        QTest::newRow("gun") << gunWhat(12, 4) << QStringLiteral("12 shots ROBUX 2");
        QTest::newRow("gun, one shot") << gunWhat(1, 4) << QStringLiteral("1 shot ROBUX 2");
        QTest::newRow("gun without shots") << gunWhat(0, 1) << QStringLiteral("VARO 2");
        QTest::newRow("gun, grease not given") << gunWhat(12, 0) << QStringLiteral("12 shots");
        QTest::newRow("gun, one shot, grease not given") << gunWhat(1, 0) << QStringLiteral("1 shot");
    }

    void tasks()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }

private:
    StringTable m_table;
    QTemporaryDir m_folder;
};

RELUBRA_TEST_MAIN(QGuiApplication, TestRoundSheets)
#include "tst_roundsheets.moc"
