// The snap features of a selection as captured when its move began, with their points sorted by x
// and by y. A step of the move then asks which moving points come within reach of a target instead
// of moving every feature: a large selection has far more points than there are targets.
#pragma once

#include "KQCanvasCore/Snapping/SnapFeature.h"

#include <cstddef>
#include <vector>

namespace KQCanvasCore {

class MovingSnapFeatures {
public:
    MovingSnapFeatures() = default;
    explicit MovingSnapFeatures(std::vector<SnapFeature> captured);

    const std::vector<SnapFeature>& captured() const { return m_captured; }
    bool empty() const { return m_captured.empty(); }
    // How many of the features are points, the only ones matched against targets.
    std::size_t pointCount() const { return m_byX.size(); }

    // Every feature moved by the offset.
    std::vector<SnapFeature> translated(platform::Point offset) const;

    // Appends the indices of the points whose x (or y), moved by the offset, may lie within
    // `reach` of the value: a little more than exactly those, never fewer.
    void appendNearX(double value, double offset, double reach, std::vector<std::size_t>& into) const;
    void appendNearY(double value, double offset, double reach, std::vector<std::size_t>& into) const;
    // Appends the indices of all points.
    void appendAllPoints(std::vector<std::size_t>& into) const;

private:
    struct Entry {
        double value;
        std::size_t index;
    };
    static void appendNear(const std::vector<Entry>& sorted, double value, double offset, double reach,
        std::vector<std::size_t>& into);

    std::vector<SnapFeature> m_captured;
    std::vector<Entry> m_byX;
    std::vector<Entry> m_byY;
};

} // namespace KQCanvasCore
