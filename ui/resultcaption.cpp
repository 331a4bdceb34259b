/*
 * Lays out and paints a multi-line label by the ink its glyphs actually draw. lines() splits the
 * text at '\n' and measures each line's outline. blockHeight() sums those heights with kLineGap
 * between lines. inkRects() centres that block vertically and stacks the lines in it. sizeHint()
 * and paintEvent() both build on the same measures, so the size asked for and the places painted
 * agree.
 */
#include "ui/resultcaption.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

ResultCaption::ResultCaption(const QString &text, QWidget *parent) : QLabel(text, parent) {}

QList<ResultCaption::Line> ResultCaption::lines() const
{
    // The glyphs' outlines, fallback fonts included, give the ink that a font's ascent and descent
    // only bound.
    QList<Line> result;
    for (const QString &text : this->text().split(u'\n')) {
        QPainterPath path;
        path.addText(QPointF(0, 0), font(), text);
        result.append({text, path.boundingRect()});
    }
    return result;
}

qreal ResultCaption::blockHeight(const QList<Line> &lines) const
{
    qreal height = 0;
    for (const Line &line : lines)
        height += line.ink.height();
    return height + kLineGap * std::max<qsizetype>(0, lines.size() - 1);
}

QList<QRectF> ResultCaption::inkRects() const
{
    const QList<Line> all = lines();
    QList<QRectF> rects;
    // The block is centred and floored to a whole pixel: a caption 40 high holding a block 31 high
    // starts its first line's ink at floor(4.5) = 4.
    qreal top = std::floor((height() - blockHeight(all)) / 2);
    for (const Line &line : all) {
        rects << QRectF(line.ink.left(), top, line.ink.width(), line.ink.height());
        top += line.ink.height() + kLineGap;
    }
    return rects;
}

QSize ResultCaption::sizeHint() const
{
    const QList<Line> all = lines();
    qreal width = 0;
    for (const Line &line : all)
        width = std::max(width, line.ink.right());
    return {static_cast<int>(std::ceil(width)) + 1, static_cast<int>(std::ceil(blockHeight(all))) + 2};
}

QSize ResultCaption::minimumSizeHint() const
{
    return sizeHint();
}

void ResultCaption::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    const QList<Line> all = lines();
    const QList<QRectF> rects = inkRects();
    for (qsizetype i = 0; i < all.size(); ++i)
        painter.drawText(QPointF(0, rects[i].top() - all[i].ink.top()), all[i].text);
}
