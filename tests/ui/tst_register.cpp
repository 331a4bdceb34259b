// The register window driven headless through its buttons, with the main window beside it: add the
// current bearing, open it again, replace it, filter, export and import.
#include "engine/inputcatalogue.h"
#include "register/duelist.h"
#include "register/pointcsv.h"
#include "register/pointfields.h"
#include "register/registerstore.h"
#include "tests/common/filebytes.h"
#include "tests/common/testmain.h"
#include "tests/ui/findcontrol.h"
#include "text/stringtable.h"
#include "ui/application.h"
#include "ui/mainwindow.h"
#include "ui/printersetup.h"
#include "ui/registermodel.h"
#include "ui/registerwindow.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextDocument>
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
    void refusedFileOpensNoWindow();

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
    std::optional<PointDetails> m_details;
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
    prompts.details = [this](QWidget *, bool, const QString &designation) {
        m_offeredDesignation = designation;
        return m_details;
    };
    prompts.confirm = [](QWidget *, const QString &) { return true; };
    prompts.note = [](QWidget *, const QString &) {
        return std::optional<QString>(QStringLiteral("new cartridge"));
    };
    prompts.csvFile = [this](QWidget *, bool) { return m_csvFile; };
    prompts.printer = [this](QWidget *, QPrinter &printer) { return m_printer && m_printer(printer); };
    prompts.inform = [this](QWidget *, const QString &message) { m_informed << message; };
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
    QVERIFY2(suggested.endsWith(".pdf"), qPrintable(suggested));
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

    click("bnDelete");
    QCOMPARE(m_register->model()->rowCount(), 0);
    QCOMPARE(m_errors.size(), 1);
}

void TestRegister::filterExportImport()
{
    // Points set long ago, a while ago and today: overdue, due soon and later.
    const QDate today = QDate::currentDate();
    QByteArray csv = "Tag,Area,Machine,Lubricator,Bore_mm,D_mm,B_mm,Speed,SetDate,Notes\n";
    csv += "A-1,Hall 1,Fan,1,60,110,22,3000," + today.addMonths(-5).toString(Qt::ISODate).toUtf8() + ",\n";
    csv += "A-2,Hall 1,Pump,1,60,110,22,3000," +
           today.addMonths(-4).addDays(7).toString(Qt::ISODate).toUtf8() + ",\"bearing, drive end\"\n";
    csv += "B-1,Hall 2,Fan,1,60,110,22,3000," + today.toString(Qt::ISODate).toUtf8() + ",\n";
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
    text->clear();

    // Export, empty the register, import the export: the same points again.
    m_csvFile = m_dir->filePath(QStringLiteral("out.csv"));
    click("bnExport");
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

void TestRegister::refusedImportChangesNothing()
{
    QVERIFY(openRegister());
    m_details = PointDetails{"K-1", "Kiln", "Drive", "", "", std::nullopt};
    click("bnAdd");
    const QByteArray before = pointsAsCsv(m_register->model()->allPoints());
    m_csvFile = m_dir->filePath(QStringLiteral("bad.csv"));
    QVERIFY(writeBytes(m_csvFile, "Tag,Speed\nK-1,100\nK-2,fast\nK-3,-5\n"));
    click("bnImport");
    QCOMPARE(m_errors.size(), 1);
    QVERIFY(m_errors[0].startsWith("Nothing was imported: 2 rows are not correct."));
    QVERIFY(m_errors[0].contains("row 3:"));
    QVERIFY(m_errors[0].contains("row 4:"));
    QCOMPARE(pointsAsCsv(m_register->model()->allPoints()), before);
    QVERIFY(m_informed.isEmpty());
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

RELUBRA_TEST_MAIN(Application, TestRegister)
#include "tst_register.moc"
