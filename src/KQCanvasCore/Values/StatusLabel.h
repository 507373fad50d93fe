// A short text shown beside a canvas point during an interaction, offset in screen points.
#pragma once

#include "platform/graphics/Point.h"
#include "platform/graphics/Size.h"

#include <string>

namespace KQCanvasCore {

struct StatusLabel {
    std::string text;
    platform::Point anchor;
    platform::Size screenOffset;

    friend bool operator==(const StatusLabel&, const StatusLabel&) = default;
};

} // namespace KQCanvasCore

template<> struct std::hash<KQCanvasCore::StatusLabel> {
    std::size_t operator()(const KQCanvasCore::StatusLabel& label) const noexcept
    {
        std::size_t seed = std::hash<std::string> {}(label.text);
        seed ^= std::hash<platform::Point> {}(label.anchor) + 0x9e3779b97f4a7c15ULL + (seed << 6);
        seed ^= std::hash<platform::Size> {}(label.screenOffset) + 0x9e3779b97f4a7c15ULL + (seed << 6);
        return seed;
    }
};
