// Bounds-checked reading and writing of the numbers inside a compiled catalog: the block store's
// big-endian structure and the catalog's own little-endian records. Every read names the range it
// needs and fails, instead of reading past the end, when the bytes are not there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace OrvaneAppKit::CatalogBytes {

using Bytes = std::vector<std::uint8_t>;

// Whether [offset, offset + length) lies inside a buffer of `size` bytes, without overflow.
constexpr bool fits(std::size_t size, std::uint64_t offset, std::uint64_t length)
{
    return offset <= size && length <= size - offset;
}

std::optional<std::uint32_t> readBE32(std::span<const std::uint8_t> bytes, std::uint64_t offset);
std::optional<std::uint16_t> readBE16(std::span<const std::uint8_t> bytes, std::uint64_t offset);
std::optional<std::uint32_t> readLE32(std::span<const std::uint8_t> bytes, std::uint64_t offset);
std::optional<std::uint16_t> readLE16(std::span<const std::uint8_t> bytes, std::uint64_t offset);

// Writes at an offset the caller has checked.
void writeBE32(Bytes& bytes, std::size_t offset, std::uint32_t value);
void writeBE16(Bytes& bytes, std::size_t offset, std::uint16_t value);
void writeLE32(Bytes& bytes, std::size_t offset, std::uint32_t value);
void appendBE32(Bytes& bytes, std::uint32_t value);
void appendBE16(Bytes& bytes, std::uint16_t value);
void appendLE32(Bytes& bytes, std::uint32_t value);

// The first position in the range where the pattern matches entirely inside it; none for an empty
// pattern.
std::optional<std::size_t> find(std::span<const std::uint8_t> range, std::string_view pattern);
std::optional<std::size_t> find(std::span<const std::uint8_t> range, std::span<const std::uint8_t> pattern);

// Replaces every occurrence of the pattern by a replacement of the same length, resuming after
// each; nothing changes for an empty pattern or a replacement of another length.
void replaceAll(Bytes& bytes, std::string_view pattern, std::string_view replacement);

} // namespace OrvaneAppKit::CatalogBytes
