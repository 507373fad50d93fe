// The Material Symbols catalogue as the metadata feed lists it: every icon's name, popularity,
// categories, tags and the families (styles) it does not exist in, in the feed's order.
#pragma once

#include "platform/foundation/Data.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace MaterialSymbolsSource {

struct MaterialIcon {
    std::string name;
    std::int64_t popularity = 0;
    std::vector<std::string> categories;
    std::vector<std::string> tags;
    std::set<std::string> unsupportedFamilies;

    friend bool operator==(const MaterialIcon&, const MaterialIcon&) = default;
};

struct MaterialCatalog {
    std::vector<MaterialIcon> icons;

    // The feed's bytes as downloaded: an optional first line ")]}'" guards the JSON that follows.
    // Throws KQIconFeedKit::CatalogSourceFailure (badCatalog) with the reader's description.
    static MaterialCatalog decode(const platform::Data& bytes);

    friend bool operator==(const MaterialCatalog&, const MaterialCatalog&) = default;
};

} // namespace MaterialSymbolsSource

template<> struct std::hash<MaterialSymbolsSource::MaterialIcon> {
    std::size_t operator()(const MaterialSymbolsSource::MaterialIcon& icon) const noexcept;
};
template<> struct std::hash<MaterialSymbolsSource::MaterialCatalog> {
    std::size_t operator()(const MaterialSymbolsSource::MaterialCatalog& catalog) const noexcept
    {
        return catalog.icons.size();
    }
};
