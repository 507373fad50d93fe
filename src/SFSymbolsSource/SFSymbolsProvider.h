// The system's own symbols served through the icon-source interface inside the editor's process:
// categories, pages and details from the symbol catalogue, thumbnails drawn by the host from the
// symbol's name, and import data the annotated template the extractor writes. Every match comes
// in one page. Immutable and safe to call from any thread.
#pragma once

#include "SFSymbolsSource/SymbolGlyph.h"
#include "icon-source-contract/IconSourceProvider.h"
#include "symbol-catalog/SystemSymbolCatalog.h"

#include <memory>
#include <string>

namespace SFSymbolsSource {

class SFSymbolsProvider final : public KQIconSourceContract::IconSourceProvider {
public:
    // `author` is who the details name as the symbols' maker: the system's vendor, or the icon
    // theme's authors where their icons stand in.
    SFSymbolsProvider(KQSymbolCatalog::SystemSymbolCatalog catalog,
        std::shared_ptr<const SymbolGlyphSource> glyphs, std::string author = "Apple");

    // Over the system's symbol catalogue when one is installed; otherwise over the desktop's
    // symbolic icons (Adwaita).
    static std::shared_ptr<SFSymbolsProvider> makeDefault();

    const KQSymbolCatalog::SystemSymbolCatalog& catalog() const { return m_catalog; }

    // importData throws IconSourceFailure (iconNotFound) for a name that is not browsable, and the
    // extractor's ExtractError when the symbol's vector data cannot be read.
    KQ_ICON_SOURCE_PROVIDER_CALLS

private:
    KQSymbolCatalog::SystemSymbolCatalog m_catalog;
    std::shared_ptr<const SymbolGlyphSource> m_glyphs;
    std::string m_author;
};

} // namespace SFSymbolsSource
