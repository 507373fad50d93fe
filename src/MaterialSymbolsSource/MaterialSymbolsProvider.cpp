/*
 * Turns the client's catalogue and drawings into the answers of an icon source. Categories and
 * searches load the catalogue through the client and shape it with the shared support functions,
 * while thumbnails and imports decode the identifier and download without consulting the
 * catalogue. Details come from the identifier alone. Download failures in thumbnails and imports
 * are rethrown as source errors that carry the identifier.
 */
#include "MaterialSymbolsSource/MaterialSymbolsProvider.h"

#include "MaterialSymbolsSource/MaterialSymbolsClient.h"
#include "icon-feed-kit/CatalogProviderSupport.h"
#include "icon-feed-kit/FeedText.h"
#include "icon-source-contract/IconSourceError.h"

#include <algorithm>

namespace MaterialSymbolsSource {

namespace FeedText = KQIconFeedKit::FeedText;
namespace Support = KQIconFeedKit::CatalogProviderSupport;
using namespace KQIconSourceContract;

namespace {

constexpr std::string_view materialCatalogName = "Material Symbols";

// Passing materialStyle as the parser makes identifiers as strict as the raw names: "rounded:star"
// gives star in rounded, while "Outlined:home" is refused.
Support::StyledName<MaterialStyle> materialDecodeID(const IconID& id)
{
    return Support::decodeStyledID(id, materialStyle);
}

// Builds a new string, because the replacement may be longer than one character; inserted text is
// not scanned again. "Text&Formatting" with '&' replaced by " & " becomes "Text & Formatting".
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

const IconStyleAxis& materialStyleAxis()
{
    // Built on the first call and kept; the language makes that initialisation happen once even
    // with concurrent callers. The default must stay in step with the fallback in icons().
    static const IconStyleAxis axis = Support::styleAxis(allMaterialStyles, "outlined");
    return axis;
}

} // namespace

MaterialSymbolsProvider::MaterialSymbolsProvider()
    : MaterialSymbolsProvider(std::make_shared<MaterialSymbolsClient>())
{
}

MaterialSymbolsProvider::MaterialSymbolsProvider(std::shared_ptr<MaterialSymbolsClient> client)
    : CatalogProvider(std::move(client))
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
    // There is one level only, so a parent is answered before any catalogue is loaded.
    if (parent)
        return {};
    const auto catalog = Support::catalogOf(*m_client, token, materialCatalogName);
    // The replacement shapes the title; the identifier keeps the feed's spelling, which a later
    // category query has to match.
    return Support::flatCategories(
        catalog->icons, [](const std::string& name) { return materialReplacing(name, '&', " & "); });
}

IconPage MaterialSymbolsProvider::icons(const IconQuery& query, const platform::CancellationToken& token)
{
    const auto search = Support::CatalogSearch::of(query);
    // Both a missing selection and an unknown one, such as "Rounded", end in outlined.
    const MaterialStyle style = search.style ? materialStyle(*search.style).value_or(MaterialStyle::outlined)
                                             : MaterialStyle::outlined;
    // This handle must live to the end of the call: matches and names hold pointers into its
    // icons, not copies.
    const auto catalog = Support::catalogOf(*m_client, token, materialCatalogName);
    const std::string family(familyName(style));

    std::vector<const MaterialIcon*> matches;
    for (const auto& icon : catalog->icons)
        if (!icon.unsupportedFamilies.contains(family)
            && search.matches(icon.name, icon.categories, icon.tags))
            matches.push_back(&icon);
    // Higher popularity comes first and ties go by name. Entries equal in both keep the feed's
    // order because the sort is stable, so page offsets stay repeatable over the same catalogue.
    std::stable_sort(matches.begin(), matches.end(), [](const MaterialIcon* a, const MaterialIcon* b) {
        if (a->popularity != b->popularity)
            return a->popularity > b->popularity;
        return FeedText::plainOrderLess(a->name, b->name);
    });
    std::vector<const std::string*> names;
    for (const MaterialIcon* icon : matches)
        names.push_back(&icon->name);
    // The style goes into the identifiers and the replacement into the titles: arrow_back in
    // outlined becomes "outlined:arrow_back", shown as "arrow back".
    return Support::pageOf(names, query, rawValue(style),
        [](const std::string& name) { return materialReplacing(name, '_', " "); });
}

IconRendition MaterialSymbolsProvider::thumbnail(
    const IconID& id, const ThumbnailSpec&, const platform::CancellationToken& token)
{
    // Decoded before the try block, so the error for a bad identifier leaves unconverted.
    const auto decoded = materialDecodeID(id);
    try {
        // The requested size is ignored, since one SVG at weight 400 serves them all.
        return IconRendition::svg(m_client->svg(decoded.name, decoded.style, 400, token), true);
    } catch (...) {
        Support::rethrowAsSourceError(std::current_exception(), id, materialCatalogName);
    }
}

IconDetails MaterialSymbolsProvider::details(const IconID& id, const platform::CancellationToken&)
{
    // The name is not looked up, so a well-formed identifier of an icon that does not exist still
    // gets details.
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
    // Each closure owns copies of the name, style and weight, and listens to the token handed to
    // it rather than the caller's, which lets the remaining downloads be stopped when one fails.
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
    // Pairs files with weights by position, which relies on the downloads coming back in the order
    // they were listed, whichever finished first.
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
