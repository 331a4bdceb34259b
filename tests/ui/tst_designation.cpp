// The designation window driven from the keyboard, as a user in front of a machine would: the menu item,
// the designation typed, Enter or Escape, and what reaches the bearing fields and the results.
#include "engine/recalculate.h"
#include "settings/inifile.h"
#include "settings/settingskeys.h"
#include "tests/common/testmain.h"
#include "tests/common/windowfixture.h"
#include "tests/ui/findcontrol.h"
#include "text/stringtable.h"
#include "ui/application.h"
#include "ui/designationdialog.h"
#include "ui/mainwindow.h"
#include "ui/radiogroup.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

class TestDesignation : public QObject, protected WindowFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void typedAndEntered_data();
    void typedAndEntered();
    void escapeChangesNothing();
    void unknownAndPartialInput();
    void longReadingNotCut();
    void rememberedWhileTheDimensionsHold();

private:
    // Opens the window from its menu item and runs act on it while it is shown (modally).
    void inDialog(const std::function<void(DesignationDialog *)> &act);
    int spin(const char *name) const { return find<QSpinBox>(name)->value(); }
};

void TestDesignation::init()
{
    QVERIFY(setUp());
    m_window = makeWindow();
}

void TestDesignation::cleanup()
{
    tearDown();
}

void TestDesignation::inDialog(const std::function<void(DesignationDialog *)> &act)
{
    bool ran = false;
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<DesignationDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            qFatal("the designation window is not open");
        act(dialog);
        ran = true;
        if (dialog->isVisible()) // the test left it open: close it so that the run goes on
            dialog->reject();
    });
    auto *item = m_window->findChild<QAction *>(QStringLiteral("miDesignation"));
    QVERIFY(item);
    item->trigger();
    QVERIFY(ran);
}

void TestDesignation::typedAndEntered_data()
{
    QTest::addColumn<bool>("v2");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("d");
    QTest::addColumn<int>("D");
    QTest::addColumn<int>("B");
    QTest::addColumn<int>("type");
    // A piece of what the window says it found: a sentence, each code held to its word by a no-break
    // space (written ~ here).
    QTest::addColumn<QString>("shown");
    const auto nbsp = [](const char *text) { return QString::fromUtf8(text).replace(u'~', QChar::Nbsp); };
    QTest::newRow("6215") << false << "6215" << 75 << 130 << 25 << 0 << nbsp("Deep groove ball bearing~6215");
    QTest::newRow("sealed, C3") << false << "6205-2RS1/C3" << 25 << 52 << 15 << 0
                                << nbsp("Deep groove ball bearing~6205, seals both sides, clearance~C3");
    QTest::newRow("cylindrical") << false << "nu 215 ecp" << 75 << 130 << 25 << 1
                                 << nbsp("Cylindrical roller bearing~NU 215");
    QTest::newRow("spherical") << false << "22215 E/C3" << 75 << 130 << 31 << 1
                               << nbsp("Spherical roller bearing~22215");
    QTest::newRow("spherical, v2") << true << "22215 E/C3" << 75 << 130 << 31 << 2 << "SRB/TRB/Thrust BB";
    QTest::newRow("cylindrical, v2") << true << "NU 2210" << 50 << 90 << 23 << 1 << "CRB/NRB/TXB";
    QTest::newRow("tapered: T to the field") << false << "30205 J2/Q" << 25 << 52 << 16 << 2 << "16.25 mm";
    QTest::newRow("thrust ball") << false << "51210" << 50 << 78 << 22 << 2
                                 << nbsp("Thrust ball bearing~51210");
}

void TestDesignation::typedAndEntered()
{
    QFETCH(bool, v2);
    QFETCH(QString, typed);
    QFETCH(int, d);
    QFETCH(int, D);
    QFETCH(int, B);
    QFETCH(int, type);
    QFETCH(QString, shown);
    if (v2)
        m_window = makeWindow(true);
    CalcInput expected = m_window->currentInput();
    const int before = m_window->recalculations();
    QString said;
    inDialog([&](DesignationDialog *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("edDesignation"));
        QCOMPARE(dialog->focusWidget(), edit); // keyboard input starts in the designation
        QTest::keyClicks(edit, typed);
        said = dialog->resultText();
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(!dialog->isVisible());
    });
    QVERIFY2(said.contains(shown), qPrintable(said));
    QCOMPARE(spin("spedBore"), d);
    QCOMPARE(spin("spedD"), D);
    QCOMPARE(spin("spedB"), B);
    QCOMPARE(find<RadioGroup>("rgBrgType")->currentIndex(), type);
    QCOMPARE(m_window->recalculations(), before + 1);
    QCOMPARE(m_window->currentDesignation(), typed.simplified());

    // The results are those of that bearing, as a calculation of the same inputs gives them.
    expected.Bore_mm = d;
    expected.D_mm = D;
    expected.B_mm = B;
    expected.Type = type;
    expected.Replenishment = m_window->currentInput().Replenishment; // the type's rule
    CalcResult r;
    recalculate(expected, true, r);
    QCOMPARE(find<QLineEdit>("edTf")->text(), r.TfText);
    QCOMPARE(find<QLineEdit>("edGp")->text(), r.GpText);
    QCOMPARE(find<QLineEdit>("edQf")->text(), r.QfText);
}

