// The register window as the user sees it: its columns and buttons fit what they show, it follows the
// interface font and language (the count's plural, the Add dialog's Cancel), and Escape closes it.
#include "engine/recalculate.h"
#include "register/lubricationpoint.h"
#include "register/registerstore.h"
#include "tests/common/testmain.h"
#include "tests/common/windowfixture.h"
#include "text/format.h"
#include "text/paths.h"
#include "text/stringtable.h"
#include "text/texttools.h"
#include "ui/application.h"
#include "ui/registermodel.h"
#include "ui/registerwindow.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

class TestRegisterWindow : public QObject, protected WindowFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void escapeCloses();
    void columnsFitNewPoints();
    void buttonsFitCaptions_data();
    void buttonsFitCaptions();
    void countInTheLanguage_data();
    void countInTheLanguage();
    void addDialogInFontAndLanguage();
    void addDialogTakesAGunPoint();
    void deleteQuestionInTheLanguage();
    void replacedTodayRecordsEverySelectedPoint();
    void scannedTagSelectsItsPoint_data();
    void scannedTagSelectsItsPoint();

private:
    void chooseLanguage(const QString &item)
    {
        m_window->onLanguageItemTriggered(m_window->findChild<QAction *>(item), Qt::NoModifier);
        QCoreApplication::processEvents(); // the windows' language change, as before the user's next click
    }
    RegisterWindow *openRegister();
    QString dbPath() const { return registerFilePath(QFileInfo(settingsPath()).absolutePath()); }
    // Points tagged P1, P2, ... written to the register before the window opens.
    void storePoints(int count);

    RegisterWindow *m_register = nullptr;
    std::optional<PointDetails> m_details;
};

void TestRegisterWindow::init()
{
    QVERIFY(setUp());
    m_window = makeWindow();
    m_details.reset();
}

void TestRegisterWindow::cleanup()
{
    m_register = nullptr;
    tearDown();
}

RegisterWindow *TestRegisterWindow::openRegister()
{
    m_window->findChild<QAction *>(QStringLiteral("miRegister"))->trigger();
    m_register = m_window->registerWindow();
    if (m_register != nullptr && m_register->registerPath() != dbPath())
        qFatal("the register is not where the test looks: %s", qPrintable(m_register->registerPath()));
    return m_register;
}

void TestRegisterWindow::storePoints(int count)
{
    RegisterStore store(dbPath());
    const CalcInput in;
    CalcResult result;
    recalculate(in, true, result);
    for (int i = 1; i <= count; ++i) {
        LubricationPoint p = pointFromCalculation(in, result, QDate::currentDate(), std::nullopt);
        p.tag = QStringLiteral("P%1").arg(i);
        store.addPoint(p);
    }
}

void TestRegisterWindow::scannedTagSelectsItsPoint_data()
{
    QTest::addColumn<QString>("scanned");
    QTest::addColumn<QString>("selected"); // empty: none
    QTest::newRow("a tag") << "P12"
                           << "P12";
    QTest::newRow("a tag other points' tags begin with") << "P1"
                                                         << "P1";
    QTest::newRow("in another letter case") << "p3"
                                            << "P3";
    QTest::newRow("no point's tag") << "P99"
                                    << "";
}

// A hand scanner types the label's tag and Enter into the filter box, as keys.
void TestRegisterWindow::scannedTagSelectsItsPoint()
{
    QFETCH(QString, scanned);
    QFETCH(QString, selected);
    storePoints(12);
    QVERIFY(openRegister());
    auto *filter = m_register->findChild<QLineEdit *>(QStringLiteral("edFilter"));
    auto *table = m_register->findChild<QTableView *>(QStringLiteral("tvPoints"));
    QTest::keyClicks(filter, scanned);
    QTest::keyClick(filter, Qt::Key_Return);
    const QModelIndex current = table->currentIndex();
    QCOMPARE(current.isValid() ? table->model()->index(current.row(), 0).data().toString() : QString(),
             selected);
    QCOMPARE(table->selectionModel()->selectedRows().size(), selected.isEmpty() ? 0 : 1);
    // The next scan replaces the text rather than adding to it.
    QCOMPARE(filter->selectedText(), scanned);
}

void TestRegisterWindow::escapeCloses()
{
    QVERIFY(openRegister());
    QVERIFY(m_register->isVisible());
    QTest::keyClick(m_register->findChild<QTableView *>(QStringLiteral("tvPoints")), Qt::Key_Escape);
    QVERIFY(!m_register->isVisible());
}

