/*
 * Checks the values derived from a pair of shear factors: transform, determinant, invertibility,
 * equality and hash, with signed zeros and near-singular pairs as the edge cases.
 */
#include "KQCanvasCore/Geometry/ShearFactors.h"

#include <gtest/gtest.h>

namespace KQCanvasCore {
namespace {

TEST(ShearFactors, DerivedValues)
{
    EXPECT_TRUE(ShearFactors::identity().isIdentity());
    EXPECT_TRUE((ShearFactors {-0.0, 0}).isIdentity());
    EXPECT_FALSE((ShearFactors {0, 1e-300}).isIdentity());
    ShearFactors shear {0.5, 0.25};
    EXPECT_EQ(shear.asTransform(), (platform::AffineTransform {1, 0.25, 0.5, 1, 0, 0}));
    // x gains 0.5 of y and y gains 0.25 of x, so (2, 4) goes to (2 + 2, 0.5 + 4).
    EXPECT_EQ(shear.asTransform().apply(platform::Point {2, 4}), (platform::Point {4, 4.5}));
    EXPECT_EQ(shear.determinant(), 0.875);
    struct Case {
        ShearFactors shear;
        bool invertible;
    };
    // The determinant is 1 - x * y: the first two pairs give 0, while the third gives about 2e-6
    // and still counts as invertible.
    for (const Case& c :
        {Case {{1, 1}, false}, Case {{2, 0.5}, false}, Case {{1, 1 - 2e-6}, true}, Case {{0, 0}, true}})
        EXPECT_EQ(c.shear.isInvertible(), c.invertible) << c.shear.x << " " << c.shear.y;
    EXPECT_EQ((ShearFactors {0, 1}), (ShearFactors {-0.0, 1}));
    // Zeros of either sign compare equal, so their hashes must match too.
    EXPECT_EQ(std::hash<ShearFactors> {}({0, 1}), std::hash<ShearFactors> {}({-0.0, 1}));
    EXPECT_NE((ShearFactors {0, 1}), (ShearFactors {1, 0}));
}

} // namespace
} // namespace KQCanvasCore
