/*
 * Loads a catalogue of symbols from property lists in a directory and answers lookups by category,
 * search words and name. load() turns each file into plain sources, treating a missing or
 * malformed one as empty, and build() derives the indexes from these; the queries then only read
 * the indexes. Names are divided at points. A last piece that is a locale suffix marks a variant,
 * which is left out of browsing and search and appears only in the family of its base symbol.
 */
#include "symbol-catalog/SystemSymbolCatalog.h"

#include "symbol-catalog/PropertyList.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>

namespace KQSymbolCatalog {

namespace {

// The last one, "rtl", marks a direction, not a script. It is listed so that such variants are
// left out of browsing as well, and family() handles it apart from the others.
constexpr std::array<std::string_view, 20> localeSuffixes {"ar", "he", "hi", "zh", "ja", "ko", "th", "te",
    "sat", "pa", "or", "mr", "mni", "ml", "kn", "gu", "bn", "ta", "si", "rtl"};

constexpr std::array<std::pair<std::string_view, std::string_view>, 31> categoryTitles {{
    {"whatsnew", "What's New"},
    {"multicolor", "Multicolor"},
    {"variable", "Variable"},
    {"draw", "Draw"},
    {"communication", "Communication"},
    {"weather", "Weather"},
    {"maps", "Maps"},
    {"objectsandtools", "Objects & Tools"},
    {"devices", "Devices"},
    {"cameraandphotos", "Cameras & Photos"},
    {"gaming", "Gaming"},
    {"connectivity", "Connectivity"},
    {"transportation", "Transportation"},
    {"automotive", "Automotive"},
    {"accessibility", "Accessibility"},
    {"privacyandsecurity", "Privacy & Security"},
    {"human", "Human"},
    {"home", "Home"},
    {"fitness", "Fitness"},
    {"nature", "Nature"},
    {"editing", "Editing"},
    {"textformatting", "Text Formatting"},
    {"media", "Media"},
    {"keyboard", "Keyboard"},
    {"commerce", "Commerce"},
    {"time", "Time"},
    {"health", "Health"},
    {"shapes", "Shapes"},
    {"arrows", "Arrows"},
    {"indices", "Indices"},
    {"math", "Math"},
}};

// The last non-empty piece between points; empty for a name without pieces.
std::string_view lastComponent(std::string_view name)
{
    // Points at the end are dropped first, so "a.b.." gives "b" and "..." gives nothing.
    while (!name.empty() && name.back() == '.')
        name.remove_suffix(1);
    auto point = name.rfind('.');
    return point == std::string_view::npos ? name : name.substr(point + 1);
}

std::string lowered(std::string_view text)
{
    std::string out(text);
    // Touches ASCII letters only, so the bytes of longer UTF-8 characters pass unchanged and the
    // result doesn't depend on the locale.
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::vector<std::string> tokens(std::string_view query)
{
    std::vector<std::string> result;
    std::string current;
    for (char c : lowered(query)) {
        // Points separate words just as blanks do, because the search text has its points replaced
        // by blanks: "arrow.up" asks for "arrow" and "up".
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v' || c == '.') {
            if (!current.empty())
                result.push_back(std::move(current));
            // A string that was moved from has no certain contents, so it is emptied before the
            // next word.
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty())
        result.push_back(std::move(current));
    return result;
}

std::optional<PropertyList> readFile(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        return std::nullopt;
    // The parentheses round the first argument keep this from being read as the declaration of a
    // function.
    platform::Data bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    return readPropertyList(bytes);
}

// All or nothing: one element that isn't text refuses the list. An empty list is valid and gives
// an empty vector.
std::optional<std::vector<std::string>> stringList(const PropertyList& list)
{
    const PropertyListArray* array = list.array();
    if (!array)
        return std::nullopt;
    std::vector<std::string> names;
    for (const PropertyList& element : *array) {
        if (!element.string())
            return std::nullopt;
        names.push_back(*element.string());
    }
    return names;
}

std::unordered_map<std::string, std::vector<std::string>> listMap(const std::optional<PropertyList>& file)
{
    std::unordered_map<std::string, std::vector<std::string>> map;
    if (!file || !file->dictionary())
        return map;
    for (const auto& [key, value] : *file->dictionary()) {
        auto list = stringList(value);
        // One bad value gives up the whole map, so callers don't see a file that was half
        // understood.
        if (!list)
            return {};
        map[key] = std::move(*list);
    }
    return map;
}

} // namespace

std::size_t SystemSymbolCatalog::Family::alternateCount() const
{
    std::size_t count = 0;
    // Counts the right-to-left form once, and each locale once or, where the member has a
    // right-to-left form, twice. With two locales that makes 1 + 2 * 2 = 5, and without the form
    // just 2.
    for (const Member& member : members)
        count += (member.hasRightToLeft ? 1 : 0) + (member.hasRightToLeft ? 2 : 1) * member.locales.size();
    return count;
}

bool SystemSymbolCatalog::isLocaleSuffix(std::string_view component)
{
    return std::find(localeSuffixes.begin(), localeSuffixes.end(), component) != localeSuffixes.end();
}

std::string SystemSymbolCatalog::categoryTitle(std::string_view key)
{
    for (const auto& [rowKey, title] : categoryTitles) {
        if (rowKey == key)
            return std::string(title);
    }
    // A key without a row is shown as it is, with its first letter made a capital if it is a to z.
    std::string title(key);
    if (!title.empty() && title[0] >= 'a' && title[0] <= 'z')
        title[0] = static_cast<char>(title[0] - 'a' + 'A');
    return title;
}

SystemSymbolCatalog SystemSymbolCatalog::system()
{
    return load(systemResourcesDirectory);
}

SystemSymbolCatalog SystemSymbolCatalog::load(const std::filesystem::path& directory)
{
    Sources sources;
    if (auto file = readFile(directory / "categories.plist"); file && file->array()) {
        bool valid = true;
        for (const PropertyList& entry : *file->array()) {
            const PropertyListDictionary* dictionary = entry.dictionary();
            if (!dictionary) {
                valid = false;
                break;
            }
            std::unordered_map<std::string, std::string> values;
            for (const auto& [key, value] : *dictionary) {
                if (!value.string()) {
                    // Leaves only the inner loop. The outer one goes on, but the flag stays false
                    // and the list is cleared in the end.
                    valid = false;
                    break;
                }
                values[key] = *value.string();
            }
            sources.categories.push_back(std::move(values));
        }
        if (!valid)
            sources.categories.clear();
    }
    sources.symbolCategories = listMap(readFile(directory / "symbol_categories.plist"));
    if (auto file = readFile(directory / "symbol_order.plist")) {
        if (auto list = stringList(*file))
            sources.order = std::move(*list);
    }
    sources.searchTerms = listMap(readFile(directory / "symbol_search.plist"));
    if (auto file = readFile(directory / "symbol_restrictions.strings"); file && file->dictionary()) {
        for (const auto& [key, value] : *file->dictionary()) {
            if (!value.string()) {
                // Entries are stored as they are read, so those from before the bad value have to
                // be removed too.
                sources.restrictions.clear();
                break;
            }
            sources.restrictions[key] = *value.string();
        }
    }
    if (auto file = readFile(directory / "legacy_flippable.plist")) {
        if (auto list = stringList(*file))
            sources.legacyFlippable = std::move(*list);
    }
    return build(sources);
}

SystemSymbolCatalog SystemSymbolCatalog::build(const Sources& sources)
{
    SystemSymbolCatalog catalog;
    // The list keeps the order of the file, which the results follow; the set beside it answers
    // whether a name exists.
    catalog.m_allNames = sources.order;
    catalog.m_allNameSet.insert(sources.order.begin(), sources.order.end());
    for (const std::string& name : sources.order) {
        std::string_view last = lastComponent(name);
        // "heart.fill" stays and "heart.ar" goes. The steps below start from this shortened list,
        // so it has to be complete before them.
        if (last.empty() || !isLocaleSuffix(last))
            catalog.m_allSymbols.push_back(name);
    }
    catalog.m_browsable.insert(catalog.m_allSymbols.begin(), catalog.m_allSymbols.end());
    // Walks the symbols, not the category map: an unordered map would give each category a random
    // order, whereas this keeps the order of the file.
    for (const std::string& name : catalog.m_allSymbols) {
        auto found = sources.symbolCategories.find(name);
        if (found == sources.symbolCategories.end())
            continue;
        for (const std::string& key : found->second)
            catalog.m_symbolsByCategory[key].push_back(name);
    }

    // Comes first, and is there even if no symbol was loaded.
    catalog.m_categories.push_back({allKey, "square.grid.2x2", "All"});
    for (const auto& entry : sources.categories) {
        auto key = entry.find("key");
        // An entry without a key can't be looked up, and one with the key for all symbols would
        // show that category twice.
        if (key == entry.end() || key->second == allKey)
            continue;
        auto list = catalog.m_symbolsByCategory.find(key->second);
        // Categories that would open empty are left out.
        if (list == catalog.m_symbolsByCategory.end() || list->second.empty())
            continue;
        auto icon = entry.find("icon");
        catalog.m_categories.push_back(
            {key->second, icon == entry.end() ? "square" : icon->second, categoryTitle(key->second)});
    }

    for (const std::string& name : catalog.m_allSymbols) {
        std::string haystack = name;
        // The search text is the name with blanks for points, followed by its terms:
        // "square.grid.2x2" with the term "Tiles" becomes "square grid 2x2 tiles".
        std::replace(haystack.begin(), haystack.end(), '.', ' ');
        haystack += ' ';
        if (auto terms = sources.searchTerms.find(name); terms != sources.searchTerms.end()) {
            for (std::size_t index = 0; index < terms->second.size(); ++index) {
                // The blank keeps a query word from matching across the end of one term and the
                // start of the next.
                if (index > 0)
                    haystack += ' ';
                haystack += terms->second[index];
            }
        }
        catalog.m_searchHaystack[name] = lowered(haystack);
    }
    catalog.m_restrictions = sources.restrictions;
    catalog.m_legacyFlippable.insert(sources.legacyFlippable.begin(), sources.legacyFlippable.end());
    return catalog;
}

const std::vector<std::string>& SystemSymbolCatalog::symbols(std::string_view categoryKey) const
{
    // The function returns a reference, so the answer for an unknown category must outlive the
    // call. The other results belong to the catalogue and last only as long as it does.
    static const std::vector<std::string> none;
    if (categoryKey == allKey)
        return m_allSymbols;
    auto found = m_symbolsByCategory.find(std::string(categoryKey));
    return found == m_symbolsByCategory.end() ? none : found->second;
}

std::vector<std::string> SystemSymbolCatalog::symbols(
    std::string_view categoryKey, std::string_view query) const
{
    return filtered(symbols(categoryKey), query);
}

std::vector<std::string> SystemSymbolCatalog::search(std::string_view query) const
{
    return filtered(m_allSymbols, query);
}

std::vector<std::string> SystemSymbolCatalog::filtered(
    const std::vector<std::string>& names, std::string_view query) const
{
    std::vector<std::string> words = tokens(query);
    // A query of nothing but blanks and points filters nothing and gives the names back whole.
    if (words.empty())
        return names;
    std::vector<std::string> result;
    for (const std::string& name : names) {
        auto haystack = m_searchHaystack.find(name);
        const std::string& text = haystack == m_searchHaystack.end() ? name : haystack->second;
        // Each word has to occur somewhere, in any order and also inside a longer word: "gri squ"
        // finds "square.grid.2x2".
        bool matches = std::all_of(words.begin(), words.end(),
            [&](const std::string& word) { return text.find(word) != std::string::npos; });
        if (matches)
            result.push_back(name);
    }
    return result;
}

std::optional<std::string> SystemSymbolCatalog::restriction(std::string_view name) const
{
    auto found = m_restrictions.find(std::string(name));
    if (found == m_restrictions.end())
        return std::nullopt;
    return found->second;
}

bool SystemSymbolCatalog::isBrowsable(std::string_view name) const
{
    return m_browsable.contains(std::string(name));
}

std::optional<SystemSymbolCatalog::Family> SystemSymbolCatalog::family(std::string_view name) const
{
    std::string base(name);
    // Unknown names have no family, and neither do locale variants, which belong to the family of
    // their base.
    if (!m_allNameSet.contains(base))
        return std::nullopt;
    std::string_view baseLast = lastComponent(base);
    if (!baseLast.empty() && isLocaleSuffix(baseLast))
        return std::nullopt;

    std::vector<std::string> memberNames {base};
    // The point at the end matters: without it "heartbeat" would join the family of "heart".
    std::string prefix = base + ".";
    for (const std::string& other : m_allNames) {
        std::string_view last = lastComponent(other);
        // Takes longer names at any depth, such as "heart.fill" and "heart.circle.fill", but no
        // variants, which are gathered for each member below.
        if (other.starts_with(prefix) && !(!last.empty() && isLocaleSuffix(last)))
            memberNames.push_back(other);
    }

    Family family {base, {}};
    for (const std::string& memberName : memberNames) {
        Family::Member member;
        member.name = memberName;
        // What follows the base name, point included: empty for the base itself and ".fill" for
        // "heart.fill".
        member.suffix = memberName.substr(std::min(base.size(), memberName.size()));
        std::string memberPrefix = memberName + ".";
        for (const std::string& other : m_allNames) {
            if (!other.starts_with(memberPrefix))
                continue;
            std::string_view last = lastComponent(other);
            // Looked up by its exact name below, and kept out of the locales so that it isn't
            // counted twice.
            if (last == "rtl")
                continue;
            // The length test allows just one piece after the member's name, so "heart.fill.ar"
            // counts for "heart.fill" and not for "heart".
            if (isLocaleSuffix(last) && other.size() == memberPrefix.size() + last.size())
                member.locales.emplace_back(last);
        }
        member.hasRightToLeft = m_allNameSet.contains(memberName + ".rtl");
        member.isLegacyFlippable = m_legacyFlippable.contains(memberName);
        family.members.push_back(std::move(member));
    }
    return family;
}

} // namespace KQSymbolCatalog
