#include "MaterialSymbolsSource/MaterialSymbolsProvider.h"

#include "MaterialSymbolsSource/MaterialSymbolsClient.h"
#include "icon-feed-kit/CatalogProviderSupport.h"
#include "icon-feed-kit/FeedText.h"
#include "icon-feed-kit/PageWindow.h"
#include "icon-source-contract/IconSourceError.h"

#include <algorithm>
#include <map>

namespace MaterialSymbolsSource {

namespace FeedText = KQIconFeedKit::FeedText;
namespace Support = KQIconFeedKit::CatalogProviderSupport;
using namespace KQIconSourceContract;

namespace {

constexpr std::string_view materialCatalogName = "Material Symbols";

struct MaterialDecodedID {
    MaterialStyle style;
    std::string name;
};

MaterialDecodedID materialDecodeID(const IconID& id)
{
    auto pieces = FeedText::splitOmittingEmpty(id.rawValue, ':', 1);
    const auto style = pieces.size() == 2 ? materialStyle(pieces[0]) : std::nullopt;
    if (!style)
        throw IconSourceFailure(IconSourceError::iconNotFound(id));
    return {*style, std::move(pieces[1])};
}

std::string materialReplacing(std::string text, char from, std::string_view to)
{
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        if (c == from)
            result += to;
        else
            result.push_back(c);
    }
    return result;
}

std::shared_ptr<const MaterialCatalog> materialCatalog(
    MaterialSymbolsClient& client, const platform::CancellationToken& token)
{
    try {
        return client.store().catalog(token);
    } catch (...) {
        Support::rethrowAsSourceError(std::current_exception(), std::nullopt, materialCatalogName);
    }
}

const IconStyleAxis& materialStyleAxis()
{
    static const IconStyleAxis axis = [] {
        IconStyleAxis made;
        made.id = "style";
        made.title = "Style";
        for (MaterialStyle style : allMaterialStyles)
            made.options.push_back({std::string(rawValue(style)), std::string(title(style))});
        made.defaultOptionID = "outlined";
        return made;
    }();
    return axis;
}

} // namespace

const IconCategoryID& MaterialSymbolsProvider::allCategoryID()
{
    static const IconCategoryID all {"*"};
    return all;
}

MaterialSymbolsProvider::MaterialSymbolsProvider()
    : MaterialSymbolsProvider(std::make_shared<MaterialSymbolsClient>())
{
}

MaterialSymbolsProvider::MaterialSymbolsProvider(std::shared_ptr<MaterialSymbolsClient> client)
    : m_client(std::move(client))
{
}

IconSourceDescriptor MaterialSymbolsProvider::descriptor() const
{
    IconSourceDescriptor descriptor;
    descriptor.displayName = "Material Symbols";
    descriptor.subtitle = "Google Fonts";
    descriptor.icon = IconRendition::systemSymbol("square.grid.3x3");
    descriptor.latency = IconSourceLatency::remote;
    descriptor.capabilities = {true, false};
    descriptor.styleAxes = {materialStyleAxis()};
    return descriptor;
}

std::vector<IconCategory> MaterialSymbolsProvider::categories(
    const std::optional<IconCategoryID>& parent, const platform::CancellationToken& token)
{
    if (parent)
        return {};
    const auto catalog = materialCatalog(*m_client, token);
    std::map<std::string, std::int64_t> counts;
    for (const auto& icon : catalog->icons)
        for (const auto& category : icon.categories)
            ++counts[category];
    std::vector<std::pair<std::string, std::int64_t>> sorted(counts.begin(), counts.end());
    std::sort(sorted.begin(), sorted.end(),
        [](const auto& a, const auto& b) { return FeedText::plainOrderLess(a.first, b.first); });
    std::vector<IconCategory> result;
    result.push_back({allCategoryID(), "All", IconRendition::systemSymbol("square.grid.2x2"), false, true,
        static_cast<std::int64_t>(catalog->icons.size())});
    for (const auto& [name, count] : sorted)
        result.push_back(
            {IconCategoryID {name}, materialReplacing(name, '&', " & "), std::nullopt, false, true, count});
    return result;
}

