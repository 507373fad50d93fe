#include "OrvaneCore/Stroke/AlignedBandClips.h"

#include "KQCanvasCore/Geometry/BooleanOperandPreparation.h"
#include "KQCanvasCore/Geometry/GeometryTolerance.h"
#include "OrvaneCore/Geometry/ShapeGeometry.h"
#include "OrvaneCore/Stroke/ClippedBandArea.h"
#include "OrvaneCore/Stroke/LoopOrientation.h"
#include "OrvaneCore/Stroke/StrokedBandNoise.h"
#include "platform/foundation/ConcurrentLoop.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <iterator>

namespace OrvaneCore {

using KQCanvasCore::FillRule;
using KQCanvasCore::Path;
using KQCanvasCore::Subpath;
using platform::GraphicsPath;
using BandLoops = FixedSampleStroker::BandLoops;

// The band two widths wide that a member's clip cuts with its filled subpath. The stroker fits its
// offsets far more loosely than the weld distance, so the pieces it makes within a fraction of its
// tolerance of where they start are noise; left in, they lie along their neighbours and the clip
// spends most of its time searching crossings among them.
Path centredBandToClip(const AlignedStrokeMember& member, const AlignedStrokeSettings& settings)
{
    const double w = member.width;
    return withoutFlatLoops(
        withoutSpecks(
            Path(strokeOnKeptLoops(member.path, w, BandLoops::both, w, settings), FillRule::nonZero),
            strokerSpeckReach),
        KQCanvasCore::GeometryTolerance::weld);
}

namespace {

// The centred band as the clip to the kept side needs it. Outside the subpath the band covers what
// lies within its width of it, which its outer loop alone bounds: the inner loop bounds the band's
// hole inside the subpath, which the subtraction takes away whatever it is. Inside, the outer loop
// only closes the band from without, and a rectangle around everything, whose sides cross nothing,
// closes it as well. Where the band is wider than the shape it runs inside, the loop that is dropped
// collapses into a tangle of small pieces, and resolving those against each other was most of the
// clip's time. The band as it is when its loops cannot be told apart by their areas.
Path keptSideOfCentredBand(Path centred, const Path& filled, BandLoops kept)
{
    if (centred.subpaths.size() != 2)
        return centred;
    const double filledArea = KQCanvasCore::PathBoolean::signedArea(filled.subpaths.front().segments);
    const std::array<double, 2> areas {KQCanvasCore::PathBoolean::signedArea(centred.subpaths[0].segments),
        KQCanvasCore::PathBoolean::signedArea(centred.subpaths[1].segments)};
    // The outer loop runs the way the subpath does and encloses the inner one.
    const auto isOuter = [&](std::size_t k) {
        return (areas[k] > 0) == (filledArea > 0) && std::abs(areas[k]) > std::abs(areas[1 - k]);
    };
    if (!(filledArea != 0) || isOuter(0) == isOuter(1))
        return centred;
    const std::size_t outer = isOuter(0) ? 0 : 1;
    if (kept == BandLoops::outer)
        return Path({std::move(centred.subpaths[outer])}, FillRule::nonZero);
    const platform::Rect box
        = centred.subpaths[outer].bounds().unionWith(filled.subpaths.front().bounds()).insetBy(-1, -1);
    Subpath around = rectangleSubpath(box);
    if (filledArea < 0)
        around = reversedSubpath(around.segments, true);
    return Path({std::move(around), std::move(centred.subpaths[1 - outer])}, FillRule::nonZero);
}

using MemberClip = AlignedBandClips::Clip;

std::optional<MemberClip> clippedMemberBand(
    const AlignedStrokeMember& member, const AlignedStrokeSettings& settings)
{
    const double w = member.width;
    if (!isOneSided(member.path, settings.alignment) || !(w > 0))
        return std::nullopt;
    const BandLoops kept = settings.keptLoops();
    const Path oneSided(oneSidedStroke(member.path, w, kept, settings), FillRule::nonZero);
    if (oneSided.subpaths.size() != 2)
        return std::nullopt;
    MemberClip clip;
    clip.band = Path(exactBoundaryBand(member.path, oneSided.subpaths, kept), FillRule::nonZero);
    const Path filled({Subpath {member.path.subpaths.front().segments, true}}, FillRule::nonZero);
    const Path centred = keptSideOfCentredBand(centredBandToClip(member, settings), filled, kept);
    Path::BooleanNotes notes;
    clip.clipped
        = kept == BandLoops::inner ? centred.intersection(filled, notes) : centred.subtracting(filled, notes);
    if (std::ranges::find(notes, Path::BooleanNote::openContourClosed) != notes.end())
        return std::nullopt;
    return clip;
}

} // namespace

std::optional<AlignedBandClips> AlignedBandClips::of(
    const std::vector<AlignedStrokeMember>& members, const AlignedStrokeSettings& settings)
{
    std::vector<std::optional<MemberClip>> made(members.size());
    platform::ConcurrentLoop::forEach(members.size(), [&](std::size_t index) {
        // Run in order, the loop skips the members after a failed one.
        if (platform::ConcurrentLoop::currentPriority() || index == 0 || made[index - 1])
            made[index] = clippedMemberBand(members[index], settings);
    });
    AlignedBandClips clips;
    for (std::optional<MemberClip>& clip : made) {
        if (!clip)
            return std::nullopt;
        clips.m_outlines.push_back(clip->clipped.graphicsPath());
        clips.m_clips.push_back(std::move(*clip));
    }
    return clips;
}

void AlignedBandClips::append(AlignedBandClips&& other)
{
    std::ranges::move(other.m_clips, std::back_inserter(m_clips));
    std::ranges::move(other.m_outlines, std::back_inserter(m_outlines));
}

bool AlignedBandClips::matchExactBands() const
{
    std::vector<char> matches(m_clips.size(), 0);
    platform::ConcurrentLoop::forEach(m_clips.size(), [&](std::size_t index) {
        if (platform::ConcurrentLoop::currentPriority() || index == 0 || matches[index - 1])
            matches[index] = clipMatchesBand(m_clips[index].clipped, m_clips[index].band) ? 1 : 0;
    });
    return std::ranges::find(matches, 0) == matches.end();
}

std::optional<std::vector<GraphicsPath>> alignedSubpathStrokeOutlines(
    const std::vector<AlignedStrokeMember>& members, const AlignedStrokeSettings& settings,
    const std::function<bool(const std::vector<GraphicsPath>&)>& refuses)
{
    // Either a refusal or a failed area check gives none, so the area checks wait until the clips
    // have been shown to the caller: bands it refuses never have their exact boundary resolved.
    const auto clips = AlignedBandClips::of(members, settings);
    if (!clips || (refuses && refuses(clips->outlines())) || !clips->matchExactBands())
        return std::nullopt;
    return clips->outlines();
}

} // namespace OrvaneCore
