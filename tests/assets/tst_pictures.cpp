/*
 * Tests the picture resources. Each numbered and each fixed picture must load, have its expected
 * size and draw something, while unknown numbers give nothing. A picture asked at a higher pixel
 * ratio must come at that many device pixels with the same logical size. The catalogue's
 * lubricators, the dial positions and the accessories must each have drawings of their own. hasInk
 * tells a drawn picture from a transparent one, and pictures_data feeds one row per picture to
 * pictures().
 */
#include "assets/pictures.h"
#include "engine/lubricatorcatalogue.h"

#include <QImage>
#include <QTest>
#include <vector>

namespace {

// A picture whose resource failed to load still renders, as a transparent rectangle.
bool hasInk(const QPixmap &pixmap)
{
    // Converted to ARGB32 first, so qAlpha reads a real alpha channel whatever format the pixmap
    // came in.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Stops at the first pixel that is not fully transparent. A 200 by 200 picture with
            // nothing drawn reads all 40,000 pixels.
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
        }
    }
    // An empty or fully transparent image counts as not drawn.
    return false;
}

} // namespace

class TestAssets : public QObject
{
    Q_OBJECT

private slots:
    void pictures_data();
    void pictures();
    void sharperOnDenseScreens();
    void unknownNumbersHaveNoPicture();
    void everyLubricatorHasItsPictures();
    void everyDialPositionLooksDifferent();
    void everyAccessoryLooksDifferent();
    void iconAndCursor();
};

// 79 rows in all: 65 numbered pictures in three ranges, 10 numbered pictures given singly, and 4
// pictures without a number.
void TestAssets::pictures_data()
{
    QTest::addColumn<QPixmap>("picture");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("number"); // 0: not a numbered picture

    // The row takes the picture's name, so a failing row shows which picture it was.
    const auto numbered = [](const char *name, int number, QSize size) {
        QTest::newRow(name) << pictureByNumber(number) << size << number;
    };
    // Dial positions 1 to 14 at 75 by 75, then 21 to 31 at 135 by 85.
    for (int number = 1; number <= 14; ++number)
        numbered(qPrintable(QStringLiteral("KGS dial %1").arg(number)), number, QSize(75, 75));
    for (int number = 21; number <= 31; ++number)
        numbered(qPrintable(QStringLiteral("KES dial %1").arg(number)), number, QSize(135, 85));
    numbered("KGS 60", 15, QSize(170, 170));
    numbered("KGS 125", 16, QSize(170, 170));
    numbered("KES 125", 32, QSize(170, 170));
    numbered("KES 250", 33, QSize(170, 170));
    numbered("KGS 400", 19, QSize(170, 170));
    numbered("KGS 1000", 20, QSize(170, 170));
    numbered("question mark", 99, QSize(54, 110));
    numbered("KGS 60 cut-away", 34, QSize(137, 202));
    numbered("KGS 125 cut-away", 35, QSize(137, 279));
    numbered("KES cut-away", 36, QSize(145, 346));
    // The 40 accessories, 151 to 190, all 200 by 200.
    for (int number = 151; number <= 190; ++number)
        numbered(qPrintable(QStringLiteral("accessory %1").arg(number)), number, QSize(200, 200));
    // Rows with number 0 skip the pictureSize check in pictures().
    QTest::newRow("footer logo") << footerLogo() << QSize(125, 25) << 0;
    QTest::newRow("About program picture") << aboutProgramPicture() << QSize(32, 32) << 0;
    QTest::newRow("About logo") << aboutLogo() << QSize(64, 32) << 0;
    QTest::newRow("About large picture") << aboutLargePicture() << QSize(229, 289) << 0;
}

void TestAssets::pictures()
{
    QFETCH(QPixmap, picture);
    QFETCH(QSize, size);
    QFETCH(int, number);
    QVERIFY(!picture.isNull());
    // pictureSize must agree with the loaded picture, so code that lays out by number without
    // loading gets the same size.
    if (number != 0)
        QCOMPARE(pictureSize(number), size);
    QCOMPARE(picture.size(), size);
    // Size alone cannot tell a loaded picture from a transparent rectangle, so ink is checked
    // last.
    QVERIFY2(hasInk(picture), "nothing drawn");
}

void TestAssets::sharperOnDenseScreens()
{
    // Asked after the plain ones, so a cache that ignored the ratio would hand back a 1x picture.
    for (const int number : {5, 24, 15}) {
        // Without a ratio the picture comes at ratio 1.
        QCOMPARE(pictureByNumber(number).devicePixelRatio(), 1.0);
        const QPixmap dense = pictureByNumber(number, 2.0);
        // At ratio 2 the pixmap holds twice the pixels each way: 150 by 150 for number 5, 270 by
        // 170 for 24 and 340 by 340 for 15.
        QCOMPARE(dense.size(), pictureSize(number) * 2);
        // The logical size stays that of the plain picture.
        QCOMPARE(dense.deviceIndependentSize().toSize(), pictureSize(number));
    }
    // The footer logo keeps its 125 by 25 logical size at ratio 2 as well.
    QCOMPARE(footerLogo(2.0).deviceIndependentSize().toSize(), QSize(125, 25));
}

