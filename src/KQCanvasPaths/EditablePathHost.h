// Canvas items that show an editable node path and let the path tools change it: a copy of the
// geometry is edited and handed back live, and the host is told when a series of edits ends.
// Adopted by LayoutItem subclasses only.
#pragma once

#include "KQCanvasPaths/PathGeometry.h"

#include <optional>

namespace KQCanvasPaths {

// Screen points within which a dragged handle is taken back into its anchor.
inline constexpr double defaultHandleRetractRadius = 6.0;

class EditablePathHost {
public:
    struct Endpoints {
        PathNode first;
        PathNode last;
    };

    virtual ~EditablePathHost() = default;
    // In the item's local coordinates; none when the item shows no editable path.
    virtual std::optional<PathGeometry> editablePathGeometry() const = 0;
    // A live edit of the canvas item; it commits nothing to the document by itself.
    virtual void replacePathGeometry(const PathGeometry& geometry) = 0;
    virtual void commitPathEdit() = 0;
    // Where the pen may continue the path: by default the two ends of its only subpath when that
    // is open and has at least two nodes.
    virtual std::optional<Endpoints> penExtensionEndpoints() const;
};

} // namespace KQCanvasPaths
