#include "reports/roundsheets.h"

#include "register/round.h"
#include "reports/printing.h"
#include "reports/qrcode.h"
#include "reports/sheetflow.h"
#include "text/csv.h"
#include "text/format.h"
#include "text/savefile.h"
#include "text/stringtable.h"
#include "views/inputtexts.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <algorithm>
#include <functional>

using namespace sheetdrawing;

namespace {

// The units of the calculation sheet, so that its helpers and point sizes apply unchanged.
constexpr int kResolution = 96;
constexpr qreal kMargin = 54;

QString dateText(QDate date)
{
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

void preparePage(QPagedPaintDevice &device, QPageSize::PageSizeId pageSize)
{
    device.setPageLayout(QPageLayout(QPageSize(pageSize), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
}

QSizeF pageInUnits(const QPagedPaintDevice &device)
{
    return device.pageLayout().fullRectPixels(kResolution).size();
}

// Paints pages on a PDF held in memory and writes it all or nothing.
int writePdf(const QString &path, const QString &title, const QString &creator,
             QPageSize::PageSizeId pageSize, const std::function<int(QPainter &, QPagedPaintDevice &)> &paint,
             int resolution = kResolution)
{
    QByteArray bytes;
    int pages = 0;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(resolution);
        writer.setTitle(title);
        writer.setCreator(creator);
        preparePage(writer, pageSize);
        QPainter painter;
        if (!painter.begin(&writer))
            throw FileWriteError(path);
        pages = paint(painter, writer);
        painter.end();
    }
    saveFileAllOrNothing(path, bytes);
    return pages;
}

int printPages(QPrinter &printer, const QString &title, QPageSize::PageSizeId pageSize,
               const std::function<int(QPainter &, QPagedPaintDevice &)> &paint, int resolution = kResolution)
{
    printer.setResolution(resolution);
    printer.setDocName(title);
    printer.setFullPage(true);
    preparePage(printer, pageSize);
    QPainter painter;
    if (!painter.begin(&printer))
        throw PrintError(translate(QStringLiteral("strErrDuringPrinting")));
    const int pages = paint(painter, printer);
    painter.end();
    return pages;
}

// --- Labels ---

// Labels are drawn finer than the sheet: a font's size is whole device pixels, and at 96 a pixel is three
// quarters of a point, a step too coarse for lines fitted to a label of an inch.
constexpr int kLabelResolution = 1200;

// A label's lines are as large as they all fit, up to 9 points (a label is read from an arm's length),
// each wrapped where it is too wide, as the route list's cells are: the setting a fitter sets the unit
// from is read whole.
constexpr qreal kLabelMostPoints = 9;
constexpr qreal kLabelReadablePoints = 6;
constexpr qreal kLabelLeastPoints = 4;
// The modules of the smallest code, for a label whose tag has none.
constexpr int kLeastQrModules = 21;

void paintLabel(QPainter &painter, const QRectF &labelMm, const RoundPoint &point, const QString &fontName)
{
    // In the device's units, should a printer have taken another resolution than the one asked for.
    const qreal unitsPerMm = painter.device()->logicalDpiX() / 25.4;
    const std::optional<QrCode> code = QrCode::encode(point.tag);
    const QRectF squareMm = labelCodeSquare(labelMm, code ? code->size() : kLeastQrModules);
    const QRectF square(squareMm.topLeft() * unitsPerMm, squareMm.size() * unitsPerMm);
    if (code)
        paintQrCode(painter, square, *code);

    // Beside the code's quiet zone, which keeps the text off its modules.
    const qreal margin = kLabelMarginMm * unitsPerMm;
    const QRectF label(labelMm.topLeft() * unitsPerMm, labelMm.size() * unitsPerMm);
    const QRectF text(square.right(), label.top() + margin, label.right() - margin - square.right(),
                      label.height() - 2 * margin);
    // A number keeps its unit on its line ("tPa=14.8 hs"), however the setting wraps.
    static const QRegularExpression numberBeforeUnit(QStringLiteral("(\\d) (?=[^\\s\\d])"));
    QString what = point.what;
    what.replace(numberBeforeUnit, QStringLiteral("\\1\u00A0"));
    const QStringList lines{point.tag, point.machine, what,
                            translated("strRegSetOn") + QStringLiteral(": ") + dateText(point.setDate),
                            translated("strRegDue") + QStringLiteral(": ") + dateText(point.dueDate)};
    const SheetFlow flow(&painter, painter.device(), fontName, 1, text.left(), text.width());
    const auto heightOf = [&](const QStringList &shown, qreal points) {
        qreal height = 0;
        for (qsizetype i = 0; i < shown.size(); ++i) {
            if (!shown[i].isEmpty())
                height += flow.measure(shown[i], flow.font(points, i == 0), text.width());
        }
        return height;
    };
    // The largest size all lines fit in. Where that would be too small to read, a tag or machine of a
    // paragraph's length keeps one line rather than shrinking the setting and the dates with it: the
    // tag is whole in the code.
    const auto shortened = [&](qreal points) {
        QStringList shown = lines;
        for (const qsizetype i : {0, 1})
            shown[i] = QFontMetricsF(flow.font(points, i == 0), painter.device())
                           .elidedText(lines[i], Qt::ElideRight, text.width());
        return shown;
    };
    QStringList shown = lines;
    qreal points = kLabelMostPoints;
    for (; points > kLabelLeastPoints; points -= 0.25) {
        if (heightOf(lines, points) <= text.height())
            break;
        if (points <= kLabelReadablePoints && heightOf(shortened(points), points) <= text.height()) {
            shown = shortened(points);
            break;
        }
    }
    if (heightOf(shown, points) > text.height())
        shown = shortened(points);
    qreal y = text.top() + std::max(0.0, (text.height() - heightOf(shown, points)) / 2);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (!shown[i].isEmpty())
            y += flow.text(shown[i], flow.font(points, i == 0), text.left(), y, text.width(), Qt::black);
    }
}

int paintLabels(QPainter &painter, QPagedPaintDevice &device, const QList<RoundPoint> &points,
                const LabelGrid &grid, const QString &fontName)
{
    const int perPage = grid.columns * grid.rows;
    const int pages = std::max<int>(1, static_cast<int>((points.size() + perPage - 1) / perPage));
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (int page = 0; page < pages; ++page) {
        if (page > 0 && !device.newPage())
            throw PrintError(translate(QStringLiteral("strErrDuringPrinting")));
        for (int i = 0; i < perPage; ++i) {
            const qsizetype n = qsizetype{page} * perPage + i;
            if (n >= points.size())
                break;
            paintLabel(painter, labelRect(grid, i), points[n], fontName);
        }
    }
    return pages;
}

// --- The route list ---

QString noValue(const RoundPoint &, QDate)
{
    return QString();
}

// The area is no column on paper: each area starts a page under its name. Done, Who and When are left
// for the round to fill in. The tick box's column is as wide as its heading's longest word ("Erledigt")
// takes in bold on Letter, the narrower paper; room to sign and date by hand is given up for it.
constexpr RouteColumn kRouteColumns[] = {
    {"Area", "strRegArea", 0, true, RouteCell::Text, [](const RoundPoint &p, QDate) { return p.area; }},
    {"Tag", "strRegTag", 0.14, true, RouteCell::Tag, [](const RoundPoint &p, QDate) { return p.tag; }},
    {"Machine", "strRegMachine", 0.19, true, RouteCell::Text,
     [](const RoundPoint &p, QDate) { return p.machine; }},
    {"Task", "strRoundTask", 0.25, true, RouteCell::Text, [](const RoundPoint &p, QDate) { return p.task; }},
    {"Due", "strRegDue", 0.13, true, RouteCell::Due,
     [](const RoundPoint &p, QDate) { return dateText(p.dueDate); }},
    {"Overdue", nullptr, 0, false, RouteCell::Text,
     [](const RoundPoint &p, QDate today) {
         return isOverdue(p, today) ? QStringLiteral("1") : QStringLiteral("0");
     }},
    {"Done", "strRoundDone", 0.09, false, RouteCell::TickBox, noValue},
    {"Who", "strRoundWho", 0.10, false, RouteCell::Text, noValue},
    {"When", "strRoundWhen", 0.10, false, RouteCell::Text, noValue},
};

constexpr qreal printedShares()
{
    qreal shares = 0;
    for (const RouteColumn &column : kRouteColumns)
        shares += column.paperShare;
    return shares;
}
static_assert(printedShares() > 0.999 && printedShares() < 1.001,
              "the printed columns fill the table's width: a new one takes its share from the others");

constexpr bool headedWhereShown()
{
    for (const RouteColumn &column : kRouteColumns) {
        if ((column.paperShare > 0 || column.onScreen) && column.headingKey == nullptr)
            return false;
    }
    return true;
}
static_assert(headedWhereShown(), "a column on paper or on screen has a heading");

constexpr qreal kRowPadding = 4;
constexpr qreal kLeastRowHeight = 30; // room to write a name by hand
constexpr qreal kTickBox = 13;

class RoutePainter
{
public:
    RoutePainter(QPainter &painter, QPagedPaintDevice &device, const RouteList &route,
                 const QString &fontName)
        : m_painter(painter), m_device(device), m_route(route), m_fontName(fontName),
          m_columns(routeColumns(RouteForm::Paper)), m_page(pageInUnits(device)),
          m_width(m_page.width() - 2 * kMargin)
    {}

    // Lays the pages out; with draw false it only counts them.
    int run(bool draw, int total)
    {
        m_draw = draw;
        m_total = total;
        m_pages = 0;
        if (m_route.points.isEmpty()) {
            startPage(QString());
            return m_pages;
        }
        QString area;
        for (qsizetype i = 0; i < m_route.points.size(); ++i) {
            const RoundPoint &point = m_route.points[i];
            if (i == 0 || point.area != area) {
                area = point.area;
                startPage(area);
            }
            const qreal height = rowHeight(point);
            if (m_y + height > bottom() && !m_rowsOnPage.isEmpty())
                startPage(area);
            paintRow(point, height);
        }
        return m_pages;
    }

private:
    SheetFlow flow() const
    {
        return SheetFlow(m_draw ? &m_painter : nullptr, &m_device, m_fontName, 1, kMargin, m_width);
    }

    qreal footerHeight() const
    {
        return flow().measure(printFooterText(m_route.programTitle), footerFont(), m_width);
    }
    QFont footerFont() const
    {
        QFont font = flow().font(7.5);
        return font;
    }
    qreal bottom() const { return m_page.height() - kMargin - footerHeight() - 8; }

    qreal columnLeft(qsizetype column) const
    {
        qreal x = kMargin;
        for (qsizetype c = 0; c < column; ++c)
            x += m_columns[c].paperShare * m_width;
        return x;
    }
    qreal columnWidth(qsizetype column) const { return m_columns[column].paperShare * m_width; }

    bool marksOverdue(qsizetype column, const RoundPoint &point) const
    {
        return m_columns[column].cell == RouteCell::Due && isOverdue(point, m_route.today);
    }
    QFont cellFont(const SheetFlow &f, qsizetype column) const
    {
        return f.font(9, m_columns[column].cell == RouteCell::Tag);
    }

    QStringList cells(const RoundPoint &point) const
    {
        QStringList texts;
        for (qsizetype c = 0; c < m_columns.size(); ++c) {
            texts << m_columns[c].value(point, m_route.today);
            // An overdue point says so on a line of its own under its date.
            if (marksOverdue(c, point))
                texts.last() += QChar(QChar::LineSeparator) + translated("strRegOverdue");
        }
        return texts;
    }

    qreal rowHeight(const RoundPoint &point) const
    {
        const SheetFlow f = flow();
        const QStringList texts = cells(point);
        qreal height = kLeastRowHeight;
        for (qsizetype c = 0; c < texts.size(); ++c)
            height = std::max(height, f.measure(texts[c], cellFont(f, c), columnWidth(c) - 2 * kRowPadding) +
                                          2 * kRowPadding);
        return height;
    }

    void startPage(const QString &area)
    {
        if (m_pages > 0 && m_draw && !m_device.newPage())
            throw PrintError(translate(QStringLiteral("strErrDuringPrinting")));
        ++m_pages;
        m_rowsOnPage.clear();
        const SheetFlow f = flow();
        qreal y = kMargin;
        y += f.text(filledText("strRoundTitle", {dateText(m_route.today.addDays(m_route.days))}),
                    f.font(14, true), kMargin, y, m_width, kBrand);
        y += f.space(4);
        if (!m_route.points.isEmpty())
            y += f.heading(translated("strRegArea") + QStringLiteral(": ") + area, kMargin, y, m_width);
        // The heading row.
        qreal heading = 0;
        for (qsizetype c = 0; c < m_columns.size(); ++c)
            heading = std::max(heading, f.measure(translated(m_columns[c].headingKey), f.font(8.5, true),
                                                  columnWidth(c) - 2 * kRowPadding));
        for (qsizetype c = 0; c < m_columns.size(); ++c)
            f.text(translated(m_columns[c].headingKey), f.font(8.5, true), columnLeft(c) + kRowPadding,
                   y + kRowPadding, columnWidth(c) - 2 * kRowPadding, kCaption);
        y += heading + 2 * kRowPadding;
        f.rule(kMargin, y, m_width, kBrand, 1);
        m_y = y + 1;
        // The footer: the program, and the page among the pages.
        const qreal footerTop = m_page.height() - kMargin - footerHeight();
        f.rule(kMargin, footerTop - 4, m_width, kRule, 0.75);
        f.text(printFooterText(m_route.programTitle), footerFont(), kMargin, footerTop, m_width, kCaption);
        if (m_total > 0)
            f.text(QStringLiteral("%1 / %2").arg(m_pages).arg(m_total), footerFont(), kMargin, footerTop,
                   m_width, kCaption, Qt::AlignRight);
    }

    void paintRow(const RoundPoint &point, qreal height)
    {
        m_rowsOnPage.append(point.tag);
        const SheetFlow f = flow();
        const QStringList texts = cells(point);
        for (qsizetype c = 0; c < texts.size(); ++c)
            f.text(texts[c], cellFont(f, c), columnLeft(c) + kRowPadding, m_y + kRowPadding,
                   columnWidth(c) - 2 * kRowPadding, marksOverdue(c, point) ? Qt::red : Qt::black);
        for (qsizetype c = 0; m_draw && c < m_columns.size(); ++c) {
            if (m_columns[c].cell != RouteCell::TickBox)
                continue;
            m_painter.save();
            m_painter.setPen(QPen(Qt::black, 1));
            m_painter.setBrush(Qt::NoBrush);
            m_painter.drawRect(QRectF(columnLeft(c) + (columnWidth(c) - kTickBox) / 2, m_y + kRowPadding,
                                      kTickBox, kTickBox));
            m_painter.restore();
        }
        m_y += height;
        f.rule(kMargin, m_y, m_width, kRule, 0.75);
        m_y += 1;
    }

    QPainter &m_painter;
    QPagedPaintDevice &m_device;
    const RouteList &m_route;
    QString m_fontName;
    QList<RouteColumn> m_columns;
    QSizeF m_page;
    qreal m_width;
    bool m_draw = false;
    int m_total = 0;
    int m_pages = 0;
    qreal m_y = 0;
    QStringList m_rowsOnPage;
};

int paintRouteList(QPainter &painter, QPagedPaintDevice &device, const RouteList &route,
                   const QString &fontName)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    RoutePainter pages(painter, device, route, fontName);
    return pages.run(true, pages.run(false, 0));
}

QString routeTitle(const RouteList &route)
{
    return filledText("strRoundTitle", {dateText(route.today.addDays(route.days))});
}

} // namespace

