#include "OrvaneCore/Geometry/ShapeGeometry.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace OrvaneCore {

using KQCanvasCore::CubicSegment;
using KQCanvasCore::FillRule;
using KQCanvasCore::Subpath;
using KQCanvasCore::CornerRounding::RadiusForJoin;
using KQCanvasCore::CornerRounding::Structure;
using KQCanvasPaths::PathNode;
using KQCanvasPaths::PathSubpath;
using platform::GraphicsPath;
using platform::GraphicsPathBuilder;
using platform::Point;
using platform::Rect;

namespace CR = KQCanvasCore::CornerRounding;

namespace {

using Outlines = std::map<Weight, GraphicsPath>;

// Straight segments become line elements, all others curves.
GraphicsPath outlineCGPath(const std::vector<Subpath>& subpaths)
{
    GraphicsPathBuilder builder;
    for (const Subpath& subpath : subpaths) {
        if (subpath.segments.empty()) {
            continue;
        }
        builder.moveTo(subpath.segments.front().start);
        for (const CubicSegment& segment : subpath.segments) {
            if (segment.isLinear()) {
                builder.lineTo(segment.end);
            } else {
                builder.curveTo(segment.control1, segment.control2, segment.end);
            }
        }
        if (subpath.isClosed) {
            builder.close();
        }
    }
    return builder.build();
}

// Every segment a curve element, straight ones included, so that weights stay element for element.
GraphicsPath curveCGPath(std::vector<Subpath> subpaths)
{
    return KQCanvasCore::Path(std::move(subpaths), FillRule::nonZero).graphicsPath();
}

RadiusForJoin listedRadius(const std::vector<double>& radii)
{
    return [&radii](std::size_t join) { return join < radii.size() ? radii[join] : 0.0; };
}

RadiusForJoin sharpNodeRadius(const PathSubpath& subpath)
{
    return [&subpath](std::size_t join) { return sharpCornerRadius(subpath, join); };
}

GraphicsPath roundedRectangleOutline(const Rect& rect, const CornerRadii& corners, CornerStyle style)
{
    if (style == CornerStyle::continuous) {
        const auto radii = clampedCornerRadii(corners, rect);
        return outlineCGPath({CR::rounded(
            rectangleSubpath(rect),
            [&radii](std::size_t join) { return join < radii.size() ? radii[join] : 0.0; }, style)});
    }
    const double half = std::min(rect.width(), rect.height()) * 0.5;
    if (corners.isUniform()) {
        const double radius = std::min(half, corners.topLeft);
        if (!(radius > 0)) {
            return GraphicsPath::rect(rect);
        }
        return GraphicsPath::roundedRect(rect, radius, radius);
    }
    const auto limited = [half](double radius) { return radius > 0 ? std::min(half, radius) : 0.0; };
    const double tl = limited(corners.topLeft);
    const double tr = limited(corners.topRight);
    const double br = limited(corners.bottomRight);
    const double bl = limited(corners.bottomLeft);
    const double minX = rect.minX();
    const double maxX = rect.maxX();
    const double minY = rect.minY();
    const double maxY = rect.maxY();
    GraphicsPathBuilder builder;
    builder.moveTo({minX + tl, minY});
    builder.lineTo({maxX - tr, minY});
    builder.addArcToPoint({maxX, minY}, {maxX, minY + tr}, tr);
    builder.lineTo({maxX, maxY - br});
    builder.addArcToPoint({maxX, maxY}, {maxX - br, maxY}, br);
    builder.lineTo({minX + bl, maxY});
    builder.addArcToPoint({minX, maxY}, {minX, maxY - bl}, bl);
    builder.lineTo({minX, minY + tl});
    builder.addArcToPoint({minX, minY}, {minX + tl, minY}, tl);
    builder.close();
    return builder.build();
}

std::vector<Subpath> roundedPathSubpaths(const PathGeometry& geometry, CornerStyle style)
{
    std::vector<Subpath> result;
    for (const PathSubpath& subpath : geometry.subpaths) {
        std::vector<CubicSegment> segments = subpath.cubicSegments();
        if (segments.empty()) {
            continue;
        }
        result.push_back(
            CR::rounded(Subpath {std::move(segments), subpath.isClosed}, sharpNodeRadius(subpath), style));
    }
    return result;
}

Subpath polygonOutlineSubpath(
    const ShapeGeometry::RegularPolygon& polygon, std::int64_t count, CornerStyle style)
{
    return CR::rounded(regularPolygonSubpath(count, polygon.center, polygon.radii, polygon.rotation),
        listedRadius(polygon.cornerRadii), style);
}

Subpath starOutlineSubpath(const StarGeometry& star, CornerStyle style)
{
    return CR::rounded(star.baseSubpath(), star.clampedRadius(star.maximumRadii(style)), style);
}

std::vector<Weight> listedWeights(const std::map<Weight, ShapeGeometry>& byWeight)
{
    std::vector<Weight> weights;
    for (Weight weight : allWeights) {
        if (byWeight.contains(weight)) {
            weights.push_back(weight);
        }
    }
    return weights;
}

Outlines independentOutlines(
    const std::map<Weight, ShapeGeometry>& byWeight, const std::vector<Weight>& weights, CornerStyle style)
{
    Outlines outlines;
    for (Weight weight : weights) {
        outlines.emplace(weight, byWeight.at(weight).graphicsPath(style));
    }
    return outlines;
}

// One base subpath and its radii per weight, rounded with the union of every weight's structure.
struct RoundingInput {
    Subpath base;
    RadiusForJoin radius;
};

std::optional<Outlines> roundedWithMergedStructure(
    const std::vector<Weight>& weights, const std::vector<RoundingInput>& inputs, CornerStyle style)
{
    std::vector<Structure> structures;
    structures.reserve(inputs.size());
    for (const RoundingInput& input : inputs) {
        structures.push_back(CR::structure(input.base, input.radius, style));
    }
    const Structure merged = Structure::unionOf(structures);
    if (merged.arcSegments.empty()) {
        return std::nullopt;
    }
    Outlines outlines;
    for (std::size_t index = 0; index < weights.size(); ++index) {
        outlines.emplace(weights[index],
            curveCGPath({CR::rounded(inputs[index].base, inputs[index].radius, style, merged)}));
    }
    return outlines;
}

std::optional<Outlines> pointCompatibleRectangles(
    const std::map<Weight, ShapeGeometry>& byWeight, const std::vector<Weight>& weights, CornerStyle style)
{
    std::vector<std::array<double, 4>> radii;
    std::vector<Rect> frames;
    bool anyRounded = false;
    for (Weight weight : weights) {
        const ShapeGeometry& geometry = byWeight.at(weight);
        if (const auto* rectangle = geometry.as<ShapeGeometry::Rectangle>()) {
            frames.push_back(rectangle->frame);
            radii.push_back(clampedCornerRadii(CornerRadii::zero(), rectangle->frame));
        } else if (const auto* rounded = geometry.as<ShapeGeometry::RoundedRectangle>()) {
            frames.push_back(rounded->frame);
            radii.push_back(clampedCornerRadii(rounded->corners, rounded->frame));
        } else {
            return std::nullopt;
        }
        anyRounded
            = anyRounded || std::ranges::any_of(radii.back(), [](double radius) { return radius > 0; });
    }
    if (!anyRounded) {
        return std::nullopt;
    }
    std::vector<RoundingInput> inputs;
    for (std::size_t index = 0; index < weights.size(); ++index) {
        inputs.push_back({rectangleSubpath(frames[index]),
            [values = radii[index]](std::size_t join) { return join < values.size() ? values[join] : 0.0; }});
    }
    return roundedWithMergedStructure(weights, inputs, style);
}

std::optional<Outlines> pointCompatiblePolygons(
    const std::map<Weight, ShapeGeometry>& byWeight, const std::vector<Weight>& weights, CornerStyle style)
{
    const auto* first = byWeight.at(weights.front()).as<ShapeGeometry::RegularPolygon>();
    std::vector<RoundingInput> inputs;
    for (Weight weight : weights) {
        const auto* polygon = byWeight.at(weight).as<ShapeGeometry::RegularPolygon>();
        if (!polygon || polygon->sides != first->sides) {
            return std::nullopt;
        }
    }
    for (Weight weight : weights) {
        const auto& polygon = *byWeight.at(weight).as<ShapeGeometry::RegularPolygon>();
        inputs.push_back(
            {regularPolygonSubpath(polygon.sides, polygon.center, polygon.radii, polygon.rotation),
                listedRadius(polygon.cornerRadii)});
    }
    return roundedWithMergedStructure(weights, inputs, style);
}

std::optional<Outlines> pointCompatibleStars(
    const std::map<Weight, ShapeGeometry>& byWeight, const std::vector<Weight>& weights, CornerStyle style)
{
    const auto* first = byWeight.at(weights.front()).as<StarGeometry>();
    for (Weight weight : weights) {
        const auto* star = byWeight.at(weight).as<StarGeometry>();
        if (!star || star->points != first->points) {
            return std::nullopt;
        }
    }
    std::vector<RoundingInput> inputs;
    for (Weight weight : weights) {
        const StarGeometry& star = *byWeight.at(weight).as<StarGeometry>();
        inputs.push_back({star.baseSubpath(), star.clampedRadius(star.maximumRadii(style))});
    }
    return roundedWithMergedStructure(weights, inputs, style);
}

// Unrounded paths of one node structure as outlines, a segment a line element only where it is
// straight at every weight: a segment straight at one weight and curved at another would otherwise
// be a line in one outline and a curve in the other, and the weights would no longer correspond
// element for element. None where every weight agrees already, and each draws as it is.
std::optional<Outlines> pathsStraightWhereEveryWeightIs(
    const std::vector<std::vector<Subpath>>& bases, const std::vector<Weight>& weights)
{
    std::vector<std::vector<bool>> straight;
    bool disagree = false;
    for (std::size_t k = 0; k < bases.front().size(); ++k) {
        std::vector<bool>& everywhere = straight.emplace_back(bases.front()[k].segments.size(), true);
        for (std::size_t j = 0; j < everywhere.size(); ++j) {
            std::size_t count = 0;
            for (const auto& base : bases)
                count += j < base[k].segments.size() && base[k].segments[j].isLinear() ? 1 : 0;
            everywhere[j] = count == bases.size();
            disagree = disagree || (count != 0 && count != bases.size());
        }
    }
    if (!disagree) {
        return std::nullopt;
    }
    Outlines outlines;
    for (std::size_t w = 0; w < bases.size(); ++w) {
        GraphicsPathBuilder builder;
        for (std::size_t k = 0; k < bases[w].size(); ++k) {
            const Subpath& subpath = bases[w][k];
            if (subpath.segments.empty()) {
                continue;
            }
            builder.moveTo(subpath.segments.front().start);
            for (std::size_t j = 0; j < subpath.segments.size(); ++j) {
                const CubicSegment& segment = subpath.segments[j];
                if (j < straight[k].size() && straight[k][j]) {
                    builder.lineTo(segment.end);
                } else {
                    builder.curveTo(segment.control1, segment.control2, segment.end);
                }
            }
            if (subpath.isClosed) {
                builder.close();
            }
        }
        outlines.emplace(weights[w], builder.build());
    }
    return outlines;
}

std::optional<Outlines> pointCompatiblePathGeometries(
    const std::map<Weight, ShapeGeometry>& byWeight, const std::vector<Weight>& weights, CornerStyle style)
{
    const auto* first = byWeight.at(weights.front()).as<PathGeometry>();
    std::vector<const PathGeometry*> paths;
    for (Weight weight : weights) {
        const auto* path = byWeight.at(weight).as<PathGeometry>();
        if (!path || path->subpaths.size() != first->subpaths.size()) {
            return std::nullopt;
        }
        for (std::size_t k = 0; k < first->subpaths.size(); ++k) {
            if (path->subpaths[k].nodes.size() != first->subpaths[k].nodes.size()
                || path->subpaths[k].isClosed != first->subpaths[k].isClosed) {
                return std::nullopt;
            }
        }
        paths.push_back(path);
    }

    // bases[w][k]: the segments of subpath k at weight w.
    std::vector<std::vector<Subpath>> bases(paths.size());
    for (std::size_t w = 0; w < paths.size(); ++w) {
        for (const PathSubpath& subpath : paths[w]->subpaths) {
            bases[w].push_back(Subpath {subpath.cubicSegments(), subpath.isClosed});
        }
    }
    std::vector<Structure> merged;
    bool anyRounded = false;
    for (std::size_t k = 0; k < first->subpaths.size(); ++k) {
        std::vector<Structure> structures;
        for (std::size_t w = 0; w < paths.size(); ++w) {
            if (!bases[w][k].segments.empty()) {
                structures.push_back(
                    CR::structure(bases[w][k], sharpNodeRadius(paths[w]->subpaths[k]), style));
            }
        }
        merged.push_back(Structure::unionOf(structures));
        anyRounded = anyRounded || !merged.back().arcSegments.empty();
    }
    if (!anyRounded) {
        return pathsStraightWhereEveryWeightIs(bases, weights);
    }
    Outlines outlines;
    for (std::size_t w = 0; w < paths.size(); ++w) {
        std::vector<Subpath> rounded;
        for (std::size_t k = 0; k < bases[w].size(); ++k) {
            if (bases[w][k].segments.empty()) {
                continue;
            }
            rounded.push_back(
                CR::rounded(bases[w][k], sharpNodeRadius(paths[w]->subpaths[k]), style, merged[k]));
        }
        outlines.emplace(weights[w], curveCGPath(std::move(rounded)));
    }
    return outlines;
}

std::optional<Point> controlUnlessAtAnchor(Point control, Point anchor)
{
    if (std::abs(control.x - anchor.x) < 1e-6 && std::abs(control.y - anchor.y) < 1e-6) {
        return std::nullopt;
    }
    return control;
}

PathNode plainNode(Point point, std::optional<Point> controlIn, std::optional<Point> controlOut)
{
    PathNode node;
    node.id = platform::UUID::random();
    node.point = point;
    node.controlIn = controlIn ? controlUnlessAtAnchor(*controlIn, point) : std::nullopt;
    node.controlOut = controlOut ? controlUnlessAtAnchor(*controlOut, point) : std::nullopt;
    return node;
}

} // namespace

