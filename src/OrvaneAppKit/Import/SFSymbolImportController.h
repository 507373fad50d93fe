// The steps that fill a document just made for a system symbol: its whole family read from a
// catalogue, or one template; then, when asked, strokes inferred from the outlines, and the
// symbol's credit stored on the document. Main thread.
#pragma once

#include "symbol-catalog/SystemSymbolCatalog.h"

#include "OrvaneCore/Document/ImportAttribution.h"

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
    // The warnings; throws when the first member cannot be read or imported.
    static std::vector<std::string> importFamily(const std::string& name,
        const std::vector<KQSymbolCatalog::SystemSymbolCatalog::Family::Member>& members,
        OrvaneCore::OrvaneModelController& controller, bool inferStrokes,
        const std::optional<OrvaneCore::ImportAttribution>& attribution,
        const SymbolFamilyCatalogue& catalogue);
    // The warnings; throws the template importer's errors.
    static std::vector<std::string> importTemplate(std::string_view data, const std::string& name,
        OrvaneCore::OrvaneModelController& controller, bool inferStrokes,
        const std::optional<OrvaneCore::ImportAttribution>& attribution);
};

} // namespace OrvaneAppKit
