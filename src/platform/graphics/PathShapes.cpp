// The standard shapes as paths (rectangle, ellipse, rounded rectangle), each drawn by the builder.
#include "platform/graphics/GraphicsPath.h"
#include "platform/graphics/GraphicsPathBuilder.h"

namespace platform {

GraphicsPath GraphicsPath::rect(const Rect& rect, const AffineTransform& transform)
{
    return GraphicsPathBuilder().addRect(rect, transform).build();
}

GraphicsPath GraphicsPath::ellipse(const Rect& rect, const AffineTransform& transform)
{
    return GraphicsPathBuilder().addEllipse(rect, transform).build();
}

GraphicsPath GraphicsPath::roundedRect(
    const Rect& rect, double cornerWidth, double cornerHeight, const AffineTransform& transform)
{
    return GraphicsPathBuilder().addRoundedRect(rect, cornerWidth, cornerHeight, transform).build();
}

} // namespace platform
