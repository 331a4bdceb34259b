#pragma once

// The HTML view of the page tabs: shows a page written beside the program and gives back the page's
// own bytes (not Qt's rewrite of them) for a saved copy. Links are reported through anchorClicked and
// left to the owning tab, which decides what a click does before the view follows it.

#include <QByteArray>
#include <QTextBrowser>
#include <functional>

class HtmlView : public QTextBrowser
{
    Q_OBJECT
public:
    explicit HtmlView(QWidget *parent = nullptr);

    // The font a page shows in where it names none; takes effect at once and on every later load.
    void setDefaultFont(const QString &family, int pointSize);

    // Shows the page at path, also when it is the page already shown (it may have been rewritten).
    void loadPage(const QString &path);

    // The bytes of the page now shown, as they lie in its file.
    QByteArray documentSource();

    // What a user expects of a link: a web address opens in the browser, an anchor scrolls, a local
    // page that exists is shown.
    void followLink(const QUrl &link);

    // Shows the confirmation of a saved copy; tests replace the message box to read the message.
    static void setInformer(std::function<void(QWidget *, const QString &)> informer);
    static void inform(QWidget *parent, const QString &message);

signals:
    // A double-click with the keyboard modifiers held at that moment.
    void doubleClicked(Qt::KeyboardModifiers modifiers);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void showPage(const QUrl &url);
};

// Saves the page shown in view as fileName in folder (beside the program when folder is empty) and
// confirms it with the full path. A failed write throws FileWriteError and confirms nothing.
void savePageCopy(HtmlView *view, const QString &folder, const QString &fileName);

// The path of a page file: in folder, or beside the program when folder is empty.
QString pagePath(const QString &folder, const QString &fileName);
