// The document test controller with a shape collection added, and small builders of shapes,
// node paths and per-weight overrides for the shape model's tests.
#pragma once

#include "OrvaneCore/Document/tests/DocumentTestSupport.h"
#include "OrvaneCore/Shape/ShapeCollection.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace OrvaneCore::ShapeTesting {

using DocumentTesting::ReportedKeys;
using DocumentTesting::TestController;
using KQCanvasPaths::PathNode;
using KQCanvasPaths::PathSubpath;

inline std::shared_ptr<TestController> makeController()
{
    auto controller = TestController::make();
    controller->registerCollection(KQFile::ModelCollection<ShapeModel>::create());
    return controller;
}

inline std::shared_ptr<ShapeModel> makeShape(TestController& controller)
{
    auto shape = controller.make<ShapeModel>();
    controller.undo().removeAllActions();
    return shape;
}

inline PathNode node(double x, double y)
{
    PathNode made;
    made.id = platform::UUID::random();
    made.point = {x, y};
    return made;
}

inline PathSubpath subpath(std::vector<PathNode> nodes, bool closed)
{
    return PathSubpath {platform::UUID::random(), std::move(nodes), closed};
}

// A closed polygon through the points, counter-clockwise in the y-up sense when listed so.
inline PathSubpath polygon(const std::vector<platform::Point>& points, bool closed = true)
{
    std::vector<PathNode> nodes;
    for (const auto& point : points)
        nodes.push_back(node(point.x, point.y));
    return subpath(std::move(nodes), closed);
}

inline ShapeGeometry pathOf(std::vector<PathSubpath> subpaths)
{
    return ShapeGeometry::path(PathGeometry {std::move(subpaths)});
}

// The same subpath with every point moved by (dx, dy); identifiers kept.
inline PathSubpath offset(PathSubpath subpath, double dx, double dy)
{
    for (auto& each : subpath.nodes)
        each = each.applying(platform::AffineTransform::translation(dx, dy));
    return subpath;
}

inline ShapeWeightValue overrideOf(ShapeGeometry geometry, ObjectTransform transform = {})
{
    return ShapeWeightValue {std::move(geometry), transform, std::nullopt};
}

inline const PathGeometry& pathIn(const ShapeGeometry& geometry)
{
    return *geometry.as<PathGeometry>();
}

// Collects every difference reported while it lives.
struct RecordedConforms {
    struct Entry {
        Weight weight;
        TopologyConform conform;
    };
    RecordedConforms()
    {
        ShapeModel::setTopologyConformHandler(
            [this](const ShapeModel&, Weight weight, const TopologyConform& conform) {
                entries.push_back({weight, conform});
            });
    }
    ~RecordedConforms() { ShapeModel::setTopologyConformHandler(nullptr); }
    RecordedConforms(const RecordedConforms&) = delete;
    RecordedConforms& operator=(const RecordedConforms&) = delete;
    std::vector<Entry> entries;
};

} // namespace OrvaneCore::ShapeTesting
