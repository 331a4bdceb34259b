#include "reports/greasechart.h"

#include "text/languages.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

struct GreaseColumn
{
    const char16_t *name;
    const char16_t *headerColour;
    const char16_t *headerTextColour;
    const char16_t *bodyColour;
    const char16_t *rangePattern; // temperature, speed, load; "%s" stands for the range word
    const char16_t *ratings;
};

constexpr std::array<GreaseColumn, 6> kGreases{{
    {u"NATURA 2", u"008000", u"FFFFFF", u"BFDFBF", u"L %s M,L %s M,M %s H", u"o,-,+,+,+,-,o,o"},
    {u"PURA 2", u"FFFFFF", u"0066CC", u"FFFFFF", u"M,M,L %s M", u"o,-,-,-,-,-,o,+"},
    {u"ROBUX 2", u"AEB4B7", u"0066CC", u"EBECED", u"M,VL,H %s VH", u"o,-,+,+,+,-,-,+"},
    {u"VARO 2", u"00CDC4", u"FFFFFF", u"CCF5F3", u"M %s H,L %s M,L %s H", u"o,o,o,o,+,-,o,+"},
    {u"FORTA 2", u"D28700", u"FFFFFF", u"F4E1BF", u"M %s H,VL %s M,H %s VH", u"o,+,+,+,+,-,-,+"},
    {u"TEMPA 2", u"990000", u"FFFFFF", u"E5BFBF", u"M %s H,M %s H,L %s M", u"+,-,-,+,o,+,o,+"},
}};

const GreaseColumn &greaseColumn(int column)
{
    return kGreases.at(static_cast<std::size_t>(column - 1));
}

QString cellOpening(const QString &colour, int widthPercent)
{
    return u"<td align=\"center\" bgcolor=\"#"_s + colour + u"\" width=\""_s + QString::number(widthPercent) +
           u"%\">"_s;
}

const QString kMarkSpan = u"<span style=\"font-weight:normal; font-size:18px\">"_s;
const QString kHeadingSpan = u"<span style=\"font-weight:bold; font-size:14px\">"_s;

QString markCell(const QString &content)
{
    if (content == u"+" || content == u"-" || content == u"o")
        return kMarkSpan + content + u"</span>"_s;
    return content;
}

} // namespace

QString rangeWord(LanguageId language)
{
    return QString::fromUtf16(interfaceLanguage(language).rangeWord);
}

GreaseChart::GreaseChart()
{
    bool ok = false;
    const int count = translate(u"strSelChartHeadCount"_s).toInt(&ok);
    if (ok)
        rowCount = std::min(count, kMaxChartRows);
}

QString GreaseChart::rowHeading(int row)
{
    return translate(u"strSelChartHead_%1"_s.arg(row, 2, 10, QLatin1Char('0')));
}

QString GreaseChart::greaseName(int column)
{
    return QString::fromUtf16(greaseColumn(column).name);
}

QString GreaseChart::greaseKey(int column)
{
    return greaseName(column).remove(u' ');
}

QString GreaseChart::headerColour(int column)
{
    return QString::fromUtf16(greaseColumn(column).headerColour);
}

QString GreaseChart::headerTextColour(int column)
{
    return QString::fromUtf16(greaseColumn(column).headerTextColour);
}

QString GreaseChart::bodyColour(int column)
{
    return QString::fromUtf16(greaseColumn(column).bodyColour);
}

QString GreaseChart::ratings(int column)
{
    return QString::fromUtf16(greaseColumn(column).ratings);
}

QString GreaseChart::rangeText(int column, LanguageId language)
{
    return QString::fromUtf16(greaseColumn(column).rangePattern).replace(u"%s"_s, rangeWord(language));
}

QString GreaseChart::greaseText(int column, LanguageId language)
{
    return translate(u"strGrease_"_s + greaseKey(column), language);
}

QString GreaseChart::greaseRecord(int column, LanguageId language)
{
    return greaseName(column) + u',' + rangeText(column, language) + u',' + ratings(column) + u',' +
           greaseText(column, language);
}

QString GreaseChart::cell(LanguageId language, int column, int row)
{
    const QStringList fields = greaseRecord(column, language).split(u',');
    const qsizetype index = std::max(row, 1) - 1;
    return index < fields.size() ? fields.at(index) : QString();
}

void GreaseChart::writeHtml(LanguageId language, const QString &fontName, QStringList &lines) const
{
    lines << u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">"_s << u"<html>"_s
          << u"<head>"_s << u"<title>Selection Chart</title>"_s
          << u"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"/>"_s << u"</head>"_s
          << u"<body>"_s;
    lines << u"<font face=\""_s + fontName + u"\" size=\"-1\">"_s;
    lines << u"<font size=\"+2\" color=\"red\">"_s << translate(u"strSelectionChartTitle"_s) << u"</font>"_s
          << u"<br>"_s;
    lines << u"<table border=\"1\" width=\"100%\" cellpadding=\"0\" cellspacing=\"0\">"_s;

    const int width = 100 / (colCount + 1);
    for (int row = 1; row <= rowCount; ++row) {
        const bool header = row == 1;
        lines << u"<tr>"_s;
        const QString heading = rowHeading(row);
        lines << cellOpening(header ? u"C0C0C0"_s : u"FFFFFF"_s, width) +
                     (header ? kHeadingSpan + heading + u"</span>"_s : heading) + u"</td>"_s;
        for (int column = 1; column <= colCount; ++column) {
            const QString content = cell(language, column, row);
            if (header)
                lines << cellOpening(headerColour(column), width) +
                             u"<span style=\"font-weight:bold; font-size:14px; color:#"_s +
                             headerTextColour(column) + u"\">"_s + content + u"</span></td>"_s;
            else
                lines << cellOpening(bodyColour(column), width) + markCell(content) + u"</td>"_s;
        }
        lines << u"</tr>"_s;
    }
    lines << u"</table>"_s << u"<br>"_s;

    lines << u"<table border=\"0\" width=\"100%\" cellpadding=\"0\" cellspacing=\"0\">"_s << u"<tr>"_s;
    const std::array<std::pair<QString, QString>, 3> legend{
        {{u"+"_s, u"strRecommended"_s}, {u"o"_s, u"strSuitable"_s}, {u"-"_s, u"strNotSuitable"_s}}};
    for (const auto &[mark, key] : legend)
        lines << u"<td align=\"center\"> "_s + markCell(mark) + u' ' + translate(key) + u"</td>"_s;
    lines << u"</tr>"_s << u"</table>"_s;
    lines << u"</font>"_s << u"</body>"_s << u"</html>"_s;
}

QStringList selChartMemoLines()
{
    const QString separator = u" "_s;
    const auto text = [](int n) { return translate(u"strSelChart_%1"_s.arg(n, 2, 10, QLatin1Char('0'))); };
    return {text(1),   separator, text(2), separator, text(3),  text(4),  text(5),   text(6),
            separator, text(7),   text(8), text(9),   text(10), text(11), separator, text(12)};
}
