#include "reports/printing.h"

#include "text/stringtable.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QPageRanges>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal kScreenDpi = 96;
constexpr qreal kTenthsPerInch = 254;

// Grid pages, in tenths of a millimetre from the top left of the printable area.
constexpr int kHeaderPoints = 12;
constexpr qreal kHeaderBottom = 200;    // the header's bottom edge, 20 mm down
constexpr qreal kHeaderMaxHeight = 100; // beyond 10 mm the header shrinks
constexpr qreal kHeaderArea = 250;      // the grid starts below the 25 mm header area
constexpr qreal kGridLeft = 200;        // 20 mm left margin
constexpr qreal kFooterMaxHeight = 50;
constexpr qreal kFooterBottomGap = 50; // the footer's bottom edge, 5 mm above the page's bottom
constexpr qreal kRuleInset = 150;      // the rule and the grid's right edge stay 15 mm from the sides
constexpr qreal kRuleGap = 10;         // the rule runs 1 mm above the footer
constexpr qreal kRuleWidth = 2;
constexpr qreal kFooterZone = 150; // the grid ends this far above the page's bottom: footer and rule
constexpr qreal kCellLineWidth = 1;

// HTML pages, in millimetres and in the view's 96 dpi pixels.
constexpr qreal kDocumentMarginMm = 20;
constexpr int kDocumentFooterPoints = 8;
constexpr qreal kDocumentFooterX = 50;
constexpr qreal kDocumentFooterY = 40;
constexpr qreal kDocumentFooterGapMm = 2; // at least this much between a page's text and its footer

constexpr qreal kImageMarginMm = 10;

QString errorText(const QPrinter &printer)
{
    QString text = translate(u"strErrDuringPrinting"_s);
    if (!printer.outputFileName().isEmpty())
        text += u'\n' + QDir::toNativeSeparators(printer.outputFileName());
    return text;
}

// One print job: begun on construction, ended on leaving the scope whatever happens in between.
class PrintJob
{
public:
    PrintJob(QPrinter &printer, const QString &name) : m_printer(printer)
    {
        printer.setDocName(name);
        if (!m_painter.begin(&printer))
            throw PrintError(errorText(printer));
    }
    ~PrintJob()
    {
        if (m_painter.isActive())
            m_painter.end();
    }
    PrintJob(const PrintJob &) = delete;
    PrintJob &operator=(const PrintJob &) = delete;

    QPainter &painter() { return m_painter; }
    void newPage()
    {
        if (!m_printer.newPage())
            throw PrintError(errorText(m_printer));
    }
    void finish()
    {
        if (!m_painter.end())
            throw PrintError(errorText(m_printer));
    }

private:
    QPrinter &m_printer;
    QPainter m_painter;
};

// The pages of a printout of pageCount pages in the order they reach the paper (0-based): those of
// the chosen range, and as many copies as asked for unless the printer makes them itself, either
// each copy of the whole after the other (collated) or each page's copies together.
QList<int> chosenPages(const QPrinter &printer, int pageCount)
{
    const QPageRanges ranges =
        printer.printRange() == QPrinter::PageRange ? printer.pageRanges() : QPageRanges();
    QList<int> pages;
    for (int page = 1; page <= pageCount; ++page) {
        if (ranges.isEmpty() || ranges.contains(page))
            pages << page - 1;
    }
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    QList<int> order;
    if (printer.collateCopies()) {
        for (int copy = 0; copy < copies; ++copy)
            order << pages;
    } else {
        for (int page : pages)
            order << QList<int>(copies, page);
    }
    return order;
}

// Prints the chosen pages of a printout of pageCount pages as the job jobName, drawing each with
// drawPage (0-based); where no page is chosen no job starts. Returns the number of pages printed.
int printChosenPages(QPrinter &printer, const QString &jobName, int pageCount,
                     const std::function<void(QPainter &painter, int page)> &drawPage)
{
    const QList<int> pages = chosenPages(printer, pageCount);
    if (pages.isEmpty())
        return 0;
    PrintJob job(printer, jobName);
    for (qsizetype index = 0; index < pages.size(); ++index) {
        if (index > 0)
            job.newPage();
        drawPage(job.painter(), pages[index]);
    }
    job.finish();
    return int(pages.size());
}

