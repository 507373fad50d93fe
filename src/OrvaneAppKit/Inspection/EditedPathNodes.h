// The selected points of the path shape being edited in place, as the point section of the size
// pane and the per-weight values popover see them: the shape item, the selected node identifiers
// its base path holds (in the engine's order), and the handle length and angle of one node.
#pragma once

#include "KQCanvasPaths/ControlSide.h"
#include "KQCanvasPaths/PathNode.h"
#include "OrvaneCore/Values/Weight.h"
#include "platform/foundation/UUID.h"
#include "platform/graphics/Point.h"

#include <memory>
#include <optional>
#include <vector>

namespace KQCanvasPaths {
struct PathGeometry;
}

namespace OrvaneAppKit {

class OrvaneViewModel;
class ShapeItem;

struct EditedPathNodes {
    std::shared_ptr<ShapeItem> item;
    // Only the identifiers that are nodes of the item's base path; empty when it is not a path.
    std::vector<platform::UUID> ids;

    // None when the engine edits no shape item in place.
    static std::optional<EditedPathNodes> of(const OrvaneViewModel& viewModel);

    const KQCanvasPaths::PathGeometry* basePath() const;
    // The selected nodes in the base path, in selection order.
    std::vector<KQCanvasPaths::PathNode> nodes() const;
    // Of those, the ones a segment arrives at (in) or leaves (out).
    std::vector<KQCanvasPaths::PathNode> nodesWithSegment(KQCanvasPaths::ControlSide side) const;
    // The selected nodes as the shape model stores them at that weight, skipping the ones that
    // weight lacks; empty when the item's model is gone.
    std::vector<KQCanvasPaths::PathNode> nodesAt(OrvaneCore::Weight weight) const;
};

namespace PathHandles {

// The handle's length, and its angle in degrees within (-180, 180] with y growing downwards on the
// canvas (so "up" is 90); none without a handle on that side.
std::optional<double> distance(const KQCanvasPaths::PathNode& node, KQCanvasPaths::ControlSide side);
std::optional<double> angle(const KQCanvasPaths::PathNode& node, KQCanvasPaths::ControlSide side);
// Where a handle of that length and angle lies from the point.
platform::Point position(platform::Point point, double distance, double degrees);

} // namespace PathHandles

} // namespace OrvaneAppKit
