/*
 * Maps each style to its spellings through one constant table. The name accessors read a single
 * column of a row, and the parser searches the same rows, so the two directions cannot disagree.
 */
#include "MaterialSymbolsSource/MaterialStyle.h"

namespace MaterialSymbolsSource {

namespace {

struct MaterialStyleNames {
    std::string_view raw;
    std::string_view title;
    std::string_view family;
    std::string_view directory;
};

// Rows follow the order of the enumerators, because the lookup indexes by the enumerator's value:
// sharp has the value 2 and selects the third row.
constexpr MaterialStyleNames materialStyleNames[] = {
    {"outlined", "Outlined", "Material Symbols Outlined", "materialsymbolsoutlined"},
    {"rounded", "Rounded", "Material Symbols Rounded", "materialsymbolsrounded"},
    {"sharp", "Sharp", "Material Symbols Sharp", "materialsymbolssharp"},
};

const MaterialStyleNames& materialStyleNamesOf(MaterialStyle style)
{
    return materialStyleNames[static_cast<int>(style)];
}

} // namespace

std::string_view rawValue(MaterialStyle style)
{
    return materialStyleNamesOf(style).raw;
}

std::optional<MaterialStyle> materialStyle(std::string_view rawValue)
{
    // The comparison is exact, so "Outlined" equals no row's raw name and falls through to
    // nullopt.
    for (MaterialStyle style : allMaterialStyles)
        if (materialStyleNamesOf(style).raw == rawValue)
            return style;
    return std::nullopt;
}

std::string_view title(MaterialStyle style)
{
    return materialStyleNamesOf(style).title;
}

std::string_view familyName(MaterialStyle style)
{
    return materialStyleNamesOf(style).family;
}

std::string_view directoryName(MaterialStyle style)
{
    return materialStyleNamesOf(style).directory;
}

} // namespace MaterialSymbolsSource
