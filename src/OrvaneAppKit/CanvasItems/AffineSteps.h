// Small affine constructions the placed-content items compose their write-backs from.
#pragma once

#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/Point.h"

namespace OrvaneAppKit {

// Turns by the angle about the centre: move the centre to the origin, rotate, move back.
inline platform::AffineTransform rotationAbout(double angle, platform::Point centre)
{
    return platform::AffineTransform::translation(-centre.x, -centre.y)
        .concatenating(platform::AffineTransform::rotation(angle))
        .concatenating(platform::AffineTransform::translation(centre.x, centre.y));
}

// How far a matrix is from the identity, as the sum of its coefficients' differences.
inline double distanceFromIdentity(const platform::AffineTransform& m)
{
    auto magnitude = [](double value) { return value < 0 ? -value : value; };
    return magnitude(m.a - 1) + magnitude(m.b) + magnitude(m.c) + magnitude(m.d - 1) + magnitude(m.tx)
        + magnitude(m.ty);
}

} // namespace OrvaneAppKit
