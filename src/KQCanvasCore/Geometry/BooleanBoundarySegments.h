// An operand's boundary segments as its crossing search against itself reads them: each one's grown
// box, straightness and successor around its contour, and whether a pair of them coincides or
// shares a stretch that is cut at its ends rather than searched for crossings.
#pragma once

#include "KQCanvasCore/Geometry/BooleanOverlappingPairs.h"
#include "KQCanvasCore/Geometry/CubicSegment.h"
#include "KQCanvasCore/Geometry/Path.h"
#include "KQCanvasCore/Geometry/SegmentBox.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace KQCanvasCore::PathBoolean {

// Segments and pieces in at least this number have their searches and tests run side by side on
// a thread that may share its loops.
inline constexpr std::size_t concurrentSearchMinimum = 256;

// A boundary's segments with what the crossing search reads of each: its box grown by the
// tolerance, whether it is straight, and the segment that follows it around its contour.
struct BoundarySegments {
    const std::vector<CubicSegment>& segments;
    const std::vector<char>& discarded;
    std::vector<SegmentBox> grown;
    std::vector<char> straight;
    std::vector<std::size_t> successors;
    // Each segment's bounds and the box of its control points, which the pairs it takes part in
    // would otherwise work out again for every pair.
    std::vector<platform::Rect> bounds;
    std::vector<SegmentBox> controls;
    // Whether each straight segment is written as a line's own form (see linearForm).
    std::vector<char> lineForm;
    // Whether each segment's points are all finite numbers.
    std::vector<char> finite;

    BoundarySegments(
        const Path& path, const std::vector<CubicSegment>& segments, const std::vector<char>& discarded);
    // It keeps references to both lists, so it cannot be made from one that dies before it.
    BoundarySegments(const Path&, std::vector<CubicSegment>&&, const std::vector<char>&) = delete;
    BoundarySegments(const Path&, const std::vector<CubicSegment>&, std::vector<char>&&) = delete;

    std::size_t size() const { return segments.size(); }
    bool isDiscarded(std::size_t i) const { return i < discarded.size() && discarded[i]; }

    // Whether two segments meet only where one follows the other around their contour.
    bool meetAsNeighbours(std::size_t i, std::size_t j, platform::Point at) const;

    // Whether the pair runs along one another, straight over a common line or in one direction,
    // which bounds the fill piece by piece without a crossing to search for.
    bool coincide(std::size_t i, std::size_t j) const;

    // Whether the first of a pair may lie along the second, which is straight: the first is not a
    // line's own form, and of two straight ones, the shorter (the first where they are as long).
    bool runsAlongLine(std::size_t i, std::size_t j) const;

    // The stretches along which two curves follow each other for part of their lengths, each
    // starting or ending at an end of one of them: the round caps of two strokes that end at one
    // point lie on one circle, cut into arcs at different places. Searched for crossings instead,
    // such a pair gives a crossing wherever the search looks, and takes long to give them.
    // A curve may also lie along a straight segment: a short piece of a curved outline flattened
    // onto a side it touches gives a crossing every merging radius along the side otherwise.
    std::vector<Path::CurvedOverlap> sharedStretches(std::size_t i, std::size_t j) const;

    // The pairs whose grown boxes meet (overlappingPairs of them), swept once however many searches
    // of this boundary ask for them; nothing where the sweep gives up.
    const std::optional<OverlappingPairs>& nearPairs() const;

private:
    mutable std::optional<std::optional<OverlappingPairs>> m_nearPairs;
};
} // namespace KQCanvasCore::PathBoolean
