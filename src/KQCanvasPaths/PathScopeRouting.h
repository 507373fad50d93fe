// Sorts a press inside the element scope of a path being edited node by node: a control handle,
// then a node (a double click toggles smooth and sharp, option pulls out handles), then, with
// option, a new node on a segment; or nothing, which leaves the press to the caller.
#pragma once

#include "KQCanvasCore/Layout/EventContexts.h"
#include "KQCanvasCore/Values/SelectionID.h"
#include "KQCanvasPaths/EditablePathHost.h"
#include "KQCanvasPaths/PathHit.h"

#include <functional>
#include <memory>
#include <optional>

namespace KQCanvasPaths {

struct PathScopeRoutingResult {
    enum class Kind { context, handled, unhandled };

    Kind kind = Kind::unhandled;
    // The gesture the press starts, for a context answer.
    std::unique_ptr<KQCanvasCore::MouseEventContext> context;
};

namespace PathScopeRouting {

// Inserts a node on the host's path at the hit and answers its selection key, or nothing.
using InsertAnchor = std::function<std::optional<KQCanvasCore::SelectionID>(const PathHit&)>;

// The host must be a LayoutItem. The reach is in screen points.
PathScopeRoutingResult route(platform::Point point, int clickCount, KQCanvasCore::EventModifiers modifiers,
    const std::shared_ptr<EditablePathHost>& host, KQCanvasCore::BaseLayoutEngine& engine,
    double tolerancePoints, const InsertAnchor& insertAnchor);

} // namespace PathScopeRouting

} // namespace KQCanvasPaths
