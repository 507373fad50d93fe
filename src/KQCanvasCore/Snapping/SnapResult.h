// What one snap produced: the translation that brings the moving geometry onto its targets and the
// indicators that say what was matched.
#pragma once

#include "KQCanvasCore/Snapping/SnapIndicator.h"
#include "platform/graphics/Point.h"

#include <vector>

namespace KQCanvasCore {

struct SnapResult {
    platform::Point translation;
    std::vector<SnapIndicator> indicators;

    // Snaps nothing: zero translation and no indicators.
    static const SnapResult& none()
    {
        static const SnapResult result;
        return result;
    }

    bool snapped() const { return !indicators.empty(); }

    friend bool operator==(const SnapResult&, const SnapResult&) = default;
};

} // namespace KQCanvasCore

template<> struct std::hash<KQCanvasCore::SnapResult> {
    std::size_t operator()(const KQCanvasCore::SnapResult& result) const noexcept
    {
        std::size_t seed = std::hash<platform::Point> {}(result.translation);
        for (const auto& indicator : result.indicators)
            seed = seed * 31 + std::hash<KQCanvasCore::SnapIndicator> {}(indicator);
        return seed;
    }
};
