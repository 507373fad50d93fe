// The mapping between a canvas layer's own coordinates and canvas coordinates.
#pragma once

#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Rect.h"

#include <functional>

namespace KQCanvasCore {

class CoordinateSpace {
public:
    virtual ~CoordinateSpace() = default;
    virtual platform::Point canvasPoint(platform::Point localPoint) const = 0;
    virtual platform::Point localPoint(platform::Point canvasPoint) const = 0;
    virtual platform::Rect canvasRect(const platform::Rect& localRect) const = 0;
    virtual platform::Rect localRect(const platform::Rect& canvasRect) const = 0;

    // The affine map through the images of (0, 0), (1, 0) and (0, 1); exact for affine spaces.
    platform::AffineTransform asTransform() const;
};

class AffineCoordinateSpace final : public CoordinateSpace {
public:
    explicit AffineCoordinateSpace(const platform::AffineTransform& transform);

    static const AffineCoordinateSpace& identity();
    static AffineCoordinateSpace translated(platform::Point offset);
    static AffineCoordinateSpace scaled(double factor);
    static AffineCoordinateSpace scaled(double x, double y);
    static AffineCoordinateSpace rotated(double angle);

    const platform::AffineTransform& transform() const { return m_transform; }
    // The platform inversion of transform, so a singular transform is its own inverse.
    const platform::AffineTransform& inverse() const { return m_inverse; }

    platform::Point canvasPoint(platform::Point localPoint) const override;
    platform::Point localPoint(platform::Point canvasPoint) const override;
    platform::Rect canvasRect(const platform::Rect& localRect) const override;
    platform::Rect localRect(const platform::Rect& canvasRect) const override;

private:
    platform::AffineTransform m_transform;
    platform::AffineTransform m_inverse;
};

} // namespace KQCanvasCore

template<> struct std::hash<KQCanvasCore::AffineCoordinateSpace> {
    std::size_t operator()(const KQCanvasCore::AffineCoordinateSpace& space) const noexcept
    {
        return std::hash<platform::AffineTransform> {}(space.transform());
    }
};
