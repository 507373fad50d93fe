// A document with one alternate and one layer, and builders of path shapes whose three masters
// are the outlines of one centreline stroked by the project's own outliner at three widths.
#pragma once

#include "KQCanvasCore/Geometry/Path.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Stroke/FixedSampleStroker.h"
#include "OrvaneCore/Stroke/StrokeOutlines.h"
#include "OrvaneCore/StrokeInference/MasterTriple.h"
#include "OrvaneCore/StrokeInference/StrokeRegion.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace OrvaneCore::StrokeInferenceTesting {

using KQCanvasCore::CubicSegment;
using KQCanvasCore::Path;
using KQCanvasCore::Subpath;
using platform::Point;

// Holds the controller together with the two objects nearly every test needs. Shapes are attached
// to the document through the identifier of this layer.
struct TestDocument {
    std::shared_ptr<OrvaneModelController> controller;
    std::shared_ptr<AlternateModel> alternate;
    std::shared_ptr<LayerModel> layer;
};

// Without an undo manager the document is built with a null one, and only tests that undo pass
// their own. The alternate is made before the layer because the layer's initialiser reads its
// identifier.
inline TestDocument makeDocument(platform::UndoManager* undoManager = nullptr)
{
    TestDocument document;
    document.controller = OrvaneModelController::create(undoManager);
    document.alternate = document.controller->alternates()->newObject();
    document.layer = document.controller->layers()->newObject(
        std::nullopt, [&](LayerModel& layer) { layer.setAlternateID(document.alternate->id()); });
    return document;
}

// The widths grow from ultralight to black, and the round-trip tests compare the recovered strokes
// with these same numbers.
inline const MasterTriple<double> standardWidths {4, 8, 14};

// The centreline stroked at the three widths by the project's three-weight stroke outliner.
inline MasterTriple<Path> strokedMasters(const Path& centreline,
    const MasterTriple<double>& widths = standardWidths, StrokeCap cap = StrokeCap::round,
    StrokeJoin join = StrokeJoin::round)
{
    const StrokeStyle style(Paint::defaultPaint(), Weighted<double>(true, widths.ul, widths.rg, widths.bk),
        cap, join, 10, std::nullopt, StrokeAlignment::center, std::nullopt, true);
    // Warnings from the outliner are collected only because the call needs somewhere to put them;
    // they are dropped on return.
    std::vector<std::string> warnings;
    // One centreline is repeated for the three weights, so the masters differ in stroke width and
    // in nothing else.
    auto outlines = strokeOutlines(
        style, PerWeight<Path>::repeating(centreline), "Stroke", warnings, FixedSampleStroker());
    auto read = [&](Weight weight) { return Path(outlines[weight], KQCanvasCore::FillRule::nonZero); };
    return {read(Weight::ultralight), read(Weight::regular), read(Weight::black)};
}

// Joins neighbouring points with straight segments. The bound is written as i + 1 < size because
// size() - 1 would wrap round for an empty list; no points or one point give a subpath without
// segments. The closing segment is added only for three or more points, since with two it would
// just retrace the first segment.
inline Path polyline(const std::vector<Point>& points, bool closed)
{
    Subpath subpath;
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        subpath.segments.push_back(CubicSegment::line(points[i], points[i + 1]));
    if (closed && points.size() > 2)
        subpath.segments.push_back(CubicSegment::line(points.back(), points.front()));
    subpath.isClosed = closed;
    return Path({subpath}, KQCanvasCore::FillRule::nonZero);
}

// Quarter-turn cubics of a circle arc from the start angle, counter-clockwise for a positive sweep.
inline Subpath arcSubpath(Point centre, double radius, double start, double sweep)
{
    // Each piece covers at most a quarter turn. The small subtraction keeps an exact multiple from
    // rounding up to an extra piece: a full turn gives 4, not 5. A sweep of 2.0 radians is about
    // 1.27 quarter turns and gives 2 pieces. The lower limit of 1 keeps a zero sweep from dividing
    // by zero.
    const int pieces = std::max(1, int(std::ceil(std::abs(sweep) / (std::numbers::pi / 2) - 1e-9)));
    const double step = sweep / pieces;
    // Handle length for a cubic that approximates an arc of this step. For a quarter turn it is
    // about 0.5523 times the radius, so radius 20 gives about 11.05. A negative sweep makes the
    // length negative, which turns the handles round and lets the same formula serve both
    // directions.
    const double k = 4.0 / 3.0 * std::tan(step / 4) * radius;
    Subpath subpath;
    for (int i = 0; i < pieces; ++i) {
        const double a = start + i * step;
        const double b = a + step;
        const Point p0 = centre + Point {std::cos(a), std::sin(a)} * radius;
        const Point p3 = centre + Point {std::cos(b), std::sin(b)} * radius;
        // The handles lie along the tangents at the two ends, forwards from the start and
        // backwards from the end, so neighbouring pieces meet smoothly.
        subpath.segments.push_back(
            {p0, p0 + Point {-std::sin(a), std::cos(a)} * k, p3 - Point {-std::sin(b), std::cos(b)} * k, p3});
    }
    return subpath;
}

