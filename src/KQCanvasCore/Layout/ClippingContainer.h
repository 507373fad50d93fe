// Containers that show their content only where their mask is. The mask shapes and the content
// live in two slot containers; the render plan tells the renderer which passes to draw.
#pragma once

#include "KQCanvasCore/Render/ClipRenderPass.h"
#include "KQCanvasCore/Render/CompositingContainer.h"
#include "platform/foundation/UUID.h"

#include <vector>

namespace KQCanvasCore {

class ClippingContainer : public virtual CompositingContainer {
public:
    virtual platform::UUID maskSlotID() const = 0;
    virtual platform::UUID contentSlotID() const = 0;
    // The passes to draw, in order.
    virtual std::vector<ClipRenderPass> clipRenderPlan() const = 0;
};

} // namespace KQCanvasCore
