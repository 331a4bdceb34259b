/*
 * Tests the string-table window. Each test writes a fixture language file into a fresh temporary
 * folder, and init() loads it into a StringTable registered as the program-wide table before
 * makeWindow() builds a StringTableWindow over it. The helpers find, status, shownLines and
 * selectedLanguage show the window before reading controls, because its controls are made only on
 * first show. Error messages sent through Application's reporter collect in m_errors, so a test
 * can check what reached the user. cleanup() frees the window before unregistering and freeing the
 * table.
 */
#include "tests/common/filebytes.h"
#include "text/paths.h"
#include "ui/application.h"
#include "ui/stringtablewindow.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QToolButton>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Mixed line ends, no BOM, a blank line, a line without "=", a non-breaking space and Thai text.
const QByteArray kFixture = "strQuit=&Quit~&Beenden\r\n"
                            "\n"
                            "strOnlyKey\r"
                            "strNote=a\xC2\xA0:~b~c~d~e~f~g~\xE0\xB8\x84\xE0\xB8\xB7\xE0\xB8\xAD\r\n"
                            "strSpeedNote_03=lent";
// The fixture as the box should show it. CR LF, a bare LF and a lone CR each end a line, and the
// blank line stays as an empty string. The UTF-8 bytes become U+00A0 and the Thai letters, and the
// last line counts even without a line end.
const QStringList kFixtureLines = {u"strQuit=&Quit~&Beenden"_s, QString(), u"strOnlyKey"_s,
                                   u"strNote=a\u00A0:~b~c~d~e~f~g~คือ"_s, u"strSpeedNote_03=lent"_s};

// Bytes the saved copy should hold: a UTF-8 byte order mark, then each line in UTF-8 followed by
// CR LF, the last line included. For example, {"a", ""} gives EF BB BF 61 0D 0A 0D 0A.
QByteArray copyBytes(const QStringList &lines)
{
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

} // namespace

class TestStringsWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void createdHiddenAndLoaded();
    void defaultFilesLieBesideTheProgram();
    void reloadShowsOutsideEdit();
    void failedLoadKeepsContent();
    void languageListShowsCurrentLanguage();
    void closingOnlyHides();
    void escapeCloses_data();
    void escapeCloses();
    void toolButtonsNamed();
    void saveTwiceOverwritesCopy();
    void failedSaveReported_data();
    void failedSaveReported();

private:
    std::unique_ptr<StringTableWindow> makeWindow(const QString &copyFile = {});
    // Looks up a control by object name and shows the window once if it is not there yet. qFatal
    // ends the run if the control is still missing, since every later check would read through a
    // null pointer.
    template <typename T> T *find(const char *name) const
    {
        T *widget = m_window->findChild<T *>(QLatin1String(name));
        if (!widget) {
            m_window->show(); // its controls are made when it is first shown
            widget = m_window->findChild<T *>(QLatin1String(name));
        }
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }
    // For the fixture this reads "11 languages, 5 strings".
    QString status() const { return find<QLabel>("labStatus")->text(); }
    // The box's lines as it holds them (toPlainText() would show non-breaking spaces as spaces).
    QStringList shownLines() const
    {
        QStringList lines;
        m_window->show(); // the box is filled when the window is on screen
        const QTextDocument *document = find<QPlainTextEdit>("memoStrings")->document();
        // Walking the blocks returns each line exactly as stored, with an empty block for each
        // blank line.
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
            lines << block.text();
        return lines;
    }
    QString selectedLanguage() const
    {
        const QList<QListWidgetItem *> selected = find<QListWidget>("lbLanguages")->selectedItems();
        // Gives "(N selected)" rather than indexing an empty list, so a failed comparison shows
        // how many rows were selected.
        return selected.size() == 1 ? selected.first()->text() : u"(%1 selected)"_s.arg(selected.size());
    }

    // A new folder for each test. It holds the language file and, by default, the copy, and is
    // removed in cleanup().
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_languageFile;
    // Loaded and registered before the window exists, as the program start does.
    std::unique_ptr<StringTable> m_table;
    // Holds a reference to *m_table, so cleanup() resets it first.
    std::unique_ptr<StringTableWindow> m_window;
    QStringList m_errors; // the program's error report
};

// The file is loaded before the table is registered, so lookups never see an empty table. The
// error reporter is installed again for each test, with its list cleared.
void TestStringsWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_languageFile = m_dir->filePath(u"relubra.sil"_s);
    QVERIFY(writeBytes(m_languageFile, kFixture));
    m_table = std::make_unique<StringTable>();
    QVERIFY(m_table->loadLanguageFile(m_languageFile));
    setStringTable(m_table.get());
    m_errors.clear();
    Application::setErrorReporter([this](const QString &message) { m_errors << message; });
}

