#include "cli/calcoutput.h"

#include "engine/designations.h"
#include "engine/inputcatalogue.h"
#include "text/csv.h"
#include "text/format.h"
#include "text/stringtable.h"
#include "text/texttools.h"

#include <QJsonArray>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

// Captions may carry a line break for the window's two-line labels; a line of text wants a blank.
QString caption(const char *key)
{
    return expandLineBreak(translate(QLatin1String(key))).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QString labelledLine(const QString &label, const QString &value)
{
    return label + QStringLiteral(": ") + value + QLatin1Char('\n');
}

QString dialAsLine(const DialDisplay &dial)
{
    return QString(dial.Text).replace(QLatin1Char('|'), QLatin1Char(' '));
}

// A batch writes a million rows, and nearly every text in them is ASCII: such a text is copied into the
// row as it is, anything else takes Qt's UTF-8 encoder. Returns false, with the row as it was, for a text
// that is not ASCII; `special` tells whether it holds a comma, a quote or a line end.
bool appendAscii(std::string &row, QStringView text, bool &special)
{
    const std::size_t start = row.size();
    const auto n = static_cast<std::size_t>(text.size());
    const char16_t *in = text.utf16();
    row.resize(start + n);
    char *out = row.data() + start;
    // Without early exits or branches, and with the tests as all-ones masks of the character's width,
    // the compiler turns this into vector code.
    std::uint16_t wide = 0;
    std::uint16_t delimiter = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint16_t c = in[i];
        wide |= c;
        delimiter |= std::uint16_t(-(c == u',')) | std::uint16_t(-(c == u'"')) |
                     std::uint16_t(-(c == u'\r')) | std::uint16_t(-(c == u'\n'));
        out[i] = static_cast<char>(c);
    }
    if (wide >= 0x80) {
        row.resize(start);
        return false;
    }
    special = delimiter != 0;
    return true;
}

void appendUtf8(std::string &row, QStringView text)
{
    const std::size_t start = row.size();
    bool special = false;
    if (appendAscii(row, text, special) && !special)
        return;
    row.resize(start);
    const QByteArray utf8 = text.toUtf8();
    appendCsvField(row, std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

// The lines joined by a line feed, as one field (quoted, since it then holds a line end).
void appendLines(std::string &row, const QStringList &lines)
{
    if (lines.size() <= 1) {
        appendUtf8(row, lines.isEmpty() ? QStringView() : QStringView(lines.front()));
        return;
    }
    const std::size_t start = row.size();
    row += '"';
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            row += '\n';
        bool special = false;
        if (!appendAscii(row, lines[i], special) || (special && lines[i].contains(u'"'))) {
            row.resize(start);
            appendUtf8(row, lines.join(QLatin1Char('\n')));
            return;
        }
    }
    row += '"';
}

void appendNumber(std::string &row, qint64 value)
{
    if (value >= 0 && value < 10) { // most inputs are one digit
        row += static_cast<char>('0' + value);
        return;
    }
    std::array<char, 24> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    row.append(buffer.data(), result.ptr);
}

// The shortest text that reads back as the same double, with '.' as the decimal separator.
void appendShortest(std::string &row, double value)
{
    std::array<char, 32> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    row.append(buffer.data(), result.ptr);
}

// Inches with two decimals as the window shows them (QLocale rounds the exact binary value). Counted in
// whole hundredths wherever x × 100 lies clearly off a half, which holds for every whole number of
// millimetres; only a value close to a half takes the locale's own exact conversion.
void appendInches(std::string &row, double inches)
{
    const double hundredths = inches * 100;
    const double fraction = hundredths - std::floor(hundredths);
    if (inches >= 0 && hundredths < 1e9 && std::abs(fraction - 0.5) > 1e-6) {
        const auto n = static_cast<qint64>(std::floor(hundredths + 0.5));
        appendNumber(row, n / 100);
        row += '.';
        row += static_cast<char>('0' + n % 100 / 10);
        row += static_cast<char>('0' + n % 10);
        return;
    }
    appendUtf8(row, QLocale::c().toString(inches, 'f', 2));
}

constexpr std::array kResultColumns{
    "Bore_in",     "D_in",  "B_in",     "TfRaw",         "Tf",          "TfcorrRaw",  "Tfcorr", "GpRaw",
    "Gp",          "Qf",    "QfHint",   "GpGrams",       "Setting",     "PauseHours", "Status", "DialText",
    "DialPicture", "Notes", "LowSpeed", "ResultsHidden", "BoreWarning", "Error"};

} // namespace

