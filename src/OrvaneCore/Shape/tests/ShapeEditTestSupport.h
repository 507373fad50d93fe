// The per-weight states a shape can be in when an edit starts, for tables that run one edit in
// each of them, and builders of shapes whose weights hold their own node paths.
#pragma once

#include "ShapeTestSupport.h"

#include <array>
#include <string>
#include <vector>

namespace OrvaneCore::ShapeTesting {

enum class LinkState { linkedWithoutOverrides, linkedWithOverrides, unlinked };

inline constexpr std::array<LinkState, 3> allLinkStates {
    LinkState::linkedWithoutOverrides, LinkState::linkedWithOverrides, LinkState::unlinked};

inline std::string describe(LinkState state)
{
    switch (state) {
    case LinkState::linkedWithoutOverrides:
        return "linked without overrides";
    case LinkState::linkedWithOverrides:
        return "linked with overrides";
    case LinkState::unlinked:
        return "unlinked";
    }
    return {};
}

// A shape holding `regular` as its base and, unless the state has none, `ultralight` and `black`
// as overrides; the undo history starts empty.
inline std::shared_ptr<ShapeModel> shapeInState(TestController& controller, LinkState state,
    const ShapeGeometry& regular, const ShapeGeometry& ultralight, const ShapeGeometry& black)
{
    auto shape = makeShape(controller);
    shape->setGeometry(regular);
    if (state != LinkState::linkedWithoutOverrides) {
        PerWeightShapeValues values;
        values.ultralight = overrideOf(ultralight);
        values.black = overrideOf(black);
        shape->setWeightValues(values);
    }
    if (state == LinkState::unlinked)
        shape->setLinkGeometryAcrossWeights(false);
    controller.undo().removeAllActions();
    return shape;
}

// Every subpath moved by (dx, 0); identifiers kept, so the result is point-compatible.
inline ShapeGeometry shifted(const ShapeGeometry& geometry, double dx)
{
    PathGeometry path = pathIn(geometry);
    for (auto& each : path.subpaths)
        each = offset(each, dx, 0);
    return ShapeGeometry::path(std::move(path));
}

// The identifiers of the path's subpaths, in order; empty for another kind.
inline std::vector<platform::UUID> subpathIDs(const ShapeGeometry& geometry)
{
    std::vector<platform::UUID> ids;
    if (const auto* path = geometry.as<PathGeometry>()) {
        for (const auto& each : path->subpaths)
            ids.push_back(each.id);
    }
    return ids;
}

} // namespace OrvaneCore::ShapeTesting
