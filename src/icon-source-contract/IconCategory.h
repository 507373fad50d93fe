// One node of a source's category tree: selectable to list its icons, expandable when it has
// children.
#pragma once

#include "icon-source-contract/ContractJSON.h"
#include "icon-source-contract/IconIdentifiers.h"
#include "icon-source-contract/IconRendition.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace KQIconSourceContract {

struct IconCategory {
    IconCategoryID id;
    std::string title;
    // Drawn at 18 × 18 points beside the title.
    std::optional<IconRendition> icon;
    bool hasChildren = false;
    // False for a heading that lists no icons of its own.
    bool isSelectable = true;
    std::optional<std::int64_t> approximateCount;

    friend bool operator==(const IconCategory&, const IconCategory&) = default;
};

OrderedJSON toJSON(const IconCategory& category);
template<> IconCategory fromJSON<IconCategory>(const platform::JSONValue& json);
template<> std::vector<IconCategory> fromJSON<std::vector<IconCategory>>(const platform::JSONValue& json);

} // namespace KQIconSourceContract

template<> struct std::hash<KQIconSourceContract::IconCategory> {
    std::size_t operator()(const KQIconSourceContract::IconCategory& category) const noexcept;
};
