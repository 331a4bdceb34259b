#include "engine/inputcatalogue.h"

#include <charconv>

namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// The message is filled in one pass: why may hold the row's text, and a "%3" in it must stay as it is.
QString domainError(const InputField &field, qint64 min, qint64 max, const QString &why)
{
    return QStringLiteral("%1: %2; allowed are whole numbers from %3 to %4")
        .arg(QLatin1String(field.name), why, QString::number(min), QString::number(max));
}

} // namespace

const InputField *findInputField(std::string_view name)
{
    for (const InputField &field : kInputFields)
        if (equalsIgnoringCase(field.name, name))
            return &field;
    return nullptr;
}

std::optional<QString> setInputField(CalcInput &in, const InputField &field, std::string_view text)
{
    qint64 value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return domainError(field, field.min, field.max,
                           QStringLiteral("\"%1\" is not a whole number")
                               .arg(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))));
    if (value < field.min || value > field.max)
        return domainError(field, field.min, field.max, QStringLiteral("%1 is out of range").arg(value));
    field.set(in, value);
    return std::nullopt;
}

std::optional<QString> applyInputRules(CalcInput &in)
{
    if (typeFeedsFromSide(in.Type))
        in.Replenishment = kReplenishmentFromSide;
    const Lubricator &lubricator = lubricatorOf(in.Lubricator);
    if (in.Method == CalcMethod::V2) {
        for (const FixedInput &fixed : kV2FixedInputs)
            fixed.field->set(in, fixed.value);
        // The method's list is the first models of the catalogue, so a list index is a model value.
        const int model = static_cast<int>(in.Lubricator);
        const int last = lubricatorCount(CalcMethod::V2) - 1;
        if (model > last)
            return domainError(inputFieldOf<&CalcInput::Lubricator>(), 0, last,
                               QStringLiteral("%1 does not exist with the v2 method").arg(model));
    }
    if (greaseExcludesLubricator(in.Grease, in.Lubricator))
        return QStringLiteral("Grease %1 (%2) cannot be used with Lubricator %3 (%4)")
            .arg(in.Grease)
            .arg(in.Grease == kGreaseRobux ? QStringLiteral("ROBUX 2") : QString())
            .arg(static_cast<int>(in.Lubricator))
            .arg(QLatin1String(lubricator.name));
    if (!lubricator.powerSources.empty()) {
        const int choices = outletCount(in.PowerSource);
        if (in.Outlets >= choices)
            return domainError(inputFieldOf<&CalcInput::Outlets>(), 0, choices - 1,
                               QStringLiteral("%1 is not an outlet choice of power source %2")
                                   .arg(in.Outlets)
                                   .arg(in.PowerSource));
    }
    return std::nullopt;
}
