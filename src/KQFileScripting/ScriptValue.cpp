#include "KQFileScripting/ScriptValue.h"

#include "KQFileScripting/ScriptObjectSpecifier.h"

#include <cmath>

namespace KQFileScripting {

bool operator==(const ScriptObjectRef& a, const ScriptObjectRef& b)
{
    if (a.specifier == b.specifier)
        return true;
    if (!a.specifier || !b.specifier)
        return false;
    return *a.specifier == *b.specifier;
}

bool operator==(const ScriptValue& a, const ScriptValue& b)
{
    return a.storage == b.storage;
}

bool ScriptValue::isNumber() const
{
    return number().has_value();
}

std::optional<double> ScriptValue::number() const
{
    if (const auto* value = std::get_if<bool>(&storage))
        return *value ? 1.0 : 0.0;
    if (const auto* value = std::get_if<std::int64_t>(&storage))
        return static_cast<double>(*value);
    if (const auto* value = std::get_if<double>(&storage))
        return *value;
    if (const auto* value = std::get_if<ScriptEnumCode>(&storage))
        return static_cast<double>(value->code);
    return std::nullopt;
}

std::optional<std::uint32_t> ScriptValue::code32() const
{
    if (const auto* value = std::get_if<ScriptEnumCode>(&storage))
        return value->code;
    if (const auto* value = std::get_if<std::int64_t>(&storage))
        return static_cast<std::uint32_t>(static_cast<std::uint64_t>(*value));
    const auto value = number();
    if (!value || !std::isfinite(*value) || std::fabs(*value) >= 9.2e18)
        return std::nullopt;
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(*value)));
}

std::optional<bool> ScriptValue::flag() const
{
    const auto value = number();
    if (!value)
        return std::nullopt;
    return *value != 0;
}

} // namespace KQFileScripting

std::size_t std::hash<KQFileScripting::ScriptValue>::operator()(
    const KQFileScripting::ScriptValue& value) const noexcept
{
    using namespace KQFileScripting;
    std::size_t seed = value.storage.index();
    auto mix
        = [&seed](std::size_t part) { seed ^= part + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2); };
    std::visit(
        [&](const auto& held) {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (
                std::is_same_v<Held,
                    bool> || std::is_same_v<Held, std::int64_t> || std::is_same_v<Held, double> || std::is_same_v<Held, std::string>)
                mix(std::hash<Held> {}(held));
            else if constexpr (std::is_same_v<Held, ScriptList>) {
                for (const auto& each : held)
                    mix((*this)(each));
            } else if constexpr (std::is_same_v<Held, ScriptRecord>) {
                for (const auto& [key, each] : held) {
                    mix(std::hash<std::string> {}(key));
                    mix((*this)(each));
                }
            } else if constexpr (std::is_same_v<Held, ScriptFileURL>)
                mix(std::hash<std::string> {}(held.path));
            else if constexpr (std::is_same_v<Held, ScriptEnumCode>)
                mix(held.code);
            else if constexpr (std::is_same_v<Held, ScriptObjectRef>)
                mix(held.specifier ? std::hash<std::string> {}(held.specifier->description()) : 0);
        },
        value.storage);
    return seed;
}
