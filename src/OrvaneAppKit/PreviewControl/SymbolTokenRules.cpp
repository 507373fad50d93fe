/*
 * Matches typed text against symbol names and reduces a field's tokens to one bound name.
 * Completions reorder and cap what the catalogue search finds, while sync relies on the
 * catalogue's validity test, not on its list of names.
 */
#include "OrvaneAppKit/PreviewControl/SymbolTokenRules.h"

#include <algorithm>
#include <cctype>

namespace OrvaneAppKit {

namespace {

std::string lowered(std::string_view text)
{
    std::string result(text);
    // The byte goes through unsigned char because tolower is undefined for negative values other
    // than EOF.
    std::transform(result.begin(), result.end(), result.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

} // namespace

std::vector<std::string> SymbolNameCatalog::search(std::string_view text) const
{
    // Empty text is found in every name, so it returns the whole list; completions stops it
    // earlier.
    const std::string wanted = lowered(text);
    std::vector<std::string> found;
    for (const auto& name : names)
        if (lowered(name).find(wanted) != std::string::npos)
            found.push_back(name);
    return found;
}

const SymbolNameCatalog& SymbolNameCatalog::system()
{
    static const SymbolNameCatalog catalog {{}, [](std::string_view) { return false; }};
    return catalog;
}

namespace SymbolTokenRules {

std::vector<std::string> completions(const SymbolNameCatalog& catalog, std::string_view text)
{
    if (text.empty())
        return {};
    const std::string prefix = lowered(text);
    // For St, star goes into first and mustard into rest.
    std::vector<std::string> first, rest;
    for (auto& name : catalog.search(text))
        (name.starts_with(prefix) ? first : rest).push_back(std::move(name));
    first.insert(first.end(), rest.begin(), rest.end());
    // Cut after joining, so prefix matches are the last to be lost.
    if (first.size() > maximumCompletions)
        first.resize(maximumCompletions);
    return first;
}

std::vector<std::string> validSymbolNames(
    const SymbolNameCatalog& catalog, const std::vector<std::string>& tokens)
{
    std::vector<std::string> valid;
    for (const auto& token : tokens)
        if (catalog.valid(token))
            valid.push_back(token);
    return valid;
}

Sync sync(const SymbolNameCatalog& catalog, const std::vector<std::string>& tokens,
    const std::optional<std::string>& symbolName)
{
    Sync result {tokens, symbolName};
    auto valid = validSymbolNames(catalog, tokens);
    // With a and b valid, the tokens a, x, b become just b. With a single valid token the list
    // stays as typed, invalid ones included.
    if (valid.size() > 1) {
        valid = {valid.back()};
        result.tokens = valid;
    }
    if (!valid.empty() && valid.back() != symbolName)
        result.symbolName = valid.back();
    else if (valid.empty())
        result.symbolName.reset();
    return result;
}

} // namespace SymbolTokenRules

} // namespace OrvaneAppKit