void TestAssets::unknownNumbersHaveNoPicture()
{
    // Numbers on either side of each range and gap: -1 and 0 before 1, 17 and 18 between 16 and
    // 19, 37 after 36, 98 and 100 around 99, and 150 and 191 around the accessories.
    for (const int number : {-1, 0, 17, 18, 37, 98, 100, 150, 191}) {
        QVERIFY2(pictureByNumber(number).isNull(), qPrintable(QString::number(number)));
        // pictureSize gives an invalid size for every one of them.
        QVERIFY(!pictureSize(number).isValid());
    }
}

void TestAssets::everyLubricatorHasItsPictures()
{
    // A catalogue row names its pictures by number; each must be one the resources draw.
    for (const Lubricator &row : kLubricators) {
        // Each lubricator's picture number must be one of the 170 by 170 pictures.
        QCOMPARE(pictureSize(row.picture), QSize(170, 170));
        QVERIFY2(hasInk(pictureByNumber(row.picture)), row.name);
        // A cutaway of 0 means the row has no cut-away picture.
        if (row.cutaway != 0)
            QVERIFY2(hasInk(pictureByNumber(row.cutaway)), row.name);
    }
}

void TestAssets::everyAccessoryLooksDifferent()
{
    // Variants of one kind differ at least by the text under the drawing.
    QList<QImage> seen;
    for (int number = 151; number <= 190; ++number) {
        const QImage image = pictureByNumber(number).toImage();
        // QImage equality compares pixel data, so two accessories with the same drawing and text
        // fail here; the number shown is the later of the pair.
        QVERIFY2(!seen.contains(image), qPrintable(QString::number(number)));
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white)); // opaque, as a bitmap is
        seen << image;
    }
}

// Within each dial range every pair is compared, 91 pairs for 1 to 14 and 55 for 21 to 31, and the
// message names both numbers.
void TestAssets::everyDialPositionLooksDifferent()
{
    for (const auto &[first, last] : {std::pair{1, 14}, std::pair{21, 31}}) {
        std::vector<QImage> images;
        for (int number = first; number <= last; ++number)
            images.push_back(pictureByNumber(number).toImage());
        for (std::size_t i = 0; i < images.size(); ++i) {
            for (std::size_t j = i + 1; j < images.size(); ++j)
                QVERIFY2(images[i] != images[j], qPrintable(QStringLiteral("pictures %1 and %2 are alike")
                                                                .arg(first + static_cast<int>(i))
                                                                .arg(first + static_cast<int>(j))));
        }
    }
}

void TestAssets::iconAndCursor()
{
    const QIcon icon = programIcon();
    // The program icon must carry its own 16, 32 and 256 pixel sizes and draw something at each.
    for (const int side : {16, 32, 256}) {
        QVERIFY(icon.availableSizes().contains(QSize(side, side)));
        QVERIFY(hasInk(icon.pixmap(side, side)));
    }

    // The Copy picture is drawn for the screen's pixels: at 200 % a 16 px icon has 32 px of its own.
    const QIcon copy = copyIcon();
    for (const qreal ratio : {1.0, 2.0}) {
        const QPixmap pixmap = copy.pixmap(QSize(16, 16), ratio);
        // At ratio 2 a 16 by 16 request returns 32 by 32 device pixels.
        QCOMPARE(pixmap.size(), QSize(16, 16) * ratio);
        QVERIFY(hasInk(pixmap));
    }
    // The 2x picture must differ from the 1x picture scaled up, so it has a drawing of its own.
    QVERIFY(copy.pixmap(QSize(16, 16), 2.0).toImage() !=
            copy.pixmap(QSize(16, 16), 1.0).toImage().scaled(32, 32));

    const QCursor cursor = questionCursor();
    // A bitmap cursor of 32 by 32 pixels, with the hot spot the header names.
    QCOMPARE(cursor.shape(), Qt::BitmapCursor);
    QCOMPARE(cursor.hotSpot(), kQuestionCursorHotSpot);
    QCOMPARE(cursor.pixmap().size(), QSize(32, 32));
    // The hot spot must lie on the arrow's tip, not beside it.
    const QImage image = cursor.pixmap().toImage();
    // The pixel under the hot spot must be more than half opaque: alpha above 128 of 255.
    QVERIFY(qAlpha(image.pixel(cursor.hotSpot())) > 128);
}

// QTEST_MAIN creates the application object that pixmaps, icons and cursors need.
QTEST_MAIN(TestAssets)
#include "tst_pictures.moc"
