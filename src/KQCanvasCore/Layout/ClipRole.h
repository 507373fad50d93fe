// Which slot of a clipping container something belongs to.
#pragma once

#include "platform/foundation/RawIntegerEnum.h"

#include <optional>

namespace KQCanvasCore {

enum class ClipRole { mask = 0, content = 1 };

inline std::optional<ClipRole> clipRoleFromRawValue(int rawValue)
{
    return platform::fromRawInteger(rawValue, ClipRole::content);
}

} // namespace KQCanvasCore
