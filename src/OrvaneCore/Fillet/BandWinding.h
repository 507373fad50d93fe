// Which way a stroke band winds around a fitted pocket, so that a fillet wedge can be oriented to
// fill rather than punch; and the two judgements about a shape's own region that decide which
// corners of an aligned stroke face the ink.
#pragma once

#include "KQCanvasCore/Geometry/CornerRounding.h"
#include "KQCanvasCore/Geometry/Path.h"
#include "KQCanvasCore/Render/StrokeAlignment.h"
#include "OrvaneCore/Fillet/Corner.h"
#include "OrvaneCore/Fillet/Pocket.h"
#include "OrvaneCore/Geometry/PointInPathIndex.h"
#include "OrvaneCore/Geometry/ShapeGeometry.h"
#include "platform/graphics/GraphicsPath.h"
#include "platform/graphics/Point.h"

#include <optional>
#include <vector>

namespace OrvaneCore::InnerCornerFillets {

// A stroke band indexed once for many winding questions.
struct BandWinding {
    // One index per subpath of two or more segments, each taken as a closed loop on its own.
    std::vector<PointInPathIndex> loops;
    // The band's dominant orientation (+1 or −1); none without a subpath of two segments.
    std::optional<double> dominant;

    explicit BandWinding(const KQCanvasCore::Path& band);

    // +1 or −1 by the sign of the band's total winding number at the point; none where it is 0.
    std::optional<double> winding(platform::Point point) const;
};

// The shape's own closed region: the subpaths corner detection reads, every one closed.
platform::GraphicsPath baseRegion(
    const ShapeGeometry& geometry, KQCanvasCore::CornerRounding::Style cornerStyle);
// Whether the corner's inner side lies on the stroke's ink: always for a centred stroke, never for
// an outside one, and for an inside one when a point 0.01 along the inner bisector lies in the
// interior (even-odd).
bool turnsTowardInk(
    const Corner& corner, KQCanvasCore::StrokeAlignment alignment, const platform::GraphicsPath& interior);

std::optional<double> bandWinding(platform::Point point, const KQCanvasCore::Path& band);
// The point at which the band's winding decides a wedge's orientation: half the inward reach from
// the rim's middle towards the disc's centre, or midway between crossing and corner point when the
// pocket has no rim or no centre.
platform::Point bandSample(const Pocket& pocket, const Corner& corner, double inwardReach);
// The band's winding at the band sample; the fallback where the band has none.
std::optional<double> wedgeOrientation(const Pocket& pocket, const Corner& corner, double inwardReach,
    const BandWinding& band, std::optional<double> fallback);
std::optional<double> wedgeOrientation(const Pocket& pocket, const Corner& corner, double inwardReach,
    const KQCanvasCore::Path& band, std::optional<double> fallback);

} // namespace OrvaneCore::InnerCornerFillets
