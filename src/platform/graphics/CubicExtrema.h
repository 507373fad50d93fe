// The turning points of one coordinate of a cubic Bézier: where its derivative is zero. Containment,
// bounds, dashing and stroking cut curves there, in this module and in the geometry built on it, and
// all of them must cut at the same parameters for their answers to agree.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace platform {

// Parameters strictly inside (0, 1) where the cubic with coordinates p0…p3 has a zero derivative,
// ascending and distinct; returns how many (at most 2). Inline: containment asks it for every curve
// a ray meets.
inline int cubicExtremaParameters(double p0, double p1, double p2, double p3, std::array<double, 2>& out)
{
    int count = 0;
    auto accept = [&](double t) {
        if (t > 0 && t < 1 && std::isfinite(t))
            out[static_cast<std::size_t>(count++)] = t;
    };
    // Derivative / 3 = a t² + b t + c.
    const double a = -p0 + 3 * p1 - 3 * p2 + p3;
    const double b = 2 * (p0 - 2 * p1 + p2);
    const double c = p1 - p0;
    const double scale = std::max({std::abs(a), std::abs(b), std::abs(c)});
    if (scale == 0)
        return 0;
    if (std::abs(a) <= 1e-12 * scale) {
        if (b != 0)
            accept(-c / b);
    } else {
        const double discriminant = b * b - 4 * a * c;
        if (discriminant == 0) {
            accept(-b / (2 * a));
        } else if (discriminant > 0) {
            // The numerically stable pair of roots.
            const double q = -0.5 * (b + std::copysign(std::sqrt(discriminant), b));
            accept(q / a);
            if (q != 0)
                accept(c / q);
        }
    }
    if (count == 2) {
        if (out[0] > out[1])
            std::swap(out[0], out[1]);
        if (out[0] == out[1])
            count = 1;
    }
    return count;
}

} // namespace platform
