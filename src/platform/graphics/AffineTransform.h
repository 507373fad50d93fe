// A 2D affine transform: (x, y) maps to (a·x + c·y + tx, b·x + d·y + ty).
#pragma once

#include "platform/graphics/Point.h"
#include "platform/graphics/Size.h"

namespace platform {

struct AffineTransform {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    static constexpr AffineTransform translation(double tx, double ty) { return {1, 0, 0, 1, tx, ty}; }
    static constexpr AffineTransform scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Counter-clockwise in a y-up space, angle in radians.
    static AffineTransform rotation(double angle);

    // The platform's translate/scale/rotate: the new step is applied first, then this transform.
    AffineTransform translatedBy(double tx, double ty) const;
    AffineTransform scaledBy(double sx, double sy) const;
    AffineTransform rotatedBy(double angle) const;
    // This transform, then other.
    AffineTransform concatenating(const AffineTransform& other) const;
    // The inverse; a singular transform (determinant 0) is returned unchanged.
    AffineTransform inverted() const;

    bool isIdentity() const { return *this == AffineTransform {}; }
    double determinant() const { return a * d - b * c; }

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Sizes map like vectors: the translation is ignored.
    Size apply(Size s) const { return {a * s.width + c * s.height, b * s.width + d * s.height}; }

    friend bool operator==(const AffineTransform&, const AffineTransform&) = default;
};

} // namespace platform

template<> struct std::hash<platform::AffineTransform> {
    std::size_t operator()(const platform::AffineTransform& t) const noexcept
    {
        std::size_t seed = 0;
        for (double v : {t.a, t.b, t.c, t.d, t.tx, t.ty})
            platform::hashCombineDouble(seed, v);
        return seed;
    }
};
