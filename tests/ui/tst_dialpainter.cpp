// The setting badge and the crossed-out dial as they come out in pixels: painted into an image and read
// back for the colours, the rounded corners, the place of the text block and the two red diagonals.

#include "reports/dialpainter.h"
#include "tests/common/testmain.h"
#include "ui/application.h"

#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {

// A dark green no part of the badge uses: the red channel alone tells the text (white or red) apart from
// the badge, its black outline and the background.
const QColor kBackground(0, 100, 0);

QString fontFamily()
{
    const QString dejaVu = QStringLiteral("DejaVu Sans");
    return QFontDatabase::families().contains(dejaVu) ? dejaVu : QGuiApplication::font().family();
}

DialDisplay badge(const QString &text, const QSize &size, int fontSize, Rgb textColour = kColourWhite)
{
    DialDisplay dial;
    dial.Text = text;
    dial.TextColour = textColour;
    dial.BadgeBounds = QRect(QPoint(300, 40), size); // the origin in the window does not matter
    dial.FontSize = fontSize;
    return dial;
}

QImage paint(const DialDisplay &dial)
{
    QImage image(dial.BadgeBounds.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta); // whatever paintDial leaves unpainted shows
    QPainter painter(&image);
    paintDial(painter, dial, kBackground, fontFamily());
    return image;
}

bool isText(QRgb pixel)
{
    return qRed(pixel) > 127;
}

