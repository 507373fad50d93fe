/*
 * Turns a template catalog into one that holds the caller's SVG masters. A catalog is read as a
 * store of numbered blocks plus named variables; from these come the rendition key layout, the
 * renditions tree and its SVG entries, which are matched to masters by weight and size. Every read
 * during patching goes to the template, while writes go to a copy that is only overwritten in
 * place or extended at its end, so offsets found in the template hold in the copy too. Names are
 * replaced last, by names of equal length, and the result is then opened again as a check.
 */
#include "OrvaneAppKit/PreviewCatalog/CarBuilder.h"

#include "OrvaneAppKit/PreviewCatalog/CatalogBytes.h"
#include "platform/foundation/UTF8.h"

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace OrvaneAppKit {

namespace {

using namespace CatalogBytes;
using Error = CarBuilder::MalformedTemplate;
template<typename Value> using Result = std::expected<Value, Error>;

constexpr std::uint32_t identifierAttribute = 17;
constexpr std::uint32_t glyphWeightAttribute = 26;
constexpr std::uint32_t glyphSizeAttribute = 27;
constexpr std::array<std::uint8_t, 4> metricsTag {0xFA, 0x03, 0x00, 0x00};
// The last metrics field written by relocate starts at byte 40 of the record and takes 4 bytes,
// hence 44.
constexpr std::size_t metricsRecordLength = 44;
constexpr std::size_t rawLengthOffset = 180;

std::unexpected<Error> malformed(std::string text)
{
    return std::unexpected(Error {std::move(text)});
}

// A byte range counted from the start of the catalog. Store::block hands one out only after
// checking it against the catalog's size.
struct Block {
    std::size_t offset = 0;
    std::size_t length = 0;
};

// The block store: its index and its named variables.
struct Store {
    // A view, not a copy: the catalog bytes must outlive the store and every span taken from it.
    std::span<const std::uint8_t> bytes;
    std::uint32_t indexOffset = 0;
    // Variable name to block id; the id still has to go through block() to become a byte range.
    std::unordered_map<std::string, std::uint32_t> variables;

    // Entries of 8 bytes follow a 4-byte field at the start of the index: with the index at 1000,
    // block 3 has its entry at 1000 + 4 + 24 = 1028. The sum is made in 64 bits because a large id
    // from the file would wrap in 32.
    std::uint64_t indexEntry(std::uint32_t id) const
    {
        return std::uint64_t(indexOffset) + 4 + 8 * std::uint64_t(id);
    }

    Result<Block> block(std::uint32_t id) const
    {
        // An entry is the block's offset followed by its length, both big-endian. Either read
        // comes back empty when the id points past the end of the catalog.
        const auto offset = readBE32(bytes, indexEntry(id));
        const auto length = readBE32(bytes, indexEntry(id) + 4);
        if (!offset || !length)
            return malformed("block " + std::to_string(id) + " lies outside the index");
        if (!fits(bytes.size(), *offset, *length))
            return malformed("block " + std::to_string(id) + " lies outside the catalog");
        return Block {*offset, *length};
    }

    // Does no check of its own, so it must be given a block that came from block() or variable()
    // of a store over the same bytes.
    std::span<const std::uint8_t> data(const Block& block) const
    {
        return bytes.subspan(block.offset, block.length);
    }

    // The lookup throws for an unknown name, so a name may be used here only if it was in the
    // required list given to openStore.
    Result<Block> variable(const std::string& name) const { return block(variables.at(name)); }
};

// Reads the index offset at byte 16 and the variables offset at byte 24, then collects the
// variables. Checking the required names here is what lets variable() look them up later without a
// test.
Result<Store> openStore(std::span<const std::uint8_t> bytes, std::initializer_list<std::string_view> required)
{
    Store store {bytes, 0, {}};
    const auto indexOffset = readBE32(bytes, 16);
    if (!indexOffset || !fits(bytes.size(), *indexOffset, 4))
        return malformed("idxOff");
    store.indexOffset = *indexOffset;
    const auto variablesOffset = readBE32(bytes, 24);
    const auto count = variablesOffset ? readBE32(bytes, *variablesOffset) : std::nullopt;
    if (!count)
        return malformed("vars");
    // Each record is a 4-byte block id, a length byte and the name itself, so the record of
    // "RENDITIONS" takes 4 + 1 + 10 = 15 bytes.
    std::uint64_t at = std::uint64_t(*variablesOffset) + 4;
    // The count comes from the file and may be far too large, but the loop stops with an error at
    // the first record that runs past the end.
    for (std::uint32_t index = 0; index < *count; ++index) {
        const auto id = readBE32(bytes, at);
        if (!id || !fits(bytes.size(), at + 4, 1))
            return malformed("vars");
        const std::size_t length = bytes[at + 4];
        if (!fits(bytes.size(), at + 5, length))
            return malformed("vars");
        // The variable names as text; invalid UTF-8 becomes U+FFFD, as a lenient decoder reads it.
        const std::string_view name(reinterpret_cast<const char*>(bytes.data() + at + 5), length);
        store.variables[platform::UTF8::repaired(name)] = *id;
        at += 5 + length;
    }
    for (const std::string_view name : required) {
        if (!store.variables.contains(std::string(name)))
            return malformed("missing vars");
    }
    return store;
}

// Where each attribute's value lies in a rendition key: its last position in the key format.
Result<std::map<std::uint32_t, std::size_t>> keyFormat(const Store& store, bool needsIdentifier)
{
    const auto block = store.variable("KEYFORMAT");
    if (!block)
        return std::unexpected(block.error());
    const auto data = store.data(*block);
    // The little-endian count sits at byte 8 and the attribute numbers follow from byte 12, 4
    // bytes each. The size is computed in 64 bits so that a huge count can't wrap and pass the
    // check.
    const auto count = readLE32(data, 8);
    if (!count || *count == 0 || !fits(data.size(), 12, 4 * std::uint64_t(*count)))
        return malformed("keyfmt");
    std::map<std::uint32_t, std::size_t> positions;
    // A format listing 26, 27, 17 maps attribute 17 to position 2.
    for (std::size_t position = 0; position < *count; ++position)
        positions[*readLE32(data, 12 + 4 * position)] = position;
    // svgRenditions looks these attributes up with at(), which would throw if one were absent. The
    // identifier is demanded only where it will be read, for a pair.
    if (!positions.contains(glyphWeightAttribute) || !positions.contains(glyphSizeAttribute)
        || (needsIdentifier && !positions.contains(identifierAttribute)))
        return malformed("keyfmt");
    return positions;
}

// Two block ids in the order in which a leaf stores them, 4 bytes each.
struct Entry {
    std::uint32_t valueID = 0;
    std::uint32_t keyID = 0;
};

// A tree held in its root path block, with that block and the tree's own block.
struct Tree {
    Block tree;
    Block root;
    std::vector<Entry> entries;
};

// Follows the variable to the tree's own block, takes the root block's id from byte 8 there, and
// reads the entries from that root block alone.
Result<Tree> readTree(const Store& store, const std::string& name)
{
    const auto tree = store.variable(name);
    if (!tree)
        return std::unexpected(tree.error());
    const auto treeData = store.data(*tree);
    const auto rootID = readBE32(treeData, 8);
    // Nothing is read from bytes 16 to 19 here; they are checked because rewriteRenditions later
    // writes the entry count there.
    if (!rootID || !fits(treeData.size(), 16, 4))
        return malformed("tree " + name);
    const auto root = store.block(*rootID);
    if (!root)
        return std::unexpected(root.error());
    const auto path = store.data(*root);
    // The count is at byte 2 and the entries start at byte 12, so 3 entries need a block of at
    // least 12 + 24 = 36 bytes.
    const auto count = readBE16(path, 2);
    if (!count || !fits(path.size(), 12, 8 * std::uint64_t(*count)))
        return malformed("leaf " + name);
    Tree result {*tree, *root, {}};
    for (std::size_t index = 0; index < *count; ++index)
        result.entries.push_back({*readBE32(path, 12 + 8 * index), *readBE32(path, 16 + 8 * index)});
    return result;
}

// One SVG rendition of the template.
struct SvgRend {
    std::uint32_t valueIdx = 0;
    std::uint32_t keyIdx = 0;
    std::uint16_t weight = 0;
    std::uint16_t size = 0;
    std::uint16_t identifier = 0;
};

// Collects the entries whose value block is an SVG rendition and reads their key attributes. Other
// kinds of value are passed over, but an entry whose block can't be resolved, or an SVG entry with
// a short key, fails the whole read.
Result<std::vector<SvgRend>> svgRenditions(const Store& store, const Tree& renditions,
    const std::map<std::uint32_t, std::size_t>& positions, bool readsIdentifier)
{
    std::vector<SvgRend> result;
    for (const Entry& entry : renditions.entries) {
        const auto value = store.block(entry.valueID);
        if (!value)
            return std::unexpected(value.error());
        const auto data = store.data(*value);
        // relocate cuts the block at "DWAR" and dereferences the search result unchecked, so a
        // rendition without that tag must not get past this test.
        if (data.size() < 4 || !std::equal(data.begin(), data.begin() + 4, "ISTC") || !find(data, "DWAR"))
            continue;
        const auto key = store.block(entry.keyID);
        if (!key)
            return std::unexpected(key.error());
        const auto keyData = store.data(*key);
        // A key is a row of 2-byte values in key format order: the attribute at position 3 is read
        // from byte 6.
        const auto attribute
            = [&](std::uint32_t id) { return readLE16(keyData, 2 * std::uint64_t(positions.at(id))); };
        const auto weight = attribute(glyphWeightAttribute);
        const auto size = attribute(glyphSizeAttribute);
        // Without a pair the key format may lack the identifier, so 0 stands in and the check
        // below still passes.
        const auto identifier
            = readsIdentifier ? attribute(identifierAttribute) : std::optional<std::uint16_t>(0);
        if (!weight || !size || !identifier)
            return malformed("key " + std::to_string(entry.keyID));
        result.push_back({entry.valueID, entry.keyID, *weight, *size, *identifier});
    }
    return result;
}

// Keys count sizes one higher than the enumeration does: a scale of value 0 matches size 1.
int sizeNumber(OrvaneCore::Scale scale)
{
    return static_cast<int>(scale) + 1;
}

// Weights in keys are also one higher than the raw value, so raw weight 3 matches a key's 4. If
// two masters share weight and scale, the first wins. The pointer leads into the given vector,
// which must stay unchanged while it is in use.
const CarBuilder::Master* matchingMaster(
    const SvgRend& rendition, const std::vector<CarBuilder::Master>& masters)
{
    for (const auto& master : masters) {
        if (OrvaneCore::rawValue(master.weight) + 1 == rendition.weight
            && sizeNumber(master.scale) == rendition.size)
            return &master;
    }
    return nullptr;
}

// A rendition that stays in the catalog and the master that fills it. The master is borrowed from
// the caller's vector and is set wherever build and buildPair create one.
struct Kept {
    SvgRend rendition;
    const CarBuilder::Master* master = nullptr;
};

// Rewrites the root path block in place with the kept entries followed by their keys' bytes.
Result<void> rewriteRenditions(
    Bytes& out, const Store& store, const Tree& tree, const std::vector<Kept>& kept)
{
    // The leaf stores its entry count in 16 bits.
    if (kept.size() > std::numeric_limits<std::uint16_t>::max())
        return malformed("leaf overflow");
    Bytes path;
    // These four fields make up the 12 bytes before the entries; readTree expects the count at
    // byte 2 and the first entry at byte 12.
    appendBE16(path, 1);
    appendBE16(path, static_cast<std::uint16_t>(kept.size()));
    appendBE32(path, 0);
    appendBE32(path, 0);
    for (const Kept& entry : kept) {
        appendBE32(path, entry.rendition.valueIdx);
        appendBE32(path, entry.rendition.keyIdx);
    }
    appendBE32(path, 0);
    for (const Kept& entry : kept) {
        // svgRenditions has already resolved this id in the same store, so the block is known to
        // exist.
        const auto key = store.data(*store.block(entry.rendition.keyIdx));
        path.insert(path.end(), key.begin(), key.end());
    }
    // The block can't grow, since other data may follow it. Two entries with 36-byte keys need 12
    // + 16 + 4 + 72 = 104 bytes.
    if (path.size() > tree.root.length)
        return malformed("leaf overflow");
    // Zeros up to the old length overwrite what is left of the dropped entries, and the length in
    // the index stays right.
    path.resize(tree.root.length, 0);
    std::copy(path.begin(), path.end(), out.begin() + static_cast<std::ptrdiff_t>(tree.root.offset));

    const auto header = store.variable("CARHEADER");
    if (!header)
        return std::unexpected(header.error());
    if (!fits(header->length, 16, 4))
        return malformed("header");
    // The same count is kept in the tree's block as big-endian and in the header as little-endian;
    // both have to agree with the leaf written above.
    writeBE32(out, tree.tree.offset + 16, static_cast<std::uint32_t>(kept.size()));
    writeLE32(out, header->offset + 16, static_cast<std::uint32_t>(kept.size()));
    return {};
}

// Half away from zero, at least 1; a value that is not a number counts as 1 and one beyond the
// field's range is held at its largest value.
std::uint32_t roundedPointSize(double size)
{
    // Tested first because every comparison below is false for NaN, which would then reach the
    // integer cast, where its result is undefined.
    if (std::isnan(size))
        return 1;
    const double rounded = std::round(size);
    if (rounded < 1)
        return 1;
    // Compared before the cast, as converting a double outside the integer's range is undefined.
    if (rounded >= 4294967295.0)
        return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(rounded);
}

// Gives the bit pattern of the value as a 32-bit float, so 6.0 becomes 0x40C00000. Finite values
// are clamped first, because narrowing one beyond float's range is undefined: 1e39 becomes the
// largest float. Infinities and NaN are converted as they are.
std::uint32_t floatBits(double value)
{
    constexpr double largest = std::numeric_limits<float>::max();
    const float narrowed = std::isfinite(value) ? static_cast<float>(std::clamp(value, -largest, largest))
                                                : static_cast<float>(value);
    return std::bit_cast<std::uint32_t>(narrowed);
}

// Appends a copy of the rendition's value block carrying the master, and points the index at it.
Result<void> relocate(
    Bytes& out, const Store& store, const SvgRend& rendition, const CarBuilder::Master& master)
{
    const auto block = store.data(*store.block(rendition.valueIdx));
    // Everything before the "DWAR" tag is kept from the template; the tag and what follows it are
    // built anew below.
    Bytes head(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(*find(block, "DWAR")));
    // The raw part adds 12 bytes before the SVG: tag, a zero field and the SVG's length. The limit
    // keeps the total within 32 bits; an SVG of 100 bytes gives 112.
    if (master.svg.size() > std::numeric_limits<std::uint32_t>::max() - 12)
        return malformed("svg too long");
    Bytes raw {'D', 'W', 'A', 'R'};
    appendLE32(raw, 0);
    appendLE32(raw, static_cast<std::uint32_t>(master.svg.size()));
    raw.insert(raw.end(), master.svg.begin(), master.svg.end());

    // This field counts the whole raw part with its 12 leading bytes, not just the SVG. A head
    // shorter than 184 bytes has no room for it and is left alone.
    if (head.size() >= rawLengthOffset + 4)
        writeLE32(head, rawLengthOffset, static_cast<std::uint32_t>(raw.size()));
    // If the record is absent or cut short, the rendition keeps the head's bytes as they are and
    // the master's metrics are not used.
    if (const auto tag = find(head, metricsTag); tag && head.size() >= *tag + metricsRecordLength) {
        const std::size_t t = *tag;
        writeLE32(head, t + 12, roundedPointSize(master.referencePointSize));
        writeLE32(head, t + 16, floatBits(master.baseline));
        writeLE32(head, t + 20, floatBits(master.capline));
        // The same for every master, unlike the fields around it.
        writeLE32(head, t + 24, floatBits(6.0));
        // The record's order is left, top, right, bottom, which differs from the order of the
        // fields in Master.
        writeLE32(head, t + 28, floatBits(master.insetLeft));
        writeLE32(head, t + 32, floatBits(master.insetTop));
        writeLE32(head, t + 36, floatBits(master.insetRight));
        writeLE32(head, t + 40, floatBits(master.insetBottom));
    }

    // Pads to a multiple of 4 so that the new block starts aligned: 1001 bytes grow to 1004, while
    // 1000 stay as they are. The offset must be taken after this.
    out.resize((out.size() + 3) / 4 * 4, 0);
    const std::uint64_t offset = out.size();
    const std::uint64_t length = head.size() + raw.size();
    // Offset and length go into 32-bit index fields, so the end of the block is held to that range
    // as well.
    if (offset + length > std::numeric_limits<std::uint32_t>::max())
        return malformed("catalog too large");
    out.insert(out.end(), head.begin(), head.end());
    out.insert(out.end(), raw.begin(), raw.end());
    // The index hasn't moved in the copy, so the position computed from the template is right
    // here. The old block's bytes stay where they were; only this entry stops pointing at them.
    const std::uint64_t entry = store.indexEntry(rendition.valueIdx);
    writeBE32(out, entry, static_cast<std::uint32_t>(offset));
    writeBE32(out, entry + 4, static_cast<std::uint32_t>(length));
    return {};
}

// Shrinks the tree first, then gives each kept rendition its new value block. A failure can leave
// the copy half patched, so the callers drop it on error.
Result<void> patch(Bytes& out, const Store& store, const Tree& renditions, const std::vector<Kept>& kept)
{
    if (auto rewritten = rewriteRenditions(out, store, renditions, kept); !rewritten)
        return rewritten;
    for (const Kept& entry : kept) {
        if (auto moved = relocate(out, store, entry.rendition, *entry.master); !moved)
            return moved;
    }
    return {};
}

// The symbol names of the pair template with their identifiers.
Result<std::unordered_map<std::string, std::uint16_t>> facetIdentifiers(const Store& store)
{
    const auto tree = readTree(store, "FACETKEYS");
    if (!tree)
        return std::unexpected(tree.error());
    std::unordered_map<std::string, std::uint16_t> identifiers;
    for (const Entry& entry : tree->entries) {
        const auto key = store.block(entry.keyID);
        // If the key failed, its error is passed on as the value's, so one test covers both
        // lookups.
        const auto value = key ? store.block(entry.valueID) : key;
        if (!value)
            return std::unexpected(value.error());
        const auto data = store.data(*value);
        // The count at byte 4 is followed from byte 6 by pairs of 2-byte attribute and value; pair
        // 1 has its attribute at byte 10 and its value at byte 12.
        const auto count = readLE16(data, 4);
        if (!count || !fits(data.size(), 6, 4 * std::uint64_t(*count)))
            return malformed("facet " + std::to_string(entry.valueID));
        std::optional<std::uint16_t> identifier;
        for (std::size_t pair = 0; pair < *count; ++pair) {
            if (*readLE16(data, 6 + 4 * pair) == identifierAttribute)
                identifier = *readLE16(data, 8 + 4 * pair);
        }
        // A facet without an identifier can't be tied to renditions and is left out; if it is a
        // donor, buildPair reports it as missing.
        if (!identifier)
            continue;
        const auto name = store.data(*key);
        identifiers[std::string(name.begin(), name.end())] = *identifier;
    }
    return identifiers;
}

// Converts to unsigned before negating, because negating the smallest signed value would overflow.
// That seed gives 9223372036854775808, and -5 gives 5.
std::uint64_t magnitude(std::int64_t seed)
{
    return seed < 0 ? 0 - static_cast<std::uint64_t>(seed) : static_cast<std::uint64_t>(seed);
}

// Pads with leading zeros, so 42 at a count of 5 becomes "00042". Longer numbers are not cut,
// which is why the callers reduce the value by a modulo first.
std::string digits(std::uint64_t value, std::size_t count)
{
    std::string text = std::to_string(value);
    return std::string(count - std::min(count, text.size()), '0') + text;
}

// A built catalog must read back as one: the symbol names are replaced wherever their bytes occur,
// and in a damaged template those bytes can lie inside the structure itself (a tree's entry count,
// a block's offset), so that the renamed catalog no longer opens. Such a template is refused here
// rather than handing the preview an unreadable catalog.
Result<void> readsBack(std::span<const std::uint8_t> catalog, bool pair)
{
    const auto store = pair ? openStore(catalog, {"RENDITIONS", "CARHEADER", "KEYFORMAT", "FACETKEYS"})
                            : openStore(catalog, {"RENDITIONS", "CARHEADER", "KEYFORMAT"});
    if (!store)
        return std::unexpected(store.error());
    const auto positions = keyFormat(*store, pair);
    if (!positions)
        return std::unexpected(positions.error());
    const auto renditions = readTree(*store, "RENDITIONS");
    if (!renditions)
        return std::unexpected(renditions.error());
    const auto found = svgRenditions(*store, *renditions, *positions, pair);
    if (!found)
        return std::unexpected(found.error());
    if (found->empty())
        return malformed("no SVG masters after patching");
    return {};
}

} // namespace

// Seeds 42 and -42 both give "orv000000000042"; seeds whose magnitudes differ by a multiple of
// 10^12 share a name too.
std::string CarBuilder::facetName(std::int64_t nameSeed)
{
    return "orv" + digits(magnitude(nameSeed) % 1'000'000'000'000ULL, 12);
}

// Differs from toName only in the fourth letter, so one seed gives two distinct names for a pair.
std::string CarBuilder::fromName(std::int64_t nameSeed)
{
    return "orvf" + digits(magnitude(nameSeed) % 100'000'000'000ULL, 11);
}

std::string CarBuilder::toName(std::int64_t nameSeed)
{
    return "orvt" + digits(magnitude(nameSeed) % 100'000'000'000ULL, 11);
}

// Nothing is copied until the template has been read in full and at least one master has matched.
// The masters are borrowed only for the duration of the call.
std::expected<CarBuilder::Built, CarBuilder::MalformedTemplate> CarBuilder::build(
    std::span<const std::uint8_t> templateCatalog, const std::vector<Master>& masters, std::int64_t nameSeed)
{
    const auto store = openStore(templateCatalog, {"RENDITIONS", "CARHEADER", "KEYFORMAT"});
    if (!store)
        return std::unexpected(store.error());
    const auto positions = keyFormat(*store, false);
    if (!positions)
        return std::unexpected(positions.error());
    const auto renditions = readTree(*store, "RENDITIONS");
    if (!renditions)
        return std::unexpected(renditions.error());
    const auto found = svgRenditions(*store, *renditions, *positions, false);
    if (!found)
        return std::unexpected(found.error());
    if (found->empty())
        return malformed("no SVG masters");
    std::vector<Kept> kept;
    for (const SvgRend& rendition : *found) {
        if (const Master* master = matchingMaster(rendition, masters))
            kept.push_back({rendition, master});
    }
    if (kept.empty())
        return malformed("no master matched a template rendition");

    Bytes out(templateCatalog.begin(), templateCatalog.end());
    if (auto patched = patch(out, *store, *renditions, kept); !patched)
        return std::unexpected(patched.error());
    std::string name = facetName(nameSeed);
    // The new name has 15 characters like the old one. A different length would shift every block
    // behind it and invalidate the offsets in the index.
    replaceAll(out, templateSymbolName, name);
    if (auto readable = readsBack(out, false); !readable)
        return std::unexpected(readable.error());
    return Built {std::move(out), std::move(name)};
}

// Works like build, but ties each rendition to a donor by the identifier in its key, so the same
// weight and size can be filled from different masters for the two symbols.
std::expected<CarBuilder::BuiltPair, CarBuilder::MalformedTemplate> CarBuilder::buildPair(
    std::span<const std::uint8_t> templateCatalog, const std::vector<Master>& fromMasters,
    const std::vector<Master>& toMasters, std::int64_t nameSeed)
{
    const auto store = openStore(templateCatalog, {"RENDITIONS", "CARHEADER", "KEYFORMAT", "FACETKEYS"});
    if (!store)
        return std::unexpected(store.error());
    const auto positions = keyFormat(*store, true);
    if (!positions)
        return std::unexpected(positions.error());
    const auto identifiers = facetIdentifiers(*store);
    if (!identifiers)
        return std::unexpected(identifiers.error());
    const auto from = identifiers->find(std::string(fromDonorName));
    const auto to = identifiers->find(std::string(toDonorName));
    if (from == identifiers->end() || to == identifiers->end())
        return malformed("pair donor facets missing");
    const auto renditions = readTree(*store, "RENDITIONS");
    if (!renditions)
        return std::unexpected(renditions.error());
    const auto found = svgRenditions(*store, *renditions, *positions, true);
    if (!found)
        return std::unexpected(found.error());
    std::vector<Kept> kept;
    for (const SvgRend& rendition : *found) {
        // Renditions of neither donor get no list and leave the tree. Should both donors carry the
        // same identifier, the from masters are used.
        const std::vector<Master>* donor = rendition.identifier == from->second ? &fromMasters
            : rendition.identifier == to->second                                ? &toMasters
                                                                                : nullptr;
        if (!donor)
            continue;
        if (const Master* master = matchingMaster(rendition, *donor))
            kept.push_back({rendition, master});
    }
    if (kept.empty())
        return malformed("no master matched a pair rendition");

    Bytes out(templateCatalog.begin(), templateCatalog.end());
    if (auto patched = patch(out, *store, *renditions, kept); !patched)
        return std::unexpected(patched.error());
    std::string fromSymbol = fromName(nameSeed);
    std::string toSymbol = toName(nameSeed);
    // Both replacements keep the length at 15 characters, so the offsets written by patch still
    // hold.
    replaceAll(out, fromDonorName, fromSymbol);
    replaceAll(out, toDonorName, toSymbol);
    if (auto readable = readsBack(out, true); !readable)
        return std::unexpected(readable.error());
    return BuiltPair {std::move(out), std::move(fromSymbol), std::move(toSymbol)};
}

} // namespace OrvaneAppKit
