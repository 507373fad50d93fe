// Where a path's next element would start: the point the builder's rules leave after replaying the
// path, so that a path and a builder holding the same elements always agree.
#include "platform/graphics/GraphicsPath.h"
#include "platform/graphics/GraphicsPathBuilder.h"

namespace platform {

std::optional<Point> GraphicsPath::currentPoint() const
{
    return GraphicsPathBuilder(*this).currentPoint();
}

} // namespace platform
