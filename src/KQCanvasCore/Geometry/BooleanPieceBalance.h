// The pieces of a resolved boundary turned where their side tests turned them the wrong way, told
// by the balance of the boundary's vertices.
#pragma once

#include "KQCanvasCore/Geometry/CubicSegment.h"

#include <vector>

namespace KQCanvasCore::PathBoolean {

struct CutPieces;

// Every vertex of a closed boundary is left by as many pieces as reach it. Where a part of the fill
// is thinner than the side tests' offsets (a hairline hook twisted over itself, its sides a
// thousandth apart), a test can find the fill on the wrong side of a piece; turned the wrong way,
// the piece leaves its end reached by two more pieces than leave it, and its start left by two
// more than reach it. Such a piece is turned back. Vertices are ends within the chaining weld of
// each other; a boundary whose ends all meet exactly, as most do, is passed over at once.
// `cut` holds every piece the boundary was cut into: those of discarded segments may be missing
// from the list, left out untested, and a piece ending where one of them ends is left as it is.
void turnUnbalancedPieces(std::vector<CubicSegment>& pieces, const CutPieces& cut);

} // namespace KQCanvasCore::PathBoolean