QString resultAsText(const CalcInput &in, const CalcResult &r, const QLocale &locale)
{
    const QString mm = QStringLiteral(" mm (");
    QString text;
    text +=
        labelledLine(QStringLiteral("d"), formatNumber(in.Bore_mm, 0, locale) + mm +
                                              formatNumber(r.Bore_in, 2, locale) + QStringLiteral(" in)"));
    text += labelledLine(QStringLiteral("D"), formatNumber(in.D_mm, 0, locale) + mm +
                                                  formatNumber(r.D_in, 2, locale) + QStringLiteral(" in)"));
    text += labelledLine(QStringLiteral("B"), formatNumber(in.B_mm, 0, locale) + mm +
                                                  formatNumber(r.B_in, 2, locale) + QStringLiteral(" in)"));
    text += labelledLine(caption("strLubricator"), modelName(in.Lubricator));
    if (!r.ResultsHidden) {
        text += labelledLine(caption("strTf"), r.TfText + QLatin1Char(' ') + caption("strUnitTf"));
        text += labelledLine(caption("strTcorr"), r.TfcorrText + QLatin1Char(' ') + caption("strUnitTcorr"));
        text += labelledLine(caption("strGp"), r.GpText + QLatin1Char(' ') + massUnitLabel(in.Units));
    }
    text += labelledLine(caption("strQf"), r.QfText + QLatin1Char(' ') + massUnitLabel(in.Units) +
                                               QLatin1Char('/') + caption("strDay") + QStringLiteral(" (") +
                                               r.QfHint + QLatin1Char(')'));
    text += labelledLine(caption("strSetting"), dialAsLine(r.Dial));
    for (const QString &note : r.Notes)
        text += note + QLatin1Char('\n');
    return text;
}

QJsonObject resultAsJson(const CalcInput &in, const CalcResult &r, const QLocale &locale)
{
    QJsonObject input;
    for (const InputField &field : kInputFields)
        input.insert(QLatin1String(field.name), field.get(in));
    input.insert(QStringLiteral("Units"),
                 in.Units == UnitSystem::Imperial ? QStringLiteral("imperial") : QStringLiteral("si"));
    input.insert(QStringLiteral("Method"),
                 in.Method == CalcMethod::V2 ? QStringLiteral("v2") : QStringLiteral("standard"));
    const auto colour = [](Rgb rgb) {
        return QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0')).toUpper();
    };
    const auto rect = [](const QRect &b) { return QJsonArray{b.left(), b.top(), b.width(), b.height()}; };
    QJsonObject dial{
        {QStringLiteral("Text"), r.Dial.Text},
        {QStringLiteral("TextColour"), colour(r.Dial.TextColour)},
        {QStringLiteral("BadgeColour"), colour(r.Dial.BadgeColour)},
        {QStringLiteral("BadgeBounds"), rect(r.Dial.BadgeBounds)},
        {QStringLiteral("FontSize"), r.Dial.FontSize},
        {QStringLiteral("Picture"), r.Dial.Picture},
        {QStringLiteral("PictureVisible"), r.Dial.PictureVisible},
        {QStringLiteral("PictureBounds"), rect(r.Dial.PictureBounds)},
        {QStringLiteral("Cross"), r.Dial.Cross},
    };
    return QJsonObject{
        {QStringLiteral("Input"), input},
        {QStringLiteral("Bore_in"), r.Bore_in},
        {QStringLiteral("D_in"), r.D_in},
        {QStringLiteral("B_in"), r.B_in},
        {QStringLiteral("Bore_inText"), formatNumber(r.Bore_in, 2, locale)},
        {QStringLiteral("D_inText"), formatNumber(r.D_in, 2, locale)},
        {QStringLiteral("B_inText"), formatNumber(r.B_in, 2, locale)},
        {QStringLiteral("TfRaw"), r.TfRaw},
        {QStringLiteral("Tf"), r.Tf},
        {QStringLiteral("TfText"), r.TfText},
        {QStringLiteral("TfColour"), colour(r.TfColour)},
        {QStringLiteral("TfcorrRaw"), r.TfcorrRaw},
        {QStringLiteral("Tfcorr"), r.Tfcorr},
        {QStringLiteral("TfcorrText"), r.TfcorrText},
        {QStringLiteral("TfcorrColour"), colour(r.TfcorrColour)},
        {QStringLiteral("GpRaw"), r.GpRaw},
        {QStringLiteral("Gp"), r.Gp},
        {QStringLiteral("GpText"), r.GpText},
        {QStringLiteral("MassUnit"), massUnitLabel(in.Units)},
        {QStringLiteral("Qf"), r.Qf},
        {QStringLiteral("QfText"), r.QfText},
        {QStringLiteral("QfHint"), r.QfHint},
        {QStringLiteral("GpGrams"), r.GpGrams},
        {QStringLiteral("Setting"), r.Setting},
        {QStringLiteral("PauseHours"), r.PauseHours},
        {QStringLiteral("Dial"), dial},
        {QStringLiteral("Status"), static_cast<int>(r.Status)},
        {QStringLiteral("Notes"), QJsonArray::fromStringList(r.Notes)},
        {QStringLiteral("LowSpeed"), r.LowSpeed},
        {QStringLiteral("ResultsHidden"), r.ResultsHidden},
        {QStringLiteral("BoreWarning"), r.BoreWarning},
    };
}

