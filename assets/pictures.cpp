#include "assets/pictures.h"

#include "assets/accessorypictures.h"
#include "assets/dialpictures.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <array>

namespace {

struct Artwork
{
    int number;
    const char *resource;
    QSize size = QSize(170, 170);
};

constexpr int kKgsDialFirst = 1;  // position 0
constexpr int kKgsDialBlank = 14; // no valid position
constexpr int kKesDialFirst = 21; // position 0
constexpr int kKesDialCrossed = 31;
constexpr int kQuestionMark = 99;

constexpr std::array<Artwork, 10> kArtwork{{
    {15, ":/relubra/pictures/kgs60.svg"},
    {16, ":/relubra/pictures/kgs125.svg"},
    {32, ":/relubra/pictures/kes125.svg"},
    {33, ":/relubra/pictures/kes250.svg"},
    {19, ":/relubra/pictures/kgs400.svg"},
    {20, ":/relubra/pictures/kgs1000.svg"},
    // The cut-aways beside the dispense rates, each at the height the tab gives it.
    {34, ":/relubra/pictures/kgs60-cutaway.svg", QSize(137, 202)},
    {35, ":/relubra/pictures/kgs125-cutaway.svg", QSize(137, 279)},
    {36, ":/relubra/pictures/kes-cutaway.svg", QSize(145, 346)},
    {kQuestionMark, ":/relubra/pictures/question-mark.svg", QSize(54, 110)},
}};

const Artwork *findArtwork(int number)
{
    for (const Artwork &artwork : kArtwork) {
        if (artwork.number == number)
            return &artwork;
    }
    return nullptr;
}

const char *artworkOf(int number)
{
    const Artwork *artwork = findArtwork(number);
    return artwork != nullptr ? artwork->resource : nullptr;
}

void renderSvg(QPainter &painter, const char *resource, const QRectF &target)
{
    QSvgRenderer renderer(QString::fromLatin1(resource));
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    renderer.render(&painter, target);
}

QImage svgImage(const char *resource, QSize size, qreal devicePixelRatio)
{
    QImage image = newPictureImage(size, devicePixelRatio);
    QPainter painter(&image);
    renderSvg(painter, resource, QRectF(QPointF(0, 0), size));
    return image;
}

// Renders once per key and ratio; afterwards the cache hands out shared copies.
template <typename Draw> QPixmap cached(const QString &key, qreal devicePixelRatio, Draw draw)
{
    const QString fullKey = QStringLiteral("relubra/%1@%2").arg(key).arg(devicePixelRatio);
    QPixmap pixmap;
    if (!QPixmapCache::find(fullKey, &pixmap)) {
        pixmap = QPixmap::fromImage(draw());
        QPixmapCache::insert(fullKey, pixmap);
    }
    return pixmap;
}

QImage drawNumbered(int number, qreal devicePixelRatio)
{
    if (number >= kKgsDialFirst && number <= kKgsDialBlank)
        return drawKgsDial(number - kKgsDialFirst, devicePixelRatio);
    if (number >= kKesDialFirst && number <= kKesDialCrossed)
        return drawKesDial(number - kKesDialFirst, devicePixelRatio);
    if (number >= kAccessoryPictureFirst && number <= kAccessoryPictureLast)
        return drawAccessoryPicture(number, devicePixelRatio);
    return svgImage(artworkOf(number), pictureSize(number), devicePixelRatio);
}

QImage drawLogoBadge(qreal devicePixelRatio)
{
    const QSize size(64, 32);
    QImage image = newPictureImage(size, devicePixelRatio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x00, 0x33, 0x99));
    painter.drawRoundedRect(QRectF(0.5, 0.5, 63, 31), 5, 5);
    renderSvg(painter, ":/relubra/pictures/wordmark.svg", QRectF(4, 8, 56, 16));
    return image;
}

} // namespace

QSize pictureSize(int number)
{
    if (number >= kKgsDialFirst && number <= kKgsDialBlank)
        return kKgsDialSize;
    if (number >= kKesDialFirst && number <= kKesDialCrossed)
        return kKesDialSize;
    if (number >= kAccessoryPictureFirst && number <= kAccessoryPictureLast)
        return {kAccessoryPictureSide, kAccessoryPictureSide};
    if (const Artwork *artwork = findArtwork(number))
        return artwork->size;
    return {};
}

