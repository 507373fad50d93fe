// What the extractor learns from one of the system's symbols at one weight: its layers per
// rendering mode, metrics, rotation anchor and animation defaults. It stands in for the
// platform's private symbol-glyph interface: every answer is optional, and a missing one takes the
// default the extractor documents.
#pragma once

#include "platform/graphics/GraphicsPath.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Rect.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace SFSymbolsSource {

enum class SymbolWeight { ultraLight, regular, black };

class SymbolGlyphLayer {
public:
    virtual ~SymbolGlyphLayer() = default;
    virtual std::optional<std::string> name() const { return std::nullopt; }
    virtual std::optional<double> opacity() const { return std::nullopt; }
    virtual std::optional<bool> isEraserLayer() const { return std::nullopt; }
    virtual std::optional<std::int64_t> motionGroup() const { return std::nullopt; }
    virtual std::optional<bool> alwaysPulses() const { return std::nullopt; }
    virtual std::optional<bool> alwaysRotates() const { return std::nullopt; }
    // Each tag in its plain textual form.
    virtual std::optional<std::vector<std::string>> tags() const { return std::nullopt; }
    // The layer's outline at the scale, y pointing down.
    virtual std::optional<platform::GraphicsPath> shapeAtScale(double) const { return std::nullopt; }
};

using SymbolGlyphLayers = std::vector<std::shared_ptr<const SymbolGlyphLayer>>;
using SymbolDefaultValue = std::variant<std::int64_t, double, bool, std::string>;

class SymbolGlyph {
public:
    virtual ~SymbolGlyph() = default;
    // "monochrome", "multicolor" or "hierarchical".
    virtual std::optional<SymbolGlyphLayers> layers(std::string_view mode) const = 0;
    virtual std::optional<double> capHeight() const { return std::nullopt; }
    virtual std::optional<platform::Rect> alignmentRect() const { return std::nullopt; }
    virtual std::optional<double> baselineOffset() const { return std::nullopt; }
    virtual std::optional<platform::Rect> contentBounds() const { return std::nullopt; }
    virtual std::optional<std::map<std::string, SymbolDefaultValue>> symbolDefaults() const
    {
        return std::nullopt;
    }
    // y pointing up.
    virtual std::optional<platform::Point> rotationAnchor() const { return std::nullopt; }
    virtual std::optional<bool> isFlippable() const { return std::nullopt; }
};

// Where glyphs come from: the platform's symbol images, or whatever stands in for them.
class SymbolGlyphSource {
public:
    virtual ~SymbolGlyphSource() = default;
    // The glyph of the symbol at the weight, or none.
    virtual std::shared_ptr<const SymbolGlyph> glyph(std::string_view name, SymbolWeight weight) const = 0;
    // Whether the system can draw a symbol of that name at all, glyph or not.
    virtual bool hasSymbol(std::string_view name) const = 0;
};

// A system whose symbols can be drawn but whose vector data cannot be reached: every extraction
// fails with noVectorGlyph.
class UnavailableGlyphSource final : public SymbolGlyphSource {
public:
    std::shared_ptr<const SymbolGlyph> glyph(std::string_view, SymbolWeight) const override
    {
        return nullptr;
    }
    bool hasSymbol(std::string_view) const override { return true; }
};

} // namespace SFSymbolsSource
