#include "assets/dialpictures.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The painter's state as it was before a dial, whatever the dial sets.
class SavedState
{
public:
    explicit SavedState(QPainter &painter) : m_painter(painter) { m_painter.save(); }
    ~SavedState() { m_painter.restore(); }
    SavedState(const SavedState &) = delete;
    SavedState &operator=(const SavedState &) = delete;

private:
    QPainter &m_painter;
};

const QColor kBadge(0x00, 0x66, 0xCC); // the badge beside the dial shows the same number in this colour
const QColor kBrand(0x00, 0x33, 0x99);
const QColor kInk(0x26, 0x2B, 0x33);
const QColor kTick(0x8C, 0x95, 0xA1);
const QColor kSide125(0xD3, 0xE4, 0xF7);
const QColor kSide250(0xF7, 0xE2, 0xC4);

// Angles run clockwise from twelve o'clock, the way a dial is read.
QPointF onCircle(QPointF centre, qreal radius, qreal degrees)
{
    const qreal radians = qDegreesToRadians(degrees);
    return centre + QPointF(radius * std::sin(radians), -radius * std::cos(radians));
}

QFont dialFont(int pixelSize, bool bold)
{
    QFont font;
    font.setFamilies(
        {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStretch(QFont::SemiCondensed);
    return font;
}

// Centres the inked shape of the text on a point, snapped to whole device pixels: at these sizes a glyph
// set between pixels turns to grey mush.
void drawCentredText(QPainter &painter, QPointF centre, const QString &text)
{
    const QFontMetricsF metrics(painter.font());
    const QRectF ink = metrics.tightBoundingRect(text);
    const QPointF origin = centre - ink.center();
    // Paper and PDF have no pixels to snap to: there the text stays where the geometry puts it.
    const int device = painter.device()->devType();
    if (device != QInternal::Image && device != QInternal::Pixmap && device != QInternal::Widget) {
        painter.drawText(origin, text);
        return;
    }
    const qreal ratio = painter.device()->devicePixelRatioF();
    painter.drawText(QPointF(std::round(origin.x() * ratio) / ratio, std::round(origin.y() * ratio) / ratio),
                     text);
}

void drawBezel(QPainter &painter, QPointF centre, qreal radius)
{
    QLinearGradient rim(centre.x(), centre.y() - radius, centre.x(), centre.y() + radius);
    rim.setColorAt(0, QColor(0x6B, 0x73, 0x7E));
    rim.setColorAt(1, QColor(0x1F, 0x23, 0x29));
    painter.setPen(Qt::NoPen);
    painter.setBrush(rim);
    painter.drawEllipse(centre, radius, radius);
}

void drawFace(QPainter &painter, QPointF centre, qreal radius)
{
    QRadialGradient face(centre + QPointF(-radius / 3, -radius / 3), radius * 1.4);
    face.setColorAt(0, Qt::white);
    face.setColorAt(1, QColor(0xDD, 0xE3, 0xEB));
    painter.setPen(Qt::NoPen);
    painter.setBrush(face);
    painter.drawEllipse(centre, radius, radius);
}

// A tapered needle from behind the hub towards the chosen number; the hub is drawn over its root.
void drawPointer(QPainter &painter, QPointF centre, qreal length, qreal degrees, qreal hubRadius)
{
    const QPointF tip = onCircle(centre, length, degrees);
    const QPointF left = onCircle(centre, hubRadius * 0.8, degrees - 90);
    const QPointF right = onCircle(centre, hubRadius * 0.8, degrees + 90);
    const QPointF tail = onCircle(centre, hubRadius * 1.4, degrees + 180);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kBrand);
    painter.drawPolygon(QPolygonF({tip, left, tail, right}));
}

void drawHub(QPainter &painter, QPointF centre, qreal radius)
{
    QRadialGradient hub(centre + QPointF(-radius / 3, -radius / 3), radius * 1.5);
    hub.setColorAt(0, QColor(0x8A, 0x93, 0x9E));
    hub.setColorAt(1, QColor(0x23, 0x28, 0x2E));
    painter.setPen(Qt::NoPen);
    painter.setBrush(hub);
    painter.drawEllipse(centre, radius, radius);
}

// The chosen number stands white on the badge's colour, so the eye finds it at once. Two digits get a pill
// in type one pixel smaller, wide enough to hold them and narrow enough to leave their neighbours readable.
void drawChosenNumber(QPainter &painter, QPointF at, qreal radius, const QString &text, int pixelSize)
{
    const bool wide = text.size() > 1;
    painter.setFont(dialFont(wide ? pixelSize - 1 : pixelSize, true));
    const qreal inkWidth = QFontMetricsF(painter.font()).tightBoundingRect(text).width();
    const qreal halfWidth = std::max(radius, inkWidth / 2 + 2.5);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(kBadge);
    painter.drawRoundedRect(QRectF(at.x() - halfWidth, at.y() - radius, 2 * halfWidth, 2 * radius), radius,
                            radius);
    painter.setPen(Qt::white);
    drawCentredText(painter, at, text);
}

// The same two red diagonals the window draws over a dial without a valid position.
void drawCross(QPainter &painter, QSize size)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::red, 2));
    painter.drawLine(2, 2, size.width() - 2, size.height() - 2);
    painter.drawLine(size.width() - 2, 2, 2, size.height() - 2);
}

