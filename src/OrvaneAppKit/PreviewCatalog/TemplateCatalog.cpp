/*
 * Lays out a compiled catalog as numbered blocks in a block store and writes two ready-made ones
 * to disk. bytes() hands each block to a Writer, which answers with its number; a leaf or tree
 * refers to other blocks by number and is therefore added after them. store() comes last, since
 * file offsets exist only once all blocks are in. Integers of the store, its trees and its leaves
 * are big-endian, those inside the catalog's own blocks little-endian.
 */
#include "OrvaneAppKit/PreviewCatalog/TemplateCatalog.h"

#include "OrvaneAppKit/PreviewCatalog/CatalogBytes.h"
#include "OrvaneAppKit/PreviewCatalog/PreviewTemplates.h"
#include "platform/foundation/AtomicFile.h"

#include <algorithm>
#include <bit>
#include <map>
#include <string_view>

namespace OrvaneAppKit {

namespace {

using namespace CatalogBytes;

constexpr std::size_t metricsAt = 100;
// These 19 characters and the 12 bytes in front of them make a raw data section of 31 bytes, the
// sum valueBlock writes at offset 180.
const std::string oldSVG = "<svg>template</svg>";

// A block's number is its index in blocks, so once a number has been handed out blocks may only be
// appended. store() writes a variable's name behind a single length byte, which limits it to 255
// characters.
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

    // Each entry is a value block's number followed by its key block's. With 12 bytes of header
    // and 8 per entry, 27 renditions take 12 + 27 * 8 = 228 bytes; length only pads, so a smaller
    // one cuts nothing off.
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
        constexpr std::string_view magic = "BOMStore";
        Bytes out(32, 0);
        std::copy(magic.begin(), magic.end(), out.begin());
        std::vector<std::pair<std::uint32_t, std::uint32_t>> placed {{0, 0}};
        for (std::size_t index = 1; index < blocks.size(); ++index) {
            // Blocks start on 4-byte boundaries, the first at 32. In the preview template the
            // first value block starts at 132 and has 231 bytes, so it ends at 363 and the next
            // block goes to 364.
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
        // The header was reserved as zeros and can be filled in now that both tables have their
        // places. The variables' length runs to the end of the output, so nothing may be appended
        // behind that table.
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

// headLength must be at least 4 when header is set, as the four letters are copied without a
// length test.
Bytes valueBlock(const TemplateCatalog::Rendition& rendition)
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
        // A head of 120 bytes takes the record's first 20: up to the 99, which lands at offset
        // 112, and one of the seven floats.
        std::copy_n(
            record.begin(), std::min<std::size_t>(44, block.size() - metricsAt), block.begin() + metricsAt);
    }
    // The word fills bytes 180 to 183. A head of 150 bytes therefore has the whole metrics record,
    // which ends at 144, but no length. The word is written even when rawData is off.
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

TemplateCatalog TemplateCatalog::previewTemplate()
{
    TemplateCatalog catalog;
    for (int weight = 1; weight <= 9; ++weight)
        for (int size = 1; size <= 3; ++size)
            catalog.renditions.push_back({weight, size});
    catalog.facets = {{"bell.badge.fill", 0}};
    return catalog;
}

TemplateCatalog TemplateCatalog::pairTemplate()
{
    TemplateCatalog catalog;
    for (const int identifier : {1, 2})
        for (int weight = 1; weight <= 9; ++weight)
            for (int size = 1; size <= 3; ++size)
                catalog.renditions.push_back({weight, size, identifier});
    // Both names have 15 characters, as do the names CarBuilder puts in their place.
    catalog.facets = {{"orvdonorfrom000", 1}, {"orvdonorto00000", 2}};
    catalog.keyAttributes = {12, 17, 26, 15, 27};
    return catalog;
}

std::vector<std::uint8_t> TemplateCatalog::bytes() const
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
        // A key is bare 16-bit values in the order the key format lists the attributes. For 12,
        // 26, 15, 27, weight 4 in size 1 becomes 0, 4, 0, 1.
        for (const std::uint32_t attribute : keyAttributes) {
            const int value = attribute == 26 ? rendition.weight
                : attribute == 27             ? rendition.size
                : attribute == 17             ? rendition.identifier
                                              : 0;
            appendLE16(key, static_cast<std::uint16_t>(value));
        }
        // Adding the key in a statement of its own settles the numbering, as C++ leaves the order
        // of a call's arguments open. The first rendition gets key block 3 and value block 4.
        const std::uint32_t keyID = writer.add(key);
        entries.emplace_back(writer.add(valueBlock(rendition)), keyID);
    }
    const std::uint32_t root = writer.add(writer.leaf(entries, leafLength));
    writer.variables.emplace_back(
        "RENDITIONS", writer.add(writer.tree(root, static_cast<std::uint32_t>(entries.size()))));

    std::vector<std::pair<std::uint32_t, std::uint32_t>> facetEntries;
    for (const Facet& facet : facets) {
        Bytes value(4, 0);
        // A count of 2, then two pairs: 17 with the identifier, which ties the name to the
        // renditions whose keys hold the same value under 17, and 1 with 0.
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

// The files are written one after the other, so when the second write throws the first template is
// already in place.
void writeTemplateResources(const std::filesystem::path& folder)
{
    platform::AtomicFile::write(
        folder / PreviewTemplates::previewTemplateName, TemplateCatalog::previewTemplate().bytes());
    platform::AtomicFile::write(
        folder / PreviewTemplates::replacePairTemplateName, TemplateCatalog::pairTemplate().bytes());
}

} // namespace OrvaneAppKit
