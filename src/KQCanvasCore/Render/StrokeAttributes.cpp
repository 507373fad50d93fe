#include "KQCanvasCore/Render/StrokeAttributes.h"

#include "KQCanvasCore/Geometry/Path.h"
#include "KQCanvasCore/Render/RenderCache.h"
#include "platform/graphics/GraphicsPathBuilder.h"
#include "platform/graphics/HashCombine.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <tuple>

namespace KQCanvasCore {

namespace {

constexpr int lengthSamples = 24;

// Straight segments become lines, so that dashing and stroking see the corners as corners.
platform::GraphicsPath graphicsPath(const std::vector<const Subpath*>& subpaths)
{
    platform::GraphicsPathBuilder builder;
    for (const Subpath* subpath : subpaths) {
        if (subpath->segments.empty())
            continue;
        builder.moveTo(subpath->segments.front().start);
        for (const CubicSegment& segment : subpath->segments) {
            if (segment.isLinear())
                builder.lineTo(segment.end);
            else
                builder.curveTo(segment.control1, segment.control2, segment.end);
        }
        if (subpath->isClosed)
            builder.close();
    }
    return builder.build();
}

platform::GraphicsPath graphicsPath(const Subpath& subpath)
{
    return graphicsPath({&subpath});
}

std::vector<double> scaled(const std::vector<double>& pattern, double scale)
{
    std::vector<double> result = pattern;
    for (double& length : result)
        length *= scale;
    return result;
}

// A coordinate on a grid of 2^-24 units, far below anything a stroke outline shows. The same
// outline placed afresh (a shape written back at the end of a drag, a ghost made again for it)
// differs from the one before only in its last bits, and would otherwise be stroked again.
std::int64_t gridStep(double value)
{
    constexpr double perUnit = 16777216.0;
    if (!std::isfinite(value) || std::abs(value) >= 1e11)
        return static_cast<std::int64_t>(std::bit_cast<std::uint64_t>(value));
    // Truncated after adding a half rather than rounded by the library: this runs for every
    // coordinate of every outline asked for, and any rounding serves as long as it is this one.
    const double steps = value * perUnit;
    return static_cast<std::int64_t>(steps + (steps < 0 ? -0.5 : 0.5));
}

bool sameOnGrid(const platform::GraphicsPath& a, const platform::GraphicsPath& b)
{
    const auto first = a.elements();
    const auto second = b.elements();
    if (first.size() != second.size())
        return false;
    // A shape that kept its path hands the very same elements again.
    if (first.data() == second.data())
        return true;
    for (std::size_t index = 0; index < first.size(); ++index) {
        if (first[index].type != second[index].type)
            return false;
        const auto p = first[index].usedPoints();
        const auto q = second[index].usedPoints();
        for (std::size_t point = 0; point < p.size(); ++point) {
            if (gridStep(p[point].x) != gridStep(q[point].x) || gridStep(p[point].y) != gridStep(q[point].y))
                return false;
        }
    }
    return true;
}

std::size_t gridHash(const platform::GraphicsPath& path)
{
    std::size_t seed = path.elementCount();
    for (const platform::PathElement& element : path.elements()) {
        platform::hashCombine(seed, static_cast<std::size_t>(element.type));
        for (const platform::Point& point : element.usedPoints()) {
            platform::hashCombine(seed, static_cast<std::size_t>(gridStep(point.x)));
            platform::hashCombine(seed, static_cast<std::size_t>(gridStep(point.y)));
        }
    }
    return seed;
}

// Paths are the same key when they are the same on the grid; the outline kept is the first one's.
struct OutlineKey {
    platform::GraphicsPath path;
    StrokeAttributes attributes;
    std::optional<double> width;