// Device pixels per tenth of a millimetre.
qreal pixelsPerTenth(const QPrinter &printer)
{
    return printer.resolution() / kTenthsPerInch;
}

// A rectangle margin millimetres inside the paper's edges, kept inside the printable area, in painter
// coordinates (origin at the printable area's top left).
QRectF insidePaper(const QPrinter &printer, qreal marginMm)
{
    const int dpi = printer.resolution();
    const QRectF paper = printer.pageLayout().fullRectPixels(dpi);
    const QRectF printable = printer.pageLayout().paintRectPixels(dpi);
    const qreal margin = marginMm / 25.4 * dpi;
    return paper.adjusted(margin, margin, -margin, -margin)
        .intersected(printable)
        .translated(-printable.topLeft());
}

qreal pointSizeOf(const QFont &font)
{
    return font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / kScreenDpi;
}

// The grid's own header and footer of one page.
void drawGridFrame(QPainter &painter, QPrinter &printer, const QString &header, const QString &footer,
                   const QString &fontName)
{
    const qreal perTenth = pixelsPerTenth(printer);
    const qreal pageWidth = printer.width() / perTenth;
    const qreal pageHeight = printer.height() / perTenth;
    QFont font(fontName);
    const auto measurer = [&](const QString &text) {
        return [&, text](int pointSize) {
            font.setPointSize(pointSize);
            const QFontMetricsF metrics(font, &printer);
            return QSizeF(metrics.horizontalAdvance(text) / perTenth, metrics.height() / perTenth);
        };
    };
    const auto draw = [&](const FittedText &fitted, qreal top, const QString &text) {
        font.setPointSize(fitted.pointSize);
        painter.setFont(font);
        painter.drawText(QRectF(fitted.x * perTenth, top * perTenth, fitted.size.width() * perTenth,
                                fitted.size.height() * perTenth),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, text);
    };

    painter.save();
    painter.setPen(Qt::black);
    font.setBold(true);
    const FittedText head = fitPageText(kHeaderPoints, pageWidth, kHeaderMaxHeight, measurer(header));
    draw(head, kHeaderBottom - head.size.height(), header);

    font.setBold(false);
    const FittedText foot = fitPageText(head.pointSize, pageWidth, kFooterMaxHeight, measurer(footer));
    const qreal footerTop = pageHeight - foot.size.height() - kFooterBottomGap;
    draw(foot, footerTop, footer);

    painter.setPen(QPen(Qt::black, kRuleWidth * perTenth));
    const qreal ruleY = (footerTop - kRuleGap) * perTenth;
    painter.drawLine(QPointF(kRuleInset * perTenth, ruleY),
                     QPointF((pageWidth - kRuleInset) * perTenth, ruleY));
    painter.restore();
}

// Where the columns of a grid go on the page and in which font, in device pixels.
struct GridLayout
{
    QList<qreal> widths;
    QList<qreal> heights; // per row
    QFont font, headingFont;
    qreal padX = 0, padY = 0;
};

constexpr int kCellFlags = Qt::TextWordWrap;

// Fits the columns to the available width; returns the scale of the grid's font and rows.
qreal fitColumns(QList<qreal> &widths, bool shrinkToFit, qreal availableWidth)
{
    const qreal total = std::accumulate(widths.begin(), widths.end(), qreal(0));
    if (total <= availableWidth || widths.isEmpty())
        return 1;
    const qreal others = total - widths.last();
    if (!shrinkToFit && availableWidth - others >= availableWidth / 3) {
        widths.last() = availableWidth - others;
        return 1;
    }
    // Shrunk to fit; or, where the first columns alone fill the page, all columns share it and the
    // texts wrap in the grid's own font.
    for (qreal &width : widths)
        width *= availableWidth / total;
    return shrinkToFit ? availableWidth / total : 1;
}

