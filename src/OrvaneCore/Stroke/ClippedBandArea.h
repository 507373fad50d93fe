// Whether the clip of an aligned band kept no more than a little over its exact-boundary band's
// area, settled where it can by a sweep of the band and bounds on how far resolving its boundary
// may move the sum, and by resolving the boundary where those bounds leave it open.
#pragma once

#include "KQCanvasCore/Geometry/Path.h"

namespace OrvaneCore {

// Whether the clip kept no more than a quarter over the exact band's area. The band leaves out the
// same specks as the clip.
bool clipMatchesBand(const KQCanvasCore::Path& clipped, const KQCanvasCore::Path& band);

} // namespace OrvaneCore