QString lubricatorWhat(LubricatorModel model, const QString &setting)
{
    return filledText("strRoundSet", {modelName(model), setting});
}

QString lubricatorTask(LubricatorModel model, const QString &setting)
{
    return filledText("strRoundReplace", {modelName(model), setting});
}

// The first of greaseItems().
constexpr int kUnspecifiedGrease = 0;

QString gunWhat(int shots, int grease)
{
    const QString greaseName = itemOf(roundGreaseNames(), grease);
    if (shots <= 0)
        return greaseName;
    // A grease not given is not named: "12 shots" rather than "12 shots Unspecified".
    if (grease == kUnspecifiedGrease)
        return filledText(shots == 1 ? "strRoundShotsOneAlone" : "strRoundShotsAlone", {shots});
    return filledText(shots == 1 ? "strRoundShotsOne" : "strRoundShots", {shots, greaseName});
}

QStringList roundGreaseNames()
{
    return greaseItems(translated("strUnspecified"));
}

RoundPoint roundPoint(const QString &tag, const QString &area, const QString &machine, LubricatorModel model,
                      const QString &setting, std::optional<int> gunShots, int grease, QDate setDate,
                      QDate dueDate)
{
    const QString what = gunShots ? gunWhat(*gunShots, grease) : lubricatorWhat(model, setting);
    const QString task = gunShots ? what : lubricatorTask(model, setting);
    return {tag, area, machine, what, task, setDate, dueDate};
}

