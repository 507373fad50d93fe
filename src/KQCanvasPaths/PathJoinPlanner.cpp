#include "KQCanvasPaths/PathJoinPlanner.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"

#include <limits>

namespace KQCanvasPaths {

using KQCanvasCore::BaseLayoutEngine;
using KQCanvasCore::LayoutItem;
using platform::Point;
using platform::UUID;

namespace {

bool isOpen(const PathSubpath& subpath)
{
    return !subpath.isClosed && subpath.nodes.size() >= 2;
}

std::vector<std::pair<UUID, Point>> canvasEnds(const EditablePathHost& host, const BaseLayoutEngine& engine)
{
    std::vector<std::pair<UUID, Point>> ends;
    const std::optional<PathGeometry> geometry = host.editablePathGeometry();
    const auto* item = dynamic_cast<const LayoutItem*>(&host);
    if (!geometry || !item)
        return ends;
    const platform::AffineTransform toCanvas = engine.effectiveTransform(*item);
    for (const PathSubpath& subpath : geometry->subpaths) {
        if (!isOpen(subpath))
            continue;
        ends.emplace_back(subpath.nodes.front().id, toCanvas.apply(subpath.nodes.front().point));
        ends.emplace_back(subpath.nodes.back().id, toCanvas.apply(subpath.nodes.back().point));
    }
    return ends;
}

std::optional<PathJoinPlan> nodeStage(const BaseLayoutEngine& engine, bool& decided)
{
    decided = false;
    auto host = std::dynamic_pointer_cast<EditablePathHost>(engine.selection().activeElementHost());
    const auto* hostItem = dynamic_cast<const LayoutItem*>(host.get());
    if (!host || !hostItem)
        return std::nullopt;
    const std::optional<PathGeometry> geometry = host->editablePathGeometry();
    if (!geometry)
        return std::nullopt;
    std::vector<UUID> selected;
    for (const KQCanvasCore::SelectionID& id : engine.selection().selectedSelectionIDs()) {
        if (id.isElement() && id.host == hostItem->id())
            selected.push_back(id.element);
    }
    if (selected.empty())
        return std::nullopt;
    decided = true;
    if (selected.size() != 2 || !geometry->openEndpoint(selected[0]) || !geometry->openEndpoint(selected[1]))
        return std::nullopt;
    return PathJoinPlan {PathJoinPlan::Kind::joinNodes, host, selected[0], nullptr, selected[1]};
}

} // namespace

namespace PathJoinPlanner {

std::optional<PathJoinPlan> joinPlan(const BaseLayoutEngine& engine)
{
    bool decided = false;
    if (std::optional<PathJoinPlan> plan = nodeStage(engine, decided); plan || decided)
        return plan;
    std::vector<std::shared_ptr<EditablePathHost>> hosts;
    const KQCanvasCore::LayoutItems selected = engine.selection().selectedItems();
    for (const auto& item : selected) {
        auto host = std::dynamic_pointer_cast<EditablePathHost>(item);
        if (!host)
            return std::nullopt;
        hosts.push_back(std::move(host));
    }
    if (hosts.size() == 1) {
        const std::optional<PathGeometry> geometry = hosts[0]->editablePathGeometry();
        if (!geometry)
            return std::nullopt;
        std::optional<UUID> open;
        int count = 0;
        for (const PathSubpath& subpath : geometry->subpaths) {
            if (isOpen(subpath)) {
                open = subpath.id;
                ++count;
            }
        }
        if (count != 1)
            return std::nullopt;
        return PathJoinPlan {PathJoinPlan::Kind::closeSubpath, hosts[0], *open, nullptr, {}};
    }
    if (hosts.size() != 2)
        return std::nullopt;
    const auto endsA = canvasEnds(*hosts[0], engine);
    const auto endsB = canvasEnds(*hosts[1], engine);
    double best = std::numeric_limits<double>::infinity();
    std::optional<std::pair<UUID, UUID>> pair;
    for (const auto& [idA, pointA] : endsA) {
        for (const auto& [idB, pointB] : endsB) {
            const double distance = platform::distance(pointA, pointB);
            if (distance < best) {
                best = distance;
                pair = {idA, idB};
            }
        }
    }
    if (!pair)
        return std::nullopt;
    return PathJoinPlan {PathJoinPlan::Kind::mergeItems, hosts[0], pair->first, hosts[1], pair->second};
}

std::vector<CloseTarget> closeTargets(const BaseLayoutEngine& engine)
{
    std::vector<CloseTarget> targets;
    for (const auto& item : engine.selection().selectedItems()) {
        auto host = std::dynamic_pointer_cast<EditablePathHost>(item);
        if (!host)
            continue;
        const std::optional<PathGeometry> geometry = host->editablePathGeometry();
        if (!geometry)
            continue;
        for (const PathSubpath& subpath : geometry->subpaths) {
            if (isOpen(subpath))
                targets.push_back({host, subpath.id});
        }
    }
    return targets;
}

} // namespace PathJoinPlanner

} // namespace KQCanvasPaths