    bool operator==(const OutlineKey& other) const
    {
        return attributes == other.attributes && width == other.width && sameOnGrid(path, other.path);
    }
};

struct OutlineKeyHash {
    std::size_t operator()(const OutlineKey& key) const noexcept
    {
        std::size_t seed = gridHash(key.path);
        platform::hashCombine(seed, std::hash<StrokeAttributes> {}(key.attributes));
        platform::hashCombineDouble(seed, key.width.value_or(-1));
        platform::hashCombine(seed, key.width.has_value());
        return seed;
    }
};

// Screen drawing fills stroke outlines on every frame; the stroker is by far the most expensive
// step of drawing a shape, and most frames redraw unchanged shapes. The outlines are keyed by
// their whole input, so an edit misses only for the shapes it changed. A full frame visits every
// shape in turn, and a least-recently-used cache smaller than one frame's outlines would evict
// each entry just before it is wanted again: the capacity leaves room for canvases of a few
// thousand stroked shapes, some of which draw more than one outline.
RenderCache<OutlineKey, platform::GraphicsPath, OutlineKeyHash>& outlineCache()
{
    // Never destroyed: background jobs may still stroke while the process exits.
    static auto* cache = new RenderCache<OutlineKey, platform::GraphicsPath, OutlineKeyHash>(8192);
    return *cache;
}

platform::GraphicsPath strokedOutline(const StrokePiece& piece, double width)
{
    const StrokeAttributes& attributes = piece.attributes;
    platform::GraphicsPath path = piece.path;
    if (attributes.isDashed())
        path = path.dashed(attributes.dashPhase, *attributes.dashPattern);
    const platform::StrokeStyle style {width, attributes.lineCap, attributes.lineJoin, attributes.miterLimit};
    return path.stroked(style).value_or(platform::GraphicsPath());
}

platform::GraphicsPath makeOutline(
    const StrokeAttributes& attributes, const platform::GraphicsPath& path, std::optional<double> width)
{
    const std::vector<StrokePiece> pieces = attributes.strokePieces(path);
    if (pieces.empty())
        return {};
    const double strokeWidth = width.value_or(attributes.bandWidth());
    if (pieces.size() == 1)
        return strokedOutline(pieces.front(), strokeWidth);
    platform::GraphicsPathBuilder builder;
    for (const StrokePiece& piece : pieces)
        builder.addPath(strokedOutline(piece, strokeWidth));
    return builder.build();
}

} // namespace

double StrokeAttributes::boundsReach() const
{
    if (alignment == StrokeAlignment::inside)
        return 0;
    const double miterReach = lineJoin == platform::LineJoin::miter ? bandWidth() * miterLimit * 0.5 : 0;
    return std::max(outwardReach(), miterReach);
}

bool StrokeAttributes::isDashed() const
{
    return dashPattern
        && std::any_of(dashPattern->begin(), dashPattern->end(), [](double l) { return l > 0; });
}

std::vector<StrokePiece> StrokeAttributes::strokePieces(const platform::GraphicsPath& path) const
{
    const bool hasOptions = dashFitsClosedSubpaths || dashSubpathScales || dashDropsLeadingPartial;
    if (!hasOptions || !isDashed())
        return {StrokePiece {path, *this}};

    StrokeAttributes base = *this;
    base.dashFitsClosedSubpaths = false;
    base.dashSubpathScales.reset();
    base.dashDropsLeadingPartial = false;

    const Path geometry(path, FillRule::nonZero);
    std::vector<StrokePiece> pieces;
    std::vector<const Subpath*> remainder;
    for (std::size_t i = 0; i < geometry.subpaths.size(); ++i) {
        const Subpath& subpath = geometry.subpaths[i];
        double scale = 1;
        if (dashSubpathScales && i < dashSubpathScales->size())
            scale = (*dashSubpathScales)[i];
        const std::vector<double> pattern = scaled(*dashPattern, scale);
        const double phase = dashPhase * scale;

        if (subpath.isClosed && dashFitsClosedSubpaths) {
            // Restart the contour where a cycle begins, so that whole cycles run once around it
            // and the seam falls between two cycles.
            const double perimeter = subpath.approximateLength(lengthSamples);
            std::vector<double> fitted = fittedDash(pattern, perimeter);
            const double start = dashPatternStart(fitted, phase);
            StrokeAttributes attributes = base;
            attributes.dashPattern = std::move(fitted);
            attributes.dashPhase = 0;
            pieces.push_back({graphicsPath(subpath.rotated(start, lengthSamples)), std::move(attributes)});
        } else if (!subpath.isClosed && dashDropsLeadingPartial) {
            const auto trimmed = droppingLeadingPartialDash(subpath, pattern, phase);
            if (!trimmed)
                continue;
            StrokeAttributes attributes = base;
            attributes.dashPattern = pattern;
            attributes.dashPhase = trimmed->phase;
            pieces.push_back({graphicsPath(trimmed->subpath), std::move(attributes)});
        } else if (dashSubpathScales) {
            StrokeAttributes attributes = base;
            attributes.dashPattern = pattern;
            attributes.dashPhase = phase;
            pieces.push_back({graphicsPath(subpath), std::move(attributes)});
        } else {
            remainder.push_back(&subpath);
        }
    }
    if (!remainder.empty())
        pieces.push_back({graphicsPath(remainder), base});
    return pieces;
}

platform::GraphicsPath StrokeAttributes::outline(
    const platform::GraphicsPath& path, std::optional<double> width) const
{
    return outlineCache().findOrMake(
        OutlineKey {path, *this, width}, [&] { return makeOutline(*this, path, width); });
}

void StrokeAttributes::apply(platform::GraphicsContext& to, std::optional<double> width) const
{
    to.setLineWidth(width.value_or(bandWidth()));
    to.setLineCap(lineCap);
    to.setLineJoin(lineJoin);
    to.setMiterLimit(miterLimit);
    if (dashPattern)
        to.setLineDash(dashPhase, *dashPattern);
}

} // namespace KQCanvasCore

namespace {

void hashList(std::size_t& seed, const std::optional<std::vector<double>>& list)
{
    platform::hashCombine(seed, list.has_value());
    if (!list)
        return;
    platform::hashCombine(seed, list->size());
    for (double value : *list)
        platform::hashCombineDouble(seed, value);
}

} // namespace

std::size_t std::hash<KQCanvasCore::StrokeAttributes>::operator()(
    const KQCanvasCore::StrokeAttributes& attributes) const noexcept
{
    std::size_t seed = 0;
    platform::hashCombineDouble(seed, attributes.lineWidth);
    platform::hashCombine(seed, static_cast<std::size_t>(attributes.lineCap));
    platform::hashCombine(seed, static_cast<std::size_t>(attributes.lineJoin));
    platform::hashCombineDouble(seed, attributes.miterLimit);
    hashList(seed, attributes.dashPattern);
    platform::hashCombineDouble(seed, attributes.dashPhase);
    platform::hashCombine(seed, static_cast<std::size_t>(attributes.alignment));
    platform::hashCombine(seed, attributes.dashFitsClosedSubpaths);
    hashList(seed, attributes.dashSubpathScales);
    platform::hashCombine(seed, attributes.dashDropsLeadingPartial);
    return seed;
}
