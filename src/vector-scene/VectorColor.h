// A colour of the vector scene: four sRGB channels, nominally 0 to 1, with the reader of the SVG
// and CSS colour syntax ("#rgb", "rgb(...)", "rgba(...)", "hsl(...)", "hsla(...)", named colours,
// "transparent").
#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/HashCombine.h"

#include <optional>
#include <string_view>

namespace KQVectorScene {

struct VectorColor {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    // Absent when the text is not a colour this reader understands (hsl() is not; every CSS
    // colour keyword is).
    static std::optional<VectorColor> parse(std::string_view text);

    // The sRGB colour for drawing, with the channels exactly as stored.
    platform::Color platformColor() const { return platform::Color::sRGB(red, green, blue, alpha); }

    friend bool operator==(const VectorColor&, const VectorColor&) = default;
};

} // namespace KQVectorScene

template<> struct std::hash<KQVectorScene::VectorColor> {
    std::size_t operator()(const KQVectorScene::VectorColor& color) const noexcept
    {
        std::size_t seed = 0;
        for (double channel : {color.red, color.green, color.blue, color.alpha})
            platform::hashCombineDouble(seed, channel);
        return seed;
    }
};
