#include "assets/accessorypictures.h"

#include "assets/dialpictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <array>

using namespace Qt::StringLiterals;

namespace {

enum class Kind {
    Adapter,
    AngleFitting,
    Battery,
    Bracket,
    Brush,
    CheckValve,
    TubeClamp,
    Cover,
    Hood,
    Block,
    Tube,
    Hose,
    Nipple,
    ReliefValve,
    Refill,
    Washers,
    Tee,
    YPiece,
    Key,
    HoldingClamp
};

struct Entry
{
    Kind kind;
    int variant; // meaning per kind: thread size, angle, length, outlets, ...
    const char16_t *caption;
};

// In catalogue order: entry i is picture 151 + i.
constexpr std::array<Entry, 40> kEntries{{
    {Kind::Adapter, 8, u"G1/4 → G1/8"},
    {Kind::Adapter, 18, u"G1/4 → G3/8"},
    {Kind::Adapter, 11, u"G1/4 → M10x1"},
    {Kind::Adapter, 7, u"G1/4 → M6"},
    {Kind::Adapter, 9, u"G1/4 → M8x1"},
    {Kind::AngleFitting, 45, u"45°  G1/4"},
    {Kind::AngleFitting, 90, u"90°  G1/4"},
    {Kind::AngleFitting, 90, u"90°  M10x1"},
    {Kind::Battery, 0, u"4.5 V alkaline"},
    {Kind::Bracket, 'F', u"flat, 40 mm"},
    {Kind::Bracket, 'L', u"L-shaped, 60 mm"},
    {Kind::Bracket, 'U', u"U-shaped, 80 mm"},
    {Kind::Brush, 25, u"25 mm"},
    {Kind::Brush, 50, u"50 mm"},
    {Kind::CheckValve, 0, u"G1/4"},
    {Kind::CheckValve, 1, u"M10x1"},
    {Kind::TubeClamp, 8, u"Ø 8 mm"},
    {Kind::Cover, 125, u"KGS 125"},
    {Kind::Block, 2, u"2 × G1/4"},
    {Kind::Block, 4, u"4 × G1/4"},
    {Kind::Tube, 100, u"100 mm"},
    {Kind::Tube, 250, u"250 mm"},
    {Kind::Tube, 50, u"50 mm"},
    {Kind::Hose, 1000, u"1000 mm"},
    {Kind::Hose, 300, u"300 mm"},
    {Kind::Hose, 500, u"500 mm"},
    {Kind::Nipple, 0, u"G1/4"},
    {Kind::Nipple, 1, u"M10x1"},
    {Kind::ReliefValve, 10, u"10 bar"},
    {Kind::ReliefValve, 25, u"25 bar"},
    {Kind::Refill, 125, u"125 ml"},
    {Kind::Refill, 250, u"250 ml"},
    {Kind::Washers, 10, u"G1/4, 10 pcs"},
    {Kind::Hood, 0, u"KES drive"},
    {Kind::Tee, 0, u"G1/4"},
    {Kind::YPiece, 0, u"G1/4"},
    {Kind::Battery, 1, u"4.5 V lithium"},
    {Kind::Cover, 60, u"KGS 60"},
    {Kind::Key, 0, u"KGS"},
    {Kind::HoldingClamp, 80, u"Ø 80 mm"},
}};

const QColor kOutline(0x30, 0x30, 0x38);
const QColor kBrass(0xD9, 0xB0, 0x4C);
const QColor kBlue(0x00, 0x55, 0xAA);

QBrush metal(const QRectF &r, const QColor &base = QColor(0xB8, 0xBE, 0xC6))
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, base.lighter(130));
    g.setColorAt(0.45, base);
    g.setColorAt(1, base.darker(150));
    return g;
}

void part(QPainter &p, const QRectF &r, const QColor &base = QColor(0xB8, 0xBE, 0xC6))
{
    p.setBrush(metal(r, base));
    p.drawRect(r);
}

