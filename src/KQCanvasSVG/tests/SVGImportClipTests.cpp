// Clip paths of imported SVG, drawn and checked pixel by pixel: a red 10 by 10 square clipped by
// the clip path "c" of each case.
#include "ImportRendering.h"

#include <array>
#include <gtest/gtest.h>

using namespace KQCanvasSVGTest;

TEST(SVGImportClips, OnlyVisibleShapesAndUsesOfShapesContribute)
{
    struct Case {
        std::string_view defs;
        bool left;
        bool right;
    };
    const Case cases[] = {
        {"<clipPath id='c'><rect width='5' height='10'/></clipPath>", true, false},
        // Nothing usable clips everything away.
        {"<clipPath id='c'/>", false, false},
        {"<clipPath id='c'><path d='M0 0 X'/><circle r='-1'/></clipPath>", false, false},
        {"<clipPath id='c'><g><rect width='10' height='10'/></g></clipPath>", false, false},
        {"<g id='group'><rect width='10' height='10'/></g><clipPath id='c'><use href='#group'/></clipPath>",
            false, false},
        // A "use" of a shape places the shape.
        {"<rect id='half' width='5' height='10'/><clipPath id='c'><use href='#half' x='5'/></clipPath>",
            false, true},
        {"<rect id='half' width='5' height='10'/><clipPath id='c'><use href='#half' "
         "display='none'/></clipPath>",
            false, false},
        // Hidden children have no part.
        {"<clipPath id='c'><rect width='5' height='10' visibility='hidden'/><rect x='5' width='5' "
         "height='10'/>"
         "</clipPath>",
            false, true},
        {"<clipPath id='c'><rect width='5' height='10' style='display: none'/><rect x='5' width='5' "
         "height='10'/>"
         "</clipPath>",
            false, true},
        // An element that is not a clip path clips only with the shapes it gives.
        {"<g id='c'/>", true, true},
        {"<g id='c'><rect width='5' height='10'/></g>", true, false},
    };
    for (const auto& c : cases) {
        auto drawn = importRendering("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'><defs>"
                + std::string(c.defs)
                + "</defs><rect width='10' height='10' fill='red' clip-path='url(#c)'/></svg>",
            10, 10);
        EXPECT_EQ(drawn.at(2, 5), c.left ? red : transparent) << c.defs;
        EXPECT_EQ(drawn.at(7, 5), c.right ? red : transparent) << c.defs;
    }
}

TEST(SVGImportClips, GroupsClipTheirWholeContent)
{
    auto drawn
        = importRendering("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'>"
                          "<clipPath id='c'/><g clip-path='url(#c)'><rect width='10' height='10' fill='red'/>"
                          "</g><rect x='5' width='5' height='10' fill='blue'/></svg>",
            10, 10);
    EXPECT_EQ(drawn.at(2, 5), transparent);
    EXPECT_EQ(drawn.at(7, 5), blue);
}

TEST(SVGImportClips, AClipPathsOwnClipPathCutsItDownAndCyclesAreCut)
{
    struct Case {
        std::string_view defs;
        // Top left, top right, bottom left, bottom right.
        std::array<bool, 4> shown;
    };
    const Case cases[] = {
        {"<clipPath id='c' clip-path='url(#d)'><rect width='5' height='10'/></clipPath>"
         "<clipPath id='d'><rect width='10' height='5'/></clipPath>",
            {true, false, false, false}},
        // A clip path's own clip lies outside the transforms of its shapes.
        {"<clipPath id='c' clip-path='url(#d)'><rect width='5' height='5' transform='scale(2)'/></clipPath>"
         "<clipPath id='d'><rect width='10' height='5'/></clipPath>",
            {true, true, false, false}},
        {"<clipPath id='c' clip-path='url(#d)'><rect width='5' height='10'/></clipPath><clipPath id='d'/>",
            {false, false, false, false}},
        // A clip path that refers to itself, or whose shape refers to it, clips as if it did not.
        {"<clipPath id='c' clip-path='url(#c)'><rect width='5' height='10'/></clipPath>",
            {true, false, true, false}},
        {"<clipPath id='c'><rect width='5' height='10' clip-path='url(#c)'/></clipPath>",
            {true, false, true, false}},
        // A longer cycle clips by each clip path on it once.
        {"<clipPath id='c' clip-path='url(#d)'><rect width='5' height='10'/></clipPath>"
         "<clipPath id='d' clip-path='url(#e)'><rect width='10' height='5'/></clipPath>"
         "<clipPath id='e' clip-path='url(#c)'><rect width='10' height='10'/></clipPath>",
            {true, false, false, false}},
        {"<clipPath id='c'><rect width='10' height='10' clip-path='url(#d)'/></clipPath>"
         "<clipPath id='d'><rect width='5' height='10' clip-path='url(#c)'/></clipPath>",
            {true, false, true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.defs);
        auto drawn = importRendering("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'><defs>"
                + std::string(c.defs)
                + "</defs><rect width='10' height='10' fill='red' clip-path='url(#c)'/></svg>",
            10, 10);
        EXPECT_EQ(drawn.at(2, 2), c.shown[0] ? red : transparent);
        EXPECT_EQ(drawn.at(7, 2), c.shown[1] ? red : transparent);
        EXPECT_EQ(drawn.at(2, 7), c.shown[2] ? red : transparent);
        EXPECT_EQ(drawn.at(7, 7), c.shown[3] ? red : transparent);
        EXPECT_TRUE(drawn.report.diagnostics.empty());
    }
}
