// Turns a press on a handle into the gesture for it: the selection box's resize and rotation zones
// first, then an item's own handles (shear in shear mode, the item's drag context, resize of box
// handles, rotation handles), then the rotation zones beside item corners.
#pragma once

#include "KQCanvasCore/Layout/EventContexts.h"

#include <memory>

namespace KQCanvasCore {

class BaseLayoutEngine;

std::unique_ptr<MouseEventContext> selectionHandleContext(
    BaseLayoutEngine& engine, platform::Point point, bool shearMode);
// The selection's oriented box, or the selected elements' bounds grown by the element box outset.
std::unique_ptr<MouseEventContext> transformBoxContext(BaseLayoutEngine& engine, platform::Point point);

} // namespace KQCanvasCore
