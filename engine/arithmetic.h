#pragma once

// Checked arithmetic for the calculation. A failure ends the calculation with one of these messages,
// which the notes show; nothing else in the engine throws.

#include <QString>
#include <cmath>
#include <stdexcept>

class ArithmeticFailure : public std::runtime_error
{
public:
    enum class Kind { DivisionByZero, InvalidOperation, Overflow };

    explicit ArithmeticFailure(Kind kind);

    Kind kind() const { return m_kind; }
    QString message() const { return QString::fromUtf8(what()); }

private:
    Kind m_kind;
};

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// A value with no integer (NaN, infinity, beyond 64 bits) is an invalid operation.
qint64 roundHalfEven(double x);

// a / b, failing where the calculation must not go on: b == 0 is a division by zero (0 / 0 an invalid
// operation), and a quotient that leaves the doubles is an overflow.
double divide(double a, double b);

// Throws when x is no longer a number the results can show.
double requireFinite(double x);