// A male thread seen from the side, pointing down.
void drawThread(QPainter &p, const QRectF &r)
{
    part(p, r);
    for (qreal y = r.top() + 3; y < r.bottom(); y += 4)
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y - 2));
}

// A hexagon seen from the side: three faces.
void hex(QPainter &p, const QRectF &r, const QColor &base = QColor(0xB8, 0xBE, 0xC6))
{
    part(p, r, base);
    p.drawLine(QPointF(r.left() + r.width() / 4, r.top()), QPointF(r.left() + r.width() / 4, r.bottom()));
    p.drawLine(QPointF(r.right() - r.width() / 4, r.top()), QPointF(r.right() - r.width() / 4, r.bottom()));
}

void drawAdapter(QPainter &p, int thread)
{
    drawThread(p, QRectF(78, 20, 44, 30));
    hex(p, QRectF(62, 50, 76, 34));
    const qreal w = thread * 2.6;
    drawThread(p, QRectF(100 - w / 2, 84, w, 50));
}

void drawAngle(QPainter &p, int angle)
{
    hex(p, QRectF(40, 100, 50, 30));
    drawThread(p, QRectF(52, 130, 26, 30));
    p.save();
    p.translate(65, 100);
    part(p, QRectF(-16, -34, 32, 34), kBrass); // body
    p.rotate(angle == 45 ? 45 : 90);
    part(p, QRectF(-13, -80, 26, 52), kBrass);
    hex(p, QRectF(-20, -104, 40, 24), kBrass);
    p.restore();
}

void drawBattery(QPainter &p, bool lithium)
{
    const QColor casing = lithium ? QColor(0x30, 0x30, 0x30) : kBlue;
    p.setBrush(metal(QRectF(40, 40, 120, 110), casing));
    p.drawRoundedRect(QRectF(40, 40, 120, 110), 10, 10);
    part(p, QRectF(70, 28, 20, 12), QColor(0xC0, 0x20, 0x20));
    part(p, QRectF(112, 28, 20, 12), QColor(0x40, 0x40, 0x40));
    p.setPen(Qt::white);
    QFont f(u"Arial"_s);
    f.setPixelSize(26);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(40, 60, 120, 40), Qt::AlignCenter, u"4.5V"_s);
    f.setPixelSize(14);
    p.setFont(f);
    p.drawText(QRectF(40, 100, 120, 30), Qt::AlignCenter, lithium ? u"Li"_s : u"+  −"_s);
    p.setPen(QPen(kOutline, 1.5));
}

void drawBracket(QPainter &p, int shape)
{
    const QColor steel(0xC8, 0xCC, 0xD2);
    QPainterPath path;
    if (shape == 'F') {
        path.addRoundedRect(QRectF(30, 80, 140, 30), 6, 6);
    } else if (shape == 'L') {
        path.moveTo(40, 40);
        path.lineTo(62, 40);
        path.lineTo(62, 128);
        path.lineTo(160, 128);
        path.lineTo(160, 150);
        path.lineTo(40, 150);
        path.closeSubpath();
    } else {
        path.moveTo(40, 40);
        path.lineTo(60, 40);
        path.lineTo(60, 100);
        path.arcTo(QRectF(60, 60, 80, 80), 180, 180);
        path.lineTo(140, 40);
        path.lineTo(160, 40);
        path.lineTo(160, 100);
        path.arcTo(QRectF(40, 40, 120, 120), 0, -180);
        path.closeSubpath();
    }
    p.setBrush(metal(path.boundingRect(), steel));
    p.drawPath(path);
    p.setBrush(Qt::white);
    if (shape == 'F') {
        for (const qreal x : {50.0, 100.0, 150.0})
            p.drawEllipse(QPointF(x, 95), 7, 7);
    } else if (shape == 'L') {
        p.drawEllipse(QPointF(51, 70), 6, 6);
        p.drawEllipse(QPointF(115, 139), 6, 6);
    } else {
        p.drawEllipse(QPointF(50, 60), 5, 5);
        p.drawEllipse(QPointF(150, 60), 5, 5);
    }
}

