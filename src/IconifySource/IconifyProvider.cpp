/*
 * Answers the icon source calls by translating between the contract's types and the client's
 * records. The browse tree lives in the text of the category identifiers: categoryNodes() writes
 * them and NodeID::parse() reads them back, for browsing and for icons(), so the two must change
 * together. Icon identifiers have the form "prefix:name" and are split by iconifySplit() before
 * artwork or details are asked for. Client failures are rethrown as IconSourceFailure, except in
 * details(), which goes on without the set's record.
 */
#include "IconifySource/IconifyProvider.h"

#include "IconifySource/IconifyClient.h"
#include "IconifySource/IconifyError.h"
#include "icon-feed-kit/CatalogProviderSupport.h"
#include "icon-feed-kit/FeedText.h"
#include "icon-feed-kit/FeedURL.h"
#include "icon-source-contract/IconSourceError.h"

#include <algorithm>
#include <limits>
#include <set>

namespace IconifySource {

namespace FeedText = KQIconFeedKit::FeedText;
using namespace KQIconSourceContract;

namespace {

// Both parts are non-empty when they come from iconifySplit(), because the split drops empty
// pieces.
struct IconifySplitID {
    std::string prefix;
    std::string name;
};

IconifySplitID iconifySplit(const IconID& id)
{
    // Split at most once: "mdi:home" gives "mdi" and "home", and a further colon stays in the
    // name. "home" or "mdi:" gives a single piece and is reported as an icon that does not exist.
    auto pieces = FeedText::splitOmittingEmpty(id.rawValue, ':', 1);
    if (pieces.size() != 2)
        throw IconSourceFailure(IconSourceError::iconNotFound(id));
    return {std::move(pieces[0]), std::move(pieces[1])};
}

// One page of a set's icons, named as they are listed.
IconPage iconifyListing(
    const std::vector<std::string>& names, const std::string& prefix, const IconQuery& query)
{
    // Pointers spare a copy of every name in a large set. They refer to the caller's vector, which
    // has to live until the page is built; a temporary argument does.
    std::vector<const std::string*> listed;
    listed.reserve(names.size());
    for (const auto& name : names)
        listed.push_back(&name);
    return KQIconFeedKit::CatalogProviderSupport::pageOf(
        listed, query, prefix, [](const std::string& name) { return name; });
}

// The search path's failures as this operation reports them.
[[noreturn]] void iconifyRethrowForIcons(const IconifyFailure& failure)
{
    const auto& error = failure.error();
    switch (error.kind) {
    case IconifyError::Kind::network:
        throw IconSourceFailure(IconSourceError::network(error.description));
    case IconifyError::Kind::badResponse:
        throw IconSourceFailure(IconSourceError::providerFailure(error.description));
    case IconifyError::Kind::iconNotFound:
        // Browsing and searching ask for no particular icon, so there is no identifier to report
        // and this becomes a general provider failure.
        throw IconSourceFailure(IconSourceError::providerFailure("Icon not found."));
    }
    // Reached only by a kind outside the enumerators; it keeps the promise of [[noreturn]].
    throw failure;
}

// Differs from iconifyRethrowForIcons() in one case: here the requested icon is known, so
// iconNotFound keeps its meaning and carries the identifier.
[[noreturn]] void iconifyRethrowForArtwork(const IconifyFailure& failure, const IconID& id)
{
    const auto& error = failure.error();
    switch (error.kind) {
    case IconifyError::Kind::network:
        throw IconSourceFailure(IconSourceError::network(error.description));
    case IconifyError::Kind::badResponse:
        throw IconSourceFailure(IconSourceError::providerFailure(error.description));
    case IconifyError::Kind::iconNotFound:
        throw IconSourceFailure(IconSourceError::iconNotFound(id));
    }
    throw failure;
}

} // namespace

std::optional<IconifyProvider::NodeID> IconifyProvider::NodeID::parse(const std::string& rawValue)
{
    // Two splits at most, so "setcat|mdi|A|B" gives the category "A|B". The piece count is checked
    // together with the tag: "setcat|mdi" has two pieces and matches nothing.
    auto pieces = FeedText::splitOmittingEmpty(rawValue, '|', 2);
    if (pieces.size() == 2 && pieces[0] == "cat")
        return NodeID {Kind::categoryHeader, std::move(pieces[1]), {}};
    if (pieces.size() == 2 && pieces[0] == "set")
        return NodeID {Kind::set, std::move(pieces[1]), {}};
    if (pieces.size() == 3 && pieces[0] == "setcat")
        return NodeID {Kind::setCategory, std::move(pieces[1]), std::move(pieces[2])};
    return std::nullopt;
}

IconifyProvider::IconifyProvider(std::shared_ptr<IconifyClient> client)
    : m_client(std::move(client))
{
}

IconifyProvider::IconifyProvider(const std::string& baseURL)
    : IconifyProvider(std::make_shared<IconifyClient>(baseURL))
{
}

IconSourceDescriptor IconifyProvider::descriptor() const
{
    IconSourceDescriptor descriptor;
    descriptor.displayName = "Iconify";
    // Shows which server is in use, so a client with another base URL appears under that host.
    descriptor.subtitle = KQIconFeedKit::FeedURL::host(m_client->baseURL());
    descriptor.icon = IconRendition::systemSymbol("globe");
    descriptor.latency = IconSourceLatency::remote;
    descriptor.capabilities = {true, false};
    return descriptor;
}

std::vector<IconCategory> IconifyProvider::categories(
    const std::optional<IconCategoryID>& parent, const platform::CancellationToken& token)
{
    try {
        return categoryNodes(parent, token);
    } catch (const IconifyFailure& failure) {
        // Does not return, which is why nothing follows the catch.
        iconifyRethrowForIcons(failure);
    }
}

std::vector<IconCategory> IconifyProvider::categoryNodes(
    const std::optional<IconCategoryID>& parent, const platform::CancellationToken& token)
{
    // Every level starts from the set list, which comes from the client's memory after the first
    // success. The local pointer also keeps the records alive for the raw pointers taken below.
    const auto collections = m_client->collections(token);
    std::vector<IconCategory> nodes;
    if (!parent) {
        // insert() reports true just for a name's first appearance, so a category shared by many
        // sets gives one header. Sets without a category add none.
        std::set<std::string> seen;
        std::vector<std::string> names;
        for (const auto& [prefix, info] : *collections)
            if (info.category && seen.insert(*info.category).second)
                names.push_back(*info.category);
        std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return FeedText::plainOrderLess(a, b); });
        // A header opens into sets and has no icons of its own: without search text icons()
        // answers it with an empty page.
        for (const auto& name : names)
            nodes.push_back({IconCategoryID {"cat|" + name}, name, std::nullopt, true, false, std::nullopt});
        return nodes;
    }
    const auto node = NodeID::parse(parent->rawValue);
    // An identifier that does not parse has no children; it is not an error.
    if (!node)
        return nodes;
    switch (node->kind) {
    case NodeID::Kind::categoryHeader: {
        std::vector<std::pair<std::string, const IconifyCollectionInfo*>> sets;
        // An optional compared with a string is unequal when empty, so sets without a category are
        // skipped here as well.
        for (const auto& [prefix, info] : *collections)
            if (info.category == node->first)
                sets.emplace_back(prefix, &info);
        // Ordered by the displayed name, not the prefix. Sets whose names compare equal keep the
        // order of the set list.
        std::stable_sort(sets.begin(), sets.end(), [](const auto& a, const auto& b) {
            return FeedText::localizedStandardLess(a.second->name, b.second->name);
        });
        for (const auto& [prefix, info] : sets)
            nodes.push_back(
                {IconCategoryID {"set|" + prefix}, info->name, std::nullopt, true, true, info->total});
        break;
    }
    case NodeID::Kind::set: {
        const auto contents = m_client->collection(node->first, token);
        // A set without categories is a leaf in the tree, yet icons() still lists its names.
        if (!contents->categories)
            break;
        std::vector<std::string> names;
        for (const auto& [name, list] : *contents->categories)
            names.push_back(name);
        std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return FeedText::plainOrderLess(a, b); });
        // The names were taken from this same map, so at() cannot throw. The count is the length
        // of the category's list.
        for (const auto& name : names)
            nodes.push_back({IconCategoryID {"setcat|" + node->first + "|" + name}, name, std::nullopt, false,
                true, static_cast<std::int64_t>(contents->categories->at(name).size())});
        break;
    }
    case NodeID::Kind::setCategory:
        break;
    }
    return nodes;
}

