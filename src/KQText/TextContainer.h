// The region text is laid out in: its size, how many lines it holds and what happens to text
// that does not fit a line. Lines start at x = 0 (no line fragment padding).
#pragma once

#include "platform/graphics/Size.h"

#include <limits>

namespace KQText {

enum class LineBreakMode {
    // Lines wrap at the word boundary before the text would overflow the width.
    wordWrapping,
    // Lines never wrap; what overflows the width is clipped when drawn.
    clipping,
};

enum class LineLimit {
    unlimited,
    // The whole text is set as one line; the container holds no second line.
    oneLine,
};

struct TextContainer {
    static constexpr double largestSize = std::numeric_limits<double>::max();

    platform::Size size {largestSize, largestSize};
    LineLimit lineLimit = LineLimit::unlimited;
    LineBreakMode lineBreakMode = LineBreakMode::wordWrapping;

    friend bool operator==(const TextContainer&, const TextContainer&) = default;
};

} // namespace KQText

template<> struct std::hash<KQText::TextContainer> {
    std::size_t operator()(const KQText::TextContainer& container) const noexcept
    {
        std::size_t seed = std::hash<platform::Size> {}(container.size);
        platform::hashCombine(seed, static_cast<std::size_t>(container.lineLimit));
        platform::hashCombine(seed, static_cast<std::size_t>(container.lineBreakMode));
        return seed;
    }
};
