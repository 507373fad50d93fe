// The outline geometry of the system: subpaths of cubic segments with a fill rule, their
// conversion to and from platform paths, and the curve-preserving boolean operations.
#pragma once

#include "KQCanvasCore/Geometry/FillRule.h"
#include "KQCanvasCore/Geometry/ParameterRange.h"
#include "KQCanvasCore/Geometry/Subpath.h"
#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/GraphicsPath.h"

#include <initializer_list>
#include <optional>
#include <vector>

namespace KQCanvasCore {

class CanvasTransform;

struct Path {
    enum class BooleanOp {
        union_,
        intersection,
        // The receiver minus the argument.
        difference,
        // The parts covered by exactly one operand.
        exclusion,
    };

    // What a boolean operation had to simplify. A note list holds each case at most once.
    enum class BooleanNote {
        // Two curves run along each other but no overlap run could be measured; the pair was left
        // uncut.
        partialCurvedOverlapSkipped,
        // A result contour ran into a dead end and was closed anyway.
        openContourClosed,
    };
    using BooleanNotes = std::vector<BooleanNote>;

    // One run along which two curved segments a and b follow each other.
    struct CurvedOverlap {
        ParameterRange xRange; // on a
        ParameterRange yRange; // on b
        bool sameDirection = true;

        bool operator==(const CurvedOverlap&) const = default;
    };

    // The part of one operand's segment that lies along a run shared with the other operand.
    struct SharedRun {
        ParameterRange range; // on the uncut segment
        bool sameDirection = true;

        bool operator==(const SharedRun&) const = default;
    };

    // A piece of an operand's boundary after cutting at the places where the operands meet.
    struct Edge {
        CubicSegment segment;
        std::optional<SharedRun> shared;

        bool operator==(const Edge&) const = default;
    };

    std::vector<Subpath> subpaths;
    FillRule fillRule = FillRule::nonZero;

    Path() = default;
    Path(std::vector<Subpath> subpaths, FillRule fillRule)
        : subpaths(std::move(subpaths))
        , fillRule(fillRule)
    {
    }
    // Spelled out so that Path({}, rule) and Path({subpath}, rule) pick the subpath list.
    Path(std::initializer_list<Subpath> subpaths, FillRule fillRule)
        : subpaths(subpaths)
        , fillRule(fillRule)
    {
    }
    Path(const platform::GraphicsPath& graphicsPath, FillRule fillRule);

    // Reads the subpaths of a platform path: lines and quadratics become their exact cubics, and a
    // close within 1e-9 of the start snaps the last segment shut instead of adding an edge.
    static std::vector<Subpath> subpathsFrom(const platform::GraphicsPath& graphicsPath);

    bool isEmpty() const;
    // The union of all segment bounds; the zero rectangle (not the null one) when there are none.
    platform::Rect bounds() const;
    Path applying(const CanvasTransform& transform) const;
    Path applying(const platform::AffineTransform& transform) const;
    // A new platform path: every segment a curve element, closed subpaths closed.
    platform::GraphicsPath graphicsPath() const;

    bool contains(platform::Point point) const;
    // The area enclosed by the subpaths, holes adding to it; no fill rule is applied.
    double enclosedArea() const;

    Path unionWith(const Path& other) const;
    Path unionWith(const Path& other, BooleanNotes& notes) const;
    Path intersection(const Path& other) const;
    Path intersection(const Path& other, BooleanNotes& notes) const;
    Path subtracting(const Path& other) const;
    Path subtracting(const Path& other, BooleanNotes& notes) const;
    Path symmetricDifference(const Path& other) const;
    Path symmetricDifference(const Path& other, BooleanNotes& notes) const;

    enum class BoundsPretest { skip, use };
    // The core of the four operations, the receiver being operand A. Results are closed subpaths
    // under the non-zero rule with the filled region on each segment's left.
    Path boolean(BooleanOp op, const Path& other, BooleanNotes& notes,
        BoundsPretest pretest = BoundsPretest::use) const;

    bool operator==(const Path&) const = default;
};

// Appends a note unless the list already holds it.
void addBooleanNote(Path::BooleanNotes& notes, Path::BooleanNote note);

} // namespace KQCanvasCore

template<> struct std::hash<KQCanvasCore::Path> {
    std::size_t operator()(const KQCanvasCore::Path& path) const noexcept;
};

template<> struct std::hash<KQCanvasCore::Path::SharedRun> {
    std::size_t operator()(const KQCanvasCore::Path::SharedRun& run) const noexcept;
};

template<> struct std::hash<KQCanvasCore::Path::Edge> {
    std::size_t operator()(const KQCanvasCore::Path::Edge& edge) const noexcept;
};
