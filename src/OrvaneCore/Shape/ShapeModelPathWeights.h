// What the other master weights get from a node edit made at the current weight. A pure move of
// nodes and handles travels as per-node displacements (only while geometry is linked); an edit
// that changes the path's structure reaches every weight, each keeping its own node positions, so
// that all weights stay point-compatible with Regular. Also: the onion-skin display of the other
// weights during a live edit, transforming selected subpaths, reading one node, editing one
// weight's path alone, and resetting nodes' positions or handles to the current weight's.
#pragma once

#include "KQCanvasPaths/PathGeometry.h"
#include "KQCanvasPaths/PathNode.h"
#include "OrvaneCore/Geometry/ShapeGeometry.h"
#include "OrvaneCore/Values/Weight.h"
#include "platform/foundation/UUID.h"
#include "platform/graphics/AffineTransform.h"

#include <functional>
#include <optional>

namespace OrvaneCore {

class ShapeModel;

// What `displayed` shows while `live` is the current weight's geometry of an edit in progress: its
// stored geometry while unlinked; otherwise the edit carried onto it as a commit would carry it.
// Changes nothing.
ShapeGeometry displayedPathGeometry(
    const ShapeModel& shape, Weight displayed, const ShapeGeometry& live, Weight currentWeight);

// Commits a node edit made at the current weight; the current weight ends exactly at `live`. A live
// geometry holding a non-finite number changes nothing.
void applyPathEdit(ShapeModel& shape, const ShapeGeometry& live, Weight currentWeight);

// Maps the named subpaths through the transform: in every weight while linked; at the current
// weight only while unlinked, where a mirrored subpath is also reversed (and the other weights
// then follow Regular's direction when the values are stored). An empty set or a non-finite
// transform changes nothing.
void transformSubpaths(ShapeModel& shape, const KQCanvasPaths::NodeIDSet& subpaths,
    const platform::AffineTransform& transform, Weight currentWeight);

// The node with that identifier in the weight's path.
std::optional<KQCanvasPaths::PathNode> pathNode(
    const ShapeModel& shape, const platform::UUID& node, Weight weight);

// Edits the path of that weight only, whatever the link flag; nothing happens (and the edit is not
// called) when the weight's geometry is not a path.
void editPathGeometryOnly(ShapeModel& shape, Weight weight, const std::function<void(PathGeometry&)>& edit);

// Moves the nodes in every weight to where they are in `toCurrent`, their handles moving with them.
void resetPathNodePositionsAcrossWeights(
    ShapeModel& shape, const KQCanvasPaths::NodeIDSet& nodes, Weight toCurrent);
// Gives the nodes in every weight the handle offsets (and handle presence) they have in `toCurrent`.
void resetPathNodeHandlesAcrossWeights(
    ShapeModel& shape, const KQCanvasPaths::NodeIDSet& nodes, Weight toCurrent);

} // namespace OrvaneCore
