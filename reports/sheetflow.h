#pragma once

// The drawing helpers of the program's printed pages (the calculation sheet, the route list, the labels):
// text wrapped into a width and measured before it is drawn, headings, rules and rows of caption and
// value, in the interface font at a scale. The units are the page's, 96 per inch, as the sheet is drawn.

#include "reports/calculationsheet.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>

namespace sheetdrawing {

inline const QColor kBrand(0x00, 0x33, 0x99);
inline const QColor kCaption(0x44, 0x4B, 0x55);
inline const QColor kRule(0xB4, 0xBC, 0xC8);

// Lays the sheet out from the top down. Without a painter it only measures, so that a sheet too long
// for its page can be measured first and drawn smaller.
class SheetFlow
{
public:
    SheetFlow(QPainter *painter, QPaintDevice *device, const QString &fontName, qreal scale, qreal left,
              qreal width)
        : m_painter(painter), m_device(device), m_fontName(fontName), m_scale(scale), m_left(left),
          m_width(width)
    {}

    qreal y = 0;
    qreal scale() const { return m_scale; }
    qreal left() const { return m_left; }
    qreal width() const { return m_width; }
    QPainter *painter() const { return m_painter; }

    QFont font(qreal points, bool bold = false) const
    {
        QFont font(m_fontName);
        font.setPointSizeF(points * m_scale);
        font.setBold(bold);
        font.setHintingPreference(QFont::PreferNoHinting);
        return font;
    }

    qreal space(qreal units) const { return units * m_scale; }

    // Draws text wrapped into width at (x, top) and returns its height. Words wrap at their boundaries
    // and, where a single word is wider than the room (a long Thai or German run), anywhere.
    qreal text(const QString &text, const QFont &font, qreal x, qreal top, qreal width, const QColor &colour,
               Qt::Alignment align = Qt::AlignLeft) const
    {
        return layOut(m_painter, text, font, QPointF(x, top), width, colour, align);
    }

    // The height text would take, without drawing it; firstAscent takes its first line's ascent.
    qreal measure(const QString &text, const QFont &font, qreal width, qreal *firstAscent = nullptr) const
    {
        return layOut(nullptr, text, font, QPointF(), width, Qt::black, Qt::AlignLeft, firstAscent);
    }

    qreal naturalWidth(const QString &text, const QFont &font) const
    {
        QTextLayout layout(text, font, m_device);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setNumColumns(static_cast<int>(text.size()));
        layout.endLayout();
        return line.naturalTextWidth();
    }

    void rule(qreal x, qreal top, qreal width, const QColor &colour, qreal thickness) const
    {
        if (m_painter)
            m_painter->fillRect(QRectF(x, top, width, thickness), colour);
    }

    // A section's heading with a rule under it, across the given part of the width.
    qreal heading(const QString &caption, qreal x, qreal top, qreal width) const
    {
        const qreal height = text(caption, font(11, true), x, top, width, kBrand);
        rule(x, top + height + space(1), width, kBrand, std::max(0.75, space(1)));
        return height + space(5);
    }

    // Two texts side by side on one baseline, each wrapped in its column; returns the height they take.
    qreal besideEachOther(const QString &left, const QFont &leftFont, const QColor &leftColour, qreal x,
                          qreal leftWidth, const QString &right, const QFont &rightFont,
                          const QColor &rightColour, qreal rightX, qreal rightWidth, qreal top,
                          Qt::Alignment rightAlign = Qt::AlignLeft) const
    {
        qreal leftAscent = 0, rightAscent = 0;
        measure(left, leftFont, leftWidth, &leftAscent);
        measure(right, rightFont, rightWidth, &rightAscent);
        const qreal baseline = std::max(leftAscent, rightAscent);
        const qreal l = text(left, leftFont, x, top + baseline - leftAscent, leftWidth, leftColour);
        const qreal r =
            text(right, rightFont, rightX, top + baseline - rightAscent, rightWidth, rightColour, rightAlign);
        return std::max(l + baseline - leftAscent, r + baseline - rightAscent);
    }

    // Rows of caption and value in two columns; returns their height. A caption with a word too wide for
    // its column (a long compound, a run of Thai) takes the row's whole width and its value goes below,
    // rather than breaking inside the word.
    qreal rows(const QList<SheetRow> &rows, qreal x, qreal top, qreal width) const
    {
        const qreal captionWidth = width * 0.42;
        const QFont captionFont = font(9);
        const QFont valueFont = font(10);
        qreal y0 = top;
        for (const SheetRow &row : rows) {
            if (widestWord(row.caption, captionFont) > captionWidth - space(6)) {
                y0 += text(row.caption, captionFont, x, y0, width, kCaption);
                y0 += text(row.value, valueFont, x + captionWidth, y0, width - captionWidth, Qt::black);
            } else {
                y0 +=
                    besideEachOther(row.caption, captionFont, kCaption, x, captionWidth - space(6), row.value,
                                    valueFont, Qt::black, x + captionWidth, width - captionWidth, y0);
            }
            y0 += space(2);
        }
        return y0 - top;
    }

    qreal widestWord(const QString &text, const QFont &font) const
    {
        qreal widest = 0;
        for (const QString &word : text.split(u' ', Qt::SkipEmptyParts))
            widest = std::max(widest, naturalWidth(word, font));
        return widest;
    }

    qreal lines(const QStringList &lines, qreal points, qreal x, qreal top, qreal width) const
    {
        qreal y0 = top;
        for (const QString &line : lines)
            y0 += text(line, font(points), x, y0, width, Qt::black) + space(2);
        return y0 - top;
    }

private:
    qreal layOut(QPainter *painter, const QString &text, const QFont &font, QPointF at, qreal width,
                 const QColor &colour, Qt::Alignment align, qreal *firstAscent = nullptr) const
    {
        QTextLayout layout(text, font, m_device);
        QTextOption option(align);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        qreal height = 0;
        while (true) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(width);
            line.setPosition(QPointF(0, height));
            if (firstAscent && height == 0)
                *firstAscent = line.ascent();
            height += line.height();
        }
        layout.endLayout();
        if (painter) {
            painter->setPen(colour);
            layout.draw(painter, at);
        }
        return height;
    }

    QPainter *m_painter;
    QPaintDevice *m_device;
    QString m_fontName;
    qreal m_scale;
    qreal m_left;
    qreal m_width;
};

} // namespace sheetdrawing
