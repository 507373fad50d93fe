// Compiled symbol layers as pixels without a canvas: drawing the draw and erase steps into any
// graphics context, a square picture for previews and thumbnails, PNG data at a resolution for
// artwork export, and the ink bounds that frame them. Pixel sizes are capped so that a damaged
// setting or document cannot ask for an unbounded bitmap.
#pragma once

#include "OrvaneCore/Compile/CompiledLayer.h"
#include "OrvaneCore/Values/PresentationContext.h"
#include "OrvaneCore/Values/RGBAColour.h"
#include "OrvaneCore/Values/Weight.h"
#include "platform/foundation/Data.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Rect.h"

#include <optional>
#include <vector>

namespace OrvaneAppKit::CompiledSymbolImage {

// The largest width or height in pixels any picture here is made with.
inline constexpr int maximumPixelSide = 8192;

struct Bitmap {
    platform::Image image;
    // Drawn without a background, to be shown tinted like a template image.
    bool isTemplate = false;
};

// A square picture of `side` points backed by a bitmap of twice as many pixels.
struct Picture {
    Bitmap bitmap;
    double side = 0;
};

// The square of symbol space a picture shows instead of its fitted ink.
struct CanvasWindow {
    platform::Point centre;
    double side = 0;
    friend bool operator==(const CanvasWindow&, const CanvasWindow&) = default;
};

using Layers = std::vector<OrvaneCore::CompiledSFLayer>;

// The layers with the presentation at that weight, in the context's current coordinates.
void draw(const Layers& layers, OrvaneCore::Weight weight,
    const OrvaneCore::PresentationContext& presentation,
    const std::optional<OrvaneCore::RGBAColour>& background, platform::GraphicsContext& context);

// Union of the boxes of the non-empty paths at the weight; nothing when it has no area.
std::optional<platform::Rect> inkBounds(const Layers& layers, OrvaneCore::Weight weight);

// Nothing without ink unless there is a background, for a side that is not finite and positive, or
// for one whose bitmap would exceed the cap.
std::optional<Picture> image(const Layers& layers, const OrvaneCore::PresentationContext& presentation,
    const std::optional<OrvaneCore::RGBAColour>& background, const std::optional<CanvasWindow>& window,
    double side, double margin);

// The ink at dpi ÷ 72 pixels per unit, with the resolution in the file; nothing without ink, for a
// resolution that is not finite and positive, or beyond the cap.
std::optional<platform::Data> pngData(
    const Layers& layers, const OrvaneCore::PresentationContext& presentation, double dpi);

} // namespace OrvaneAppKit::CompiledSymbolImage
