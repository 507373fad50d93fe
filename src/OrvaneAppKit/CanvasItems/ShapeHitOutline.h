// What a shape item's hit test keeps of the outline it draws with (in the frame's own space, so a
// move keeps it): the outline's box and the band a stroke is hit in, made once per width. A point
// outside the box widened by the band misses without any band being built.
#pragma once

#include "platform/graphics/GraphicsPath.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Rect.h"

#include <optional>

namespace OrvaneAppKit {

class ShapeHitOutline {
public:
    // Takes the item's present outline; the box and band stay while it is the one last taken.
    void refresh(const platform::GraphicsPath& outline);

    const platform::GraphicsPath& outline() const { return *m_outline; }
    // False when the point, in the outline's space, lies farther than `reach` outside the box of
    // the outline's points: no fill, stroke band of half-width `reach` or outline hit can hold it.
    bool mayHit(platform::Point point, double reach) const;
    // The outline stroked `width` wide with round caps and joins; none when stroking fails.
    const std::optional<platform::GraphicsPath>& band(double width);

private:
    std::optional<platform::GraphicsPath> m_outline;
    platform::Rect m_box = platform::Rect::null();
    std::optional<double> m_bandWidth;
    std::optional<platform::GraphicsPath> m_band;
};

} // namespace OrvaneAppKit
