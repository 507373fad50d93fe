// A 64-bit digest of drawing input, strong enough that two inputs with equal digests may be
// taken to draw the same pixels: every value goes through a full avalanche mix, so that neither
// the order of values nor values that differ in a few bits alone leave the digest unchanged.
#pragma once

#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/GraphicsPath.h"
#include "platform/graphics/Rect.h"

#include <bit>
#include <cstdint>

namespace KQCanvasRenderer {

struct FrameDigest {
    std::uint64_t value = 0x243f6a8885a308d3;

    void add(std::uint64_t input)
    {
        // The finaliser of MurmurHash3, applied to the running value and the input together.
        std::uint64_t h = value ^ (input + 0x9e3779b97f4a7c15 + (value << 6) + (value >> 2));
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccd;
        h ^= h >> 33;
        h *= 0xc4ceb93fe53ce1b3;
        h ^= h >> 33;
        value = h;
    }
    // By bit pattern, with both zeros alike (they draw alike).
    void add(double input) { add(std::bit_cast<std::uint64_t>(input == 0 ? 0.0 : input)); }
    void add(const platform::Point& point)
    {
        add(point.x);
        add(point.y);
    }
    void add(const platform::Rect& rect)
    {
        add(rect.isNull() ? std::uint64_t {1} : std::uint64_t {2});
        if (rect.isNull())
            return;
        add(rect.origin);
        add(rect.size.width);
        add(rect.size.height);
    }
    void add(const platform::AffineTransform& t)
    {
        for (double v : {t.a, t.b, t.c, t.d, t.tx, t.ty})
            add(v);
    }
    void add(const platform::Color& colour)
    {
        add(static_cast<std::uint64_t>(colour.space().kind()));
        add(static_cast<std::uint64_t>(colour.components().size()));
        for (double component : colour.components())
            add(component);
    }
    void add(const platform::GraphicsPath& path)
    {
        const auto elements = path.elements();
        add(static_cast<std::uint64_t>(elements.size()));
        for (const platform::PathElement& element : elements) {
            add(static_cast<std::uint64_t>(element.type));
            for (const platform::Point& point : element.usedPoints())
                add(point);
        }
    }
};

} // namespace KQCanvasRenderer
