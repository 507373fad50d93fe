/*
 * Computes where the palettes go around a document window or along the edges of a screen, and
 * checks the saved window frames. Rectangles have their origin at the bottom left with y growing
 * upwards, so maxY is the top edge. The layout functions return rectangles and move no window
 * themselves.
 */
#include "OrvaneAppKitWidgets/Palettes/PaletteArranger.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/WindowFrameAutosave.h"

#include <algorithm>
#include <cmath>

namespace OrvaneAppKitWidgets {

// Gives the palette's top left corner. Left placements subtract the palette's width so that its
// right edge stays one gap away from the document. For the middle placements the palette's top is
// at the document's middle, so it hangs down from there.
platform::Point paletteTopLeft(
    const platform::Rect& document, double paletteWidth, PalettePlacement placement)
{
    constexpr double gap = PaletteArranger::gap;
    switch (placement) {
    case PalettePlacement::leftTop:
        return {document.minX() - paletteWidth - gap, document.maxY()};
    case PalettePlacement::rightTop:
        return {document.maxX() + gap, document.maxY()};
    case PalettePlacement::rightMiddle:
        return {document.maxX() + gap, document.midY()};
    case PalettePlacement::leftMiddle:
        break;
    }
    return {document.minX() - paletteWidth - gap, document.midY()};
}

// Keeps a palette on the visible area, or leaves it alone when there is none. On an area of 1000
// by 800 at the origin, a 200 by 300 palette at (950, 100) moves to (800, 300). One too large for
// the area is pinned to the left and top edges, so its top left corner stays in view.
platform::Point clampTopLeft(
    platform::Point topLeft, platform::Size size, const std::optional<platform::Rect>& visible)
{
    if (!visible)
        return topLeft;
    const auto& v = *visible;
    const double x = std::min(std::max(v.minX(), v.maxX() - size.width), std::max(topLeft.x, v.minX()));
    const double top = std::max(std::min(topLeft.y, v.maxY()), std::min(v.maxY(), v.minY() + size.height));
    return {x, top};
}

// Arranges everything inside the visible area, with the document taking what the palettes leave.
// The preview gets at most 35 percent of the height, so 315 of 900.
PaletteLayout PaletteArranger::edgeLayout(const PaletteSizes& sizes, const platform::Rect& v)
{
    const auto& tools = sizes.tools;
    const auto& inspector = sizes.inspector;
    const auto& animation = sizes.animationPreview;
    const double inspectorHeight = std::min(v.height(), inspector.height);
    const double previewHeight = std::min(std::floor(0.35 * v.height()), sizes.preview.height);
    PaletteLayout layout;
    layout.tools = platform::Rect::make(v.minX(), v.maxY() - tools.height, tools.width, tools.height);
    layout.inspector
        = platform::Rect::make(v.maxX() - inspector.width, v.minY(), inspector.width, inspectorHeight);
    // On a low screen the minimum wins over the space that is left, and the layers palette then
    // reaches down over the inspector.
    const double layersHeight = std::max(v.height() - inspectorHeight - gap, minimumLayersHeight);
    layout.layers = platform::Rect::make(
        v.maxX() - inspector.width, v.maxY() - layersHeight, inspector.width, layersHeight);
    layout.animationPreview
        = platform::Rect::make(v.minX(), v.minY(), animation.width, std::min(v.height(), animation.height));
    const double columnLeft = v.maxX() - inspector.width - gap;
    // On a narrow screen the columns can use up the whole width; the lower bound of 0 prevents a
    // negative size.
    layout.preview = platform::Rect::make(v.minX() + animation.width + gap, v.minY(),
        std::max(0.0, columnLeft - (v.minX() + animation.width + gap)), previewHeight);
    const double documentBottom = v.minY() + previewHeight + gap;
    layout.document = platform::Rect::make(v.minX() + tools.width + gap, documentBottom,
        std::max(0.0, columnLeft - (v.minX() + tools.width + gap)), std::max(0.0, v.maxY() - documentBottom));
    return layout;
}

// Keeps the document where it is and places the palettes around it. Nothing is held to a screen
// here, so the result can reach beyond one.
PaletteLayout PaletteArranger::layoutAround(const platform::Rect& d, const PaletteSizes& sizes)
{
    const auto& tools = sizes.tools;
    const auto& inspector = sizes.inspector;
    const auto& preview = sizes.preview;
    const auto& animation = sizes.animationPreview;
    PaletteLayout layout;
    layout.tools = platform::Rect::make(
        d.minX() - tools.width - gap, d.maxY() - tools.height, tools.width, tools.height);
    const double layersHeight = std::max(d.height() - inspector.height - gap, minimumLayersHeight);
    layout.layers
        = platform::Rect::make(d.maxX() + gap, d.maxY() - layersHeight, inspector.width, layersHeight);
    // With a document 800 high and an inspector of 500, layers gets 300 less the gap and the
    // inspector ends level with the document's bottom. If the minimum layers height is more than
    // that, the inspector is pushed below it.
    layout.inspector = platform::Rect::make(d.maxX() + gap,
        std::min(d.maxY() - layersHeight - gap - inspector.height, d.minY()), inspector.width,
        inspector.height);
    layout.preview
        = platform::Rect::make(d.minX(), d.minY() - gap - preview.height, d.width(), preview.height);
    layout.animationPreview = platform::Rect::make(d.minX() - animation.width - gap,
        d.minY() - gap - animation.height, animation.width, animation.height);
    layout.document = d;
    return layout;
}

// Shrinks first and moves second, so the position always has room. In an area from 0 to 1000, a
// width of 300 at 900 moves to 700, and a width of 1400 becomes 1000 at 0.
platform::Rect PaletteArranger::fit(const platform::Rect& r, const platform::Rect& v)
{
    const double width = std::min(v.width(), r.width());
    const double height = std::min(v.height(), r.height());
    const double x = std::min(v.maxX() - width, std::max(r.minX(), v.minX()));
    const double y = std::min(v.maxY() - height, std::max(r.minY(), v.minY()));
    return platform::Rect::make(x, y, width, height);
}

// One stored frame is enough, and its mere presence counts; whether it lies on a screen is judged
// by hasFramesOffScreens.
bool PaletteArranger::hasSavedFrames(const platform::UserDefaults& defaults)
{
    // The align palette's frame does not count: it is not shown on a first run.
    for (const char* name : {"Orvane.ToolsPalette", "Orvane.LayersPalette", "OrvaneMainWindow"})
        if (defaults.object(platform::WindowFrameAutosave::key(name)))
            return true;
    return false;
}

bool PaletteArranger::hasFramesOffScreens(
    const platform::UserDefaults& defaults, const std::vector<platform::Rect>& visibleScreens)
{
    // With no screens there is nothing to judge the frames by, so none is reported as lost.
    if (visibleScreens.empty())
        return false;
    // The windows the arrangement moves; the align palette is not among them.
    for (const char* name : {"OrvaneMainWindow", "Orvane.ToolsPalette", "Orvane.LayersPalette"})
        if (const auto frame = platform::WindowFrameAutosave::saved(defaults, name))
            if (!platform::WindowFrameAutosave::liesOn(*frame, visibleScreens))
                return true;
    return false;
}

} // namespace OrvaneAppKitWidgets
