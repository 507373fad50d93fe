// The geometry a shape stores at one master weight: one of ten kinds, each with its parameters.
// An immutable value; equal geometries hash alike (the compiler's cache key), rectangles comparing
// in standardised form. Coded to JSON as an object with exactly one member named after the kind.
#pragma once

#include "KQCanvasCore/Geometry/CornerRounding.h"
#include "KQCanvasCore/Geometry/Path.h"
#include "KQCanvasCore/Geometry/Subpath.h"
#include "KQCanvasPaths/PathGeometry.h"
#include "OrvaneCore/Geometry/CornerID.h"
#include "OrvaneCore/Geometry/CornerRadii.h"
#include "OrvaneCore/Geometry/RetainedInkGeometry.h"
#include "OrvaneCore/Geometry/RoundingParameters.h"
#include "OrvaneCore/Geometry/StarGeometry.h"
#include "OrvaneCore/Geometry/TextGeometry.h"
#include "OrvaneCore/Geometry/WaveGeometry.h"
#include "OrvaneCore/Values/Weight.h"
#include "platform/foundation/Codable.h"
#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/GraphicsPath.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Rect.h"
#include "platform/graphics/Size.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

namespace OrvaneCore {

using KQCanvasPaths::PathGeometry;
using CornerStyle = KQCanvasCore::CornerRounding::Style;

struct ShapeGeometry {
    struct Rectangle {
        platform::Rect frame;
        friend bool operator==(const Rectangle&, const Rectangle&) = default;
    };
    struct RoundedRectangle {
        platform::Rect frame;
        CornerRadii corners;
        friend bool operator==(const RoundedRectangle&, const RoundedRectangle&) = default;
    };
    struct Ellipse {
        platform::Rect frame;
        friend bool operator==(const Ellipse&, const Ellipse&) = default;
    };
    // Directed: the line from a to b differs from the line from b to a.
    struct Line {
        platform::Point start;
        platform::Point end;
        friend bool operator==(const Line&, const Line&) = default;
    };
    // Nothing is enforced here: `sides` may be any integer and the lists any length; the readers
    // decide (the outline uses at least three sides).
    struct RegularPolygon {
        platform::Point center;
        platform::Size radii;
        std::int64_t sides = 5;
        double rotation = 0;
        std::vector<double> cornerRadii;
        std::optional<std::vector<double>> cornerMinimums;
        friend bool operator==(const RegularPolygon&, const RegularPolygon&) = default;
    };

    enum class Kind {
        rectangle,
        roundedRectangle,
        ellipse,
        line,
        regularPolygon,
        path,
        text,
        retainedInk,
        wave,
        star
    };

    using Payload = std::variant<Rectangle, RoundedRectangle, Ellipse, Line, RegularPolygon, PathGeometry,
        TextGeometry, RetainedInkGeometry, WaveGeometry, StarGeometry>;
    using RoundingParameters = OrvaneCore::RoundingParameters;

    static constexpr std::int64_t maxPolygonSides = 100;
    // The most vertices a polygon outline is drawn with. A stored side count is kept as written,
    // but a hostile document must not make drawing allocate without bound; past a few thousand
    // sides a polygon is indistinguishable from an ellipse anyway.
    static constexpr std::int64_t maxDrawnPolygonVertices = 1 << 16;

    Payload payload;

    static ShapeGeometry rectangle(const platform::Rect& frame) { return {Rectangle {frame}}; }
    static ShapeGeometry roundedRectangle(const platform::Rect& frame, const CornerRadii& corners)
    {
        return {RoundedRectangle {frame, corners}};
    }
    static ShapeGeometry ellipse(const platform::Rect& frame) { return {Ellipse {frame}}; }
    static ShapeGeometry line(platform::Point start, platform::Point end) { return {Line {start, end}}; }
    static ShapeGeometry regularPolygon(platform::Point center, platform::Size radii, std::int64_t sides,
        double rotation, std::vector<double> cornerRadii = {},
        std::optional<std::vector<double>> cornerMinimums = std::nullopt)
    {
        return {RegularPolygon {
            center, radii, sides, rotation, std::move(cornerRadii), std::move(cornerMinimums)}};
    }
    static ShapeGeometry path(PathGeometry geometry) { return {std::move(geometry)}; }
    static ShapeGeometry text(TextGeometry geometry) { return {std::move(geometry)}; }
    static ShapeGeometry retainedInk(RetainedInkGeometry geometry) { return {std::move(geometry)}; }
    static ShapeGeometry wave(WaveGeometry geometry) { return {std::move(geometry)}; }
    static ShapeGeometry star(StarGeometry geometry) { return {std::move(geometry)}; }

    Kind kind() const { return static_cast<Kind>(payload.index()); }
    template<typename Case> const Case* as() const { return std::get_if<Case>(&payload); }
    template<typename Case> Case* as() { return std::get_if<Case>(&payload); }