GridLayout layOutGrid(const PrintGridData &grid, QPrinter &printer, qreal availableWidth)
{
    const qreal screenPixel = pixelsPerTenth(printer) * kTenthsPerInch / kScreenDpi;
    GridLayout layout;
    for (int width : grid.columnWidths)
        layout.widths << width * screenPixel;
    const qreal scale = fitColumns(layout.widths, grid.shrinkToFit, availableWidth);
    layout.font = grid.font;
    layout.font.setPointSizeF(pointSizeOf(grid.font) * scale);
    layout.headingFont = layout.font;
    layout.headingFont.setBold(true);
    layout.padX = 2 * screenPixel * scale;
    layout.padY = 1 * screenPixel * scale;

    const QFontMetricsF body(layout.font, &printer), heading(layout.headingFont, &printer);
    for (int row = 0; row < grid.rows.size(); ++row) {
        qreal height = grid.rowHeight * screenPixel * scale;
        const QList<PrintCell> &cells = grid.rows[row];
        for (int column = 0; column < cells.size() && column < layout.widths.size(); ++column) {
            const QRectF room(0, 0, std::max<qreal>(1, layout.widths[column] - 2 * layout.padX), 1e9);
            const qreal textHeight =
                (row == 0 ? heading : body)
                    .boundingRect(room, static_cast<int>(cells[column].alignment) | kCellFlags,
                                  cells[column].text)
                    .height();
            height = std::max(height, textHeight + 2 * layout.padY);
        }
        layout.heights << height;
    }
    return layout;
}

void drawGridRow(QPainter &painter, const GridLayout &layout, const QList<PrintCell> &cells, qreal left,
                 qreal top, qreal height, bool heading, qreal lineWidth)
{
    painter.save();
    painter.setFont(heading ? layout.headingFont : layout.font);
    qreal x = left;
    for (int column = 0; column < layout.widths.size(); ++column) {
        const QRectF cell(x, top, layout.widths[column], height);
        const PrintCell content = column < cells.size() ? cells[column] : PrintCell{};
        painter.fillRect(cell, content.background);
        painter.setPen(QPen(Qt::black, lineWidth));
        painter.drawRect(cell);
        painter.drawText(cell.adjusted(layout.padX, layout.padY, -layout.padX, -layout.padY),
                         static_cast<int>(content.alignment) | kCellFlags, content.text);
        x += layout.widths[column];
    }
    painter.restore();
}

QFont documentFooterFont(const QString &fontName)
{
    QFont font(fontName);
    font.setPointSize(kDocumentFooterPoints);
    return font;
}

// The body of a document page: 2 cm from the paper's edges, and clear of the footer also on a printer
// whose printable area ends higher up.
QRectF documentBody(QPrinter &printer, const QString &fontName)
{
    QRectF body = insidePaper(printer, kDocumentMarginMm);
    const qreal footerHeight = QFontMetricsF(documentFooterFont(fontName), &printer).height();
    const qreal gap = kDocumentFooterGapMm / 25.4 * printer.resolution();
    body.setBottom(std::min(body.bottom(), printer.height() - footerHeight - gap));
    return body;
}

void drawDocumentFooter(QPainter &painter, QPrinter &printer, const QRectF &body, const QString &footer,
                        const QString &fontName)
{
    const qreal scale = printer.resolution() / kScreenDpi;
    const QFont font = documentFooterFont(fontName);
    const QFontMetricsF metrics(font, &printer);
    // The footer area lies below the page's body; where the printable area ends early, the footer moves
    // up rather than off the paper.
    const qreal x = kDocumentFooterX * scale;
    const qreal y = std::min(body.bottom() + kDocumentFooterY * scale, printer.height() - metrics.height());
    painter.save();
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(x, y, printer.width() - x, metrics.height()),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, footer);
    painter.restore();
}

