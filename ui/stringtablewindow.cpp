/*
 * Shows the program's StringTable in a window that builds its controls only on its first show and
 * fills its text box only while shown. The table's loaded and languageSelected signals drive
 * showTable() and showLanguage(). showTable() marks the text stale and updates the status label.
 * showTableText() refills the box at most once per load and is called from showTable() when
 * visible and from showEvent(). Reload and save run through Application::runReporting, and loading
 * runs under a busy cursor. The language list is display-only: an event filter drops its keys and
 * mouse input.
 */
#include "ui/stringtablewindow.h"

#include "text/paths.h"
#include "text/savefile.h"
#include "ui/application.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Designed sizes in pixels: the client area, the toolbar and status bar heights and the fixed
// width of the language list.
constexpr QSize kClientSize(772, 427);
constexpr int kToolbarHeight = 29;
constexpr int kLanguageListWidth = 202;
constexpr int kStatusHeight = 19;

// The hourglass for the length of a load, taken down again however the load ends.
class BusyCursor
{
public:
    // Override cursors stack, so each BusyCursor takes off exactly the one it put on. Copying is
    // deleted so that no cursor is restored twice.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

QToolButton *toolButton(QStyle::StandardPixmap picture, const QString &hint, const QString &name,
                        QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    // The icon is taken from the parent's style, so the parent must be the toolbar the button goes
    // into, as createToolbar passes it.
    button->setIcon(parent->style()->standardIcon(picture));
    button->setIconSize(QSize(16, 16));
    button->setToolTip(hint);
    button->setAccessibleName(hint); // the picture alone says nothing to a screen reader
    button->setAutoRaise(true);
    return button;
}

} // namespace

// Delegates with both paths empty, so both files are those beside the program.
StringTableWindow::StringTableWindow(StringTable &table, QWidget *parent)
    : StringTableWindow(table, StringTableFiles{}, parent)
{}

StringTableWindow::StringTableWindow(StringTable &table, const StringTableFiles &files, QWidget *parent)
    : QWidget(parent, Qt::Window), m_files(files), m_table(table)
{
    setupWindow();
}

void StringTableWindow::setupWindow()
{
    setObjectName(u"frmStrings"_s);
    setWindowTitle(u"Strings"_s);
    // Tahoma where it is installed; elsewhere a face of the same build, and fontconfig adds the scripts.
    QFont font = this->font();
    font.setFamilies({u"Tahoma"_s, u"DejaVu Sans"_s});
    setFont(font);
    // An open string table must not keep the program alive once the main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(kClientSize);

    // Connected before anything else, so every later load or language change reaches the window
    // even while its controls do not exist; both slots check for them.
    connect(&m_table, &StringTable::loaded, this, &StringTableWindow::showTable);
    connect(&m_table, &StringTable::languageSelected, this, &StringTableWindow::showLanguage);
    if (m_table.isLoaded()) // the start loaded it before any window
        showTable();
}

void StringTableWindow::setVisible(bool visible)
{
    // m_languages doubles as the sign that the controls exist, so only the first show builds them.
    if (visible && m_languages == nullptr)
        createControls();
    // Called after the controls exist, so the layout is in place when showEvent fills the box.
    QWidget::setVisible(visible);
}

