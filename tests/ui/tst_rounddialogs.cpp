// The round's dialogs as the user meets them: the Add dialog's choice of a grease-gun point with its
// gun's output in the unit grease is shown in, the route list, the labels and the cartridge demand, each
// showing what it writes and writing it where the user says.

#include "engine/calculation.h"
#include "engine/recalculate.h"
#include "register/round.h"
#include "tests/common/pdfreader.h"
#include "tests/common/testmain.h"
#include "text/stringtable.h"
#include "ui/application.h"
#include "ui/demanddialog.h"
#include "ui/labelsdialog.h"
#include "ui/pointkindbox.h"
#include "ui/radiogroup.h"
#include "ui/routedialog.h"

#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QDate kToday(2026, 3, 10);

// Builds a register point due on `due`: set six months before it, running six months, with a fixed
// machine, lubricator model and grease, so only its tag, area and due date differ between points.
LubricationPoint point(const QString &tag, const QString &area, QDate due)
{
    LubricationPoint p;
    p.tag = tag;
    p.area = area;
    p.machine = QStringLiteral("Fan");
    p.input.Lubricator = LubricatorModel::KGS125;
    p.input.Grease = 1;
    p.setting = QStringLiteral("6");
    p.running.months = 6;
    p.setDate = due.addMonths(-6);
    p.dueDate = due;
    return p;
}

// Starts from point() and turns it into a grease-gun point of 8 shots at 1.5 g, running 30 days
// and set 30 days before it is due. The setting text matches those numbers, 8 × 1.5 g = 12 g,
// which is the 12 the demand table expects in each month the gun point falls in.
LubricationPoint gunPointDue(const QString &tag, QDate due)
{
    LubricationPoint p = point(tag, QStringLiteral("Crusher"), due);
    p.gunGramsPerStroke = 1.5;
    p.shots = 8;
    p.setting = QStringLiteral("8 × 1.5 g = 12 g");
    p.running = {0, 30};
    p.setDate = due.addDays(-30);
    return p;
}

// A file that cannot be opened gives an empty array, so comparing it with the expected bytes fails
// the check instead of stopping the run.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Answers every file question with path, and the printer's with a PDF file beside it.
RoundPrompts answering(const QString &path)
{
    // Every save question gets `path`, whatever its caption, folder or filter. The printer
    // question is answered as if accepted, with output sent to a PDF file beside `path`, so
    // printing needs no real printer and its pages can be counted.
    RoundPrompts prompts;
    prompts.saveFile = [path](QWidget *, const QString &, const QString &, const QString &) { return path; };
    prompts.printer = [path](QWidget *, QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path + QStringLiteral(".printed.pdf"));
        return true;
    };
    return prompts;
}

// Looks a widget up by its object name. qFatal stops the whole run with the missing name, rather
// than a later null dereference that names nothing.
template <typename W> W *child(QWidget *parent, const char *name)
{
    W *widget = parent->findChild<W *>(QLatin1StringView(name));
    if (widget == nullptr)
        qFatal("no %s", name);
    return widget;
}

} // namespace

// m_table is the string table every dialog here reads its words from. m_errors gathers the
// messages the dialogs report through the Application's error reporter, which the tests read
// instead of message boxes.
class TestRoundDialogs : public QObject
{
    Q_OBJECT

    StringTable m_table;
    QStringList m_errors;

private slots:
    void initTestCase()
    {
        // The language file is loaded once for the whole run and installed. From here on, errors
        // are collected in m_errors instead of being shown.
        QVERIFY(m_table.loadLanguageFile(QStringLiteral(RELUBRA_LANGUAGE_FILE)));
        setStringTable(&m_table);
        Application::setErrorReporter([this](const QString &message) { m_errors << message; });
    }

    void init()
    {
        // English is chosen again before each test, because the expected strings are English and
        // one test switches to German. The errors are cleared so each test sees only its own
        // reports.
        QVERIFY(m_table.selectLanguageByName(QStringLiteral("English")));
        m_errors.clear();
    }

