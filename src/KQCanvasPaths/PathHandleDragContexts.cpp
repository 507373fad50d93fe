#include "KQCanvasPaths/PathHandleDragContexts.h"

#include "KQCanvasCore/Interaction/HandleDragTarget.h"
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"

#include <numbers>

namespace KQCanvasPaths {

using KQCanvasCore::BaseLayoutEngine;
using KQCanvasCore::EventModifiers;
using KQCanvasCore::LayoutItem;
using platform::Point;

namespace {

struct DragEdit {
    PathGeometry geometry;
    KQCanvasCore::HandleDragTarget target;
    double distance = 0;
};

// The dragged point as a handle position of the node, or none when the host has no geometry or
// the node is gone.
std::optional<DragEdit> dragEdit(const EditablePathHost& host, const platform::UUID& nodeID, Point point,
    EventModifiers modifiers, double retractRadius, const BaseLayoutEngine& engine)
{
    const auto* item = dynamic_cast<const LayoutItem*>(&host);
    std::optional<PathGeometry> geometry = host.editablePathGeometry();
    if (!item || !geometry)
        return std::nullopt;
    const std::optional<PathGeometry::NodeIndex> index = geometry->locate(nodeID);
    if (!index)
        return std::nullopt;
    const Point anchor = geometry->subpaths[index->sub].nodes[index->node].point;
    const std::optional<double> increment
        = modifiers.contains(EventModifiers::shift) ? std::optional(std::numbers::pi / 4) : std::nullopt;
    const KQCanvasCore::HandleDragTarget target
        = KQCanvasCore::handleDragTarget(engine, point, *item, anchor, increment, retractRadius);
    return DragEdit {std::move(*geometry), target, platform::distance(target.local, anchor)};
}

void handBack(EditablePathHost& host, const PathGeometry& geometry, BaseLayoutEngine& engine)
{
    host.replacePathGeometry(geometry);
    if (auto item = dynamic_cast<LayoutItem*>(&host))
        engine.modified({engine.findItem(item->id())});
}

} // namespace

ControlHandleDragContext::ControlHandleDragContext(
    std::shared_ptr<EditablePathHost> host, platform::UUID nodeID, ControlSide side, double retractRadius)
    : m_host(std::move(host))
    , m_nodeID(nodeID)
    , m_side(side)
    , m_retractRadius(retractRadius)
    , m_original(m_host->editablePathGeometry())
{
}

void ControlHandleDragContext::mouseDown(Point, EventModifiers modifiers, int, BaseLayoutEngine&)
{
    m_optionAtDown = modifiers.contains(EventModifiers::option);
}

void ControlHandleDragContext::mouseDragged(Point point, EventModifiers modifiers, BaseLayoutEngine& engine)
{
    m_didDrag = true;
    std::optional<DragEdit> edit = dragEdit(*m_host, m_nodeID, point, modifiers, m_retractRadius, engine);
    if (!edit)
        return;
    if (edit->target.reach >= edit->distance) {
        const std::optional<PathGeometry::NodeIndex> index = edit->geometry.locate(m_nodeID);
        edit->geometry.subpaths[index->sub].nodes[index->node].control(m_side).reset();
    } else {
        edit->geometry.setControlHandle(
            m_nodeID, m_side, edit->target.local, modifiers.contains(EventModifiers::option), false, 0);
    }
    handBack(*m_host, edit->geometry, engine);
}

void ControlHandleDragContext::mouseUp(Point, EventModifiers, BaseLayoutEngine& engine)
{
    if (!m_didDrag && m_optionAtDown) {
        if (std::optional<PathGeometry> geometry = m_host->editablePathGeometry()) {
            geometry->retractControlHandle(m_nodeID, m_side);
            handBack(*m_host, *geometry, engine);
        }
    }
    m_host->commitPathEdit();
}

void ControlHandleDragContext::cancel(BaseLayoutEngine& engine)
{
    if (m_original)
        handBack(*m_host, *m_original, engine);
}

AnchorExtrudeDragContext::AnchorExtrudeDragContext(
    std::shared_ptr<EditablePathHost> host, platform::UUID nodeID, double retractRadius)
    : m_host(std::move(host))
    , m_nodeID(nodeID)
    , m_retractRadius(retractRadius)
    , m_original(m_host->editablePathGeometry())
{
}

void AnchorExtrudeDragContext::mouseDragged(Point point, EventModifiers modifiers, BaseLayoutEngine& engine)
{
    std::optional<DragEdit> edit = dragEdit(*m_host, m_nodeID, point, modifiers, m_retractRadius, engine);
    if (!edit)
        return;
    const std::optional<PathGeometry::NodeIndex> index = edit->geometry.locate(m_nodeID);
    PathNode& node = edit->geometry.subpaths[index->sub].nodes[index->node];
    if (edit->target.reach >= edit->distance) {
        node.controlIn.reset();
        node.controlOut.reset();
        node.handleMode = PathHandleMode::corner;
    } else {
        const Point offset = edit->target.local - node.point;
        node.controlOut = edit->target.local;
        node.controlIn = node.point - offset;
        node.handleMode = PathHandleMode::symmetric;
    }
    handBack(*m_host, edit->geometry, engine);
}

void AnchorExtrudeDragContext::mouseUp(Point, EventModifiers, BaseLayoutEngine&)
{
    m_host->commitPathEdit();
}

void AnchorExtrudeDragContext::cancel(BaseLayoutEngine& engine)
{
    if (m_original)
        handBack(*m_host, *m_original, engine);
}

} // namespace KQCanvasPaths
