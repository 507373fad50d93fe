/*
 * Serves family lookups by pairing a symbol catalogue with the glyph source that draws its
 * symbols, behind the abstract interface callers hold. Lookups of a family go to the catalogue,
 * while templates and the flip question go through an extractor made for that one call. The pair
 * is chosen once, in system(), and stays fixed for the life of the object.
 */
#include "OrvaneAppKit/Import/SymbolFamilyCatalogue.h"

#include "SFSymbolsSource/FreedesktopSymbolicIcons.h"
#include "SFSymbolsSource/SymbolGlyph.h"
#include "SFSymbolsSource/SystemSymbolExtractor.h"

namespace OrvaneAppKit {

namespace {

class GlyphFamilyCatalogue final : public SymbolFamilyCatalogue {
public:
    GlyphFamilyCatalogue(KQSymbolCatalog::SystemSymbolCatalog catalog,
        std::shared_ptr<const SFSymbolsSource::SymbolGlyphSource> glyphs)
        : m_catalog(std::move(catalog))
        , m_glyphs(std::move(glyphs))
    {
    }

    std::optional<KQSymbolCatalog::SystemSymbolCatalog::Family> family(std::string_view name) const override
    {
        return m_catalog.family(name);
    }
    platform::Data annotatedSVG(std::string_view name) const override
    {
        return SFSymbolsSource::SystemSymbolExtractor(*m_glyphs).annotatedSVG(name);
    }
    bool isFlippable(std::string_view name) const override
    {
        return SFSymbolsSource::SystemSymbolExtractor(*m_glyphs).isFlippable(name);
    }

private:
    KQSymbolCatalog::SystemSymbolCatalog m_catalog;
    // Shared, so the source stays alive as long as this object; each extractor is handed a plain
    // reference to it.
    std::shared_ptr<const SFSymbolsSource::SymbolGlyphSource> m_glyphs;
};

} // namespace

std::shared_ptr<const SymbolFamilyCatalogue> SymbolFamilyCatalogue::system()
{
    // The same choice the in-process source makes, so that a family is read from where its
    // icon came from.
    auto catalog = KQSymbolCatalog::SystemSymbolCatalog::system();
    // Emptiness is tested before the catalogue is moved into the result. An empty one is dropped,
    // and the catalogue and glyph source then both come from the same set of icons.
    if (!catalog.allSymbols().empty())
        return std::make_shared<GlyphFamilyCatalogue>(
            std::move(catalog), std::make_shared<SFSymbolsSource::UnavailableGlyphSource>());
    auto icons = SFSymbolsSource::FreedesktopSymbolicIcons::load();
    return std::make_shared<GlyphFamilyCatalogue>(icons.catalog(), icons.glyphSource());
}

} // namespace OrvaneAppKit
