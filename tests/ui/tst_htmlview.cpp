// The page view shows pages, not a browser's history, and sets preformatted text in its typewriter face.

#include "ui/htmlview.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QtTest>

class TestHtmlView : public QObject
{
    Q_OBJECT
private slots:
    void linksLeaveNoHistory();
    void preformattedTextInCourier();

private:
    static QString writePage(const QTemporaryDir &dir, const QString &name, const QByteArray &html);
};

// Writes the bytes to a file of that name in the temporary directory and returns its full path.
// The test run stops through qFatal if the file cannot be opened or fewer bytes are written than
// given, so a test never loads a short page.
QString TestHtmlView::writePage(const QTemporaryDir &dir, const QString &name, const QByteArray &html)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(html) != html.size())
        qFatal("cannot write the page");
    return path;
}

void TestHtmlView::linksLeaveNoHistory()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Both pages share one directory, so the relative href "second.html" in the first page
    // resolves to the file written next to it.
    const QString first =
        writePage(dir, "first.html", "<html><body><a href=\"second.html\">on</a></body></html>");
    writePage(dir, "second.html", "<html><body><p>Second</p></body></html>");
    HtmlView view;
    view.loadPage(first);
    view.followLink(QUrl("second.html"));
    // The relative link is resolved against the loaded page's location, giving the local file URL
    // of second.html.
    QCOMPARE(view.source(), QUrl::fromLocalFile(dir.filePath("second.html")));
    // After a followed link neither direction is available: the view keeps no back or forward
    // entries.
    QVERIFY(!view.isBackwardAvailable());
    QVERIFY(!view.isForwardAvailable());
}

void TestHtmlView::preformattedTextInCourier()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    HtmlView view;
    // An Arial default makes the paragraph's family differ from the Courier New the preformatted
    // block must get.
    view.setDefaultFont("Arial", 12);
    view.loadPage(writePage(dir, "pre.html", "<html><body><p>Text</p><pre>Fixed</pre></body></html>"));
    // The paragraph becomes the document's first block and the pre element the block after it.
    const QTextBlock text = view.document()->firstBlock();
    const QTextBlock fixed = text.next();
    QCOMPARE(fixed.text(), QString("Fixed"));
    // The family may sit on the block's character format or on its first fragment's, so either one
    // passes.
    QVERIFY(fixed.charFormat().fontFamilies().toStringList().contains("Courier New") ||
            fixed.begin().fragment().charFormat().fontFamilies().toStringList().contains("Courier New"));
    QVERIFY(!text.begin().fragment().charFormat().fontFamilies().toStringList().contains("Courier New"));
}

QTEST_MAIN(TestHtmlView)

#include "tst_htmlview.moc"
