// Recalculate on any CalcInput, far outside what the window's controls allow: NaN, infinities,
// negative sizes, indices and enumerations beyond their lists. It must fill a result, never let an
// error other than its failure result escape, and never show "nan" or "inf" as a number.

#include "engine/recalculate.h"
#include "fuzz/fuzzsupport.h"

#include <bit>
#include <cmath>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

double readDouble(FuzzedDataProvider &input)
{
    switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0: // the window's domain
        return input.ConsumeIntegralInRange(0, 10000);
    case 1: // any bit pattern
        return std::bit_cast<double>(input.ConsumeIntegral<std::uint64_t>());
    case 2:
        return input.ConsumeFloatingPoint<double>();
    default:
        return input.ConsumeIntegralInRange(-100, 100);
    }
}

int readInt(FuzzedDataProvider &input)
{
    return input.ConsumeBool() ? input.ConsumeIntegralInRange(-2, 12) : input.ConsumeIntegral<int>();
}

CalcInput readInput(FuzzedDataProvider &input)
{
    CalcInput in;
    in.Bore_mm = readDouble(input);
    in.D_mm = readDouble(input);
    in.B_mm = readDouble(input);
    in.Type = readInt(input);
    in.Grease = readInt(input);
    in.Lubricator = static_cast<LubricatorModel>(readInt(input));
    in.PowerSource = readInt(input);
    in.Outlets = readInt(input);
    in.Speed = input.ConsumeBool() ? input.ConsumeIntegralInRange(0, 10000) : input.ConsumeIntegral<int>();
    in.OpHours = readDouble(input);
    for (int *index : {&in.BrgOpTemp, &in.ContMoist, &in.Load, &in.ShockLoad, &in.Ambient,
                       &in.ShaftOrientation, &in.Replenishment, &in.RotOR})
        *index = readInt(input);
    in.Units =
        static_cast<UnitSystem>(input.ConsumeBool() ? input.ConsumeIntegralInRange(0, 1) : readInt(input));
    in.Method =
        static_cast<CalcMethod>(input.ConsumeBool() ? input.ConsumeIntegralInRange(2, 3) : readInt(input));
    return in;
}

bool showsNoNumber(const QString &text)
{
    return text.contains(QStringLiteral("nan"), Qt::CaseInsensitive) ||
           text.contains(QStringLiteral("inf"), Qt::CaseInsensitive);
}

void checkResult(const CalcResult &r)
{
    for (const QString &text : {r.TfText, r.TfcorrText, r.GpText, r.QfText, r.QfHint, r.Dial.Text})
        if (showsNoNumber(text))
            fuzzFail("a result shows no number", text);
    if (r.Status == ResultStatus::CalcFailed)
        return;
    for (double value : {r.TfRaw, r.TfcorrRaw, r.GpRaw, r.Gp, r.Qf, r.Setting, r.PauseHours})
        if (!std::isfinite(value))
            fuzzFail("a result is no number");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    useShippedLanguage();

    FuzzedDataProvider input(data, size);
    const CalcInput in = readInput(input);
    const bool activated = input.ConsumeBool();
    const QLocale locale = fuzzLocale(input.ConsumeIntegral<unsigned>());

    CalcResult r;
    recalculate(in, activated, r, locale);
    if (activated)
        checkResult(r);
    // The window passes its one result again at every change.
    recalculate(in, true, r, locale);
    checkResult(r);
    return 0;
}
