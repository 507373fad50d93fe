// The template catalogs of the catalog builder's tests, and what the tests read back from a built
// catalog: where its structures lie and its renditions as the renditions tree lists them.
#pragma once

#include "OrvaneAppKit/PreviewCatalog/TemplateCatalog.h"

#include <cstdint>
#include <string>
#include <vector>

namespace OrvaneAppKit::TestSupport {

using Bytes = std::vector<std::uint8_t>;

using SyntheticCatalog = TemplateCatalog;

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