Subpath rectangleSubpath(const Rect& rect)
{
    const Point topLeft {rect.minX(), rect.minY()};
    const Point topRight {rect.maxX(), rect.minY()};
    const Point bottomRight {rect.maxX(), rect.maxY()};
    const Point bottomLeft {rect.minX(), rect.maxY()};
    return Subpath {{CubicSegment::line(topLeft, topRight), CubicSegment::line(topRight, bottomRight),
                        CubicSegment::line(bottomRight, bottomLeft), CubicSegment::line(bottomLeft, topLeft)},
        true};
}

GraphicsPath ShapeGeometry::graphicsPath(CornerStyle style) const
{
    switch (kind()) {
    case Kind::rectangle:
        return GraphicsPath::rect(as<Rectangle>()->frame);
    case Kind::roundedRectangle:
        return roundedRectangleOutline(as<RoundedRectangle>()->frame, as<RoundedRectangle>()->corners, style);
    case Kind::ellipse:
        return GraphicsPath::ellipse(as<Ellipse>()->frame);
    case Kind::line:
        return GraphicsPathBuilder().moveTo(as<Line>()->start).lineTo(as<Line>()->end).build();
    case Kind::regularPolygon: {
        const RegularPolygon& polygon = *as<RegularPolygon>();
        return outlineCGPath(
            {polygonOutlineSubpath(polygon, std::max<std::int64_t>(polygon.sides, 3), style)});
    }
    case Kind::path:
        return outlineCGPath(roundedPathSubpaths(*as<PathGeometry>(), style));
    case Kind::text:
        return GraphicsPath();
    case Kind::retainedInk:
        return as<RetainedInkGeometry>()->graphicsPath();
    case Kind::wave:
        return as<WaveGeometry>()->graphicsPath();
    case Kind::star:
        return curveCGPath({starOutlineSubpath(*as<StarGeometry>(), style)});
    }
    return GraphicsPath();
}

