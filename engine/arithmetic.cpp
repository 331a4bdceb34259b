/*
 * Checked floating-point steps for the engine. Each failure throws an ArithmeticFailure whose
 * message is fixed by its kind.
 */
#include "engine/arithmetic.h"

namespace {

const char *messageOf(ArithmeticFailure::Kind kind)
{
    switch (kind) {
    case ArithmeticFailure::Kind::DivisionByZero:
        return "Floating point division by zero";
    case ArithmeticFailure::Kind::InvalidOperation:
        return "Invalid floating point operation";
    case ArithmeticFailure::Kind::Overflow:
        return "Floating point overflow";
    }
    // Reached only for a value outside the enum's three kinds.
    return "Invalid floating point operation";
}

} // namespace

ArithmeticFailure::ArithmeticFailure(Kind kind) : std::runtime_error(messageOf(kind)), m_kind(kind) {}

qint64 roundHalfEven(double x)
{
    // 2^63 is the first double outside qint64.
    constexpr double kLimit = 9223372036854775808.0;
    // -2^63 itself still converts, because qint64 holds it.
    if (!std::isfinite(x) || x >= kLimit || x < -kLimit)
        throw ArithmeticFailure(ArithmeticFailure::Kind::InvalidOperation);
    // nearbyint honours the current rounding mode, which the program never changes from
    // round-to-nearest-even.
    return static_cast<qint64>(std::nearbyint(x));
}

double divide(double a, double b)
{
    if (b == 0.0) {
        // 0/0 and NaN/0 are invalid operations, while 5/0 or -5/0 is a division by zero.
        throw ArithmeticFailure(a == 0.0 || std::isnan(a) ? ArithmeticFailure::Kind::InvalidOperation
                                                          : ArithmeticFailure::Kind::DivisionByZero);
    }
    // A finite divisor can still overflow: 1e308 / 1e-10 fails as Overflow.
    return requireFinite(a / b);
}

double requireFinite(double x)
{
    if (std::isnan(x))
        throw ArithmeticFailure(ArithmeticFailure::Kind::InvalidOperation);
    if (std::isinf(x))
        throw ArithmeticFailure(ArithmeticFailure::Kind::Overflow);
    return x;
}