void StringTableWindow::createControls()
{
    m_languages = new QListWidget(this);
    m_languages->setObjectName(u"lbLanguages"_s);
    m_languages->setFixedWidth(kLanguageListWidth);
    m_languages->addItems(languageNames());
    // The list only shows the current language: clicks and keys never reach it.
    m_languages->setFocusPolicy(Qt::NoFocus);
    // Filtered on the list and on its viewport, because keys go to the list and mouse events go to
    // the viewport.
    m_languages->installEventFilter(this);
    m_languages->viewport()->installEventFilter(this);

    m_tableText = new QPlainTextEdit(this);
    m_tableText->setObjectName(u"memoStrings"_s);
    m_tableText->setReadOnly(true);
    m_tableText->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_tableText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_tableText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto *statusBar = new QStatusBar(this);
    statusBar->setObjectName(u"sbStrings"_s);
    statusBar->setFixedHeight(kStatusHeight);
    m_status = new QLabel(statusBar);
    m_status->setObjectName(u"labStatus"_s);
    statusBar->addWidget(m_status, 1);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(2);
    body->addWidget(m_languages);
    body->addWidget(m_tableText, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(createToolbar());
    layout->addLayout(body, 1);
    layout->addWidget(statusBar);

    if (m_textStale) // a table was loaded; the box is filled as the window shows
        m_status->setText(m_table.statusText());
    // A languageSelected signal that came before the controls existed changed nothing, so the
    // current language is selected here.
    showLanguage(m_table.currentLanguageId());
}

QWidget *StringTableWindow::createToolbar()
{
    auto *toolbar = new QToolBar(this);
    toolbar->setObjectName(u"tbStrings"_s);
    toolbar->setFixedHeight(kToolbarHeight);
    toolbar->setMovable(false);
    // The toolbar is the parent, so the icons come from its style.
    m_reloadButton = toolButton(QStyle::SP_BrowserReload, u"Reload from file"_s, u"bnReload"_s, toolbar);
    m_saveButton =
        toolButton(QStyle::SP_DialogSaveButton, u"Save strings back to file"_s, u"bnSave"_s, toolbar);
    toolbar->addWidget(m_reloadButton);
    toolbar->addWidget(m_saveButton);
    connect(m_reloadButton, &QToolButton::clicked, this, &StringTableWindow::reload);
    connect(m_saveButton, &QToolButton::clicked, this, &StringTableWindow::saveCopy);
    return toolbar;
}

bool StringTableWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_languages || watched == m_languages->viewport()) {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            // Returning true drops the event. Wheel and paint events are not listed, so the list
            // still scrolls and repaints.
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void StringTableWindow::showStrings()
{
    // showNormal undoes a minimise, which show alone would leave. raise and activateWindow then
    // bring a window that is already open to the front.
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

bool StringTableWindow::loadLanguageFile()
{
    // The busy cursor lasts until the load returns or throws.
    const BusyCursor busy;
    return m_table.loadLanguageFile(languageFilePath());
}

void StringTableWindow::reload()
{
    // The bool from loadLanguageFile is not used here.
    Application::runReporting([this] { loadLanguageFile(); });
}

void StringTableWindow::saveCopy()
{
    // The box is read-only and always holds the table's lines, so these are its text. Taking them from
    // the box's plain text instead would turn non-breaking spaces into ordinary ones.
    Application::runReporting([this] { saveFileAllOrNothing(copyFilePath(), pageBytes(m_table.lines())); });
}

QString StringTableWindow::languageFilePath() const
{
    // An empty configured path falls back to the free function ::languageFilePath(), looked up on
    // each call; the :: picks it over this member.
    return m_files.languageFile.isEmpty() ? ::languageFilePath() : m_files.languageFile;
}

QString StringTableWindow::copyFilePath() const
{
    // An empty configured path means the program's own file name with ".six", looked up on each
    // call.
    return m_files.copyFile.isEmpty() ? programFileWithExtension(u".six"_s) : m_files.copyFile;
}

void StringTableWindow::showTable()
{
    // Marked stale before the control check, so controls made later still fill the box at their
    // first show.
    m_textStale = true;
    if (m_status == nullptr)
        return; // the controls show the table when they are made
    m_status->setText(m_table.statusText());
    // A hidden window leaves the box for showEvent to fill.
    if (isVisible())
        showTableText();
}

void StringTableWindow::showTableText()
{
    // One fill per load, however often the window is shown.
    if (!m_textStale)
        return;
    // Joined with LF for display only; saveCopy writes from m_table.lines(), not from this text.
    m_tableText->setPlainText(m_table.lines().join(u'\n'));
    m_textStale = false;
}

void StringTableWindow::keyPressEvent(QKeyEvent *event)
{
    // Only a bare Escape closes; Escape with any modifier goes to the base handler.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void StringTableWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Base first, then the fill, which does something only when a load came while the window was
    // hidden.
    showTableText();
}

void StringTableWindow::showLanguage(LanguageId id)
{
    // Language ids count from 1 and rows from 0, so id 3 selects row 2. Before the controls exist
    // the call does nothing.
    if (m_languages != nullptr)
        m_languages->setCurrentRow(id - 1);
}
