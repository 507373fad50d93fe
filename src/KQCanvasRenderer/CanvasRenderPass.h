// The description of one canvas frame: the context to draw into (in view points), the region to
// redraw, the view's bounds, the mapping from canvas to view points and the zoom, with the
// conversions that keep chrome at a constant size on screen.
#pragma once

#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/HashCombine.h"
#include "platform/graphics/Rect.h"

namespace KQCanvasRenderer {

struct CanvasRenderPass {
    // Not owned: the frame's caller keeps the context alive while the pass is drawn.
    platform::GraphicsContext* context = nullptr;
    platform::Rect dirtyRect;
    platform::Rect viewBounds;
    platform::AffineTransform canvasToView;
    // Screen points per view point.
    double viewScale = 1;

    static CanvasRenderPass make(platform::GraphicsContext& context, const platform::Rect& dirtyRect,
        const platform::Rect& viewBounds, const platform::AffineTransform& canvasToView, double contextScale)
    {
        return {&context, dirtyRect, viewBounds, canvasToView, contextScale};
    }

    // A width of w screen points in view points: w · max(1e-4, √|det canvasToView|) / max(1e-4,
    // viewScale).
    double viewSpaceWidth(double screenPoints) const;
    // A width of w screen points in canvas points: w / max(1e-4, viewScale).
    double canvasSpaceWidth(double screenPoints) const;

    bool operator==(const CanvasRenderPass&) const = default;
};

} // namespace KQCanvasRenderer

template<> struct std::hash<KQCanvasRenderer::CanvasRenderPass> {
    std::size_t operator()(const KQCanvasRenderer::CanvasRenderPass& pass) const noexcept
    {
        std::size_t seed = std::hash<const void*> {}(pass.context);
        platform::hashCombine(seed, std::hash<platform::Rect> {}(pass.dirtyRect));
        platform::hashCombine(seed, std::hash<platform::Rect> {}(pass.viewBounds));
        platform::hashCombine(seed, std::hash<platform::AffineTransform> {}(pass.canvasToView));
        platform::hashCombineDouble(seed, pass.viewScale);
        return seed;
    }
};
