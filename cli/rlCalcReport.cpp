/*
 * Turns one calculation's input and result into three outputs: labelled lines in the interface
 * language, a JSON object, and CSV rows for batches. The CSV side appends straight into a
 * caller-owned std::string. ASCII text is copied byte by byte and quoted only when needed, other
 * text goes through UTF-8 and AppendCsvField, and numbers go through std::to_chars.
 * AppendCsvHeader, AppendCsvRow and AppendRefusedCsvRow must agree column for column: one column
 * per input field, then the 22 names of kResultColumns, the last being the error.
 */
#include "rlCalcReport.h"

#include "rlCalcFields.h"
#include "rlCsv.h"
#include "rlStrings.h"
#include "rlTextTools.h"

#include <QJsonArray>
#include <array>
#include <charconv>

namespace {

// Captions may carry a line break for the window's two-line labels; a line of text wants a blank.
QString Caption(const char *key)
{
    return ExpandLineBreak(Translate(QLatin1String(key))).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QString Line(const QString &label, const QString &value)
{
    // Every line ends in its own line feed, so ResultAsText builds the report by plain
    // concatenation.
    return label + QStringLiteral(": ") + value + QLatin1Char('\n');
}

QString DialAsLine(const DialDisplay &dial)
{
    // The dial is const, so its text is copied before each '|' becomes a blank.
    return QString(dial.Text).replace(QLatin1Char('|'), QLatin1Char(' '));
}

// A batch writes a million rows: texts that are all ASCII, as nearly all are, go into the row without a
// conversion of their own; the rest take Qt's UTF-8 encoder.
bool IsAscii(QStringView text, bool &needsQuotes)
{
    // Returns false at the first character at or above 0x80, leaving needsQuotes incomplete, so
    // callers read the flag only after true. The flag is only ever set, never cleared, which lets
    // AppendLines carry it across several lines.
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c >= 0x80)
            return false;
        needsQuotes = needsQuotes || c == u',' || c == u'"' || c == u'\r' || c == u'\n';
    }
    return true;
}

// Doubles each quote and narrows each character to one byte, so the caller must have checked the
// text is ASCII; a"b becomes a""b.
void AppendAsciiEscaped(std::string &row, QStringView text)
{
    for (const QChar ch : text) {
        if (ch == u'"')
            row += '"';
        row += static_cast<char>(ch.unicode());
    }
}

void AppendUtf8(std::string &row, QStringView text)
{
    bool needsQuotes = false;
    // Non-ASCII text is quoted on its UTF-8 bytes, which works because multi-byte UTF-8 sequences
    // never contain ASCII bytes. ASCII text without a comma, quote, CR or LF is copied bare, and
    // the rest is wrapped in quotes: 12,5 becomes "12,5".
    if (!IsAscii(text, needsQuotes)) {
        const QByteArray utf8 = text.toUtf8();
        AppendCsvField(row, std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
        return;
    }
    if (!needsQuotes) {
        for (const QChar ch : text)
            row += static_cast<char>(ch.unicode());
        return;
    }
    row += '"';
    AppendAsciiEscaped(row, text);
    row += '"';
}

// The lines joined by a line feed, as one field.
void AppendLines(std::string &row, const QStringList &lines)
{
    // No lines give an empty field, and one line is written like any other text.
    if (lines.size() <= 1) {
        AppendUtf8(row, lines.isEmpty() ? QStringView() : QStringView(lines.front()));
        return;
    }
    // Starts true because the line feed that joins the lines forces quotes anyway: ["a", "b"]
    // becomes "a", line feed, "b" inside one pair of quotes.
    bool needsQuotes = true;
    for (const QString &line : lines) {
        if (!IsAscii(line, needsQuotes)) {
            // One non-ASCII line sends the whole joined text through the UTF-8 path, which also
            // quotes it for its line feeds.
            AppendUtf8(row, lines.join(QLatin1Char('\n')));
            return;
        }
    }
    row += '"';
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            row += '\n';
        AppendAsciiEscaped(row, lines[i]);
    }
    row += '"';
}

void AppendNumber(std::string &row, qint64 value)
{
    // The longest qint64 text, -9223372036854775808, is 20 characters, so 24 leaves room;
    // result.ptr marks the end of the digits.
    std::array<char, 24> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    row.append(buffer.data(), result.ptr);
}

void AppendShortest(std::string &row, double value)
{
    // to_chars without a format gives the shortest text that reads back as the same double, always
    // with '.', whatever the locale.
    std::array<char, 32> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    row.append(buffer.data(), result.ptr);
}

// Inches with two decimals as the window shows them in the C locale. Both this and QLocale round the
// exact binary value; they could differ only on an exact tie, and mm / 25.4 never lands on one.
void AppendInches(std::string &row, double inches)
{
    // Fixed notation with two decimals: 52 mm is 2.047… in and is written 2.05.
    std::array<char, 32> buffer;
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), inches, std::chars_format::fixed, 2);
    row.append(buffer.data(), result.ptr);
}

// The order must match the order in which AppendCsvRow writes its values. Tf, Tfcorr, Gp and Qf
// hold the displayed texts, while the Raw columns hold the unrounded numbers.
constexpr std::array kResultColumns{
    "Bore_in",     "D_in",  "B_in",     "TfRaw",         "Tf",          "TfcorrRaw",  "Tfcorr", "GpRaw",
    "Gp",          "Qf",    "QfHint",   "GpGrams",       "Setting",     "PauseHours", "Status", "DialText",
    "DialPicture", "Notes", "LowSpeed", "ResultsHidden", "BoreWarning", "Error"};

} // namespace

// Uses the same writer as the CSV's real-valued columns, so both give the same text for a value.
std::string FullPrecision(double x)
{
    std::string text;
    AppendShortest(text, x);
    return text;
}

