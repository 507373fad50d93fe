// Combining field hashes for the contract's value types.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace KQIconSourceContract {

// Mixes the old seed into the result, so the order of calls matters: a then b generally hashes
// differently from b then a.
inline void hashCombine(std::size_t& seed, std::size_t value)
{
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

template<typename... Values> std::size_t hashValues(const Values&... values)
{
    // The comma fold runs left to right, so equal values must be passed in the same order.
    std::size_t seed = 0;
    (hashCombine(seed, std::hash<Values> {}(values)), ...);
    return seed;
}

template<typename Element> std::size_t hashRange(const std::vector<Element>& elements)
{
    // Starting from the length gives lists of different sizes different seeds.
    std::size_t seed = elements.size();
    for (const Element& element : elements)
        hashCombine(seed, std::hash<Element> {}(element));
    return seed;
}

inline std::size_t hashBytes(const std::vector<std::uint8_t>& bytes)
{
    // Views the bytes without copying them; the explicit size keeps zero bytes in the hash.
    return std::hash<std::string_view> {}(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

} // namespace KQIconSourceContract
