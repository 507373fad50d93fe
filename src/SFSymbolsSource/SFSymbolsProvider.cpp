/*
 * Answers browsing calls from the catalogue it holds and turns to the glyph source only when a
 * symbol is imported. The symbol's name serves as its id, its title and the key for its thumbnail,
 * so no other lookup table is needed. makeDefault decides which catalogue and glyph source are
 * paired. The calls only read the members, and the cancellation token is not checked here.
 */
#include "SFSymbolsSource/SFSymbolsProvider.h"

#include "SFSymbolsSource/FreedesktopSymbolicIcons.h"
#include "SFSymbolsSource/SystemSymbolExtractor.h"
#include "icon-source-contract/IconSourceError.h"

namespace SFSymbolsSource {

using namespace KQIconSourceContract;

// The glyph source must not be null, as importData dereferences it without a check.
SFSymbolsProvider::SFSymbolsProvider(KQSymbolCatalog::SystemSymbolCatalog catalog,
    std::shared_ptr<const SymbolGlyphSource> glyphs, std::string author)
    : m_catalog(std::move(catalog))
    , m_glyphs(std::move(glyphs))
    , m_author(std::move(author))
{
}

std::shared_ptr<SFSymbolsProvider> SFSymbolsProvider::makeDefault()
{
    auto system = KQSymbolCatalog::SystemSymbolCatalog::system();
    // An empty catalogue is the sign that the system has none, and only then are the icon themes
    // scanned.
    if (!system.allSymbols().empty())
        return std::make_shared<SFSymbolsProvider>(
            std::move(system), std::make_shared<UnavailableGlyphSource>());
    auto icons = FreedesktopSymbolicIcons::load();
    // The author is passed explicitly because the constructor's default names the system's vendor,
    // not the makers of these icons.
    return std::make_shared<SFSymbolsProvider>(icons.catalog(), icons.glyphSource(), "The GNOME Project");
}

IconSourceDescriptor SFSymbolsProvider::descriptor() const
{
    return {"SF Symbols", std::nullopt, IconRendition::systemSymbol("square.grid.2x2"),
        IconSourceLatency::instantLocal, {true, false}, {}};
}

std::vector<IconCategory> SFSymbolsProvider::categories(
    const std::optional<IconCategoryID>& parent, const platform::CancellationToken&)
{
    // The categories form a single level, so asking for the children of any category gives an
    // empty list.
    if (parent)
        return {};
    std::vector<IconCategory> categories;
    for (const auto& category : m_catalog.categories()) {
        categories.push_back({{category.key}, category.title,
            IconRendition::systemSymbol(category.iconSymbolName), false, true, std::nullopt});
    }
    return categories;
}

IconPage SFSymbolsProvider::icons(const IconQuery& query, const platform::CancellationToken&)
{
    // A query without a category searches the whole catalogue, and one without text passes an
    // empty search string.
    std::string key
        = query.categoryID ? query.categoryID->rawValue : KQSymbolCatalog::SystemSymbolCatalog::allKey;
    std::vector<std::string> names = m_catalog.symbols(key, query.text.value_or(""));
    IconPage page;
    page.icons.reserve(names.size());
    for (std::string& name : names) {
        auto restriction = m_catalog.restriction(name);
        page.icons.push_back({{name}, name, std::move(restriction)});
    }
    // The total is exact here, since the page holds every match.
    page.approximateTotal = static_cast<std::int64_t>(page.icons.size());
    return page;
}

IconRendition SFSymbolsProvider::thumbnail(
    const IconID& id, const ThumbnailSpec&, const platform::CancellationToken&)
{
    return IconRendition::systemSymbol(id.rawValue);
}

// Does not check that the name exists; importData does so before calling it.
IconDetails SFSymbolsProvider::details(const IconID& id, const platform::CancellationToken&)
{
    IconDetails details;
    details.id = id;
    details.title = id.rawValue;
    details.author = m_author;
    details.usageRestrictions = m_catalog.restriction(id.rawValue);
    return details;
}

IconImportResult SFSymbolsProvider::importData(const IconID& id, const platform::CancellationToken& token)
{
    // Checked before the extractor runs, so a name that cannot be browsed is reported as
    // iconNotFound and not as an extraction failure.
    if (!m_catalog.isBrowsable(id.rawValue))
        throw IconSourceFailure(IconSourceError::iconNotFound(id));
    platform::Data svg = SystemSymbolExtractor(*m_glyphs).annotatedSVG(id.rawValue);
    return {IconImportPayload::sfSymbolTemplateSVG(std::move(svg)), SVGImportOptions::defaultOptions(),
        id.rawValue, details(id, token)};
}

} // namespace SFSymbolsSource
