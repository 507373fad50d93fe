// Path shapes with their own geometry at each master weight for the path command tests, and the
// check that a shape's three weights can still be interpolated.
#pragma once

#include "OrvaneAppKit/Commands/tests/EditCommandTestSupport.h"

#include <gtest/gtest.h>
#include <string>

namespace OrvaneAppKit::Testing {

// Squares of the given side, 20 apart along x, shifted by the offset.
inline KQCanvasPaths::PathGeometry squarePath(int count, double side = 10, platform::Point offset = {})
{
    KQCanvasPaths::PathGeometry path;
    for (int index = 0; index < count; ++index) {
        const auto square = OrvaneCore::ShapeGeometry::rectangle(
            platform::Rect::make(offset.x + index * 20.0, offset.y, side, side))
                                .asEditablePath(OrvaneCore::CornerStyle::circular);
        path.subpaths.push_back(square->as<KQCanvasPaths::PathGeometry>()->subpaths.front());
    }
    return path;
}

// The same structure and identifiers with every point moved.
inline KQCanvasPaths::PathGeometry moved(KQCanvasPaths::PathGeometry path, platform::Point by)
{
    for (auto& subpath : path.subpaths) {
        for (auto& node : subpath.nodes)
            node = node.applying(platform::AffineTransform::translation(by.x, by.y));
    }
    return path;
}

inline KQCanvasPaths::PathGeometry pathAt(const OrvaneCore::ShapeModel& shape, OrvaneCore::Weight weight)
{
    const auto geometry = shape.geometry(weight);
    const auto* path = geometry.as<KQCanvasPaths::PathGeometry>();
    return path ? *path : KQCanvasPaths::PathGeometry {};
}

// Why the three weights no longer pair node for node; empty when they do.
inline std::string incompatibility(const OrvaneCore::ShapeModel& shape)
{
    using OrvaneCore::Weight;
    const auto regular = shape.geometry(Weight::regular);
    for (const Weight weight : {Weight::ultralight, Weight::black}) {
        const auto other = shape.geometry(weight);
        if (other.kind() != regular.kind())
            return "kinds differ";
        const auto* a = regular.as<KQCanvasPaths::PathGeometry>();
        const auto* b = other.as<KQCanvasPaths::PathGeometry>();
        if (!a)
            continue;
        if (a->subpaths.size() != b->subpaths.size())
            return "subpath counts differ";
        for (std::size_t sub = 0; sub < a->subpaths.size(); ++sub) {
            const auto& x = a->subpaths[sub];
            const auto& y = b->subpaths[sub];
            if (x.nodes.size() != y.nodes.size() || x.isClosed != y.isClosed)
                return "subpath " + std::to_string(sub) + " differs in structure";
            for (std::size_t node = 0; node < x.nodes.size(); ++node) {
                if (x.nodes[node].id != y.nodes[node].id)
                    return "node identifiers differ";
            }
        }
    }
    return {};
}

class PathCommandTest : public EditCommandTest {
protected:
    // A path whose Ultralight and Black masters are the Regular path moved by their offsets.
    std::shared_ptr<OrvaneCore::ShapeModel> addPath(const KQCanvasPaths::PathGeometry& path,
        platform::Point ultralightOffset = {-1, 0}, platform::Point blackOffset = {2, 0},
        std::int64_t zOrder = 0)
    {
        auto shape = addShape(platform::Rect::make(0, 0, 1, 1), zOrder);
        shape->setMasterGeometries(OrvaneCore::ShapeGeometry::path(path),
            OrvaneCore::ShapeGeometry::path(moved(path, ultralightOffset)),
            OrvaneCore::ShapeGeometry::path(moved(path, blackOffset)));
        return shape;
    }
    void editPath(const std::shared_ptr<OrvaneCore::ShapeModel>& shape)
    {
        engine().selection().enterElementHost(viewModel->items().item(*shape));
    }
    void selectElements(const OrvaneCore::ShapeModel& shape, const std::vector<platform::UUID>& elements)
    {
        std::vector<KQCanvasCore::SelectionID> ids;
        for (const auto& element : elements)
            ids.push_back(
                KQCanvasCore::SelectionID::makeElement(viewModel->items().item(shape)->id(), element));
        engine().selection().select(ids, false);
    }
};

} // namespace OrvaneAppKit::Testing