void TestRegisterWindow::columnsFitNewPoints()
{
    // The empty table's columns are as wide as their headings; an added point's texts are wider (a
    // date under "Due").
    QVERIFY(openRegister());
    RegisterWindow::Prompts prompts;
    prompts.details = [](QWidget *, const CalcInput &, const PointDetails &) {
        return std::optional<PointDetails>(
            PointDetails{"P-101 fan drive end, north side", "Hall 2", "Fan 1", "", {}, std::nullopt});
    };
    m_register->setPrompts(prompts);
    QTest::mouseClick(m_register->findChild<QPushButton *>(QStringLiteral("bnAdd")), Qt::LeftButton);
    auto *table = m_register->findChild<QTableView *>(QStringLiteral("tvPoints"));
    QCOMPARE(table->model()->rowCount(), 1);
    for (int column = 0; column < table->model()->columnCount(); ++column) {
        const QString text = table->model()->index(0, column).data().toString();
        QVERIFY2(table->columnWidth(column) > table->fontMetrics().horizontalAdvance(text), qPrintable(text));
    }
}

void TestRegisterWindow::buttonsFitCaptions_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << "miEnglish";
    QTest::newRow("Thai: marks above and below") << "miThai";
}

void TestRegisterWindow::buttonsFitCaptions()
{
    // Each caption keeps a few pixels from its button's frame on every side, in the fonts that draw it.
    QFETCH(QString, language);
    chooseLanguage(language);
    QVERIFY(openRegister());
    QCoreApplication::processEvents();
    for (const QPushButton *button : m_register->findChildren<QPushButton *>()) {
        if (!button->isVisible())
            continue;
        const QRect ink = button->fontMetrics().boundingRect(withoutMnemonic(button->text()));
        QVERIFY2(button->width() >= ink.width() + 16 && button->height() >= ink.height() + 8,
                 qPrintable(QStringLiteral("%1: %2x%3 for %4x%5")
                                .arg(button->text())
                                .arg(button->width())
                                .arg(button->height())
                                .arg(ink.width())
                                .arg(ink.height())));
    }
}

void TestRegisterWindow::countInTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("shown");
    QTest::newRow("English, one") << "miEnglish" << 1 << "1 of 1 point";
    QTest::newRow("English, two") << "miEnglish" << 2 << "2 of 2 points";
    QTest::newRow("German, one") << "miGerman" << 1 << "1 von 1 Schmierstelle";
    QTest::newRow("French, none") << "miFrench" << 0 << "0 sur 0 point";
    QTest::newRow("French, two") << "miFrench" << 2 << "2 sur 2 points";
    QTest::newRow("Russian, 21 takes the one form") << "miRussian" << 21 << "21 из 21 точки";
    QTest::newRow("Russian, 11 does not") << "miRussian" << 11 << "11 из 11 точек";
}

void TestRegisterWindow::countInTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(int, points);
    QFETCH(QString, shown);
    storePoints(points);
    chooseLanguage(language);
    QVERIFY(openRegister());
    QCOMPARE(m_register->findChild<QLabel *>(QStringLiteral("labCount"))->text(), shown);
}

void TestRegisterWindow::addDialogInFontAndLanguage()
{
    // The Add dialog is a window of its own: it takes the interface font and the language's Cancel.
    chooseLanguage(QStringLiteral("miSwedish"));
    m_window->applyFont(QStringLiteral("Liberation Serif"));
    QVERIFY(openRegister());
    QCOMPARE(m_register->font().family(), QString("Liberation Serif"));
    QString family;
    QStringList captions;
    QTimer::singleShot(0, this, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog)
            qFatal("the Add dialog is not open");
        family = dialog->font().family();
        for (const QPushButton *button : dialog->findChildren<QPushButton *>())
            captions << button->text();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QTest::mouseClick(m_register->findChild<QPushButton *>(QStringLiteral("bnAdd")), Qt::LeftButton);
    QCOMPARE(family, QString("Liberation Serif"));
    QVERIFY2(captions.contains(translate("strCancel")), qPrintable(captions.join(u'|')));
    QVERIFY2(!captions.contains(QStringLiteral("Cancel")), qPrintable(captions.join(u'|')));
    QCOMPARE(m_register->model()->rowCount(), 0);
}

