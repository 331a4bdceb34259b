#pragma once

// The checked formatter for patterns that come from the language file.
//
// A translator's text is data, never a printf format: it is filled here and nowhere else. The pattern
// language is the familiar printf subset a translator needs:
//
//   %s            a text
//   %d            a whole number
//   %f  %.2f      a real number, with the given number of decimals (6 without a precision)
//   %%            a percent sign
//   %1$s  %2$d    the value numbered 1, 2, ... so that a translation can reorder the values
//
// Between '%' (or "%n$") and the letter: the flags '-' (left-align in the width) and '0' (pad a number
// with zeros), a width and a precision (".N"). A precision with %d gives at least N digits; with %s
// it is not allowed. Widths and precisions are capped at kMaxFormatWidth; widths count UTF-16 code
// units.
//
// Values are taken in order; surplus values are ignored. A pattern uses either numbered or unnumbered
// conversions, not both. Numbers carry ASCII digits, a '-' sign and the decimal separator of the
// locale passed in, without group separators; reals round the exact binary value to the nearest
// decimal, ties to even.
//
// Everything else throws FormatError: a missing value, a value of the wrong kind (%d given a text or a
// real, %f given a whole number, %s given a number), %n, an unknown conversion, a '%' that begins no
// conversion (a lone '%' or one at the end), a '*' width or precision, a width or precision above the
// cap. Its message names the problem, the character position of the '%' and the pattern.

#include <QLocale>
#include <QString>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <variant>

inline constexpr int kMaxFormatWidth = 100;

class FormatError : public std::runtime_error
{
public:
    explicit FormatError(const QString &message);

    QString message() const { return QString::fromUtf8(what()); }
};

// One value for a pattern: a text, a whole number or a real number.
class FormatValue
{
public:
    enum class Kind { Text, Integer, Real };

    FormatValue(const QString &text) : m_value(text) {}
    FormatValue(int number) : m_value(qint64{number}) {}
    FormatValue(qint64 number) : m_value(number) {}
    FormatValue(double number) : m_value(number) {}
    // A bool or a C string would silently become a number; say what is meant instead.
    FormatValue(bool) = delete;
    FormatValue(const char *) = delete;

    Kind kind() const { return static_cast<Kind>(m_value.index()); }
    const QString &text() const { return std::get<QString>(m_value); }
    qint64 integer() const { return std::get<qint64>(m_value); }
    double real() const { return std::get<double>(m_value); }

private:
    std::variant<QString, qint64, double> m_value;
};

// Fills pattern with values. Throws FormatError when they do not fit (see above).
QString formatText(QStringView pattern, std::span<const FormatValue> values,
                   const QLocale &locale = QLocale::system());
QString formatText(QStringView pattern, std::initializer_list<FormatValue> values,
                   const QLocale &locale = QLocale::system());

// A number outside a pattern, written as every number of the program is: ASCII digits even where the
// locale has digits of its own (a badge of Arabic-Indic digits is unreadable next to the dial), a '-'
// sign, the locale's decimal separator and no group separators. Reals keep QLocale's rounding of the
// exact binary value, halves away from zero.
QString formatNumber(double number, int decimals, const QLocale &locale);
QString formatNumber(qint64 number);
