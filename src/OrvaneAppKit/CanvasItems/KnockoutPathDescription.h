// What the canvas draws for a fill or stroke that cuts through everything beneath it: the
// knocked-out parts and their moat are erased (painted with the canvas background, or cleared),
// the rest is painted, and where the grid shows it is redrawn inside every erased region.
#pragma once

#include "KQCanvasCore/Render/RenderDescription.h"
#include "KQCanvasCore/Render/StrokeAttributes.h"
#include "KQCanvasCore/Snapping/GridSnap.h"
#include "KQCanvasRenderer/CanvasGridStyle.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/GraphicsPath.h"

#include <optional>

namespace OrvaneAppKit {

// The grid drawn again inside erased regions, so that knockouts do not hide it.
struct GridOverErase {
    KQCanvasCore::GridSnap grid;
    KQCanvasRenderer::CanvasGridStyle style;
    double viewScale = 1;
};

class KnockoutPathDescription final : public KQCanvasCore::RenderDescription {
public:
    platform::GraphicsPath path;
    std::optional<platform::Color> fillColour;
    std::optional<platform::Color> strokeColour;
    KQCanvasCore::StrokeAttributes stroke;
    // No moat when not above 0.
    double knockoutWidth = 0;
    platform::Color eraseColour = platform::Color::white();
    bool clearsFill = false;
    bool clearsStroke = false;
    bool erasesByClearing = false;
    std::optional<GridOverErase> gridOverErase;
    // Filled pieces that belong to the stroke and to the moat (inner-corner fillets).
    std::optional<platform::GraphicsPath> strokeFillets;
    std::optional<platform::GraphicsPath> moatFillets;

    void draw(platform::GraphicsContext& in) const override;
    // The path's box grown by the moat and by the stroke's outward reach, stroke or not.
    platform::Rect bounds() const override;
    KQCanvasCore::RenderDescriptionRef applying(
        const KQCanvasCore::CanvasTransform& transform) const override;

private:
    void erase(const platform::GraphicsPath& region, platform::GraphicsContext& in) const;
    void drawMoat(platform::GraphicsContext& in) const;
    void drawStroke(platform::GraphicsContext& in) const;
};

} // namespace OrvaneAppKit
