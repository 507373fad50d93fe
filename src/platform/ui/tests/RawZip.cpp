/*
 * Builds a zip archive in memory from a list of names and contents, and can write it to disk. One
 * pass over the entries appends each local header with its contents to the output and, side by
 * side, a directory record to a second buffer. That buffer is joined on after the last entry and
 * closed by the end record. Names, repeats and modes go in just as given.
 */
#include "RawZip.h"

#include <fstream>

namespace platform::testing {

namespace {

std::uint32_t crc32(const std::string& bytes)
{
    // The register starts as all ones and is inverted at the end, so empty contents give 0.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        // Bits are taken lowest first. The subtraction gives all ones when the low bit is set and
        // zero otherwise, so the polynomial is applied without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void put16(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    // Low byte first, as zip wants it; bits above the sixteenth are dropped.
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

void putBytes(std::vector<std::uint8_t>& out, const std::string& bytes)
{
    out.insert(out.end(), bytes.begin(), bytes.end());
}

} // namespace

std::vector<std::uint8_t> rawZip(const std::vector<RawZipEntry>& entries)
{
    std::vector<std::uint8_t> out;
    std::vector<std::uint8_t> central;
    for (const RawZipEntry& entry : entries) {
        // Taken before the local header is appended, so that the directory record points at the
        // header's first byte; 0 for the first entry.
        const std::uint32_t offset = static_cast<std::uint32_t>(out.size());
        const std::uint32_t crc = crc32(entry.contents);
        const auto size = static_cast<std::uint32_t>(entry.contents.size());
        const auto nameLength = static_cast<std::uint32_t>(entry.name.size());

        put32(out, 0x04034b50);
        put16(out, 10);
        put16(out, 0);
        put16(out, 0);
        put16(out, 0);
        // A packed date, day in the low five bits and month above them: 1 << 5 | 1 is the first of
        // January 1980. Zero would name no day or month.
        put16(out, 0x21);
        put32(out, crc);
        put32(out, size);
        put32(out, size);
        put16(out, nameLength);
        put16(out, 0);
        putBytes(out, entry.name);
        putBytes(out, entry.contents);

        put32(central, 0x02014b50);
        // The 3 in the high byte declares a Unix host, which is what makes readers take the upper
        // half of the external attributes as a mode.
        put16(central, entry.unixMode ? (3u << 8) | 20u : 20u);
        put16(central, 10);
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put16(central, 0x21);
        put32(central, crc);
        put32(central, size);
        put32(central, size);
        put16(central, nameLength);
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put32(central, entry.unixMode << 16);
        put32(central, offset);
        putBytes(central, entry.name);
    }
    // Must be read before the directory is joined on, since the end record needs the place where
    // it begins.
    const auto centralOffset = static_cast<std::uint32_t>(out.size());
    out.insert(out.end(), central.begin(), central.end());
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, static_cast<std::uint32_t>(entries.size()));
    put16(out, static_cast<std::uint32_t>(entries.size()));
    put32(out, static_cast<std::uint32_t>(central.size()));
    put32(out, centralOffset);
    put16(out, 0);
    return out;
}

void writeRawZip(const std::filesystem::path& path, const std::vector<RawZipEntry>& entries)
{
    const auto bytes = rawZip(entries);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace platform::testing
