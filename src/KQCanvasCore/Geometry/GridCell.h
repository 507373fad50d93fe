// The cell of a coordinate in a uniform grid, for the booleans' spatial indexes.
#pragma once

#include <cmath>

namespace KQCanvasCore::PathBoolean {

// Clamped to the grid's `count` cells from `origin`, each `size` wide; NaN falls in the first.
// Monotonic in the coordinate, so that overlapping extents always share a cell.
inline int gridCell(double value, double origin, double size, int count)
{
    // Below the second cell (NaN too) is the first; from there on, truncation is the floor.
    const double cell = (value - origin) / size;
    if (!(cell >= 1))
        return 0;
    if (cell >= count - 1)
        return count - 1;
    return static_cast<int>(cell);
}

} // namespace KQCanvasCore::PathBoolean
