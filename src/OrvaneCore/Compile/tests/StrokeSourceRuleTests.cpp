/*
 * Checks when compiledStrokeSource keeps a stroke's centreline, width, cap and join, and when it
 * returns nothing. A source stands for a plain stroke of the centreline, so a dash, another
 * alignment, a clip or added fillet wedges rule it out. The first test runs appendWedges on an
 * outline, detects the added subpaths and hands that finding to the rule; the second sets up the
 * other cases by hand.
 */
#include "OrvaneCore/Compile/StrokeSourceRule.h"
#include "OrvaneCore/Fillet/AppendWedges.h"
#include "OrvaneCore/Fillet/tests/FilletTestSupport.h"
#include "OrvaneCore/Values/DashPattern.h"

#include <gtest/gtest.h>

namespace {

using namespace OrvaneCore;
using KQCanvasCore::StrokeAlignment;
using platform::GraphicsPath;

// The widths 1, 2 and 3.5 differ by weight, so a source that kept one width for all of them would
// not match.
StrokeStyle centredStroke(std::optional<Weighted<double>> minimumInnerRadius)
{
    return StrokeStyle {Paint::defaultPaint(), Weighted<double> {true, 1, 2, 3.5}, StrokeCap::round,
        StrokeJoin::bevel, 10, std::nullopt, StrokeAlignment::center, std::move(minimumInnerRadius), true};
}

TEST(StrokeSourceRule, AStrokeWhoseBandReceivedFilletWedgesKeepsNoSource)
{
    // The one inner corner is at (4, 4), which gives the fillet something to round.
    const std::vector<platform::Point> lShape {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}};
    const ShapeGeometry geometry = InnerCornerFillets::FilletTestSupport::polygonPath(lShape);
    const InnerCornerFillets::FilletShape shape {"L", CornerStyle::circular,
        {{Weight::ultralight, geometry}, {Weight::regular, geometry}, {Weight::black, geometry}}};
    const GraphicsPath outline = geometry.graphicsPath();
    const PerWeight<KQCanvasCore::Path> centrelines = PerWeight<KQCanvasCore::Path>::repeating(
        KQCanvasCore::Path(outline, KQCanvasCore::FillRule::nonZero));

    for (const bool withRadius : {true, false}) {
        SCOPED_TRACE(withRadius);
        const StrokeStyle stroke
            = centredStroke(withRadius ? std::optional(Weighted<double>(2.0)) : std::nullopt);
        const OutlinesByWeight before {
            {Weight::ultralight, outline}, {Weight::regular, outline}, {Weight::black, outline}};
        OutlinesByWeight band = before;
        std::vector<std::string> warnings;
        InnerCornerFillets::appendWedges(
            band, stroke, shape, PerWeight<platform::AffineTransform>::repeating({}), nullptr, warnings);
        // Found by comparing the band with the copy taken before the call, not by asking the
        // style, so the rule is tested on wedges that were really added.
        const bool wedges = subpathsAppended(before, band);
        EXPECT_EQ(wedges, withRadius);
        const auto source = compiledStrokeSource(stroke, centrelines, false, true, wedges);
        EXPECT_EQ(source.has_value(), !withRadius)
            << "a plain stroke of the centreline would lose the minimum inner radius";
        if (source) {
            EXPECT_TRUE(source->includesFill);
            EXPECT_EQ(source->width, stroke.width());
            EXPECT_EQ(source->cap, StrokeCap::round);
            EXPECT_EQ(source->join, StrokeJoin::bevel);
            EXPECT_EQ(source->centrelineByWeight->size(), 3u);
        }
    }
}

TEST(StrokeSourceRule, OnlyPlainCentredStrokesOutsideClipsCarryOne)
{
    // Empty paths are enough, since these answers turn on the style and the flags.
    const auto centrelines = PerWeight<KQCanvasCore::Path>::repeating({});
    StrokeStyle dashed = centredStroke(std::nullopt);
    dashed.setDash(DashPattern::dashed());
    StrokeStyle inside = centredStroke(std::nullopt);
    inside.alignment = StrokeAlignment::inside;
    EXPECT_FALSE(compiledStrokeSource(dashed, centrelines, false, false, false));
    EXPECT_FALSE(compiledStrokeSource(inside, centrelines, false, false, false));
    // The style is plain and centred here; the first flag, for being inside a clip, is what rules
    // the source out.
    EXPECT_FALSE(compiledStrokeSource(centredStroke(std::nullopt), centrelines, true, false, false));
    const auto plain = compiledStrokeSource(centredStroke(std::nullopt), centrelines, false, false, false);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->includesFill);
}

} // namespace