IconPage IconifyProvider::icons(const IconQuery& query, const platform::CancellationToken& token)
{
    // Text made up of spaces alone becomes empty and counts as no search.
    const std::string text = FeedText::trimmingHorizontalWhitespace(query.text.value_or(""));
    // A missing category and an unreadable identifier look the same from here on: text searches
    // all sets, no text gives an empty page.
    const auto node = query.categoryID ? NodeID::parse(query.categoryID->rawValue) : std::nullopt;
    try {
        // The client's search can be narrowed to a set but not to a category inside it, so a
        // category's names are filtered here.
        if (node && node->kind == NodeID::Kind::setCategory) {
            const auto contents = m_client->collection(node->first, token);
            // A copy, because the filter erases from it while the cached contents are shared and
            // const. A category the set does not have leaves it empty and gives a page without
            // icons.
            std::vector<std::string> names;
            if (contents->categories)
                if (const auto found = contents->categories->find(node->second);
                    found != contents->categories->end())
                    names = found->second;
            if (!text.empty()) {
                // Both sides are lowercased, so "Home" finds "home-outline".
                const std::string needle = FeedText::lowercased(text);
                std::erase_if(names, [&](const std::string& name) {
                    return FeedText::lowercased(name).find(needle) == std::string::npos;
                });
            }
            return iconifyListing(names, node->first, query);
        }
        // With search text a set falls through to the service's search below, limited by its
        // prefix.
        if (node && node->kind == NodeID::Kind::set && text.empty())
            return iconifyListing(
                m_client->collection(node->first, token)->allIconNames(), node->first, query);
        // Nothing to search and no set to list: answered without a request.
        if (text.empty()) {
            IconPage empty;
            empty.approximateTotal = 0;
            return empty;
        }
        // The requested page size is a wish: 10 asks the service for 32, 5000 for 999. A page can
        // therefore hold more icons than were asked for.
        const std::int64_t limit = std::clamp<std::int64_t>(query.pageSize, 32, 999);
        // The cursor is the decimal offset written by the previous page. Text that is not a number
        // starts again at 0.
        const std::int64_t start
            = query.cursor ? FeedText::decimalInteger(query.cursor->rawValue).value_or(0) : 0;
        // A category header does not narrow the search; just a set has a prefix to send.
        const std::optional<std::string> prefix = node && node->kind == NodeID::Kind::set
            ? std::optional<std::string>(node->first)
            : std::nullopt;
        const auto results = m_client->search(text, prefix, limit, start, token);
        IconPage page;
        for (const auto& identifier : results.icons) {
            // "mdi:home" is shown as "home", while the identifier stays whole so that
            // iconifySplit() can read it later.
            const auto pieces = FeedText::splitOmittingEmpty(identifier, ':', 1);
            page.icons.push_back(
                {IconID {identifier}, pieces.empty() ? identifier : pieces.back(), std::nullopt});
        }
        const auto returned = static_cast<std::int64_t>(results.icons.size());
        // A full page suggests more: with limit 32 and start 64, 32 results give the cursor "96",
        // while 20 end the listing. When the results end exactly at a full page, the next one is
        // empty and stops there.
        if (returned >= limit) {
            // The start comes from cursor text and may be huge. The comparison is made before
            // adding, since signed overflow is undefined; the sum stops at the largest value.
            const std::int64_t next = start > std::numeric_limits<std::int64_t>::max() - returned
                ? std::numeric_limits<std::int64_t>::max()
                : start + returned;
            page.nextCursor = IconPageCursor {FeedText::decimal(next)};
        }
        page.approximateTotal = results.total;
        return page;
    } catch (const IconifyFailure& failure) {
        iconifyRethrowForIcons(failure);
    }
}

