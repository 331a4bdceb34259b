#include "TfrmStrings.h"

#include "rlPaths.h"
#include "rlSaveFile.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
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

constexpr QSize kClientSize(772, 427);
constexpr int kToolbarHeight = 29;
constexpr int kLanguageListWidth = 202;
constexpr int kStatusHeight = 19;

// The hourglass for the length of a load, taken down again however the load ends.
class BusyCursor
{
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

QToolButton *ToolButton(QStyle::StandardPixmap picture, const QString &hint, const QString &name,
                        QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(parent->style()->standardIcon(picture));
    button->setIconSize(QSize(16, 16));
    button->setToolTip(hint);
    button->setAutoRaise(true);
    return button;
}

} // namespace

TfrmStrings::TfrmStrings(QWidget *parent) : TfrmStrings(StringTableFiles{}, parent) {}

TfrmStrings::TfrmStrings(const StringTableFiles &files, QWidget *parent)
    : QWidget(parent, Qt::Window), m_files(files)
{
    FormCreate();
}

TfrmStrings::~TfrmStrings()
{
    if (StringTable() == &m_table)
        SetStringTable(nullptr);
}

void TfrmStrings::FormCreate()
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

    connect(&m_table, &TStringTable::loaded, this, &TfrmStrings::ShowTable);
    connect(&m_table, &TStringTable::languageSelected, this, &TfrmStrings::ShowLanguage);
    SetStringTable(&m_table);
    LoadLanguageFile();
}

void TfrmStrings::setVisible(bool visible)
{
    if (visible && lbLanguages == nullptr)
        CreateControls();
    QWidget::setVisible(visible);
}

void TfrmStrings::CreateControls()
{
    lbLanguages = new QListWidget(this);
    lbLanguages->setObjectName(u"lbLanguages"_s);
    lbLanguages->setFixedWidth(kLanguageListWidth);
    lbLanguages->addItems(LanguageNames());
    // The list only shows the current language: clicks and keys never reach it.
    lbLanguages->setFocusPolicy(Qt::NoFocus);
    lbLanguages->installEventFilter(this);
    lbLanguages->viewport()->installEventFilter(this);

    memoStrings = new QPlainTextEdit(this);
    memoStrings->setObjectName(u"memoStrings"_s);
    memoStrings->setReadOnly(true);
    memoStrings->setLineWrapMode(QPlainTextEdit::NoWrap);
    memoStrings->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memoStrings->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto *statusBar = new QStatusBar(this);
    statusBar->setObjectName(u"sbStrings"_s);
    statusBar->setFixedHeight(kStatusHeight);
    labStatus = new QLabel(statusBar);
    labStatus->setObjectName(u"labStatus"_s);
    statusBar->addWidget(labStatus, 1);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(2);
    body->addWidget(lbLanguages);
    body->addWidget(memoStrings, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(CreateToolbar());
    layout->addLayout(body, 1);
    layout->addWidget(statusBar);

    if (m_textStale) // a table was loaded; the box is filled as the window shows
        labStatus->setText(m_table.statusText());
    ShowLanguage(m_table.currentLanguageId());
}

QWidget *TfrmStrings::CreateToolbar()
{
    auto *toolbar = new QToolBar(this);
    toolbar->setObjectName(u"tbStrings"_s);
    toolbar->setFixedHeight(kToolbarHeight);
    toolbar->setMovable(false);
    bnReload = ToolButton(QStyle::SP_BrowserReload, u"Reload from file"_s, u"bnReload"_s, toolbar);
    bnSave = ToolButton(QStyle::SP_DialogSaveButton, u"Save strings back to file"_s, u"bnSave"_s, toolbar);
    toolbar->addWidget(bnReload);
    toolbar->addWidget(bnSave);
    connect(bnReload, &QToolButton::clicked, this, &TfrmStrings::bnReloadClick);
    connect(bnSave, &QToolButton::clicked, this, &TfrmStrings::bnSaveClick);
    return toolbar;
}

bool TfrmStrings::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lbLanguages || watched == lbLanguages->viewport()) {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmStrings::ShowStrings()
{
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

bool TfrmStrings::LoadLanguageFile()
{
    // A start refused for want of the language file still creates this window; it must not load then.
    if (QCoreApplication::closingDown())
        return false;
    const BusyCursor busy;
    return m_table.LoadLanguageFile(languageFilePath());
}

void TfrmStrings::bnReloadClick()
{
    LoadLanguageFile();
}

void TfrmStrings::bnSaveClick()
{
    // The box is read-only and always holds the table's lines, so these are its text. Taking them from
    // the box's plain text instead would turn non-breaking spaces into ordinary ones.
    SaveFileAllOrNothing(copyFilePath(), PageBytes(m_table.lines()));
}

QString TfrmStrings::languageFilePath() const
{
    return m_files.LanguageFile.isEmpty() ? LanguageFilePath() : m_files.LanguageFile;
}

QString TfrmStrings::copyFilePath() const
{
    return m_files.CopyFile.isEmpty() ? ProgramFileWithExtension(u".six"_s) : m_files.CopyFile;
}

void TfrmStrings::ShowTable()
{
    m_textStale = true;
    if (labStatus == nullptr)
        return; // the controls show the table when they are made
    labStatus->setText(m_table.statusText());
    if (isVisible())
        ShowTableText();
}

void TfrmStrings::ShowTableText()
{
    if (!m_textStale)
        return;
    memoStrings->setPlainText(m_table.lines().join(u'\n'));
    m_textStale = false;
}

void TfrmStrings::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    ShowTableText();
}

void TfrmStrings::ShowLanguage(LanguageId id)
{
    if (lbLanguages != nullptr)
        lbLanguages->setCurrentRow(id - 1);
}