RoundPoint roundPointOf(const LubricationPoint &p)
{
    return roundPoint(p.tag, p.area, p.machine, p.input.Lubricator, p.setting,
                      isGunPoint(p) ? std::optional<int>(p.shots) : std::nullopt, p.input.Grease, p.setDate,
                      p.dueDate);
}

RouteList routeListOf(const QList<LubricationPoint> &points, QDate today, int days,
                      const QString &programTitle)
{
    RouteList list{today, days, {}, programTitle};
    for (const qsizetype i : routePoints(points, today, days))
        list.points << roundPointOf(points[i]);
    return list;
}

LabelGrid labelGrid(LabelFormat format)
{
    switch (format) {
    case LabelFormat::A4:
        // 3 x 70 mm fill the width; 8 x 37 mm leave half a millimetre above and below.
        return {QPageSize::A4, 3, 8, 70, 37, 0, 0.5, 70, 37};
    case LabelFormat::Letter:
        // 2.625 x 1 in with 1/8 in between the columns, 3/16 in at the sides and half an inch at the top.
        return {QPageSize::Letter, 3, 10, 66.675, 25.4, 4.7625, 12.7, 69.85, 25.4};
    }
    return labelGrid(LabelFormat::A4);
}

QRectF labelCodeSquare(const QRectF &labelMm, int modules)
{
    const int total = modules + 2 * kQrQuietModules;
    const qreal module =
        std::min(labelMm.height() / total, (labelMm.height() - 2 * kLabelMarginMm) / modules);
    const qreal side = module * total;
    const qreal inset = std::max(0.0, kLabelMarginMm - kQrQuietModules * module);
    return QRectF(labelMm.left() + inset, labelMm.center().y() - side / 2, side, side);
}

