// Whether a shape takes part in its container's colour override with a fill and a stroke: it does
// with each paint it shows itself in the rendering mode being viewed. Runs inside the caller's edit.
#pragma once

#include "OrvaneCore/Values/RenderMode.h"

namespace OrvaneCore {

class ShapeModel;

struct OverrideParticipation {
    static void seed(ShapeModel& shape, RenderMode viewedMode);
};

} // namespace OrvaneCore
