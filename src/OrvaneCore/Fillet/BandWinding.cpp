#include "OrvaneCore/Fillet/BandWinding.h"

#include "OrvaneCore/Fillet/CornerDetection.h"
#include "OrvaneCore/Fillet/InnerCornerFillets.h"

#include <cmath>

namespace OrvaneCore::InnerCornerFillets {

using KQCanvasCore::Path;
using KQCanvasCore::Subpath;
using platform::Point;

BandWinding::BandWinding(const Path& band)
    : dominant(dominantOrientation(band))
{
    for (const Subpath& subpath : band.subpaths) {
        if (subpath.segments.size() < 2)
            continue;
        loops.emplace_back(std::vector<Subpath> {Subpath {subpath.segments, true}});
    }
}

std::optional<double> BandWinding::winding(Point point) const
{
    int total = 0;
    for (const PointInPathIndex& loop : loops)
        total += loop.windingNumber(point);
    if (total == 0)
        return std::nullopt;
    return total > 0 ? 1.0 : -1.0;
}

platform::GraphicsPath baseRegion(
    const ShapeGeometry& geometry, KQCanvasCore::CornerRounding::Style cornerStyle)
{
    std::vector<Subpath> subpaths;
    for (const CornerSubpath& source : cornerSubpaths(geometry, cornerStyle))
        subpaths.push_back(Subpath {source.subpath.segments, true});
    return Path(std::move(subpaths), KQCanvasCore::FillRule::nonZero).graphicsPath();
}

bool turnsTowardInk(
    const Corner& corner, KQCanvasCore::StrokeAlignment alignment, const platform::GraphicsPath& interior)
{
    if (alignment == KQCanvasCore::StrokeAlignment::center)
        return true;
    if (alignment == KQCanvasCore::StrokeAlignment::outside)
        return false;
    const Point in = corner.incoming;
    const Point out = corner.outgoing;
    const double turning = in.x * out.y - in.y * out.x;
    double side = 0;
    if (std::abs(turning) > 1e-9)
        side = turning > 0 ? 1 : -1;
    else
        side = corner.turn >= 0 ? 1 : -1;
    Point direction = Point {-(in.y + out.y), in.x + out.x} * side;
    const double directionLength = std::hypot(direction.x, direction.y);
    if (directionLength > 1e-12)
        direction = direction / directionLength;
    else
        direction = Point {-in.y, in.x} * side;
    return interior.contains(corner.point + direction * 0.01, platform::FillRule::evenOdd);
}

std::optional<double> bandWinding(Point point, const Path& band)
{
    return BandWinding(band).winding(point);
}

Point bandSample(const Pocket& pocket, const Corner& corner, double inwardReach)
{
    if (pocket.rim.empty() || !pocket.centre)
        return (pocket.crossing + corner.point) * 0.5;
    const std::size_t count = pocket.rim.size();
    const auto& middleSegment = pocket.rim[count / 2];
    const Point middle = count % 2 == 1 ? middleSegment.point(0.5) : middleSegment.start;
    const Point towardsCentre = *pocket.centre - middle;
    const double distance = std::hypot(towardsCentre.x, towardsCentre.y);
    const Point unit = distance > 1e-12 ? towardsCentre / distance : Point {};
    return middle + unit * (inwardReach * 0.5);
}

std::optional<double> wedgeOrientation(const Pocket& pocket, const Corner& corner, double inwardReach,
    const BandWinding& band, std::optional<double> fallback)
{
    if (std::optional<double> winding = band.winding(bandSample(pocket, corner, inwardReach)))
        return winding;
    return fallback;
}

std::optional<double> wedgeOrientation(const Pocket& pocket, const Corner& corner, double inwardReach,
    const Path& band, std::optional<double> fallback)
{
    return wedgeOrientation(pocket, corner, inwardReach, BandWinding(band), fallback);
}

} // namespace OrvaneCore::InnerCornerFillets