Rect ShapeGeometry::bounds(CornerStyle style) const
{
    if (const auto* wave = as<WaveGeometry>()) {
        return wave->box;
    }
    if (const auto* text = as<TextGeometry>()) {
        return Rect::make(
            text->baseline.x, text->baseline.y - text->fontSize, text->fontSize, text->fontSize);
    }
    const Rect box = graphicsPath(style).pathBoundingBox();
    return box.isNull() ? Rect::zero() : box;
}

bool ShapeGeometry::supportsFill() const
{
    return kind() != Kind::line && kind() != Kind::wave;
}

bool ShapeGeometry::supportsStroke() const
{
    return kind() != Kind::text;
}

std::optional<ShapeGeometry> ShapeGeometry::asEditablePath(CornerStyle style) const
{
    if (kind() == Kind::text) {
        return std::nullopt;
    }
    if (kind() == Kind::path) {
        return *this;
    }
    return path(pathGeometryFromKQPath(KQCanvasCore::Path(graphicsPath(style), FillRule::nonZero)));
}

PathGeometry pathGeometryFromKQPath(const KQCanvasCore::Path& path)
{
    PathGeometry geometry;
    for (const Subpath& source : path.subpaths) {
        const std::vector<CubicSegment>& segments = source.segments;
        if (segments.empty()) {
            continue;
        }
        PathSubpath subpath;
        subpath.id = platform::UUID::random();
        subpath.isClosed = source.isClosed;
        for (std::size_t i = 0; i < segments.size(); ++i) {
            std::optional<Point> controlIn;
            if (i > 0) {
                controlIn = segments[i - 1].control2;
            } else if (source.isClosed) {
                controlIn = segments.back().control2;
            }
            subpath.nodes.push_back(plainNode(segments[i].start, controlIn, segments[i].control1));
        }
        if (!source.isClosed) {
            subpath.nodes.push_back(plainNode(segments.back().end, segments.back().control2, std::nullopt));
        }
        geometry.subpaths.push_back(std::move(subpath));
    }
    return geometry;
}

