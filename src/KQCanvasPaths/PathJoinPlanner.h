// What the Join and Close commands may do with the current selection: join two selected end nodes
// of the path being edited, close the one open subpath of a selected path item, or join the
// nearest ends of two selected path items; and every open subpath that Close would close. It only
// looks; the commands carry the plan out.
#pragma once

#include "KQCanvasPaths/EditablePathHost.h"

#include <memory>
#include <optional>
#include <vector>

namespace KQCanvasCore {
class BaseLayoutEngine;
}

namespace KQCanvasPaths {

struct PathJoinPlan {
    enum class Kind { joinNodes, mergeItems, closeSubpath };

    Kind kind = Kind::joinNodes;
    // The host of joinNodes and closeSubpath, item A of mergeItems.
    std::shared_ptr<EditablePathHost> host;
    // Endpoint A, end A of item A, or the subpath to close.
    platform::UUID first;
    // Item B of mergeItems.
    std::shared_ptr<EditablePathHost> otherHost;
    // Endpoint B, or end B of item B.
    platform::UUID second;

    friend bool operator==(const PathJoinPlan&, const PathJoinPlan&) = default;
};

struct CloseTarget {
    std::shared_ptr<EditablePathHost> host;
    platform::UUID subpathID;

    friend bool operator==(const CloseTarget&, const CloseTarget&) = default;
};

namespace PathJoinPlanner {

std::optional<PathJoinPlan> joinPlan(const KQCanvasCore::BaseLayoutEngine& engine);
std::vector<CloseTarget> closeTargets(const KQCanvasCore::BaseLayoutEngine& engine);

} // namespace PathJoinPlanner

} // namespace KQCanvasPaths