QRectF labelRect(const LabelGrid &grid, int index)
{
    const int column = index % grid.columns;
    const int row = index / grid.columns;
    return QRectF(grid.left + column * grid.pitchX, grid.top + row * grid.pitchY, grid.width, grid.height);
}

int writeLabels(const QString &path, const QList<RoundPoint> &points, LabelFormat format,
                const QString &fontName, const QString &programTitle)
{
    const LabelGrid grid = labelGrid(format);
    return writePdf(
        path, translated("strRoundLabels"), programTitle, grid.paper,
        [&](QPainter &painter, QPagedPaintDevice &device) {
            return paintLabels(painter, device, points, grid, fontName);
        },
        kLabelResolution);
}

int printLabels(QPrinter &printer, const QList<RoundPoint> &points, LabelFormat format,
                const QString &fontName)
{
    const LabelGrid grid = labelGrid(format);
    return printPages(
        printer, translated("strRoundLabels"), grid.paper,
        [&](QPainter &painter, QPagedPaintDevice &device) {
            return paintLabels(painter, device, points, grid, fontName);
        },
        kLabelResolution);
}

int writeRouteList(const QString &path, const RouteList &route, const QString &fontName,
                   QPageSize::PageSizeId pageSize)
{
    return writePdf(path, routeTitle(route), route.programTitle, pageSize,
                    [&](QPainter &painter, QPagedPaintDevice &device) {
                        return paintRouteList(painter, device, route, fontName);
                    });
}

