/*
 * Draws compiled layers into bitmaps, either a square picture at two pixels per unit of side or a
 * PNG sized to the ink at a given dpi. Both measure the ink first, set up a transform that flips
 * the y axis, and then hand the layers to the same drawing routine, which replays them as ink
 * steps. Without a background, the erasing parts of simple steps become transparent; with one,
 * they are painted in its colour.
 */
#include "OrvaneAppKit/CompileStore/CompiledSymbolImage.h"

#include "OrvaneCore/Compile/InkSteps.h"
#include "OrvaneCore/Stroke/DashLengthScaling.h"
#include "platform/graphics/BlendMode.h"
#include "platform/graphics/CairoGraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace OrvaneAppKit::CompiledSymbolImage {

namespace {

using OrvaneCore::RGBAColor;

void fill(platform::GraphicsContext& context, const platform::GraphicsPath& path, const RGBAColor& colour)
{
    context.setFillColor(colour.color());
    context.fill(path, platform::FillRule::nonZero);
}

// A whole number of pixels for a positive finite extent within the cap; nothing otherwise.
std::optional<int> pixels(double extent)
{
    // An extent over the cap is refused, not reduced. A fraction is cut off, so 63.9 gives 63;
    // callers round beforehand in the direction they need.
    if (!std::isfinite(extent) || extent < 1 || extent > maximumPixelSide)
        return std::nullopt;
    return static_cast<int>(extent);
}

} // namespace

void draw(const Layers& layers, OrvaneCore::Weight weight,
    const OrvaneCore::PresentationContext& presentation, const std::optional<RGBAColor>& background,
    platform::GraphicsContext& context)
{
    // The weight argument overrides the one inside the presentation, so the steps are resolved for
    // the weight the caller measured.
    auto atWeight = presentation;
    atWeight.weight = weight;
    for (const auto& step : OrvaneCore::inkSteps(layers, atWeight)) {
        if (const auto* simple = std::get_if<OrvaneCore::SimpleInkStep>(&step)) {
            if (simple->erases) {
                if (background) {
                    fill(context, simple->path, *background);
                } else {
                    // Clear removes what is underneath whatever the fill colour, so black is only
                    // a placeholder. Normal mode must return before the colour fill below, or that
                    // fill would erase too.
                    context.setBlendMode(platform::BlendMode::clear);
                    fill(context, simple->path, RGBAColor::black);
                    context.setBlendMode(platform::BlendMode::normal);
                }
            }
            // A step may erase and paint. Erasing first keeps a translucent colour from mixing
            // with the ink beneath it.
            if (simple->colour)
                fill(context, simple->path, *simple->colour);
            continue;
        }
        const auto& unit = std::get<OrvaneCore::UnitInkStep>(step);
        std::optional<RGBAColor> colour = unit.punches || !unit.colour ? background : unit.colour;
        if (!colour)
            continue;
        // Pieces are drawn opaque and the alpha is applied once to the finished group. At alpha
        // 0.5, two overlapping pieces stay at 0.5 where they cross; filling each at 0.5 would give
        // 0.75.
        auto opaque = *colour;
        opaque.alpha = 1;
        context.saveState();
        context.setAlpha(colour->alpha);
        context.beginTransparencyLayer();
        for (const auto& piece : unit.steps) {
            // Inside the transparency layer an erasing piece removes only earlier pieces of this
            // unit; ink drawn before the unit stays.
            context.setBlendMode(piece.erases ? platform::BlendMode::clear : platform::BlendMode::normal);
            fill(context, piece.path, opaque);
        }
        context.endTransparencyLayer();
        context.restoreState();
    }
}

// Erasing steps count towards the bounds like painting ones, so the box can be larger than the
// visible ink.
std::optional<platform::Rect> inkBounds(const Layers& layers, OrvaneCore::Weight weight)
{
    auto bounds = platform::Rect::null();
    const auto include = [&](const std::map<OrvaneCore::Weight, platform::GraphicsPath>& paths) {
        if (const auto path = OrvaneCore::pathClosestTo(paths, weight); path && !path->isEmpty())
            bounds = bounds.unionWith(path->boundingBox());
    };
    for (const auto& layer : layers) {
        if (const auto* simple = std::get_if<OrvaneCore::CompiledLayer>(&layer)) {
            include(simple->pathsByWeight);
        } else {
            for (const auto& step : std::get<OrvaneCore::CompositeLayer>(layer).steps)
                include(step.pathsByWeight);
        }
    }
    // A flat box, such as a path with zero height, counts as no ink. The picture code relies on
    // this when it divides by width and height.
    if (bounds.isNull() || !(bounds.width() > 0) || !(bounds.height() > 0))
        return std::nullopt;
    return bounds;
}