inline Path circlePath(Point centre, double radius)
{
    Subpath subpath = arcSubpath(centre, radius, 0, 2 * std::numbers::pi);
    // The arc builder does not mark its result as closed, so a full turn has to be closed here.
    // Its last point meets the first only to within rounding.
    subpath.isClosed = true;
    return Path({subpath}, KQCanvasCore::FillRule::nonZero);
}

inline MasterTriple<std::vector<Subpath>> subpathsOf(const MasterTriple<Path>& masters)
{
    return {masters.ul.subpaths, masters.rg.subpaths, masters.bk.subpaths};
}

// The node and subpath identifiers of `from` given to `to`, so that the masters pair up by identity.
inline PathGeometry sharingIdentifiers(PathGeometry to, const PathGeometry& from)
{
    // Pairing is by position and stops at the shorter list, so surplus subpaths or nodes in the
    // target keep their own identifiers. The target is taken by value, which leaves the caller's
    // geometry as it was.
    for (std::size_t s = 0; s < to.subpaths.size() && s < from.subpaths.size(); ++s) {
        to.subpaths[s].id = from.subpaths[s].id;
        for (std::size_t n = 0; n < to.subpaths[s].nodes.size() && n < from.subpaths[s].nodes.size(); ++n)
            to.subpaths[s].nodes[n].id = from.subpaths[s].nodes[n].id;
    }
    return to;
}

// Gives the shape a separate outline at each weight. The regular outline is converted once and
// kept, because its identifiers are the ones copied onto the other two. The link across weights is
// off while ultralight and black are written, so that each can hold its own outline, and is
// switched on again at the end; changing this order could let one write reach the other masters.
inline void setMasters(ShapeModel& shape, const MasterTriple<Path>& outlines)
{
    const PathGeometry regular = pathGeometryFromKQPath(outlines.rg);
    shape.setGeometry(ShapeGeometry::path(regular));
    shape.setLinkGeometryAcrossWeightsFlag(false);
    shape.setGeometry(ShapeGeometry::path(sharingIdentifiers(pathGeometryFromKQPath(outlines.ul), regular)),
        Weight::ultralight);
    shape.setGeometry(
        ShapeGeometry::path(sharingIdentifiers(pathGeometryFromKQPath(outlines.bk), regular)), Weight::black);
    shape.setLinkGeometryAcrossWeightsFlag(true);
}

inline std::shared_ptr<ShapeModel> addOutlineShape(TestDocument& document, const std::string& name,
    const MasterTriple<Path>& outlines, const Paint& fill = Paint::defaultPaint(), std::int64_t zOrder = 0)
{
    auto shape = document.controller->shapes()->newObject(std::nullopt, [&](ShapeModel& made) {
        made.setName(name);
        made.setParentLayerID(document.layer->id());
        made.setFill(fill);
        made.setZOrder(zOrder);
    });
    // The outlines are set after creation, once the shape exists as an object that can take
    // geometry for one weight at a time.
    setMasters(*shape, outlines);
    return shape;
}

// A filled path shape of one geometry at every master.
inline std::shared_ptr<ShapeModel> addPlainShape(
    TestDocument& document, const std::string& name, const ShapeGeometry& geometry, std::int64_t zOrder)
{
    return document.controller->shapes()->newObject(std::nullopt, [&](ShapeModel& made) {
        made.setName(name);
        made.setParentLayerID(document.layer->id());
        made.setGeometry(geometry);
        made.setFill(Paint::defaultPaint());
        made.setZOrder(zOrder);
    });
}

// The same extra subpath appended to every master.
inline MasterTriple<Path> withSubpath(MasterTriple<Path> masters, const Subpath& extra, bool first = false)
{
    // The extra contour goes into the same position in each master, which keeps the three subpath
    // lists parallel. Putting it first moves the existing contours up by one, and a test uses this
    // to fix the order in which regions are reported.
    for (int master : {0, 1, 2}) {
        auto& subpaths = masters[master].subpaths;
        subpaths.insert(first ? subpaths.begin() : subpaths.end(), extra);
    }
    return masters;
}

inline std::vector<std::string> names(const std::vector<std::shared_ptr<ShapeModel>>& shapes)
{
    std::vector<std::string> result;
    for (const auto& shape : shapes)
        result.push_back(shape->name());
    return result;
}

inline std::vector<std::shared_ptr<ShapeModel>> layerShapes(const LayerModel& layer)
{
    auto shapes = layer.inverse<ShapeModel>("parentLayer");
    // Sorted from back to front, so tests can compare whole lists of names without relying on the
    // order in which the relationship returns its members. Shapes with equal z-order keep that
    // returned order.
    std::stable_sort(
        shapes.begin(), shapes.end(), [](const auto& a, const auto& b) { return a->zOrder() < b->zOrder(); });
    return shapes;
}

// Returns a default-constructed region both when no regions can be formed and when their count is
// not exactly one, so a test has to check what it received.
inline StrokeRegion onlyRegion(const MasterTriple<Path>& masters)
{
    const auto regions = StrokeRegion::regions(masters.ul.subpaths, masters.rg.subpaths, masters.bk.subpaths);
    return regions && regions->size() == 1 ? regions->front() : StrokeRegion {};
}

} // namespace OrvaneCore::StrokeInferenceTesting
