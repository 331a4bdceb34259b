#include "ui/fontdialog.h"

#include "text/stringtable.h"
#include "ui/dialogbuttons.h"
#include "ui/fonts.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr QSize kClientSize(667, 429);
constexpr int kFontListWidth = 289;
constexpr int kButtonPanelHeight = 41;
constexpr int kSamplePointSize = 11;

} // namespace

const QStringList &FontDialog::sampleLines()
{
    static const QStringList lines = {
        u"Font: MS Sans Serif"_s,
        QString(),
        u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"_s,
        u"abcdefghijklmnopqrstuvwxyz"_s,
        u"0123456789"_s,
        QString(),
        u"Chinese: 電被駕駛的防噴管自動"_s,
        QString(),
        u"Thai: คือผู้ริเริ่มใช้เทคนิคแบบ"_s,
        QString(),
        u"Russian: Электрический"_s,
    };
    return lines;
}

FontDialog::FontDialog(QWidget *parent) : FontDialog(textFontFamilies(), parent) {}

FontDialog::FontDialog(const QStringList &families, QWidget *parent) : QDialog(parent)
{
    setupWindow(families);
}

void FontDialog::setupWindow(const QStringList &families)
{
    setObjectName(u"frmSelFont"_s);
    setWindowTitle(u"Select Font"_s);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    m_fonts = new QListWidget(this);
    m_fonts->setObjectName(u"lbFonts"_s);
    m_fonts->setAccessibleName(windowTitle());
    m_fonts->setFixedWidth(kFontListWidth);
    m_fonts->addItems(families);
    connect(m_fonts, &QListWidget::currentRowChanged, this, &FontDialog::onFontSelected);

    m_sample = new QPlainTextEdit(this);
    m_sample->setObjectName(u"memoSample"_s);
    m_sample->setAccessibleName(translate(u"strAccSample"_s));
    m_sample->setReadOnly(true);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(8, 8, 8, 0);
    body->setSpacing(8);
    body->addWidget(m_fonts);
    body->addWidget(m_sample, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(body, 1);
    layout->addWidget(createButtonPanel());
    setFixedSize(kClientSize);

    if (m_fonts->count() > 0) {
        const QSignalBlocker blocker(m_fonts);
        m_fonts->setCurrentRow(0);
    }
    onFontSelected();
}

QWidget *FontDialog::createButtonPanel()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(u"pnButtons"_s);
    panel->setFixedHeight(kButtonPanelHeight);

    m_okButton = new QPushButton(u"OK"_s, panel);
    m_okButton->setObjectName(u"bnOK"_s);
    m_okButton->setDefault(true);
    m_cancelButton = new QPushButton(u"Cancel"_s, panel);
    m_cancelButton->setObjectName(u"bnCancel"_s);
    for (QPushButton *button : {m_okButton, m_cancelButton})
        button->setMinimumWidth(75);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout(panel);
    buttons->setContentsMargins(8, 8, 8, 8);
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    return panel;
}

void FontDialog::onFontSelected()
{
    const QString name = selectedFontName();
    if (name.isEmpty())
        return;
    // The Cancel caption is translated; in the chosen font the user sees whether it shows that language.
    applyFontName(m_cancelButton, name);
    m_sampleStale = true;
    if (isVisible())
        showSample();
}

void FontDialog::showSample()
{
    // Written only on screen: laying out its Chinese and Thai lines costs as much as the rest of the
    // window, at every start, for a window few open.
    if (!m_sampleStale)
        return;
    m_sampleStale = false;
    QStringList lines = sampleLines();
    const QString name = selectedFontName();
    if (!name.isEmpty()) {
        lines.first() = u"Font: "_s + name;
        QFont sample;
        sample.setFamilies({name});
        sample.setPointSize(kSamplePointSize);
        m_sample->setFont(sample);
    }
    m_sample->setPlainText(lines.join(u'\n'));
}

void FontDialog::selectFontByName(const QString &name)
{
    const QList<QListWidgetItem *> found = m_fonts->findItems(name, Qt::MatchFixedString);
    if (found.isEmpty())
        return;
    {
        const QSignalBlocker blocker(m_fonts);
        m_fonts->setCurrentItem(found.first());
    }
    onFontSelected();
    applyFontName(m_fonts, selectedFontName());
}

QString FontDialog::selectedFontName() const
{
    const QListWidgetItem *item = m_fonts->currentItem();
    return item ? item->text() : QString();
}

void FontDialog::retranslate()
{
    setCaption(translated("strSelFont") + u" ("_s + translated("strSelFont_UK") + u')');
    setCancelText(cancelText());
}

void FontDialog::setCaption(const QString &caption)
{
    setWindowTitle(caption);
    m_fonts->setAccessibleName(caption); // the list is what the window is for
    m_sample->setAccessibleName(translate(u"strAccSample"_s));
}

void FontDialog::setCancelText(const QString &text)
{
    m_cancelButton->setText(text);
}

void FontDialog::setVisible(bool visible)
{
    // Centred on the screen at every opening: the window is made once, at start-up.
    if (visible) {
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            move(screen->geometry().center() - rect().center());
        showSample();
    }
    QDialog::setVisible(visible);
}
