// How the two control handles of a path node are coupled while the node is edited. Stored by its
// raw value in the path's JSON.
#pragma once

#include "platform/foundation/RawValueEnum.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace KQCanvasPaths {

enum class PathHandleMode {
    // The two handles are independent.
    corner,
    // Moving one handle turns the other to point the opposite way; it keeps its own length.
    smooth,
    // Moving one handle sets the other to its mirror image through the anchor.
    symmetric,
};

std::string_view rawValue(PathHandleMode mode);
std::optional<PathHandleMode> pathHandleMode(std::string_view rawValue);

} // namespace KQCanvasPaths

template<> struct platform::RawValueCases<KQCanvasPaths::PathHandleMode> {
    static constexpr std::string_view typeName = "PathHandleMode";
    static constexpr std::array cases {
        std::pair {KQCanvasPaths::PathHandleMode::corner, std::string_view("corner")},
        std::pair {KQCanvasPaths::PathHandleMode::smooth, std::string_view("smooth")},
        std::pair {KQCanvasPaths::PathHandleMode::symmetric, std::string_view("symmetric")},
    };
};

template<>
struct platform::Coding<KQCanvasPaths::PathHandleMode>
    : platform::RawValueEnumCoding<KQCanvasPaths::PathHandleMode> {
};
