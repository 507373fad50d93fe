#include "SyntheticCatalog.h"

#include "OrvaneAppKit/PreviewCatalog/CatalogBytes.h"

#include <algorithm>
#include <bit>
#include <map>

namespace OrvaneAppKit::TestSupport {

namespace {

using namespace CatalogBytes;

constexpr std::size_t metricsAt = 100;
const std::string oldSVG = "<svg>template</svg>";

struct Writer {
    // Block 0 is the null block.
    std::vector<Bytes> blocks {Bytes {}};
    std::vector<std::pair<std::string, std::uint32_t>> variables;

    std::uint32_t add(Bytes block)
    {
        blocks.push_back(std::move(block));
        return static_cast<std::uint32_t>(blocks.size() - 1);
    }

    Bytes tree(std::uint32_t root, std::uint32_t count)
    {
        Bytes block {'t', 'r', 'e', 'e'};
        appendBE32(block, 1);
        appendBE32(block, root);
        appendBE32(block, 4096);
        appendBE32(block, count);
        block.resize(32, 0);
        return block;
    }

    Bytes leaf(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& entries, std::size_t length)
    {
        Bytes block;
        appendBE16(block, 1);
        appendBE16(block, static_cast<std::uint16_t>(entries.size()));
        appendBE32(block, 0);
        appendBE32(block, 0);
        for (const auto& [value, key] : entries) {
            appendBE32(block, value);
            appendBE32(block, key);
        }
        block.resize(std::max(block.size(), length), 0);
        return block;
    }

