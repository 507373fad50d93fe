#include "OrvaneCore/Package/OverrideParticipation.h"

#include "OrvaneCore/Shape/ShapeModel.h"

namespace OrvaneCore {

void OverrideParticipation::seed(ShapeModel& shape, RenderMode viewedMode)
{
    // An erasing paint is not none, so an erasing shape keeps taking part.
    shape.setHasFill(!shape.fill().isNone(viewedMode));
    shape.setHasStroke(!shape.stroke().paint.isNone(viewedMode));
}

} // namespace OrvaneCore
