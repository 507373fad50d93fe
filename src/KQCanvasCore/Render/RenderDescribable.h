// Items that draw themselves from a render description, whole or one named part at a time; the
// parts let a container draw one part of all its children in a single pass.
#pragma once

#include "KQCanvasCore/Render/RenderDescription.h"
#include "KQCanvasCore/Render/RenderPart.h"

namespace KQCanvasCore {

class BaseLayoutEngine;

class RenderDescribable {
public:
    virtual ~RenderDescribable() = default;
    // In the item's render coordinates.
    virtual RenderDescriptionRef renderDescription(const BaseLayoutEngine& engine) const = 0;
};

class PartRenderable {
public:
    virtual ~PartRenderable() = default;
    virtual bool participatesInRenderParts(const BaseLayoutEngine& engine) const = 0;
    // Null when the item has nothing for that part.
    virtual RenderDescriptionRef renderDescription(
        const BaseLayoutEngine& engine, const RenderPart& part) const = 0;
};

} // namespace KQCanvasCore
