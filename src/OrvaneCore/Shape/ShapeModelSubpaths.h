// The subpaths of a node-path shape, counted, copied, inserted, reordered, removed, reversed and
// trimmed in every master weight at once. Regular's path is the reference: subpaths are named by
// their identifier in it (a base ID) or their position in it (a base index), and the overrides,
// which follow Regular's structure, are edited by position alike.
#pragma once

#include "KQCanvasPaths/PathGeometry.h"
#include "KQCanvasPaths/PathSubpath.h"
#include "OrvaneCore/Values/Weighted.h"
#include "platform/foundation/UUID.h"

#include <optional>
#include <unordered_set>
#include <vector>

namespace OrvaneCore {

class ShapeModel;

using SubpathIDSet = std::unordered_set<platform::UUID>;

// 0 when Regular is not a path or its text does not read.
int pathSubpathCount(const ShapeModel& shape);
// Regular is a path with more than one subpath.
bool canBreakApart(const ShapeModel& shape);

// Keeps only the first subpath in every weight that is a non-empty path; nothing unless Regular
// is a path.
void reduceToFirstSubpath(ShapeModel& shape);

// Gives the target these subpaths of the source in every weight (an index listed twice twice,
// indices out of range dropped; the whole geometry when none is left), with the source's transform
// and link setting. The source is not changed.
void copySubpaths(const ShapeModel& source, const std::vector<int>& baseIndices, ShapeModel& target);
void copySubpath(const ShapeModel& source, int baseIndex, ShapeModel& target);

// Every weight receives its own member of each element at the clamped index (appended without
// one). A variable element first gives each weight an override, so that the members can differ.
// A subpath holding a non-finite number is refused and nothing changes.
void insertSubpaths(ShapeModel& shape, const std::vector<Weighted<KQCanvasPaths::PathSubpath>>& subpaths,
    std::optional<int> atBaseIndex);
void appendSubpaths(ShapeModel& shape, const std::vector<Weighted<KQCanvasPaths::PathSubpath>>& subpaths);
// The same subpath in every weight.
void appendSubpath(ShapeModel& shape, const KQCanvasPaths::PathSubpath& subpath);

// Moves the named subpaths, as one block in their current order, to the clamped position of
// Regular's list, in every weight; an unchanged order stores nothing.
void moveSubpaths(ShapeModel& shape, const SubpathIDSet& baseIDs, int toBaseIndex);
void moveSubpath(ShapeModel& shape, const platform::UUID& baseID, int toBaseIndex);

// Removes the named subpaths from every weight, unless that would leave none.
void removeSubpaths(ShapeModel& shape, const SubpathIDSet& baseIDs);

// Reverses the direction of that subpath in every weight; the outline stays.
void reverseSubpath(ShapeModel& shape, const platform::UUID& baseID);

} // namespace OrvaneCore
