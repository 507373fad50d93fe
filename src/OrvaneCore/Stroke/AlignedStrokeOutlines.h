// Inside and outside strokes of one closed subpath: a band one stroke width wide on one side of the
// subpath whose edge along it is the subpath itself. The settings every aligned route strokes
// under, the one-sided bands they stroke, and the default route, the exact-boundary band.
#pragma once

#include "KQCanvasCore/Geometry/Path.h"
#include "KQCanvasCore/Render/StrokeAlignment.h"
#include "OrvaneCore/Stroke/CurveFitPlan.h"
#include "OrvaneCore/Stroke/FixedSampleStroker.h"
#include "OrvaneCore/Values/StrokeCap.h"
#include "OrvaneCore/Values/StrokeJoin.h"
#include "platform/graphics/GraphicsPath.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace OrvaneCore {

using KQCanvasCore::StrokeAlignment;

// The one-sided bands already stroked under one subpath's settings, so that the clipping test, the
// clipping route and the exact-boundary band stroke each weight's copy once. It belongs to the
// settings it was made for: a copy whose fields change must not keep it. The weights' members may be
// stroked on several threads at once; a band is made with the lock released.
class AlignedBandStrokes {
public:
    // The band of `path` at `width` keeping `kept`, made by `make` the first time it is asked for.
    platform::GraphicsPath stroked(const KQCanvasCore::Path& path, double width,
        FixedSampleStroker::BandLoops kept, const std::function<platform::GraphicsPath()>& make);

private:
    struct Entry {
        KQCanvasCore::Path path;
        double width = 0;
        FixedSampleStroker::BandLoops kept = FixedSampleStroker::BandLoops::both;
        platform::GraphicsPath outline;
    };
    std::mutex m_mutex;
    std::vector<Entry> m_entries;
};

// Everything the aligned routes hand to the stroker unchanged, and which side they keep.
struct AlignedStrokeSettings {
    StrokeAlignment alignment = StrokeAlignment::center;
    // Whether the filled region lies on the subpath's inner side; false for a hole, where inside
    // and outside trade places.
    bool ink = true;
    StrokeCap cap = StrokeCap::butt;
    StrokeJoin join = StrokeJoin::miter;
    double miterLimit = 4;
    bool elideStraightRuns = false;
    std::optional<double> concaveTrimWidth;
    // The curve-fit plan of this one subpath.
    std::optional<CurveFitPlan> plan;
    FixedSampleStroker stroker;
    // The order of the subpath's two loops, decided once for every weight; the subpath's own
    // winding decides when absent.
    std::optional<bool> windsClockwise;
    // Bands stroked under these settings before; each route strokes anew when absent.
    std::shared_ptr<AlignedBandStrokes> strokes;

    // The loops kept: inner for an inside stroke on ink or an outside stroke on a hole.
    FixedSampleStroker::BandLoops keptLoops() const;
};

// One weight's copy of the subpath (with that weight's fill rule) and its full stroke width.
struct AlignedStrokeMember {
    KQCanvasCore::Path path;
    double width = 0;
};

// The exact-boundary band of the path's first subpath; a plain centred stroke of all subpaths at
// half the width for center alignment or an open first subpath; empty for a width that is not
// positive. Never fails: a band without exactly two loops is returned as stroked.
platform::GraphicsPath alignedStrokeOutline(
    const KQCanvasCore::Path& path, double width, const AlignedStrokeSettings& settings);

// The steps the aligned routes share.

// Whether the path's stroke keeps one side: its first subpath is closed and the alignment is not
// center.
bool isOneSided(const KQCanvasCore::Path& path, StrokeAlignment alignment);

// Strokes every subpath of the path at offset `distance` into one new path, keeping the given
// loops of closed subpaths. The trim ratio depends on the full width only.
platform::GraphicsPath strokeOnKeptLoops(const KQCanvasCore::Path& path, double distance,
    FixedSampleStroker::BandLoops kept, double width, const AlignedStrokeSettings& settings);

// The band at offset `width` keeping `kept`, the settings' remembered one when they remember it.
platform::GraphicsPath oneSidedStroke(const KQCanvasCore::Path& path, double width,
    FixedSampleStroker::BandLoops kept, const AlignedStrokeSettings& settings);

// The band between the subpath and the far loop: the input and the inner loop, or the outer loop
// and the first subpath reversed.
platform::GraphicsPath exactBoundaryBand(const KQCanvasCore::Path& input,
    const std::vector<KQCanvasCore::Subpath>& loops, FixedSampleStroker::BandLoops kept);

} // namespace OrvaneCore
