// The band a shape's knockout clears around its ink, built at the three master weights: where the
// ink ends relative to the centreline, which side of each subpath the ink lies on, how far the moat
// reaches, the bands and parts it is made of and their union. The side of each subpath is decided
// once, on the regular centreline, so that every weight puts its moat on the same side and the
// weights' outlines keep one structure.
#pragma once

#include "KQCanvasCore/Geometry/FillRule.h"
#include "KQCanvasCore/Geometry/Path.h"
#include "KQCanvasCore/Geometry/Subpath.h"
#include "KQCanvasCore/Render/StrokeAlignment.h"
#include "OrvaneCore/Compile/ShapeProductKey.h"
#include "OrvaneCore/Fillet/SeatCache.h"
#include "OrvaneCore/Stroke/AlignedStrokeOutlines.h"
#include "OrvaneCore/Stroke/CurveFitPlan.h"
#include "OrvaneCore/Stroke/FixedSampleStroker.h"
#include "OrvaneCore/Stroke/PathDasher.h"
#include "OrvaneCore/Stroke/PerWeightPathUtilities.h"
#include "OrvaneCore/Values/PerWeight.h"
#include "OrvaneCore/Values/StrokeCap.h"
#include "OrvaneCore/Values/StrokeJoin.h"
#include "OrvaneCore/Values/StrokeStyle.h"
#include "OrvaneCore/Values/Weight.h"
#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/GraphicsPath.h"

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace OrvaneCore {

// Where the ink ends: at the centreline (a fill, or an inside stroke), a full stroke width beyond
// it (an outside stroke), or half a width on each side (a centred or dashed stroke).
enum class InkReach { outline, outsideBand, halfBand };

// Whether the ink lies just inside a subpath along all of it, none of it, or part of it.
enum class InkSide { outside, inside, mixed };

// None when nothing paints.
std::optional<InkReach> inkReach(bool fillPresent, const std::optional<StrokeStyle>& stroke);

// The distance from the centreline to the moat's outer edge at one weight.
double moatDistance(
    InkReach reach, const std::optional<StrokeStyle>& stroke, Weight weight, double knockoutWidth);

// One side per subpath of the regular centreline. Open subpaths and subpaths without segments or
// test points count as inside.
std::vector<InkSide> inkSides(const std::vector<KQCanvasCore::Subpath>& subpaths,
    KQCanvasCore::FillRule fillRule, std::optional<InkReach> reach, bool fillPresent,
    const FixedSampleStroker& stroker);

// The alignment that puts a one-sided band away from the ink: mixed subpaths are banded centred.
KQCanvasCore::StrokeAlignment strokeAlignment(InkSide side);

// The cap, join and miter limit of the moat's one-sided bands: round for a fill or an inside
// stroke; an outside stroke's own, with bevel joins rounded.
struct MoatLine {
    StrokeCap cap = StrokeCap::round;
    StrokeJoin join = StrokeJoin::round;
    double miterLimit = 10;

    friend bool operator==(const MoatLine&, const MoatLine&) = default;
};
MoatLine moatLine(InkReach reach, const std::optional<StrokeStyle>& stroke);

// What the moat pieces of every weight share, decided once per shape.
struct MoatPieceInputs {
    bool elideStraightRuns = false;
    std::optional<CurveFitPlan> plan;
    // Subpath index to its band at each weight that has the subpath.
    std::map<std::size_t, OutlinesByWeight> jointBands;
    std::vector<InkSide> inkSides;
    // Subpaths outlined by the centred part instead of by pieces.
    std::set<std::size_t> centred;
    std::optional<DashReference> dashReference;
    // Per subpath of Regular's centreline, whether it winds clockwise: the order of its band's
    // two loops at every weight.
    std::vector<bool> loopOrders;
    // The band of an undashed centred stroke, made for the three weights together.
    std::optional<OutlinesByWeight> centredBand;
    // Per subpath index, the one-sided bands the joint attempt already stroked.
    std::map<std::size_t, std::shared_ptr<AlignedBandStrokes>> bandStrokes;

    friend bool operator==(const MoatPieceInputs&, const MoatPieceInputs&) = default;
};

// Bands made once for all weights of each closed subpath whose ink lies wholly on one side and
// whose exact-boundary band misbehaves at some weight; empty for a centred or dashed stroke and
// when nothing paints. Walks the subpaths of the weight with the largest moat distance. With
// `strokes`, leaves there the one-sided bands it stroked per subpath, for the pieces to reuse.
std::map<std::size_t, OutlinesByWeight> jointMoatBands(std::optional<InkReach> reach,
    const PerWeight<KQCanvasCore::Path>& centrelines, const std::optional<StrokeStyle>& stroke,
    bool elideStraightRuns, const std::optional<CurveFitPlan>& plan, const std::vector<InkSide>& inkSides,
    const PerWeight<double>& knockoutWidths, const FixedSampleStroker& stroker,
    std::map<std::size_t, std::shared_ptr<AlignedBandStrokes>>* strokes = nullptr);

// The clipped bands of the members (the weights of one subpath, lightest first) brought to one
// structure, as correspondingOutlines of alignedSubpathStrokeOutlines gives them; none when a
// member cannot be clipped or the bands cannot correspond. Clips the members between the
// narrowest and the widest only when those two could still correspond.
std::optional<std::vector<platform::GraphicsPath>> correspondingClippedBands(
    const std::vector<AlignedStrokeMember>& members, const AlignedStrokeSettings& settings);

// The moat pieces of one weight: the whole centred band for a centred or dashed stroke; else one
// band per subpath, one-sided away from the ink where the ink lies on one side, full otherwise.
std::vector<platform::GraphicsPath> moatPieces(Weight weight, std::optional<InkReach> reach,
    const KQCanvasCore::Path& centreline, const std::optional<StrokeStyle>& stroke, double knockoutWidth,
    const MoatPieceInputs& shared, const FixedSampleStroker& stroker);

struct MoatOutline {
    // All three weights, empty paths when nothing paints.
    OutlinesByWeight paths;
    std::vector<std::string> warnings;

    friend bool operator==(const MoatOutline&, const MoatOutline&) = default;
};

// The moat of the shape the key describes, around its placed centrelines. `transforms` place the
// key's geometry (for the fillet wedges); the seat cache, when given, is this shape's own.
MoatOutline buildMoat(const ShapeProductKey& key, const PerWeight<KQCanvasCore::Path>& centrelines,
    const FixedSampleStroker& stroker, const PerWeight<platform::AffineTransform>& transforms,
    InnerCornerFillets::SeatCache* seats);

} // namespace OrvaneCore
