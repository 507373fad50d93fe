// The steps that fill a document just made for a system symbol: its whole family read from a
// catalogue, or one template; then, when asked, strokes inferred from the outlines, and the
// symbol's credit stored on the document. Main thread.
#pragma once

#include "symbol-catalog/SystemSymbolCatalog.h"

#include "OrvaneAppKit/Import/SFSymbolImportError.h"
#include "OrvaneCore/Document/ImportAttribution.h"

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OrvaneCore {
class OrvaneModelController;
}

namespace OrvaneAppKit {

class SymbolFamilyCatalogue;

struct SFSymbolImportController {
    // The warnings; fails when the first member cannot be read or imported.
    static std::expected<std::vector<std::string>, SFSymbolImportError> importFamily(const std::string& name,
        const std::vector<KQSymbolCatalog::SystemSymbolCatalog::Family::Member>& members,
        OrvaneCore::OrvaneModelController& controller, bool inferStrokes,
        const std::optional<OrvaneCore::ImportAttribution>& attribution,
        const SymbolFamilyCatalogue& catalogue);
    // The warnings, or the template importer's error.
    static std::expected<std::vector<std::string>, SFSymbolImportError> importTemplate(std::string_view data,
        const std::string& name, OrvaneCore::OrvaneModelController& controller, bool inferStrokes,
        const std::optional<OrvaneCore::ImportAttribution>& attribution);
};

} // namespace OrvaneAppKit
