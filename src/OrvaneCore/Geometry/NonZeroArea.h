// The area a region covers under the non-zero rule, measured without resolving its boundary: a sweep
// across the edges of its flattened outline adds up, band by band, the stretches where the winding
// number is not zero, so loops that cross themselves, overlap or repeat are counted once.
#pragma once

#include "KQCanvasCore/Geometry/Path.h"
#include "platform/graphics/Point.h"

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

namespace OrvaneCore {

// The area the closed polygons cover together under the non-zero rule; each polygon closes from its
// last point back to its first. Polygons of fewer than three points cover nothing.
double nonZeroPolygonArea(const std::vector<std::vector<platform::Point>>& polygons);

// The non-zero area of a path flattened into chords, and how far the region its curves bound may lie
// from it.
struct FlattenedArea {
    double area = 0;
    // A bound on the difference between `area` and the area the unflattened curves cover: the
    // region the chords sweep out as they are bent back onto their curves.
    double flatteningError = 0;

    bool operator==(const FlattenedArea&) const = default;
};

// The path's subpaths, open ones closed by a line, each curved segment flattened into `pieces`
// chords at even steps of its parameter (as CubicSegment::flattened does) and each straight one
// into its chord, measured under the non-zero rule whatever the path's own rule.
FlattenedArea nonZeroFlattenedArea(const KQCanvasCore::Path& path, int pieces);

// Whether the segment's control points lie so near its chord (a billionth of its control legs) that
// nonZeroFlattenedArea takes it as the chord alone.
bool flattensAsChord(const KQCanvasCore::CubicSegment& segment);

// Bounds on the area between a segment and flattenings of it.
struct FlatteningErrorBounds {
    // Its flattening in nonZeroFlattenedArea: `pieces` chords at even steps of its parameter, or its
    // chord for a straight segment.
    double own = 0;
    // The chords of any parts it is cut into, each part flattened into `pieces` chords at even
    // steps of its own parameter, the areas of the parts summed.
    double parts = 0;

    bool operator==(const FlatteningErrorBounds&) const = default;
};

FlatteningErrorBounds flatteningErrorBounds(const KQCanvasCore::CubicSegment& segment, int pieces);

// nonZeroFlattenedArea with the flattening bounds of the path's segments (in order, at the same
// `pieces`) already at hand, for callers that need them again elsewhere.
FlattenedArea nonZeroFlattenedArea(
    const KQCanvasCore::Path& path, int pieces, std::span<const FlatteningErrorBounds> bounds);

} // namespace OrvaneCore

template<> struct std::hash<OrvaneCore::FlatteningErrorBounds> {
    std::size_t operator()(const OrvaneCore::FlatteningErrorBounds& value) const noexcept
    {
        const std::size_t own = std::hash<double> {}(value.own);
        return own ^ (std::hash<double> {}(value.parts) + 0x9e3779b97f4a7c15ULL + (own << 6) + (own >> 2));
    }
};

template<> struct std::hash<OrvaneCore::FlattenedArea> {
    std::size_t operator()(const OrvaneCore::FlattenedArea& value) const noexcept
    {
        const std::size_t area = std::hash<double> {}(value.area);
        return area
            ^ (std::hash<double> {}(value.flatteningError) + 0x9e3779b97f4a7c15ULL + (area << 6)
                + (area >> 2));
    }
};
