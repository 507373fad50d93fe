// Where a family import reads the system's symbols from: the family a symbol belongs to, each
// member's template and whether a symbol flips for right-to-left text. The running editor reads
// the system's catalogue, or the desktop's symbolic icons where the system has none; tests hand
// in a catalogue of their own.
#pragma once

#include "symbol-catalog/SystemSymbolCatalog.h"

#include "platform/foundation/Data.h"

#include <memory>
#include <optional>
#include <string_view>

namespace OrvaneAppKit {

class SymbolFamilyCatalogue {
public:
    virtual ~SymbolFamilyCatalogue() = default;
    virtual std::optional<KQSymbolCatalog::SystemSymbolCatalog::Family> family(
        std::string_view name) const = 0;
    // The symbol's annotated template; throws when the symbol cannot be read.
    virtual platform::Data annotatedSVG(std::string_view name) const = 0;
    virtual bool isFlippable(std::string_view name) const = 0;

    // The catalogue the in-process symbol source browses.
    static std::shared_ptr<const SymbolFamilyCatalogue> system();
};

} // namespace OrvaneAppKit
