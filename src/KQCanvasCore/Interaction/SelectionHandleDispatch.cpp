/*
 * Chooses the mouse context for a press by running hit tests in a fixed order, the first match
 * winning, and passes ownership to the caller. selectionHandleContext tries transformBoxContext
 * first and turns to single items only when that gives null. The contexts are built here without
 * calling their mouseDown, so the press still has to be delivered to the one returned.
 */
#include "KQCanvasCore/Interaction/SelectionHandleDispatch.h"

#include "KQCanvasCore/Interaction/ResizeContext.h"
#include "KQCanvasCore/Interaction/RotateContext.h"
#include "KQCanvasCore/Interaction/SelectionResizeContext.h"
#include "KQCanvasCore/Interaction/SelectionRotateContext.h"
#include "KQCanvasCore/Interaction/ShearContext.h"
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/BoundingBoxHandle.h"

#include <algorithm>

namespace KQCanvasCore {

using platform::Point;

namespace {

OrientedBox boxOf(const platform::Rect& rect)
{
    return {{rect.midX(), rect.midY()}, rect.size, 0};
}

} // namespace

std::unique_ptr<MouseEventContext> transformBoxContext(BaseLayoutEngine& engine, Point point)
{
    const std::optional<OrientedBox> selectionBox = engine.selection().selectionOrientedBox();
    // Element bounds are looked up only when there is no oriented box, so exactly one of the two
    // is set past the check below.
    const std::optional<platform::Rect> elementBounds
        = selectionBox ? std::nullopt : engine.selection().elementTransformBounds();
    if (!selectionBox && !elementBounds)
        return nullptr;
    OrientedBox box;
    if (selectionBox) {
        box = *selectionBox;
    } else {
        // Dividing by the view scale keeps the margin constant on screen: an outset of 6 at scale
        // 2 is 3 canvas units. The lower limit prevents a division by zero.
        const double outset
            = engine.selection().elementTransformBoxOutset() / std::max(engine.viewScale(), 0.0001);
        box = boxOf(elementBounds->insetBy(-outset, -outset));
    }
    if (const std::optional<ResizeHandle> handle = engine.selectionBoxHandleHit(point)) {
        // For elements the fixed point comes from the bounds without the outset, so the elements'
        // own far edge stays put instead of a point beside it.
        const OrientedBox anchorBox = selectionBox ? *selectionBox
            : elementBounds                        ? boxOf(*elementBounds)
                                                   : box;
        return std::make_unique<SelectionResizeContext>(*handle, box, anchorBox);
    }
    if (engine.selectionBoxRotationHandleHit(point))
        return std::make_unique<SelectionRotateContext>(box.center);
    return nullptr;
}

std::unique_ptr<MouseEventContext> selectionHandleContext(
    BaseLayoutEngine& engine, Point point, bool shearMode)
{
    if (auto context = transformBoxContext(engine, point))
        return context;
    if (const std::optional<HandleHit> hit = engine.handleHit(point)) {
        const auto* box = dynamic_cast<const BoundingBoxHandle*>(hit->handle.get());
        // An item that cannot shear falls through to the ordinary handling below, even in shear
        // mode.
        if (shearMode && box) {
            if (auto shearable = std::dynamic_pointer_cast<Shearable>(hit->item))
                return std::make_unique<ShearContext>(std::move(shearable), box->resizePosition);
        }
        if (auto context = hit->item->dragContext(*hit->handle, engine))
            return context;
        // Box handles of items that leave their drag context to the default resize on their own.
        if (box) {
            if (auto resizable = std::dynamic_pointer_cast<Resizable>(hit->item))
                return std::make_unique<ResizeContext>(std::move(resizable), box->resizePosition);
        }
        if (const auto* rotation = dynamic_cast<const RotationHandle*>(hit->handle.get())) {
            if (auto rotatable = std::dynamic_pointer_cast<Rotatable>(hit->item))
                return std::make_unique<RotateContext>(std::move(rotatable), rotation->resizePosition);
        }
    }
    // Also reached when a handle was hit but none of the branches above produced a context for it.
    if (const std::optional<RotationHandleHit> hit = engine.rotationHandleHit(point))
        return std::make_unique<RotateContext>(hit->item, hit->handle);
    return nullptr;
}

} // namespace KQCanvasCore
