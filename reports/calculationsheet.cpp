#include "reports/calculationsheet.h"

#include "assets/dialpictures.h"
#include "engine/dialdisplay.h"
#include "engine/inputcatalogue.h"
#include "reports/dialpainter.h"
#include "reports/printing.h"
#include "text/format.h"
#include "text/savefile.h"
#include "text/stringtable.h"
#include "text/texttools.h"
#include "views/inputtexts.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextLayout>
#include <algorithm>
#include <optional>

namespace {

// The sheet is laid out in the units of a screen at 96 per inch, the units its badge and dial are
// designed in; point sizes then come out as on paper.
constexpr int kSheetResolution = 96;
constexpr qreal kMargin = 54;          // about 14 mm
constexpr qreal kGap = 14;             // between sections
constexpr qreal kLargest = 1.25;       // the scale of a sheet with room to spare
constexpr qreal kSettingZoom = 1.25;   // the badge and the dial, larger than on screen
constexpr qreal kLeastRowsWidth = 0.4; // of the page's width, for the lubricator's rows beside its setting
const QColor kBrand(0x00, 0x33, 0x99);
const QColor kCaption(0x44, 0x4B, 0x55);
const QColor kRule(0xB4, 0xBC, 0xC8);

// A caption of the window may hold a line break for its two-line labels; on the sheet it reads on one.
QString oneLine(const QString &text)
{
    return expandLineBreak(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QString lengthText(double mm, double inches, const QLocale &locale)
{
    return formatNumber(mm, 0, locale) + QStringLiteral(" mm (") + formatNumber(inches, 2, locale) +
           QStringLiteral(" in)");
}

// The value after "=" of each line of the KGS 1000's badge ("tCo=1,2 min|tPa=1,0 hs"); none when the
// badge shows no setting.
std::optional<std::pair<QString, QString>> cycleAndPause(const DialDisplay &dial)
{
    const QStringList lines = dial.Text.split(QLatin1Char('|'));
    if (lines.size() < 2 || !lines[0].contains(QLatin1Char('=')) || !lines[1].contains(QLatin1Char('=')))
        return std::nullopt;
    return std::pair{textAfter(lines[0], QStringLiteral("=")), textAfter(lines[1], QStringLiteral("="))};
}

// The setting in words. The badge reads as the unit's own display does ("Feed rate:|0.30 ml/day", as in
// the window); the row beside it says a rate in the sheet's language.
QString settingText(const CalcInput &in, const DialDisplay &dial)
{
    const QStringList lines = dial.Text.split(QLatin1Char('|'));
    if (lubricatorOf(in.Lubricator).setting != SettingKind::FeedRate || lines.size() != 2)
        return lines.join(QLatin1Char(' '));
    const QString rate = lines[1].section(QLatin1Char(' '), 0, 0);
    const QString unit = in.Units == UnitSystem::Imperial ? QStringLiteral("fl oz/") : QStringLiteral("ml/");
    return formatText(translated("strSheetFeedRate"), {rate + u' ' + unit + translated("strDay")});
}

QList<SheetResult> resultsOf(const CalcInput &in, const CalcResult &r)
{
    const QString mass = massUnitLabel(in.Units);
    // Below 100 rpm the window strikes every result out; so does the sheet.
    const auto result = [&r](const char *caption, const QString &value, const QString &unit, Rgb colour) {
        return SheetResult{oneLine(translated(caption)), value, unit, {}, colour, r.LowSpeed, false};
    };
    QList<SheetResult> results;
    if (!r.ResultsHidden) {
        results << result("strTf", r.TfText, translated("strUnitTf"), r.TfColour);
        results << result("strTcorr", r.TfcorrText, translated("strUnitTcorr"), r.TfcorrColour);
        results << result("strGp", r.GpText, mass, kColourBlack);
    }
    // The feed rate, bold as in the window, with its week and month below.
    SheetResult feedRate = result("strQf", r.QfText, mass + u'/' + translated("strDay"), kColourBlack);
    feedRate.hint = r.QfHint;
    feedRate.bold = true;
    results << feedRate;
    return results;
}

// --- Drawing ---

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

void paintTitleBar(SheetFlow &flow, const CalculationSheet &sheet)
{
    const qreal pad = flow.space(10);
    const QFont small = flow.font(9);
    const qreal programWidth = std::min(flow.width() / 3, flow.naturalWidth(sheet.programTitle, small) + 1);
    const qreal titleWidth = flow.width() - programWidth - 3 * pad;
    // Measured first, so that the bar is as tall as a title that wraps.
    const QFont big = flow.font(16, true);
    const qreal titleHeight = flow.measure(sheet.title, big, titleWidth);
    const qreal bar = std::max(flow.space(40), titleHeight + 2 * flow.space(6));
    if (QPainter *painter = flow.painter())
        painter->fillRect(QRectF(flow.left(), flow.y, flow.width(), bar), kBrand);
    flow.text(sheet.title, big, flow.left() + pad, flow.y + (bar - titleHeight) / 2, titleWidth, Qt::white);
    const qreal programHeight = flow.measure(sheet.programTitle, small, programWidth);
    flow.text(sheet.programTitle, small, flow.left() + flow.width() - pad - programWidth,
              flow.y + (bar - programHeight) / 2, programWidth, Qt::white, Qt::AlignRight);
    flow.y += bar + flow.space(5);
    const QString made = sheet.dateTime + QStringLiteral("    ") + sheet.method.caption +
                         QStringLiteral(": ") + sheet.method.value;
    flow.y += flow.text(made, small, flow.left(), flow.y, flow.width(), kCaption) + flow.space(kGap);
}

// The bearing on the left, the operating data on the right.
void paintInputs(SheetFlow &flow, const CalculationSheet &sheet)
{
    const qreal gutter = flow.space(18);
    const qreal half = (flow.width() - gutter) / 2;
    const qreal right = flow.left() + half + gutter;
    qreal left = flow.heading(sheet.bearingHeading, flow.left(), flow.y, half);
    left += flow.rows(sheet.bearing, flow.left(), flow.y + left, half);
    qreal other = flow.heading(sheet.operatingHeading, right, flow.y, half);
    other += flow.rows(sheet.operating, right, flow.y + other, half);
    other += flow.space(3);
    other += flow.lines(sheet.conditions, 9.5, right, flow.y + other, half);
    flow.y += std::max(left, other) + flow.space(kGap);
}

void paintResults(SheetFlow &flow, const CalculationSheet &sheet)
{
    flow.y += flow.heading(sheet.resultsHeading, flow.left(), flow.y, flow.width());
    const qreal captionWidth = flow.width() * 0.46;
    const qreal valueWidth = flow.space(80);
    const qreal unitLeft = flow.left() + captionWidth + valueWidth + flow.space(8);
    const qreal unitWidth = flow.left() + flow.width() - unitLeft;
    for (const SheetResult &result : sheet.results) {
        QFont value = flow.font(11, result.bold);
        value.setStrikeOut(result.struckOut);
        const qreal c = flow.besideEachOther(
            result.caption, flow.font(9.5), kCaption, flow.left(), captionWidth - flow.space(6), result.value,
            value, toQColor(result.colour), flow.left() + captionWidth, valueWidth, flow.y, Qt::AlignRight);
        qreal valueAscent = 0, unitAscent = 0;
        flow.measure(result.value, value, valueWidth, &valueAscent);
        const QFont unitFont = flow.font(10);
        flow.measure(result.unit, unitFont, unitWidth, &unitAscent);
        const qreal unitTop = flow.y + std::max(0.0, valueAscent - unitAscent);
        qreal u =
            unitTop - flow.y + flow.text(result.unit, unitFont, unitLeft, unitTop, unitWidth, Qt::black);
        if (!result.hint.isEmpty()) {
            QFont hint = flow.font(9);
            hint.setStrikeOut(result.struckOut); // the week and month of a struck-out rate go with it
            u += flow.text(result.hint, hint, unitLeft, flow.y + u + flow.space(2), unitWidth, kCaption) +
                 flow.space(2);
        }
        flow.y += std::max(c, u) + flow.space(4);
    }
    flow.y += flow.space(kGap - 4);
}

bool isKgsDial(const DialDisplay &dial)
{
    return dial.Picture >= 1 && dial.Picture <= kKgsCrossedPicture;
}

bool isKesDial(const DialDisplay &dial)
{
    return dial.Picture >= kKesFirstPicture && dial.Picture <= kKesCrossedPicture;
}

QSize dialPictureSize(const DialDisplay &dial)
{
    if (!dial.PictureVisible)
        return {};
    return isKgsDial(dial) ? kKgsDialSize : isKesDial(dial) ? kKesDialSize : QSize();
}

// The badge and the dial beside it, 5 apart as in the window, in the window's pixels.
QSize settingSize(const DialDisplay &dial)
{
    const QSize badge = dial.BadgeBounds.size();
    const QSize picture = dialPictureSize(dial);
    return {badge.width() + (picture.isEmpty() ? 0 : 5 + picture.width()),
            std::max(badge.height(), picture.height())};
}

// The badge and the dial as the window draws them, side by side and ending at right; returns the height
// they take.
qreal paintSetting(SheetFlow &flow, const DialDisplay &dial, qreal right, qreal top, const QString &fontName)
{
    const QSize badge = dial.BadgeBounds.size();
    const QSize picture = dialPictureSize(dial);
    const bool kgs = isKgsDial(dial);
    const qreal s = flow.scale() * kSettingZoom;
    const qreal height = settingSize(dial).height() * s;
    QPainter *painter = flow.painter();
    if (!painter || badge.isEmpty())
        return height;
    const qreal x = right - settingSize(dial).width() * s;
    painter->save();
    painter->translate(x, top + (height - badge.height() * s) / 2);
    painter->scale(s, s);
    paintDial(*painter, dial, Qt::white, fontName);
    painter->restore();
    if (!picture.isEmpty()) {
        painter->save();
        painter->translate(x + (badge.width() + 5) * s, top + (height - picture.height() * s) / 2);
        painter->scale(s, s);
        if (kgs)
            paintKgsDial(*painter, dial.Picture - 1);
        else
            paintKesDial(*painter, dial.Picture - kKesFirstPicture);
        if (dial.Cross)
            paintDialCross(*painter, picture);
        painter->restore();
    }
    return height;
}

void paintLubricator(SheetFlow &flow, const CalculationSheet &sheet, const QString &fontName)
{
    flow.y += flow.heading(sheet.lubricatorHeading, flow.left(), flow.y, flow.width());
    const qreal settingWidth = settingSize(sheet.dial).width() * flow.scale() * kSettingZoom;
    const qreal besideWidth = flow.width() - settingWidth - flow.space(16);
    // A badge with its dial (the KES) leaves the rows too little room beside it: they go above it.
    if (besideWidth < flow.width() * kLeastRowsWidth) {
        flow.y += flow.rows(sheet.lubricator, flow.left(), flow.y, flow.width()) + flow.space(6);
        flow.y +=
            paintSetting(flow, sheet.dial, flow.left() + flow.width(), flow.y, fontName) + flow.space(kGap);
        return;
    }
    const qreal rows = flow.rows(sheet.lubricator, flow.left(), flow.y, besideWidth);
    const qreal setting = paintSetting(flow, sheet.dial, flow.left() + flow.width(), flow.y, fontName);
    flow.y += std::max(rows, setting) + flow.space(kGap);
}

void paintNotes(SheetFlow &flow, const CalculationSheet &sheet)
{
    if (sheet.notes.isEmpty())
        return;
    flow.y += flow.heading(sheet.notesHeading, flow.left(), flow.y, flow.width());
    flow.y += flow.lines(sheet.notes, 9.5, flow.left(), flow.y, flow.width()) + flow.space(kGap - 2);
}

// Two fields a row, each its caption and a line to write on.
void paintPointFields(SheetFlow &flow, const CalculationSheet &sheet)
{
    flow.y += flow.heading(sheet.pointHeading, flow.left(), flow.y, flow.width());
    const qreal gutter = flow.space(18);
    const qreal half = (flow.width() - gutter) / 2;
    for (qsizetype i = 0; i < sheet.pointFields.size(); i += 2) {
        qreal rowHeight = 0;
        for (qsizetype j = i; j < std::min(i + 2, sheet.pointFields.size()); ++j) {
            const qreal x = flow.left() + (j - i) * (half + gutter);
            const qreal caption = flow.text(sheet.pointFields[j], flow.font(9), x, flow.y, half, kCaption);
            qreal line = caption + flow.space(22);
            if (j < sheet.pointValues.size() && !sheet.pointValues[j].isEmpty()) {
                const QFont font = flow.font(11);
                const qreal value = flow.measure(sheet.pointValues[j], font, half);
                line = std::max(line, caption + value + flow.space(4));
                flow.text(sheet.pointValues[j], font, x, flow.y + line - value - flow.space(1), half,
                          Qt::black);
            }
            flow.rule(x, flow.y + line, half, kRule, std::max(0.75, flow.space(1)));
            rowHeight = std::max(rowHeight, line + flow.space(6));
        }
        flow.y += rowHeight;
    }
}

qreal paintSheet(SheetFlow &flow, const CalculationSheet &sheet, const QString &fontName)
{
    paintTitleBar(flow, sheet);
    paintInputs(flow, sheet);
    paintResults(flow, sheet);
    paintLubricator(flow, sheet, fontName);
    paintNotes(flow, sheet);
    paintPointFields(flow, sheet);
    return flow.y;
}

bool countryUsesLetter(QLocale::Territory territory)
{
    static constexpr QLocale::Territory kLetter[] = {
        QLocale::UnitedStates, QLocale::Canada,    QLocale::Mexico,    QLocale::Philippines,
        QLocale::Chile,        QLocale::Colombia,  QLocale::Venezuela, QLocale::PuertoRico,
        QLocale::Guatemala,    QLocale::CostaRica, QLocale::Panama,    QLocale::DominicanRepublic,
        QLocale::ElSalvador,   QLocale::Nicaragua, QLocale::Bolivia,   QLocale::Belize};
    return std::find(std::begin(kLetter), std::end(kLetter), territory) != std::end(kLetter);
}

void preparePage(QPagedPaintDevice &device, QPageSize::PageSizeId pageSize)
{
    device.setPageLayout(QPageLayout(QPageSize(pageSize), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
}

} // namespace

CalculationSheet buildCalculationSheet(const CalcInput &in, const CalcResult &r, const SheetContext &context)
{
    const QLocale &locale = context.locale;
    CalculationSheet sheet;
    sheet.title = translated("strSheetTitle");
    sheet.programTitle = context.programTitle;
    sheet.dateTime = locale.toString(context.made, QLocale::ShortFormat);
    sheet.method = {translated("strSheetMethod"), in.Method == CalcMethod::V2
                                                      ? QStringLiteral("v2")
                                                      : translated("strSheetMethodStandard")};

    sheet.bearingHeading = translated("strSheetBearing");
    if (!context.designation.isEmpty())
        sheet.bearing << SheetRow{translated("strSheetDesignation"), context.designation};
    sheet.bearing << SheetRow{QStringLiteral("d"), lengthText(in.Bore_mm, r.Bore_in, locale)}
                  << SheetRow{QStringLiteral("D"), lengthText(in.D_mm, r.D_in, locale)}
                  << SheetRow{QStringLiteral("B"), lengthText(in.B_mm, r.B_in, locale)}
                  << SheetRow{translated("strBrgType"), itemOf(bearingTypeItems(in.Method), in.Type)}
                  << SheetRow{translated("strGrease"),
                              itemOf(greaseItems(translated("strUnspecified")), in.Grease)};

    sheet.operatingHeading = translated("strOpCond");
    sheet.operating << SheetRow{translated("strSpeed"),
                                formatNumber(qint64{in.Speed}) + QStringLiteral(" rpm")}
                    << SheetRow{translated("strOpHrs"),
                                formatNumber(in.OpHours, 0, locale) + u' ' + translated("strOpHrsUnit")}
                    << SheetRow{translated("strBrgOpTemp"), bearingTemperatureText(in)};
    sheet.conditions = conditionLines(in);

    sheet.resultsHeading = translated("strResults");
    sheet.results = resultsOf(in, r);

    sheet.lubricatorHeading = translated("strLubricator");
    sheet.lubricator << SheetRow{translated("strSheetModel"), modelName(in.Lubricator)}
                     << SheetRow{translated("strSetting"), settingText(in, r.Dial)};
    if (!lubricatorOf(in.Lubricator).powerSources.empty()) {
        sheet.lubricator << SheetRow{translated("strPowerSource"), powerSourceText(in)}
                         << SheetRow{translated("strOutlets"), outletsText(in)};
        if (const auto times = cycleAndPause(r.Dial))
            sheet.lubricator << SheetRow{translated("strSheetCycle"), times->first}
                             << SheetRow{translated("strSheetPause"), times->second};
    }
    sheet.dial = r.Dial;

    sheet.notesHeading = translated("strSheetNotes");
    for (const QString &note : r.Notes) {
        if (!note.trimmed().isEmpty())
            sheet.notes << note;
    }
    sheet.pointHeading = translated("strSheetPoint");
    sheet.pointFields = {translated("strSheetTag"), translated("strSheetLocation"),
                         translated("strSheetDateSet"), translated("strSheetNextChange")};
    sheet.pointValues = {context.tag, {}, {}, {}};
    sheet.footer = printFooterText(context.programTitle);
    return sheet;
}

QPageSize::PageSizeId sheetPageSize(const QLocale &locale)
{
    return countryUsesLetter(locale.territory()) ? QPageSize::Letter : QPageSize::A4;
}

QLocale paperLocale()
{
    for (const char *variable : {"LC_ALL", "LC_PAPER", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (value.isEmpty())
            continue;
        // "de_DE.UTF-8@euro": the language and the territory are what a QLocale reads.
        const QString name = value.section(u'.', 0, 0).section(u'@', 0, 0);
        return name == QLatin1String("C") || name == QLatin1String("POSIX") ? QLocale::c() : QLocale(name);
    }
    return QLocale::system();
}

qreal paintCalculationSheet(QPainter &painter, const QSizeF &page, const CalculationSheet &sheet,
                            const QString &fontName)
{
    const qreal width = page.width() - 2 * kMargin;
    QPaintDevice *device = painter.device();
    const QFont footerFont = [&] {
        QFont font(fontName);
        font.setPointSizeF(7.5);
        return font;
    }();
    const qreal footerHeight =
        SheetFlow(nullptr, device, fontName, 1, 0, 0).measure(sheet.footer, footerFont, width);
    const qreal room = page.height() - 2 * kMargin - footerHeight - kGap;

    // Drawn a little larger than the window's sizes for reading at the machine, and smaller as a whole
    // where that does not fit; text wraps less when smaller, so each step measures again.
    qreal scale = kLargest;
    for (int attempt = 0; attempt < 12; ++attempt) {
        SheetFlow measure(nullptr, device, fontName, scale, kMargin, width);
        const qreal height = paintSheet(measure, sheet, fontName);
        if (height <= room)
            break;
        scale *= std::max(0.5, std::min(0.97, room / height));
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    SheetFlow flow(&painter, device, fontName, scale, kMargin, width);
    flow.y = kMargin;
    paintSheet(flow, sheet, fontName);
    flow.rule(kMargin, page.height() - kMargin - footerHeight - 4, width, kRule, 0.75);
    flow.text(sheet.footer, footerFont, kMargin, page.height() - kMargin - footerHeight, width, kCaption);
    painter.restore();
    return scale;
}

namespace {

// The page in the sheet's units: the device's page at 96 per inch.
QSizeF pageInSheetUnits(const QPagedPaintDevice &device)
{
    return device.pageLayout().fullRectPixels(kSheetResolution).size();
}

} // namespace

void writeCalculationSheet(const QString &path, const CalculationSheet &sheet, const QString &fontName,
                           QPageSize::PageSizeId pageSize)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(kSheetResolution);
        writer.setTitle(sheet.title);
        writer.setCreator(sheet.programTitle);
        preparePage(writer, pageSize);
        QPainter painter;
        if (!painter.begin(&writer))
            throw FileWriteError(path);
        paintCalculationSheet(painter, pageInSheetUnits(writer), sheet, fontName);
        painter.end();
    }
    saveFileAllOrNothing(path, bytes);
}

void printCalculationSheet(QPrinter &printer, const CalculationSheet &sheet, const QString &fontName)
{
    printer.setResolution(kSheetResolution);
    printer.setDocName(sheet.title);
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        throw PrintError(translate(QStringLiteral("strErrDuringPrinting")));
    paintCalculationSheet(painter, pageInSheetUnits(printer), sheet, fontName);
    painter.end();
}

QString tagFileName(const QString &tag, qsizetype mostBytes)
{
    constexpr qsizetype kMostNameLength = 100;
    static const QString kReserved = QStringLiteral("/\\:*?\"<>|");
    QString name;
    for (const QChar c : tag.trimmed())
        name += c.category() == QChar::Other_Control || kReserved.contains(c) ? u'_' : c;
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    name = name.left(kMostNameLength);
    while (name.toUtf8().size() > mostBytes)
        name.chop(name.size() >= 2 && name.back().isLowSurrogate() ? 2 : 1);
    return name.trimmed();
}

QString sheetFileName(const CalcInput &in, const QString &designation, const QString &tag)
{
    QString base = designation.trimmed();
    if (base.isEmpty())
        base = QStringLiteral("%1x%2x%3")
                   .arg(qRound64(in.Bore_mm))
                   .arg(qRound64(in.D_mm))
                   .arg(qRound64(in.B_mm));
    QString model = modelName(in.Lubricator);
    model.remove(u' ');
    QString name = base + u'-' + model;
    // Characters that some file system or shell treats as its own.
    static const QString kUnsafe = QStringLiteral("/\\:*?\"<>|");
    for (QChar &c : name) {
        if (kUnsafe.contains(c) || c.unicode() < 0x20)
            c = u'_';
    }
    // The tag leaves room for the rest within the 255 bytes of a name.
    constexpr qsizetype kMostTagBytes = 150;
    if (const QString tagName = tagFileName(tag, kMostTagBytes); !tagName.isEmpty())
        name = tagName + u'-' + name;
    return name + QStringLiteral(".pdf");
}
