#include "OrvaneCore/Stroke/AlignedBandsNeedClipping.h"

#include "OrvaneCore/Stroke/OffsetLoopCrossing.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace OrvaneCore {

using KQCanvasCore::FillRule;
using KQCanvasCore::Path;
using KQCanvasCore::Subpath;
using BandLoops = FixedSampleStroker::BandLoops;

namespace {

// The loop on the kept side of a one-sided band read back as two loops.
const Subpath& farLoop(const std::vector<Subpath>& loops, BandLoops kept)
{
    return kept == BandLoops::inner ? loops[1] : loops[0];
}

} // namespace

bool alignedBandsNeedClipping(
    const std::vector<AlignedStrokeMember>& members, const AlignedStrokeSettings& settings)
{
    if (members.empty())
        return false;
    std::size_t widest = 0;
    for (std::size_t i = 1; i < members.size(); ++i) {
        if (members[i].width > members[widest].width)
            widest = i;
    }
    const BandLoops kept = settings.keptLoops();
    const auto loopsOf = [&](const AlignedStrokeMember& member) -> std::optional<std::vector<Subpath>> {
        const Path& path = member.path;
        if (!isOneSided(path, settings.alignment) || path.subpaths.front().segments.empty()
            || !(member.width > 0.01))
            return std::nullopt;
        Path loops(oneSidedStroke(path, member.width, kept, settings), FillRule::nonZero);
        if (loops.subpaths.size() != 2)
            return std::nullopt;
        return std::move(loops.subpaths);
    };
    const auto strays = [&](const AlignedStrokeMember& member, const std::vector<Subpath>& loops) {
        return loopStraysFromSide(farLoop(loops, kept).segments, member.path.subpaths.front().segments, true,
            kept == BandLoops::inner, std::max(0.01 * member.width, 0.02));
    };
    if (const auto loops = loopsOf(members[widest])) {
        if (loopSelfCrosses(farLoop(*loops, kept).segments, 2 * members[widest].width))
            return true;
        if (strays(members[widest], *loops))
            return true;
    }
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (i == widest)
            continue;
        if (const auto loops = loopsOf(members[i]); loops && strays(members[i], *loops))
            return true;
    }
    return false;
}

} // namespace OrvaneCore
