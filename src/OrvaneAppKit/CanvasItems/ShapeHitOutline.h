// The outline a shape item is hit-tested against, kept with its origin at the frame's origin so
// that a move of the frame keeps it, with the band a stroke is hit in, made once per width. A
// point outside the outline's box widened by the band misses without any path being built.
#pragma once

#include "platform/graphics/GraphicsPath.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Rect.h"
#include "platform/graphics/Size.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace OrvaneAppKit {

class ShapeHitOutline {
public:
    // What the outline depends on: the item's geometry revision and its frame's size.
    struct Key {
        std::uint64_t geometryRevision = 0;
        platform::Size frameSize;

        friend bool operator==(const Key&, const Key&) = default;
    };

    // Makes the outline with `make` unless the key is the one it was last made for.
    void refresh(const Key& key, const std::function<platform::GraphicsPath()>& make);

    const platform::GraphicsPath& outline() const { return m_outline; }
    // False when the point, in the outline's space, lies farther than `reach` outside the box of
    // the outline's points: no fill, stroke band of half-width `reach` or outline hit can hold it.
    bool mayHit(platform::Point point, double reach) const;
    // The outline stroked `width` wide with round caps and joins; none when stroking fails.
    const std::optional<platform::GraphicsPath>& band(double width);

private:
    std::optional<Key> m_key;
    platform::GraphicsPath m_outline;
    platform::Rect m_box = platform::Rect::null();
    std::optional<double> m_bandWidth;
    std::optional<platform::GraphicsPath> m_band;
};

} // namespace OrvaneAppKit