IconPage MaterialSymbolsProvider::icons(const IconQuery& query, const platform::CancellationToken& token)
{
    MaterialStyle style = MaterialStyle::outlined;
    if (query.styleSelections)
        if (const auto found = query.styleSelections->find("style"); found != query.styleSelections->end())
            style = materialStyle(found->second).value_or(MaterialStyle::outlined);
    const std::optional<std::string> category
        = query.categoryID && query.categoryID->rawValue != allCategoryID().rawValue
        ? std::optional<std::string>(query.categoryID->rawValue)
        : std::nullopt;
    const auto catalog = materialCatalog(*m_client, token);
    const std::string needle
        = FeedText::lowercased(FeedText::trimmingHorizontalWhitespace(query.text.value_or("")));
    const std::string family(familyName(style));

    std::vector<const MaterialIcon*> matches;
    for (const auto& icon : catalog->icons) {
        if (icon.unsupportedFamilies.contains(family))
            continue;
        if (category
            && std::find(icon.categories.begin(), icon.categories.end(), *category) == icon.categories.end())
            continue;
        if (!needle.empty() && icon.name.find(needle) == std::string::npos
            && std::none_of(icon.tags.begin(), icon.tags.end(), [&](const std::string& tag) {
                   return FeedText::lowercased(tag).find(needle) != std::string::npos;
               }))
            continue;
        matches.push_back(&icon);
    }
    std::stable_sort(matches.begin(), matches.end(), [](const MaterialIcon* a, const MaterialIcon* b) {
        if (a->popularity != b->popularity)
            return a->popularity > b->popularity;
        return FeedText::plainOrderLess(a->name, b->name);
    });
    const auto count = static_cast<std::int64_t>(matches.size());
    const auto window = KQIconFeedKit::PageWindow::of(
        query.cursor ? std::optional<std::string_view>(query.cursor->rawValue) : std::nullopt, query.pageSize,
        count);
    IconPage page;
    const std::string prefix = std::string(rawValue(style)) + ":";
    for (std::int64_t index = window.first; index < window.last; ++index) {
        const auto& name = matches[static_cast<std::size_t>(index)]->name;
        page.icons.push_back({IconID {prefix + name}, materialReplacing(name, '_', " "), std::nullopt});
    }
    if (window.next)
        page.nextCursor = IconPageCursor {FeedText::decimal(*window.next)};
    page.approximateTotal = count;
    return page;
}

IconRendition MaterialSymbolsProvider::thumbnail(
    const IconID& id, const ThumbnailSpec&, const platform::CancellationToken& token)
{
    const auto decoded = materialDecodeID(id);
    try {
        return IconRendition::svg(m_client->svg(decoded.name, decoded.style, 400, token), true);
    } catch (...) {
        Support::rethrowAsSourceError(std::current_exception(), id, materialCatalogName);
    }
}

IconDetails MaterialSymbolsProvider::details(const IconID& id, const platform::CancellationToken&)
{
    const auto decoded = materialDecodeID(id);
    IconDetails details;
    details.id = id;
    details.title = materialReplacing(decoded.name, '_', " ");
    details.author = "Google";
    details.authorURL = "https://fonts.google.com/icons";
    details.licenseName = "Apache License 2.0";
    details.licenseSPDX = "Apache-2.0";
    details.licenseURL = "https://github.com/google/material-design-icons/blob/master/LICENSE";
    details.extra.push_back({"Style", std::string(title(decoded.style))});
    return details;
}

IconImportResult MaterialSymbolsProvider::importData(
    const IconID& id, const platform::CancellationToken& token)
{
    const auto decoded = materialDecodeID(id);
    static constexpr std::int64_t weights[] = {100, 400, 700};
    std::vector<Support::Download> downloads;
    for (std::int64_t weight : weights)
        downloads.push_back([this, decoded, weight](const platform::CancellationToken& child) {
            return m_client->svg(decoded.name, decoded.style, weight, child);
        });
    std::vector<platform::Data> files;
    try {
        files = Support::downloadAll(downloads, token);
    } catch (...) {
        Support::rethrowAsSourceError(std::current_exception(), id, materialCatalogName);
    }
    std::vector<WeightedSVG> drawings;
    for (std::size_t index = 0; index < files.size(); ++index)
        drawings.push_back({weights[index], std::move(files[index])});
    IconImportResult result;
    result.payload = IconImportPayload::multiWeightSVG(std::move(drawings));
    result.importOptions = SVGImportOptions::defaultOptions();
    result.suggestedName = decoded.name;
    result.attribution = details(id, token);
    return result;
}

} // namespace MaterialSymbolsSource
