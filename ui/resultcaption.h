#pragma once

// A result's caption on the Dial Setting tab: its symbol over its name ("t-relub" over "Relubrication
// Interval"), the lines set close by the ink they draw rather than by their fonts' line spacing. A
// Chinese, Japanese or Thai name is drawn in a fallback font whose line is far taller than its glyphs;
// spaced by lines, four captions overrun the band they share and a name sits as close to the next
// caption's symbol as to its own. text() stays the caption as set, one '\n' between the lines.

#include <QLabel>
#include <QRectF>

class ResultCaption : public QLabel
{
    Q_OBJECT
public:
    explicit ResultCaption(const QString &text, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The pixels between one line's ink and the next one's.
    static constexpr int kLineGap = 2;
    // Each line's ink, relative to the caption's top left as it paints it: the test's view of the ink.
    QList<QRectF> inkRects() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Line
    {
        QString text;
        QRectF ink; // around the baseline's start point
    };
    QList<Line> lines() const;
    qreal blockHeight(const QList<Line> &lines) const;
};