// Gives the cells of the document's tables a little room inside their lines, as paper needs; returns the
// width the widest table gains by it.
qreal padTables(QTextDocument &document)
{
    constexpr qreal kCellPadding = 2;
    qreal gained = 0;
    for (QTextFrame *frame : document.rootFrame()->childFrames()) {
        auto *table = qobject_cast<QTextTable *>(frame);
        if (table == nullptr)
            continue;
        QTextTableFormat format = table->format();
        gained = std::max(gained, 2 * (kCellPadding - format.cellPadding()) * table->columns());
        format.setCellPadding(kCellPadding);
        table->setFormat(format);
    }
    return std::max<qreal>(0, gained);
}

} // namespace

PrintError::PrintError(const QString &message) : std::runtime_error(message.toStdString()) {}

QString printFooterText(const QString &programTitle)
{
    return translate(u"strOutputFrom"_s) + u' ' + programTitle;
}

QString gridHeaderText(PrintGridTag tag, const QString &programName, const QString &lubricatorName)
{
    if (tag == PrintGridTag::Rate)
        return translate(u"strDispRate"_s) + u' ' + lubricatorName;
    return programName + u" - "_s + translate(u"strAcc"_s);
}

FittedText fitPageText(int startSize, qreal pageWidth, qreal maxHeight,
                       const std::function<QSizeF(int pointSize)> &measure)
{
    FittedText fitted;
    fitted.pointSize = startSize;
    fitted.size = measure(startSize);
    const auto place = [&] { fitted.x = std::trunc((pageWidth - fitted.size.width()) / 2); };
    place();
    while ((fitted.x < 0 || fitted.size.height() > maxHeight) && fitted.pointSize >= 3) {
        --fitted.pointSize;
        fitted.size = measure(fitted.pointSize);
        place();
    }
    return fitted;
}

int printGrid(QPrinter &printer, const QString &jobName, const PrintGridData &grid, const QString &header,
              const QString &footer, const QString &fontName)
{
    const qreal perTenth = pixelsPerTenth(printer);
    const qreal left = kGridLeft * perTenth;
    const qreal top = kHeaderArea * perTenth;
    const qreal bottom = printer.height() - kFooterZone * perTenth;
    const GridLayout layout = layOutGrid(grid, printer, printer.width() - left - kRuleInset * perTenth);
    const qreal lineWidth = kCellLineWidth * perTenth;

    // The first body row of every page; the last entry ends the last page.
    const qreal firstBodyRow = top + (grid.rows.isEmpty() ? 0 : layout.heights[0]);
    QList<int> pageStarts{1};
    qreal y = firstBodyRow;
    for (int row = 1; row < grid.rows.size(); ++row) {
        // A row that would reach into the footer goes on the next page; a page holds one row at least.
        if (y + layout.heights[row] > bottom && y > firstBodyRow) {
            pageStarts << row;
            y = firstBodyRow;
        }
        y += layout.heights[row];
    }
    pageStarts << std::max<int>(1, grid.rows.size());

    return printChosenPages(printer, jobName, pageStarts.size() - 1, [&](QPainter &painter, int page) {
        drawGridFrame(painter, printer, header, footer, fontName);
        if (grid.rows.isEmpty())
            return;
        drawGridRow(painter, layout, grid.rows[0], left, top, layout.heights[0], true, lineWidth);
        qreal rowTop = firstBodyRow;
        for (int row = pageStarts[page]; row < pageStarts[page + 1]; ++row) {
            drawGridRow(painter, layout, grid.rows[row], left, rowTop, layout.heights[row], false, lineWidth);
            rowTop += layout.heights[row];
        }
    });
}

