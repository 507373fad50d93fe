// Draws a vector scene into a new bitmap or into a rectangle of any drawing context: groups and
// shapes with solid and gradient fills, strokes, group opacity and clip paths. Text, images and
// foreign elements are counted, not drawn, and the result says whether a drawn paint used the
// caller's current colour, so that the picture can be treated as a tintable template.
#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/Rect.h"
#include "platform/graphics/Size.h"
#include "vector-scene/VectorDefs.h"
#include "vector-scene/VectorPaint.h"
#include "vector-scene/VectorScene.h"

#include <cstdint>
#include <optional>

namespace KQVectorScene {

// The colour a paint draws with at an alpha as a solid colour: gradients give their first stop's
// colour, a missing reference its fallback. Absent for "none", an alpha of 0 or less, or a missing
// reference without fallback. Sets usedCurrentColor for a current-colour paint.
std::optional<platform::Color> solidColor(const VectorPaint& paint, const VectorDefs& defs,
    const platform::Color& currentColor, double alpha, bool& usedCurrentColor);

// What one walk of a scene drew and left out.
struct VectorSceneWalk {
    bool usedCurrentColor = false;
    // Text, images and foreign graphics reached in drawn groups.
    std::int64_t skippedNodeCount = 0;
    // Fills whose reference names no gradient and has no fallback.
    std::int64_t skippedPaintCount = 0;

    friend bool operator==(const VectorSceneWalk&, const VectorSceneWalk&) = default;
};

// The scene's root group drawn in the context's current coordinates, which the caller has mapped
// from the scene's user space (the rasterizer fits the drawing box into a rectangle, the PDF
// writer maps the view box onto its page). Gradients in user space take their defaults from the
// viewport size. The context's state is left as it was.
VectorSceneWalk drawSceneContents(const VectorScene& scene, const platform::Color& currentColor,
    platform::GraphicsContext& context, platform::Size viewport);

struct VectorSceneRasterizer {
    struct Result {
        bool usedCurrentColor = false;
        std::int64_t skippedNodeCount = 0;

        friend bool operator==(const Result&, const Result&) = default;
    };

    struct RenderedImage {
        platform::Image image;
        Result result;
    };

    // Bitmaps are refused beyond this many pixels (a quarter of a gigabyte), whatever size a
    // document or caller asks for.
    static constexpr std::int64_t maximumPixelCount = std::int64_t(1) << 26;

    platform::Color currentColor = platform::Color::sRGB(0, 0, 0, 1);

    // Absent when the size rounds to an empty bitmap, is not finite, exceeds maximumPixelCount
    // or the bitmap cannot be made.
    std::optional<RenderedImage> makeImage(const VectorScene& scene, platform::Size pixelSize) const;

    // The scene fitted whole and centred into rect; the context's state is left as it was.
    Result draw(
        const VectorScene& scene, const platform::Rect& rect, platform::GraphicsContext& context) const;
};

} // namespace KQVectorScene
