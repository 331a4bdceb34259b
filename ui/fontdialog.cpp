#include "ui/fontdialog.h"

#include "text/stringtable.h"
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

    lbFonts = new QListWidget(this);
    lbFonts->setObjectName(u"lbFonts"_s);
    lbFonts->setAccessibleName(windowTitle());
    lbFonts->setFixedWidth(kFontListWidth);
    lbFonts->addItems(families);
    connect(lbFonts, &QListWidget::currentRowChanged, this, &FontDialog::onFontSelected);

    memoSample = new QPlainTextEdit(this);
    memoSample->setObjectName(u"memoSample"_s);
    memoSample->setAccessibleName(translate(u"strAccSample"_s));
    memoSample->setReadOnly(true);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(8, 8, 8, 0);
    body->setSpacing(8);
    body->addWidget(lbFonts);
    body->addWidget(memoSample, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(body, 1);
    layout->addWidget(createButtonPanel());
    setFixedSize(kClientSize);

    if (lbFonts->count() > 0) {
        const QSignalBlocker blocker(lbFonts);
        lbFonts->setCurrentRow(0);
    }
    onFontSelected();
}

QWidget *FontDialog::createButtonPanel()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(u"pnButtons"_s);
    panel->setFixedHeight(kButtonPanelHeight);

    bnOK = new QPushButton(u"OK"_s, panel);
    bnOK->setObjectName(u"bnOK"_s);
    bnOK->setDefault(true);
    bnCancel = new QPushButton(u"Cancel"_s, panel);
    bnCancel->setObjectName(u"bnCancel"_s);
    for (QPushButton *button : {bnOK, bnCancel})
        button->setMinimumWidth(75);
    connect(bnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(bnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout(panel);
    buttons->setContentsMargins(8, 8, 8, 8);
    buttons->addStretch();
    buttons->addWidget(bnOK);
    buttons->addWidget(bnCancel);
    return panel;
}

void FontDialog::onFontSelected()
{
    const QString name = selectedFontName();
    if (name.isEmpty())
        return;
    // The Cancel caption is translated; in the chosen font the user sees whether it shows that language.
    applyFontName(bnCancel, name);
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
        memoSample->setFont(sample);
    }
    memoSample->setPlainText(lines.join(u'\n'));
}

void FontDialog::selectFontByName(const QString &name)
{
    const QList<QListWidgetItem *> found = lbFonts->findItems(name, Qt::MatchFixedString);
    if (found.isEmpty())
        return;
    {
        const QSignalBlocker blocker(lbFonts);
        lbFonts->setCurrentItem(found.first());
    }
    onFontSelected();
    applyFontName(lbFonts, selectedFontName());
}

QString FontDialog::selectedFontName() const
{
    const QListWidgetItem *item = lbFonts->currentItem();
    return item ? item->text() : QString();
}

void FontDialog::setCaption(const QString &caption)
{
    setWindowTitle(caption);
    lbFonts->setAccessibleName(caption); // the list is what the window is for
    memoSample->setAccessibleName(translate(u"strAccSample"_s));
}

void FontDialog::setCancelText(const QString &text)
{
    bnCancel->setText(text);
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