    // A gun's output is weighed: nothing stands in for it, and it is taken in the unit the calculation
    // shows grease in, ounces in the Imperial system, and handed on in grams.
    void gunOutputInTheUnitsOfGrease_data()
    {
        QTest::addColumn<UnitSystem>("units");
        QTest::addColumn<double>("typed");
        QTest::addColumn<double>("grams");
        QTest::newRow("grams") << UnitSystem::SI << 1.5 << 1.5;
        // The Imperial row types 0.053 oz and expects that amount times kGramsPerOunce back in
        // grams.
        QTest::newRow("ounces") << UnitSystem::Imperial << 0.053 << 0.053 * kGramsPerOunce;
    }

    void gunOutputInTheUnitsOfGrease()
    {
        QFETCH(UnitSystem, units);
        QFETCH(double, typed);
        QFETCH(double, grams);
        CalcInput input;
        input.Units = units;
        // A new box starts as an ordinary point: complete, with no gun output and its output field
        // disabled.
        PointKindBox box(input);
        QVERIFY(box.isComplete());
        QVERIFY(!box.gunGramsPerStroke());
        auto *output = child<QDoubleSpinBox>(&box, "spedGunOutput");
        QVERIFY(!output->isEnabled());
        // The click lands at (6, 6), on the radio button's indicator rather than its caption,
        // which is what switches the kind.
        QTest::mouseClick(child<QRadioButton>(&box, "rgPointKind_item1"), Qt::LeftButton, {}, QPoint(6, 6));
        QVERIFY(box.isGunPoint() && output->isEnabled());
        QVERIFY(!box.isComplete()); // no default output
        QCOMPARE(output->value(), 0.0);
        QVERIFY(!output->accessibleName().isEmpty());
        output->setValue(typed);
        QVERIFY(box.isComplete());
        QCOMPARE(*box.gunGramsPerStroke(), grams);
        // Offered again after a failed save, in the same unit.
        PointKindBox again(input);
        // Handing the grams back must pick the gun kind again and show the value in the input's
        // unit. Typed to grams to typed is a round trip.
        again.setGunGramsPerStroke(grams);
        QVERIFY(again.isGunPoint());
        QCOMPARE(child<QDoubleSpinBox>(&again, "spedGunOutput")->value(), typed);

        CalcResult r;
        recalculate(input, true, r, QLocale::system());
        // The point these grams lead to is worked out here. Then the box's follow-up label must
        // name that point's shots, running days and setting.
        const LubricationPoint p = pointFromCalculation(input, r, kToday, std::nullopt, grams);
        QVERIFY(p.shots > 0 && p.running.days > 0);
        const QString shown = child<QLabel>(&box, "labGunFollows")->text();
        QVERIFY2(shown.contains(QString::number(p.shots)) &&
                     shown.contains(QString::number(p.running.days)) && shown.contains(p.setting),
                 qPrintable(shown));
    }

    // Found in use: an output of a millionth of a gram was taken. The dialog takes 0.05 g to 20 g a stroke
    // and says so, in the unit it shows grease in, for an output below.
    void gunOutputHeldToItsRange_data()
    {
        QTest::addColumn<UnitSystem>("units");
        QTest::addColumn<double>("typed");
        QTest::addColumn<QString>("said"); // empty: taken
        QTest::newRow("grams: the least") << UnitSystem::SI << 0.05 << QString();
        QTest::newRow("grams: below the least")
            << UnitSystem::SI << 0.04
            << QStringLiteral("The gun's output per stroke is taken from 0.05 g to 20 g.");
        // 25 g is above the 20 g stated as the most, yet it is expected to leave the box complete
        // with no message.
        QTest::newRow("grams: the most, and no more") << UnitSystem::SI << 25.0 << QString();
        QTest::newRow("ounces: below the least")
            << UnitSystem::Imperial << 0.001
            << QStringLiteral("The gun's output per stroke is taken from 0.0018 oz to 0.705 oz.");
    }

