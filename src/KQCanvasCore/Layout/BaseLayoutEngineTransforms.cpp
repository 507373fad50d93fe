#include "KQCanvasCore/Geometry/GeometryExtensions.h"
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/ContainerItem.h"
#include "KQCanvasCore/Layout/ParentChainGuard.h"

#include <cmath>

namespace KQCanvasCore {

using platform::AffineTransform;
using platform::Point;
using platform::Rect;
using platform::UUID;

namespace {

AffineTransform linearPart(const AffineTransform& m)
{
    return {m.a, m.b, m.c, m.d, 0, 0};
}

} // namespace

AffineTransform BaseLayoutEngine::parentTransform(const LayoutItem& item) const
{
    UUID current = item.parentContainerID();
    auto found = m_itemsByID.find(current);
    // Most items lie in a layer itself, and a drag asks for the transform of thousands at every
    // step: the guard against a looping chain is only set up for a chain of containers.
    if (found == m_itemsByID.end()) {
        if (auto layer = m_layersByID.find(current); layer != m_layersByID.end())
            return AffineTransform::identity().concatenating(layer->second->coordinateSpace().asTransform());
        return AffineTransform::identity();
    }
    AffineTransform accumulated = AffineTransform::identity();
    ParentChainGuard guard;
    guard.visit(item.id());
    while (true) {
        const auto* container = dynamic_cast<const ContainerItem*>(found->second.get());
        // An item that is no container ends the chain without a layer matrix, and so does a
        // parent link that loops back.
        if (!container || !guard.visit(current))
            return accumulated;
        accumulated = accumulated.concatenating(container->placement().matrix(container->localBounds()));
        current = container->parentContainerID();
        found = m_itemsByID.find(current);
        if (found == m_itemsByID.end())
            break;
    }
    if (auto layer = m_layersByID.find(current); layer != m_layersByID.end())
        accumulated = accumulated.concatenating(layer->second->coordinateSpace().asTransform());
    return accumulated;
}

const AffineTransform& BaseLayoutEngine::steppedParentTransform(const LayoutItem& item)
{
    if (!m_steppedParents) {
        ++m_steppedParentsWorkedOut;
        m_steppedParent = parentTransform(item);
        return m_steppedParent;
    }
    SteppedParents& parents = *m_steppedParents;
    const UUID parentID = item.parentContainerID();
    if (parents.last && parentID == parents.lastID)
        return *parents.last;
    auto found = parents.byLayer.find(parentID);
    if (found == parents.byLayer.end()) {
        ++m_steppedParentsWorkedOut;
        // A chain of containers is walked every time: a moved container moves what it holds.
        if (m_itemsByID.contains(parentID)) {
            m_steppedParent = parentTransform(item);
            return m_steppedParent;
        }
        found = parents.byLayer.emplace(parentID, parentTransform(item)).first;
    }
    parents.lastID = parentID;
    parents.last = &found->second;
    return found->second;
}

AffineTransform BaseLayoutEngine::ownTransform(const LayoutItem& item) const
{
    return item.placement().ownMatrix(item.localBounds());
}

AffineTransform BaseLayoutEngine::effectiveTransform(const LayoutItem& item) const
{
    return ownTransform(item).concatenating(parentTransform(item));
}

AffineTransform BaseLayoutEngine::contentTransform(const ContainerItem& container) const
{
    return container.placement().layoutMatrix().concatenating(effectiveTransform(container));
}

AffineTransform BaseLayoutEngine::renderTransform(const LayoutItem& item) const
{
    const Point origin = item.frame().origin;
    return AffineTransform::translation(origin.x, origin.y).concatenating(effectiveTransform(item));
}

AffineTransform BaseLayoutEngine::canvasToItemTransform(const LayoutItem& item) const
{
    return effectiveTransform(item).inverted();
}

AffineTransform BaseLayoutEngine::transform(const LayoutItem& from, const LayoutItem& to) const
{
    return effectiveTransform(from).concatenating(effectiveTransform(to).inverted());
}

Point BaseLayoutEngine::itemLocalPoint(Point canvasPoint, const LayoutItem& item) const
{
    return canvasToItemTransform(item).apply(canvasPoint);
}

Point BaseLayoutEngine::renderLocalPoint(Point canvasPoint, const LayoutItem& item) const
{
    return renderTransform(item).inverted().apply(canvasPoint);
}

Point BaseLayoutEngine::canvasToLocal(Point vector, const LayoutItem& item) const
{
    return linearPart(effectiveTransform(item)).inverted().apply(vector);
}

Point BaseLayoutEngine::canvasDeltaToFrameSpace(Point delta, const LayoutItem& item) const
{
    return linearPart(parentTransform(item)).inverted().apply(delta);
}

Rect BaseLayoutEngine::itemLocalRect(const Rect& canvasRect, const LayoutItem& item) const
{
    return boundingBox(canvasRect, canvasToItemTransform(item));
}

Rect BaseLayoutEngine::canvasVisualBounds(const LayoutItem& item) const
{
    return boundingBox(item.frame(), effectiveTransform(item));
}

Rect BaseLayoutEngine::canvasRenderBounds(const LayoutItem& item) const
{
    const double outset = item.renderOutset(*this);
    const Rect bounds = canvasVisualBounds(item);
    if (outset > 0)
        return bounds.insetBy(-outset, -outset);
    return bounds;
}

} // namespace KQCanvasCore