// The window goes first, since it refers to the table, and the table is unregistered before it is
// freed, so translate() never reads a freed table.
void TestStringsWindow::cleanup()
{
    m_window.reset();
    setStringTable(nullptr);
    m_table.reset();
    m_dir.reset();
}

std::unique_ptr<StringTableWindow> TestStringsWindow::makeWindow(const QString &copyFile)
{
    // Without a copy path, the copy goes to relubra.six in the temporary folder, so a save never
    // writes beside the program.
    StringTableFiles files{m_languageFile, copyFile.isEmpty() ? m_dir->filePath(u"relubra.six"_s) : copyFile};
    return std::make_unique<StringTableWindow>(*m_table, files);
}

void TestStringsWindow::createdHiddenAndLoaded()
{
    m_window = makeWindow();
    QVERIFY(!m_window->isVisible());
    QCOMPARE(m_window->windowTitle(), u"Strings"_s);
    QCOMPARE(m_window->size(), QSize(772, 427));
    // Unequal limits mean the window can be resized.
    QVERIFY(m_window->minimumSize() != m_window->maximumSize());
    QCOMPARE(find<QWidget>("tbStrings")->height(), 29);
    QCOMPARE(find<QWidget>("lbLanguages")->width(), 202);
    QCOMPARE(find<QWidget>("sbStrings")->height(), 19);
    // Five strings for five lines: the blank line and the line without "=" count too.
    QCOMPARE(status(), u"11 languages, 5 strings"_s);
    QCOMPARE(shownLines(), kFixtureLines);
    QCOMPARE(find<QPlainTextEdit>("memoStrings")->lineWrapMode(), QPlainTextEdit::NoWrap);
    QVERIFY(find<QPlainTextEdit>("memoStrings")->isReadOnly());
    QCOMPARE(find<QToolButton>("bnReload")->toolTip(), u"Reload from file"_s);
    QCOMPARE(find<QToolButton>("bnSave")->toolTip(), u"Save strings back to file"_s);
    QVERIFY(!find<QToolButton>("bnReload")->icon().isNull());
    QVERIFY(!find<QToolButton>("bnSave")->icon().isNull());

    auto *list = find<QListWidget>("lbLanguages");
    QStringList names;
    for (int row = 0; row < list->count(); ++row)
        names << list->item(row)->text();
    QCOMPARE(names, languageNames());
    // The first language, English, is the current one after a load.
    QCOMPARE(selectedLanguage(), u"English"_s);

    // The window shows the table it was handed, the one every lookup of the program reads; the table
    // serves the lookups without the window and until its owner takes it back.
    QCOMPARE(&m_window->strings(), m_table.get());
    // "&Quit~&Beenden" gives English its first field, "&Quit".
    QCOMPARE(translate(u"strQuit"_s), u"&Quit"_s);
    // Destroying the window leaves the table registered and still serving lookups.
    m_window.reset();
    QCOMPARE(stringTable(), m_table.get());
    QCOMPARE(translate(u"strQuit"_s), u"&Quit"_s);
    setStringTable(nullptr);
    // With no table registered, every lookup returns this fixed text.
    QCOMPARE(translate(u"strQuit"_s), u"frmString=nil!"_s);
}

