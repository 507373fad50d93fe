// The test that sends inside and outside strokes from the exact-boundary band to the clipping
// route: whether that band misbehaves at some weight.
#pragma once

#include "OrvaneCore/Stroke/AlignedStrokeOutlines.h"

#include <vector>

namespace OrvaneCore {

// Whether the exact-boundary band crosses itself at the widest member or strays to the wrong side
// of the subpath at any member.
bool alignedBandsNeedClipping(
    const std::vector<AlignedStrokeMember>& members, const AlignedStrokeSettings& settings);

} // namespace OrvaneCore
