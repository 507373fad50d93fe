// The cut tool: what a click would cut (a node or a segment of a node path, or of a primitive
// shape's outline), the one refusal, and the cut itself as one undo step "Cut Path". A closed
// subpath opens at the point; an open one splits in two. Every weight is cut at the same place,
// so a shape keeps its per-weight outlines; weights whose outlines differ in structure are refused
// rather than losing their geometry. Nothing of the document changes unless the cut succeeds.
#pragma once

#include "KQCanvasPaths/PathHit.h"
#include "platform/foundation/UUID.h"
#include "platform/graphics/Point.h"

#include <memory>
#include <optional>
#include <string>

namespace OrvaneAppKit {

class OrvaneViewModel;
class ShapeItem;

struct CutTarget {
    enum class Kind { anchor, segment, primitiveNode, primitiveSegment };

    Kind kind = Kind::anchor;
    std::shared_ptr<ShapeItem> item;
    // The node of an anchor.
    platform::UUID node;
    // The subpath, and the node or segment with its parameter, of every other kind.
    int sub = 0;
    int index = 0;
    double t = 0;
    // Where the marker goes, in the item's local space.
    platform::Point localPoint;

    friend bool operator==(const CutTarget&, const CutTarget&) = default;
};

class CutTool {
public:
    static constexpr const char* endpointRefusal = "Can't cut at an endpoint";
    static constexpr const char* weightsRefusal = "Can't cut where the weights differ in shape";
    static constexpr double screenTolerance = 8;

    explicit CutTool(OrvaneViewModel& viewModel)
        : m_viewModel(viewModel)
    {
    }

    // Nodes before segments, existing nodes before outline nodes; within a pass the first item in
    // the engine's order wins.
    std::optional<CutTarget> cutTarget(platform::Point canvasPoint) const;
    std::optional<std::string> cutRefusal(const CutTarget& target) const;
    // Whether the shape was cut.
    bool cut(const CutTarget& target);

private:
    OrvaneViewModel& m_viewModel;
};

} // namespace OrvaneAppKit
