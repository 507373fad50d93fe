// The answer to an import: the artwork, how to import plain SVG, the name for the new symbol and
// the icon's attribution.
#pragma once

#include "icon-source-contract/ContractJSON.h"
#include "icon-source-contract/IconDetails.h"
#include "icon-source-contract/IconImportPayload.h"

#include <functional>
#include <optional>
#include <string>

namespace KQIconSourceContract {

struct SVGImportOptions {
    // Derive the layer hierarchy from the drawing's opacities; ignored for symbol templates.
    bool inferHierarchyFromOpacity = false;

    static SVGImportOptions defaultOptions() { return {}; }

    friend bool operator==(const SVGImportOptions&, const SVGImportOptions&) = default;
};

// Compared only in tests; the contract gives import results no identity.
struct IconImportResult {
    IconImportPayload payload;
    SVGImportOptions importOptions;
    std::string suggestedName;
    std::optional<IconDetails> attribution;

    friend bool operator==(const IconImportResult&, const IconImportResult&) = default;
};

OrderedJSON toJSON(const SVGImportOptions& options);
OrderedJSON toJSON(const IconImportResult& result);
template<> SVGImportOptions fromJSON<SVGImportOptions>(const platform::JSONValue& json);
template<> IconImportResult fromJSON<IconImportResult>(const platform::JSONValue& json);

} // namespace KQIconSourceContract

template<> struct std::hash<KQIconSourceContract::SVGImportOptions> {
    std::size_t operator()(const KQIconSourceContract::SVGImportOptions& options) const noexcept
    {
        return options.inferHierarchyFromOpacity ? 1 : 0;
    }
};
