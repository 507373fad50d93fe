// How many groups and clip masks of a document lie on a loop of container links: each one's next
// container up (its group, else its clip mask) leads back to itself. Only damaged data makes such
// a loop, since moving a container into itself is refused.
#pragma once

#include <cstddef>

namespace OrvaneCore {

class OrvaneModelController;

std::size_t containersOnLoops(const OrvaneModelController& controller);

} // namespace OrvaneCore
