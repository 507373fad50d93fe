// The point structure of outlines: the kinds of a path's elements in order, one byte each
// (0 move, 1 line, 2 quadratic curve, 3 cubic curve, 4 close). Outlines whose sequences are equal
// have the same structure, which is what lets a symbol template interpolate between them.
#pragma once

#include "OrvaneCore/Values/Weight.h"
#include "platform/graphics/GraphicsPath.h"

#include <cstdint>
#include <map>
#include <vector>

namespace OrvaneCore {

std::vector<std::uint8_t> elementKindSequence(const platform::GraphicsPath& path);

// One sequence per path, in the map's order (ultralight, regular, black); an empty map gives an
// empty list.
std::vector<std::vector<std::uint8_t>> pointStructure(const std::map<Weight, platform::GraphicsPath>& paths);

} // namespace OrvaneCore
