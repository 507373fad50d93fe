// The artwork of an imported icon: a complete symbol template, one SVG drawing, or drawings of
// the same icon at several weights.
#pragma once

#include "icon-source-contract/ContractJSON.h"

#include "platform/foundation/Data.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace KQIconSourceContract {

struct WeightedSVG {
    // On the numeric scale of variable fonts, where 400 is regular.
    std::int64_t weight = 400;
    platform::Data svg;
    friend bool operator==(const WeightedSVG&, const WeightedSVG&) = default;
};

struct IconImportPayload {
    enum class Kind { sfSymbolTemplateSVG, svg, multiWeightSVG };

    Kind kind = Kind::svg;
    // sfSymbolTemplateSVG and svg.
    platform::Data data;
    // multiWeightSVG, in the provider's order.
    std::vector<WeightedSVG> weights;

    static IconImportPayload sfSymbolTemplateSVG(platform::Data data);
    static IconImportPayload svg(platform::Data data);
    static IconImportPayload multiWeightSVG(std::vector<WeightedSVG> weights);

    friend bool operator==(const IconImportPayload&, const IconImportPayload&) = default;
};

OrderedJSON toJSON(const WeightedSVG& drawing);
OrderedJSON toJSON(const IconImportPayload& payload);
template<> WeightedSVG fromJSON<WeightedSVG>(const platform::JSONValue& json);
// An unknown "kind" throws IconSourceFailure with decodingUnsupported.
template<> IconImportPayload fromJSON<IconImportPayload>(const platform::JSONValue& json);

} // namespace KQIconSourceContract

template<> struct std::hash<KQIconSourceContract::WeightedSVG> {
    std::size_t operator()(const KQIconSourceContract::WeightedSVG& drawing) const noexcept;
};
template<> struct std::hash<KQIconSourceContract::IconImportPayload> {
    std::size_t operator()(const KQIconSourceContract::IconImportPayload& payload) const noexcept;
};
