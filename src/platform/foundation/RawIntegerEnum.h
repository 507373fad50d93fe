// Enumerations stored by their integer value, numbered from 0 in declaration order: the reading
// side, which takes only the numbers a case has.
#pragma once

#include <cstdint>
#include <optional>
#include <type_traits>

namespace platform {

// The case for a stored integer from 0 up to `last`; nothing for any other.
template<typename E>
requires std::is_enum_v<E>
constexpr std::optional<E> fromRawInteger(std::int64_t raw, E last)
{
    if (raw < 0 || raw > static_cast<std::int64_t>(last))
        return std::nullopt;
    return static_cast<E>(raw);
}

} // namespace platform
