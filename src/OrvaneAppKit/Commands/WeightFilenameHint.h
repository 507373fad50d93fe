// The weight a file name announces ("icon_wght700", "icon-Bold", "icon 300"), so that weight files
// imported together can be ordered and the symbol named without the weight text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace OrvaneAppKit {

struct WeightFilenameHint {
    // On the usual 100 … 900 scale, regular being 400.
    double ordinal = 0;
    // The name with the matched weight text (and the one separator before it) removed.
    std::string strippedName;

    // From a file name without its extension; absent when the name announces no weight. An axis
    // tag ("wght700") wins over a weight word, a word over a bare hundred; words are tried in a
    // fixed order, compound words before their last word, and only when no letter touches them.
    static std::optional<WeightFilenameHint> from(std::string_view name);

    friend bool operator==(const WeightFilenameHint&, const WeightFilenameHint&) = default;
};

} // namespace OrvaneAppKit

template<> struct std::hash<OrvaneAppKit::WeightFilenameHint> {
    std::size_t operator()(const OrvaneAppKit::WeightFilenameHint& hint) const noexcept;
};
