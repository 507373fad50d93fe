// What a canvas container tells the renderer about compositing its subtree: the opacity of the
// whole subtree and, for containers that draw their children in passes, the plan of passes.
#pragma once

#include "KQCanvasCore/Render/SubtreeRenderPass.h"

#include <optional>
#include <vector>

namespace KQCanvasCore {

class BaseLayoutEngine;

class CompositingContainer {
public:
    virtual ~CompositingContainer() = default;

    // The opacity with which the container's whole subtree is composited.
    virtual double groupOpacity() const = 0;

    // True exactly when the group opacity is below 1 (false for a value that is not a number).
    // The renderer then draws the subtree inside one transparency layer at that opacity.
    bool needsSubtreeCompositing() const { return groupOpacity() < 1; }
};

// Derived virtually, as is the clipping container, so that a container that both clips and draws
// in passes is one compositing container.
class PassCompositingContainer : public virtual CompositingContainer {
public:
    // The passes in which to draw the children, in order; absent to draw them in the ordinary way.
    virtual std::optional<std::vector<SubtreeRenderPass>> subtreeRenderPlan(
        const BaseLayoutEngine& in) const = 0;
};

} // namespace KQCanvasCore
