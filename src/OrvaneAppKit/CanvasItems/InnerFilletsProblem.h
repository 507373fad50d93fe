// What one stroked shape at one weight asks of the inner-corner fillets, and the solving of it for
// the canvas: the shape is taken into the space it is drawn in, the wedges that keep the stroke's
// minimum inner radius at its inner corners are found there (and, when asked, a wider set around
// them for the knockout moat), and both come back into the shape's own space, relative to its
// frame's origin. Solving keeps no state and may run on any thread.
#pragma once

#include "KQCanvasCore/Render/StrokeAttributes.h"
#include "OrvaneAppKit/CompileStore/InnerFilletsKey.h"
#include "OrvaneCore/Geometry/ShapeGeometry.h"
#include "OrvaneCore/Values/StrokeStyle.h"
#include "OrvaneCore/Values/Weight.h"
#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/Point.h"

namespace OrvaneAppKit {

struct InnerFilletsProblem {
    OrvaneCore::ShapeGeometry geometry = OrvaneCore::ShapeGeometry::rectangle(platform::Rect::zero());
    OrvaneCore::CornerStyle cornerStyle = OrvaneCore::CornerStyle::circular;
    OrvaneCore::StrokeStyle stroke {OrvaneCore::Paint::noneEverywhere(),
        OrvaneCore::StrokeStyle::defaultWidths(), OrvaneCore::StrokeCap::round, OrvaneCore::StrokeJoin::round,
        10, std::nullopt, OrvaneCore::StrokeAlignment::center, std::nullopt, true};
    OrvaneCore::Weight weight = OrvaneCore::Weight::regular;
    // The transform the shape is drawn in.
    platform::AffineTransform render;
    platform::Point frameOrigin;
    // The stroke as the canvas draws it.
    KQCanvasCore::StrokeAttributes attributes;
    // How much further the moat reaches; 0 or less for none.
    double moat = 0;

    // How far the stroke's ink reaches inwards from the outline: half its width, the whole width
    // for an inside stroke.
    double inwardReach() const;
    // Neither path for a render transform that cannot be inverted or without wedges to draw.
    InnerFilletsSolution solve() const;

    friend bool operator==(const InnerFilletsProblem&, const InnerFilletsProblem&) = default;
};

} // namespace OrvaneAppKit
