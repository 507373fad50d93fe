/*
 * Answers the icon source contract from the client's catalogue and artwork. Categories and
 * searches load the catalogue and work on its entries in memory; thumbnails and imports decode the
 * identifier into a style and a name, then fetch files by weight without consulting the list.
 * Details come from the identifier alone, which lets an import attach them without another
 * request. Failures while fetching artwork are turned into source errors that carry the
 * identifier.
 */
#include "PhosphorSource/PhosphorProvider.h"

#include "PhosphorSource/PhosphorClient.h"
#include "icon-feed-kit/CatalogProviderSupport.h"
#include "icon-feed-kit/FeedText.h"
#include "icon-source-contract/IconSourceError.h"

#include <algorithm>

namespace PhosphorSource {

namespace FeedText = KQIconFeedKit::FeedText;
namespace Support = KQIconFeedKit::CatalogProviderSupport;
using namespace KQIconSourceContract;

namespace {

constexpr std::string_view phosphorCatalogName = "Phosphor";

// Passing phosphorStyle as the reader ties identifiers to the exact lower-case style names, so
// "bold", a weight but not a style, is not accepted.
Support::StyledName<PhosphorStyle> phosphorDecodeID(const IconID& id)
{
    return Support::decodeStyledID(id, phosphorStyle);
}

std::string phosphorTitle(std::string name)
{
    std::replace(name.begin(), name.end(), '-', ' ');
    return name;
}

// Gives the single weight that stands for a style. Imports use it too for every style but outline,
// which needs three weights.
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
    // Reached only by a value outside the enumerators; the switch names each of them.
    return PhosphorWeight::regular;
}

const IconStyleAxis& phosphorStyleAxis()
{
    // The default must stay the same style that icons() falls back to, or an unselected query
    // would list another style than the axis shows.
    static const IconStyleAxis axis = Support::styleAxis(allPhosphorStyles, "outline");
    return axis;
}

} // namespace

PhosphorProvider::PhosphorProvider()
    : PhosphorProvider(std::make_shared<PhosphorClient>())
{
}

PhosphorProvider::PhosphorProvider(std::shared_ptr<PhosphorClient> client)
    : CatalogProvider(std::move(client))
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
    // The categories have no children, so a parent is answered before the catalogue is loaded.
    if (parent)
        return {};
    const auto catalog = Support::catalogOf(*m_client, token, phosphorCatalogName);
    return Support::flatCategories(catalog->icons, [](const std::string& name) { return name; });
}

IconPage PhosphorProvider::icons(const IconQuery& query, const platform::CancellationToken& token)
{
    const auto search = Support::CatalogSearch::of(query);
    // A missing or unknown style selection lists outline instead of failing.
    const PhosphorStyle style = search.style ? phosphorStyle(*search.style).value_or(PhosphorStyle::outline)
                                             : PhosphorStyle::outline;
    // Must stay in scope to the end of the method: kept and names hold pointers into its icons.
    const auto catalog = Support::catalogOf(*m_client, token, phosphorCatalogName);

    std::vector<const PhosphorIcon*> kept;
    for (const auto& icon : catalog->icons)
        if (search.matches(icon.name, icon.categories, icon.tags))
            kept.push_back(&icon);
    // The list may repeat a name; a stable sort keeps such entries in list order, so offsets into
    // the result mean the same from one page to the next.
    std::stable_sort(kept.begin(), kept.end(), [](const PhosphorIcon* a, const PhosphorIcon* b) {
        return FeedText::plainOrderLess(a->name, b->name);
    });
    std::vector<const std::string*> names;
    for (const PhosphorIcon* icon : kept)
        names.push_back(&icon->name);
    // Paging comes last, on the filtered and sorted names. The style only prefixes the
    // identifiers, as in "fill:acorn", and does not change which icons match.
    return Support::pageOf(names, query, rawValue(style), phosphorTitle);
}

IconRendition PhosphorProvider::thumbnail(
    const IconID& id, const ThumbnailSpec&, const platform::CancellationToken& token)
{
    // Decoded before the try block, so a malformed identifier fails at once, without a request and
    // without passing through the mapping below.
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
    // The name is not looked up, so one that is absent from the list still gets details.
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
        // Outline is drawn from three files, paired by index with their numeric weights: light
        // with 100, regular with 400, bold with 700. A change to one array needs the same change
        // in the other.
        if (decoded.style == PhosphorStyle::outline) {
            static constexpr PhosphorWeight masters[]
                = {PhosphorWeight::light, PhosphorWeight::regular, PhosphorWeight::bold};
            static constexpr std::int64_t numeric[] = {100, 400, 700};
            std::vector<Support::Download> downloads;
            // Each task copies the name and its weight, because it runs after its turn of the loop
            // has ended.
            for (PhosphorWeight weight : masters)
                downloads.push_back(
                    [this, name = decoded.name, weight](const platform::CancellationToken& child) {
                        return m_client->svg(name, weight, child);
                    });
            // The results must come back in the order of the tasks, since the loop below takes
            // numeric[index] for files[index].
            auto files = Support::downloadAll(downloads, token);
            std::vector<WeightedSVG> drawings;
            for (std::size_t index = 0; index < files.size(); ++index)
                drawings.push_back({numeric[index], std::move(files[index])});
            result.payload = IconImportPayload::multiWeightSVG(std::move(drawings));
        } else {
            result.payload = IconImportPayload::svg(
                m_client->svg(decoded.name, phosphorThumbnailWeight(decoded.style), token));
            // Only duotone carries meaning in its opacities; for thin and fill the flag is set to
            // false.
            result.importOptions.inferHierarchyFromOpacity = decoded.style == PhosphorStyle::duotone;
        }
    } catch (...) {
        Support::rethrowAsSourceError(std::current_exception(), id, phosphorCatalogName);
    }
    // Filled in once the artwork has arrived; a failed download leaves the method through the
    // handler above.
    result.suggestedName = decoded.name;
    result.attribution = details(id, token);
    return result;
}

} // namespace PhosphorSource
