// How one pair of segments of the two prepared outlines is examined: straight overlaps, shared
// curved runs (measured at once or left for a wider search once every pair is examined) and the
// crossings of what lies outside the runs, each recorded as cuts on both segments.
#pragma once

#include "KQCanvasCore/Geometry/BooleanEdgeCutRecords.h"

#include <vector>

namespace KQCanvasCore::PathBoolean {

void examinePair(const Operand& first, const Operand& second, Accumulator& onA, Accumulator& onB,
    std::vector<WeldPoint>& welds, Path::BooleanNotes& notes, Path::BoundsPretest pretest,
    const PairRecord& pair);

// A run is found from samples within a quarter of the tolerance, so that a curve passing close by
// does not count. A piece of a copy that lies along part of a longer curve may keep farther off than
// that all along (the tolerance is set by the longer curve, the rounding between the copies is not);
// left unmeasured, the longer curve is not cut where the piece ends, at a joint of the piece's own
// operand, and each is told inside the other operand by side tests a rounding apart, which drops the
// stretch between them. A piece that keeps the other's course up to both its ends is therefore
// measured within the whole tolerance: one that merely passes by heads across the other where it
// comes near or leaves. The search waits until every pair has been examined, so that it can give way
// to a run found already along the same stretch: where the piece's operand crosses itself twice
// along the other curve, the two sides of the sliver between would both be taken as that stretch.
void searchWiderRuns(const std::vector<WiderRunSearch>& searches, const std::vector<Operand>& operandsA,
    const std::vector<Operand>& operandsB, std::vector<Accumulator>& onA, std::vector<Accumulator>& onB,
    std::vector<WeldPoint>& welds, std::vector<RecordedCrossing>& crossings);

} // namespace KQCanvasCore::PathBoolean
