// The three styles of Material Symbols, with the names the feed (its unsupported families) and the
// artwork repository (its folders) know them by.
#pragma once

#include <optional>
#include <string_view>

namespace MaterialSymbolsSource {

enum class MaterialStyle { outlined, rounded, sharp };

inline constexpr MaterialStyle allMaterialStyles[]
    = {MaterialStyle::outlined, MaterialStyle::rounded, MaterialStyle::sharp};

// "outlined", "rounded", "sharp": identifiers and style options.
std::string_view rawValue(MaterialStyle style);
// Exactly one of the raw values; case matters.
std::optional<MaterialStyle> materialStyle(std::string_view rawValue);
// "Outlined", "Rounded", "Sharp".
std::string_view title(MaterialStyle style);
// "Material Symbols Outlined" and so on.
std::string_view familyName(MaterialStyle style);
// "materialsymbolsoutlined" and so on.
std::string_view directoryName(MaterialStyle style);

} // namespace MaterialSymbolsSource
