#include "text/format.h"

#include <array>
#include <charconv>
#include <cmath>

namespace {

// Enough for the longest fixed-notation double (309 integer digits) with the largest precision.
constexpr std::size_t kNumberBufferSize = 512;
static_assert(kNumberBufferSize > 1 + 309 + 1 + kMaxFormatWidth);

// The pattern is quoted in messages; a long one only up to here.
constexpr qsizetype kQuotedPatternLength = 60;

struct Conversion
{
    qsizetype position = 0; // of the '%', counted from 1
    int valueNumber = 0;    // counted from 1
    bool leftAlign = false;
    bool zeroPad = false;
    int width = 0;
    int precision = -1; // none given
    char16_t letter = 0;
};

QString kindName(FormatValue::Kind kind)
{
    switch (kind) {
    case FormatValue::Kind::Text:
        return QStringLiteral("a text");
    case FormatValue::Kind::Integer:
        return QStringLiteral("a whole number");
    case FormatValue::Kind::Real:
        return QStringLiteral("a real number");
    }
    return {};
}

class PatternReader
{
public:
    explicit PatternReader(QStringView pattern) : m_pattern(pattern) {}

    [[noreturn]] void fail(const QString &problem) const
    {
        QString shown = m_pattern.left(kQuotedPatternLength).toString();
        if (m_pattern.size() > kQuotedPatternLength) {
            if (shown.back().isHighSurrogate())
                shown.chop(1);
            shown += QStringLiteral("...");
        }
        throw FormatError(QStringLiteral("The text \"") + shown +
                          QStringLiteral("\" does not fit its values: ") + problem + u'.');
    }

    static QString at(qsizetype position)
    {
        return QStringLiteral(" at character ") + QString::number(position);
    }

    // Reads a run of digits, saturating just above the cap so that no digit string can overflow.
    // Returns -1 when there is no digit.
    int readNumber(qsizetype &i) const
    {
        if (i >= m_pattern.size() || !isDigit(m_pattern[i]))
            return -1;
        int value = 0;
        for (; i < m_pattern.size() && isDigit(m_pattern[i]); ++i)
            value = std::min(value * 10 + (m_pattern[i].unicode() - u'0'), kMaxFormatWidth + 1);
        return value;
    }

    // Reads the conversion whose '%' is at index start (not "%%"); i ends after its letter.
    Conversion readConversion(qsizetype start, qsizetype &i) const
    {
        Conversion c;
        c.position = start + 1;
        i = start + 1;

        qsizetype afterNumber = i;
        const int number = readNumber(afterNumber);
        if (number >= 0 && afterNumber < m_pattern.size() && m_pattern[afterNumber] == u'$') {
            if (number == 0)
                fail(QStringLiteral("values are numbered from 1, not 0") + at(c.position));
            if (number > kMaxFormatWidth)
                fail(QStringLiteral("the value number") + at(c.position) +
                     QStringLiteral(" exceeds the limit of ") + QString::number(kMaxFormatWidth));
            c.valueNumber = number;
            i = afterNumber + 1;
        }

        for (; i < m_pattern.size(); ++i) {
            if (m_pattern[i] == u'-')
                c.leftAlign = true;
            else if (m_pattern[i] == u'0')
                c.zeroPad = true;
            else
                break;
        }
        c.width = std::max(readNumber(i), 0);
        if (c.width > kMaxFormatWidth)
            fail(QStringLiteral("the width") + at(c.position) + QStringLiteral(" exceeds the limit of ") +
                 QString::number(kMaxFormatWidth));
        if (i < m_pattern.size() && m_pattern[i] == u'.') {
            ++i;
            c.precision = std::max(readNumber(i), 0);
            if (c.precision > kMaxFormatWidth)
                fail(QStringLiteral("the precision") + at(c.position) +
                     QStringLiteral(" exceeds the limit of ") + QString::number(kMaxFormatWidth));
        }

        if (i >= m_pattern.size())
            fail(QStringLiteral("the '%'") + at(c.position) +
                 QStringLiteral(" begins no conversion (write %% for a percent sign)"));
        const QChar letter = m_pattern[i++];
        c.letter = letter.unicode();
        switch (c.letter) {
        case u's':
            if (c.precision >= 0)
                fail(QStringLiteral("%s takes no precision") + at(c.position));
            break;
        case u'd':
        case u'f':
            break;
        case u'n':
            fail(QStringLiteral("%n is not allowed") + at(c.position));
        case u'*':
            fail(QStringLiteral("a '*' width or precision is not supported") + at(c.position) +
                 QStringLiteral("; write the number into the text"));
        default:
            if (letter.isLetter())
                fail(QStringLiteral("unknown conversion %") + letter + at(c.position));
            fail(QStringLiteral("the '%'") + at(c.position) +
                 QStringLiteral(" begins no conversion (write %% for a percent sign)"));
        }
        return c;
    }

private:
    static bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

