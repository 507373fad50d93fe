// Small solid fills kept as pictures between frames: the canvas redraws mostly unchanged shapes,
// and scan-converting a shape's fill and its stroke outline costs several times what copying
// the finished pixels costs. A picture is the fill drawn alone onto a clear bitmap at the
// frame's pixel grid, so laid over the frame it gives what the fill itself would. Pictures are
// keyed by the path, the transform to pixels, the colour and the rule, the transform's whole
// pixels of translation left out: a shape dragged by whole pixels keeps its picture, laid where
// it now is. The ones a frame did not ask for are forgotten at its end.
#pragma once

#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/FillRule.h"
#include "platform/graphics/GraphicsPath.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/Rect.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>

namespace KQCanvasRenderer {

class FillSpriteCache {
public:
    struct Sprite {
        platform::Image image;
        // Whole pixels in frame default space (y up), where the picture goes.
        platform::Rect box;
        // A digest of what the picture shows (its fill at its fraction of a pixel), the same for
        // the same pixels wherever they are laid.
        std::uint64_t content = 0;
    };

    // Fills with straight edges only stay fills: the bitmap context draws those quickly.
    // Pictures wider or taller than this are drawn as fills: their pixels cost more to keep
    // than the fill to draw.
    static constexpr int largestSide = 256;
    // What the pictures of one frame may hold, in pixels.
    static constexpr std::size_t pixelBudget = std::size_t {4} << 20;
    // What one frame may make, in pixels: making a picture costs about what drawing the fill
    // does, on the recording thread, so a canvas of new pictures is spread over a few frames
    // rather than stalling one.
    static constexpr std::size_t pixelsMadePerFrame = std::size_t {1} << 18;

    // The picture of path filled with colour through transform (to frame pixels) inside box
    // (whole pixels, frame default space), from the second frame in a row that asks for it;
    // none before that, for a path without curves, a box too large, or the budget spent.
    std::optional<Sprite> sprite(const platform::GraphicsPath& path,
        const platform::AffineTransform& transform, const platform::Color& colour, platform::FillRule rule,
        const platform::Rect& box);

    // Forgets the pictures not asked for since the last call: called once a frame.
    void endFrame();
    // Whether asking makes the pictures not yet made. A frame whose pixels are drawn away from the
    // recording thread makes none: drawing its fills there costs that thread what making their
    // pictures would have cost the recording one. The fills it asked for are kept, and a later
    // frame that makes pictures makes theirs at once.
    void setMakesPictures(bool makes) { m_makesPictures = makes; }
    std::size_t size() const { return m_entries.size(); }

private:
    struct Entry {
        platform::GraphicsPath source;
        // The transform and the box moved by the whole pixels of the transform's translation,
        // which leaves its translation within [0, 1).
        platform::AffineTransform transform;
        platform::Color colour;
        platform::FillRule rule;
        platform::Rect box;
        // None until the fill is seen a second time, or when the budget was spent.
        std::optional<Sprite> sprite;
        bool used = true;
    };
    // The hash of a path's elements, kept by their storage: shapes that keep their path hand
    // the same storage every frame, and many shapes may share one. The path held keeps the
    // storage, and so the address, from being reused for other elements.
    struct PathHash {
        platform::GraphicsPath path;
        std::size_t hash = 0;
        bool used = true;
    };
    std::size_t pathHash(const platform::GraphicsPath& path);
    std::optional<Sprite> make(const platform::GraphicsPath& path, const platform::AffineTransform& transform,
        const platform::Color& colour, platform::FillRule rule, const platform::Rect& box);
    // By the hash of the whole key; another fill of the same hash takes the place.
    std::unordered_map<std::size_t, Entry> m_entries;
    void forget(std::unordered_map<std::size_t, Entry>::iterator entry);

    std::unordered_map<const platform::PathElement*, PathHash> m_pathHashes;
    std::size_t m_pixels = 0;
    std::size_t m_pixelsMade = 0;
    bool m_makesPictures = true;
};

} // namespace KQCanvasRenderer
