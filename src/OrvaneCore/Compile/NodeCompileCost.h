// A rough guess of how long a snapshot node takes to compile with nothing cached, from what the
// snapshot says of it (geometry size, stroke, knockout, children). A walk that runs its nodes side
// by side starts the costliest ones first, so that the longest one does not start last and leave
// the other threads idle while it finishes. Only the order the guesses give matters.
#pragma once

#include "OrvaneCore/Compile/CompileSnapshot.h"

#include <cstddef>
#include <vector>

namespace OrvaneCore {

// In about microseconds of one thread on icon-sized shapes; never negative. Inside a unit (given,
// or started by a group or clip on the way down) the unit's colour override and knockout stand
// for the shapes' own, as they do when the shapes compile.
double estimatedCompileCost(const SnapshotNode& node, const SnapshotUnit* unit = nullptr);
double estimatedCompileCost(const SnapshotShape& shape, const SnapshotUnit* unit = nullptr);

// Every index of `nodes` once, costliest guess first; equal guesses keep their document order.
std::vector<std::size_t> costliestFirst(
    const std::vector<SnapshotNode>& nodes, const SnapshotUnit* unit = nullptr);

} // namespace OrvaneCore
