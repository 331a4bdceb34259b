// The checked formatter with any pattern and any values: it fills or throws FormatError, never anything
// else, and no pattern makes it build more than its caps allow.
//
// Input: the pattern as UTF-8 up to the first NUL byte; after it, the values and the locale.

#include "fuzz/fuzzsupport.h"
#include "text/format.h"

#include <bit>
#include <fuzzer/FuzzedDataProvider.h>
#include <vector>

namespace {

constexpr std::size_t kMaxValues = 8;
// Every conversion writes at most this much beyond its text value: a padded or precise number.
constexpr qsizetype kMaxNumberText = 1 + 309 + 1 + kMaxFormatWidth + kMaxFormatWidth;

std::vector<FormatValue> readValues(FuzzedDataProvider &input, qsizetype &longestText)
{
    std::vector<FormatValue> values;
    const std::size_t count = input.ConsumeIntegralInRange<std::size_t>(0, kMaxValues);
    for (std::size_t i = 0; i < count && input.remaining_bytes() > 0; ++i) {
        switch (input.ConsumeIntegralInRange(0, 3)) {
        case 0: {
            const QString text = QString::fromUtf8(input.ConsumeRandomLengthString(64));
            longestText = std::max(longestText, text.size());
            values.emplace_back(text);
            break;
        }
        case 1:
            values.emplace_back(input.ConsumeIntegral<qint64>());
            break;
        case 2: // any bit pattern: NaN, infinities, subnormals
            values.emplace_back(std::bit_cast<double>(input.ConsumeIntegral<std::uint64_t>()));
            break;
        default:
            values.emplace_back(input.ConsumeFloatingPoint<double>());
            break;
        }
    }
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    const qsizetype end = bytes.indexOf('\0');
    const QString pattern = QString::fromUtf8(end < 0 ? bytes : bytes.first(end));
    FuzzedDataProvider input(data + (end < 0 ? size : std::size_t(end) + 1),
                             end < 0 ? 0 : size - std::size_t(end) - 1);
    qsizetype longestText = 0;
    const std::vector<FormatValue> values = readValues(input, longestText);
    const QLocale locale = fuzzLocale(input.ConsumeIntegral<unsigned>());

    try {
        const QString out = formatText(pattern, values, locale);
        // Each '%' starts at most one conversion; everything else is copied.
        const qsizetype conversions = pattern.count(u'%');
        if (out.size() > pattern.size() + conversions * (kMaxNumberText + longestText))
            fuzzFail("output beyond the caps", pattern);
        if (conversions == 0 && out != pattern)
            fuzzFail("text without conversions changed", pattern);
    } catch (const FormatError &error) {
        if (error.message().isEmpty())
            fuzzFail("error without a message", pattern);
    }
    return 0;
}
