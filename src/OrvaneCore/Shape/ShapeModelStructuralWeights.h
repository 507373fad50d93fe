// Parametric shapes across weights. The counts that fix how many nodes an outline has (polygon
// sides, star points, wave quarter cycles) and the wave's phase change in every weight at once,
// whatever the link flag, so that the weights stay interpolatable; the parameters that only shape
// the outline (rectangle corner radius, even radii, wave flatness, star edits) follow the link flag.
// Also: mirroring, conversion to node paths with shared node identifiers in every weight, and
// storing a map of per-weight results.
#pragma once

#include "OrvaneCore/Geometry/ShapeGeometry.h"
#include "OrvaneCore/Geometry/StarGeometry.h"
#include "OrvaneCore/Geometry/WaveGeometry.h"
#include "OrvaneCore/Geometry/WavePhase.h"
#include "OrvaneCore/Values/Weight.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

namespace OrvaneCore {

class ShapeModel;

// Governed: all four radii of a (rounded) rectangle, kept as given (negative too); 0 turns a
// rounded rectangle without minimums into a plain rectangle. A non-finite radius changes nothing.
void setRectCornerRadius(ShapeModel& shape, double radius, Weight currentWeight);
// Governed: a polygon's or star's radii both become their mean, inscribing it in a circle.
void makePolygonSidesEqual(ShapeModel& shape, Weight currentWeight);
// Every weight, clamped to 3 … 100; corner radii are cut or padded with 0, corner minimums cut or
// padded with their last entry.
void setPolygonSidesAcrossWeights(ShapeModel& shape, std::int64_t sides);

std::optional<StarGeometry> star(const ShapeModel& shape, Weight weight);
// Every weight, clamped to 3 … 100.
void setStarPointsAcrossWeights(ShapeModel& shape, std::int64_t points);
// Governed: each reached star is handed to the edit.
void editStarGoverned(
    ShapeModel& shape, Weight currentWeight, const std::function<void(StarGeometry&)>& edit);

std::optional<WaveGeometry> wave(const ShapeModel& shape, Weight weight);
// Every weight, within 1 … WaveGeometry::maxQuarterCycles.
void setWaveQuarterCyclesAcrossWeights(ShapeModel& shape, std::int64_t quarterCycles);
void setWavePhaseAcrossWeights(ShapeModel& shape, WavePhase phase);
// Governed, clamped to WaveGeometry's flatness range; NaN changes nothing.
void setWaveFlatnessGoverned(ShapeModel& shape, double flatness, Weight currentWeight);

// Mirrors each weight about the centre line of its own frame (left to right when horizontal). A wave
// is mirrored in every weight; otherwise the link flag decides, and an unlinked mirror also reverses
// the mirrored weight's subpaths so that it keeps Regular's winding.
void flipGeometryAcrossWeights(ShapeModel& shape, bool horizontal, Weight currentWeight);

// Every weight becomes a node path with the same structure, the same node carrying the same
// identifier in every weight. Text and paths are left alone.
void convertToEditablePathAcrossWeights(ShapeModel& shape);

// Regular takes the map's regular entry, the overrides their own (or Regular's when missing), path
// entries conformed to Regular's structure and identifiers. Unless all three entries are present
// and equal, the missing overrides are seeded first. Without a regular entry, or with an entry the
// model cannot store, nothing changes.
void setGeometryAcrossWeights(ShapeModel& shape, const std::map<Weight, ShapeGeometry>& geometries);

} // namespace OrvaneCore