QPainterPath ringSegment(QPointF centre, qreal inner, qreal outer, qreal fromDegrees, qreal spanDegrees)
{
    // QPainterPath counts angles counter-clockwise from three o'clock.
    const qreal start = 90 - fromDegrees;
    const QRectF outerBox(centre - QPointF(outer, outer), QSizeF(2 * outer, 2 * outer));
    const QRectF innerBox(centre - QPointF(inner, inner), QSizeF(2 * inner, 2 * inner));
    QPainterPath path;
    path.arcMoveTo(outerBox, start);
    path.arcTo(outerBox, start, -spanDegrees);
    path.arcTo(innerBox, start - spanDegrees, spanDegrees);
    path.closeSubpath();
    return path;
}

} // namespace

QImage drawKgsDial(int position, qreal devicePixelRatio)
{
    QImage image = newPictureImage(kKgsDialSize, devicePixelRatio);
    QPainter painter(&image);
    paintKgsDial(painter, position);
    return image;
}

QImage drawKesDial(int position, qreal devicePixelRatio)
{
    QImage image = newPictureImage(kKesDialSize, devicePixelRatio);
    QPainter painter(&image);
    paintKesDial(painter, position);
    return image;
}

void paintKgsDial(QPainter &painter, int position)
{
    const QPointF centre(37.5, 37.5);
    // Months 0..12 sweep 300 degrees clockwise from seven o'clock; a full circle would put 12 beside 0 and
    // read as a clock face.
    const qreal step = 300.0 / (kKgsDialPositions - 1);
    const auto angleOf = [step](int i) { return 210 + i * step; };
    const qreal numberRadius = 25;
    const bool pointed = position >= 0 && position < kKgsDialPositions;

    const SavedState saved(painter);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    drawBezel(painter, centre, 37);
    drawFace(painter, centre, 33.5);

    painter.setPen(QPen(kTick, 1.2));
    for (int i = 0; i < kKgsDialPositions; ++i)
        painter.drawLine(onCircle(centre, 31, angleOf(i)), onCircle(centre, 33.5, angleOf(i)));

    // The gap at six o'clock says what the numbers count.
    painter.setFont(dialFont(8, false));
    painter.setPen(kTick);
    drawCentredText(painter, onCircle(centre, numberRadius + 1, 180), QStringLiteral("M"));

    painter.setFont(dialFont(9, true));
    painter.setPen(kInk);
    for (int i = 0; i < kKgsDialPositions; ++i) {
        if (i != position)
            drawCentredText(painter, onCircle(centre, numberRadius, angleOf(i)), QString::number(i));
    }
    if (pointed) {
        drawPointer(painter, centre, numberRadius - 6.5, angleOf(position), 5);
        drawChosenNumber(painter, onCircle(centre, numberRadius, angleOf(position)), 7,
                         QString::number(position), 10);
    }
    drawHub(painter, centre, 5);
}

