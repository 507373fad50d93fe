// Fills of imported SVG (gradients, their stops, colour keywords and style attributes), drawn and
// checked pixel by pixel against values worked out by hand. View boxes map 1:1 onto the pixels.
#include "ImportRendering.h"

#include <gtest/gtest.h>

using namespace KQCanvasSVGTest;

namespace {

// A rectangle filling the view box with the paint url(#g), given the definitions.
ImportRendering filledWith(std::string_view defs, int width, int height)
{
    const std::string size = "width='" + std::to_string(width) + "' height='" + std::to_string(height) + "'";
    return importRendering(
        "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
        "viewBox='0 0 "
            + std::to_string(width) + " " + std::to_string(height) + "'><defs>" + std::string(defs)
            + "</defs><rect " + size + " fill='url(#g)'/></svg>",
        width, height);
}

constexpr std::string_view redToBlue
    = "<stop offset='0' stop-color='red'/><stop offset='1' stop-color='blue'/>";

// Red to blue at t along the gradient, as 8-bit channels.
platform::PixelRGBA8 between(double t)
{
    const auto channel = [](double value) { return static_cast<std::uint8_t>(std::lround(value * 255)); };
    return {channel(1 - t), 0, channel(t), 255};
}

} // namespace

TEST(SVGImportPaints, UserSpaceGradientsTakeTheirDefaultsAndPercentagesFromTheViewport)
{
    // A 160-unit rectangle: without coordinates the gradient runs over the whole viewport width.
    auto whole = filledWith("<linearGradient id='g' gradientUnits='userSpaceOnUse'>" + std::string(redToBlue)
            + "</linearGradient>",
        160, 10);
    EXPECT_TRUE(near(whole.at(0, 5), between(0.5 / 160), 2));
    EXPECT_TRUE(near(whole.at(79, 5), between(79.5 / 160), 2));
    EXPECT_TRUE(near(whole.at(159, 5), between(159.5 / 160), 2));

    // 25% to 75% of 160 is 40 to 120.
    auto part = filledWith("<linearGradient id='g' gradientUnits='userSpaceOnUse' x1='25%' x2='75%'>"
            + std::string(redToBlue) + "</linearGradient>",
        160, 10);
    EXPECT_EQ(part.at(20, 5), red);
    EXPECT_TRUE(near(part.at(79, 5), between(39.5 / 80), 2));
    EXPECT_EQ(part.at(140, 5), blue);

    // In a bounding box the same percentages are fractions of the box.
    auto box = filledWith(
        "<linearGradient id='g' x1='25%' x2='75%'>" + std::string(redToBlue) + "</linearGradient>", 160, 10);
    EXPECT_TRUE(near(box.at(79, 5), between(39.5 / 80), 2));

    // A radial one is centred in a 100 by 100 viewport with a radius of 50.
    auto radial = filledWith("<radialGradient id='g' gradientUnits='userSpaceOnUse'>" + std::string(redToBlue)
            + "</radialGradient>",
        100, 100);
    EXPECT_TRUE(near(radial.at(50, 50), between(std::hypot(0.5, 0.5) / 50), 2));
    EXPECT_TRUE(near(radial.at(50, 10), between(std::hypot(0.5, 39.5) / 50), 2));
    EXPECT_EQ(radial.at(0, 0), blue);
}

TEST(SVGImportPaints, CollapsedGradientsFillWithTheirLastStop)
{
    struct Case {
        std::string_view gradient;
        platform::PixelRGBA8 fill;
    };
    const std::string stops(redToBlue);
    const Case cases[] = {
        {"<radialGradient id='g' r='0'>", blue},
        {"<radialGradient id='g' r='-1'>", blue},
        {"<radialGradient id='g' gradientUnits='userSpaceOnUse' r='0%'>", blue},
        // A transform that collapses the gradient leaves nothing to paint with.
        {"<linearGradient id='g' gradientTransform='scale(0)'>", transparent},
        {"<radialGradient id='g' gradientTransform='matrix(1 2 2 4 0 0)'>", transparent},
    };
    for (const auto& c : cases) {
        bool radial = c.gradient.starts_with("<radial");
        auto drawn = filledWith(
            std::string(c.gradient) + stops + (radial ? "</radialGradient>" : "</linearGradient>"), 10, 10);
        EXPECT_EQ(drawn.at(1, 5), c.fill) << c.gradient;
        EXPECT_EQ(drawn.at(8, 5), c.fill) << c.gradient;
    }
    // In bounding-box units the shape is filled where it stands, not moved by its box: a shape
    // away from the origin, or smaller than the view, still shows the colour.
    for (const char* gradient : {"<radialGradient id='g' r='0'>", "<radialGradient id='g' r='-2'>"}) {
        const bool radial = std::string_view(gradient).starts_with("<radial");
        auto offset = importRendering("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'><defs>"
                + std::string(gradient) + stops + (radial ? "</radialGradient>" : "</linearGradient>")
                + "</defs><rect x='4' y='4' width='4' height='4' fill='url(#g)'/></svg>",
            10, 10);
        EXPECT_EQ(offset.at(5, 5), blue) << gradient;
        EXPECT_EQ(offset.at(2, 2), transparent) << gradient;
    }
    // The last stop's opacity comes with it.
    auto translucent = filledWith("<radialGradient id='g' r='0'><stop offset='0' stop-color='red'/>"
                                  "<stop offset='1' stop-color='blue' stop-opacity='0.5'/></radialGradient>",
        10, 10);
    EXPECT_TRUE(near(translucent.at(5, 5), {0, 0, 255, 128}, 1));
}