void TestDesignation::escapeChangesNothing()
{
    const CalcInput before = m_window->currentInput();
    const int runs = m_window->recalculations();
    inDialog([](DesignationDialog *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("edDesignation"));
        QTest::keyClicks(edit, QStringLiteral("6215"));
        QTest::keyClick(edit, Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
    });
    QCOMPARE(m_window->recalculations(), runs);
    QCOMPARE(m_window->currentInput().Bore_mm, before.Bore_mm);
    QCOMPARE(m_window->currentDesignation(), QString());
}

void TestDesignation::unknownAndPartialInput()
{
    const int runs = m_window->recalculations();
    inDialog([](DesignationDialog *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("edDesignation"));
        auto *ok = dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
        QTest::keyClicks(edit, QStringLiteral("621"));
        QVERIFY(!ok->isEnabled());
        QVERIFY2(dialog->resultText().contains(QStringLiteral("6210, 6211")),
                 qPrintable(dialog->resultText()));
        QVERIFY(dialog->resultText().contains(QStringLiteral("6219")));
        QTest::keyClick(edit, Qt::Key_Return); // nothing to take: the window stays
        QVERIFY(dialog->isVisible());
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("R8-2RS"));
        QVERIFY(!ok->isEnabled());
        QVERIFY2(dialog->resultText().contains(QStringLiteral("not in the table")),
                 qPrintable(dialog->resultText()));
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_Escape);
    });
    QCOMPARE(m_window->recalculations(), runs);
}

// A designation with many suffixes and a sleeve reads to more lines than the window first has room for:
// every line stays in view.
void TestDesignation::longReadingNotCut()
{
    inDialog([](DesignationDialog *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("edDesignation"));
        auto *result = dialog->findChild<QLabel *>(QStringLiteral("labDesignationResult"));
        QTest::keyClicks(edit, QStringLiteral("6205-2RSH/C3/P6/S1/HC5C3WT/VA208/GJN/MA + H 305"));
        QVERIFY2(dialog->resultText().contains(QStringLiteral("H305")), qPrintable(dialog->resultText()));
        QVERIFY2(result->height() >= result->heightForWidth(result->width()),
                 qPrintable(QStringLiteral("%1 of %2 pixels shown")
                                .arg(result->height())
                                .arg(result->heightForWidth(result->width()))));
        QTest::keyClick(edit, Qt::Key_Escape);
    });
}

void TestDesignation::rememberedWhileTheDimensionsHold()
{
    QVERIFY(m_window->applyDesignation(QStringLiteral("6215-2Z")));
    QVERIFY(!m_window->applyDesignation(QStringLiteral("6290")));
    QCOMPARE(m_window->currentDesignation(), QStringLiteral("6215-2Z"));
    m_window->close(); // writes the settings
    {
        IniFile ini(m_dir->filePath(QStringLiteral("relubra.INI")));
        ini.setSection(kSectionOptions);
        QCOMPARE(ini.readString(kLastDesignationKey, QString()), QStringLiteral("6215-2Z"));
    }
    m_window = makeWindow();
    QCOMPARE(m_window->currentDesignation(), QStringLiteral("6215-2Z"));
    // The window opens on the designation in use.
    inDialog([](DesignationDialog *dialog) {
        QCOMPARE(dialog->designationText(), QStringLiteral("6215-2Z"));
        QTest::keyClick(dialog->findChild<QLineEdit *>(QStringLiteral("edDesignation")), Qt::Key_Escape);
    });
    // A width typed over the designation's: the designation no longer describes the bearing.
    auto *width = find<QSpinBox>("spedB");
    width->setValue(26);
    QCOMPARE(m_window->currentDesignation(), QString());
    m_window->close();
    IniFile ini(m_dir->filePath(QStringLiteral("relubra.INI")));
    ini.setSection(kSectionOptions);
    QCOMPARE(ini.readString(kLastDesignationKey, QStringLiteral("?")), QString());
}

RELUBRA_TEST_MAIN(Application, TestDesignation)

#include "tst_designation.moc"
