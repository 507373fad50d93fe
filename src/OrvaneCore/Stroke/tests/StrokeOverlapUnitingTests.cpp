#include "OrvaneCore/Stroke/LoopOrientation.h"
#include "OrvaneCore/Stroke/StrokeOverlapUniting.h"
#include "OrvaneCore/Stroke/tests/StrokeTestSupport.h"

#include <gtest/gtest.h>

namespace OrvaneCore {
namespace {

using namespace StrokeTestSupport;
using KQCanvasCore::FillRule;

// A stroke band's two loops: the outer circle and the inner one running the other way.
std::vector<Subpath> ringLoops(Point centre, bool counterClockwise)
{
    Subpath outer = circle(centre, 5).subpaths[0];
    Subpath inner = reversedSubpath(circle(centre, 4).subpaths[0].segments, true);
    if (!counterClockwise) {
        outer = reversedSubpath(outer.segments, true);
        inner = reversedSubpath(inner.segments, true);
    }
    return {outer, inner};
}

platform::GraphicsPath rings(const std::vector<bool>& counterClockwise, bool extraLoop = false)
{
    Path path({}, FillRule::nonZero);
    for (std::size_t i = 0; i < counterClockwise.size(); ++i) {
        for (const Subpath& loop : ringLoops({20.0 * static_cast<double>(i), 0}, counterClockwise[i]))
            path.subpaths.push_back(loop);
    }
    if (extraLoop)
        path.subpaths.push_back(circle({0, 40}, 2).subpaths[0]);
    // As read back from a platform path, with every closing point snapped shut.
    return Path(path.graphicsPath(), FillRule::nonZero).graphicsPath();
}

// The same loops in the same directions, every point within 1e-9.
bool sameLoops(const platform::GraphicsPath& a, const platform::GraphicsPath& b)
{
    const Path first(a, FillRule::nonZero);
    const Path second(b, FillRule::nonZero);
    if (first.subpaths.size() != second.subpaths.size())
        return false;
    for (std::size_t i = 0; i < first.subpaths.size(); ++i) {
        const auto& x = first.subpaths[i].segments;
        const auto& y = second.subpaths[i].segments;
        if (x.size() != y.size())
            return false;
        for (std::size_t k = 0; k < x.size(); ++k) {
            for (auto [p, q] : {std::pair {x[k].start, y[k].start}, std::pair {x[k].control1, y[k].control1},
                     std::pair {x[k].control2, y[k].control2}, std::pair {x[k].end, y[k].end}}) {
                if (platform::distance(p, q) > 1e-9)
                    return false;
            }
        }
    }
    return true;
}

OutlinesByWeight atEveryWeight(const platform::GraphicsPath& outline)
{
    return {{Weight::ultralight, outline}, {Weight::regular, outline}, {Weight::black, outline}};
}

TEST(StrokeOverlapUniting, NothingToChange)
{
    EXPECT_EQ(uniteStrokeOutlineOverlaps({}), OutlinesByWeight {});
    const OutlinesByWeight noRegular {{Weight::black, rings({true, false})}};
    EXPECT_EQ(uniteStrokeOutlineOverlaps(noRegular), noRegular);
    const OutlinesByWeight single = atEveryWeight(rings({true}));
    EXPECT_EQ(uniteStrokeOutlineOverlaps(single), single);
}

TEST(StrokeOverlapUniting, ReversesTheSmallerSideOnTiesTheFlaggedOne)
{
    const struct {
        std::vector<bool> before;
        std::vector<bool> after;
    } cases[] {{{true, false}, {true, true}}, {{false, false, false, true}, {false, false, false, false}}};
    for (const auto& c : cases) {
        const auto united = uniteStrokeOutlineOverlaps(atEveryWeight(rings(c.before)));
        for (Weight weight : allWeights)
            EXPECT_TRUE(sameLoops(united.at(weight), rings(c.after)));
    }
}

TEST(StrokeOverlapUniting, WeightWithOtherLoopStructureIsLeftAlone)
{
    OutlinesByWeight outlines = atEveryWeight(rings({true, false}));
    outlines[Weight::black] = rings({true, false}, true);
    const auto united = uniteStrokeOutlineOverlaps(outlines);
    EXPECT_TRUE(sameLoops(united.at(Weight::regular), rings({true, true})));
    EXPECT_EQ(united.at(Weight::black), outlines.at(Weight::black));
}

TEST(StrokeOverlapUniting, CoverageProbes)
{
    const platform::GraphicsPath ring = rings({true});
    EXPECT_FALSE(reversalLosesCoverage(ring, ring, Path(ring, FillRule::nonZero)));
    // Two overlapping discs of one winding; reversing the second leaves their overlap at winding 0.
    const Subpath a = circle({0, 0}, 5).subpaths[0];
    const Subpath b = circle({3, 0}, 5).subpaths[0];
    const platform::GraphicsPath both = Path({a, b}, FillRule::nonZero).graphicsPath();
    const platform::GraphicsPath cancelled
        = Path({a, reversedSubpath(b.segments, true)}, FillRule::nonZero).graphicsPath();
    EXPECT_TRUE(reversalLosesCoverage(both, cancelled, Path(both, FillRule::nonZero)));
    // Only probes a changed loop's box reaches are tested, which needs the loops to pair up; a
    // second disc that is gone altogether still loses its coverage, and one far away from where
    // the first was reversed keeps it.
    const platform::GraphicsPath first = Path({a}, FillRule::nonZero).graphicsPath();
    EXPECT_TRUE(reversalLosesCoverage(both, first, Path(both, FillRule::nonZero)));
    const Subpath far = circle({40, 0}, 5).subpaths[0];
    const platform::GraphicsPath apart = Path({a, far}, FillRule::nonZero).graphicsPath();
    const platform::GraphicsPath turned
        = Path({reversedSubpath(a.segments, true), far}, FillRule::nonZero).graphicsPath();
    EXPECT_FALSE(reversalLosesCoverage(apart, turned, Path(apart, FillRule::nonZero)));
}

} // namespace
} // namespace OrvaneCore
