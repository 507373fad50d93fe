// What the drag of a line's end needs of the item it edits: the two ends, in the parent's
// coordinates, and the item itself for the engine's change notices.
#pragma once

#include "KQCanvasCore/Layout/LayoutItem.h"
#include "platform/graphics/Point.h"

namespace OrvaneAppKit {

class LineEndpointsEditable {
public:
    virtual ~LineEndpointsEditable() = default;
    virtual platform::Point lineStart() const = 0;
    virtual platform::Point lineEnd() const = 0;
    virtual void setLineEndpoints(platform::Point start, platform::Point end) = 0;
    // The canvas item whose line this is.
    virtual KQCanvasCore::LayoutItemRef editedItem() = 0;
};

} // namespace OrvaneAppKit
