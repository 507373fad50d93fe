#include "KQCanvasPaths/PenToolContext.h"

#include "KQCanvasCore/Geometry/GeometrySnapping.h"
#include "KQCanvasCore/Interaction/HandleDragTarget.h"
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"

#include <algorithm>
#include <numbers>

namespace KQCanvasPaths {

using KQCanvasCore::BaseLayoutEngine;
using KQCanvasCore::EventModifiers;
using KQCanvasCore::LayoutItem;
using KQCanvasCore::LayoutItemRef;
using platform::Point;

namespace {

LayoutItemRef itemOf(const std::shared_ptr<EditablePathHost>& host)
{
    return std::dynamic_pointer_cast<LayoutItem>(host);
}

const PathNode* lastNode(const PathGeometry& geometry)
{
    if (geometry.subpaths.empty() || geometry.subpaths.back().nodes.empty())
        return nullptr;
    return &geometry.subpaths.back().nodes.back();
}

PathNode* findNode(PathGeometry& geometry, const platform::UUID& id)
{
    const std::optional<PathGeometry::NodeIndex> index = geometry.locate(id);
    return index ? &geometry.subpaths[index->sub].nodes[index->node] : nullptr;
}

} // namespace

PenSessionUndo::PenSessionUndo(Origin origin)
    : m_origin(std::move(origin))
{
}

void PenSessionUndo::registerStep(const std::string& name, platform::UndoManager::Action handler)
{
    const bool opens = m_manager.groupingLevel() == 0;
    if (opens)
        m_manager.beginUndoGrouping();
    m_manager.registerUndo(this, std::move(handler));
    m_manager.setActionName(name);
    if (opens)
        m_manager.endUndoGrouping();
}

PenToolContext::PenToolContext(std::weak_ptr<PenToolDelegate> delegate, double extrudeThreshold,
    double closeTolerance, double endpointTolerance, bool joinsOpenPaths)
    : m_delegate(std::move(delegate))
    , m_extrudeThreshold(extrudeThreshold)
    , m_closeTolerance(closeTolerance)
    , m_endpointTolerance(endpointTolerance)
    , m_joinsOpenPaths(joinsOpenPaths)
    , m_liveness(std::make_shared<PenToolContext*>(this))
{
}

PenToolContext::~PenToolContext() = default;

platform::UndoManager* PenToolContext::sessionUndoManager() const
{
    return m_path && m_sessionUndo ? &m_sessionUndo->manager() : nullptr;
}

double PenToolContext::reach(double screenPoints, const BaseLayoutEngine& engine) const
{
    return screenPoints / std::max(engine.viewScale(), 0.0001);
}

bool PenToolContext::endpointMagnetsSuppressed(EventModifiers modifiers)
{
    return modifiers.contains(EventModifiers::control);
}

Point PenToolContext::shiftConstrained(
    Point point, const EditablePathHost* path, const BaseLayoutEngine& engine)
{
    const auto* item = dynamic_cast<const LayoutItem*>(path);
    const std::optional<PathGeometry> geometry = path ? path->editablePathGeometry() : std::nullopt;
    const PathNode* last = geometry ? lastNode(*geometry) : nullptr;
    if (!item || !last)
        return point;
    const Point anchor = KQCanvasCore::canvasPoint(engine, last->point, *item);
    return anchor + KQCanvasCore::GeometrySnapping::snapToAngle(point - anchor, std::numbers::pi / 4);
}

std::pair<Point, KQCanvasCore::SnapResult> PenToolContext::snappedPlacement(
    Point point, BaseLayoutEngine& engine, bool suppress)
{
    const std::shared_ptr<KQCanvasCore::SnapSession> session = engine.snapping().beginSnapSession({});
    const std::vector<KQCanvasCore::SnapFeature> features {
        {point, KQCanvasCore::SnapFeatureKind::Case::anchor, std::nullopt, std::nullopt}};
    KQCanvasCore::SnapResult result
        = session->resolve(features, 8 / std::max(engine.viewScale(), 0.0001), suppress, true);
    engine.snapping().endSnapSession();
    return {point + result.translation, std::move(result)};
}

Point PenToolContext::snappedPoint(Point point, BaseLayoutEngine& engine, bool suppress)
{
    return snappedPlacement(point, engine, suppress).first;
}

std::optional<PenToolContext::EndpointHit> PenToolContext::openEndpoint(Point near,
    const EditablePathHost* exclude, double tolerancePoints, EventModifiers modifiers,
    const BaseLayoutEngine& engine)
{
    if (endpointMagnetsSuppressed(modifiers))
        return std::nullopt;
    const double limit = tolerancePoints / std::max(engine.viewScale(), 0.0001);
    for (const LayoutItemRef& item : engine.items()) {
        auto host = std::dynamic_pointer_cast<EditablePathHost>(item);
        if (!host || host.get() == exclude)
            continue;
        const std::optional<EditablePathHost::Endpoints> ends = host->penExtensionEndpoints();
        if (!ends)
            continue;
        const platform::AffineTransform toCanvas = engine.effectiveTransform(*item);
        const Point first = toCanvas.apply(ends->first.point);
        if (platform::distance(first, near) <= limit)
            return EndpointHit {host, true, first};
        const Point last = toCanvas.apply(ends->last.point);
        if (platform::distance(last, near) <= limit)
            return EndpointHit {host, false, last};
    }
    return std::nullopt;
}

std::optional<Point> PenToolContext::closeTarget(
    Point point, EventModifiers modifiers, const BaseLayoutEngine& engine) const
{
    const LayoutItemRef item = itemOf(m_path);
    if (modifiers.contains(EventModifiers::control) || !item)
        return std::nullopt;
    const std::optional<PathGeometry> geometry = m_path->editablePathGeometry();
    if (!geometry || geometry->nodeCount() < 2 || geometry->subpaths.front().nodes.empty())
        return std::nullopt;
    const Point first
        = KQCanvasCore::canvasPoint(engine, geometry->subpaths.front().nodes.front().point, *item);
    if (platform::distance(first, point) <= reach(m_closeTolerance, engine))
        return first;
    return std::nullopt;
}

std::optional<PenToolContext::PathGrab> PenToolContext::pathGrab(
    Point point, bool option, const BaseLayoutEngine& engine) const
{
    const LayoutItemRef item = itemOf(m_path);
    const std::optional<PathGeometry> geometry = item ? m_path->editablePathGeometry() : std::nullopt;
    if (!geometry)
        return std::nullopt;
    const platform::AffineTransform toCanvas = engine.effectiveTransform(*item);
    const double limit = reach(m_endpointTolerance, engine);
    const PathNode* last = lastNode(*geometry);
    if (!option) {
        if (last && platform::distance(toCanvas.apply(last->point), point) <= limit)
            return PathGrab {PathGrab::Kind::anchor, last->id, true};
        return std::nullopt;
    }
    std::optional<PathGrab> best;
    double bestDistance = limit;
    for (const PathSubpath& subpath : geometry->subpaths) {
        for (const PathNode& node : subpath.nodes) {
            for (const ControlSide side : {ControlSide::out, ControlSide::in}) {
                if (!node.control(side))
                    continue;
                const double distance = platform::distance(toCanvas.apply(*node.control(side)), point);
                if (distance <= limit && (!best || distance < bestDistance)) {
                    best = PathGrab {PathGrab::Kind::handle, node.id, false, side};
                    bestDistance = distance;
                }
            }
        }
    }
    if (best)
        return best;
    for (const PathSubpath& subpath : geometry->subpaths) {
        for (const PathNode& node : subpath.nodes) {
            const double distance = platform::distance(toCanvas.apply(node.point), point);
            if (distance <= limit && (!best || distance < bestDistance)) {
                best = PathGrab {PathGrab::Kind::anchor, node.id, last && last->id == node.id};
                bestDistance = distance;
            }
        }
    }
    if (best)
        return best;
    const std::optional<PathHit> hit = geometry->closestPoint(engine.itemLocalPoint(point, *item));
    if (hit && platform::distance(KQCanvasCore::canvasPoint(engine, hit->point, *item), point) <= limit) {
        PathGrab grab {PathGrab::Kind::insert};
        grab.sub = hit->sub;
        grab.segment = hit->segment;
        grab.t = hit->t;
        return grab;
    }
    return std::nullopt;
}

bool PenToolContext::grabsEndpoint(Point point, bool option, const BaseLayoutEngine& engine) const
{
    return pathGrab(point, option, engine).has_value();
}

std::optional<Point> PenToolContext::insertPreview(
    Point point, bool option, const BaseLayoutEngine& engine) const
{
    const std::optional<PathGrab> grab = pathGrab(point, option, engine);
    const LayoutItemRef item = itemOf(m_path);
    if (!grab || grab->kind != PathGrab::Kind::insert || !item)
        return std::nullopt;
    const std::optional<PathHit> hit
        = m_path->editablePathGeometry()->closestPoint(engine.itemLocalPoint(point, *item));
    return hit ? std::optional(KQCanvasCore::canvasPoint(engine, hit->point, *item)) : std::nullopt;
}

void PenToolContext::handBack(const PathGeometry& geometry, BaseLayoutEngine& engine)
{
    m_path->replacePathGeometry(geometry);
    engine.modified({itemOf(m_path)});
}

void PenToolContext::mouseDown(
    Point point, EventModifiers modifiers, int clickCount, BaseLayoutEngine& engine)
{
    m_gestureStart = GestureStart {m_path != nullptr, m_path ? m_path->editablePathGeometry() : std::nullopt};
    if (clickCount >= 2) {
        finish(engine);
        return;
    }
    m_pressPoint = point;
    m_pressModifiers = modifiers;
    m_didExtrude = false;
    m_pressAction.reset();
    m_spaceReposition = false;
    m_lastDragLocalPoint.reset();
    const bool option = modifiers.contains(EventModifiers::option);
    const Point placed = modifiers.contains(EventModifiers::shift) && m_path
        ? shiftConstrained(point, m_path.get(), engine)
        : snappedPoint(point, engine, modifiers.contains(EventModifiers::control));

    if (m_path) {
        const LayoutItemRef item = itemOf(m_path);
        if (!option) {
            if (closeTarget(placed, modifiers, engine)) {
                PathGeometry geometry = *m_path->editablePathGeometry();
                geometry.subpaths.back().isClosed = true;
                handBack(geometry, engine);
                finish(engine);
                return;
            }
            if (m_joinsOpenPaths) {
                if (const std::optional<EndpointHit> hit
                    = openEndpoint(placed, m_path.get(), m_endpointTolerance, modifiers, engine)) {
                    joinIn(*hit, engine);
                    finish(engine);
                    return;
                }
            }
        }
        const std::optional<PathGrab> grab = pathGrab(placed, option, engine);
        std::optional<PathGeometry> geometry = m_path->editablePathGeometry();
        if (!geometry || !item)
            return;
        if (!grab) {
            if (const std::optional<platform::UUID> added
                = geometry->appendNode(engine.itemLocalPoint(placed, *item)))
                m_pressAction = PressAction {PressAction::Kind::placing, *added};
            handBack(*geometry, engine);
        } else if (grab->kind == PathGrab::Kind::anchor) {
            m_pressAction = PressAction {PressAction::Kind::anchor, grab->node, grab->endpoint};
        } else if (grab->kind == PathGrab::Kind::handle) {
            m_pressAction = PressAction {PressAction::Kind::handle, grab->node, false, grab->side};
        } else if (const std::optional<platform::UUID> inserted
            = geometry->insertNode(grab->sub, grab->segment, grab->t)) {
            handBack(*geometry, engine);
            m_pressAction = PressAction {PressAction::Kind::moving, *inserted};
            m_lastDragLocalPoint = engine.itemLocalPoint(placed, *item);
        }
        return;
    }

    const std::shared_ptr<PenToolDelegate> delegate = m_delegate.lock();
    if (const std::optional<EndpointHit> hit
        = openEndpoint(placed, nullptr, m_endpointTolerance, modifiers, engine)) {
        if (delegate)
            delegate->penWillEditExistingPath(*hit->item, engine);
        const std::optional<PathGeometry> before = hit->item->editablePathGeometry();
        if (hit->atStart && before && before->subpaths.size() == 1) {
            PathGeometry reversed = *before;
            reversed.subpaths.front() = reversed.subpaths.front().reversed();
            hit->item->replacePathGeometry(reversed);
            engine.modified({itemOf(hit->item)});
        }
        m_path = hit->item;
        m_sessionUndo = std::make_unique<PenSessionUndo>(PenSessionUndo::Origin {false, hit->item, before});
        return;
    }
    if (!delegate)
        return;
    std::shared_ptr<EditablePathHost> created = delegate->penCreatePathItem(placed, engine);
    const LayoutItemRef item = itemOf(created);
    if (!item)
        return;
    item->setZIndex(engine.nextZIndex(engine.scopes().currentContainerID()));
    item->setProvisional(true);
    engine.add({item});
    m_path = created;
    m_sessionUndo = std::make_unique<PenSessionUndo>(PenSessionUndo::Origin {true, created, std::nullopt});
    const std::optional<PathGeometry> geometry = created->editablePathGeometry();
    if (geometry && !geometry->subpaths.empty() && !geometry->subpaths.front().nodes.empty())
        m_pressAction = PressAction {PressAction::Kind::placing, geometry->subpaths.front().nodes.front().id};
}

void PenToolContext::joinIn(const EndpointHit& hit, BaseLayoutEngine& engine)
{
    const std::shared_ptr<PenToolDelegate> delegate = m_delegate.lock();
    if (delegate)
        delegate->penWillEditExistingPath(*hit.item, engine);
    const std::optional<PathGeometry> theirs = hit.item->editablePathGeometry();
    const LayoutItemRef theirItem = itemOf(hit.item);
    const LayoutItemRef ourItem = itemOf(m_path);
    std::optional<PathGeometry> ours = m_path->editablePathGeometry();
    if (!theirs || theirs->subpaths.empty() || !theirItem || !ourItem || !ours)
        return;
    const PathSubpath run = hit.atStart ? theirs->subpaths.front() : theirs->subpaths.front().reversed();
    const platform::AffineTransform mapping = engine.transform(*theirItem, *ourItem);
    std::vector<PathNode> nodes;
    for (const PathNode& node : run.nodes)
        nodes.push_back(node.applying(mapping));
    ours->appendNodes(nodes);
    handBack(*ours, engine);
    if (delegate)
        delegate->penDidAbsorbJoinedPath(*hit.item, engine);
}

void PenToolContext::mouseDragged(Point point, EventModifiers modifiers, BaseLayoutEngine& engine)
{
    if (!m_path || !m_pressAction)
        return;
    if (!m_didExtrude && m_pressPoint) {
        if (platform::distance(point, *m_pressPoint) < reach(m_extrudeThreshold, engine))
            return;
        m_didExtrude = true;
    }
    dragHandle(point, modifiers, engine);
}

void PenToolContext::dragHandle(Point point, EventModifiers modifiers, BaseLayoutEngine& engine)
{
    const LayoutItemRef item = itemOf(m_path);
    std::optional<PathGeometry> geometry = m_path->editablePathGeometry();
    if (!item || !geometry)
        return;
    const PressAction action = *m_pressAction;
    const bool option = modifiers.contains(EventModifiers::option);
    const Point local = engine.itemLocalPoint(point, *item);
    auto target = [&](const PathNode& node) {
        const std::optional<double> increment
            = modifiers.contains(EventModifiers::shift) ? std::optional(std::numbers::pi / 4) : std::nullopt;
        return KQCanvasCore::handleDragTarget(engine, point, *item, node.point, increment, 0).local;
    };
    // The outgoing handle alone at the target as a corner, or removed when it falls on the anchor.
    auto setOutgoing = [](PathNode& node, Point at) {
        if (platform::distance(at, node.point) <= 0) {
            node.controlOut.reset();
        } else {
            node.controlOut = at;
            node.handleMode = PathHandleMode::corner;
        }
    };
    switch (action.kind) {
    case PressAction::Kind::placing:
        if (m_spaceReposition) {
            if (m_lastDragLocalPoint) {
                geometry->moveNode(action.node, local - *m_lastDragLocalPoint);
                handBack(*geometry, engine);
            }
        } else if (PathNode* node = findNode(*geometry, action.node)) {
            const Point at = target(*node);
            if (option)
                setOutgoing(*node, at);
            else
                geometry->setPenDragHandle(action.node, at);
            handBack(*geometry, engine);
        }
        m_lastDragLocalPoint = local;
        break;
    case PressAction::Kind::anchor:
        if (!option)
            return;
        if (PathNode* node = findNode(*geometry, action.node)) {
            const Point at = target(*node);
            if (action.endpoint) {
                setOutgoing(*node, at);
            } else {
                const Point d = at - node->point;
                if (platform::distance(at, node->point) <= 0) {
                    node->controlIn.reset();
                    node->controlOut.reset();
                    node->handleMode = PathHandleMode::corner;
                } else {
                    node->controlOut = at;
                    node->controlIn = node->point - d;
                    node->handleMode = PathHandleMode::symmetric;
                }
            }
            handBack(*geometry, engine);
        }
        break;
    case PressAction::Kind::handle:
        if (PathNode* node = findNode(*geometry, action.node)) {
            const Point at = target(*node);
            if (platform::distance(at, node->point) <= 0) {
                node->control(action.side).reset();
            } else {
                node->control(action.side) = at;
                node->handleMode = PathHandleMode::corner;
            }
            handBack(*geometry, engine);
        }
        break;
    case PressAction::Kind::moving:
        if (m_lastDragLocalPoint) {
            geometry->moveNode(action.node, local - *m_lastDragLocalPoint);
            handBack(*geometry, engine);
        }
        m_lastDragLocalPoint = local;
        break;
    }
}

void PenToolContext::mouseUp(Point, EventModifiers, BaseLayoutEngine& engine)
{
    if (!m_didExtrude && m_path && m_pressAction)
        clickAction(engine);
    recordGesture(engine);
    m_pressAction.reset();
    m_pressPoint.reset();
    m_pressModifiers = {};
    m_didExtrude = false;
    m_lastDragLocalPoint.reset();
}

void PenToolContext::clickAction(BaseLayoutEngine& engine)
{
    std::optional<PathGeometry> geometry = m_path->editablePathGeometry();
    if (!geometry)
        return;
    const PressAction& action = *m_pressAction;
    if (action.kind == PressAction::Kind::anchor) {
        if (m_pressModifiers.contains(EventModifiers::option)) {
            geometry->retractBothHandles(action.node);
            handBack(*geometry, engine);
        } else if (action.endpoint) {
            const PathNode* node = findNode(*geometry, action.node);
            if (node && node->controlOut) {
                geometry->retractControlHandle(action.node, ControlSide::out);
                handBack(*geometry, engine);
            }
        }
    } else if (action.kind == PressAction::Kind::handle) {
        geometry->retractControlHandle(action.node, action.side);
        handBack(*geometry, engine);
    }
}

void PenToolContext::recordGesture(BaseLayoutEngine& engine)
{
    const std::optional<GestureStart> start = std::move(m_gestureStart);
    m_gestureStart.reset();
    if (!start || !m_sessionUndo || !m_path)
        return;
    if (!start->hadPath) {
        const std::weak_ptr<PenToolContext*> alive = m_liveness;
        BaseLayoutEngine* engineRef = &engine;
        m_sessionUndo->registerStep("Draw", [alive, engineRef] {
            if (const auto context = alive.lock())
                (*context)->undoDraw(*engineRef);
        });
        return;
    }
    const std::optional<PathGeometry> now = m_path->editablePathGeometry();
    if (!start->geometry || (now && *now == *start->geometry))
        return;
    std::string name = "Draw";
    if (m_pressAction) {
        switch (m_pressAction->kind) {
        case PressAction::Kind::placing:
            name = "Add Point";
            break;
        case PressAction::Kind::anchor:
            name = "Edit Point";
            break;
        case PressAction::Kind::handle:
            name = "Edit Handle";
            break;
        case PressAction::Kind::moving:
            name = "Insert Point";
            break;
        }
    }
    registerGeometryStep(name, *start->geometry, engine);
}

void PenToolContext::registerGeometryStep(
    const std::string& name, PathGeometry geometry, BaseLayoutEngine& engine)
{
    const std::weak_ptr<PenToolContext*> alive = m_liveness;
    const std::weak_ptr<EditablePathHost> host = m_path;
    BaseLayoutEngine* engineRef = &engine;
    m_sessionUndo->registerStep(name, [alive, host, engineRef, name, geometry] {
        const auto context = alive.lock();
        const std::shared_ptr<EditablePathHost> path = host.lock();
        if (!context || !path)
            return;
        const std::optional<PathGeometry> current = path->editablePathGeometry();
        if (!current)
            return;
        PenToolContext& pen = **context;
        if (pen.m_sessionUndo)
            pen.registerGeometryStep(name, *current, *engineRef);
        path->replacePathGeometry(geometry);
        engineRef->modified({itemOf(path)});
    });
}

void PenToolContext::undoDraw(BaseLayoutEngine& engine)
{
    if (!m_sessionUndo)
        return;
    const PenSessionUndo::Origin& origin = m_sessionUndo->origin();
    if (const std::shared_ptr<EditablePathHost> item = origin.item.lock()) {
        if (origin.created) {
            engine.remove({itemOf(item)});
        } else if (origin.geometry) {
            item->replacePathGeometry(*origin.geometry);
            engine.modified({itemOf(item)});
        }
    }
    m_path.reset();
    m_pressAction.reset();
    m_gestureStart.reset();
}

void PenToolContext::finish(BaseLayoutEngine& engine)
{
    if (!m_path)
        return;
    const std::shared_ptr<EditablePathHost> path = std::move(m_path);
    m_path.reset();
    m_pressAction.reset();
    m_gestureStart.reset();
    m_sessionUndo.reset();
    const LayoutItemRef item = itemOf(path);
    if (!item)
        return;
    const std::optional<PathGeometry> geometry = path->editablePathGeometry();
    if (!geometry || geometry->nodeCount() < 2) {
        engine.remove({item});
        return;
    }
    const bool provisional = item->isProvisional();
    const std::shared_ptr<PenToolDelegate> delegate = m_delegate.lock();
    if (delegate)
        delegate->penWillCommitPath(*path, engine);
    engine.finishedModifying({item});
    if (!provisional && delegate)
        delegate->penDidFinishEditingExistingPath(*path, engine);
}

} // namespace KQCanvasPaths
