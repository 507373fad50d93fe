// Items that take a whole-selection transform themselves instead of a new placement, such as
// shapes that bake the change into their geometry. Adopted by LayoutItem subclasses.
#pragma once

#include "platform/graphics/AffineTransform.h"

namespace KQCanvasCore {

class BaseLayoutEngine;

class SelectionTransformable {
public:
    virtual ~SelectionTransformable() = default;
    virtual bool prefersSelectionTransform() const = 0;
    // Records the state that later transforms are measured from.
    virtual void beginSelectionTransform(BaseLayoutEngine& engine) = 0;
    // A canvas-space transform relative to the recorded state.
    virtual void applySelectionTransform(const platform::AffineTransform& transform, BaseLayoutEngine& engine)
        = 0;
    // Keeps the result, or restores the recorded state.
    virtual void endSelectionTransform(bool commit, BaseLayoutEngine& engine) = 0;
};

} // namespace KQCanvasCore