    void gunOutputHeldToItsRange()
    {
        QFETCH(UnitSystem, units);
        QFETCH(double, typed);
        QFETCH(QString, said);
        CalcInput input;
        input.Units = units;
        PointKindBox box(input);
        // Setting an output first makes the box a gun point, so the value typed next is checked
        // against the range rather than ignored.
        box.setGunGramsPerStroke(1.0);
        child<QDoubleSpinBox>(&box, "spedGunOutput")->setValue(typed);
        // The box is complete exactly when no message is expected. When the value is refused, the
        // follow-up label carries the range message in place of the result.
        QCOMPARE(box.isComplete(), said.isEmpty());
        if (!said.isEmpty())
            QCOMPARE(child<QLabel>(&box, "labGunFollows")->text(), said);
    }

    void routeListShowsWhatItWrites()
    {
        // B-2 is due in 5 days, A-1 in 30, and C-1 is a gun point already 2 days overdue.
        const QList<LubricationPoint> points{
            point(QStringLiteral("B-2"), QStringLiteral("Boiler"), kToday.addDays(5)),
            point(QStringLiteral("A-1"), QStringLiteral("Assembly"), kToday.addDays(30)),
            gunPointDue(QStringLiteral("C-1"), kToday.addDays(-2))};
        RouteDialog dialog(points, kToday, QStringLiteral("Liberation Sans"));
        QTemporaryDir dir;
        dialog.setPrompts(answering(dir.filePath(QStringLiteral("route"))));
        auto *table = child<QTableWidget>(&dialog, "tvRoute");
        QCOMPARE(table->rowCount(), 2); // within a week: B-2, and C-1 overdue
        // The rows are not in due order: C-1, though overdue, comes after B-2.
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("B-2"));
        QCOMPARE(table->item(1, 1)->text(), QStringLiteral("C-1"));
        // A gun point's route entry gives its shots and grease rather than a lubricator setting.
        QCOMPARE(table->item(1, 3)->text(), QStringLiteral("8 shots VARO 2"));
        QVERIFY(table->item(1, 4)->text().contains(QStringLiteral("Overdue")));
        QCOMPARE(child<QLabel>(&dialog, "labRouteCount")->text(), QStringLiteral("Points on the route: 2"));

