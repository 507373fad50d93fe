/*
 * Maps the preview cell's choices to titles and to the renderer's own types by using each
 * enumerator's integer value as an index into a table. Each table must therefore have one entry
 * per enumerator in declaration order, and the index is not checked.
 */
#include "OrvaneAppKit/PreviewPalette/PreviewCellEnumerations.h"

namespace OrvaneAppKit {

std::string_view displayTitle(PreviewWeight weight)
{
    constexpr std::array<std::string_view, 9> titles {
        "Ultralight", "Thin", "Light", "Regular", "Medium", "Semibold", "Bold", "Heavy", "Black"};
    // `semibold` has the value 5 and picks the sixth entry, "Semibold".
    return titles[static_cast<std::size_t>(weight)];
}

std::string_view displayTitle(PreviewScale scale)
{
    constexpr std::array<std::string_view, 3> titles {"Small", "Medium", "Large"};
    return titles[static_cast<std::size_t>(scale)];
}

std::string_view displayTitle(PreviewMode mode)
{
    constexpr std::array<std::string_view, 4> titles {"Monochrome", "Hierarchical", "Palette", "Multicolor"};
    return titles[static_cast<std::size_t>(mode)];
}

std::string_view displayTitle(PreviewColourSource source)
{
    constexpr std::array<std::string_view, 3> titles {"Default", "Document", "Custom"};
    return titles[static_cast<std::size_t>(source)];
}

OrvaneCore::SFGlyphWeight glyphWeight(PreviewWeight weight)
{
    // Relies on allGlyphWeights running from the lightest to the heaviest weight in the same order
    // as PreviewWeight.
    return OrvaneCore::allGlyphWeights[static_cast<std::size_t>(weight)];
}

OrvaneCore::Scale glyphScale(PreviewScale scale)
{
    constexpr std::array scales {
        OrvaneCore::Scale::small, OrvaneCore::Scale::medium, OrvaneCore::Scale::large};
    return scales[static_cast<std::size_t>(scale)];
}

OrvaneCore::RenderMode renderMode(PreviewMode mode)
{
    // Likewise needs allRenderModes in PreviewMode's order.
    return OrvaneCore::allRenderModes[static_cast<std::size_t>(mode)];
}

} // namespace OrvaneAppKit
