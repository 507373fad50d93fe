/*
 * Hashes a crossing by folding its four numbers into one running seed.
 */
#include "KQCanvasCore/Geometry/CurveCrossing.h"

#include "platform/graphics/HashCombine.h"

std::size_t std::hash<KQCanvasCore::CurveCrossing>::operator()(
    const KQCanvasCore::CurveCrossing& crossing) const noexcept
{
    std::size_t seed = 0;
    // The defaulted equality compares these same values; a new member would join it automatically,
    // but not this hash.
    platform::hashCombineDouble(seed, crossing.t1);
    platform::hashCombineDouble(seed, crossing.t2);
    platform::hashCombineDouble(seed, crossing.point.x);
    platform::hashCombineDouble(seed, crossing.point.y);
    return seed;
}
