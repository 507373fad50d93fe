// What the extractor learned about one weight of a symbol, and what the template writer draws.
#pragma once

#include "SFSymbolsSource/SymbolGlyph.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace SFSymbolsSource {

struct WeightMaster {
    // "Ultralight", "Regular" or "Black".
    std::string group;
    double capHeight = 0;
    // The alignment rectangle's height minus the baseline offset.
    double baseline = 0;
    // The alignment rectangle's negated minimum x.
    double leftMargin = 0;
    // The width of the content bounds.
    double marginWidth = 0;
    // For "monochrome", "multicolor" and "hierarchical", the names of that mode's layers.
    std::map<std::string, std::vector<std::string>> layerNamesByMode;
    SymbolGlyphLayers monoLayers;
    // In the outlines' coordinates, y pointing down; none when the symbol does not rotate.
    std::optional<platform::Point> rotationAnchor;
    std::map<std::string, SymbolDefaultValue> symbolDefaults;
};

} // namespace SFSymbolsSource