    // Side count bounded to 3 … 100.
    static std::int64_t clampedPolygonSides(std::int64_t sides);

    // The system symbol that stands for the kind in the user interface.
    std::string_view symbolName() const;
    bool supportsStrokeAlignment() const;
    // A regular polygon or star with unequal horizontal and vertical radii.
    bool isStretchedPolygon() const;

    // Outlines.

    platform::GraphicsPath graphicsPath(CornerStyle cornerStyle) const;
    platform::GraphicsPath graphicsPath() const { return graphicsPath(CornerStyle::circular); }
    // The tight box of the outline (zero for an empty one); a wave's stored box; for text the
    // square of the font size standing on the baseline.
    platform::Rect bounds(CornerStyle cornerStyle) const;
    platform::Rect bounds() const { return bounds(CornerStyle::circular); }
    bool supportsFill() const;
    bool supportsStroke() const;
    // The geometry as a path of plain nodes (rounded corners become curve nodes, radii and
    // minimums are dropped); a path is returned as it is, text gives nothing.
    std::optional<ShapeGeometry> asEditablePath(CornerStyle cornerStyle) const;
    // One outline per listed weight. Equal geometries share one path; rectangles, polygons, stars
    // and paths of matching structure are rounded with one merged structure so that every weight
    // has the same elements; anything else gets independent outlines.
    static std::map<Weight, platform::GraphicsPath> pointCompatiblePaths(
        const std::map<Weight, ShapeGeometry>& byWeight, CornerStyle cornerStyle);

    // Rounding changes and transforms.

    // The rounding that turns `from` into `to`, when that is all that differs (within the tolerance).
    static std::optional<RoundingParameters> roundingOnlyChange(
        const ShapeGeometry& from, const ShapeGeometry& to, double tolerance);
    // This geometry with its own positions and sizes and the given rounding; unchanged when the
    // parameters are of another kind.
    ShapeGeometry replacingRounding(const RoundingParameters& parameters) const;
    // Mapped through the transform. Frames become axis-aligned boxes; of the transform's rotation
    // only reflections reach rotations, corner order and wave phase.
    ShapeGeometry applying(const platform::AffineTransform& transform) const;

    // Corner minimums.

    std::optional<double> cornerMinimum(const CornerID& corner) const;
    // A copy with that corner's minimum set to max(value, 0), or cleared when there is no value.
    ShapeGeometry settingCornerMinimum(std::optional<double> value, const CornerID& corner) const;
    ShapeGeometry settingAllCornerMinimums(std::optional<double> value) const;
    // The minimum node k keeps: its own, else that of the nearest sharp node that has one (the
    // earlier one at equal distance); nothing for a node with a handle.
    static std::optional<double> resolvedNodeMinimum(
        const KQCanvasPaths::PathSubpath& subpath, std::size_t node);
    // A plain rectangle for plain corners, else a rounded rectangle.
    static ShapeGeometry rectangular(const platform::Rect& rect, const CornerRadii& corners);

    friend bool operator==(const ShapeGeometry&, const ShapeGeometry&) = default;
};

// The four corners of the rectangle as a closed run of straight segments; join j is corner j
// (top left, top right, bottom right, bottom left).
KQCanvasCore::Subpath rectangleSubpath(const platform::Rect& rect);

// The straight closed outline of a regular polygon of `count` vertices, vertex 0 straight above the
// centre at rotation 0; segment j − 1 runs from vertex j − 1 to vertex j. A count of 0 or less
// gives no segments; a count above ShapeGeometry::maxDrawnPolygonVertices is drawn with that many.
KQCanvasCore::Subpath regularPolygonSubpath(
    std::int64_t count, platform::Point center, platform::Size radii, double rotation);

// Editable nodes from cubic segments: one corner node per segment start (and one more at the end
// of an open subpath), control points within 1e-6 of their anchor dropped, new identifiers.
PathGeometry pathGeometryFromKQPath(const KQCanvasCore::Path& path);

// The rounded outline of the first subpath with the identifier; nothing when there is none or it
// has no segments.
std::optional<KQCanvasCore::Path> renderedOutline(
    const PathGeometry& geometry, const platform::UUID& subpath, CornerStyle cornerStyle);

// The radius the node asks for: its corner radius when it has no handles, else 0. The index must
// name a node.
double sharpCornerRadius(const KQCanvasPaths::PathSubpath& subpath, std::size_t node);

} // namespace OrvaneCore

template<> struct std::hash<OrvaneCore::ShapeGeometry> {
    std::size_t operator()(const OrvaneCore::ShapeGeometry& geometry) const noexcept;
};

template<> struct platform::Coding<OrvaneCore::ShapeGeometry> {
    static void encode(Encoder& encoder, const OrvaneCore::ShapeGeometry& value);
    static OrvaneCore::ShapeGeometry decode(const Decoder& decoder);
};
