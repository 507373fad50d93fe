// The operands of a path operation and their outlines at every geometry variant, fetched from the
// context once per run and shared by every fold of that run.
#pragma once

#include "KQCanvasCore/Geometry/Path.h"
#include "KQCanvasCore/Layout/LayoutItem.h"

#include <vector>

namespace KQCanvasCore {

class BaseLayoutEngine;
class OperationContext;

struct GeometryVariants {
    // Operands back to front; outlines[operand][variant].
    LayoutItems operands;
    std::vector<std::vector<Path>> outlines;
    int count = 1;
    int displayed = 0;

    // The path items that convert faithfully enough (and, when asked, enclose some area), by
    // ascending zIndex with ties in the given order.
    static LayoutItems operandsOf(const LayoutItems& items, bool requireEnclosedArea);
    static GeometryVariants build(LayoutItems operands, BaseLayoutEngine& engine, OperationContext& context);

    // Whether some operand's outline at some variant is not exactly its outline at variant 0.
    bool differ() const;
    // Every operand's outline at the variant, back to front.
    std::vector<Path> at(int variant) const;
};

// Whether the path has a subpath with at least one segment.
bool hasSegments(const Path& path);

} // namespace KQCanvasCore
