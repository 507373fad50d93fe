// What decides a shape's inner-corner fillets at one weight, independent of where the shape sits:
// its geometry moved to the frame's origin, corner style, stroke, weight, the render transform
// without its translation, the stroke attributes drawn with and the knockout moat. Equal keys
// have equal fillets, so a solution is cached under its key.
#pragma once

#include "KQCanvasCore/Render/StrokeAttributes.h"
#include "OrvaneCore/Geometry/ShapeGeometry.h"
#include "OrvaneCore/Values/StrokeStyle.h"
#include "OrvaneCore/Values/Weight.h"
#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/GraphicsPath.h"

#include <optional>

namespace OrvaneAppKit {

struct InnerFilletsKey {
    OrvaneCore::ShapeGeometry geometry = OrvaneCore::ShapeGeometry::rectangle(platform::Rect::zero());
    OrvaneCore::CornerStyle cornerStyle = OrvaneCore::CornerStyle::circular;
    OrvaneCore::StrokeStyle stroke {OrvaneCore::Paint::noneEverywhere(),
        OrvaneCore::StrokeStyle::defaultWidths(), OrvaneCore::StrokeCap::round, OrvaneCore::StrokeJoin::round,
        10, std::nullopt, OrvaneCore::StrokeAlignment::center, std::nullopt, true};
    OrvaneCore::Weight weight = OrvaneCore::Weight::regular;
    platform::AffineTransform render;
    KQCanvasCore::StrokeAttributes attributes;
    double moat = 0;

    friend bool operator==(const InnerFilletsKey&, const InnerFilletsKey&) = default;
};

// The fillet ink and the moat around it, in the space of the solved geometry; absent when there
// is nothing to draw.
struct InnerFilletsSolution {
    std::optional<platform::GraphicsPath> ink;
    std::optional<platform::GraphicsPath> moat;

    friend bool operator==(const InnerFilletsSolution&, const InnerFilletsSolution&) = default;
};

} // namespace OrvaneAppKit