QJsonObject designationAsJson(const QString &text)
{
    const DesignationLookup lookup = lookUpDesignation(text, 0);
    QJsonObject out{{QStringLiteral("Text"), text.trimmed()}};
    if (lookup.outcome != DesignationLookup::Outcome::Found || !lookup.match)
        return out;
    QJsonArray understood;
    for (const DesignationPart &part : lookup.parts) {
        if (part.feature != DesignationFeature::Unrecognised)
            understood.append(QJsonObject{
                {QStringLiteral("Code"), part.code},
                {QStringLiteral("Meaning"),
                 formatText(translate(QStringLiteral("strDsgPart%1").arg(static_cast<int>(part.feature))),
                            {part.code})},
            });
    }
    out.insert(QStringLiteral("Recognised"), lookup.match->basic);
    out.insert(QStringLiteral("Family"), familyId(lookup.match->family));
    out.insert(QStringLiteral("Understood"), understood);
    out.insert(QStringLiteral("NotRecognised"), QJsonArray::fromStringList(unrecognisedCodes(lookup)));
    return out;
}

void appendCsvHeader(std::string &row)
{
    for (const InputField &field : kInputFields) {
        row += field.name;
        row += ',';
    }
    for (std::size_t i = 0; i < kResultColumns.size(); ++i) {
        row += kResultColumns[i];
        row += i + 1 < kResultColumns.size() ? ',' : '\n';
    }
}

void appendCsvRow(std::string &row, const CalcInput &in, const CalcResult &r)
{
    for (const InputField &field : kInputFields) {
        appendNumber(row, field.get(in));
        row += ',';
    }
    const auto text = [&row](const QString &value) {
        appendUtf8(row, value);
        row += ',';
    };
    const auto inches = [&row](double value) {
        appendInches(row, value);
        row += ',';
    };
    const auto real = [&row](double value) {
        appendShortest(row, value);
        row += ',';
    };
    const auto whole = [&row](qint64 value) {
        appendNumber(row, value);
        row += ',';
    };
    const auto flag = [&row](bool value) {
        row += value ? '1' : '0';
        row += ',';
    };
    inches(r.Bore_in);
    inches(r.D_in);
    inches(r.B_in);
    real(r.TfRaw);
    text(r.TfText);
    real(r.TfcorrRaw);
    text(r.TfcorrText);
    real(r.GpRaw);
    text(r.GpText);
    text(r.QfText);
    text(r.QfHint);
    whole(r.GpGrams);
    real(r.Setting);
    real(r.PauseHours);
    whole(static_cast<int>(r.Status));
    text(r.Dial.Text);
    if (r.Dial.Picture > 0)
        appendNumber(row, r.Dial.Picture);
    row += ',';
    appendLines(row, r.Notes);
    row += ',';
    flag(r.LowSpeed);
    flag(r.ResultsHidden);
    row += r.BoreWarning ? '1' : '0';
    row += ",\n"; // no error
}

void appendRefusedCsvRow(std::string &row, const CalcInput *in, const UnreadFields &unread,
                         const QString &error)
{
    for (std::size_t i = 0; i < kInputFieldCount; ++i) {
        if (in && unread[i])
            appendCsvField(row, *unread[i]);
        else if (in)
            appendNumber(row, kInputFields[i].get(*in));
        row += ',';
    }
    row.append(kResultColumns.size() - 1, ',');
    appendUtf8(row, error);
    row += '\n';
}