int printRouteList(QPrinter &printer, const RouteList &route, const QString &fontName)
{
    return printPages(printer, routeTitle(route), printer.pageLayout().pageSize().id(),
                      [&](QPainter &painter, QPagedPaintDevice &device) {
                          return paintRouteList(painter, device, route, fontName);
                      });
}

QString routeListCsv(const RouteList &route)
{
    const QList<RouteColumn> columns = routeColumns(RouteForm::Csv);
    QStringList header;
    for (const RouteColumn &column : columns)
        header << QLatin1StringView(column.csvName);
    QString csv = csvLine(header);
    for (const RoundPoint &point : route.points) {
        QStringList row;
        for (const RouteColumn &column : columns)
            row << column.value(point, route.today);
        csv += csvLine(row);
    }
    return csv;
}

bool isOverdue(const RoundPoint &point, QDate today)
{
    return point.dueDate < today;
}

QList<RouteColumn> routeColumns(RouteForm form)
{
    QList<RouteColumn> columns;
    for (const RouteColumn &column : kRouteColumns) {
        switch (form) {
        case RouteForm::Csv:
            columns << column;
            break;
        case RouteForm::Paper:
            if (column.paperShare > 0)
                columns << column;
            break;
        case RouteForm::Screen:
            if (column.onScreen)
                columns << column;
            break;
        }
    }
    return columns;
}