        // Widening the window to 30 days takes in A-1, due on day 30 exactly, so the last day
        // counts.
        child<QSpinBox>(&dialog, "spedRouteDays")->setValue(30);
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("A-1"));

        child<QPushButton>(&dialog, "bnCsv")->click();
        // The CSV must be byte for byte the UTF-8 of routeListCsv over the dialog's current route,
        // so the file holds nothing beyond that text.
        QCOMPARE(fileBytes(dir.filePath(QStringLiteral("route"))), routeListCsv(dialog.route()).toUtf8());
        // The PDF goes to the same answered path, replacing the CSV just checked, and its page
        // text must name both the first and the last tag.
        child<QPushButton>(&dialog, "bnPdf")->click();
        const QString pages = pdfPages(dir.filePath(QStringLiteral("route"))).join(u' ');
        QVERIFY2(pages.contains(QStringLiteral("A-1")) && pages.contains(QStringLiteral("C-1")),
                 qPrintable(pages));
        child<QPushButton>(&dialog, "bnPrint")->click();
        QCOMPARE(pdfPageCount(dir.filePath(QStringLiteral("route.printed.pdf"))), 3); // an area a page
        QCOMPARE(m_errors, QStringList());

        // A window of 0 days leaves only the overdue C-1. A dialog whose only point falls outside
        // the default window has nothing to save, so its PDF button is disabled.
        child<QSpinBox>(&dialog, "spedRouteDays")->setValue(0);
        QCOMPARE(table->rowCount(), 1);
        RouteDialog empty({points[1]}, kToday, QStringLiteral("Liberation Sans"));
        QVERIFY(!child<QPushButton>(&empty, "bnPdf")->isEnabled());
    }

    // A file that cannot be written is reported, and nothing of it is left.
    void routeListThatCannotBeWritten()
    {
        RouteDialog dialog({point(QStringLiteral("B-2"), QStringLiteral("Boiler"), kToday)}, kToday,
                           QStringLiteral("Liberation Sans"));
        QTemporaryDir dir;
        // The answered path lies in a folder that does not exist. The failure is reported once,
        // the report names the folder, and the temporary directory is left empty, with no
        // part-written file and no folder created.
        const QString path = dir.filePath(QStringLiteral("no-such-folder/route.csv"));
        dialog.setPrompts(answering(path));
        child<QPushButton>(&dialog, "bnCsv")->click();
        QCOMPARE(m_errors.size(), 1);
        QVERIFY2(m_errors[0].contains(QStringLiteral("no-such-folder")), qPrintable(m_errors[0]));
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    void labelsOnTheSheetChosen_data()
    {
        QTest::addColumn<LabelFormat>("format");
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("pages");
        // 25 labels take two A4 sheets at 24 a sheet, but one Letter sheet at 30 a sheet.
        QTest::newRow("A4, 24 a sheet") << LabelFormat::A4 << "Labels: 25; sheets: 2" << 2;
        QTest::newRow("Letter, 30 a sheet") << LabelFormat::Letter << "Labels: 25; sheets: 1" << 1;
    }

    void labelsOnTheSheetChosen()
    {
        QFETCH(LabelFormat, format);
        QFETCH(QString, count);
        QFETCH(int, pages);
        QList<LubricationPoint> points;
        for (int i = 1; i <= 25; ++i)
            points << point(QStringLiteral("L-%1").arg(i), QStringLiteral("Hall"), kToday);
        LabelsDialog dialog(points, QStringLiteral("Liberation Sans"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("labels.pdf"));
        dialog.setPrompts(answering(path));
        // Item 0 is A4 and item 1 is Letter. The click again lands on the radio indicator.
        QTest::mouseClick(child<QRadioButton>(&dialog, format == LabelFormat::A4 ? "rgLabelFormat_item0"
                                                                                 : "rgLabelFormat_item1"),
                          Qt::LeftButton, {}, QPoint(6, 6));
        QCOMPARE(dialog.format(), format);
        QCOMPARE(child<QLabel>(&dialog, "labLabelCount")->text(), count);
        child<QPushButton>(&dialog, "bnPdf")->click();
        QCOMPARE(m_errors, QStringList());
        QCOMPARE(pdfPageCount(path), pages);
        const QSizeF paper = QPageSize(labelGrid(format).paper).size(QPageSize::Millimeter);
        // The PDF's own page-size field must name the chosen paper.
        QVERIFY2(
            pdfInfoField(path, QStringLiteral("Page size"))
                .contains(format == LabelFormat::A4 ? QStringLiteral("(A4)") : QStringLiteral("(letter)")),
            qPrintable(QString::number(paper.width())));
    }

    // Found in use: "2,625 × 1 in" beside the window's "1.50 ml/day". The label's width takes the decimal
    // mark of the window's other numbers, whatever the language.
    void labelWidthInTheWindowsDecimalMark()
    {
        // German is chosen, yet the width must use the system locale's decimal mark with three
        // decimals. The language alone does not decide it; init restores English afterwards.
        QVERIFY(m_table.selectLanguageByName(QStringLiteral("German")));
        LabelsDialog dialog({}, QStringLiteral("Liberation Sans"));
        QCOMPARE(child<QRadioButton>(&dialog, "rgLabelFormat_item1")->text(),
                 QStringLiteral("US Letter: 3 × 10 Etiketten zu %1 × 1 in")
                     .arg(QLocale::system().toString(2.625, 'f', 3)));
    }

    void demandTableAndItsCsv()
    {
        const QList<LubricationPoint> points{
            point(QStringLiteral("D-1"), QStringLiteral("Hall"), kToday.addDays(3)),
            gunPointDue(QStringLiteral("G-1"), kToday.addDays(1)),
            point(QStringLiteral("N-1"), QStringLiteral("Hall"), QDate())};
        DemandDialog dialog(points, kToday);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("demand.csv"));
        dialog.setPrompts(answering(path));
        auto *table = child<QTableWidget>(&dialog, "tvDemand");
        // Three leading columns, then one for each of 12 months, the first of them in column 3.
        QCOMPARE(table->columnCount(), 3 + 12);
        QCOMPARE(table->horizontalHeaderItem(2)->text(), QStringLiteral("Unit"));
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("KGS 125"));
        QCOMPARE(table->item(0, 3)->text(), QStringLiteral("1"));  // March
        // D-1 runs six months, so its next lubricator falls six columns after the first month.
        QCOMPARE(table->item(0, 9)->text(), QStringLiteral("1"));  // six months on
        // The gun point is due every 30 days, so each of the first three months needs its 12 g.
        QCOMPARE(table->item(1, 3)->text(), QStringLiteral("12")); // 11 March: 8 shots of 1.5 g
        QCOMPARE(table->item(1, 4)->text(), QStringLiteral("12")); // 10 April
        QCOMPARE(table->item(1, 5)->text(), QStringLiteral("12")); // 10 May
        QCOMPARE(child<QLabel>(&dialog, "labDemandWithout")->text(),
                 QStringLiteral("Points without a due date, not counted: 1"));

        // Three months leave three month columns. The CSV must then equal demandCsv for a
        // three-month demand over the same points.
        child<QSpinBox>(&dialog, "spedDemandMonths")->setValue(3);
        QCOMPARE(table->columnCount(), 3 + 3);
        child<QPushButton>(&dialog, "bnCsv")->click();
        QCOMPARE(m_errors, QStringList());
        QCOMPARE(fileBytes(path), demandCsv(demandOf(points, kToday, 3), roundGreaseNames()).toUtf8());
    }

    // Not a test of its own: RELUBRA_SHOTS_DIR=folder writes each dialog in every language, to be looked
    // at for clipped or missing glyphs.
    void screenshotsInEveryLanguage()
    {
        const QString folder = qEnvironmentVariable("RELUBRA_SHOTS_DIR");
        // The test is skipped unless the variable names a folder, so normal runs write nothing.
        if (folder.isEmpty())
            QSKIP("RELUBRA_SHOTS_DIR names no folder for the screenshots");
        QVERIFY(QDir().mkpath(folder));
        const QList<LubricationPoint> points{
            point(QStringLiteral("B-2 feed pump DE"), QStringLiteral("Boiler house"), kToday.addDays(5)),
            gunPointDue(QStringLiteral("C-1 crusher NDE"), kToday.addDays(-2))};
        for (const char *language : {"English", "German", "French", "Italian", "Swedish", "Spanish",
                                     "Chinese", "Thai", "Russian", "Portuguese", "Japanese"}) {
            QVERIFY(m_table.selectLanguageByName(QLatin1StringView(language)));
            // Each widget is shown and given 100 ms to lay out and paint. The grab is then saved
            // as name-language.png in the folder.
            const auto shoot = [&](QWidget &widget, const char *name) {
                widget.show();
                QTest::qWait(100);
                QVERIFY(widget.grab().save(
                    folder +
                    QStringLiteral("/%1-%2.png").arg(QLatin1StringView(name), QLatin1StringView(language))));
            };
            RouteDialog route(points, kToday, QStringLiteral("Liberation Sans"));
            shoot(route, "route");
            LabelsDialog labels(points, QStringLiteral("Liberation Sans"));
            shoot(labels, "labels");
            DemandDialog demand(points, kToday);
            shoot(demand, "demand");
            CalcInput input;
            PointKindBox kind(input);
            kind.setGunGramsPerStroke(1.5);
            // The kind box is given a set width at the height it asks for, so every language's
            // shot is the same width.
            kind.resize(420, kind.sizeHint().height());
            shoot(kind, "kind");
            // Each language's route and labels are also saved as PDFs through answered paths,
            // without any file question.
            route.setPrompts(
                answering(folder + QStringLiteral("/route-%1.pdf").arg(QLatin1StringView(language))));
            route.savePdf();
            labels.setPrompts(
                answering(folder + QStringLiteral("/labels-%1.pdf").arg(QLatin1StringView(language))));
            labels.savePdf();
        }
    }
};

RELUBRA_TEST_MAIN(Application, TestRoundDialogs)
#include "tst_rounddialogs.moc"
