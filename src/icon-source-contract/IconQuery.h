// The request for one page of icons: search text, category, the cursor after the previous page,
// the page size and the chosen option of each style axis.
#pragma once

#include "icon-source-contract/ContractJSON.h"
#include "icon-source-contract/IconIdentifiers.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace KQIconSourceContract {

struct IconQuery {
    std::optional<std::string> text;
    std::optional<IconCategoryID> categoryID;
    std::optional<IconPageCursor> cursor;
    std::int64_t pageSize = 0;
    // Axis id → option id. An empty map is distinct from none and travels as {}.
    std::optional<std::map<std::string, std::string>> styleSelections;

    friend bool operator==(const IconQuery&, const IconQuery&) = default;
};

OrderedJSON toJSON(const IconQuery& query);
template<> IconQuery fromJSON<IconQuery>(const platform::JSONValue& json);

} // namespace KQIconSourceContract

template<> struct std::hash<KQIconSourceContract::IconQuery> {
    std::size_t operator()(const KQIconSourceContract::IconQuery& query) const noexcept;
};
