// The Phosphor family as its published icon list describes it: each icon's name, the display titles
// of its categories and its search tags, in the list's order; and the six weights its artwork
// comes in, and the four styles the source offers over them.
#pragma once

#include "platform/foundation/Data.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace PhosphorSource {

enum class PhosphorWeight { thin, light, regular, bold, fill, duotone };

// "thin", "light", …: the weight's folder, and its file-name suffix for all but regular.
std::string_view rawValue(PhosphorWeight weight);

enum class PhosphorStyle { outline, thin, fill, duotone };

inline constexpr PhosphorStyle allPhosphorStyles[]
    = {PhosphorStyle::outline, PhosphorStyle::thin, PhosphorStyle::fill, PhosphorStyle::duotone};

std::string_view rawValue(PhosphorStyle style);
// Exactly one of "outline", "thin", "fill", "duotone".
std::optional<PhosphorStyle> phosphorStyle(std::string_view rawValue);
// "Outline", "Thin", "Fill", "Duotone".
std::string_view title(PhosphorStyle style);

struct PhosphorIcon {
    std::string name;
    std::vector<std::string> categories;
    std::vector<std::string> tags;

    friend bool operator==(const PhosphorIcon&, const PhosphorIcon&) = default;
};

struct PhosphorCatalog {
    std::vector<PhosphorIcon> icons;

    // The category codes of the list ("ARROWS", "MAP", …) and their titles.
    static const std::map<std::string, std::string>& categoryTitles();
    // Every entry of the list; CatalogSourceFailure (badCatalog "no entries") when there is none.
    static std::vector<PhosphorIcon> parse(std::string_view text);
    // The bytes as UTF-8, invalid sequences replaced, then parsed.
    static PhosphorCatalog decode(const platform::Data& bytes);

    friend bool operator==(const PhosphorCatalog&, const PhosphorCatalog&) = default;
};

} // namespace PhosphorSource

template<> struct std::hash<PhosphorSource::PhosphorIcon> {
    std::size_t operator()(const PhosphorSource::PhosphorIcon& icon) const noexcept;
};
template<> struct std::hash<PhosphorSource::PhosphorCatalog> {
    std::size_t operator()(const PhosphorSource::PhosphorCatalog& catalog) const noexcept
    {
        return catalog.icons.size();
    }
};
