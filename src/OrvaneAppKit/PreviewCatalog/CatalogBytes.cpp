/*
 * Moves 16- and 32-bit numbers in and out of a byte buffer one byte at a time, so neither the
 * host's byte order nor the alignment of the offset matters. The named readers pick a width and an
 * order for one checked template; the writers share one unchecked routine, and the appenders first
 * grow the buffer and then write into the new tail. The searches return positions relative to the
 * range they were given, which replaceAll turns back into buffer positions as it moves along.
 */
#include "OrvaneAppKit/PreviewCatalog/CatalogBytes.h"

#include <algorithm>

namespace OrvaneAppKit::CatalogBytes {

namespace {

template<typename Value, bool bigEndian>
std::optional<Value> read(std::span<const std::uint8_t> bytes, std::uint64_t offset)
{
    // Checked before any indexing, so the additions of offset and index below stay inside the
    // buffer.
    if (!fits(bytes.size(), offset, sizeof(Value)))
        return std::nullopt;
    Value value = 0;
    for (std::size_t index = 0; index < sizeof(Value); ++index) {
        // Bytes are taken most significant first in either order. For the little-endian bytes 34
        // 12 (hex), index 0 reads position 1 and index 1 reads position 0, giving 0x12 and then
        // 0x1234.
        const std::size_t at = bigEndian ? index : sizeof(Value) - 1 - index;
        value = static_cast<Value>((value << 8) | bytes[offset + at]);
    }
    return value;
}

template<typename Value> void put(std::uint8_t* out, Value value, bool bigEndian)
{
    for (std::size_t index = 0; index < sizeof(Value); ++index) {
        // For a 16-bit 0x1234 the big-endian shifts are 8 and 0, storing 12 34; the little-endian
        // ones are 0 and 8, storing 34 12.
        const std::size_t shift = 8 * (bigEndian ? sizeof(Value) - 1 - index : index);
        out[index] = static_cast<std::uint8_t>(value >> shift);
    }
}

} // namespace

std::optional<std::uint32_t> readBE32(std::span<const std::uint8_t> bytes, std::uint64_t offset)
{
    return read<std::uint32_t, true>(bytes, offset);
}

std::optional<std::uint16_t> readBE16(std::span<const std::uint8_t> bytes, std::uint64_t offset)
{
    return read<std::uint16_t, true>(bytes, offset);
}

std::optional<std::uint32_t> readLE32(std::span<const std::uint8_t> bytes, std::uint64_t offset)
{
    return read<std::uint32_t, false>(bytes, offset);
}

std::optional<std::uint16_t> readLE16(std::span<const std::uint8_t> bytes, std::uint64_t offset)
{
    return read<std::uint16_t, false>(bytes, offset);
}

void writeBE32(Bytes& bytes, std::size_t offset, std::uint32_t value)
{
    put(bytes.data() + offset, value, true);
}

void writeBE16(Bytes& bytes, std::size_t offset, std::uint16_t value)
{
    put(bytes.data() + offset, value, true);
}

void writeLE32(Bytes& bytes, std::size_t offset, std::uint32_t value)
{
    put(bytes.data() + offset, value, false);
}

void appendBE32(Bytes& bytes, std::uint32_t value)
{
    bytes.resize(bytes.size() + 4);
    writeBE32(bytes, bytes.size() - 4, value);
}

void appendBE16(Bytes& bytes, std::uint16_t value)
{
    bytes.resize(bytes.size() + 2);
    writeBE16(bytes, bytes.size() - 2, value);
}

void appendLE32(Bytes& bytes, std::uint32_t value)
{
    bytes.resize(bytes.size() + 4);
    writeLE32(bytes, bytes.size() - 4, value);
}

std::optional<std::size_t> find(std::span<const std::uint8_t> range, std::span<const std::uint8_t> pattern)
{
    // std::search would report an empty pattern as found at position 0, so it is turned away
    // first.
    if (pattern.empty() || pattern.size() > range.size())
        return std::nullopt;
    const auto found = std::search(range.begin(), range.end(), pattern.begin(), pattern.end());
    if (found == range.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - range.begin());
}

std::optional<std::size_t> find(std::span<const std::uint8_t> range, std::string_view pattern)
{
    return find(range, std::span(reinterpret_cast<const std::uint8_t*>(pattern.data()), pattern.size()));
}

void replaceAll(Bytes& bytes, std::string_view pattern, std::string_view replacement)
{
    if (pattern.empty() || pattern.size() != replacement.size())
        return;
    std::size_t from = 0;
    while (from < bytes.size()) {
        const auto found = find(std::span(bytes).subspan(from), pattern);
        if (!found)
            return;
        // The match is counted from the start of the subspan, so the part already passed is added
        // back.
        const std::size_t at = from + *found;
        std::copy(replacement.begin(), replacement.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
        // Resuming behind the replacement means it is not searched again, so a replacement
        // containing the pattern cannot loop. Replacing "aa" in "aaa" changes the first two bytes
        // and leaves the third.
        from = at + pattern.size();
    }
}

} // namespace OrvaneAppKit::CatalogBytes
