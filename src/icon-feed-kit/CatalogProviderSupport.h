// What the two catalogue providers (Material Symbols and Phosphor) share: turning any failure of
// their store or client into the contract's error, downloading several files at once, and the one
// shape of their answers: icon identifiers "<style>:<name>", a style axis "style", one level of
// categories led by "All" ("*"), searches by name and tags, and pages at decimal offsets (which
// the Iconify provider's listings of a set use too).
#pragma once

#include "icon-feed-kit/FeedText.h"
#include "icon-source-contract/IconCategory.h"
#include "icon-source-contract/IconIdentifiers.h"
#include "icon-source-contract/IconPage.h"
#include "icon-source-contract/IconQuery.h"
#include "icon-source-contract/IconSourceDescriptor.h"
#include "icon-source-contract/IconSourceError.h"

#include "platform/foundation/CancellationToken.h"
#include "platform/foundation/Data.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KQIconFeedKit::CatalogProviderSupport {

// Rethrows the failure as IconSourceFailure: an IconSourceError as it is; `http` as network
// "HTTP <status>"; `network` with its text; `badCatalog` as a provider failure "Couldn't read the
// <catalogName> catalog: <text>"; `iconNotFound` as the request's missing icon (a provider
// failure without one); cancellation stays cancellation; anything else is a provider failure with
// its description.
[[noreturn]] void rethrowAsSourceError(std::exception_ptr failure,
    const std::optional<KQIconSourceContract::IconID>& iconID, std::string_view catalogName);

using Download = std::function<platform::Data(const platform::CancellationToken&)>;

// Runs the downloads side by side, each on a thread of its own under a token that the request's
// token cancels, and answers their bytes in the order given. The first failure in that order wins:
// the downloads not yet waited for are cancelled and waited for, and the failure is rethrown.
std::vector<platform::Data> downloadAll(
    const std::vector<Download>& downloads, const platform::CancellationToken& token);

// The catalogue the client's store holds, its failures rethrown as the contract's errors.
template<typename Client>
auto catalogOf(Client& client, const platform::CancellationToken& token, std::string_view catalogName)
{
    try {
        return client.store().catalog(token);
    } catch (...) {
        rethrowAsSourceError(std::current_exception(), std::nullopt, catalogName);
    }
}

// The style and the name of an identifier "<style>:<name>", the style read by `parse`; an
// identifier of another shape or with an unknown style is an icon not found.
template<typename Style> struct StyledName {
    Style style;
    std::string name;
};

template<typename Parse> auto decodeStyledID(const KQIconSourceContract::IconID& id, Parse parse)
{
    using Style = typename decltype(parse(std::string_view {}))::value_type;
    auto pieces = FeedText::splitOmittingEmpty(id.rawValue, ':', 1);
    const std::optional<Style> style = pieces.size() == 2 ? parse(pieces[0]) : std::nullopt;
    if (!style)
        throw KQIconSourceContract::IconSourceFailure(
            KQIconSourceContract::IconSourceError::iconNotFound(id));
    return StyledName<Style> {*style, std::move(pieces[1])};
}

// "*", the category of all icons.
const KQIconSourceContract::IconCategoryID& allCategoryID();

// The axis "style", titled "Style", with one option per style (its raw value and title).
template<typename Styles>
KQIconSourceContract::IconStyleAxis styleAxis(const Styles& styles, std::string defaultOptionID)
{
    KQIconSourceContract::IconStyleAxis axis;
    axis.id = "style";
    axis.title = "Style";
    for (const auto style : styles)
        axis.options.push_back({std::string(rawValue(style)), std::string(title(style))});
    axis.defaultOptionID = std::move(defaultOptionID);
    return axis;
}

using TitleOfName = std::function<std::string(const std::string& name)>;

// The one level of categories: "All" with every icon, then each category the icons name, in plain
// order of names, with how many icons it holds and the title `title` makes of its name.
std::vector<KQIconSourceContract::IconCategory> flatCategories(
    const std::map<std::string, std::int64_t>& counts, std::int64_t iconCount, const TitleOfName& title);

template<typename Icons>
std::vector<KQIconSourceContract::IconCategory> flatCategories(const Icons& icons, const TitleOfName& title)
{
    std::map<std::string, std::int64_t> counts;
    for (const auto& icon : icons)
        for (const auto& category : icon.categories)
            ++counts[category];
    return flatCategories(counts, static_cast<std::int64_t>(icons.size()), title);
}

// What a query searches for: the raw value chosen on the "style" axis, if any; the category, none
// for all icons; and the text, lowercased and without the blanks around it.
struct CatalogSearch {
    std::optional<std::string> style;
    std::optional<std::string> category;
    std::string needle;

    static CatalogSearch of(const KQIconSourceContract::IconQuery& query);

    // In the category, if one is asked for, and with the text in the name or in a tag (tags
    // compared lowercased), if there is a text.
    bool matches(const std::string& name, const std::vector<std::string>& categories,
        const std::vector<std::string>& tags) const;

    friend bool operator==(const CatalogSearch&, const CatalogSearch&) = default;
};

// The page of the names that the query's cursor and page size choose, as "<style>:<name>" with
// the titles `title` makes, the next page's cursor and the count of all the names.
KQIconSourceContract::IconPage pageOf(const std::vector<const std::string*>& names,
    const KQIconSourceContract::IconQuery& query, std::string_view styleRawValue, const TitleOfName& title);

} // namespace KQIconFeedKit::CatalogProviderSupport

template<> struct std::hash<KQIconFeedKit::CatalogProviderSupport::CatalogSearch> {
    std::size_t operator()(const KQIconFeedKit::CatalogProviderSupport::CatalogSearch& search) const noexcept
    {
        const std::hash<std::string> text;
        std::size_t seed = text(search.needle);
        for (const auto& part : {search.style, search.category})
            seed ^= (part ? text(*part) : 0x51ed27u) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
        return seed;
    }
};
