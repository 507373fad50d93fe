// The desktop's own symbol set where the system has no symbol catalogue: the symbolic icons
// ("…-symbolic.svg") of installed freedesktop icon themes, found through each theme's index.theme
// and the XDG data folders, as file managers find them. They become a symbol catalogue (one category per theme context, names in order, the
// name's words as search terms) and a glyph source that reads each icon's SVG file.
#pragma once

#include "SFSymbolsSource/SymbolGlyph.h"
#include "symbol-catalog/SystemSymbolCatalog.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace SFSymbolsSource {

class FreedesktopSymbolicIcons {
public:
    // $XDG_DATA_HOME/icons, $HOME/.icons, then each of $XDG_DATA_DIRS with /icons, the order in
    // which the desktop looks for icon themes; the defaults where the variables are unset.
    static std::vector<std::filesystem::path> iconBaseDirectories();
    // The symbolic icons of the themes, the first theme's icon winning where names repeat.
    static FreedesktopSymbolicIcons load(const std::vector<std::string>& themes = {"Adwaita"},
        const std::vector<std::filesystem::path>& baseDirectories = iconBaseDirectories());

    const KQSymbolCatalog::SystemSymbolCatalog& catalog() const { return m_catalog; }
    std::shared_ptr<const SymbolGlyphSource> glyphSource() const { return m_glyphs; }
    // The file of an icon, or none.
    std::optional<std::filesystem::path> file(const std::string& name) const;

private:
    KQSymbolCatalog::SystemSymbolCatalog m_catalog;
    std::shared_ptr<const std::unordered_map<std::string, std::filesystem::path>> m_files
        = std::make_shared<std::unordered_map<std::string, std::filesystem::path>>();
    std::shared_ptr<const SymbolGlyphSource> m_glyphs = std::make_shared<UnavailableGlyphSource>();
};

} // namespace SFSymbolsSource
