// A dotted guide line that snap feedback draws from one canvas point to another.
#pragma once

#include "platform/graphics/Point.h"

#include <functional>

namespace KQCanvasCore {

struct ConstructionLine {
    platform::Point start;
    platform::Point end;

    friend bool operator==(const ConstructionLine&, const ConstructionLine&) = default;
};

} // namespace KQCanvasCore

template<> struct std::hash<KQCanvasCore::ConstructionLine> {
    std::size_t operator()(const KQCanvasCore::ConstructionLine& line) const noexcept
    {
        const std::hash<platform::Point> hashPoint;
        return hashPoint(line.start) * 31 + hashPoint(line.end);
    }
};
