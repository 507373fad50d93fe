// An immutable index of a system's symbols, built from the resource files of its glyph bundle:
// the browsable names in the system's order, the categories with their titles and icons, search
// over lower-cased haystacks, usage restrictions, and the families of variants and localised
// and right-to-left alternates. It holds names only. Missing or ill-shaped files give empty parts.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace KQSymbolCatalog {

class SystemSymbolCatalog {
public:
    struct Category {
        std::string key;
        std::string iconSymbolName;
        std::string title;
        friend bool operator==(const Category&, const Category&) = default;
    };

    struct Family {
        struct Member {
            std::string name;
            // The name with the family name's characters removed from its front.
            std::string suffix;
            std::vector<std::string> locales;
            bool hasRightToLeft = false;
            bool isLegacyFlippable = false;

            std::string rightToLeftName() const { return name + ".rtl"; }
            std::string nameForLocale(std::string_view locale) const
            {
                return name + "." + std::string(locale);
            }

            friend bool operator==(const Member&, const Member&) = default;
        };

        std::string name;
        std::vector<Member> members;

        std::size_t variantCount() const { return members.size(); }
        // Each member counts its right-to-left alternate once and each locale once, or twice
        // when it has a right-to-left alternate.
        std::size_t alternateCount() const;

        friend bool operator==(const Family&, const Family&) = default;
    };

    static constexpr const char* allKey = "all";
    static constexpr const char* systemResourcesDirectory
        = "/System/Library/CoreServices/CoreGlyphs.bundle/Contents/Resources";

    // The system's own catalogue; on a system without one it has only the "All" category.
    static SystemSymbolCatalog system();
    static SystemSymbolCatalog load(const std::filesystem::path& resourcesDirectory);

    // What the resource files hold, for catalogues made from something else.
    struct Sources {
        std::vector<std::unordered_map<std::string, std::string>> categories;
        std::unordered_map<std::string, std::vector<std::string>> symbolCategories;
        std::vector<std::string> order;
        std::unordered_map<std::string, std::vector<std::string>> searchTerms;
        std::unordered_map<std::string, std::string> restrictions;
        std::vector<std::string> legacyFlippable;
    };
    static SystemSymbolCatalog build(const Sources& sources);

    const std::vector<Category>& categories() const { return m_categories; }
    const std::vector<std::string>& allSymbols() const { return m_allSymbols; }
    const std::unordered_set<std::string>& legacyFlippable() const { return m_legacyFlippable; }

    // `allSymbols` for "all"; the category's names, or none for a key without a list.
    const std::vector<std::string>& symbols(std::string_view categoryKey) const;
    std::vector<std::string> symbols(std::string_view categoryKey, std::string_view query) const;
    std::vector<std::string> search(std::string_view query) const;
    std::optional<std::string> restriction(std::string_view name) const;
    std::optional<Family> family(std::string_view name) const;
    // Whether the name is one of `allSymbols`.
    bool isBrowsable(std::string_view name) const;

    // The twenty name components that mark an alternate rather than a browsable symbol.
    static bool isLocaleSuffix(std::string_view component);
    static std::string categoryTitle(std::string_view key);

private:
    std::vector<std::string> filtered(const std::vector<std::string>& names, std::string_view query) const;

    std::vector<Category> m_categories;
    std::vector<std::string> m_allSymbols;
    std::unordered_map<std::string, std::vector<std::string>> m_symbolsByCategory;
    std::unordered_map<std::string, std::string> m_searchHaystack;
    std::unordered_map<std::string, std::string> m_restrictions;
    std::vector<std::string> m_allNames;
    std::unordered_set<std::string> m_allNameSet;
    std::unordered_set<std::string> m_browsable;
    std::unordered_set<std::string> m_legacyFlippable;
};

} // namespace KQSymbolCatalog

template<> struct std::hash<KQSymbolCatalog::SystemSymbolCatalog::Category> {
    std::size_t operator()(const KQSymbolCatalog::SystemSymbolCatalog::Category& category) const noexcept
    {
        std::hash<std::string> hash;
        return hash(category.key) ^ (hash(category.iconSymbolName) << 1) ^ (hash(category.title) << 2);
    }
};
template<> struct std::hash<KQSymbolCatalog::SystemSymbolCatalog::Family::Member> {
    std::size_t operator()(const KQSymbolCatalog::SystemSymbolCatalog::Family::Member& member) const noexcept
    {
        std::size_t seed = std::hash<std::string> {}(member.name) ^ (member.hasRightToLeft ? 0x51 : 0)
            ^ (member.isLegacyFlippable ? 0xa2 : 0);
        for (const std::string& locale : member.locales)
            seed = seed * 31 + std::hash<std::string> {}(locale);
        return seed;
    }
};
template<> struct std::hash<KQSymbolCatalog::SystemSymbolCatalog::Family> {
    std::size_t operator()(const KQSymbolCatalog::SystemSymbolCatalog::Family& family) const noexcept
    {
        std::size_t seed = std::hash<std::string> {}(family.name);
        for (const auto& member : family.members)
            seed = seed * 31 + std::hash<KQSymbolCatalog::SystemSymbolCatalog::Family::Member> {}(member);
        return seed;
    }
};
