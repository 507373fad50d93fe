// Writes small compiled catalogs of the shape the catalog builder patches, for its tests: a block
// store with its index and variables, the catalog header, a key format, a renditions tree held in
// one root path block and a tree of symbol names, and SVG renditions with their metrics record;
// and reads the renditions of a built catalog back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace OrvaneAppKit::TestSupport {

using Bytes = std::vector<std::uint8_t>;

struct SyntheticCatalog {
    struct Rendition {
        int weight = 4;
        int size = 1;
        int identifier = 0;
        // "ISTC" at the start of the value block.
        bool header = true;
        // A "DWAR" raw data section after the head.
        bool rawData = true;
        // A metrics record (tag 1018) in the head.
        bool metrics = true;
        std::size_t headLength = 200;
    };
    struct Facet {
        std::string name;
        int identifier = 0;
    };

    std::vector<Rendition> renditions;
    std::vector<Facet> facets;
    // Key attributes in order; values of attributes other than 17, 26 and 27 are written as 0.
    std::vector<std::uint32_t> keyAttributes {12, 26, 15, 27};
    std::size_t leafLength = 4096;

    // The single-symbol template: every weight in every size, symbol "bell.badge.fill".
    static SyntheticCatalog previewTemplate();
    // The replace-pair template: the two donors 1 and 2 in every weight and size.
    static SyntheticCatalog pairTemplate();

    Bytes bytes() const;
};

// Where the structures of a written catalog lie, for tests that damage them.
struct CatalogLayout {
    std::uint32_t indexOffset = 0;
    std::uint32_t variablesOffset = 0;
};
CatalogLayout layoutOf(const Bytes& catalog);

// One rendition of a built catalog as the renditions tree lists it.
struct ReadRendition {
    int weight = 0;
    int size = 0;
    int identifier = 0;
    std::uint32_t valueOffset = 0;
    std::string svg;
    // The raw data length at 180 and the metrics record's fields.
    std::uint32_t rawLength = 0;
    std::uint32_t referencePointSize = 0;
    std::vector<float> metrics;
};
struct ReadCatalog {
    std::uint32_t treeCount = 0;
    std::uint32_t headerCount = 0;
    std::vector<ReadRendition> renditions;
};
ReadCatalog readCatalog(const Bytes& catalog, const std::vector<std::uint32_t>& keyAttributes);

} // namespace OrvaneAppKit::TestSupport
