// A glyph read from an SVG file, for the desktop's symbolic icons that stand in for the system's
// symbols: each filled shape is one monochrome layer, scaled so that the drawing is 70 units high
// and sits on the baseline, the same outline at every weight.
#pragma once

#include "SFSymbolsSource/SymbolGlyph.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

namespace SFSymbolsSource {

class SVGSymbolGlyph final : public SymbolGlyph {
public:
    // The drawing's height in template units, that of the editor's symbol square.
    static constexpr double drawingHeight = 70;

    // None when the file cannot be read or is not SVG.
    static std::shared_ptr<const SVGSymbolGlyph> load(const std::filesystem::path& file);
    static std::shared_ptr<const SVGSymbolGlyph> fromSVG(std::span<const std::uint8_t> bytes);

    std::optional<SymbolGlyphLayers> layers(std::string_view mode) const override;
    std::optional<double> capHeight() const override { return drawingHeight; }
    std::optional<platform::Rect> alignmentRect() const override { return m_bounds; }
    std::optional<double> baselineOffset() const override { return 0.0; }
    std::optional<platform::Rect> contentBounds() const override { return m_bounds; }
    std::optional<bool> isFlippable() const override { return false; }

private:
    SymbolGlyphLayers m_monochrome;
    SymbolGlyphLayers m_hierarchical;
    platform::Rect m_bounds;
};

} // namespace SFSymbolsSource