// A window built without file names falls back to the program's language file and a .six copy
// beside the program.
void TestStringsWindow::defaultFilesLieBesideTheProgram()
{
    // The test binary has no language file of its own beside it, so the table and the window start empty.
    m_table = std::make_unique<StringTable>();
    setStringTable(m_table.get());
    // With no argument, the load uses the default path and fails because no file is there.
    QVERIFY(!m_table->loadLanguageFile());
    m_window = std::make_unique<StringTableWindow>(*m_table);
    QCOMPARE(m_window->languageFilePath(), languageFilePath());
    QCOMPARE(m_window->copyFilePath(), programFileWithExtension(u".six"_s));
    QVERIFY(!QFile::exists(languageFilePath()));
    QCOMPARE(m_window->strings().stringCount(), 0);
    // A window over a table that never loaded shows no status text.
    QCOMPARE(status(), QString());
    // The busy cursor is taken down even after a failed load.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TestStringsWindow::reloadShowsOutsideEdit()
{
    m_window = makeWindow();
    // Language 8 takes the eighth "~" field. Its choice must survive the reload.
    QVERIFY(m_window->strings().selectLanguage(8));
    // The file changes outside the program: eight fields, of which the eighth is Thai.
    QVERIFY(writeBytes(m_languageFile, "strQuit=Q~B~F~I~S~E~C~ออก\r\nstrNew=n\r\n"));

    QTest::mouseClick(find<QToolButton>("bnReload"), Qt::LeftButton);
    // The status and box follow the new file: 2 strings instead of 5, still 11 languages.
    QCOMPARE(status(), u"11 languages, 2 strings"_s);
    QCOMPARE(shownLines(), QStringList({u"strQuit=Q~B~F~I~S~E~C~ออก"_s, u"strNew=n"_s}));
    QCOMPARE(m_window->strings().currentLanguageName(), u"Thai"_s);
    QCOMPARE(selectedLanguage(), u"Thai"_s);
    // The reloaded table serves the eighth field of the new strQuit line.
    QCOMPARE(translate(u"strQuit"_s), u"ออก"_s);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TestStringsWindow::failedLoadKeepsContent()
{
    m_window = makeWindow();
    const QStringList before = shownLines();
    QVERIFY(QFile::remove(m_languageFile));
    // A missing file fails and leaves the loaded table untouched.
    QVERIFY(!m_window->loadLanguageFile());
    // A folder where the file belongs opens but cannot be read.
    QVERIFY(QDir(m_dir->path()).mkdir(u"relubra.sil"_s));
    QTest::mouseClick(find<QToolButton>("bnReload"), Qt::LeftButton);

    // The failed reload changes neither the box, the status nor the table, and reports nothing to
    // the user.
    QCOMPARE(shownLines(), before);
    QCOMPARE(status(), u"11 languages, 5 strings"_s);
    QCOMPARE(m_window->strings().stringCount(), 5);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QVERIFY(m_errors.isEmpty());
}

void TestStringsWindow::languageListShowsCurrentLanguage()
{
    m_window = makeWindow();
    m_window->showStrings();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    auto *list = find<QListWidget>("lbLanguages");

    // Matching a name ignores case: "german" selects German.
    QVERIFY(m_window->strings().selectLanguageByName(u"german"_s));
    QCOMPARE(selectedLanguage(), u"German"_s);
    // Language 11 is the last of the 11. Asking for 12 is refused, and Japanese stays selected.
    QVERIFY(m_window->strings().selectLanguage(11));
    QCOMPARE(selectedLanguage(), u"Japanese"_s);
    QVERIFY(!m_window->strings().selectLanguage(12));
    QCOMPARE(selectedLanguage(), u"Japanese"_s);

    // A click or a key in the list changes neither the language nor what the list shows.
    const QRect russian = list->visualItemRect(list->item(8));
    // Row 8 is one of the rows other than the selected Japanese one.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, russian.center());
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(selectedLanguage(), u"Japanese"_s);
    QCOMPARE(m_window->strings().currentLanguageName(), u"Japanese"_s);
}

void TestStringsWindow::closingOnlyHides()
{
    m_window = makeWindow();
    // The guarded pointer becomes null if closing deletes the window. processEvents() below gives
    // a deferred delete the chance to run before the check.
    const QPointer<StringTableWindow> window(m_window.get());
    m_window->showStrings();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QVERIFY(m_window->close());
    QCoreApplication::processEvents();
    QVERIFY(window);
    QVERIFY(!m_window->isVisible());
    // The hidden window's table is still the one registered for lookups.
    QCOMPARE(stringTable(), &m_window->strings());
    m_window->showStrings();
    QVERIFY(m_window->isVisible());
}

void TestStringsWindow::escapeCloses_data()
{
    // An object name, looked up after the window is shown.
    QTest::addColumn<QString>("focus"); // the control that has the keyboard when Escape comes
    QTest::newRow("the strings") << "memoStrings";
    QTest::newRow("a tool button") << "bnReload";
}

void TestStringsWindow::escapeCloses()
{
    QFETCH(QString, focus);
    m_window = makeWindow();
    m_window->showStrings();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    auto *control = m_window->findChild<QWidget *>(focus);
    QVERIFY(control);
    // The window must hide whichever of the two controls has the focus.
    QTest::keyClick(control, Qt::Key_Escape);
    QVERIFY(!m_window->isVisible());
}

void TestStringsWindow::toolButtonsNamed()
{
    // A picture alone says nothing to a screen reader: each button is named by what it does.
    m_window = makeWindow();
    m_window->showStrings();
    const QList<QToolButton *> buttons = m_window->findChildren<QToolButton *>();
    QVERIFY(buttons.size() >= 2);
    for (QToolButton *button : buttons) {
        if (!button->isVisible())
            continue; // the tool bar's own extension arrow
        // The name a screen reader speaks must match the button's tool tip.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(button);
        QVERIFY(iface);
        QVERIFY2(!iface->text(QAccessible::Name).isEmpty(), qPrintable(button->objectName()));
        QCOMPARE(iface->text(QAccessible::Name), button->toolTip());
    }
}

void TestStringsWindow::saveTwiceOverwritesCopy()
{
    m_window = makeWindow();
    const QString copy = m_dir->filePath(u"relubra.six"_s);
    // The first save writes the fixture's five lines, each ended with CR LF, after a byte order
    // mark.
    QTest::mouseClick(find<QToolButton>("bnSave"), Qt::LeftButton);
    QVERIFY(m_errors.isEmpty());
    QCOMPARE(readBytes(copy), copyBytes(kFixtureLines));

    // A file that has its own byte order mark and LF line ends.
    const QByteArray edited = "\xEF\xBB\xBFstrQuit=Q\nstrNew=n\n";
    QVERIFY(writeBytes(m_languageFile, edited));
    QTest::mouseClick(find<QToolButton>("bnReload"), Qt::LeftButton);
    QTest::mouseClick(find<QToolButton>("bnSave"), Qt::LeftButton);
    // The second save overwrites the copy. The loaded lines did not keep the file's byte order
    // mark, since only one mark leads the copy, and LF became CR LF.
    QCOMPARE(readBytes(copy), QByteArray("\xEF\xBB\xBFstrQuit=Q\r\nstrNew=n\r\n"));
    // Saving writes only the copy: the language file keeps its bytes.
    QCOMPARE(readBytes(m_languageFile), edited);
    // No temporary or leftover file remains beside the two.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList({u"relubra.sil"_s, u"relubra.six"_s}));
}

void TestStringsWindow::failedSaveReported_data()
{
    QTest::addColumn<QString>("copyName");
    // Whether a file holding "old copy" is written at the copy's path first.
    QTest::addColumn<bool>("oldCopy");
    QTest::addColumn<bool>("readOnlyFolder");

    // A folder made in the test sits where the copy belongs.
    QTest::newRow("target is a folder") << u"relubra.six"_s << false << false;
    // The folder "gone" is never made, so the copy's folder is missing.
    QTest::newRow("folder missing") << u"gone/relubra.six"_s << false << false;
    // Beside a name this long there is no room for the temporary file's name: fails for root too.
    QTest::newRow("no room for the temporary file") << QString(250, u'x') << true << false;
    QTest::newRow("read-only folder") << u"relubra.six"_s << true << true;
}

// In every case saveCopy() must not throw and must report exactly one "Unable to write to" message
// with the native path. Clicking Save reports the same message again. An old copy must keep its
// bytes with no file left beside it, and the status must not change.
void TestStringsWindow::failedSaveReported()
{
    QFETCH(QString, copyName);
    QFETCH(bool, oldCopy);
    QFETCH(bool, readOnlyFolder);

    QTemporaryDir folder;
    const QString copy = folder.filePath(copyName);
    if (oldCopy)
        QVERIFY(writeBytes(copy, "old copy"));
    else if (!copyName.contains(u'/'))
        QVERIFY(QDir(folder.path()).mkdir(copyName));
    // Kept so the folder can be made writable again and QTemporaryDir can remove it.
    QFile::Permissions permissions = QFile::permissions(folder.path());
    if (readOnlyFolder) {
        QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
        // When the owner bits do not stop writing for this user, the case cannot be tested, so the
        // permissions are restored and the row skipped.
        if (QFileInfo(folder.path()).isWritable()) {
            QFile::setPermissions(folder.path(), permissions);
            QSKIP("a read-only folder is writable for this user");
        }
    }

    m_window = makeWindow(copy);
    const QString message = u"Unable to write to "_s + QDir::toNativeSeparators(copy);
    QVERIFY_THROWS_NO_EXCEPTION(m_window->saveCopy());
    QCOMPARE(m_errors, QStringList(message));
    m_errors.clear();
    QTest::mouseClick(find<QToolButton>("bnSave"), Qt::LeftButton);
    // Restored before the checks, because a failing QCOMPARE returns at once and would leave the
    // folder unremovable.
    QFile::setPermissions(folder.path(), permissions);

    QCOMPARE(m_errors, QStringList(message));
    if (oldCopy) {
        QCOMPARE(readBytes(copy), QByteArray("old copy"));
        // Only the old copy is in the folder, so no temporary file was left behind.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList(copyName));
    }
    QCOMPARE(status(), u"11 languages, 5 strings"_s);
}

QTEST_MAIN(TestStringsWindow)

#include "tst_stringswindow.moc"