std::optional<KQCanvasCore::Path> renderedOutline(
    const PathGeometry& geometry, const platform::UUID& subpathID, CornerStyle style)
{
    const auto found = std::ranges::find_if(
        geometry.subpaths, [&subpathID](const PathSubpath& subpath) { return subpath.id == subpathID; });
    if (found == geometry.subpaths.end()) {
        return std::nullopt;
    }
    std::vector<CubicSegment> segments = found->cubicSegments();
    if (segments.empty()) {
        return std::nullopt;
    }
    return KQCanvasCore::Path(
        {CR::rounded(Subpath {std::move(segments), found->isClosed}, sharpNodeRadius(*found), style)},
        FillRule::nonZero);
}

std::map<Weight, GraphicsPath> ShapeGeometry::pointCompatiblePaths(
    const std::map<Weight, ShapeGeometry>& byWeight, CornerStyle style)
{
    const std::vector<Weight> weights = listedWeights(byWeight);
    if (weights.empty()) {
        return {};
    }
    const ShapeGeometry& first = byWeight.at(weights.front());
    if (std::ranges::all_of(weights, [&](Weight weight) { return byWeight.at(weight) == first; })) {
        const GraphicsPath shared = first.graphicsPath(style);
        Outlines outlines;
        for (Weight weight : weights) {
            outlines.emplace(weight, shared);
        }
        return outlines;
    }
    std::optional<Outlines> outlines;
    switch (first.kind()) {
    case Kind::rectangle:
    case Kind::roundedRectangle:
        outlines = pointCompatibleRectangles(byWeight, weights, style);
        break;
    case Kind::regularPolygon:
        outlines = pointCompatiblePolygons(byWeight, weights, style);
        break;
    case Kind::star:
        outlines = pointCompatibleStars(byWeight, weights, style);
        break;
    case Kind::path:
        outlines = pointCompatiblePathGeometries(byWeight, weights, style);
        break;
    case Kind::ellipse:
    case Kind::line:
    case Kind::text:
    case Kind::retainedInk:
    case Kind::wave:
        break;
    }
    return outlines ? std::move(*outlines) : independentOutlines(byWeight, weights, style);
}

} // namespace OrvaneCore
