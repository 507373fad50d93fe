// How faithfully an item converts to a plain path, ordered from lossless to impossible.
#pragma once

#include "platform/foundation/RawIntegerEnum.h"

#include <optional>

namespace KQCanvasCore {

enum class PathConversion { free = 0, semanticLoss = 1, lossy = 2, unsupported = 3 };

inline std::optional<PathConversion> pathConversionFromRawValue(int rawValue)
{
    return platform::fromRawInteger(rawValue, PathConversion::unsupported);
}

} // namespace KQCanvasCore
