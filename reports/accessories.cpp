/*
 * Serves the fixed accessory catalogue by index: designations come from a constant table,
 * descriptions from a cache that loadAccessoryDescriptions fills in the current language, and each
 * family's fit from a string of excluded designations. accessoryRows joins these into the rows of
 * a grid, keptAccessoryRow keeps a grid's selected row across refills, and accessoryGridHtml turns
 * a grid into HTML lines. Until loadAccessoryDescriptions has run, every description is empty.
 */
#include "reports/accessories.h"

#include "text/stringtable.h"

#include <algorithm>
#include <array>

namespace {

using namespace Qt::StringLiterals;

// A designation's position here is its index everywhere, including its picture id and its place in
// the grids, so moving an entry changes the picture shown for it.
constexpr std::array<const char16_t *, kAccessoryCount> kDesignations{{
    u"ADP G1/4-G1/8",
    u"ADP G1/4-G3/8",
    u"ADP G1/4-M10",
    u"ADP G1/4-M6",
    u"ADP G1/4-M8",
    u"ANF 45-G1/4",
    u"ANF 90-G1/4",
    u"ANF 90-M10",
    u"BAT 4.5V",
    u"BRK F-40",
    u"BRK L-60",
    u"BRK U-80",
    u"BSH 25",
    u"BSH 50",
    u"CHV G1/4",
    u"CHV M10",
    u"CLM 8",
    u"CVR 125",
    u"DBL 2-G1/4",
    u"DBL 4-G1/4",
    u"EXT 100-8",
    u"EXT 250-8",
    u"EXT 50-8",
    u"HSE 1000",
    u"HSE 300",
    u"HSE 500",
    u"NPL G1/4",
    u"NPL M10",
    u"PRV 10",
    u"PRV 25",
    u"RFL E125",
    u"RFL E250",
    u"SEL G1/4",
    u"SHD E",
    u"TEE G1/4",
    u"YPC G1/4",
    // Added after the alphabetical list.
    u"BAT 4.5V-LI",
    u"CVR 60",
    u"KEY G",
    u"HLD G-80",
}};

// Each excluded designation in square brackets: the battery packs, refills and drive hood of the
// electro-mechanical units do not fit the gas-driven ones, and the covers, activation key and holding
// clamp made for the gas-driven bodies do not fit the electro-mechanical ones.
constexpr std::array<const char16_t *, 2> kExclusions{{
    u"[BAT 4.5V][RFL E125][RFL E250][SHD E][BAT 4.5V-LI]",
    u"[CVR 125][CVR 60][KEY G][HLD G-80]",
}};

std::array<QString, kAccessoryCount> &descriptions()
{
    // Created on first use and indexed like kDesignations.
    static std::array<QString, kAccessoryCount> texts;
    return texts;
}

bool validIndex(int index)
{
    return index >= 0 && index < kAccessoryCount;
}

QString unknown(int index)
{
    return u"Unknown acc: "_s + QString::number(index);
}

} // namespace

int accessoryCount()
{
    return kAccessoryCount;
}

QString accessoryDesignation(int index)
{
    return validIndex(index) ? QString::fromUtf16(kDesignations[index]) : unknown(index);
}

QString accessoryDescription(int index)
{
    return validIndex(index) ? descriptions()[index] : unknown(index);
}

QString accessoryDescriptionKey(int index)
{
    QString key = accessoryDesignation(index);
    // The key drops only the first blank: "ADP G1/4-G1/8" gives "strADPG1/4-G1/8".
    key.remove(key.indexOf(u' '), 1);
    return u"str"_s + key;
}

void loadAccessoryDescriptions()
{
    // Run again after the language changes; until then the earlier language's texts remain.
    for (int index = 0; index < kAccessoryCount; ++index)
        descriptions()[index] = translate(accessoryDescriptionKey(index));
}

bool accessoryFitsFamily(const QString &designation, int family)
{
    // A family outside the exclusion table fits nothing, so accessoryRows returns no rows for it.
    if (family < 0 || family >= static_cast<int>(kExclusions.size()))
        return false;
    // The brackets let only a whole designation match, so "BAT 4.5V" is never found inside "[BAT
    // 4.5V-LI]".
    return !QString::fromUtf16(kExclusions[family]).contains(u'[' + designation + u']');
}

int accessoryPictureId(int index)
{
    // There is no range check here: index 0 gives 151 and index 39 gives 190.
    return kFirstAccessoryPicture + index;
}

int findAccessory(const QString &designation)
{
    for (int index = 0; index < kAccessoryCount; ++index) {
        if (designation == QString::fromUtf16(kDesignations[index]))
            return index;
    }
    return -1;
}

QList<QStringList> accessoryRows(int family)
{
    QList<QStringList> rows;
    for (int index = 0; index < kAccessoryCount; ++index) {
        if (accessoryFitsFamily(accessoryDesignation(index), family))
            rows << QStringList{accessoryDesignation(index), accessoryDescription(index)};
    }
    return rows;
}

int keptAccessoryRow(int rememberedRow, int bodyRows)
{
    // With bodyRows 0 the result is 0. With rememberedRow 5 and bodyRows 3 the result is 3, and
    // with rememberedRow 0 and bodyRows 3 it is 1.
    if (bodyRows <= 0)
        return 0;
    if (rememberedRow < 1)
        return 1; // a grid that had no row yet starts at its first accessory
    return std::min(rememberedRow, bodyRows);
}

QStringList accessoryGridHtml(const QList<QStringList> &cells)
{
    QStringList lines{u"<html>"_s, u"<head><meta charset=\"utf-8\"></head>"_s, u"<body>"_s,
                      u"<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">"_s};
    for (qsizetype row = 0; row < cells.size(); ++row) {
        // The first row of cells becomes the headings and every later row becomes data.
        const QString tag = row == 0 ? u"th"_s : u"td"_s;
        QString line = u"<tr>"_s;
        for (const QString &cell : cells[row])
            line += u'<' + tag + u'>' + cell.toHtmlEscaped() + u"</"_s + tag + u'>';
        lines << line + u"</tr>"_s;
    }
    lines << u"</table>"_s << u"</body>"_s << u"</html>"_s;
    return lines;
}
