#include "cli/inputfields.h"

#include <array>
#include <charconv>

namespace {

template <auto Member> constexpr InputField Whole(const char *name, qint64 min, qint64 max)
{
    return InputField{name, min, max, [](const CalcInput &in) { return static_cast<qint64>(in.*Member); },
                      [](CalcInput &in, qint64 v) {
                          using T = std::remove_reference_t<decltype(in.*Member)>;
                          in.*Member = static_cast<T>(v);
                      }};
}

constexpr qint64 kGreaseRobux = 4;
constexpr int kKgs1000BatteryOutlets = 4;
constexpr int kKgs1000MainsOutlets = 6;

const std::array<InputField, kInputFieldCount> kFields{{
    Whole<&CalcInput::Bore_mm>("Bore_mm", 0, 10000),
    Whole<&CalcInput::D_mm>("D_mm", 0, 10000),
    Whole<&CalcInput::B_mm>("B_mm", 0, 10000),
    Whole<&CalcInput::Type>("Type", 0, 2),
    Whole<&CalcInput::Grease>("Grease", 0, 6),
    Whole<&CalcInput::Lubricator>("Lubricator", 0, 5),
    Whole<&CalcInput::PowerSource>("PowerSource", 0, 2),
    Whole<&CalcInput::Outlets>("Outlets", 0, 5),
    Whole<&CalcInput::Speed>("Speed", 0, 10000),
    Whole<&CalcInput::OpHours>("OpHours", 1, 24),
    Whole<&CalcInput::BrgOpTemp>("BrgOpTemp", 0, 3),
    Whole<&CalcInput::ContMoist>("ContMoist", 0, 2),
    Whole<&CalcInput::Load>("Load", 0, 3),
    Whole<&CalcInput::ShockLoad>("ShockLoad", 0, 1),
    Whole<&CalcInput::Ambient>("Ambient", 0, 2),
    Whole<&CalcInput::ShaftOrientation>("ShaftOrientation", 0, 1),
    Whole<&CalcInput::Replenishment>("Replenishment", 0, 1),
    Whole<&CalcInput::RotOR>("RotOR", 0, 1),
}};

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

std::span<const InputField, kInputFieldCount> inputFields()
{
    return kFields;
}

const InputField *findInputField(std::string_view name)
{
    for (const InputField &field : kFields)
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
    if (in.Type == 0)
        in.Replenishment = 0;
    if (in.Method == CalcMethod::V2) {
        in.Grease = 0;
        in.ShockLoad = 0;
        in.Replenishment = 0;
        in.RotOR = 0;
        const int model = static_cast<int>(in.Lubricator);
        if (model > 1)
            return domainError(*findInputField("Lubricator"), 0, 1,
                               QStringLiteral("%1 does not exist with the v2 method").arg(model));
    }
    if (in.Lubricator == LubricatorModel::KGS1000) {
        if (in.Grease == kGreaseRobux)
            return QStringLiteral("Grease 4 (ROBUX 2) cannot be used with Lubricator 5 (KGS 1000)");
        const int choices = in.PowerSource == 0 ? kKgs1000BatteryOutlets : kKgs1000MainsOutlets;
        if (in.Outlets >= choices)
            return domainError(*findInputField("Outlets"), 0, choices - 1,
                               QStringLiteral("%1 is not an outlet choice of power source %2")
                                   .arg(in.Outlets)
                                   .arg(in.PowerSource));
    }
    return std::nullopt;
}
