// The register window driven headless through its buttons, with the main window beside it: add the
// current bearing, open it again, replace it, filter, export and import.
#include "engine/inputcatalogue.h"
#include "register/duelist.h"
#include "register/pointcsv.h"
#include "register/pointfields.h"
#include "register/registerstore.h"
#include "tests/common/filebytes.h"
#include "tests/common/readonlyguard.h"
#include "tests/common/testmain.h"
#include "tests/ui/findcontrol.h"
#include "text/stringtable.h"
#include "text/texttools.h"
#include "ui/application.h"
#include "ui/mainwindow.h"
#include "ui/printersetup.h"
#include "ui/registermodel.h"
#include "ui/registerwindow.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>
#include <memory>

class TestRegister : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void addOpenReplaceDelete();
    void filterExportImport();
    void offersTheMainWindowsDesignation();
    void refusedImportChangesNothing();
    void cancelledImportChangesNothing();
    void refusedFileOpensNoWindow();
    void readOnlyFolderOpensTheRealRegister();
    void readOnlyRegisterChangesNothing();
    void addRefusesWhatTheRegisterCannotHold_data();
    void addRefusesWhatTheRegisterCannotHold();
    void refusedRowsAreNotCutOff();
    void roundFromTheWindow();

private:
    RegisterWindow *openRegister();
    void click(const char *button)
    {
        QTest::mouseClick(FindControl<QPushButton>(m_register, button), Qt::LeftButton);
    }
    QString dbPath() const { return m_dir->filePath(QStringLiteral("relubra.db")); }
    // The text in row under the window column of that name (a field's column, or "state").
    QString cell(int row, const char *column) const
    {
        const int index = registerColumnIndex(QLatin1StringView(column));
        return index < 0 ? QStringLiteral("no column %1").arg(QLatin1StringView(column))
                         : m_register->model()->index(row, index).data().toString();
    }

    std::unique_ptr<StringTable> m_table;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MainWindow> m_window;
    RegisterWindow *m_register = nullptr;
    QStringList m_errors;
    QStringList m_informed;
    QStringList m_refused; // the message, then each row
    std::optional<PointDetails> m_details;
    std::optional<PointDetails> m_offeredAgain;
    QString m_csvFile;
    QString m_offeredDesignation;
    std::function<bool(QPrinter &)> m_printer;
};

void TestRegister::init()
{
    m_table = std::make_unique<StringTable>();
    QVERIFY(m_table->loadLanguageFile(QStringLiteral(RELUBRA_LANGUAGE_FILE)));
    setStringTable(m_table.get());
    m_dir = std::make_unique<QTemporaryDir>();
    m_errors.clear();
    m_informed.clear();
    m_offeredAgain.reset();
    m_refused.clear();
    m_printer = nullptr;
    Application::setErrorReporter([this](const QString &message) { m_errors << message; });
    m_window = std::make_unique<MainWindow>(false, m_dir->filePath(QStringLiteral("relubra.INI")));
    m_window->activateOnce();
}

void TestRegister::cleanup()
{
    m_register = nullptr;
    m_window.reset();
    Application::setErrorReporter({});
    setStringTable(nullptr);
    m_table.reset();
}

RegisterWindow *TestRegister::openRegister()
{
    m_window->findChild<QAction *>(QStringLiteral("miRegister"))->trigger();
    m_register = m_window->registerWindow();
    if (m_register == nullptr)
        return nullptr;
    RegisterWindow::Prompts prompts;
    prompts.details = [this](QWidget *, const CalcInput &, const PointDetails &start) {
        // Offered again with what was given, after a failure: the user gives up.
        if (!start.tag.isEmpty()) {
            m_offeredAgain = start;
            return std::optional<PointDetails>();
        }
        m_offeredDesignation = start.designation;
        return m_details;
    };
    prompts.confirm = [](QWidget *, const QString &) { return true; };
    prompts.note = [](QWidget *, const QString &, const QString &) {
        return std::optional<QString>(QStringLiteral("new cartridge"));
    };
    prompts.csvFile = [this](QWidget *, bool) { return m_csvFile; };
    prompts.printer = [this](QWidget *, QPrinter &printer) { return m_printer && m_printer(printer); };
    prompts.inform = [this](QWidget *, const QString &message) { m_informed << message; };
    prompts.refused = [this](QWidget *, const QString &message, const QStringList &rows) {
        m_refused = QStringList{message} + rows;
    };
    m_register->setPrompts(prompts);
    return m_register;
}

