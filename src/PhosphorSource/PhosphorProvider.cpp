#include "PhosphorSource/PhosphorProvider.h"

#include "PhosphorSource/PhosphorClient.h"
#include "icon-feed-kit/CatalogProviderSupport.h"
#include "icon-feed-kit/FeedText.h"
#include "icon-feed-kit/PageWindow.h"
#include "icon-source-contract/IconSourceError.h"

#include <algorithm>
#include <unordered_map>

namespace PhosphorSource {

namespace FeedText = KQIconFeedKit::FeedText;
namespace Support = KQIconFeedKit::CatalogProviderSupport;
using namespace KQIconSourceContract;

namespace {

constexpr std::string_view phosphorCatalogName = "Phosphor";

struct PhosphorDecodedID {
    PhosphorStyle style;
    std::string name;
};

PhosphorDecodedID phosphorDecodeID(const IconID& id)
{
    auto pieces = FeedText::splitOmittingEmpty(id.rawValue, ':', 1);
    const auto style = pieces.size() == 2 ? phosphorStyle(pieces[0]) : std::nullopt;
    if (!style)
        throw IconSourceFailure(IconSourceError::iconNotFound(id));
    return {*style, std::move(pieces[1])};
}

std::string phosphorTitle(std::string name)
{
    std::replace(name.begin(), name.end(), '-', ' ');
    return name;
}

PhosphorWeight phosphorThumbnailWeight(PhosphorStyle style)
{
    switch (style) {
    case PhosphorStyle::outline:
        return PhosphorWeight::regular;
    case PhosphorStyle::thin:
        return PhosphorWeight::thin;
    case PhosphorStyle::fill:
        return PhosphorWeight::fill;
    case PhosphorStyle::duotone:
        return PhosphorWeight::duotone;
    }
    return PhosphorWeight::regular;
}

std::shared_ptr<const PhosphorCatalog> phosphorCatalog(
    PhosphorClient& client, const platform::CancellationToken& token)
{
    try {
        return client.store().catalog(token);
    } catch (...) {
        Support::rethrowAsSourceError(std::current_exception(), std::nullopt, phosphorCatalogName);
    }
}

const IconStyleAxis& phosphorStyleAxis()
{
    static const IconStyleAxis axis = [] {
        IconStyleAxis made;
        made.id = "style";
        made.title = "Style";
        for (PhosphorStyle style : allPhosphorStyles)
            made.options.push_back({std::string(rawValue(style)), std::string(title(style))});
        made.defaultOptionID = "outline";
        return made;
    }();
    return axis;
}

} // namespace

const IconCategoryID& PhosphorProvider::allCategoryID()
{
    static const IconCategoryID all {"*"};
    return all;
}

PhosphorProvider::PhosphorProvider()
    : PhosphorProvider(std::make_shared<PhosphorClient>())
{
}

PhosphorProvider::PhosphorProvider(std::shared_ptr<PhosphorClient> client)
    : m_client(std::move(client))
{
}

IconSourceDescriptor PhosphorProvider::descriptor() const
{
    IconSourceDescriptor descriptor;
    descriptor.displayName = "Phosphor";
    descriptor.subtitle = websiteHost;
    descriptor.icon = IconRendition::systemSymbol("hexagon");
    descriptor.latency = IconSourceLatency::remote;
    descriptor.capabilities = {true, false};
    descriptor.styleAxes = {phosphorStyleAxis()};
    return descriptor;
}

std::vector<IconCategory> PhosphorProvider::categories(
    const std::optional<IconCategoryID>& parent, const platform::CancellationToken& token)
{
    if (parent)
        return {};
    const auto catalog = phosphorCatalog(*m_client, token);
    std::unordered_map<std::string, std::int64_t> counts;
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
        result.push_back({IconCategoryID {name}, name, std::nullopt, false, true, count});
    return result;
}

IconPage PhosphorProvider::icons(const IconQuery& query, const platform::CancellationToken& token)
{
    PhosphorStyle style = PhosphorStyle::outline;
    if (query.styleSelections)
        if (const auto found = query.styleSelections->find("style"); found != query.styleSelections->end())
            style = phosphorStyle(found->second).value_or(PhosphorStyle::outline);
    const std::optional<std::string> category
        = query.categoryID && query.categoryID->rawValue != allCategoryID().rawValue
        ? std::optional<std::string>(query.categoryID->rawValue)
        : std::nullopt;
    const auto catalog = phosphorCatalog(*m_client, token);
    const std::string needle
        = FeedText::lowercased(FeedText::trimmingHorizontalWhitespace(query.text.value_or("")));

    std::vector<const PhosphorIcon*> kept;
    for (const auto& icon : catalog->icons) {
        if (category
            && std::find(icon.categories.begin(), icon.categories.end(), *category) == icon.categories.end())
            continue;
        if (!needle.empty() && icon.name.find(needle) == std::string::npos
            && std::none_of(icon.tags.begin(), icon.tags.end(), [&](const std::string& tag) {
                   return FeedText::lowercased(tag).find(needle) != std::string::npos;
               }))
            continue;
        kept.push_back(&icon);
    }
    std::stable_sort(kept.begin(), kept.end(), [](const PhosphorIcon* a, const PhosphorIcon* b) {
        return FeedText::plainOrderLess(a->name, b->name);
    });
    const auto count = static_cast<std::int64_t>(kept.size());
    const auto window = KQIconFeedKit::PageWindow::of(
        query.cursor ? std::optional<std::string_view>(query.cursor->rawValue) : std::nullopt, query.pageSize,
        count);
    IconPage page;
    const std::string prefix = std::string(rawValue(style)) + ":";
    for (std::int64_t index = window.first; index < window.last; ++index) {
        const auto& name = kept[static_cast<std::size_t>(index)]->name;
        page.icons.push_back({IconID {prefix + name}, phosphorTitle(name), std::nullopt});
    }
    if (window.next)
        page.nextCursor = IconPageCursor {FeedText::decimal(*window.next)};
    page.approximateTotal = count;
    return page;
}

IconRendition PhosphorProvider::thumbnail(
    const IconID& id, const ThumbnailSpec&, const platform::CancellationToken& token)
{
    const auto decoded = phosphorDecodeID(id);
    try {
        return IconRendition::svg(
            m_client->svg(decoded.name, phosphorThumbnailWeight(decoded.style), token), true);
    } catch (...) {
        Support::rethrowAsSourceError(std::current_exception(), id, phosphorCatalogName);
    }
}

IconDetails PhosphorProvider::details(const IconID& id, const platform::CancellationToken&)
{
    const auto decoded = phosphorDecodeID(id);
    IconDetails details;
    details.id = id;
    details.title = phosphorTitle(decoded.name);
    details.author = "Phosphor Icons";
    details.authorURL = std::string("https://") + websiteHost;
    details.licenseName = "MIT";
    details.licenseSPDX = "MIT";
    details.licenseURL = "https://github.com/phosphor-icons/core/blob/main/LICENSE";
    details.extra.push_back({"Style", std::string(title(decoded.style))});
    return details;
}

IconImportResult PhosphorProvider::importData(const IconID& id, const platform::CancellationToken& token)
{
    const auto decoded = phosphorDecodeID(id);
    IconImportResult result;
    result.importOptions = SVGImportOptions::defaultOptions();
    try {
        if (decoded.style == PhosphorStyle::outline) {
            static constexpr PhosphorWeight masters[]
                = {PhosphorWeight::light, PhosphorWeight::regular, PhosphorWeight::bold};
            static constexpr std::int64_t numeric[] = {100, 400, 700};
            std::vector<Support::Download> downloads;
            for (PhosphorWeight weight : masters)
                downloads.push_back(
                    [this, name = decoded.name, weight](const platform::CancellationToken& child) {
                        return m_client->svg(name, weight, child);
                    });
            auto files = Support::downloadAll(downloads, token);
            std::vector<WeightedSVG> drawings;
            for (std::size_t index = 0; index < files.size(); ++index)
                drawings.push_back({numeric[index], std::move(files[index])});
            result.payload = IconImportPayload::multiWeightSVG(std::move(drawings));
        } else {
            result.payload = IconImportPayload::svg(
                m_client->svg(decoded.name, phosphorThumbnailWeight(decoded.style), token));
            result.importOptions.inferHierarchyFromOpacity = decoded.style == PhosphorStyle::duotone;
        }
    } catch (...) {
        Support::rethrowAsSourceError(std::current_exception(), id, phosphorCatalogName);
    }
    result.suggestedName = decoded.name;
    result.attribution = details(id, token);
    return result;
}

} // namespace PhosphorSource
