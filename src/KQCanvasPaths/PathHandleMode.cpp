#include "KQCanvasPaths/PathHandleMode.h"

namespace KQCanvasPaths {

std::string_view rawValue(PathHandleMode mode)
{
    const std::string_view raw = platform::rawValue(mode);
    return raw.empty() ? "corner" : raw;
}

std::optional<PathHandleMode> pathHandleMode(std::string_view rawValue)
{
    return platform::fromRawValue<PathHandleMode>(rawValue);
}

} // namespace KQCanvasPaths
