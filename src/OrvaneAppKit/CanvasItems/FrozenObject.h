// Whether a gesture may change an object: not when the object, a container above it or its layer
// is locked or hidden.
#pragma once

namespace OrvaneCore {
class CanvasChildModel;
}

namespace OrvaneAppKit {

// A container chain that loops ends the walk at the repeat.
bool isFrozen(const OrvaneCore::CanvasChildModel& object);

} // namespace OrvaneAppKit