void drawBrush(QPainter &p, int width)
{
    const qreal w = width * 2.2;
    drawThread(p, QRectF(88, 20, 24, 26));
    part(p, QRectF(100 - w / 2, 46, w, 34), QColor(0x40, 0x40, 0x48));
    p.save();
    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1.2));
    for (qreal x = 100 - w / 2 + 3; x < 100 + w / 2 - 1; x += 4)
        p.drawLine(QPointF(x, 80), QPointF(x + (x < 100 ? -2 : 2), 140));
    p.restore();
}

void drawCheckValve(QPainter &p, int thread)
{
    drawThread(p, QRectF(84, 20, 32, 28));
    hex(p, QRectF(66, 48, 68, 30), kBrass);
    part(p, QRectF(74, 78, 52, 44), kBrass);
    drawThread(p, QRectF(100 - (thread == 0 ? 16 : 12), 122, thread == 0 ? 32 : 24, 30));
    p.save();
    p.setBrush(kOutline);
    QPolygonF arrow{{150, 60}, {150, 120}, {142, 108}, {158, 108}, {150, 120}};
    p.drawPolyline(arrow);
    p.restore();
}

void drawTubeClamp(QPainter &p)
{
    p.setBrush(metal(QRectF(40, 60, 120, 80), QColor(0x50, 0x50, 0x58)));
    QPainterPath path;
    path.addRoundedRect(QRectF(40, 80, 120, 40), 8, 8);
    path.addEllipse(QPointF(100, 100), 14, 14);
    p.drawPath(path);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(58, 100), 6, 6);
    p.drawEllipse(QPointF(142, 100), 6, 6);
    p.setBrush(QColor(0xE8, 0xE0, 0x90));
    p.drawEllipse(QPointF(100, 100), 9, 9); // the tube it holds
}

