// What the drag of a star's notch needs of the item it edits: the geometry it starts from and the
// one it shows, the inner ratio to set, and the item itself for the engine's change notices.
#pragma once

#include "KQCanvasCore/Layout/LayoutItem.h"
#include "OrvaneCore/Geometry/ShapeGeometry.h"

#include <optional>

namespace OrvaneAppKit {

class StarNotchEditable {
public:
    virtual ~StarNotchEditable() = default;
    virtual const OrvaneCore::ShapeGeometry& baseGeometry() const = 0;
    // The current geometry in the parent's coordinates.
    virtual OrvaneCore::ShapeGeometry resolvedGeometry() const = 0;
    // The notch depth of a star, brought into its range; nothing for other kinds.
    virtual void setStarInnerRatio(std::optional<double> ratio) = 0;
    // The canvas item whose star this is.
    virtual KQCanvasCore::LayoutItemRef editedItem() = 0;
};

} // namespace OrvaneAppKit
