#include "ui/htmlview.h"

#include "text/paths.h"
#include "text/savefile.h"
#include "ui/plaintext.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>

using namespace Qt::StringLiterals;

namespace {

std::function<void(QWidget *, const QString &)> &informer()
{
    static std::function<void(QWidget *, const QString &)> instance = [](QWidget *parent,
                                                                         const QString &message) {
        showPlainMessage(parent, QMessageBox::Information, QGuiApplication::applicationDisplayName(),
                         message);
    };
    return instance;
}

} // namespace

HtmlView::HtmlView(QWidget *parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    // The page sits on the window's own grey, as the rest of the tab does.
    QPalette colours = palette();
    colours.setColor(QPalette::Base, QColor(0xED, 0xED, 0xED));
    setPalette(colours);
    // Preformatted text keeps its typewriter face; fontconfig puts its metric twin in where it is missing.
    document()->setDefaultStyleSheet(QStringLiteral("pre, tt, code { font-family: 'Courier New'; }"));
}

void HtmlView::setDefaultFont(const QString &family, int pointSize)
{
    QFont pageFont(family);
    pageFont.setPointSize(pointSize);
    setFont(pageFont);
    document()->setDefaultFont(pageFont);
}

void HtmlView::loadPage(const QString &path)
{
    const QUrl url = QUrl::fromLocalFile(path);
    if (source() == url)
        reload();
    else
        showPage(url);
}

void HtmlView::showPage(const QUrl &url)
{
    setSource(url, QTextDocument::HtmlResource);
    clearHistory(); // a page view, not a browser: there is nowhere to go back to
}

QByteArray HtmlView::documentSource()
{
    if (source().isEmpty())
        return {};
    return loadResource(QTextDocument::HtmlResource, source()).toByteArray();
}

void HtmlView::followLink(const QUrl &link)
{
    if (link.isRelative() && link.path().isEmpty() && link.hasFragment()) {
        scrollToAnchor(link.fragment());
        return;
    }
    if (!link.scheme().isEmpty() && !link.isLocalFile()) {
        QDesktopServices::openUrl(link);
        return;
    }
    // A local page that is missing would leave the view blank; the current page is more use.
    const QUrl target = source().resolved(link);
    if (target.isLocalFile() && QFileInfo(target.toLocalFile()).isFile())
        showPage(target);
}

void HtmlView::setInformer(std::function<void(QWidget *, const QString &)> newInformer)
{
    informer() = std::move(newInformer);
}

void HtmlView::inform(QWidget *parent, const QString &message)
{
    informer()(parent, message);
}

void HtmlView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTextBrowser::mouseDoubleClickEvent(event);
    emit doubleClicked(QGuiApplication::queryKeyboardModifiers());
}

QString pagePath(const QString &folder, const QString &fileName)
{
    return folder.isEmpty() ? fileBesideProgram(fileName) : QDir(folder).filePath(fileName);
}

void savePageCopy(HtmlView *view, const QString &folder, const QString &fileName)
{
    const QString path = QFileInfo(pagePath(folder, fileName)).absoluteFilePath();
    saveFileAllOrNothing(path, view->documentSource());
    HtmlView::inform(view->window(), u"HTML has been saved as "_s + QDir::toNativeSeparators(path) + u'.');
}