// A grease-gun point from the real Add dialog: OK waits for the gun's output, which has no default, and
// the point is stored with it, its cartridge field off.
void TestRegisterWindow::addDialogTakesAGunPoint()
{
    QVERIFY(openRegister());
    bool okBefore = true, okAfter = false, cartridgeOff = false;
    QTimer::singleShot(0, this, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog)
            qFatal("the Add dialog is not open");
        QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("edTag")), QStringLiteral("G-1"));
        QTest::mouseClick(dialog->findChild<QRadioButton *>(QStringLiteral("rgPointKind_item1")),
                          Qt::LeftButton, {}, QPoint(6, 6));
        QPushButton *ok = nullptr;
        for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
            if (button->text() == translate("strOK") || button->text().remove(u'&') == QStringLiteral("OK"))
                ok = button;
        }
        if (!ok)
            qFatal("no OK button");
        okBefore = ok->isEnabled();
        cartridgeOff = !dialog->findChild<QDoubleSpinBox *>(QStringLiteral("spedCartridge"))->isEnabled();
        auto *output = dialog->findChild<QDoubleSpinBox *>(QStringLiteral("spedGunOutput"));
        output->setFocus();
        QTest::keyClick(output, Qt::Key_A, Qt::ControlModifier); // over the "-" that says none is given
        QTest::keyClicks(output, QStringLiteral("1.5"));
        okAfter = ok->isEnabled();
        if (okAfter)
            ok->click();
        else
            static_cast<QDialog *>(dialog)->reject();
    });
    QTest::mouseClick(m_register->findChild<QPushButton *>(QStringLiteral("bnAdd")), Qt::LeftButton);
    QVERIFY(!okBefore);
    QVERIFY(okAfter);
    QVERIFY(cartridgeOff);
    QCOMPARE(m_register->model()->rowCount(), 1);
    RegisterStore store(dbPath(), RegisterStore::OpenMode::ExistingOnly);
    const auto p = store.pointByTag(QStringLiteral("G-1"));
    QVERIFY(p);
    QCOMPARE(p->gunGramsPerStroke, std::optional<double>(1.5));
    QVERIFY(p->shots > 0 && p->running.days > 0);
    QCOMPARE(p->dueDate, QDate::currentDate().addDays(p->running.days));
}

// Found in use: the question before a point is deleted answered "Yes" and "No" in English in Thai and
// Swedish, where Qt has no words of its own.
void TestRegisterWindow::deleteQuestionInTheLanguage()
{
    chooseLanguage(QStringLiteral("miThai"));
    storePoints(1);
    QVERIFY(openRegister());
    m_register->selectPoint(m_register->model()->pointAt(0)->id);
    QStringList captions;
    QTimer::singleShot(0, this, [&] {
        QWidget *question = QApplication::activeModalWidget();
        if (!question)
            qFatal("the question is not open");
        for (const QPushButton *button : question->findChildren<QPushButton *>())
            captions << button->text();
        QTest::keyClick(question, Qt::Key_Escape);
    });
    QTest::mouseClick(m_register->findChild<QPushButton *>(QStringLiteral("bnDelete")), Qt::LeftButton);
    captions.sort();
    QStringList expected{translate("strYes"), translate("strNo")};
    expected.sort();
    QCOMPARE(captions, expected);
    QCOMPARE(m_register->model()->rowCount(), 1); // Escape answered No
}

// Found in use: "Replaced today" with several rows selected recorded the current one alone, and the
// others stayed overdue. Now it records every one with one note, as "Done today" does, and names the
// one recorded today already.
void TestRegisterWindow::replacedTodayRecordsEverySelectedPoint()
{
    storePoints(3);
    const QDate today = QDate::currentDate();
    {
        RegisterStore store(dbPath());
        LubricationPoint p = *store.pointByTag(QStringLiteral("P2"));
        recordReplacement(p, today, QStringLiteral("earlier"));
        store.addReplacement(p.id, p.history.back(), p.setDate, p.dueDate);
    }
    QVERIFY(openRegister());
    QStringList notesAsked, informed;
    RegisterWindow::Prompts prompts;
    prompts.note = [&](QWidget *, const QString &label, const QString &) {
        notesAsked << label;
        return std::optional<QString>(QStringLiteral("round"));
    };
    prompts.inform = [&](QWidget *, const QString &message) { informed << message; };
    m_register->setPrompts(prompts);
    m_register->findChild<QTableView *>(QStringLiteral("tvPoints"))->selectAll();
    QTest::mouseClick(m_register->findChild<QPushButton *>(QStringLiteral("bnReplaced")), Qt::LeftButton);

    QCOMPARE(notesAsked.size(), 1);
    QCOMPARE(informed.size(), 1);
    QVERIFY2(informed[0].contains(QStringLiteral("P2")) && !informed[0].contains(QStringLiteral("P1")),
             qPrintable(informed[0]));
    RegisterStore store(dbPath(), RegisterStore::OpenMode::ExistingOnly);
    for (const LubricationPoint &p : store.pointsWithHistory()) {
        QCOMPARE(p.history.size(), 1);
        QCOMPARE(p.history[0].note, p.tag == QStringLiteral("P2") ? QStringLiteral("earlier") : QStringLiteral("round"));
        QCOMPARE(p.history[0].date, today);
    }
}

RELUBRA_TEST_MAIN(Application, TestRegisterWindow)

#include "tst_registerwindow.moc"
