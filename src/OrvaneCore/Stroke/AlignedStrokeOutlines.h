// Inside and outside strokes of one closed subpath: a band one stroke width wide on one side of the
// subpath whose edge along it is the subpath itself. Three routes: the exact-boundary band (the
// default), a test telling when that band misbehaves at some weight, and a clipping route that
// cuts a band two widths wide with the filled subpath. Also the last step of the aligned route,
// which brings the weights' outlines to one structure.
#pragma once

#include "KQCanvasCore/Geometry/Path.h"
#include "KQCanvasCore/Render/StrokeAlignment.h"
#include "OrvaneCore/Stroke/CurveFitPlan.h"
#include "OrvaneCore/Stroke/FixedSampleStroker.h"
#include "OrvaneCore/Stroke/PerWeightPathUtilities.h"
#include "OrvaneCore/Values/StrokeCap.h"
#include "OrvaneCore/Values/StrokeJoin.h"
#include "platform/graphics/GraphicsPath.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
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

// The members' bands cut with their filled subpaths, each kept with the exact-boundary band whose
// area it must not exceed by much. Resolving an exact band's boundary costs about as much as a
// clip, so checking the areas is a step of its own, which the caller takes only for clipped bands
// it has not already turned down.
class AlignedBandClips {
public:
    // The clip of every member, in member order; empty for no members; none when one member cannot
    // be clipped (see the routes' documentation in the source). The members are clipped side by
    // side under a concurrent loop scope.
    static std::optional<AlignedBandClips> of(
        const std::vector<AlignedStrokeMember>& members, const AlignedStrokeSettings& settings);

    // One member's band cut with its filled subpath, and the exact-boundary band its area is
    // checked against.
    struct Clip {
        KQCanvasCore::Path clipped;
        KQCanvasCore::Path band;
    };

    const std::vector<platform::GraphicsPath>& outlines() const { return m_outlines; }

    // These clips followed by the other's.
    void append(AlignedBandClips&& other);

    // Whether every clip kept no more than a little over its exact band's area; checked side by
    // side under a concurrent loop scope.
    bool matchExactBands() const;

private:
    std::vector<Clip> m_clips;
    std::vector<platform::GraphicsPath> m_outlines;
};

// The proofs below about one member's clip to the inside of its subpath, made on one object so
// that what they all measure of the subpath (its distances, its winding, whether it is simple) is
// measured once.
class AlignedBandInside {
public:
    AlignedBandInside(const AlignedStrokeMember& member, const AlignedStrokeSettings& settings);
    ~AlignedBandInside();
    AlignedBandInside(AlignedBandInside&&) noexcept;
    AlignedBandInside& operator=(AlignedBandInside&&) noexcept;

    // Whether the member's band, clipped to the inside of its subpath (one that neither crosses
    // nor runs along itself), shows to leave some of it open: a point inside lies farther from the
    // subpath than the band reaches, with room for how far the stroker's fits may stray. The clip
    // is then a ring of at least two pieces. False for bands clipped to the outside.
    bool clipLeavesInsideOpen();

    // The same, looking only at the middle of the inside (its centroid and the middle of its box):
    // far cheaper where the inside's farthest point lies elsewhere and no band leaves it open.
    bool clipLeavesMiddleOpen();

    // Whether the member's band as the stroker makes it leaves open, and clear of its edges by the
    // same room, a point inside that clipLeavesInsideOpen finds: the clip then keeps a hole there
    // for sure. Where an offset loop inside is small, the stroker's fit may close it altogether, so
    // a refusal taken without clipping asks this of the band it would otherwise clip.
    bool strokedBandLeavesInsideOpen();

    // Whether the member's band, clipped to the inside of its subpath (again one that neither
    // crosses nor runs along itself), shows to cover all of it: every point inside lies nearer the
    // subpath than the band reaches, with the same room. The clip is then the inside itself, one
    // piece. False for bands clipped to the outside.
    bool clipCoversInsideWhole();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// The clipped band of every member, in member order, as AlignedBandClips gives them once their
// areas have been checked; none when one member fails or when `refuses` is given and returns true
// for the clipped bands, which it sees before the area checks run.
std::optional<std::vector<platform::GraphicsPath>> alignedSubpathStrokeOutlines(
    const std::vector<AlignedStrokeMember>& members, const AlignedStrokeSettings& settings,
    const std::function<bool(const std::vector<platform::GraphicsPath>&)>& refuses = {});

// Whether the exact-boundary band crosses itself at the widest member or strays to the wrong side
// of the subpath at any member.
bool alignedBandsNeedClipping(
    const std::vector<AlignedStrokeMember>& members, const AlignedStrokeSettings& settings);

// The outlines unchanged when fewer than two weights are present or all have the same segment
// counts per subpath; else aligned to one structure; else Regular's outline (or the first present
// one) at every weight, with a warning naming the stroke.
OutlinesByWeight unifyStrokeOutlineStructure(
    const OutlinesByWeight& outlines, const std::string& name, std::vector<std::string>& warnings);

// Whether the subpath of the largest coarse area winds clockwise (y up); false for an empty path.
bool largestLoopHasNegativeArea(const platform::GraphicsPath& outline);

// The face rule of the aligned union: some of the first `strokeMembers` operands cover the point,
// and the centreline operand that follows them covers it exactly when `insideFlag` is set.
bool keepsAlignedFace(const std::vector<bool>& flags, std::size_t strokeMembers, bool insideFlag);

// The segments in reverse order, each reversed.
KQCanvasCore::Subpath reversedSubpath(const std::vector<KQCanvasCore::CubicSegment>& segments, bool isClosed);

// Twice the signed area of every subpath flattened into 8 pieces a segment, summed; only compared.
double flattenedShoelaceSum(const KQCanvasCore::Path& path);

} // namespace OrvaneCore
