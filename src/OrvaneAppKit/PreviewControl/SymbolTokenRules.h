// The rules of the field that names the symbol drawn beside a cell's symbol: completions from the
// symbol catalogue, only names of symbols that exist accepted, and at most one name held.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OrvaneAppKit {

struct SymbolNameCatalog {
    // The names in catalogue order.
    std::vector<std::string> names;
    // Whether a symbol of that name can be drawn; the catalogue does not decide this.
    std::function<bool(std::string_view)> isValid;

    // The names containing the text, without regard to case, in catalogue order.
    std::vector<std::string> search(std::string_view text) const;
    bool valid(std::string_view name) const { return isValid && isValid(name); }

    // What this system offers: no symbol catalogue, so no name is valid.
    static const SymbolNameCatalog& system();
};

namespace SymbolTokenRules {

inline constexpr std::size_t maximumCompletions = 200;

// Names beginning with the lower-cased text first, then the other matches, each in catalogue
// order, at most 200; none for empty text.
std::vector<std::string> completions(const SymbolNameCatalog& catalog, std::string_view text);
std::vector<std::string> validSymbolNames(
    const SymbolNameCatalog& catalog, const std::vector<std::string>& tokens);

// The field's tokens after an edit, and the bound name: the last valid token wins.
struct Sync {
    std::vector<std::string> tokens;
    std::optional<std::string> symbolName;
    friend bool operator==(const Sync&, const Sync&) = default;
};
Sync sync(const SymbolNameCatalog& catalog, const std::vector<std::string>& tokens,
    const std::optional<std::string>& symbolName);

} // namespace SymbolTokenRules

} // namespace OrvaneAppKit
