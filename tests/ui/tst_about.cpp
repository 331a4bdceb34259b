/*
 * Checks the About dialog: its fixed size and contents, the optional note naming the files folder,
 * that no label is clipped, the message shown by a Shift-click on the version, the two ways of
 * closing it, and that showAbout opens it modally. Steps that open a modal window would block in
 * exec(), so onNextModal queues a zero-delay timer beforehand. That timer fires inside the modal's
 * event loop, hands the window to the test's check and then closes it with Escape. The timer must
 * be queued before the step that opens the window.
 */
#include "tests/common/testmain.h"
#include "ui/aboutdialog.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {

// Runs `inspect` on the modal window that the next step of the test opens, then closes that window,
// so a test can look into an exec() that would otherwise wait for a user.
void onNextModal(std::function<void(QWidget *)> inspect)
{
    // A zero-delay timer fires only when an event loop runs, which is inside the exec() started by
    // the test's next step, or at the next processEvents() if nothing opened.
    QTimer::singleShot(0, qApp, [inspect = std::move(inspect)] {
        QWidget *modal = QApplication::activeModalWidget();
        inspect(modal);
        // When no modal window came up, inspect receives nullptr and nothing is closed.
        if (modal != nullptr)
            QTest::keyClick(modal, Qt::Key_Escape);
    });
}

} // namespace

class TestAbout : public QObject
{
    Q_OBJECT

private slots:
    void contents();
    void filesFolderNote_data();
    void filesFolderNote();
    void nothingClipped_data();
    void nothingClipped();
    void shiftPressShowsTitle_data();
    void shiftPressShowsTitle();
    void closes_data();
    void closes();
    void showAboutIsModal();
};

void TestAbout::contents()
{
    AboutDialog about(standardAboutPictures());
    QCOMPARE(about.windowTitle(), "About");
    // The minimum and maximum sizes are equal, so the user can't resize the 565 by 414 window.
    QCOMPARE(about.size(), QSize(565, 414));
    QCOMPARE(about.minimumSize(), about.maximumSize());
    QCOMPARE(about.palette().color(QPalette::Window), QColor(Qt::white));

    QCOMPARE(about.findChild<QLabel *>("lbVer")->text(), "v04.07 (B37)");
    const QLabel *name = about.findChild<QLabel *>("labProgramName");
    QCOMPARE(name->text(), "Relubra");
    QCOMPARE(name->palette().color(QPalette::WindowText), QColor(0x00, 0x33, 0x99));
    QCOMPARE(name->font().pixelSize(), 32);
    QVERIFY(name->font().bold());
    QCOMPARE(about.findChild<QLabel *>("labDescription")->text(),
             "Torvex Re-lubrication Calculation Program");
    QCOMPARE(about.findChild<QLabel *>("imgProgram")->size(), QSize(32, 32));
    QCOMPARE(about.findChild<QLabel *>("imgLogo")->size(), QSize(64, 32));
    QCOMPARE(about.findChild<QLabel *>("imgLarge")->size(), QSize(229, 289));

    // Every child widget needs an objectName, since the tests find controls by name; a failure
    // names the class of the unnamed widget.
    for (const QWidget *widget : about.findChildren<QWidget *>())
        QVERIFY2(!widget->objectName().isEmpty(), widget->metaObject()->className());
}

// An installed copy keeps its files in the user's data folder and says where; a copy that writes beside
// itself says nothing.
void TestAbout::filesFolderNote_data()
{
    QTest::addColumn<QString>("filesFolder");
    QTest::addColumn<bool>("noted");

    // With files beside the program, the dialog must not create a labFilesFolder label at all.
    QTest::newRow("beside the program") << QCoreApplication::applicationDirPath() << false;
    QTest::newRow("data folder") << "/home/user/.local/share/Relubra" << true;
    // The < and & in this path must show as literal characters, not as markup.
    QTest::newRow("markup in the path stays text") << "/home/a<b>&c/Relubra" << true;
}

void TestAbout::filesFolderNote()
{
    QFETCH(QString, filesFolder);
    QFETCH(bool, noted);
    AboutDialog about(standardAboutPictures(), nullptr, filesFolder);
    const QLabel *note = about.findChild<QLabel *>("labFilesFolder");
    QCOMPARE(note != nullptr, noted);
    if (!noted)
        return;
    QTextDocument shown;
    shown.setHtml(note->text());
    // Zero-width spaces (U+200B) are removed before comparing, so the note may contain them inside
    // the path.
    QVERIFY2(shown.toPlainText().remove(QChar(0x200B)).endsWith(filesFolder),
             qPrintable(shown.toPlainText()));
    const QString url = QUrl::fromLocalFile(filesFolder).toString(QUrl::FullyEncoded);
    // The link is the path's fully encoded file URL, HTML-escaped inside the attribute; an & in
    // the path, for example, appears as &amp;.
    QVERIFY2(note->text().contains("href=\"" + url.toHtmlEscaped() + '"'), qPrintable(note->text()));
}