    QStringView m_pattern;
};

// Pads a rendered value to the conversion's width. Zeros go after the sign, and only into numbers.
void appendPadded(QString &out, const QString &value, const Conversion &c, bool zeroAllowed)
{
    const qsizetype fill = c.width - value.size();
    if (fill <= 0) {
        out += value;
    } else if (c.leftAlign) {
        out += value;
        out += QString(fill, u' ');
    } else if (c.zeroPad && zeroAllowed) {
        const qsizetype sign = value.startsWith(u'-') ? 1 : 0;
        out += value.left(sign);
        out += QString(fill, u'0');
        out += value.mid(sign);
    } else {
        out += QString(fill, u' ');
        out += value;
    }
}

QString renderInteger(qint64 number, int precision)
{
    std::array<char, kNumberBufferSize> buffer{};
    // 20 characters at most: this cannot run out of room.
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number);
    QString digits = QString::fromLatin1(buffer.data(), written.ptr - buffer.data());
    const qsizetype sign = number < 0 ? 1 : 0;
    const qsizetype missing = precision - (digits.size() - sign);
    if (missing > 0)
        digits.insert(sign, QString(missing, u'0'));
    return digits;
}

QString renderReal(double number, int precision, const QLocale &locale)
{
    std::array<char, kNumberBufferSize> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number,
                                            std::chars_format::fixed, precision);
    if (error != std::errc())
        throw FormatError(QStringLiteral("A real number could not be written."));
    QString text = QString::fromLatin1(buffer.data(), end - buffer.data());
    const qsizetype point = text.indexOf(u'.');
    if (point >= 0)
        text.replace(point, 1, locale.decimalPoint());
    return text;
}

FormatValue::Kind kindOf(const Conversion &c)
{
    switch (c.letter) {
    case u's':
        return FormatValue::Kind::Text;
    case u'd':
        return FormatValue::Kind::Integer;
    default:
        return FormatValue::Kind::Real;
    }
}

// Hands out the values: the next one for a plain conversion, the numbered one for "%n$".
class ValueCursor
{
public:
    const FormatValue &valueFor(Conversion &c, std::span<const FormatValue> values,
                                const PatternReader &reader)
    {
        const Numbering numbering = c.valueNumber > 0 ? Numbering::Numbered : Numbering::Sequential;
        if (m_numbering != Numbering::Unknown && m_numbering != numbering)
            reader.fail(QStringLiteral("numbered (%1$s) and unnumbered (%s) conversions are mixed") +
                        PatternReader::at(c.position));
        m_numbering = numbering;
        if (c.valueNumber == 0)
            c.valueNumber = ++m_next;

        if (static_cast<std::size_t>(c.valueNumber) > values.size())
            reader.fail(
                QStringLiteral("value ") + QString::number(c.valueNumber) + QStringLiteral(" for %") +
                QChar(c.letter) + PatternReader::at(c.position) + QStringLiteral(" is missing (") +
                QString::number(values.size()) +
                (values.size() == 1 ? QStringLiteral(" value given)") : QStringLiteral(" values given)")));
        const FormatValue &value = values[c.valueNumber - 1];
        if (value.kind() != kindOf(c))
            reader.fail(QStringLiteral("%") + QChar(c.letter) + PatternReader::at(c.position) +
                        QStringLiteral(" needs ") + kindName(kindOf(c)) + QStringLiteral(", but value ") +
                        QString::number(c.valueNumber) + QStringLiteral(" is ") + kindName(value.kind()));
        return value;
    }

private:
    enum class Numbering { Unknown, Sequential, Numbered };
    Numbering m_numbering = Numbering::Unknown;
    int m_next = 0;
};

void appendValue(QString &out, const Conversion &c, const FormatValue &value, const QLocale &locale)
{
    switch (value.kind()) {
    case FormatValue::Kind::Text:
        appendPadded(out, value.text(), c, false);
        break;
    case FormatValue::Kind::Integer:
        // As in C, a precision replaces zero padding for whole numbers.
        appendPadded(out, renderInteger(value.integer(), c.precision), c, c.precision < 0);
        break;
    case FormatValue::Kind::Real:
        appendPadded(out, renderReal(value.real(), c.precision < 0 ? 6 : c.precision, locale), c,
                     std::isfinite(value.real()));
        break;
    }
}

} // namespace

FormatError::FormatError(const QString &message) : std::runtime_error(message.toStdString()) {}

QString formatText(QStringView pattern, std::span<const FormatValue> values, const QLocale &locale)
{
    const PatternReader reader(pattern);
    QString out;
    out.reserve(pattern.size());
    ValueCursor cursor;

    qsizetype i = 0;
    while (i < pattern.size()) {
        const qsizetype percent = pattern.indexOf(u'%', i);
        if (percent < 0) {
            out += pattern.sliced(i);
            break;
        }
        out += pattern.sliced(i, percent - i);
        if (percent + 1 < pattern.size() && pattern[percent + 1] == u'%') {
            out += u'%';
            i = percent + 2;
            continue;
        }
        Conversion c = reader.readConversion(percent, i);
        const FormatValue &value = cursor.valueFor(c, values, reader);
        appendValue(out, c, value, locale);
    }
    return out;
}

QString formatText(QStringView pattern, std::initializer_list<FormatValue> values, const QLocale &locale)
{
    return formatText(pattern, std::span<const FormatValue>(values.begin(), values.size()), locale);
}

QString formatNumber(double number, int decimals, const QLocale &locale)
{
    QString text = QLocale::c().toString(number, 'f', decimals);
    const qsizetype point = text.indexOf(u'.');
    if (point >= 0)
        text.replace(point, 1, locale.decimalPoint());
    return text;
}

QString formatNumber(qint64 number)
{
    return renderInteger(number, -1);
}
