/*
 * Resolves the path against the disk, falling back to textual tidying, which follows no links, on
 * error.
 */
#include "platform/ui/DocumentPath.h"

#include <system_error>

namespace platform {

std::filesystem::path DocumentPath::normalised(const std::filesystem::path& path)
{
    std::error_code code;
    auto absolute = std::filesystem::weakly_canonical(path, code);
    return code ? path.lexically_normal() : absolute;
}

} // namespace platform
