// Clip paths of imported SVG, drawn and checked pixel by pixel: a red 10 by 10 square clipped by
// the clip path "c" of each case.
#include "ImportRendering.h"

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
