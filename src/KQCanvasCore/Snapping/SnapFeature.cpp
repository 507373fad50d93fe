/*
 * Builds the snap features of an item's box, moves features by an offset, and gives each kind its
 * text and score weight. boundingBoxFeatures puts the local box through the transform before
 * anything is stored, so geometry and extent share one space. translated relies on that and shifts
 * both by the same offset, returning a copy and leaving the source as it was.
 */
#include "KQCanvasCore/Snapping/SnapFeature.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace KQCanvasCore {

using platform::Point;
using platform::Rect;

SnapGeometry SnapGeometry::translated(Point offset) const
{
    if (const Point* p = point())
        return *p + offset;
    if (const SnapSegment* s = segment())
        return SnapSegment {s->start + offset, s->end + offset};
    if (const SnapLine* l = line())
        return SnapLine {l->through + offset, l->direction};
    // A direction ends up here: it has no position to move.
    return *this;
}

std::string SnapFeatureKind::label() const
{
    switch (kind) {
    case Case::custom:
        return customText;
    case Case::anchor:
        return "anchor";
    case Case::midpoint:
        return "midpoint";
    case Case::center:
        return "center";
    case Case::edge:
        return "edge";
    case Case::guide:
        return "guide";
    case Case::grid:
        return "grid";
    case Case::intersection:
        return "intersect";
    }
    // With no default case above, a compiler can warn when a new kind is left out of the switch.
    return {};
}

double SnapFeatureKind::weight() const
{
    // The weight is a plain factor: a score of 10 becomes 13 for an intersection and 7 for the
    // grid.
    switch (kind) {
    case Case::custom:
        return 0.9;
    case Case::anchor:
        return 1.2;
    case Case::midpoint:
        return 1.0;
    case Case::center:
        return 1.1;
    case Case::edge:
        return 0.8;
    case Case::guide:
        return 1.0;
    case Case::grid:
        return 0.7;
    case Case::intersection:
        return 1.3;
    }
    return 1.0;
}

SnapFeature SnapFeature::translated(Point offset) const
{
    SnapFeature result = *this;
    result.geometry = geometry.translated(offset);
    // Without this a moved centre would keep the bounds of its old place.
    if (extent)
        result.extent = extent->offsetBy(offset.x, offset.y);
    return result;
}

std::vector<SnapFeature> SnapFeature::boundingBoxFeatures(
    const Rect& frame, const platform::AffineTransform& transform, const std::optional<SelectionID>& owner)
{
    const Rect standard = frame.standardized();
    const double w = standard.width();
    const double h = standard.height();
    auto at = [&](double x, double y) { return transform.apply(Point {x, y}); };
    // The corners go round the box in order, so neighbours in the array share an edge; the edge
    // loop below depends on it.
    const std::array<Point, 4> corners {at(0, 0), at(w, 0), at(w, h), at(0, h)};
    // The bounds come from the transformed corners, so a 10 by 10 box turned by 45 degrees gets an
    // extent about 14.14 on each side.
    double minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Point& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    std::vector<SnapFeature> features;
    // Four corners, four midpoints, one centre and four edges make 13, and a box of zero size
    // still yields them all.
    features.reserve(13);
    for (const Point& corner : corners)
        features.push_back({corner, Kind::anchor, owner, std::nullopt});
    for (const Point& midpoint : {at(w / 2, 0), at(w, h / 2), at(w / 2, h), at(0, h / 2)})
        features.push_back({midpoint, Kind::midpoint, owner, std::nullopt});
    features.push_back(
        {at(w / 2, h / 2), Kind::center, owner, Rect::make(minX, minY, maxX - minX, maxY - minY)});
    // The remainder closes the loop: the last edge runs from corner 3 back to corner 0.
    for (std::size_t index = 0; index < corners.size(); ++index)
        features.push_back(
            {SnapSegment {corners[index], corners[(index + 1) % 4]}, Kind::edge, owner, std::nullopt});
    return features;
}

} // namespace KQCanvasCore
