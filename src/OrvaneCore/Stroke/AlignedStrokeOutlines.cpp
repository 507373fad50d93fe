#include "OrvaneCore/Stroke/AlignedStrokeOutlines.h"

#include "OrvaneCore/Stroke/LoopOrientation.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <algorithm>

namespace OrvaneCore {

using KQCanvasCore::FillRule;
using KQCanvasCore::Path;
using KQCanvasCore::Subpath;
using platform::GraphicsPath;
using platform::GraphicsPathBuilder;
using BandLoops = FixedSampleStroker::BandLoops;

// Strokes every subpath of the path at offset `distance` into one new path, keeping the given
// loops of closed subpaths. The trim ratio depends on the full width only.
GraphicsPath strokeOnKeptLoops(
    const Path& path, double distance, BandLoops kept, double width, const AlignedStrokeSettings& settings)
{
    std::optional<double> ratio;
    if (settings.concaveTrimWidth)
        ratio = std::max(*settings.concaveTrimWidth / (2 * width), 1.0);
    GraphicsPathBuilder builder;
    for (std::size_t i = 0; i < path.subpaths.size(); ++i) {
        const Subpath& subpath = path.subpaths[i];
        if (subpath.segments.empty())
            continue;
        const auto entries
            = CurveFitPlan::entries(settings.plan ? &*settings.plan : nullptr, i, subpath.segments.size());
        settings.stroker.outlineSubpath(subpath.segments, subpath.isClosed, distance, settings.cap,
            settings.join, settings.miterLimit, settings.elideStraightRuns, ratio, entries.segments,
            *entries.concaveTrims, entries.smoothJoints, *entries.cornerSides,
            settings.stroker.keptSides(subpath.segments, subpath.isClosed, kept), builder,
            {entries.undecidedJoints, settings.windsClockwise});
    }
    return builder.build();
}

// The band at offset `width` keeping `kept`, the settings' remembered one when they remember it.
GraphicsPath oneSidedStroke(
    const Path& path, double width, BandLoops kept, const AlignedStrokeSettings& settings)
{
    const auto make = [&] { return strokeOnKeptLoops(path, width, kept, width, settings); };
    return settings.strokes ? settings.strokes->stroked(path, width, kept, make) : make();
}

bool isOneSided(const Path& path, StrokeAlignment alignment)
{
    return !path.subpaths.empty() && path.subpaths.front().isClosed && alignment != StrokeAlignment::center;
}

// The band between the subpath and the far loop: the input and the inner loop, or the outer loop
// and the first subpath reversed.
GraphicsPath exactBoundaryBand(const Path& input, const std::vector<Subpath>& loops, BandLoops kept)
{
    GraphicsPathBuilder builder;
    if (kept == BandLoops::inner) {
        builder.addPath(input.graphicsPath());
        builder.addPath(Path({loops[1]}, FillRule::nonZero).graphicsPath());
    } else {
        builder.addPath(Path({loops[0]}, FillRule::nonZero).graphicsPath());
        builder.addPath(
            Path({reversedSubpath(input.subpaths.front().segments, true)}, FillRule::nonZero).graphicsPath());
    }
    return builder.build();
}

GraphicsPath AlignedBandStrokes::stroked(
    const Path& path, double width, BandLoops kept, const std::function<GraphicsPath()>& make)
{
    {
        std::lock_guard lock(m_mutex);
        for (const Entry& entry : m_entries) {
            if (entry.width == width && entry.kept == kept && entry.path == path)
                return entry.outline;
        }
    }
    GraphicsPath outline = make();
    std::lock_guard lock(m_mutex);
    m_entries.push_back({path, width, kept, outline});
    return outline;
}

FixedSampleStroker::BandLoops AlignedStrokeSettings::keptLoops() const
{
    const bool inside = alignment == StrokeAlignment::inside;
    return inside == ink ? BandLoops::inner : BandLoops::outer;
}

GraphicsPath alignedStrokeOutline(const Path& path, double width, const AlignedStrokeSettings& settings)
{
    if (isOneSided(path, settings.alignment)) {
        if (!(width > 0))
            return GraphicsPath {};
        const BandLoops kept = settings.keptLoops();
        const GraphicsPath stroked = oneSidedStroke(path, width, kept, settings);
        const Path loops(stroked, FillRule::nonZero);
        if (loops.subpaths.size() != 2)
            return stroked;
        return exactBoundaryBand(path, loops.subpaths, kept);
    }
    const double half = width / 2;
    if (!(half > 0))
        return GraphicsPath {};
    return strokeOnKeptLoops(path, half, BandLoops::both, width, settings);
}

} // namespace OrvaneCore
