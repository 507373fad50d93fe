#include "OrvaneCore/Stroke/ApproximateComparison.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace OrvaneCore {
namespace {

TEST(ApproximateComparison, NumbersWithinTolerance)
{
    EXPECT_TRUE(mirrorsApproximatelyEqual(1.0, 1.0000000001, 1e-9));
    EXPECT_FALSE(mirrorsApproximatelyEqual(1.0, 1.1, 1e-9));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(mirrorsApproximatelyEqual(nan, nan, 1.0));
    EXPECT_TRUE(mirrorsApproximatelyEqual(1.0f, 1.0000001f, 1e-6));
}

TEST(ApproximateComparison, ContainersAndOptionals)
{
    std::map<std::string, double> a;
    a["x"] = 1;
    a["y"] = 2;
    std::map<std::string, double> b;
    b["y"] = 2 + 1e-12;
    b["x"] = 1;
    EXPECT_TRUE(mirrorsApproximatelyEqual(a, b, 1e-9));
    EXPECT_FALSE(mirrorsApproximatelyEqual(std::vector<double> {1, 2}, std::vector<double> {2, 1}, 1e-9));
    EXPECT_TRUE(mirrorsApproximatelyEqual(std::optional<double> {}, std::optional<double> {}, 1e-9));
    EXPECT_FALSE(mirrorsApproximatelyEqual(std::optional<double> {}, std::optional<double> {1.0}, 1e-9));
    EXPECT_TRUE(mirrorsApproximatelyEqual(std::string("a"), std::string("a"), 1));
    EXPECT_FALSE(mirrorsApproximatelyEqual(std::string("a"), std::string("b"), 1));
}

TEST(ApproximateComparison, Geometry)
{
    using KQCanvasCore::CubicSegment;
    const KQCanvasCore::Path a {{KQCanvasCore::Subpath {{CubicSegment::line({0, 0}, {1, 1})}, true}},
        KQCanvasCore::FillRule::nonZero};
    KQCanvasCore::Path b = a;
    b.subpaths[0].segments[0].end.x += 1e-12;
    EXPECT_TRUE(mirrorsApproximatelyEqual(a, b, 1e-9));
    EXPECT_TRUE(mirrorsApproximatelyEqual(a.graphicsPath(), b.graphicsPath(), 1e-9));
    b.subpaths[0].isClosed = false;
    EXPECT_FALSE(mirrorsApproximatelyEqual(a, b, 1e-9));
}

} // namespace
} // namespace OrvaneCore