IconRendition IconifyProvider::thumbnail(
    const IconID& id, const ThumbnailSpec&, const platform::CancellationToken& token)
{
    // Kept outside the try because it already throws the contract's own failure.
    const auto split = iconifySplit(id);
    try {
        platform::Data bytes = m_client->svg(split.prefix, split.name, token);
        // Must run before the bytes are moved away. An SVG that uses currentColor takes its colour
        // from its surroundings, so it is marked as a template.
        const bool isTemplate = FeedText::utf8Contains(bytes, "currentColor");
        return IconRendition::svg(std::move(bytes), isTemplate);
    } catch (const IconifyFailure& failure) {
        iconifyRethrowForArtwork(failure, id);
    }
}

IconDetails IconifyProvider::details(const IconID& id, const platform::CancellationToken& token)
{
    const auto split = iconifySplit(id);
    // Points into the map held by the next variable. That one is declared outside the try so the
    // record outlives the block.
    const IconifyCollectionInfo* info = nullptr;
    std::shared_ptr<const IconifyCollections> collections;
    try {
        collections = m_client->collections(token);
        if (const auto found = collections->find(split.prefix); found != collections->end())
            info = &found->second;
    } catch (const IconifyFailure&) {
        // Details go without the set's author and licence.
    }
    IconDetails details;
    details.id = id;
    details.title = split.name;
    if (info && info->author) {
        details.author = info->author->name;
        if (info->author->url)
            details.authorURL = KQIconFeedKit::FeedURL::parsed(*info->author->url);
    }
    if (info && info->license) {
        details.licenseName = info->license->title;
        details.licenseSPDX = info->license->spdx;
        if (info->license->url)
            details.licenseURL = KQIconFeedKit::FeedURL::parsed(*info->license->url);
    }
    // The prefix stands in for the set's name when the list could not be loaded or does not hold
    // the set.
    details.extra.push_back({"Set", info ? info->name : split.prefix});
    return details;
}

IconImportResult IconifyProvider::importData(const IconID& id, const platform::CancellationToken& token)
{
    const auto split = iconifySplit(id);
    platform::Data bytes;
    try {
        bytes = m_client->svg(split.prefix, split.name, token);
    } catch (const IconifyFailure& failure) {
        iconifyRethrowForArtwork(failure, id);
    }
    IconImportResult result;
    result.payload = IconImportPayload::svg(std::move(bytes));
    result.importOptions = SVGImportOptions::defaultOptions();
    result.suggestedName = split.name;
    // Asked for after the download, so a failed download ends the import first. A failed set list
    // costs the author and licence but not the import.
    result.attribution = details(id, token);
    return result;
}

} // namespace IconifySource
