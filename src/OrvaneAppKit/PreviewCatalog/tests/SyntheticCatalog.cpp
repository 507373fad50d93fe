/*
 * Parses a built catalog back into plain structures the tests can compare. From two offsets in the
 * header it reaches the block index and the named variables; the variables lead to the renditions
 * tree, and its leaf to the key and value blocks. The container's own fields are read big-endian,
 * the contents of the blocks mostly little-endian. The input has to be a well-formed catalog,
 * because the reads are unwrapped directly.
 */
#include "SyntheticCatalog.h"

#include "OrvaneAppKit/PreviewCatalog/CatalogBytes.h"

#include <bit>
#include <map>

namespace OrvaneAppKit::TestSupport {

namespace {

using namespace CatalogBytes;

constexpr std::size_t metricsAt = 100;

} // namespace

CatalogLayout layoutOf(const Bytes& catalog)
{
    return {*readBE32(catalog, 16), *readBE32(catalog, 24)};
}

ReadCatalog readCatalog(const Bytes& catalog, const std::vector<std::uint32_t>& keyAttributes)
{
    const auto index = *readBE32(catalog, 16);
    // Turns a block id into its offset and length. Index entries take 8 bytes after the first 4,
    // so id 3 has its offset at index + 28 and its length at index + 32.
    const auto block = [&](std::uint32_t id) {
        return std::pair {*readBE32(catalog, index + 4 + 8 * std::uint64_t(id)),
            *readBE32(catalog, index + 8 + 8 * std::uint64_t(id))};
    };
    std::map<std::string, std::uint32_t> variables;
    const auto variablesOffset = *readBE32(catalog, 24);
    std::size_t at = variablesOffset + 4;
    for (std::uint32_t count = *readBE32(catalog, variablesOffset); count > 0; --count) {
        // An entry is a 4-byte block id, one length byte and the name, so RENDITIONS with its 10
        // letters takes 15 bytes.
        const std::size_t length = catalog[at + 4];
        variables[std::string(catalog.begin() + static_cast<std::ptrdiff_t>(at + 5),
            catalog.begin() + static_cast<std::ptrdiff_t>(at + 5 + length))]
            = *readBE32(catalog, at);
        at += 5 + length;
    }
    ReadCatalog result;
    const auto [tree, treeLength] = block(variables.at("RENDITIONS"));
    // The tree and the header store their counts separately; both are returned as found, so a test
    // can hold them against each other.
    result.treeCount = *readBE32(catalog, tree + 16);
    result.headerCount = *readLE32(catalog, block(variables.at("CARHEADER")).first + 16);
    const auto [leaf, leafLength] = block(*readBE32(catalog, tree + 8));
    const std::uint16_t count = *readBE16(catalog, leaf + 2);
    for (std::size_t entry = 0; entry < count; ++entry) {
        const auto [value, valueLength] = block(*readBE32(catalog, leaf + 12 + 8 * entry));
        const auto [key, keyLength] = block(*readBE32(catalog, leaf + 16 + 8 * entry));
        ReadRendition rendition;
        // A key is a row of 16-bit values without labels; the position in keyAttributes tells what
        // a value means. Position 2, for example, lies at bytes 4 and 5 of the key.
        for (std::size_t position = 0; position < keyAttributes.size(); ++position) {
            const int attribute = *readLE16(catalog, key + 2 * position);
            if (keyAttributes[position] == 26)
                rendition.weight = attribute;
            if (keyAttributes[position] == 27)
                rendition.size = attribute;
            if (keyAttributes[position] == 17)
                rendition.identifier = attribute;
        }
        rendition.valueOffset = value;
        const std::span<const std::uint8_t> data(catalog.data() + value, valueLength);
        const auto raw = *find(data, "DWAR");
        const auto svgLength = *readLE32(data, raw + 8);
        rendition.svg.assign(data.begin() + static_cast<std::ptrdiff_t>(raw + 12),
            data.begin() + static_cast<std::ptrdiff_t>(raw + 12 + svgLength));
        // The length field fills bytes 180 to 183, so it exists only if the raw data starts at 184
        // or later.
        rendition.rawLength = raw >= 184 ? *readLE32(data, 180) : 0;
        // The 44-byte record must end before the raw data, so raw has to be at least 144.
        // Otherwise the point size stays 0 and the metrics stay empty.
        if (raw >= metricsAt + 44 && *readLE32(data, metricsAt) == 1018) {
            rendition.referencePointSize = *readLE32(data, metricsAt + 12);
            // Offsets 16 to 40 in steps of 4 give seven floats, stored as their bit patterns.
            for (std::size_t field = 16; field < 44; field += 4)
                rendition.metrics.push_back(std::bit_cast<float>(*readLE32(data, metricsAt + field)));
        }
        result.renditions.push_back(std::move(rendition));
    }
    return result;
}

} // namespace OrvaneAppKit::TestSupport
