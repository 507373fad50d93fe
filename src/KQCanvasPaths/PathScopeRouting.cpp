#include "KQCanvasPaths/PathScopeRouting.h"

#include "KQCanvasCore/Interaction/SelectAndMoveContext.h"
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasPaths/PathHandleDragContexts.h"
#include "KQCanvasPaths/PathScreenHitTesting.h"

#include <algorithm>

namespace KQCanvasPaths::PathScopeRouting {

using KQCanvasCore::BaseLayoutEngine;
using KQCanvasCore::EventModifiers;
using KQCanvasCore::LayoutItem;
using KQCanvasCore::SelectionID;
using Kind = PathScopeRoutingResult::Kind;

namespace {

PathScopeRoutingResult answer(std::unique_ptr<KQCanvasCore::MouseEventContext> context)
{
    return {Kind::context, std::move(context)};
}

} // namespace

PathScopeRoutingResult route(platform::Point point, int clickCount, EventModifiers modifiers,
    const std::shared_ptr<EditablePathHost>& host, BaseLayoutEngine& engine, double tolerancePoints,
    const InsertAnchor& insertAnchor)
{
    const auto item = std::dynamic_pointer_cast<LayoutItem>(host);
    if (!item)
        return {};
    if (const std::optional<KQCanvasCore::HandleHit> hit = engine.handleHit(point)) {
        if (auto context = hit->item->dragContext(*hit->handle, engine))
            return answer(std::move(context));
    }
    const double limit = tolerancePoints / std::max(engine.viewScale(), 0.0001);
    if (const std::optional<SelectionID> node = engine.selection().selectableHit(point, limit);
        node && node->isElement()) {
        if (clickCount >= 2) {
            if (std::optional<PathGeometry> geometry = host->editablePathGeometry()) {
                geometry->toggleSmoothCorner(node->element);
                host->replacePathGeometry(*geometry);
                host->commitPathEdit();
            }
            engine.selection().select(std::vector {*node}, false);
            engine.modified({item});
            return {Kind::handled, nullptr};
        }
        if (modifiers.contains(EventModifiers::option)) {
            engine.selection().select(std::vector {*node}, false);
            return answer(
                std::make_unique<AnchorExtrudeDragContext>(host, node->element, defaultHandleRetractRadius));
        }
        return answer(std::make_unique<KQCanvasCore::SelectAndMoveContext>(*node));
    }
    const std::optional<PathGeometry> geometry = host->editablePathGeometry();
    if (!modifiers.contains(EventModifiers::option) || !insertAnchor || !geometry)
        return {};
    const std::optional<PathHit> hit = geometry->closestPoint(engine.itemLocalPoint(point, *item));
    if (!hit)
        return {};
    const double distance = platform::distance(engine.effectiveTransform(*item).apply(hit->point), point);
    if (distance > tolerancePoints / std::max(engine.viewScale(), 0.0001))
        return {};
    const std::optional<SelectionID> inserted = insertAnchor(*hit);
    if (!inserted)
        return {};
    engine.selection().select(std::vector {*inserted}, false);
    engine.modified({item});
    return answer(std::make_unique<KQCanvasCore::SelectAndMoveContext>(*inserted));
}

} // namespace KQCanvasPaths::PathScopeRouting
