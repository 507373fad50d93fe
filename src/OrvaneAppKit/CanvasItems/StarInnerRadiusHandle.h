// The grip on one inner vertex of a star, dragged to change how deep the star's notches go.
#pragma once

#include "KQCanvasCore/Layout/Handle.h"

#include <cstdint>

namespace OrvaneAppKit {

// The handle's identity: the inner vertex it sits on.
struct StarInnerVertex {
    std::int64_t index = 0;
    friend bool operator==(const StarInnerVertex&, const StarInnerVertex&) = default;
};

} // namespace OrvaneAppKit

template<> struct std::hash<OrvaneAppKit::StarInnerVertex> {
    std::size_t operator()(const OrvaneAppKit::StarInnerVertex& vertex) const noexcept
    {
        return std::hash<std::int64_t> {}(vertex.index);
    }
};

namespace OrvaneAppKit {

class StarInnerRadiusHandle final : public KQCanvasCore::Handle {
public:
    StarInnerRadiusHandle(std::int64_t vertex, platform::Point position)
        : vertex(vertex)
        , vertexPosition(position)
    {
    }

    KQCanvasCore::HandleID id() const override { return StarInnerVertex {vertex}; }
    platform::Point position() const override { return vertexPosition; }
    KQCanvasCore::HandleStyle style() const override { return KQCanvasCore::HandleStyle::hollowSquare; }
    KQCanvasCore::HandleVisibility visibility() const override
    {
        return KQCanvasCore::HandleVisibility::whenSelected;
    }
    bool isSelected() const override { return false; }

    std::int64_t vertex = 0;
    platform::Point vertexPosition;
};

} // namespace OrvaneAppKit
