// The Iconify icon source: a browse tree of set categories, sets and each set's own categories;
// pages of a set's or a category's names, or of the service's search; SVG thumbnails and imports as
// served; details with the set's author and licence. Holds only its client, which all copies and
// connections of the process share.
#pragma once

#include "icon-source-contract/IconSourceProvider.h"

#include <memory>
#include <optional>
#include <string>

namespace IconifySource {

class IconifyClient;

class IconifyProvider final : public KQIconSourceContract::IconSourceProvider {
public:
    // A node of the browse tree, as its category identifier's text says.
    struct NodeID {
        enum class Kind { categoryHeader, set, setCategory };
        Kind kind = Kind::categoryHeader;
        // categoryHeader: the category name; set and setCategory: the prefix.
        std::string first;
        // setCategory: the category inside the set.
        std::string second;

        // "cat|name", "set|prefix", "setcat|prefix|category"; none for anything else.
        static std::optional<NodeID> parse(const std::string& rawValue);
        friend bool operator==(const NodeID&, const NodeID&) = default;
    };

    explicit IconifyProvider(std::shared_ptr<IconifyClient> client);
    // A client for the base URL, with its own session.
    explicit IconifyProvider(const std::string& baseURL);

    const std::shared_ptr<IconifyClient>& client() const { return m_client; }

    KQ_ICON_SOURCE_PROVIDER_CALLS

private:
    // The browse tree's nodes; categories() turns the client's failures into the contract's.
    std::vector<KQIconSourceContract::IconCategory> categoryNodes(
        const std::optional<KQIconSourceContract::IconCategoryID>& parent,
        const platform::CancellationToken& token);

    std::shared_ptr<IconifyClient> m_client;
};

} // namespace IconifySource
