// The register window as the user sees it: its columns and buttons fit what they show, it follows the
// interface font and language (the count's plural, the Add dialog's Cancel), and Escape closes it.
#include "engine/recalculate.h"
#include "register/lubricationpoint.h"
#include "register/registerstore.h"
#include "tests/common/testmain.h"
#include "tests/common/windowfixture.h"
#include "text/format.h"
#include "text/languages.h"
#include "text/paths.h"
#include "text/stringtable.h"
#include "text/texttools.h"
#include "ui/application.h"
#include "ui/pointdetailsdialog.h"
#include "ui/registermodel.h"
#include "ui/registerwindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTextDocument>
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
    void tagShownAsTyped_data();
    void tagShownAsTyped();
    void addDialogKeepsWholeCharacters_data();
    void addDialogKeepsWholeCharacters();
    void longAreaLeavesTheFilterItsRoom();
    void addDialogFieldsInLine_data();
    void addDialogFieldsInLine();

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
    void storePoint(const QString &tag, const QString &area = {});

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
    for (int i = 1; i <= count; ++i)
        storePoint(QStringLiteral("P%1").arg(i));
}

void TestRegisterWindow::storePoint(const QString &tag, const QString &area)
{
    RegisterStore store(dbPath());
    const CalcInput in;
    CalcResult result;
    recalculate(in, true, result);
    LubricationPoint p = pointFromCalculation(in, result, QDate::currentDate(), std::nullopt);
    p.tag = tag;
    p.area = area;
    store.addPoint(p);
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
            captions << withoutMnemonic(button->text());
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

void TestRegisterWindow::tagShownAsTyped_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("delete question") << QStringLiteral("bnDelete");
    QTest::newRow("replacement note") << QStringLiteral("bnReplaced");
    QTest::newRow("done today note") << QStringLiteral("bnDoneToday");
}

// Found in use: a tag that looks like HTML was drawn as formatting in the messages that quote it, "x" in
// bold for "<b>x</b>", and read out as "x". The label that quotes it shows it as typed.
void TestRegisterWindow::tagShownAsTyped()
{
    QFETCH(QString, button);
    const QString tag = QStringLiteral("<b>x</b>");
    storePoint(tag);
    QVERIFY(openRegister());
    m_register->selectPoint(m_register->model()->pointAt(0)->id);
    QStringList quoting;
    // The replacement reads the point from the store first: the prompt opens after a wait of its own.
    QTimer poll;
    poll.start(10);
    connect(&poll, &QTimer::timeout, this, [&] {
        QWidget *prompt = QApplication::activeModalWidget();
        if (!qobject_cast<QMessageBox *>(prompt) && !qobject_cast<QInputDialog *>(prompt))
            return;
        poll.stop();
        for (const QLabel *label : prompt->findChildren<QLabel *>()) {
            if (label->text().contains(tag))
                quoting << (label->textFormat() == Qt::PlainText ? QStringLiteral("plain") : label->text());
        }
        QTest::keyClick(prompt, Qt::Key_Escape);
    });
    QTest::mouseClick(m_register->findChild<QPushButton *>(button), Qt::LeftButton);
    QCOMPARE(quoting, QStringList{QStringLiteral("plain")});
    // The table's tool-tip, which takes no text format, carries the tag escaped.
    const QString tip = m_register->model()->index(0, 0).data(Qt::ToolTipRole).toString();
    QTextDocument shown;
    shown.setHtml(tip);
    QCOMPARE(shown.toPlainText(), tag);
}

void TestRegisterWindow::addDialogKeepsWholeCharacters_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    const QString emoji = QStringLiteral("😀"); // two UTF-16 units, one character
    const QString letters(199, u't');
    QTest::newRow("an emoji as the 200th character") << letters << emoji << letters + emoji;
    // Found in use: the field kept the first half of the pair, and the point was stored broken.
    QTest::newRow("an emoji past the limit") << letters + u't' << emoji << letters + u't';
    QTest::newRow("a paste cut in whole characters") << letters << emoji + emoji << letters + emoji;
    QTest::newRow("a paste cut after its emoji")
        << QString(198, u't') << u'b' + emoji + u'c' << QString(198, u't') + u'b' + emoji;
}

