/*
 * Builds the About box: a fixed-size white dialog with a framed panel and an OK button below it.
 * The panel has a text column on the left and a picture column on the right. The pictures are
 * drawn for the screen's pixel ratio by standardAboutPictures and fitted into fixed places by
 * pictureLabel. The text column holds the program name, description, maker, address, links that
 * open through the desktop services, version, an optional files-folder note and the disclaimer.
 * The dialog's event filter watches the version label, and a Shift-press on it shows the full
 * program title. showAbout builds the dialog and runs it modally.
 */
#include "ui/aboutdialog.h"

#include "assets/pictures.h"
#include "settings/version.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace {

// Sizes in device-independent pixels. The dialog is fixed to kClientSize, and each picture place
// to its own size.
constexpr QSize kClientSize(565, 414);
constexpr QSize kProgramPictureSize(32, 32);
constexpr QSize kLogoSize(64, 32);
constexpr QSize kLargePictureSize(229, 289);
constexpr QChar kBreakOpportunity(0x200B); // zero-width space

QColor brand()
{
    // The brand colour is taken as an RGB value for the program name's text.
    return QColor::fromRgb(static_cast<QRgb>(brandColour()));
}

// spoken: what a screen reader calls the picture.
QLabel *pictureLabel(const QPixmap &pixmap, QSize size, const QString &name, const QString &spoken,
                     QWidget *parent)
{
    // The fixed size keeps the place even when the picture is missing.
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setFixedSize(size);
    label->setAccessibleName(spoken);
    // A picture of another size is fitted rather than cropped, at the pixel size it was drawn for; a
    // missing one leaves the place empty.
    if (!pixmap.isNull()) {
        // A 32x32 picture drawn at ratio 2 has 64x64 pixels and is set unchanged. A larger one is
        // scaled to 64x64 pixels, keeping its aspect, and keeps ratio 2 so it fills the 32x32
        // place.
        if (pixmap.deviceIndependentSize().toSize() == size) {
            label->setPixmap(pixmap);
        } else {
            const qreal ratio = pixmap.devicePixelRatio();
            QPixmap fitted = pixmap.scaled(size * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            fitted.setDevicePixelRatio(ratio);
            label->setPixmap(fitted);
        }
    }
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLabel *textLabel(const QString &text, const QString &name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QLabel *linkLabel(const QString &caption, const QString &url, const QString &name, QWidget *parent)
{
    // Both the address and the caption are HTML-escaped before they go into the anchor, so quotes
    // or ampersands cannot break the markup.
    auto *label =
        textLabel(u"<a href=\"%1\">%2</a>"_s.arg(url.toHtmlEscaped(), caption.toHtmlEscaped()), name, parent);
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // The label opens the link itself; using the label as the context ends the connection with the
    // label.
    QObject::connect(label, &QLabel::linkActivated, label,
                     [](const QString &link) { QDesktopServices::openUrl(QUrl(link)); });
    return label;
}

void setBold(QWidget *widget)
{
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
}

} // namespace

AboutPictures standardAboutPictures()
{
    // Drawn for the screen's pixel size, so that they stay sharp at any scale.
    const qreal ratio = qApp->devicePixelRatio();
    return {aboutProgramPicture(ratio), aboutLogo(ratio), aboutLargePicture(ratio)};
}

QString AboutDialog::versionLabelText()
{
    // Keeps the first space-separated word of the version text. For example, "3.1 beta" with build
    // 57 gives "3.1 (B57)".
    const QString release = versionText().section(u' ', 0, 0);
    return release + u" (B"_s + QString::number(buildNumber()) + u')';
}

QString AboutDialog::filesFolderNote(const QString &filesFolder, const QString &programFolder)
{
    // Equal folders give an empty note, and the caller then adds no label.
    if (QDir(filesFolder) == QDir(programFolder))
        return {};
    // A zero-width space after each separator lets a long path wrap in the narrow column; the link
    // itself carries the path unchanged.
    QString shown = QDir::toNativeSeparators(filesFolder).toHtmlEscaped();
    shown.replace(u'/', QString(u'/') + kBreakOpportunity);
    // The link target is the folder as a fully encoded file URL, escaped again for the HTML
    // attribute.
    const QString url = QUrl::fromLocalFile(filesFolder).toString(QUrl::FullyEncoded).toHtmlEscaped();
    return u"Settings and pages are kept in <a href=\"%1\">%2</a>"_s.arg(url, shown);
}

AboutDialog::AboutDialog(const AboutPictures &pictures, QWidget *parent, const QString &filesFolder)
    : QDialog(parent)
{
    setObjectName(u"frmAbout"_s);
    setWindowTitle(u"About"_s);
    // A fixed-size dialog with only a title, system menu and close button, so it has no minimize
    // or maximize.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    // Without automatic filling the white palette would not paint the dialog's background.
    setAutoFillBackground(true);

    m_okButton = new QPushButton(u"OK"_s, this);
    m_okButton->setObjectName(u"bnOK"_s);
    m_okButton->setDefault(true);
    m_okButton->setFixedWidth(75);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    layout->addWidget(createPanel(pictures, filesFolder));
    layout->addWidget(m_okButton, 0, Qt::AlignHCenter);

    setFixedSize(kClientSize);
    // Centred on the primary screen; with no screen the dialog keeps its default position.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    // The OK button is both the default button and the focused one, so Enter closes the dialog at
    // once.
    m_okButton->setFocus();
}

QWidget *AboutDialog::createPanel(const AboutPictures &pictures, const QString &filesFolder)
{
    auto *panel = new QFrame(this);
    panel->setObjectName(u"pnAbout"_s);
    // A style sheet for the frame alone: a palette colour for the line would also grey the texts.
    panel->setStyleSheet(u"QFrame#pnAbout { border: 1px solid #B0B8C4; }"_s);

    auto *columns = new QHBoxLayout(panel);
    columns->setContentsMargins(10, 10, 10, 10);
    columns->setSpacing(8);
    columns->addLayout(createTextColumn(panel, pictures, filesFolder), 1);
    columns->addLayout(createPictureColumn(panel, pictures));
    return panel;
}

QLayout *AboutDialog::createTextColumn(QWidget *panel, const AboutPictures &pictures,
                                       const QString &filesFolder)
{
    auto *labProgramName = textLabel(u"Relubra"_s, u"labProgramName"_s, panel);
    QFont nameFont = labProgramName->font();
    // The name uses a 32-pixel bold font in the brand colour, set through the palette's text
    // colour.
    nameFont.setPixelSize(32);
    nameFont.setBold(true);
    labProgramName->setFont(nameFont);
    QPalette namePalette = labProgramName->palette();
    namePalette.setColor(QPalette::WindowText, brand());
    labProgramName->setPalette(namePalette);

    auto *heading = new QHBoxLayout;
    heading->setSpacing(10);
    heading->addWidget(
        pictureLabel(pictures.program, kProgramPictureSize, u"imgProgram"_s, programName(), panel));
    heading->addWidget(labProgramName);
    heading->addStretch();

    auto *labDescription =
        textLabel(u"Torvex Re-lubrication Calculation Program"_s, u"labDescription"_s, panel);
    setBold(labDescription);
    labDescription->setWordWrap(true);

    auto *labMaker = textLabel(u"Torvex Lubrication Technology"_s, u"labMaker"_s, panel);
    setBold(labMaker);
    auto *labAddress = textLabel(u"Application Engineering\n"
                                 u"P.O. Box 1000\n"
                                 u"Example Town\n"
                                 u"Phone +44 20 7946 0000"_s,
                                 u"labAddress"_s, panel);
    auto *labMail = linkLabel(u"relubra@example.com"_s, u"mailto:relubra@example.com"_s, u"labMail"_s, panel);
    auto *labWeb = linkLabel(u"www.example.com"_s, u"https://www.example.com/"_s, u"labWeb"_s, panel);

    m_version = textLabel(versionLabelText(), u"lbVer"_s, panel);
    // Presses on the version label reach this dialog's eventFilter.
    m_version->installEventFilter(this);

    auto *labDisclaimer =
        textLabel(u"• The results are guide values for the conditions entered. They do not replace the "
                  u"instructions of the bearing or machine maker.\n"
                  u"• Watch each lubrication point during the first weeks of service and correct the setting "
                  u"where needed.\n"
                  u"• No liability is accepted for damage arising from the use of these results."_s,
                  u"labDisclaimer"_s, panel);
    labDisclaimer->setWordWrap(true);
    QFont smaller = labDisclaimer->font();
    // The disclaimer uses 90% of the label's point size. The same smaller font is used for the
    // files-folder note.
    smaller.setPointSizeF(smaller.pointSizeF() * 0.9);
    labDisclaimer->setFont(smaller);

    auto *links = new QHBoxLayout;
    links->addWidget(labMail);
    links->addStretch();
    links->addWidget(labWeb);

    // The maker's name starts where the address does; the web address and the version close on the
    // right edge of the address and the disclaimer, which share the column's width.
    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    column->addLayout(heading);
    column->addSpacing(4);
    column->addWidget(labDescription);
    column->addSpacing(14);
    column->addWidget(labMaker, 0, Qt::AlignLeft);
    column->addWidget(labAddress);
    column->addLayout(links);
    column->addSpacing(6);
    column->addWidget(m_version, 0, Qt::AlignRight);
    column->addStretch();
    // The note appears only when the settings and pages are kept outside the program folder.
    const QString note = filesFolderNote(filesFolder, programFolder());
    if (!note.isEmpty()) {
        auto *labFilesFolder = textLabel(note, u"labFilesFolder"_s, panel);
        labFilesFolder->setTextFormat(Qt::RichText);
        labFilesFolder->setWordWrap(true);
        // Like the link labels, the note opens its own link. It is rich text because the note is
        // built as HTML.
        labFilesFolder->setTextInteractionFlags(Qt::TextBrowserInteraction);
        connect(labFilesFolder, &QLabel::linkActivated, labFilesFolder,
                [](const QString &link) { QDesktopServices::openUrl(QUrl(link)); });
        labFilesFolder->setFont(smaller);
        column->addWidget(labFilesFolder);
        column->addSpacing(4);
    }
    column->addWidget(labDisclaimer);
    return column;
}

QLayout *AboutDialog::createPictureColumn(QWidget *panel, const AboutPictures &pictures)
{
    auto *column = new QVBoxLayout;
    column->setSpacing(6);
    column->addWidget(pictureLabel(pictures.logo, kLogoSize, u"imgLogo"_s, u"Torvex"_s, panel), 0,
                      Qt::AlignRight);
    column->addWidget(pictureLabel(pictures.large, kLargePictureSize, u"imgLarge"_s,
                                   u"Torvex Re-lubrication Calculation Program"_s, panel));
    column->addStretch();
    return column;
}

// Acts on a press on the version label and then passes every event on to the base filter, so
// nothing is swallowed.
bool AboutDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_version && event->type() == QEvent::MouseButtonPress)
        onVersionPressed();
    return QDialog::eventFilter(watched, event);
}

void AboutDialog::onVersionPressed()
{
    // The full title is what support asks for; a plain click on the version does nothing.
    if (!QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier))
        return;
    // A plain box with no icon, titled with the application's display name, that shows
    // programTitle().
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), programTitle(),
                    QMessageBox::Ok, this);
    box.setObjectName(u"msgProgramTitle"_s);
    box.exec();
}

void showAbout(QWidget *parent)
{
    // The dialog lives on the stack and is destroyed when the modal run returns.
    AboutDialog about(standardAboutPictures(), parent);
    about.exec();
}