std::optional<Picture> image(const Layers& layers, const OrvaneCore::PresentationContext& presentation,
    const std::optional<RGBAColor>& background, const std::optional<CanvasWindow>& window, double side,
    double margin)
{
    // Side 32 gives 64 pixels; side 0.4 truncates to 0 and gives no picture.
    const auto size = pixels(std::trunc(2 * side));
    if (!size)
        return std::nullopt;
    const double p = *size;
    auto context = platform::CairoGraphicsContext::createImage(*size, *size);
    if (!context)
        return std::nullopt;
    if (background) {
        // Filled before any transform is set, so the rectangle is in pixels and covers the whole
        // bitmap.
        fill(*context, platform::GraphicsPath::rect(platform::Rect::make(0, 0, p, p)), *background);
    }
    bool isTemplate = false;
    if (const auto bounds = inkBounds(layers, presentation.weight)) {
        if (window && window->side > 0 && std::isfinite(window->side)) {
            // The window's centre lands in the middle of the bitmap and its side fills it: 64
            // pixels and a window side of 32 give scale 2. The margin plays no part here.
            const double scale = p / window->side;
            context->translate(p * 0.5, p * 0.5);
            context->scale(scale, -scale);
            context->translate(-window->centre.x, -window->centre.y);
        } else {
            const double available = p - 2 * (std::isfinite(margin) ? margin : 0);
            // The smaller ratio lets the ink fit both ways. With p 64, margin 4 and ink 28 by 14,
            // 56 pixels are available, the ratios are 4 and 2, and the scale is 2. The origin
            // moves to (4, 46), and the flipped ink covers rows 18 to 46, centred.
            const double scale = std::min(available / bounds->height(), available / bounds->width());
            context->translate((p - bounds->width() * scale) * 0.5, (p + bounds->height() * scale) * 0.5);
            context->scale(scale, -scale);
            context->translate(-bounds->minX(), -bounds->minY());
        }
        draw(layers, presentation.weight, presentation, background, *context);
        // Stays false for a picture that has a background, including one that holds nothing but
        // the background.
        isTemplate = !background;
    } else if (!background) {
        return std::nullopt;
    }
    auto made = platform::CairoGraphicsContext::takeImage(std::move(context));
    if (!made)
        return std::nullopt;
    return Picture {Bitmap {std::move(*made), isTemplate}, side};
}

std::optional<platform::Data> pngData(
    const Layers& layers, const OrvaneCore::PresentationContext& presentation, double dpi)
{
    if (!std::isfinite(dpi) || !(dpi > 0))
        return std::nullopt;
    const auto bounds = inkBounds(layers, presentation.weight);
    if (!bounds)
        return std::nullopt;
    // One unit is 1/72 inch, so 144 dpi gives k = 2. Ink of 10.2 by 5 units then needs 20.4 by 10
    // pixels and gets 21 by 10; rounding up keeps the last partial column.
    const double k = dpi / 72;
    const auto width = pixels(std::ceil(bounds->width() * k));
    const auto height = pixels(std::ceil(bounds->height() * k));
    if (!width || !height)
        return std::nullopt;
    auto context = platform::CairoGraphicsContext::createImage(*width, *height);
    if (!context)
        return std::nullopt;
    // Moving to the bottom edge before the flip puts the ink's lowest y there and its lowest x at
    // the left edge, with no margin.
    context->translate(0, *height);
    context->scale(k, -k);
    context->translate(-bounds->minX(), -bounds->minY());
    draw(layers, presentation.weight, presentation, std::nullopt, *context);
    const auto made = platform::CairoGraphicsContext::takeImage(std::move(context));
    if (!made)
        return std::nullopt;
    return made->pngData(dpi);
}

} // namespace OrvaneAppKit::CompiledSymbolImage