void TestRegister::addOpenReplaceDelete()
{
    CalcInput bearing;
    bearing.Bore_mm = 60;
    bearing.D_mm = 110;
    bearing.B_mm = 22;
    bearing.Speed = 3000;
    bearing.Lubricator = LubricatorModel::KGS125;
    m_window->loadInputs(bearing);
    QVERIFY(openRegister());
    QCOMPARE(m_register->windowTitle(), "Lubrication point register");
    QCOMPARE(m_register->registerPath(), dbPath());

    m_details = PointDetails{"P-101 fan DE", "Hall 2", "Fan 1", "6212", "north side", std::nullopt};
    click("bnAdd");
    QCOMPARE(m_offeredDesignation, QString()); // the inputs were typed, not taken from a designation
    QCOMPARE(m_errors, QStringList());
    QCOMPARE(m_register->model()->rowCount(), 1);
    QCOMPARE(cell(0, "tag"), "P-101 fan DE");
    QCOMPARE(cell(0, "setting"), "4");
    QCOMPARE(cell(0, "due_date"), QDate::currentDate().addMonths(4).toString(Qt::ISODate));
    QCOMPARE(cell(0, "state"), "OK");
    const qint64 id = m_register->selectedId();
    QVERIFY(id != 0);

    // The same tag once more: refused, with the tag named, and nothing added.
    click("bnAdd");
    QCOMPARE(m_errors.size(), 1);
    QVERIFY(m_errors[0].contains("P-101 fan DE"));
    QCOMPARE(m_register->model()->rowCount(), 1);

    // Another bearing in the main window, then Open: the point's inputs come back in one calculation.
    CalcInput other;
    other.Speed = 900;
    other.Units = UnitSystem::Imperial;
    m_window->loadInputs(other);
    const int before = m_window->recalculations();
    click("bnOpen");
    QCOMPARE(m_window->recalculations(), before + 1);
    const CalcInput opened = m_window->currentInput();
    for (const InputField &field : kInputFields)
        QCOMPARE(field.get(opened), field.get(bearing));
    QCOMPARE(opened.Units, UnitSystem::SI);
    QCOMPARE(m_window->result().Dial.Text, "4");

    // The point's calculation sheet, saved where the chooser says, named after the point's tag.
    const QString sheet = m_dir->filePath(QStringLiteral("sheet.pdf"));
    QString suggested;
    setSheetChooser([&](QWidget *, const QString &name) {
        suggested = name;
        return SheetChoice{SheetChoice::Action::Save, sheet};
    });
    QVERIFY(FindControl<QPushButton>(m_register, "bnSheet")->isEnabled());
    click("bnSheet");
    setSheetChooser({});
    QCOMPARE(m_errors.size(), 1);
    QVERIFY(QFileInfo(sheet).size() > 0);
    QVERIFY2(suggested.startsWith("P-101 fan DE-") && suggested.endsWith(".pdf"), qPrintable(suggested));
    QCOMPARE(m_window->recalculations(), before + 1); // the main window was left alone

    click("bnReplaced");
    {
        RegisterStore store(dbPath(), RegisterStore::OpenMode::ExistingOnly);
        const auto p = store.point(id);
        QVERIFY(p);
        QCOMPARE(p->history.size(), 1);
        QCOMPARE(p->history[0].note, "new cartridge");
        QCOMPARE(p->history[0].setting, "4");
        QCOMPARE(p->setDate, QDate::currentDate());
        QCOMPARE(p->designation, std::optional<QString>("6212"));
    }
    QVERIFY(FindControl<QPlainTextEdit>(m_register, "memoPoint")->toPlainText().contains("new cartridge"));
    // One entry a day: a second click leaves the point as it was and says so.
    m_informed.clear();
    click("bnReplaced");
    QCOMPARE(m_informed.size(), 1);
    QVERIFY2(m_informed[0].contains("P-101"), qPrintable(m_informed[0]));
    QCOMPARE(RegisterStore(dbPath(), RegisterStore::OpenMode::ExistingOnly).point(id)->history.size(), 1);

    click("bnDelete");
    QCOMPARE(m_register->model()->rowCount(), 0);
    QCOMPARE(m_errors.size(), 1);
}