// Bounding box of the text's pixels inside `area`; empty when there are none.
QRect textBox(const QImage &image, const QRect &area)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (isText(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

Q_DECLARE_METATYPE(DialDisplay)

class TestDialPainter : public QObject
{
    Q_OBJECT
private slots:
    void badgeColoursAndCorners_data();
    void badgeColoursAndCorners();
    void textBlockIsCentred_data();
    void textBlockIsCentred();
    void emptyLineEndsTheBlock_data();
    void emptyLineEndsTheBlock();
    void crossDrawsBothDiagonals_data();
    void crossDrawsBothDiagonals();
};

// The three layouts with the texts they show.
static void addBadgeRows()
{
    QTest::addColumn<DialDisplay>("dial");
    QTest::newRow("KGS dial") << badge(QStringLiteral("4"), QSize(57, 57), 24);
    QTest::newRow("KGS, no setting") << badge(QStringLiteral("--"), QSize(57, 57), 24, kColourRed);
    QTest::newRow("KES dial") << badge(QStringLiteral("3=9M"), QSize(177, 73), 24);
    QTest::newRow("KGS 400 rate") << badge(QStringLiteral("Feed rate:|0.50 ml/day"), QSize(177, 73), 18);
    QTest::newRow("KGS 1000 times") << badge(QStringLiteral("tCo=6.4 min|tPa=1.2 hs"), QSize(177, 73), 18);
}

void TestDialPainter::badgeColoursAndCorners_data()
{
    addBadgeRows();
}

void TestDialPainter::badgeColoursAndCorners()
{
    QFETCH(DialDisplay, dial);
    const QImage image = paint(dial);
    const int w = image.width();
    const int h = image.height();
    const QColor badge = toQColor(kBadgeColour);
    QCOMPARE(badge, QColor(QStringLiteral("#0066CC")));

    // Outside the rounded rectangle: the background, also where a square corner would have been.
    for (const QPoint &p : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1),
                            QPoint(2, 2), QPoint(w - 3, h - 3), QPoint(w / 2, 0), QPoint(0, h / 2)})
        QVERIFY2(image.pixelColor(p) == kBackground,
                 qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    // The outline runs along (2, 2) to (width - 2, height - 2), black.
    for (const QPoint &p : {QPoint(w / 2, 2), QPoint(2, h / 2), QPoint(w - 3, h / 2), QPoint(w / 2, h - 3)})
        QVERIFY2(qGray(image.pixel(p)) < 64, qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    // The text in its own colour, white or red: the strokes of a bold face have pixels of it unblended.
    bool textColourFound = false;
    for (int y = 0; y < h && !textColourFound; ++y)
        for (int x = 0; x < w && !textColourFound; ++x)
            textColourFound = image.pixelColor(x, y) == toQColor(dial.TextColour);
    QVERIFY(textColourFound);
    // Inside along the edges, clear of the text: the badge colour.
    for (const QPoint &p : {QPoint(w / 2, 4), QPoint(4, h / 2), QPoint(w - 5, h / 2), QPoint(w / 2, h - 5)})
        QVERIFY2(image.pixelColor(p) == badge, qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
}

void TestDialPainter::textBlockIsCentred_data()
{
    addBadgeRows();
}

void TestDialPainter::textBlockIsCentred()
{
    QFETCH(DialDisplay, dial);
    const QImage image = paint(dial);
    const QRect inside = image.rect().adjusted(3, 3, -3, -3);
    const QRect box = textBox(image, inside);
    QVERIFY(!box.isEmpty());
    QVERIFY2(inside.contains(box.adjusted(-1, -1, 1, 1)), "the text reaches the outline");

    // Centred within a pixel or two: ink and advance widths differ by the side bearings.
    const double slackX = (box.left() + box.right() + 1) / 2.0 - image.width() / 2.0;
    const double slackY = (box.top() + box.bottom() + 1) / 2.0 - image.height() / 2.0;
    QVERIFY2(qAbs(slackX) <= 2, qPrintable(QString::number(slackX)));
    QVERIFY2(qAbs(slackY) <= 2, qPrintable(QString::number(slackY)));

    // Two lines share one left edge, whatever their widths.
    if (dial.Text.contains(u'|')) {
        const int middle = image.height() / 2;
        const QRect upper = textBox(image, QRect(inside.topLeft(), QPoint(inside.right(), middle)));
        const QRect lower = textBox(image, QRect(QPoint(inside.left(), middle + 1), inside.bottomRight()));
        QVERIFY(!upper.isEmpty() && !lower.isEmpty());
        QVERIFY2(qAbs(upper.left() - lower.left()) <= 1,
                 qPrintable(QStringLiteral("%1 / %2").arg(upper.left()).arg(lower.left())));
        QVERIFY(upper.width() != lower.width());
    }
}

void TestDialPainter::emptyLineEndsTheBlock_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("drawnAs");
    QTest::newRow("empty second line") << "tCo=6.4 min||tPa=1.2 hs"
                                       << "tCo=6.4 min";
    QTest::newRow("trailing separator") << "Feed rate:|"
                                        << "Feed rate:";
    QTest::newRow("empty first line") << "|tPa=1.2 hs"
                                      << "";
    QTest::newRow("no text (failure)") << ""
                                       << "";
}

// The lines after an empty one are neither drawn nor counted for the centring.
void TestDialPainter::emptyLineEndsTheBlock()
{
    QFETCH(QString, text);
    QFETCH(QString, drawnAs);
    const QImage image = paint(badge(text, QSize(177, 73), 18));
    QCOMPARE(image, paint(badge(drawnAs, QSize(177, 73), 18)));
    if (drawnAs.isEmpty())
        QVERIFY(textBox(image, image.rect()).isEmpty());
}

void TestDialPainter::crossDrawsBothDiagonals_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("KGS picture") << QSize(75, 75);
    QTest::newRow("KES picture") << QSize(135, 85);
}

void TestDialPainter::crossDrawsBothDiagonals()
{
    QFETCH(QSize, size);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        paintDialCross(painter, size);
    }
    const auto redNear = [&image](QPointF p) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint q = p.toPoint() + QPoint(dx, dy);
                if (image.valid(q) && image.pixelColor(q) == QColor(Qt::red))
                    return true;
            }
        return false;
    };
    // From (2, 2) to (width - 2, height - 2) and from (width - 2, 2) to (2, height - 2).
    const QPointF a(2, 2), b(size.width() - 2, size.height() - 2);
    const QPointF c(size.width() - 2, 2), d(2, size.height() - 2);
    for (double t = 0; t <= 1.0; t += 0.125) {
        QVERIFY2(redNear(a + t * (b - a)), qPrintable(QStringLiteral("falling diagonal at %1").arg(t)));
        QVERIFY2(redNear(c + t * (d - c)), qPrintable(QStringLiteral("rising diagonal at %1").arg(t)));
    }
    // Nothing else: the middles of the edges and the picture's own corners stay as they were.
    for (const QPoint &p : {QPoint(size.width() / 2, 1), QPoint(1, size.height() / 2), QPoint(0, 0),
                            QPoint(size.width() - 1, size.height() - 1)})
        QCOMPARE(image.pixelColor(p), QColor(Qt::white));
}

RELUBRA_TEST_MAIN(Application, TestDialPainter)

#include "tst_dialpainter.moc"
