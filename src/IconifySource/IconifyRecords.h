// What the Iconify web API answers, as far as the icon source reads it: one icon set's description
// ("/collections" maps set prefixes to these), one set's icon lists ("/collection") and one page of
// search hits ("/search"). Keys the source does not read are ignored.
#pragma once

#include "platform/foundation/JSONValue.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace IconifySource {

struct IconifyCollectionInfo {
    struct Author {
        std::optional<std::string> name = std::nullopt;
        std::optional<std::string> url = std::nullopt;
        friend bool operator==(const Author&, const Author&) = default;
    };
    struct License {
        std::optional<std::string> title = std::nullopt;
        std::optional<std::string> spdx = std::nullopt;
        std::optional<std::string> url = std::nullopt;
        friend bool operator==(const License&, const License&) = default;
    };

    std::string name;
    std::optional<std::int64_t> total = std::nullopt;
    std::optional<Author> author = std::nullopt;
    std::optional<License> license = std::nullopt;
    std::optional<std::string> category = std::nullopt;
    std::optional<bool> palette = std::nullopt;

    friend bool operator==(const IconifyCollectionInfo&, const IconifyCollectionInfo&) = default;
};

struct IconifyCollectionContents {
    std::optional<std::string> prefix = std::nullopt;
    std::optional<std::int64_t> total = std::nullopt;
    std::optional<std::string> title = std::nullopt;
    // Category name → icon names; a std::map walks the names in ascending order.
    std::optional<std::map<std::string, std::vector<std::string>>> categories = std::nullopt;
    std::optional<std::vector<std::string>> uncategorized = std::nullopt;

    // Every name once, where it first occurs: the categories in ascending order, each in its own
    // order, then the uncategorised names.
    std::vector<std::string> allIconNames() const;

    friend bool operator==(const IconifyCollectionContents&, const IconifyCollectionContents&) = default;
};

struct IconifySearchResults {
    // Full identifiers, "prefix:name".
    std::vector<std::string> icons;
    std::optional<std::int64_t> total = std::nullopt;
    std::optional<std::int64_t> limit = std::nullopt;
    std::optional<std::int64_t> start = std::nullopt;

    friend bool operator==(const IconifySearchResults&, const IconifySearchResults&) = default;
};

using IconifyCollections = std::map<std::string, IconifyCollectionInfo>;

// Reading fails with IconifyFailure (badResponse) naming the key and what was wrong: a required key
// missing or any listed key of the wrong JSON type; null reads as absent.
IconifyCollectionInfo readCollectionInfo(const platform::JSONValue& json);
IconifyCollections readCollections(const platform::JSONValue& json);
IconifyCollectionContents readCollectionContents(const platform::JSONValue& json);
IconifySearchResults readSearchResults(const platform::JSONValue& json);

// Absent fields are left out.
platform::JSONValue toJSON(const IconifyCollectionInfo& info);
platform::JSONValue toJSON(const IconifyCollectionContents& contents);
platform::JSONValue toJSON(const IconifySearchResults& results);

} // namespace IconifySource

template<> struct std::hash<IconifySource::IconifyCollectionInfo> {
    std::size_t operator()(const IconifySource::IconifyCollectionInfo& info) const noexcept
    {
        return std::hash<std::string> {}(info.name);
    }
};
template<> struct std::hash<IconifySource::IconifyCollectionContents> {
    std::size_t operator()(const IconifySource::IconifyCollectionContents& contents) const noexcept
    {
        return std::hash<std::string> {}(contents.prefix.value_or(""));
    }
};
template<> struct std::hash<IconifySource::IconifySearchResults> {
    std::size_t operator()(const IconifySource::IconifySearchResults& results) const noexcept
    {
        return results.icons.size();
    }
};