void drawCover(QPainter &p, int height)
{
    const qreal h = height * 0.75;
    // The lubricator inside, dashed, under the transparent cover.
    p.save();
    p.setPen(QPen(kOutline, 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(72, 150 - h + 14, 56, h - 10), 6, 6);
    p.restore();
    p.setBrush(QColor(0x66, 0x99, 0xCC, 120));
    QPainterPath dome;
    dome.moveTo(56, 152);
    dome.lineTo(56, 150 - h + 20);
    dome.quadTo(56, 150 - h - 4, 100, 150 - h - 4);
    dome.quadTo(144, 150 - h - 4, 144, 150 - h + 20);
    dome.lineTo(144, 152);
    dome.closeSubpath();
    p.drawPath(dome);
    part(p, QRectF(48, 150, 104, 10));
}

void drawHood(QPainter &p)
{
    part(p, QRectF(60, 80, 80, 70), kBlue); // the drive unit
    p.setBrush(metal(QRectF(40, 40, 120, 60), QColor(0xD0, 0xD4, 0xDA)));
    QPainterPath hood;
    hood.moveTo(40, 110);
    hood.lineTo(40, 70);
    hood.quadTo(40, 40, 100, 40);
    hood.quadTo(160, 40, 160, 70);
    hood.lineTo(160, 110);
    hood.lineTo(148, 110);
    hood.lineTo(148, 72);
    hood.quadTo(148, 52, 100, 52);
    hood.quadTo(52, 52, 52, 72);
    hood.lineTo(52, 110);
    hood.closeSubpath();
    p.drawPath(hood);
    p.save();
    p.setPen(QPen(kBlue.lighter(150), 2));
    for (const qreal x : {30.0, 170.0})
        p.drawLine(QPointF(x, 30), QPointF(x + (x < 100 ? 8 : -8), 50)); // splashes
    p.restore();
}

void drawBlock(QPainter &p, int outlets)
{
    drawThread(p, QRectF(88, 24, 24, 26));
    part(p, QRectF(40, 50, 120, 60), kBrass);
    const qreal step = 120.0 / outlets;
    for (int i = 0; i < outlets; ++i) {
        const qreal x = 40 + step * (i + 0.5);
        hex(p, QRectF(x - 12, 110, 24, 16), kBrass);
        drawThread(p, QRectF(x - 7, 126, 14, 22));
    }
}

void drawTube(QPainter &p, int length)
{
    const qreal h = 30 + length * 0.34;
    const qreal top = 100 - h / 2;
    hex(p, QRectF(80, top - 18, 40, 18));
    part(p, QRectF(92, top, 16, h));
    drawThread(p, QRectF(90, top + h, 20, 18));
}

void drawHose(QPainter &p, int length)
{
    const qreal turns = length / 300.0;
    QPainterPath path(QPointF(40, 40));
    path.cubicTo(QPointF(40 + 120 * turns, 40), QPointF(160 - 120 * turns, 150), QPointF(160, 150));
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kOutline, 12, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(path);
    p.setPen(QPen(QColor(0xE8, 0xD0, 0x60), 8, Qt::SolidLine, Qt::RoundCap)); // grease inside
    p.drawPath(path);
    p.restore();
    hex(p, QRectF(22, 30, 22, 20));
    hex(p, QRectF(156, 140, 22, 20));
}

void drawNipple(QPainter &p, int thread)
{
    p.setBrush(metal(QRectF(86, 20, 28, 28), kBrass));
    p.drawEllipse(QRectF(86, 20, 28, 28)); // ball head
    part(p, QRectF(92, 44, 16, 16), kBrass);
    hex(p, QRectF(70, 60, 60, 30), kBrass);
    drawThread(p, QRectF(100 - (thread == 0 ? 16 : 11), 90, thread == 0 ? 32 : 22, 40));
}

void drawReliefValve(QPainter &p, int bar)
{
    part(p, QRectF(76, 20, 48, 60), QColor(0xC0, 0x30, 0x30));
    p.save();
    p.setPen(QPen(Qt::white, 2));
    for (qreal y = 28; y < 76; y += 8)
        p.drawLine(QPointF(84, y), QPointF(116, y + 4)); // the spring behind the window
    p.restore();
    hex(p, QRectF(64, 80, 72, 30), kBrass);
    drawThread(p, QRectF(86, 110, 28, 30));
    p.save();
    QFont f(u"Arial"_s);
    f.setPixelSize(14);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(126, 40, 70, 20), Qt::AlignLeft, QString::number(bar));
    p.restore();
}

void drawRefill(QPainter &p, int millilitres)
{
    const qreal h = millilitres == 250 ? 120 : 80;
    const qreal top = 150 - h;
    p.setBrush(QColor(0xF0, 0xF0, 0xF0, 200));
    p.drawRoundedRect(QRectF(62, top, 76, h), 8, 8);
    p.setBrush(QColor(0xE8, 0xC8, 0x40)); // grease
    p.drawRoundedRect(QRectF(66, top + 16, 68, h - 20), 6, 6);
    part(p, QRectF(66, top + 6, 68, 10), QColor(0x60, 0x60, 0x68)); // piston
    drawThread(p, QRectF(90, 150, 20, 14));
    part(p, QRectF(146, 110, 30, 40), kBlue); // its battery pack
}

void drawWashers(QPainter &p)
{
    for (int i = 0; i < 5; ++i) {
        const QPointF c(60 + i * 20, 130 - i * 15);
        p.setBrush(metal(QRectF(c.x() - 26, c.y() - 12, 52, 24), QColor(0xC8, 0x80, 0x50)));
        QPainterPath ring;
        ring.addEllipse(c, 26, 12);
        ring.addEllipse(c, 13, 6);
        p.drawPath(ring);
    }
}

