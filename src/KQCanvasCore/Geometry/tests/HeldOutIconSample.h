// A sample of the held-out icon sets for the tests that check a shortcut of the booleans gives
// what the full search gives: every third icon of each named set, in name order, few enough for
// the sanitizers.
#pragma once

#include "support/SvgPathData.h"

#include <initializer_list>
#include <vector>

namespace KQCanvasCore::TestSupport {

std::vector<IconOutline> heldOutIconSample(std::initializer_list<const char*> sets);

} // namespace KQCanvasCore::TestSupport