    Bytes store() const
    {
        Bytes out {'B', 'O', 'M', 'S', 't', 'o', 'r', 'e'};
        out.resize(32, 0);
        std::vector<std::pair<std::uint32_t, std::uint32_t>> placed {{0, 0}};
        for (std::size_t index = 1; index < blocks.size(); ++index) {
            out.resize((out.size() + 3) / 4 * 4, 0);
            placed.emplace_back(
                static_cast<std::uint32_t>(out.size()), static_cast<std::uint32_t>(blocks[index].size()));
            out.insert(out.end(), blocks[index].begin(), blocks[index].end());
        }
        const auto indexOffset = static_cast<std::uint32_t>(out.size());
        appendBE32(out, static_cast<std::uint32_t>(placed.size()));
        for (const auto& [offset, length] : placed) {
            appendBE32(out, offset);
            appendBE32(out, length);
        }
        const auto variablesOffset = static_cast<std::uint32_t>(out.size());
        appendBE32(out, static_cast<std::uint32_t>(variables.size()));
        for (const auto& [name, id] : variables) {
            appendBE32(out, id);
            out.push_back(static_cast<std::uint8_t>(name.size()));
            out.insert(out.end(), name.begin(), name.end());
        }
        writeBE32(out, 8, 1);
        writeBE32(out, 12, static_cast<std::uint32_t>(placed.size()));
        writeBE32(out, 16, indexOffset);
        writeBE32(out, 20, static_cast<std::uint32_t>(4 + 8 * placed.size()));
        writeBE32(out, 24, variablesOffset);
        writeBE32(out, 28, static_cast<std::uint32_t>(out.size() - variablesOffset));
        return out;
    }
};

void appendLE16(Bytes& bytes, std::uint16_t value)
{
    bytes.push_back(static_cast<std::uint8_t>(value));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

Bytes valueBlock(const SyntheticCatalog::Rendition& rendition)
{
    Bytes block(rendition.headLength, 0);
    if (rendition.header)
        std::copy_n("ISTC", 4, block.begin());
    // The record is written as far as the head holds it, so that a short head can end inside it.
    if (rendition.metrics && block.size() >= metricsAt + 4) {
        Bytes record(44, 0);
        writeLE32(record, 0, 1018);
        writeLE32(record, 4, 36);
        writeLE32(record, 12, 99);
        for (std::size_t field = 16; field < 44; field += 4)
            writeLE32(record, field, std::bit_cast<std::uint32_t>(1.5F));
        std::copy_n(
            record.begin(), std::min<std::size_t>(44, block.size() - metricsAt), block.begin() + metricsAt);
    }
    if (block.size() >= 184)
        writeLE32(block, 180, static_cast<std::uint32_t>(12 + oldSVG.size()));
    if (rendition.rawData) {
        block.insert(block.end(), {'D', 'W', 'A', 'R'});
        appendLE32(block, 0);
        appendLE32(block, static_cast<std::uint32_t>(oldSVG.size()));
        block.insert(block.end(), oldSVG.begin(), oldSVG.end());
    }
    return block;
}

} // namespace

SyntheticCatalog SyntheticCatalog::previewTemplate()
{
    SyntheticCatalog catalog;
    for (int weight = 1; weight <= 9; ++weight)
        for (int size = 1; size <= 3; ++size)
            catalog.renditions.push_back({weight, size});
    catalog.facets = {{"bell.badge.fill", 0}};
    return catalog;
}

SyntheticCatalog SyntheticCatalog::pairTemplate()
{
    SyntheticCatalog catalog;
    for (const int identifier : {1, 2})
        for (int weight = 1; weight <= 9; ++weight)
            for (int size = 1; size <= 3; ++size)
                catalog.renditions.push_back({weight, size, identifier});
    catalog.facets = {{"orvdonorfrom000", 1}, {"orvdonorto00000", 2}};
    catalog.keyAttributes = {12, 17, 26, 15, 27};
    return catalog;
}

Bytes SyntheticCatalog::bytes() const
{
    Writer writer;
    Bytes header {'R', 'A', 'T', 'C'};
    header.resize(64, 0);
    writeLE32(header, 16, static_cast<std::uint32_t>(renditions.size()));
    writer.variables.emplace_back("CARHEADER", writer.add(header));

    Bytes format {'t', 'm', 'f', 'k'};
    appendLE32(format, 0);
    appendLE32(format, static_cast<std::uint32_t>(keyAttributes.size()));
    for (const std::uint32_t attribute : keyAttributes)
        appendLE32(format, attribute);
    writer.variables.emplace_back("KEYFORMAT", writer.add(format));

    std::vector<std::pair<std::uint32_t, std::uint32_t>> entries;
    for (const Rendition& rendition : renditions) {
        Bytes key;
        for (const std::uint32_t attribute : keyAttributes) {
            const int value = attribute == 26 ? rendition.weight
                : attribute == 27             ? rendition.size
                : attribute == 17             ? rendition.identifier
                                              : 0;
            appendLE16(key, static_cast<std::uint16_t>(value));
        }
        const std::uint32_t keyID = writer.add(key);
        entries.emplace_back(writer.add(valueBlock(rendition)), keyID);
    }
    const std::uint32_t root = writer.add(writer.leaf(entries, leafLength));
    writer.variables.emplace_back(
        "RENDITIONS", writer.add(writer.tree(root, static_cast<std::uint32_t>(entries.size()))));

    std::vector<std::pair<std::uint32_t, std::uint32_t>> facetEntries;
    for (const Facet& facet : facets) {
        Bytes value(4, 0);
        appendLE16(value, 2);
        appendLE16(value, 17);
        appendLE16(value, static_cast<std::uint16_t>(facet.identifier));
        appendLE16(value, 1);
        appendLE16(value, 0);
        const std::uint32_t valueID = writer.add(value);
        facetEntries.emplace_back(valueID, writer.add(Bytes(facet.name.begin(), facet.name.end())));
    }
    const std::uint32_t facetRoot = writer.add(writer.leaf(facetEntries, 256));
    writer.variables.emplace_back(
        "FACETKEYS", writer.add(writer.tree(facetRoot, static_cast<std::uint32_t>(facetEntries.size()))));
    return writer.store();
}

CatalogLayout layoutOf(const Bytes& catalog)
{
    return {*readBE32(catalog, 16), *readBE32(catalog, 24)};
}

ReadCatalog readCatalog(const Bytes& catalog, const std::vector<std::uint32_t>& keyAttributes)
{
    const auto index = *readBE32(catalog, 16);
    const auto block = [&](std::uint32_t id) {
        return std::pair {*readBE32(catalog, index + 4 + 8 * std::uint64_t(id)),
            *readBE32(catalog, index + 8 + 8 * std::uint64_t(id))};
    };
    std::map<std::string, std::uint32_t> variables;
    const auto variablesOffset = *readBE32(catalog, 24);
    std::size_t at = variablesOffset + 4;
    for (std::uint32_t count = *readBE32(catalog, variablesOffset); count > 0; --count) {
        const std::size_t length = catalog[at + 4];
        variables[std::string(catalog.begin() + static_cast<std::ptrdiff_t>(at + 5),
            catalog.begin() + static_cast<std::ptrdiff_t>(at + 5 + length))]
            = *readBE32(catalog, at);
        at += 5 + length;
    }
    ReadCatalog result;
    const auto [tree, treeLength] = block(variables.at("RENDITIONS"));
    result.treeCount = *readBE32(catalog, tree + 16);
    result.headerCount = *readLE32(catalog, block(variables.at("CARHEADER")).first + 16);
    const auto [leaf, leafLength] = block(*readBE32(catalog, tree + 8));
    const std::uint16_t count = *readBE16(catalog, leaf + 2);
    for (std::size_t entry = 0; entry < count; ++entry) {
        const auto [value, valueLength] = block(*readBE32(catalog, leaf + 12 + 8 * entry));
        const auto [key, keyLength] = block(*readBE32(catalog, leaf + 16 + 8 * entry));
        ReadRendition rendition;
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
        rendition.rawLength = raw >= 184 ? *readLE32(data, 180) : 0;
        if (raw >= metricsAt + 44 && *readLE32(data, metricsAt) == 1018) {
            rendition.referencePointSize = *readLE32(data, metricsAt + 12);
            for (std::size_t field = 16; field < 44; field += 4)
                rendition.metrics.push_back(std::bit_cast<float>(*readLE32(data, metricsAt + field)));
        }
        result.renditions.push_back(std::move(rendition));
    }
    return result;
}

} // namespace OrvaneAppKit::TestSupport
