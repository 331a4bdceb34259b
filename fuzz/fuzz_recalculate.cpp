// Recalculate on any CalcInput, far outside what the window's controls allow: NaN, infinities,
// negative sizes, indices and enumerations beyond their lists. It must fill a result, never let an
// error other than its failure result escape, and never show "nan" or "inf" as a number.

#include "rlFuzzSupport.h"
#include "rlRecalc.h"

#include <bit>
#include <cmath>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

double ReadDouble(FuzzedDataProvider &input)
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

int ReadInt(FuzzedDataProvider &input)
{
    return input.ConsumeBool() ? input.ConsumeIntegralInRange(-2, 12) : input.ConsumeIntegral<int>();
}

CalcInput ReadInput(FuzzedDataProvider &input)
{
    CalcInput in;
    in.Bore_mm = ReadDouble(input);
    in.D_mm = ReadDouble(input);
    in.B_mm = ReadDouble(input);
    in.Type = ReadInt(input);
    in.Grease = ReadInt(input);
    in.Lubricator = static_cast<LubricatorModel>(ReadInt(input));
    in.PowerSource = ReadInt(input);
    in.Outlets = ReadInt(input);
    in.Speed = input.ConsumeBool() ? input.ConsumeIntegralInRange(0, 10000) : input.ConsumeIntegral<int>();
    in.OpHours = ReadDouble(input);
    for (int *index : {&in.BrgOpTemp, &in.ContMoist, &in.Load, &in.ShockLoad, &in.Ambient,
                       &in.ShaftOrientation, &in.Replenishment, &in.RotOR})
        *index = ReadInt(input);
    in.Units =
        static_cast<UnitSystem>(input.ConsumeBool() ? input.ConsumeIntegralInRange(0, 1) : ReadInt(input));
    in.Method =
        static_cast<CalcMethod>(input.ConsumeBool() ? input.ConsumeIntegralInRange(2, 3) : ReadInt(input));
    return in;
}

bool ShowsNoNumber(const QString &text)
{
    return text.contains(QStringLiteral("nan"), Qt::CaseInsensitive) ||
           text.contains(QStringLiteral("inf"), Qt::CaseInsensitive);
}

void CheckResult(const CalcResult &r)
{
    for (const QString &text : {r.TfText, r.TfcorrText, r.GpText, r.QfText, r.QfHint, r.Dial.Text})
        if (ShowsNoNumber(text))
            FuzzFail("a result shows no number", text);
    if (r.Status == ResultStatus::CalcFailed)
        return;
    for (double value : {r.TfRaw, r.TfcorrRaw, r.GpRaw, r.Gp, r.Qf, r.Setting, r.PauseHours})
        if (!std::isfinite(value))
            FuzzFail("a result is no number");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    UseShippedLanguage();

    FuzzedDataProvider input(data, size);
    const CalcInput in = ReadInput(input);
    const bool activated = input.ConsumeBool();
    const QLocale locale = FuzzLocale(input.ConsumeIntegral<unsigned>());

    CalcResult r;
    Recalculate(in, activated, r, locale);
    if (activated)
        CheckResult(r);
    // The window passes its one result again at every change.
    Recalculate(in, true, r, locale);
    CheckResult(r);
    return 0;
}
