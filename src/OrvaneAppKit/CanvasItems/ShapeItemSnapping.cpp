// The snap features a shape item offers to the snapping of other items.
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"

#include <algorithm>
#include <cmath>

namespace OrvaneAppKit {

using KQCanvasCore::SelectionID;
using KQCanvasCore::SnapFeature;
using KQCanvasCore::SnapFeatureKind;
using OrvaneCore::ShapeGeometry;

namespace {

// Averaging before the transform is enough, because an affine map carries the middle of two points
// to the middle of their images.
platform::Point middle(platform::Point a, platform::Point b)
{
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

// A control lying on its own node counts as absent. A control elsewhere on the chord still makes
// the segment count as curved.
bool isStraight(const KQCanvasPaths::PathNode& from, const KQCanvasPaths::PathNode& to)
{
    return (!from.controlOut || *from.controlOut == from.point)
        && (!to.controlIn || *to.controlIn == to.point);
}

} // namespace

std::vector<SnapFeature> ShapeItem::snapFeatures(const KQCanvasCore::BaseLayoutEngine& engine) const
{
    const SelectionID owner = SelectionID::item(id());
    const platform::AffineTransform toCanvas = engine.effectiveTransform(*this);
    const platform::AffineTransform render = engine.renderTransform(*this);
    const platform::Rect box = frame();
    const ShapeGeometry resolved = resolvedGeometry();
    std::vector<SnapFeature> features;
    if (const auto* line = resolved.as<ShapeGeometry::Line>()) {
        const platform::Point start = toCanvas.apply(line->start);
        const platform::Point end = toCanvas.apply(line->end);
        const platform::Point centre = toCanvas.apply(middle(line->start, line->end));
        // The minimum and the absolute differences keep the size non-negative whichever way the
        // line runs: ends (10, 5) and (4, 9) give origin (4, 5) and size 6 by 4.
        const platform::Rect spanned = platform::Rect::make(std::min(start.x, end.x),
            std::min(start.y, end.y), std::abs(end.x - start.x), std::abs(end.y - start.y));
        features.push_back({start, SnapFeatureKind::Case::anchor, owner, std::nullopt});
        features.push_back({end, SnapFeatureKind::Case::anchor, owner, std::nullopt});
        features.push_back({centre, SnapFeatureKind::Case::midpoint, owner, std::nullopt});
        // The middle is offered twice, as a bare midpoint and as a centre that also carries the
        // line's extent.
        features.push_back({centre, SnapFeatureKind::Case::center, owner, spanned});
        return features;
    }
    const auto* path = resolved.as<KQCanvasPaths::PathGeometry>();
    if (!path)
        return SnapFeature::boundingBoxFeatures(box, render, owner);
    const double w = box.size.width;
    const double h = box.size.height;
    const platform::Rect extent = platform::Rect::make(0, 0, w, h).applying(render);
    features.push_back(
        {render.apply(platform::Point {w / 2, h / 2}), SnapFeatureKind::Case::center, owner, extent});
    const bool editing = isActiveElementHost(engine);
    for (const auto& subpath : path->subpaths) {
        for (const auto& node : subpath.nodes) {
            // While the shape is being edited, each anchor belongs to its node instead of to the
            // whole item.
            features.push_back({toCanvas.apply(node.point), SnapFeatureKind::Case::anchor,
                editing ? SelectionID::makeElement(id(), node.id) : owner, std::nullopt});
        }
        const std::size_t count = subpath.nodes.size();
        // One node makes no segment, and for an empty open subpath the unsigned count - 1 below
        // would wrap to a huge number.
        if (count < 2)
            continue;
        // Four nodes give four pairs when closed, the last from node 3 back to node 0 through the
        // modulo, and three when open.
        const std::size_t pairs = subpath.isClosed ? count : count - 1;
        for (std::size_t index = 0; index < pairs; ++index) {
            const auto& from = subpath.nodes[index];
            const auto& to = subpath.nodes[(index + 1) % count];
            // Curved segments get no midpoint, since the middle of the chord need not lie on the
            // curve.
            if (isStraight(from, to)) {
                features.push_back({toCanvas.apply(middle(from.point, to.point)),
                    SnapFeatureKind::Case::midpoint, owner, std::nullopt});
            }
        }
    }
    return features;
}

} // namespace OrvaneAppKit
