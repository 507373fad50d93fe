// The rectangle every vector import fits its scene into: the scene's own extent scaled uniformly
// into the 70-point square at the origin and centred in it, so that an import lands at the same
// place and size however large the source artwork was.
#pragma once

#include "platform/graphics/Rect.h"
#include "vector-scene/VectorScene.h"

namespace OrvaneAppKit {

// The view box when it has an extent, else the declared size; the whole square when neither gives
// a size whose components are both positive (a view box drawn with a negative size included).
platform::Rect importPlacementOffset(const KQVectorScene::VectorScene& scene);

} // namespace OrvaneAppKit
