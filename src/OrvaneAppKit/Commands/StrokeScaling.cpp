#include "OrvaneAppKit/Commands/StrokeScaling.h"

#include <algorithm>
#include <cmath>

namespace OrvaneAppKit::StrokeScaling {

double meanScale(const platform::AffineTransform& transform)
{
    const double scale = std::sqrt(std::abs(transform.a * transform.d - transform.b * transform.c));
    return std::isfinite(scale) ? scale : 1;
}

bool isUniform(const platform::AffineTransform& transform)
{
    // The largest and smallest scales s1 ≥ s2 of the linear part give s1² + s2² = sum of the
    // squared entries and s1 · s2 = |determinant|, so s1 − s2 and s1 + s2 are the square roots
    // below.
    const double squares = transform.a * transform.a + transform.b * transform.b + transform.c * transform.c
        + transform.d * transform.d;
    const double area = 2 * std::abs(transform.a * transform.d - transform.b * transform.c);
    if (!std::isfinite(squares) || !std::isfinite(area))
        return true;
    const double difference = std::sqrt(std::max(0.0, squares - area));
    const double sum = std::sqrt(squares + area);
    return difference <= 0.005 * sum;
}

} // namespace OrvaneAppKit::StrokeScaling
