// The angle a rotation snapped to: an increment, or the angle that makes an edge of the turning
// item parallel to a target line, with the two lines that matched.
#pragma once

#include "KQCanvasCore/Snapping/ConstructionLine.h"
#include "platform/graphics/HashCombine.h"

#include <optional>

namespace KQCanvasCore {

struct RotationSnap {
    double angle = 0;
    bool isParallel = false;
    std::optional<ConstructionLine> matchedItemEdge;
    std::optional<ConstructionLine> matchedTargetLine;

    friend bool operator==(const RotationSnap&, const RotationSnap&) = default;
};

} // namespace KQCanvasCore

template<> struct std::hash<KQCanvasCore::RotationSnap> {
    std::size_t operator()(const KQCanvasCore::RotationSnap& snap) const noexcept
    {
        std::size_t seed = snap.isParallel ? 1 : 0;
        platform::hashCombineDouble(seed, snap.angle);
        const std::hash<KQCanvasCore::ConstructionLine> hashLine;
        if (snap.matchedItemEdge)
            seed = seed * 31 + hashLine(*snap.matchedItemEdge);
        if (snap.matchedTargetLine)
            seed = seed * 31 + hashLine(*snap.matchedTargetLine);
        return seed;
    }
};
