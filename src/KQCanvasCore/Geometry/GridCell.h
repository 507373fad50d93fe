// The cell of a coordinate in a uniform grid, for the booleans' spatial indexes.
#pragma once

#include <cmath>

namespace KQCanvasCore::PathBoolean {

// Clamped to the grid's `count` cells from `origin`, `perUnit` cells to a unit (the inverse of a
// cell's width, so that a look-up multiplies rather than divides); NaN falls in the first.
// Monotonic in the coordinate, so that overlapping extents always share a cell: an index that
// puts its entries and its questions in cells the same way finds every entry it would with any
// other monotonic division into cells.
inline int gridCell(double value, double origin, double perUnit, int count)
{
    // Below the second cell (NaN too) is the first; from there on, truncation is the floor.
    const double cell = (value - origin) * perUnit;
    if (!(cell >= 1))
        return 0;
    if (cell >= count - 1)
        return count - 1;
    return static_cast<int>(cell);
}

} // namespace KQCanvasCore::PathBoolean
