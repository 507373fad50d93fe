/*
 * Checks how a transform is reduced to a single factor for stroke widths, and whether that one
 * factor is exact in every direction.
 */
#include "OrvaneAppKit/Commands/StrokeScaling.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>

namespace OrvaneAppKit::StrokeScaling {
namespace {

using platform::AffineTransform;

TEST(StrokeScalingTest, OneWidthIsExactOnlyWhereEveryDirectionScalesAlike)
{
    const AffineTransform turned = AffineTransform::rotation(std::numbers::pi / 5);
    struct Case {
        const char* name;
        AffineTransform transform;
        double mean;
        bool uniform;
    };
    // The mean is the square root of the absolute determinant: scaling by (1, 2) gives √2, the
    // mirror (-2, 2) gives √4 = 2, and a skew keeps area, so its mean is 1 although it is not
    // uniform. Turning and moving change neither answer. Flattening gives 0, and a transform that
    // is not finite falls back to 1 and counts as uniform.
    const Case cases[] {
        {"the identity", AffineTransform::identity(), 1, true},
        {"a uniform scale, turned and moved",
            AffineTransform::scale(3, 3).concatenating(turned).concatenating(
                AffineTransform::translation(5, 7)),
            3, true},
        {"a mirror", AffineTransform::scale(-2, 2), 2, true},
        {"within half a percent", AffineTransform::scale(1, 1.005), std::sqrt(1.005), true},
        {"twice as tall", AffineTransform::scale(1, 2), std::numbers::sqrt2, false},
        {"twice as tall, turned", AffineTransform::scale(1, 2).concatenating(turned), std::numbers::sqrt2,
            false},
        {"a skew", AffineTransform {1, 0, 0.5, 1, 0, 0}, 1, false},
        {"flattened to a line", AffineTransform::scale(1, 0), 0, false},
        {"not finite", AffineTransform::scale(std::numeric_limits<double>::infinity(), 1), 1, true},
    };
    for (const auto& c : cases) {
        // The tolerance absorbs rounding from the rotation and the square root.
        EXPECT_NEAR(meanScale(c.transform), c.mean, 1e-12) << c.name;
        EXPECT_EQ(isUniform(c.transform), c.uniform) << c.name;
    }
}

} // namespace
} // namespace OrvaneAppKit::StrokeScaling