// Every text shows whole in the fixed window, whatever the font of the system.
void TestAbout::nothingClipped_data()
{
    QTest::addColumn<QString>("filesFolder");

    QTest::newRow("files beside the program") << QCoreApplication::applicationDirPath();
    QTest::newRow("files in a deep data folder")
        << "/home/maintenance-engineer-with-a-long-name/.local/share/Relubra/and/some/more/folders";
}

void TestAbout::nothingClipped()
{
    QFETCH(QString, filesFolder);
    AboutDialog about(standardAboutPictures(), nullptr, filesFolder);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    for (const QLabel *label : about.findChildren<QLabel *>()) {
        // Each label's rectangle, mapped into dialog coordinates, must lie wholly inside the
        // dialog.
        const QRect inWindow(label->mapTo(&about, QPoint(0, 0)), label->size());
        QVERIFY2(about.rect().contains(inWindow), qPrintable(label->objectName()));
        const QSize needed = label->sizeHint();
        // A word-wrapped label needs only the height it takes at its current width; any other
        // label needs its full size hint in both directions.
        const int neededHeight = label->wordWrap() ? label->heightForWidth(label->width()) : needed.height();
        QVERIFY2(label->height() >= neededHeight, qPrintable(label->objectName()));
        if (!label->wordWrap())
            QVERIFY2(label->width() >= needed.width(), qPrintable(label->objectName()));
    }
    const QWidget *ok = about.findChild<QPushButton *>("bnOK");
    QVERIFY(about.rect().contains(QRect(ok->mapTo(&about, QPoint(0, 0)), ok->size())));
}

void TestAbout::shiftPressShowsTitle_data()
{
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("shown");

    // Only Shift opens the message; for a plain or Control press nothing opens, so seen stays
    // empty.
    QTest::newRow("Shift held") << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                << "Torvex Relubra v04.07 (100610)";
    QTest::newRow("plain press") << Qt::KeyboardModifiers() << QString();
    QTest::newRow("Control held") << Qt::KeyboardModifiers(Qt::ControlModifier) << QString();
}

void TestAbout::shiftPressShowsTitle()
{
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, shown);
    AboutDialog about(standardAboutPictures());
    about.show();
    QVERIFY(QTest::qWaitForWindowActive(&about));

    QString seen;
    onNextModal([&seen](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            seen = box->text();
    });
    QTest::mousePress(about.findChild<QLabel *>("lbVer"), Qt::LeftButton, modifiers);
    QTest::mouseRelease(about.findChild<QLabel *>("lbVer"), Qt::LeftButton, modifiers);
    // If no modal opened, this runs the queued timer, which then receives nullptr and leaves seen
    // as it was.
    QCoreApplication::processEvents();
    QCOMPARE(seen, shown);
    // Closing the message with Escape must not close the About dialog as well.
    QVERIFY(about.isVisible());
}

void TestAbout::closes_data()
{
    QTest::addColumn<bool>("escape");
    QTest::addColumn<int>("result");

    QTest::newRow("Escape") << true << int(QDialog::Rejected);
    QTest::newRow("OK button") << false << int(QDialog::Accepted);
}

void TestAbout::closes()
{
    QFETCH(bool, escape);
    QFETCH(int, result);
    AboutDialog about(standardAboutPictures());
    about.show();
    QVERIFY(QTest::qWaitForWindowActive(&about));
    auto *ok = about.findChild<QPushButton *>("bnOK");
    // OK holds focus on showing, so the Escape below goes to the button, and the dialog must still
    // reject.
    QCOMPARE(QApplication::focusWidget(), ok);

    if (escape)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    else
        QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!about.isVisible());
    // Escape gives Rejected and the OK button gives Accepted.
    QCOMPARE(about.result(), result);
}

void TestAbout::showAboutIsModal()
{
    QString title;
    onNextModal([&title](QWidget *modal) {
        QVERIFY(modal != nullptr);
        title = modal->windowTitle();
    });
    // showAbout blocks in exec() until the queued callback records the title and presses Escape.
    showAbout();
    QCOMPARE(title, "About");
}

RELUBRA_TEST_MAIN(QApplication, TestAbout)

#include "tst_about.moc"
