// One page of a query's results, and the short description of each icon in it.
#pragma once

#include "icon-source-contract/ContractJSON.h"
#include "icon-source-contract/IconIdentifiers.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace KQIconSourceContract {

struct IconSummary {
    IconID id;
    std::string title;
    std::optional<std::string> usageWarning;

    friend bool operator==(const IconSummary&, const IconSummary&) = default;
};

// Compared only in tests; the contract gives pages no identity.
struct IconPage {
    std::vector<IconSummary> icons;
    // None on the last page.
    std::optional<IconPageCursor> nextCursor;
    std::optional<std::int64_t> approximateTotal;

    friend bool operator==(const IconPage&, const IconPage&) = default;
};

OrderedJSON toJSON(const IconSummary& summary);
OrderedJSON toJSON(const IconPage& page);
template<> IconSummary fromJSON<IconSummary>(const platform::JSONValue& json);
template<> IconPage fromJSON<IconPage>(const platform::JSONValue& json);

} // namespace KQIconSourceContract

template<> struct std::hash<KQIconSourceContract::IconSummary> {
    std::size_t operator()(const KQIconSourceContract::IconSummary& summary) const noexcept;
};
