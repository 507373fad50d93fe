// Strokes and path data of imported SVG, drawn and checked pixel by pixel. Every document maps its
// view box 1:1 onto the pixels, so a pixel (x, y) covers the unit square from (x, y).
#include "ImportRendering.h"

#include <gtest/gtest.h>

using namespace KQCanvasSVGTest;

namespace {

std::string document(std::string_view viewBox, std::string_view content)
{
    return "<svg xmlns='http://www.w3.org/2000/svg' viewBox='" + std::string(viewBox) + "'>"
        + std::string(content) + "</svg>";
}

} // namespace

TEST(SVGImportStrokes, WidthsOfZeroOrLessDrawNoStroke)
{
    struct Case {
        std::string_view content;
        bool stroked;
    };
    const Case cases[] = {
        {"<path d='M1 5H9' stroke='red' stroke-width='0'/>", false},
        {"<path d='M1 5H9' stroke='red' stroke-width='-2'/>", false},
        {"<path d='M1 5H9' style='stroke: red; stroke-width: 0px'/>", false},
        {"<path d='M1 5H9' stroke='red' stroke-width='2'/>", true},
        // The width a shape inherits decides, not the group's own.
        {"<g stroke='red' stroke-width='0'><path d='M1 5H9' stroke-width='2'/></g>", true},
        {"<g stroke='red' stroke-width='2'><path d='M1 5H9' stroke-width='0'/></g>", false},
    };
    for (const auto& c : cases) {
        auto drawn = importRendering(document("0 0 10 10", c.content), 10, 10);
        if (c.stroked)
            EXPECT_EQ(drawn.at(5, 4), red) << c.content;
        else
            EXPECT_TRUE(drawn.isBlank()) << c.content;
    }
}

// A stroke 4 wide around the point (5, 5): a square cap covers 3…7 on both axes, a round cap the
// circle of radius 2.
TEST(SVGImportStrokes, CapsOnZeroLengthSubpaths)
{
    struct Case {
        std::string_view data;
        std::string_view cap;
    };
    const Case cases[] = {
        {"M5 5z", "square"},
        {"M5 5L5 5", "square"},
        {"M5 5h0", "square"},
        {"M1 1L1 1ZM5 5Z", "square"},
        {"M5 5z", "round"},
        {"M5 5L5 5", "round"},
        {"M5 5z", "butt"},
        {"M5 5L5 5", "butt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.data) + " " + std::string(c.cap));
        auto drawn
            = importRendering(document("0 0 10 10",
                                  "<path fill='none' stroke='blue' stroke-width='4' d='" + std::string(c.data)
                                      + "' stroke-linecap='" + std::string(c.cap) + "'/>"),
                10, 10);
        if (c.cap == "butt") {
            EXPECT_TRUE(drawn.isBlank());
            continue;
        }
        EXPECT_EQ(drawn.at(5, 5), blue);
        EXPECT_EQ(drawn.at(4, 4), blue);
        EXPECT_EQ(drawn.at(2, 5), transparent);
        EXPECT_EQ(drawn.at(7, 5), transparent);
        // The square reaches its corners; the circle does not.
        if (c.cap == "square") {
            EXPECT_EQ(drawn.at(3, 3), blue);
            EXPECT_EQ(drawn.at(6, 6), blue);
        } else {
            EXPECT_LT(drawn.at(3, 3).alpha, 128);
        }
    }
}

TEST(SVGImportStrokes, ZeroLengthDashesWithButtCapsDrawNothing)
{
    // Corners, where a stroker might still draw joins, are where the dashes of length 0 fall.
    auto corners = importRendering(document("0 0 10 10",
                                       "<path d='M1 1H9V9H1Z' fill='none' stroke='red' stroke-width='2' "
                                       "stroke-dasharray='0 8'/>"),
        10, 10);
    EXPECT_TRUE(corners.isBlank());

    auto dots = importRendering(document("0 0 10 10",
                                    "<path d='M1 1H9V9H1Z' fill='none' stroke='red' stroke-width='4' "
                                    "stroke-dasharray='0 8' stroke-linecap='round'/>"),
        10, 10);
    EXPECT_EQ(dots.at(1, 1), red);
    EXPECT_EQ(dots.at(5, 1), transparent);

    // Along a line 2 wide at y = 5: "0 2 4 2" repeats every 8 with dashes over 2…6, 10…14, 18…;
    // an offset of 1 moves them to 1…5, 9…13, 17….
    struct Case {
        std::string_view offset;
        std::vector<int> inked;
        std::vector<int> clear;
    };
    const Case cases[] = {
        {"0", {2, 5, 10, 13, 18}, {0, 1, 6, 9, 14, 17}},
        {"1", {1, 4, 9, 12, 17}, {0, 5, 8, 13, 16}},
        {"-7", {1, 4, 9, 12, 17}, {0, 5, 8, 13, 16}},
    };
    for (const auto& c : cases) {
        auto line = importRendering(
            document("0 0 20 10",
                "<path d='M0 5H20' stroke='red' stroke-width='2' stroke-dasharray='0 2 4 2' "
                "stroke-dashoffset='"
                    + std::string(c.offset) + "'/>"),
            20, 10);
        for (int x : c.inked)
            EXPECT_EQ(line.at(x, 4), red) << "offset " << c.offset << ", x " << x;
        for (int x : c.clear)
            EXPECT_EQ(line.at(x, 4), transparent) << "offset " << c.offset << ", x " << x;
    }
}

TEST(SVGImportStrokes, PathDataIsDrawnUpToItsFirstError)
{
    // The second subpath ends at the "H" without a number: its triangle (0, 5), (10, 5), (10, 10)
    // is filled, the rest of the text is not read.
    auto drawn = importRendering(
        document("0 0 10 10", "<path fill='red' d='M0 0H10V5H0Z M0 5H10V10H L0 10'/>"), 10, 10);
    EXPECT_EQ(drawn.at(5, 2), red);
    EXPECT_EQ(drawn.at(8, 6), red);
    EXPECT_EQ(drawn.at(1, 9), transparent);
    ASSERT_EQ(drawn.report.diagnostics.size(), 1u);
    EXPECT_EQ(drawn.report.diagnostics[0].message, "invalid path data, drawn up to the error");
    EXPECT_EQ(drawn.report.diagnostics[0].element, "path");

    // Nothing before the error: the shape is left out as before.
    for (std::string_view data : {"L5 5", "M0 0L", "M0 0 10"}) {
        auto nothing = importRendering(
            document("0 0 10 10", "<path fill='red' d='" + std::string(data) + "'/>"), 10, 10);
        EXPECT_TRUE(nothing.isBlank()) << data;
        ASSERT_EQ(nothing.report.diagnostics.size(), 1u) << data;
        EXPECT_EQ(nothing.report.diagnostics[0].message, "invalid path data, skipped") << data;
    }
}