TEST(SVGImportPaints, StopOffsetsAndReferences)
{
    struct Case {
        std::string defs;
        // Pixels 10 and 70 of a 100-wide box.
        platform::PixelRGBA8 at10;
        platform::PixelRGBA8 at70;
    };
    const Case cases[] = {
        // A stop without an offset stands at 0.
        {"<linearGradient id='g'><stop stop-color='red'/><stop offset='1' "
         "stop-color='blue'/></linearGradient>",
            between(0.105), between(0.705)},
        // An offset behind the previous one moves up to it: red until 0.6, then blue.
        {"<linearGradient id='g'><stop offset='0.6' stop-color='red'/><stop offset='0.3' stop-color='blue'/>"
         "</linearGradient>",
            red, blue},
        // Stops come through two references, and "href" wins over "xlink:href".
        {"<linearGradient id='a'>" + std::string(redToBlue)
                + "</linearGradient><linearGradient id='b' xlink:href='#a'/><linearGradient id='g' "
                  "href='#b'/>",
            between(0.105), between(0.705)},
        {"<linearGradient id='r'><stop offset='0' stop-color='red'/></linearGradient>"
         "<linearGradient id='u'><stop offset='0' stop-color='blue'/></linearGradient>"
         "<linearGradient id='g' href='#r' xlink:href='#u'/>",
            red, red},
        // A cycle of references gives no stops and no fill.
        {"<linearGradient id='g' href='#h'/><linearGradient id='h' href='#g'/>", transparent, transparent},
        // stop-color inherit takes the gradient element's colour, and black when it has none.
        {"<linearGradient id='g' style='stop-color: blue'><stop offset='0' stop-color='inherit'/>"
         "<stop offset='1' style='stop-color:inherit'/></linearGradient>",
            blue, blue},
        {"<linearGradient id='g'><stop offset='0' stop-color='inherit'/></linearGradient>",
            platform::PixelRGBA8 {0, 0, 0, 255}, platform::PixelRGBA8 {0, 0, 0, 255}},
    };
    for (const auto& c : cases) {
        auto drawn = filledWith(c.defs, 100, 10);
        EXPECT_TRUE(near(drawn.at(10, 5), c.at10, 2)) << c.defs;
        EXPECT_TRUE(near(drawn.at(70, 5), c.at70, 2)) << c.defs;
    }
}

TEST(SVGImportPaints, EveryCSSColourKeyword)
{
    struct Case {
        std::string_view name;
        platform::PixelRGBA8 color;
    };
    const Case cases[] = {
        {"seagreen", {46, 139, 87, 255}},
        {"cornflowerblue", {100, 149, 237, 255}},
        {"LightGoldenRodYellow", {250, 250, 210, 255}},
        {"darkslategrey", {47, 79, 79, 255}},
        {"papayawhip", {255, 239, 213, 255}},
        {"aliceblue", {240, 248, 255, 255}},
        {"yellowgreen", {154, 205, 50, 255}},
    };
    for (const auto& c : cases) {
        auto drawn
            = importRendering("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 4 4'><rect width='4' "
                              "height='4' fill='"
                    + std::string(c.name) + "'/></svg>",
                4, 4);
        EXPECT_EQ(drawn.at(2, 2), c.color) << c.name;
    }
}

TEST(SVGImportPaints, CommentsInStyleAttributes)
{
    for (std::string_view style : {"/*x*/fill:green", "fill: /* blue */ green /* ; fill: red */",
             "fill:red;/* a */fill/* b */:green"}) {
        auto drawn
            = importRendering("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 4 4'><rect width='4' "
                              "height='4' style='"
                    + std::string(style) + "'/></svg>",
                4, 4);
        EXPECT_EQ(drawn.at(2, 2), green) << style;
    }
    auto stop = filledWith("<linearGradient id='g'><stop offset='0' style='/* red */stop-color: green'/>"
                           "</linearGradient>",
        4, 4);
    EXPECT_EQ(stop.at(2, 2), green);
}

// A gradient without stops is no paint of its own: the reference's fallback colour fills instead,
// and without one nothing is drawn.
TEST(SVGImportPaints, GradientWithoutStopsTakesTheFallbackColour)
{
    const auto drawn = [](std::string_view fill) {
        return importRendering("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'><defs>"
                               "<linearGradient id='g'/></defs><rect width='10' height='10' fill='"
                + std::string(fill) + "'/></svg>",
            10, 10);
    };
    EXPECT_EQ(drawn("url(#g) green").at(5, 5), green);
    EXPECT_EQ(drawn("url(#g)").at(5, 5), transparent);
}