QPixmap pictureByNumber(int number, qreal devicePixelRatio)
{
    if (!pictureSize(number).isValid())
        return {};
    return cached(QString::number(number), devicePixelRatio,
                  [number, devicePixelRatio] { return drawNumbered(number, devicePixelRatio); });
}

QList<int> artworkNumbers()
{
    QList<int> numbers;
    for (const Artwork &artwork : kArtwork)
        numbers << artwork.number;
    return numbers;
}

QPixmap footerLogo(qreal devicePixelRatio)
{
    return cached(QStringLiteral("footer-logo"), devicePixelRatio, [devicePixelRatio] {
        return svgImage(":/relubra/pictures/wordmark.svg", QSize(125, 25), devicePixelRatio);
    });
}

QPixmap aboutProgramPicture(qreal devicePixelRatio)
{
    return cached(QStringLiteral("about-program"), devicePixelRatio, [devicePixelRatio] {
        return svgImage(":/relubra/pictures/program-icon-small.svg", QSize(32, 32), devicePixelRatio);
    });
}

QPixmap aboutLogo(qreal devicePixelRatio)
{
    return cached(QStringLiteral("about-logo"), devicePixelRatio,
                  [devicePixelRatio] { return drawLogoBadge(devicePixelRatio); });
}

QPixmap aboutLargePicture(qreal devicePixelRatio)
{
    return cached(QStringLiteral("about-large"), devicePixelRatio, [devicePixelRatio] {
        return svgImage(":/relubra/pictures/about-picture.svg", QSize(229, 289), devicePixelRatio);
    });
}

namespace {

// Draws the program icon at the size asked for, when it is asked for: a window needs one or two sizes
// of it, and drawing all of them at start-up would cost more than the rest of the pictures.
class ProgramIconEngine : public QIconEngine
{
public:
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        const int side = std::max(1, std::min(size.width(), size.height()));
        const QString key = QStringLiteral("relubra-program-icon-%1-%2-%3").arg(side).arg(mode).arg(state);
        QPixmap picture;
        if (QPixmapCache::find(key, &picture))
            return picture;
        // Below 48 px the bearing's balls and the drop's outline blur into each other, so the small
        // sizes come from a simplified drawing.
        const char *resource = side < 48 ? ":/relubra/pictures/program-icon-small.svg" : kProgramIconResource;
        picture = QPixmap::fromImage(svgImage(resource, QSize(side, side), 1.0));
        QPixmapCache::insert(key, picture);
        return picture;
    }
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}};
    }
    QIconEngine *clone() const override { return new ProgramIconEngine; }
};

// Two overlapping sheets, the copy command's picture, drawn at the pixel size asked for so that it stays
// sharp at any scale.
class CopyIconEngine : public QIconEngine
{
public:
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        const int side = std::max(1, std::min(size.width(), size.height()));
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(side / 16.0, side / 16.0);
        const QColor ink = mode == QIcon::Disabled ? QColor(0x9A, 0x9A, 0x9A) : QColor(0x1F, 0x3A, 0x5F);
        painter.setPen(QPen(ink, 1.0));
        for (const QRectF &sheet : {QRectF(1.5, 1.5, 9, 11), QRectF(5.5, 3.5, 9, 11)}) {
            painter.setBrush(Qt::white);
            painter.drawRoundedRect(sheet, 1, 1);
        }
        for (qreal y : {6.5, 9.0, 11.5})
            painter.drawLine(QPointF(7.5, y), QPointF(12.5, y));
        painter.end();
        return QPixmap::fromImage(image);
    }
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size() * painter->device()->devicePixelRatio(), mode, state));
    }
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }
    QIconEngine *clone() const override { return new CopyIconEngine; }
};

} // namespace

QIcon copyIcon()
{
    return QIcon(new CopyIconEngine);
}

QIcon programIcon()
{
    return QIcon(new ProgramIconEngine);
}

QCursor questionCursor()
{
    const QPixmap pixmap =
        QPixmap::fromImage(svgImage(":/relubra/pictures/question-cursor.svg", QSize(32, 32), 1.0));
    return QCursor(pixmap, kQuestionCursorHotSpot.x(), kQuestionCursorHotSpot.y());
}