void drawBranch(QPainter &p, qreal angle)
{
    hex(p, QRectF(78, 140, 44, 20), kBrass);
    drawThread(p, QRectF(88, 160, 24, 20));
    part(p, QRectF(84, 96, 32, 44), kBrass);
    for (const qreal side : {-1.0, 1.0}) {
        p.save();
        p.translate(100, 110);
        p.rotate(side * angle);
        part(p, QRectF(-12, -70, 24, 56), kBrass);
        hex(p, QRectF(-18, -88, 36, 18), kBrass);
        p.restore();
    }
}

void drawKey(QPainter &p)
{
    p.setBrush(metal(QRectF(40, 40, 70, 70), QColor(0xE0, 0x60, 0x20)));
    QPainterPath head;
    head.addEllipse(QRectF(36, 40, 76, 76));
    head.addEllipse(QRectF(60, 64, 28, 28));
    p.drawPath(head);
    part(p, QRectF(110, 70, 60, 16), QColor(0xB8, 0xBE, 0xC6));
    part(p, QRectF(156, 86, 14, 14));
}

void drawHoldingClamp(QPainter &p)
{
    p.save();
    p.setPen(QPen(kOutline, 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(100, 100), 46, 46); // the lubricator body
    p.restore();
    p.setBrush(metal(QRectF(44, 44, 112, 112), QColor(0xC8, 0xCC, 0xD2)));
    QPainterPath band;
    band.addEllipse(QPointF(100, 100), 56, 56);
    band.addEllipse(QPointF(100, 100), 48, 48);
    p.drawPath(band);
    part(p, QRectF(90, 150, 20, 20));
    hex(p, QRectF(84, 170, 32, 10));
}

void drawKind(QPainter &p, const Entry &entry)
{
    switch (entry.kind) {
    case Kind::Adapter:
        return drawAdapter(p, entry.variant);
    case Kind::AngleFitting:
        return drawAngle(p, entry.variant);
    case Kind::Battery:
        return drawBattery(p, entry.variant == 1);
    case Kind::Bracket:
        return drawBracket(p, entry.variant);
    case Kind::Brush:
        return drawBrush(p, entry.variant);
    case Kind::CheckValve:
        return drawCheckValve(p, entry.variant);
    case Kind::TubeClamp:
        return drawTubeClamp(p);
    case Kind::Cover:
        return drawCover(p, entry.variant);
    case Kind::Hood:
        return drawHood(p);
    case Kind::Block:
        return drawBlock(p, entry.variant);
    case Kind::Tube:
        return drawTube(p, entry.variant);
    case Kind::Hose:
        return drawHose(p, entry.variant);
    case Kind::Nipple:
        return drawNipple(p, entry.variant);
    case Kind::ReliefValve:
        return drawReliefValve(p, entry.variant);
    case Kind::Refill:
        return drawRefill(p, entry.variant);
    case Kind::Washers:
        return drawWashers(p);
    case Kind::Tee:
        return drawBranch(p, 90);
    case Kind::YPiece:
        return drawBranch(p, 35);
    case Kind::Key:
        return drawKey(p);
    case Kind::HoldingClamp:
        return drawHoldingClamp(p);
    }
}

} // namespace

QImage drawAccessoryPicture(int number, qreal devicePixelRatio)
{
    const QSize size(kAccessoryPictureSide, kAccessoryPictureSide);
    QImage image = newPictureImage(size, devicePixelRatio);
    if (number < kAccessoryPictureFirst || number > kAccessoryPictureLast)
        return image;
    const Entry &entry = kEntries[number - kAccessoryPictureFirst];
    QPainter p(&image);
    p.fillRect(QRectF(QPointF(0, 0), size), Qt::white); // shown as an opaque bitmap
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kOutline, 1.5));
    drawKind(p, entry);
    QFont font(u"Arial"_s);
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);
    p.setPen(kOutline);
    p.drawText(QRectF(0, 178, kAccessoryPictureSide, 20), Qt::AlignCenter, QString::fromUtf16(entry.caption));
    return image;
}
