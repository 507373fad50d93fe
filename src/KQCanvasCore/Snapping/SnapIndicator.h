// One thing a snap matched: where the moving point ended up, what it snapped to, the lines that
// show the alignment, and whether it was an alignment rather than a direct match.
#pragma once

#include "KQCanvasCore/Snapping/ConstructionLine.h"
#include "KQCanvasCore/Snapping/SnapFeature.h"
#include "platform/graphics/Point.h"

#include <vector>

namespace KQCanvasCore {

struct SnapIndicator {
    platform::Point point;
    SnapFeatureKind kind;
    std::vector<ConstructionLine> constructionLines;
    bool isAlignment = false;

    friend bool operator==(const SnapIndicator&, const SnapIndicator&) = default;
};

} // namespace KQCanvasCore

template<> struct std::hash<KQCanvasCore::SnapIndicator> {
    std::size_t operator()(const KQCanvasCore::SnapIndicator& indicator) const noexcept
    {
        std::size_t seed = std::hash<platform::Point> {}(indicator.point);
        seed = seed * 31 + std::hash<KQCanvasCore::SnapFeatureKind> {}(indicator.kind);
        for (const auto& line : indicator.constructionLines)
            seed = seed * 31 + std::hash<KQCanvasCore::ConstructionLine> {}(line);
        return seed * 2 + (indicator.isAlignment ? 1 : 0);
    }
};
