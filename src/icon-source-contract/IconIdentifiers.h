// The three opaque tokens a source hands out: an icon, a category node and the position after a
// page. The editor only stores, compares and returns them; in JSON each is a bare string.
#pragma once

#include "icon-source-contract/ContractJSON.h"

#include <functional>
#include <string>

namespace KQIconSourceContract {

struct IconID {
    std::string rawValue;
    friend bool operator==(const IconID&, const IconID&) = default;
};

struct IconCategoryID {
    std::string rawValue;
    friend bool operator==(const IconCategoryID&, const IconCategoryID&) = default;
};

struct IconPageCursor {
    std::string rawValue;
    friend bool operator==(const IconPageCursor&, const IconPageCursor&) = default;
};

OrderedJSON toJSON(const IconID& id);
OrderedJSON toJSON(const IconCategoryID& id);
OrderedJSON toJSON(const IconPageCursor& cursor);
template<> IconID fromJSON<IconID>(const platform::JSONValue& json);
template<> IconCategoryID fromJSON<IconCategoryID>(const platform::JSONValue& json);
template<> IconPageCursor fromJSON<IconPageCursor>(const platform::JSONValue& json);

} // namespace KQIconSourceContract

template<> struct std::hash<KQIconSourceContract::IconID> {
    std::size_t operator()(const KQIconSourceContract::IconID& id) const noexcept
    {
        return std::hash<std::string> {}(id.rawValue);
    }
};
template<> struct std::hash<KQIconSourceContract::IconCategoryID> {
    std::size_t operator()(const KQIconSourceContract::IconCategoryID& id) const noexcept
    {
        return std::hash<std::string> {}(id.rawValue);
    }
};
template<> struct std::hash<KQIconSourceContract::IconPageCursor> {
    std::size_t operator()(const KQIconSourceContract::IconPageCursor& cursor) const noexcept
    {
        return std::hash<std::string> {}(cursor.rawValue);
    }
};
