// Answers many point-inside and winding-number questions against one fixed set of closed outlines:
// the plane is cut into horizontal rows, each listing the segments that reach into it, so that a
// query looks at one row only.
#pragma once

#include "KQCanvasCore/Geometry/Subpath.h"
#include "platform/graphics/FillRule.h"

#include <optional>
#include <utility>
#include <vector>

namespace OrvaneCore {

class PointInPathIndex {
public:
    static constexpr std::size_t maximumRows = 8192;

    // Every subpath counts as closed. Segments with a coordinate that is not finite are left out,
    // so that no row number is ever computed from one.
    explicit PointInPathIndex(const std::vector<KQCanvasCore::Subpath>& subpaths);

    bool contains(platform::Point point, platform::FillRule rule) const;
    int windingNumber(platform::Point point) const;

    // The signed number of times the segment crosses the ray from the point towards increasing x.
    static int windingContribution(const KQCanvasCore::CubicSegment& segment, platform::Point point);

    std::size_t rowCount() const { return rows_.size(); }
    double minY() const { return minY_; }
    double rowHeight() const { return rowHeight_; }

private:
    struct Loop {
        std::vector<KQCanvasCore::CubicSegment> segments;
        std::vector<double> lowY;
        std::vector<double> highY;
        std::vector<double> hullLowY;
        std::vector<double> hullHighY;
    };

    // The row holding y; none outside the rows or for a y that is not finite.
    std::optional<std::size_t> row(double y) const;

    std::vector<Loop> loops_;
    std::vector<std::vector<std::pair<std::size_t, std::size_t>>> rows_;
    double minY_ = 0;
    double rowHeight_ = 1;
};

} // namespace OrvaneCore