void paintKesDial(QPainter &painter, int position)
{
    const QPointF centre(67.5, 42.5);
    const qreal step = 360.0 / kKesDialPositions;
    // Position 0 sits just left of six o'clock, so the 125 ml side fills the left half and the 250 ml
    // side the right half, each read clockwise from the bottom.
    const auto angleOf = [step](int i) { return 180 + step / 2 + i * step; };
    const std::array<int, 5> months{1, 3, 6, 9, 12};
    const qreal ringInner = 26.5;
    const qreal ringOuter = 39.5;
    const qreal numberRadius = 18.5;
    const bool pointed = position >= 0 && position < kKesDialPositions;
    const int chosenSide = pointed ? position / 5 : -1;

    const SavedState saved(painter);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);

    // The two side tags name the cartridge each half of the dial is for.
    const std::array<QString, 2> sideNames{QStringLiteral("125"), QStringLiteral("250")};
    const std::array<QColor, 2> sideColours{kSide125, kSide250};
    for (int side = 0; side < 2; ++side) {
        const QRectF tag(side == 0 ? 2 : 110, 25.5, 23, 34);
        const bool dim = chosenSide >= 0 && chosenSide != side;
        painter.setPen(QPen(dim ? kTick : kBrand, 1));
        painter.setBrush(dim ? QColor(0xF1, 0xF3, 0xF6) : sideColours[side]);
        painter.drawRoundedRect(tag, 4, 4);
        painter.setPen(dim ? kTick : kBrand);
        painter.setFont(dialFont(11, true));
        drawCentredText(painter, QPointF(tag.center().x(), tag.top() + 11), sideNames[side]);
        painter.setFont(dialFont(9, false));
        drawCentredText(painter, QPointF(tag.center().x(), tag.top() + 24), QStringLiteral("ml"));
    }

    drawBezel(painter, centre, 42);
    for (int i = 0; i < kKesDialPositions; ++i) {
        const bool chosen = i == position;
        painter.setPen(QPen(Qt::white, 1));
        painter.setBrush(chosen ? kBadge : sideColours[i / 5]);
        painter.drawPath(ringSegment(centre, ringInner, ringOuter, angleOf(i) - step / 2, step));
    }
    drawFace(painter, centre, ringInner - 0.5);

    // The halves meet at twelve and six o'clock.
    painter.setPen(QPen(kBrand, 1.5));
    for (const qreal degrees : {0.0, 180.0})
        painter.drawLine(onCircle(centre, ringInner - 3, degrees), onCircle(centre, ringOuter, degrees));

    painter.setFont(dialFont(8, true));
    for (int i = 0; i < kKesDialPositions; ++i) {
        painter.setPen(i == position ? Qt::white : kInk);
        drawCentredText(painter, onCircle(centre, (ringInner + ringOuter) / 2, angleOf(i)),
                        QStringLiteral("%1M").arg(months[i % 5]));
    }

    painter.setFont(dialFont(9, true));
    painter.setPen(kInk);
    for (int i = 0; i < kKesDialPositions; ++i) {
        if (i != position)
            drawCentredText(painter, onCircle(centre, numberRadius, angleOf(i)), QString::number(i));
    }
    if (pointed) {
        drawPointer(painter, centre, numberRadius - 5.5, angleOf(position), 4.5);
        drawChosenNumber(painter, onCircle(centre, numberRadius, angleOf(position)), 6.5,
                         QString::number(position), 10);
    }
    drawHub(painter, centre, 4.5);
    if (!pointed)
        drawCross(painter, kKesDialSize);
}