void TestRegister::filterExportImport()
{
    // Points set long ago, a while ago and today: overdue, due soon and later.
    const QDate today = QDate::currentDate();
    // The inputs every point needs beyond those given, at their first-start values.
    const QByteArray needed = "Type,Grease,PowerSource,Outlets,OpHours,BrgOpTemp,ContMoist,Load,ShockLoad,"
                              "Ambient,ShaftOrientation,Replenishment,RotOR,Units,Method,";
    const QByteArray values = "1,0,1,0,24,0,1,1,1,1,1,1,1,SI,standard,";
    QByteArray csv = needed + "Tag,Area,Machine,Lubricator,Bore_mm,D_mm,B_mm,Speed,SetDate,Notes\n";
    csv += values + "A-1,Hall 1,Fan,1,60,110,22,3000," + today.addMonths(-5).toString(Qt::ISODate).toUtf8() +
           ",\n";
    csv += values + "A-2,Hall 1,Pump,1,60,110,22,3000," +
           today.addMonths(-4).addDays(7).toString(Qt::ISODate).toUtf8() + ",\"bearing, drive end\"\n";
    csv += values + "B-1,Hall 2,Fan,1,60,110,22,3000," + today.toString(Qt::ISODate).toUtf8() + ",\n";
    const QString importFile = m_dir->filePath(QStringLiteral("in.csv"));
    QVERIFY(writeBytes(importFile, csv));
    QVERIFY(openRegister());
    m_csvFile = importFile;
    click("bnImport");
    QCOMPARE(m_errors, QStringList());
    QCOMPARE(m_informed, QStringList{"3 points imported."});
    QCOMPARE(m_register->model()->rowCount(), 3);
    // Sorted by due date: the overdue point first, marked in words and in colour.
    QCOMPARE(cell(0, "tag"), "A-1");
    QCOMPARE(cell(0, "state"), "Overdue");
    QCOMPARE(cell(1, "state"), "Due soon");
    QVERIFY(m_register->model()->index(0, 0).data(Qt::BackgroundRole).isValid());
    QVERIFY(m_register->model()->index(1, 0).data(Qt::BackgroundRole).isValid());
    QVERIFY(!m_register->model()->index(2, 0).data(Qt::BackgroundRole).isValid());

    // The due list: the overdue point and the one due soon, in that order, their state in words.
    const QList<LubricationPoint> due = duePoints(m_register->model()->allPoints(), today);
    QCOMPARE(due.size(), 2);
    QCOMPARE(due[0].tag, "A-1");
    QTextDocument page;
    page.setHtml(dueListHtml(due, today));
    QVERIFY(page.toPlainText().contains("Overdue"));
    QVERIFY(!page.toPlainText().contains("B-1"));
    const QString pdf = m_dir->filePath(QStringLiteral("due.pdf"));
    m_printer = [pdf](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    click("bnPrint");
    QCOMPARE(m_errors, QStringList());
    QVERIFY(QFileInfo(pdf).size() > 0);

    auto *state = FindControl<QComboBox>(m_register, "cbState");
    auto *area = FindControl<QComboBox>(m_register, "cbArea");
    auto *text = FindControl<QLineEdit>(m_register, "edFilter");
    state->setCurrentIndex(static_cast<int>(StateFilter::DueOrOverdue));
    QCOMPARE(m_register->model()->rowCount(), 2);
    state->setCurrentIndex(0);
    QCOMPARE(area->count(), 3); // all, Hall 1, Hall 2
    area->setCurrentIndex(area->findText("Hall 2"));
    QCOMPARE(m_register->model()->rowCount(), 1);
    area->setCurrentIndex(0);
    QTest::keyClicks(text, "DRIVE");
    QCOMPARE(m_register->model()->rowCount(), 1);
    QCOMPARE(cell(0, "tag"), "A-2");

    // Found in use: an export under a filter wrote only the rows on show, without a word of it.
    m_csvFile = m_dir->filePath(QStringLiteral("filtered.csv"));
    m_informed.clear();
    click("bnExport");
    QCOMPARE(readBytes(m_csvFile), pointsAsCsv(m_register->model()->shownPoints()));
    QCOMPARE(m_informed,
             QStringList{"1 of 3 points exported: only those the filter shows (Filter: \"DRIVE\")."});
    text->clear();

    // Export, empty the register, import the export: the same points again.
    m_csvFile = m_dir->filePath(QStringLiteral("out.csv"));
    m_informed.clear();
    click("bnExport");
    QCOMPARE(m_informed, QStringList{"3 points exported."});
    const QByteArray exported = readBytes(m_csvFile);
    QCOMPARE(exported, pointsAsCsv(m_register->model()->shownPoints()));
    while (m_register->model()->rowCount() > 0) {
        m_register->selectPoint(m_register->model()->pointAt(0)->id);
        click("bnDelete");
    }
    click("bnImport");
    QCOMPARE(m_errors, QStringList());
    QCOMPARE(pointsAsCsv(m_register->model()->shownPoints()), exported);
}

void TestRegister::offersTheMainWindowsDesignation()
{
    QVERIFY(m_window->applyDesignation(QStringLiteral("6212")));
    QVERIFY(openRegister());
    m_details = PointDetails{"D-1", "", "", "6212", "", std::nullopt};
    click("bnAdd");
    QCOMPARE(m_offeredDesignation, "6212");
    QCOMPARE(cell(0, "designation"), "6212");
}

// Found in use: a file of only Tag and Speed reset a stored point ("1 points imported"). Now the file is
// refused, naming the columns a point needs, and so is a file with a bad row among good ones.
void TestRegister::refusedImportChangesNothing()
{
    QVERIFY(openRegister());
    m_details = PointDetails{"K-1", "Kiln", "Drive", "", "", std::nullopt};
    click("bnAdd");
    const QByteArray before = pointsAsCsv(m_register->model()->allPoints());
    m_csvFile = m_dir->filePath(QStringLiteral("bad.csv"));
    QVERIFY(writeBytes(m_csvFile, "Tag,Speed\nK-1,100\n"));
    click("bnImport");
    QCOMPARE(m_errors, QStringList());
    QCOMPARE(m_refused.size(), 2);
    QCOMPARE(m_refused[0], "Nothing was imported: 1 row is not correct.");
    QVERIFY2(m_refused[1].contains("needs the columns Bore_mm, D_mm, B_mm"), qPrintable(m_refused[1]));
    QCOMPARE(pointsAsCsv(m_register->model()->allPoints()), before);

    QByteArray csv = before;
    csv += csv.mid(csv.indexOf('\n') + 1).replace("K-1,", "K-2,");
    csv += csv.mid(csv.indexOf('\n') + 1).replace("K-1,", "K-3,").replace(",Kiln,", ",\xC4,");
    QVERIFY(writeBytes(m_csvFile, csv));
    click("bnImport");
    QCOMPARE(m_refused.size(), 2);
    QVERIFY2(m_refused[1].startsWith("row 4: the file is not UTF-8 text"), qPrintable(m_refused[1]));
    QCOMPARE(pointsAsCsv(m_register->model()->allPoints()), before);
    QVERIFY(m_informed.isEmpty());
}

// A plant's file is imported on a thread of its own: the window goes on answering, and its progress
// dialog's Cancel leaves the register as it was.
void TestRegister::cancelledImportChangesNothing()
{
    QVERIFY(openRegister());
    m_details = PointDetails{"K-1", "Kiln", "Drive", "", "", std::nullopt};
    click("bnAdd");
    const QByteArray before = pointsAsCsv(m_register->model()->allPoints());
    QByteArray csv = before.left(before.indexOf('\n') + 1);
    const QByteArray row = before.mid(before.indexOf('\n') + 1);
    for (int i = 0; i < 20000; ++i)
        csv += QByteArray(row).replace("K-1,", "M-" + QByteArray::number(i) + ',');
    m_csvFile = m_dir->filePath(QStringLiteral("many.csv"));
    QVERIFY(writeBytes(m_csvFile, csv));

    int ticks = 0;
    bool cancelled = false;
    QString label;
    QTimer watcher;
    connect(&watcher, &QTimer::timeout, this, [&] {
        ++ticks;
        auto *progress = m_register->findChild<QProgressDialog *>(QStringLiteral("dlgImportProgress"));
        if (progress != nullptr && !cancelled) {
            label = progress->labelText();
            QTest::mouseClick(progress->findChild<QPushButton *>(), Qt::LeftButton);
            cancelled = true;
        }
    });
    m_informed.clear();
    watcher.start(0);
    click("bnImport");
    watcher.stop();
    QVERIFY(cancelled);
    QCOMPARE(label, translate(QStringLiteral("strRegImporting")));
    QVERIFY(ticks > 0); // the window's events ran while the file was read
    QCOMPARE(m_errors, QStringList());
    QVERIFY2(m_informed.isEmpty(), qPrintable(m_informed.join(u'|')));
    QCOMPARE(pointsAsCsv(m_register->model()->allPoints()), before);
    RegisterStore store(dbPath(), RegisterStore::OpenMode::ExistingOnly);
    QCOMPARE(store.pointCount(), 1);

    // Without a cancel the same file arrives whole.
    click("bnImport");
    QCOMPARE(m_errors, QStringList());
    QCOMPARE(m_informed, QStringList{"20000 points imported."});
    QCOMPARE(store.pointCount(), 20001);
}

void TestRegister::refusedFileOpensNoWindow()
{
    const QByteArray notes = "P-101,Hall 2\nP-102,Hall 3\n";
    QVERIFY(writeBytes(dbPath(), notes));
    QVERIFY(openRegister());
    QVERIFY(!m_register->isVisible());
    QCOMPARE(m_errors.size(), 1);
    QVERIFY(m_errors[0].contains("is not a register of lubrication points"));
    QVERIFY(m_errors[0].contains(dbPath()));
    QCOMPARE(readBytes(dbPath()), notes);
}

// Found in use: with the program's folder read-only the window opened a new, empty register in the data
// folder while the plant's register lay beside the program.
void TestRegister::readOnlyFolderOpensTheRealRegister()
{
    QTemporaryDir program, data;
    const QString real = program.filePath(QStringLiteral("relubra.db"));
    {
        RegisterStore store(real);
        LubricationPoint p;
        p.tag = QStringLiteral("P-1");
        p.setDate = QDate(2025, 1, 31);
        store.addPoint(p);
    }
    const auto readOnlyProgram = [&](const QString &folder) { return folder != program.path(); };
    RegisterLocation location = locateRegister(program.path(), data.path(), readOnlyProgram);
    QCOMPARE(location.path, real);
    QVERIFY(location.readOnly);
    // A writable program folder is where the settings lie too; a data folder without a register beside
    // the program is the one.
    QCOMPARE(locateRegister(program.path(), program.path(), [](const QString &) { return true; }).path, real);
    QVERIFY(!locateRegister(data.path(), data.path(), [](const QString &) { return true; }).readOnly);

    // The real thing, where the folder can be made read-only.
    const ReadOnlyGuard guard(program.path());
    if (!guard.active())
        QSKIP("the folder cannot be made read-only here");
    location = locateRegister(program.path(), data.path());
    QCOMPARE(location.path, real);
    QVERIFY(location.readOnly);
    RegisterWindow window(
        location, [] { return RegisterWindow::Calculation{}; }, [](const CalcInput &) {});
    QVERIFY(window.showRegister());
    QCOMPARE(m_errors, QStringList());
    QCOMPARE(window.model()->rowCount(), 1);
    QVERIFY(QDir(data.path()).isEmpty());
}

void TestRegister::readOnlyRegisterChangesNothing()
{
    const QString path = dbPath();
    {
        RegisterStore store(path);
        LubricationPoint p;
        p.tag = QStringLiteral("P-1");
        p.setDate = QDate(2025, 1, 31);
        store.addPoint(p);
    }
    const QByteArray before = readBytes(path);
    RegisterWindow window(
        RegisterLocation(path, true), [] { return RegisterWindow::Calculation{}; }, [](const CalcInput &) {});
    QVERIFY(window.showRegister());
    QCOMPARE(m_errors, QStringList());
    QVERIFY(window.isReadOnly());
    window.selectPoint(window.model()->pointAt(0)->id);
    // Viewing, opening, printing and exporting stay; every change is off, and the window says why.
    for (const char *name : {"bnAdd", "bnReplaced", "bnDelete", "bnImport"})
        QVERIFY2(!FindControl<QPushButton>(&window, name)->isEnabled(), name);
    for (const char *name : {"bnOpen", "bnPrint", "bnExport"})
        QVERIFY2(FindControl<QPushButton>(&window, name)->isEnabled(), name);
    auto *reason = FindControl<QLabel>(&window, "labReadOnly");
    QVERIFY(reason->isVisible());
    QVERIFY(reason->text().contains("read-only"));
    QVERIFY(reason->text().contains(path));
    QCOMPARE(readBytes(path), before);
}

void TestRegister::addRefusesWhatTheRegisterCannotHold_data()
{
    QTest::addColumn<PointDetails>("details");
    QTest::addColumn<QString>("message");
    // Found in use: "6205-2RS1/C3" (25 x 52 x 15) was stored on a calculation of another bearing.
    QTest::newRow("designation of another bearing")
        << PointDetails{"D-1", "", "", "6205-2RS1/C3", "", std::nullopt}
        << "The designation 6205-2RS1/C3 does not fit the bearing of the calculation (100 × 180 × 100 mm).";
    QTest::newRow("notes past their limit")
        << PointDetails{"D-1", "", "", "", QString(16001, u'n'), std::nullopt}
        << "Notes: longer than 16000 characters.";
}

void TestRegister::addRefusesWhatTheRegisterCannotHold()
{
    QFETCH(PointDetails, details);
    QFETCH(QString, message);
    QVERIFY(openRegister());
    m_details = details;
    click("bnAdd");
    QCOMPARE(m_errors, QStringList{message});
    QCOMPARE(m_register->model()->allPoints().size(), 0);

    // A designation the table does not know cannot be held against the bearing: it is stored.
    m_errors.clear();
    m_details = PointDetails{"D-3", "", "", "Motor DE", "", std::nullopt};
    click("bnAdd");
    QCOMPARE(m_errors, QStringList());
    QCOMPARE(m_register->model()->allPoints().size(), 1);
}

// Found in use: a spreadsheet's header read as one column gave a line wider than the message box, cut
// off at its edge.
void TestRegister::refusedRowsAreNotCutOff()
{
    const QString row =
        "header: unknown column \"" + QString(40, u'x') + QString(";Area").repeated(40) + "\"";
    const std::unique_ptr<QMessageBox> box =
        RegisterWindow::refusalBox(nullptr, QStringLiteral("Nothing was imported."), {row, "row 3: no tag"});
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    auto *details = box->findChild<QTextEdit *>();
    QVERIFY(details != nullptr);
    QVERIFY(details->isVisible());
    QCOMPARE(details->toPlainText(), row + "\nrow 3: no tag");
    QCOMPARE(details->horizontalScrollBar()->maximum(), 0);
    QVERIFY(details->width() <= box->width());
}

// The round from the window: a gun point beside a lubricator point, "Greased today" on the gun point
// alone, "Done today" on both once (a second time leaves them and names them), and the route list, the
// labels of the selection and the demand, each with the window's points.
void TestRegister::roundFromTheWindow()
{
    CalcInput bearing;
    bearing.Bore_mm = 60;
    bearing.D_mm = 110;
    bearing.B_mm = 22;
    bearing.Speed = 3000;
    bearing.Lubricator = LubricatorModel::KGS125;
    m_window->loadInputs(bearing);
    QVERIFY(openRegister());
    m_details = PointDetails{"G-1", "Crusher", "Jaw", "", "", std::nullopt, 1.5};
    click("bnAdd");
    m_details = PointDetails{"P-1", "Hall 2", "Fan", "", "", std::nullopt};
    click("bnAdd");
    QCOMPARE(m_errors, QStringList());
    QCOMPARE(m_register->model()->rowCount(), 2);
    // A gun point that could not be stored (its tag taken) is offered again with its gun's output.
    m_details = PointDetails{"g-1", "Crusher", "Jaw", "", "", std::nullopt, 2.0};
    click("bnAdd");
    QCOMPARE(m_errors.size(), 1);
    m_errors.clear();
    QVERIFY(m_offeredAgain);
    QCOMPARE(m_offeredAgain->gunGramsPerStroke, std::optional<double>(2.0));
    const int gunRow = cell(0, "tag") == QStringLiteral("G-1") ? 0 : 1;
    QVERIFY2(cell(gunRow, "setting").contains(QStringLiteral(" × 1.5 g = ")),
             qPrintable(cell(gunRow, "setting")));
    // Found in use: the gun point was listed with the model its calculation names.
    QCOMPARE(cell(gunRow, "Lubricator"), QStringLiteral("Grease gun"));
    QCOMPARE(cell(1 - gunRow, "Lubricator"), QStringLiteral("KGS 125"));

    auto *table = FindControl<QTableView>(m_register, "tvPoints");
    table->selectRow(gunRow);
    QCOMPARE(withoutMnemonic(FindControl<QPushButton>(m_register, "bnReplaced")->text()),
             QStringLiteral("Greased today"));
    table->selectRow(1 - gunRow);
    QCOMPARE(withoutMnemonic(FindControl<QPushButton>(m_register, "bnReplaced")->text()),
             QStringLiteral("Replaced today"));

    table->selectAll();
    QCOMPARE(m_register->selectedPoints().size(), 2);
    click("bnDoneToday");
    QCOMPARE(m_errors, QStringList());
    QCOMPARE(m_informed, QStringList());
    const auto historyOf = [this](const char *tag) {
        RegisterStore store(dbPath(), RegisterStore::OpenMode::ExistingOnly);
        return store.point(store.pointByTag(QLatin1StringView(tag))->id)->history;
    };
    QCOMPARE(historyOf("G-1").size(), 1);
    QCOMPARE(historyOf("P-1").size(), 1);
    QCOMPARE(historyOf("G-1")[0].date, QDate::currentDate());
    table->selectAll();
    click("bnDoneToday");
    QCOMPARE(m_informed.size(), 1);
    QVERIFY2(m_informed[0].contains(QStringLiteral("G-1")) && m_informed[0].contains(QStringLiteral("P-1")),
             qPrintable(m_informed[0]));
    QCOMPARE(historyOf("G-1").size(), 1);

    // Each dialog opens over the window with the window's points, and closes again.
    int shownRows = -1;
    QString labelCount;
    const auto inDialog = [&](const char *button, std::function<void(QWidget *)> read) {
        QTimer::singleShot(0, this, [&, read] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog)
                qFatal("no dialog for %s", button);
            read(dialog);
            FindControl<QPushButton>(dialog, "bnClose")->click();
        });
        click(button);
    };
    inDialog("bnRouteList", [&](QWidget *dialog) {
        FindControl<QSpinBox>(dialog, "spedRouteDays")->setValue(366);
        shownRows = FindControl<QTableWidget>(dialog, "tvRoute")->rowCount();
    });
    QCOMPARE(shownRows, 2);
    table->selectRow(gunRow);
    inDialog("bnLabels",
             [&](QWidget *dialog) { labelCount = FindControl<QLabel>(dialog, "labLabelCount")->text(); });
    QCOMPARE(labelCount, QStringLiteral("Labels: 1; sheets: 1"));
    inDialog("bnDemand",
             [&](QWidget *dialog) { shownRows = FindControl<QTableWidget>(dialog, "tvDemand")->rowCount(); });
    QCOMPARE(shownRows, 2); // the KGS cartridges, the gun's grams
    QCOMPARE(m_errors, QStringList());
}

RELUBRA_TEST_MAIN(Application, TestRegister)
#include "tst_register.moc"
