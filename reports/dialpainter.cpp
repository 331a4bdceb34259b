#include "reports/dialpainter.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

void paintDial(QPainter &painter, const DialDisplay &dial, const QColor &background, const QString &fontName)
{
    const int width = dial.BadgeBounds.width();
    const int height = dial.BadgeBounds.height();
    painter.save();
    painter.fillRect(QRect(0, 0, width, height), background);

    const int corner = (width / 100) * 15 + 10;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(toQColor(dial.BadgeColour));
    painter.drawRoundedRect(QRectF(2.5, 2.5, width - 5, height - 5), corner / 2.0, corner / 2.0);

    QFont font(fontName);
    font.setPointSize(dial.FontSize);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(toQColor(dial.TextColour));
    const QFontMetrics metrics(font);

    // The lines share one left edge and the block is centred; an empty line ends the block.
    QStringList lines;
    for (const QString &line : dial.Text.split(QLatin1Char('|'))) {
        if (line.isEmpty())
            break;
        lines << line;
    }
    int widest = 0;
    for (const QString &line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const int lineHeight = metrics.height();
    int y = std::max(2, (height - static_cast<int>(lines.size()) * lineHeight) / 2);
    const int x = (width - widest) / 2;
    for (const QString &line : lines) {
        painter.drawText(x, y + metrics.ascent(), line);
        y += lineHeight;
    }
    painter.restore();
}

void paintDialCross(QPainter &painter, const QSize &picture)
{
    painter.save();
    painter.setPen(QPen(Qt::red, 2));
    const int w = picture.width();
    const int h = picture.height();
    painter.drawLine(2, 2, w - 2, h - 2);
    painter.drawLine(w - 2, 2, 2, h - 2);
    painter.restore();
}
