// A symbol the previews draw: the loaded bundle of its build, its name in the bundle's catalog and
// the renderer that draws it from the same masters the catalog holds. Immutable once made; shared
// by the palette and its cells.
#pragma once

#include "OrvaneAppKit/PreviewCatalog/PreviewBundle.h"
#include "OrvaneAppKit/SymbolRenderer/SymbolRenderer.h"

#include <memory>
#include <optional>
#include <string>

namespace OrvaneAppKit {

struct LoadedSymbol {
    PreviewBundle bundle;
    std::string name;
    std::optional<SymbolRenderer> renderer;
};

using LoadedSymbolRef = std::shared_ptr<const LoadedSymbol>;

} // namespace OrvaneAppKit
