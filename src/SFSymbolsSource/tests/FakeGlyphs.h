// Glyphs and layers whose every answer a test sets, for the extractor, the writer and the provider.
#pragma once

#include "SFSymbolsSource/SymbolGlyph.h"

#include "platform/graphics/GraphicsPathBuilder.h"

#include <map>
#include <set>

namespace SFSymbolsSource::testing {

// A fresh layer answers nothing, just like the base class, until a test sets a field. The fields
// are named differently from the methods because a class cannot have a data member and a member
// function of the same name.
struct FakeLayer final : SymbolGlyphLayer {
    std::optional<std::string> layerName;
    std::optional<double> layerOpacity;
    std::optional<bool> eraser;
    std::optional<std::int64_t> group;
    std::optional<bool> pulses;
    std::optional<bool> rotates;
    std::optional<std::vector<std::string>> layerTags;
    std::optional<platform::GraphicsPath> outline;

    std::optional<std::string> name() const override { return layerName; }
    std::optional<double> opacity() const override { return layerOpacity; }
    std::optional<bool> isEraserLayer() const override { return eraser; }
    std::optional<std::int64_t> motionGroup() const override { return group; }
    std::optional<bool> alwaysPulses() const override { return pulses; }
    std::optional<bool> alwaysRotates() const override { return rotates; }
    std::optional<std::vector<std::string>> tags() const override { return layerTags; }
    // The scale is ignored, so a test sees the same outline whatever scale is asked for.
    std::optional<platform::GraphicsPath> shapeAtScale(double) const override { return outline; }
};

// Starts out without any answers, which lets a test exercise the extractor's fallbacks by leaving
// fields unset.
struct FakeGlyph final : SymbolGlyph {
    std::map<std::string, SymbolGlyphLayers> modeLayers;
    std::optional<double> cap;
    std::optional<platform::Rect> alignment;
    std::optional<double> baselineShift;
    std::optional<platform::Rect> content;
    std::optional<std::map<std::string, SymbolDefaultValue>> defaults;
    std::optional<platform::Point> anchor;
    std::optional<bool> flippable;

    std::optional<SymbolGlyphLayers> layers(std::string_view mode) const override
    {
        auto found = modeLayers.find(std::string(mode));
        // A mode without an entry gives no value, while one mapped to an empty list gives that
        // empty list.
        if (found == modeLayers.end())
            return std::nullopt;
        return found->second;
    }
    std::optional<double> capHeight() const override { return cap; }
    std::optional<platform::Rect> alignmentRect() const override { return alignment; }
    std::optional<double> baselineOffset() const override { return baselineShift; }
    std::optional<platform::Rect> contentBounds() const override { return content; }
    std::optional<std::map<std::string, SymbolDefaultValue>> symbolDefaults() const override
    {
        return defaults;
    }
    std::optional<platform::Point> rotationAnchor() const override { return anchor; }
    std::optional<bool> isFlippable() const override { return flippable; }
};

// Glyphs by name and weight; `drawable` names a symbol the system has without a glyph.
struct FakeGlyphSource final : SymbolGlyphSource {
    std::map<std::pair<std::string, SymbolWeight>, std::shared_ptr<const SymbolGlyph>> glyphs;
    // A name listed here but lacking a glyph makes the extractor fail with noVectorGlyph; without
    // the listing it fails with noImage.
    std::set<std::string> drawable;

    // All three weights share the one glyph object, and any glyph already stored for the name is
    // replaced.
    void setAllWeights(const std::string& name, std::shared_ptr<const SymbolGlyph> glyph)
    {
        for (SymbolWeight weight : {SymbolWeight::ultraLight, SymbolWeight::regular, SymbolWeight::black})
            glyphs[{name, weight}] = glyph;
    }

    std::shared_ptr<const SymbolGlyph> glyph(std::string_view name, SymbolWeight weight) const override
    {
        auto found = glyphs.find({std::string(name), weight});
        return found == glyphs.end() ? nullptr : found->second;
    }
    bool hasSymbol(std::string_view name) const override
    {
        // Only the regular weight is consulted: a name with nothing but a black glyph counts as
        // unknown unless it is also listed as drawable.
        return drawable.contains(std::string(name)) || glyph(name, SymbolWeight::regular);
    }
};

// The box runs from 10 to 30 in x and from 5 to 20 in y, with y pointing down, so the tip is at
// the top.
inline platform::GraphicsPath triangle()
{
    return platform::GraphicsPathBuilder().moveTo({10, 20}).lineTo({30, 20}).lineTo({20, 5}).close().build();
}

} // namespace SFSymbolsSource::testing