// The Add dialog's fields take as many characters as the import and the store, counted alike.
void TestRegisterWindow::addDialogKeepsWholeCharacters()
{
    QFETCH(QString, before);
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    PointDetailsDialog dialog(CalcInput{}, PointDetails{}, m_window.get());
    for (const char *name : {"edTag", "edArea", "edMachine", "edDesignation"}) {
        auto *edit = dialog.findChild<QLineEdit *>(QLatin1StringView(name));
        edit->setText(before);
        edit->insert(pasted);
        QCOMPARE(edit->text(), kept);
    }
    QCOMPARE(dialog.details().tag, kept);
}

// Found in use: an area of 200 characters widened its list until the filter box beside it was 20 px.
void TestRegisterWindow::longAreaLeavesTheFilterItsRoom()
{
    const QString area = QStringLiteral("Boiler house <east> ").repeated(10).trimmed();
    storePoint(QStringLiteral("P1"), area);
    QVERIFY(openRegister());
    m_register->show();
    auto *filter = m_register->findChild<QLineEdit *>(QStringLiteral("edFilter"));
    auto *areas = m_register->findChild<QComboBox *>(QStringLiteral("cbArea"));
    QVERIFY2(filter->width() >= filter->fontMetrics().averageCharWidth() * 12,
             qPrintable(QString::number(filter->width())));
    QVERIFY(areas->width() < filter->fontMetrics().averageCharWidth() * 40);
    // The whole name as a tool-tip, on its item and on the list once it is chosen, as plain text.
    const auto shown = [](const QString &tip) {
        QTextDocument document;
        document.setHtml(tip);
        return document.toPlainText();
    };
    QCOMPARE(shown(areas->itemData(1, Qt::ToolTipRole).toString()), area);
    areas->setCurrentIndex(1);
    QCOMPARE(shown(areas->toolTip()), area);
    QCOMPARE(m_register->model()->rowCount(), 1);
}

void TestRegisterWindow::addDialogFieldsInLine_data()
{
    QTest::addColumn<QString>("language");
    for (const InterfaceLanguage &language : kInterfaceLanguages)
        QTest::newRow(language.menuItem) << QString::fromLatin1(language.menuItem);
}

// Found in use: the gun's output sat 47 px left of the fields above it in Russian, 22 px right in
// English, and its caption alone ended with a colon.
void TestRegisterWindow::addDialogFieldsInLine()
{
    QFETCH(QString, language);
    chooseLanguage(language);
    PointDetailsDialog dialog(CalcInput{}, PointDetails{}, m_window.get());
    dialog.show();
    const auto left = [&](const char *name) {
        return dialog.findChild<QWidget *>(QLatin1StringView(name))->mapTo(&dialog, QPoint()).x();
    };
    for (const char *field : {"edArea", "spedCartridge", "spedGunOutput", "memoNotes"})
        QVERIFY2(left(field) == left("edTag"), field);
    const auto *tag = dialog.findChild<QLineEdit *>(QStringLiteral("edTag"));
    const QLabel *tagCaption = nullptr;
    for (const QLabel *label : dialog.findChildren<QLabel *>()) {
        if (label->buddy() == tag)
            tagCaption = label;
    }
    QVERIFY(tagCaption);
    auto *outputCaption = dialog.findChild<QLabel *>(QStringLiteral("labGunOutput"));
    QCOMPARE(outputCaption->mapTo(&dialog, QPoint()).x(), tagCaption->mapTo(&dialog, QPoint()).x());
    QVERIFY2(!outputCaption->text().endsWith(u':'), qPrintable(outputCaption->text()));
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