QString ResultAsText(const CalcInput &in, const CalcResult &r, const QLocale &systemLocale)
{
    // Numbers use the locale that NumberLocale derives from the system locale: millimetres with no
    // decimals, inches with two, so a 50 mm bore reads "50 mm (1.97 in)".
    const QLocale locale = NumberLocale(systemLocale);
    const QString mm = QStringLiteral(" mm (");
    QString text;
    text += Line(QStringLiteral("d"), locale.toString(in.Bore_mm, 'f', 0) + mm +
                                          locale.toString(r.Bore_in, 'f', 2) + QStringLiteral(" in)"));
    text += Line(QStringLiteral("D"), locale.toString(in.D_mm, 'f', 0) + mm +
                                          locale.toString(r.D_in, 'f', 2) + QStringLiteral(" in)"));
    text += Line(QStringLiteral("B"), locale.toString(in.B_mm, 'f', 0) + mm +
                                          locale.toString(r.B_in, 'f', 2) + QStringLiteral(" in)"));
    text += Line(Caption("strLubricator"), ModelName(in.Lubricator));
    // With ResultsHidden the interval and quantity lines are left out, but the feed rate and
    // setting lines are always written.
    if (!r.ResultsHidden) {
        text += Line(Caption("strTf"), r.TfText + QLatin1Char(' ') + Caption("strUnitTf"));
        text += Line(Caption("strTcorr"), r.TfcorrText + QLatin1Char(' ') + Caption("strUnitTcorr"));
        text += Line(Caption("strGp"), r.GpText + QLatin1Char(' ') + MassUnitLabel(in.Units));
    }
    text +=
        Line(Caption("strQf"), r.QfText + QLatin1Char(' ') + MassUnitLabel(in.Units) + QLatin1Char('/') +
                                   Caption("strDay") + QStringLiteral(" (") + r.QfHint + QLatin1Char(')'));
    text += Line(Caption("strSetting"), DialAsLine(r.Dial));
    // Notes are written as they are, one per line, with no label.
    for (const QString &note : r.Notes)
        text += note + QLatin1Char('\n');
    return text;
}

// Input carries every InputField plus Units and Method as words. Each result value appears both as
// a number and as its display text, and Status as its enum integer. Here locale is used as passed,
// where ResultAsText first maps it through NumberLocale.
QJsonObject ResultAsJson(const CalcInput &in, const CalcResult &r, const QLocale &locale)
{
    QJsonObject input;
    for (const InputField &field : InputFields())
        input.insert(QLatin1String(field.name), field.get(in));
    input.insert(QStringLiteral("Units"),
                 in.Units == UnitSystem::Imperial ? QStringLiteral("imperial") : QStringLiteral("si"));
    input.insert(QStringLiteral("Method"),
                 in.Method == CalcMethod::V2 ? QStringLiteral("v2") : QStringLiteral("standard"));
    const auto colour = [](Rgb rgb) {
        // Six upper-case hexadecimal digits after '#', zero-padded, so 0xFF becomes "#0000FF".
        return QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0')).toUpper();
    };
    // A rectangle as [left, top, width, height].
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
        {QStringLiteral("Bore_inText"), locale.toString(r.Bore_in, 'f', 2)},
        {QStringLiteral("D_inText"), locale.toString(r.D_in, 'f', 2)},
        {QStringLiteral("B_inText"), locale.toString(r.B_in, 'f', 2)},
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
        {QStringLiteral("MassUnit"), MassUnitLabel(in.Units)},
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

// Names are written unquoted, each input name is followed by a comma, and the last result column
// ends the line.
void AppendCsvHeader(std::string &row)
{
    for (const InputField &field : InputFields()) {
        row += field.name;
        row += ',';
    }
    for (std::size_t i = 0; i < kResultColumns.size(); ++i) {
        row += kResultColumns[i];
        row += i + 1 < kResultColumns.size() ? ',' : '\n';
    }
}

void AppendCsvRow(std::string &row, const CalcInput &in, const CalcResult &r)
{
    // Input columns are written as whole numbers through each field's getter.
    for (const InputField &field : InputFields()) {
        AppendNumber(row, field.get(in));
        row += ',';
    }
    const auto text = [&row](const QString &value) {
        AppendUtf8(row, value);
        row += ',';
    };
    const auto inches = [&row](double value) {
        AppendInches(row, value);
        row += ',';
    };
    const auto real = [&row](double value) {
        AppendShortest(row, value);
        row += ',';
    };
    const auto whole = [&row](qint64 value) {
        AppendNumber(row, value);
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
    // A picture number of zero or less leaves the DialPicture column empty.
    if (r.Dial.Picture > 0)
        AppendNumber(row, r.Dial.Picture);
    row += ',';
    AppendLines(row, r.Notes);
    row += ',';
    flag(r.LowSpeed);
    flag(r.ResultsHidden);
    // Written without the flag helper because the empty Error column and the line end follow it
    // directly.
    row += r.BoreWarning ? '1' : '0';
    row += ",\n"; // no error
}

void AppendRefusedCsvRow(std::string &row, const CalcInput *in, const UnreadFields &unread,
                         const QString &error)
{
    // Where unread holds a text for a field, that text is echoed back, quoted as needed, instead
    // of a number. With no input at all, every input column stays empty.
    for (std::size_t i = 0; i < kInputFieldCount; ++i) {
        if (in && unread[i])
            AppendCsvField(row, *unread[i]);
        else if (in)
            AppendNumber(row, InputFields()[i].get(*in));
        row += ',';
    }
    // The 21 commas leave every result column empty and place the error in the 22nd, the Error
    // column.
    row.append(kResultColumns.size() - 1, ',');
    AppendUtf8(row, error);
    row += '\n';
}