int printDocument(QPrinter &printer, const QTextDocument &document, const QString &footer,
                  const QString &fontName, qreal layoutWidth)
{
    // Laid out at the view's 96 dpi and drawn through a scaled painter: a layout on the printer itself
    // would shrink the page's pixel-sized fonts to nothing.
    QImage screen(1, 1, QImage::Format_RGB32);
    screen.setDotsPerMeterX(qRound(kScreenDpi / 0.0254));
    screen.setDotsPerMeterY(qRound(kScreenDpi / 0.0254));
    const std::unique_ptr<QTextDocument> page(document.clone());
    page->documentLayout()->setPaintDevice(&screen);
    if (layoutWidth > 0)
        layoutWidth += padTables(*page);

    const QRectF body = documentBody(printer, fontName);
    const qreal screenScale = printer.resolution() / kScreenDpi;
    const qreal scale = screenScale / std::max(1.0, layoutWidth / (body.width() / screenScale));
    const QSizeF pageSize(printer.width() / scale, printer.height() / scale);
    QTextFrameFormat frame = page->rootFrame()->frameFormat();
    frame.setLeftMargin(body.left() / scale);
    frame.setTopMargin(body.top() / scale);
    frame.setRightMargin((printer.width() - body.right()) / scale);
    frame.setBottomMargin((printer.height() - body.bottom()) / scale);
    page->rootFrame()->setFrameFormat(frame);
    page->setPageSize(pageSize);

    const auto drawPage = [&](QPainter &painter, int index) {
        painter.save();
        painter.scale(scale, scale);
        const qreal pageTop = index * pageSize.height();
        painter.translate(0, -pageTop);
        // Only this page's body: a line of the next page that starts right at the page's edge stays off
        // it, also from the text a PDF keeps.
        const QRectF view(0, pageTop + body.top() / scale, pageSize.width(), body.height() / scale);
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        context.palette.setColor(QPalette::Text, Qt::black);
        page->documentLayout()->draw(&painter, context);
        painter.restore();
        drawDocumentFooter(painter, printer, body, footer, fontName);
    };
    return printChosenPages(printer, document.metaInformation(QTextDocument::DocumentTitle),
                            page->pageCount(), drawPage);
}

QStringList wrapLines(const QStringList &lines, const QFont &font, QPrinter &printer, qreal width)
{
    QStringList wrapped;
    const QFontMetricsF metrics(font, &printer);
    for (const QString &line : lines) {
        if (metrics.horizontalAdvance(line) <= width) {
            wrapped << line;
            continue;
        }
        QTextLayout layout(line, font, &printer);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine part = layout.createLine(); part.isValid(); part = layout.createLine()) {
            part.setLineWidth(width);
            wrapped << line.mid(part.textStart(), part.textLength()).trimmed();
        }
        layout.endLayout();
    }
    return wrapped;
}

int printMemo(QPrinter &printer, const QString &jobName, const QStringList &lines, const QFont &font)
{
    const QFontMetricsF metrics(font, &printer);
    const qreal x = metrics.horizontalAdvance(u"MMMMM"_s);
    const qreal lineHeight = metrics.height();
    const qreal first = 2 * lineHeight;
    const qreal last = printer.height() - 2 * lineHeight; // the same margin at the foot of the page
    const QStringList wrapped = wrapLines(lines, font, printer, printer.width() - 2 * x);

    // The first line of every page; the last entry ends the last page.
    QList<qsizetype> pageStarts{0};
    qreal y = first;
    for (qsizetype line = 0; line < wrapped.size(); ++line) {
        if (y + lineHeight > last && y > first) {
            pageStarts << line;
            y = first;
        }
        y += lineHeight;
    }
    pageStarts << wrapped.size();

    return printChosenPages(printer, jobName, int(pageStarts.size()) - 1, [&](QPainter &painter, int page) {
        painter.setFont(font);
        painter.setPen(Qt::black);
        qreal lineTop = first;
        for (qsizetype line = pageStarts[page]; line < pageStarts[page + 1]; ++line) {
            painter.drawText(QRectF(x, lineTop, printer.width() - 2 * x, lineHeight),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                             wrapped[line].isEmpty() ? u" "_s : wrapped[line]);
            lineTop += lineHeight;
        }
    });
}

int printImage(QPrinter &printer, const QString &jobName, const QImage &image)
{
    const QRectF room = insidePaper(printer, kImageMarginMm);
    const QSizeF size = image.deviceIndependentSize().scaled(room.size(), Qt::KeepAspectRatio);
    return printChosenPages(printer, jobName, 1, [&](QPainter &painter, int) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(QPointF(room.left() + (room.width() - size.width()) / 2, room.top()), size),
                          image);
    });
}
