// The two client protocols the layout engine calls: the duplicator used by option-drag copies,
// and the path-item factory.
#pragma once

#include "KQCanvasCore/Geometry/Path.h"
#include "KQCanvasCore/Layout/LayoutContext.h"
#include "KQCanvasCore/Layout/LayoutItem.h"

namespace KQCanvasCore {

class BaseLayoutEngine;

class LayoutItemDuplicator {
public:
    virtual ~LayoutItemDuplicator() = default;
    // The duplicates, already added to the engine; empty when nothing was duplicated.
    virtual LayoutItems duplicate(const LayoutItems& items, BaseLayoutEngine& engine) = 0;
};

class PathItemFactory {
public:
    virtual ~PathItemFactory() = default;
    virtual LayoutItemRef makePathItem(const Path& path, const platform::UUID& parentContainerID) = 0;
};

} // namespace KQCanvasCore
