// Imports a whole family of system symbols into a new document: the first member as the primary
// variant, every other member as a variant of its own, each with alternates for its right-to-left
// artwork and for every locale that has its own. Only the first member can fail the import; any
// other member or alternate that cannot be read or imported is left out with a warning. Main
// thread, on the model of a document just made for the import.
#pragma once

#include "symbol-catalog/SystemSymbolCatalog.h"

#include "OrvaneAppKit/Import/SFSymbolImportError.h"
#include "platform/foundation/Data.h"

#include <cstddef>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OrvaneCore {
class OrvaneModelController;
class VariantModel;
} // namespace OrvaneCore

namespace OrvaneAppKit {

struct SFSymbolFamilyImporter {
    using Family = KQSymbolCatalog::SystemSymbolCatalog::Family;
    // A symbol's template by name; throws when it cannot be read (the catalogue's readers throw).
    using Loader = std::function<platform::Data(std::string_view name)>;
    using FlipTest = std::function<bool(std::string_view name)>;

    struct Result {
        std::vector<std::string> importedNames;
        // Variants and alternates made.
        std::size_t count = 0;
        std::vector<std::string> leftOutNames;
        friend bool operator==(const Result&, const Result&) = default;
    };

    // "Import 3 variants and 2 alternates"; none for a family of one member without alternates.
    static std::optional<std::string> familyImportTitle(const Family& family);

    // Fails as the first member's import fails, or as unreadable, with the loader's words, when the
    // first member cannot be loaded.
    static std::expected<Result, SFSymbolImportError> importMembers(
        const std::vector<Family::Member>& members, const std::string& baseName,
        OrvaneCore::OrvaneModelController& controller, const Loader& load, const FlipTest& isFlippable,
        std::vector<std::string>& warnings);

    // The member's direction setting and its extra alternates; how many alternates were made.
    static std::size_t importAlternates(const Family::Member& member,
        const std::shared_ptr<OrvaneCore::VariantModel>& variant, const platform::Data& data,
        OrvaneCore::OrvaneModelController& controller, const Loader& load, const FlipTest& isFlippable,
        std::vector<std::string>& warnings);
};

} // namespace OrvaneAppKit
