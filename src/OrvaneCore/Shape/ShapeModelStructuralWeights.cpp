// Structural parameters, mirroring, conversion to paths and per-weight results across weights.

#include "OrvaneCore/Shape/ShapeModelStructuralWeights.h"

#include "KQCanvasCore/Geometry/FillRule.h"
#include "KQCanvasCore/Geometry/Path.h"
#include "OrvaneCore/Geometry/ShapeGeometryJSONForm.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Shape/ShapeModelAspectWeights.h"
#include "OrvaneCore/Values/JSONForm.h"
#include "OrvaneCore/Values/ValueJSON.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace OrvaneCore {

namespace {

// The first n entries, padded with `fill` when there are fewer.
std::vector<double> resized(std::vector<double> values, std::size_t count, double fill)
{
    values.resize(count, fill);
    return values;
}

// Expects a count already clamped by the caller, since the cast to an unsigned size would turn a
// negative one into a huge length. Going from 4 to 6 sides, radii {4, 4, 4, 4} become {4, 4, 4, 4,
// 0, 0} and minimums {1, 1, 1, 2} become {1, 1, 1, 2, 2, 2}; going to 3 cuts both to their first
// three entries.
ShapeGeometry withPolygonSides(const ShapeGeometry& geometry, std::int64_t sides)
{
    ShapeGeometry result = geometry;
    auto* polygon = result.as<ShapeGeometry::RegularPolygon>();
    if (!polygon)
        return result;
    const auto count = static_cast<std::size_t>(sides);
    polygon->sides = sides;
    polygon->cornerRadii = resized(std::move(polygon->cornerRadii), count, 0);
    if (polygon->cornerMinimums) {
        // Taken before the list is moved from; an empty list has no back() to read, so it pads
        // with 0.
        const double last = polygon->cornerMinimums->empty() ? 0 : polygon->cornerMinimums->back();
        polygon->cornerMinimums = resized(std::move(*polygon->cornerMinimums), count, last);
    }
    return result;
}

ShapeGeometry withRectCornerRadius(const ShapeGeometry& geometry, double radius)
{
    if (const auto* rounded = geometry.as<ShapeGeometry::RoundedRectangle>()) {
        // With minimums present the shape stays rounded even at 0, because a plain rectangle has
        // no place to keep them.
        if (radius == 0 && !rounded->corners.minimums)
            return ShapeGeometry::rectangle(rounded->frame);
        return ShapeGeometry::roundedRectangle(
            rounded->frame, CornerRadii::uniform(radius, rounded->corners.minimums));
    }
    if (const auto* rectangle = geometry.as<ShapeGeometry::Rectangle>()) {
        if (radius != 0)
            return ShapeGeometry::roundedRectangle(rectangle->frame, CornerRadii::uniform(radius));
    }
    return geometry;
}

// Edits a copy when the geometry is of the given case and otherwise returns an equal copy, so one
// edit can run over weights of mixed kinds.
template<class Case, class Change> ShapeGeometry changing(const ShapeGeometry& geometry, Change&& change)
{
    ShapeGeometry result = geometry;
    if (auto* payload = result.as<Case>())
        change(*payload);
    return result;
}

// Each weight about the centre line of its own frame rectangle; the reversing variant then reverses
// every subpath, undoing the winding flip of the mirror.
ShapeGeometry flippedGeometry(
    const ShapeGeometry& geometry, bool horizontal, CornerStyle cornerStyle, bool reversing)
{
    const platform::Rect frame = frameRectangle(geometry, cornerStyle);
    // Maps x to 2 * midX - x: with a frame from 10 to 30 the centre is 20, so 10 goes to 30 and 30
    // to 10, and the frame stays where it was. The vertical case does the same with y.
    const auto mirror = horizontal ? platform::AffineTransform {-1, 0, 0, 1, 2 * frame.midX(), 0}
                                   : platform::AffineTransform {1, 0, 0, -1, 0, 2 * frame.midY()};
    ShapeGeometry result = geometry.applying(mirror);
    if (reversing) {
        // Only a node path has subpaths to reverse; for other kinds the flag has no effect.
        if (auto* path = result.as<PathGeometry>()) {
            for (auto& subpath : path->subpaths)
                subpath = subpath.reversed();
        }
    }
    return result;
}

// Subpath and node identifiers taken from the reference, index by index, as far as both reach;
// everything else stays the path's own.
PathGeometry adoptingIdentifiers(PathGeometry path, const PathGeometry& reference)
{
    // The smaller count bounds both loops, so paths of different structure cannot index past
    // either one. A subpath of five nodes against a reference of four takes four identifiers and
    // keeps its own fifth.
    const std::size_t subpaths = std::min(path.subpaths.size(), reference.subpaths.size());
    for (std::size_t sub = 0; sub < subpaths; ++sub) {
        auto& target = path.subpaths[sub];
        const auto& source = reference.subpaths[sub];
        target.id = source.id;
        const std::size_t nodes = std::min(target.nodes.size(), source.nodes.size());
        for (std::size_t index = 0; index < nodes; ++index)
            target.nodes[index].id = source.nodes[index].id;
    }
    return path;
}

PathGeometry editablePath(const platform::GraphicsPath& outline)
{
    return pathGeometryFromKQPath(KQCanvasCore::Path(outline, KQCanvasCore::FillRule::nonZero));
}

} // namespace

void setRectCornerRadius(ShapeModel& shape, double radius, Weight currentWeight)
{
    // A NaN would pass the radius != 0 test and turn a plain rectangle into a rounded one with a
    // NaN radius.
    if (!std::isfinite(radius))
        return;
    shape.editGeometryPerWeight(currentWeight,
        [radius](const ShapeGeometry& geometry) { return withRectCornerRadius(geometry, radius); });
}

void makePolygonSidesEqual(ShapeModel& shape, Weight currentWeight)
{
    shape.editGeometryPerWeight(currentWeight, [](const ShapeGeometry& geometry) {
        const auto even = [](platform::Size radii) {
            // Radii of 30 and 10 both become 20.
            const double mean = (radii.width + radii.height) * 0.5;
            return platform::Size {mean, mean};
        };
        if (geometry.as<StarGeometry>())
            return changing<StarGeometry>(
                geometry, [&](StarGeometry& star) { star.radii = even(star.radii); });
        return changing<ShapeGeometry::RegularPolygon>(
            geometry, [&](ShapeGeometry::RegularPolygon& polygon) { polygon.radii = even(polygon.radii); });
    });
}

void setPolygonSidesAcrossWeights(ShapeModel& shape, std::int64_t sides)
{
    // Clamped once, outside the edit, so that every weight is resized to the same number of
    // corners.
    const std::int64_t count = ShapeGeometry::clampedPolygonSides(sides);
    shape.applyToAllWeights(
        [count](const ShapeGeometry& geometry, Weight) { return withPolygonSides(geometry, count); });
}

std::optional<StarGeometry> star(const ShapeModel& shape, Weight weight)
{
    const ShapeGeometry geometry = shape.geometry(weight);
    // The payload points into the local geometry, so a copy is returned rather than the pointer.
    if (const auto* payload = geometry.as<StarGeometry>())
        return *payload;
    return std::nullopt;
}

void setStarPointsAcrossWeights(ShapeModel& shape, std::int64_t points)
{
    // Clamped while still 64 bits wide: narrowing first would wrap 4294967301 to 5 instead of
    // stopping it at maxPoints.
    const int count = static_cast<int>(std::clamp<std::int64_t>(points, 3, StarGeometry::maxPoints));
    shape.applyToAllWeights([count](const ShapeGeometry& geometry, Weight) {
        return changing<StarGeometry>(geometry, [count](StarGeometry& star) { star.points = count; });
    });
}

// The edit can run for more than one weight, each time on a copy of that weight's own star. It
// should work from the star it is handed and not count on a single call.
void editStarGoverned(ShapeModel& shape, Weight currentWeight, const std::function<void(StarGeometry&)>& edit)
{
    shape.editGeometryPerWeight(currentWeight,
        [&edit](const ShapeGeometry& geometry) { return changing<StarGeometry>(geometry, edit); });
}

std::optional<WaveGeometry> wave(const ShapeModel& shape, Weight weight)
{
    const ShapeGeometry geometry = shape.geometry(weight);
    if (const auto* payload = geometry.as<WaveGeometry>())
        return *payload;
    return std::nullopt;
}

void setWaveQuarterCyclesAcrossWeights(ShapeModel& shape, std::int64_t quarterCycles)
{
    // Bounded above as well: the stored form reads back at most maxQuarterCycles, and the model
    // must hold what it shows.
    const int count
        = static_cast<int>(std::clamp<std::int64_t>(quarterCycles, 1, WaveGeometry::maxQuarterCycles));
    shape.applyToAllWeights([count](const ShapeGeometry& geometry, Weight) {
        return changing<WaveGeometry>(geometry, [count](WaveGeometry& wave) { wave.quarterCycles = count; });
    });
}

void setWavePhaseAcrossWeights(ShapeModel& shape, WavePhase phase)
{
    shape.applyToAllWeights([phase](const ShapeGeometry& geometry, Weight) {
        return changing<WaveGeometry>(geometry, [phase](WaveGeometry& wave) { wave.phase = phase; });
    });
}

void setWaveFlatnessGoverned(ShapeModel& shape, double flatness, Weight currentWeight)
{
    // NaN would come through the clamp unchanged, as its comparisons are all false. Infinities
    // need no check: they end at the nearest bound.
    if (std::isnan(flatness))
        return;
    const double clamped = std::clamp(flatness, WaveGeometry::minFlatness, WaveGeometry::maxFlatness);
    shape.editGeometryPerWeight(currentWeight, [clamped](const ShapeGeometry& geometry) {
        return changing<WaveGeometry>(geometry, [clamped](WaveGeometry& wave) { wave.flatness = clamped; });
    });
}

// Chooses which weights are mirrored and whether their subpaths are reversed. A mirror turns the
// winding round, which does no harm while all weights turn together; once only one is mirrored, it
// would run against the others, so its subpaths are reversed to bring the winding back.
void flipGeometryAcrossWeights(ShapeModel& shape, bool horizontal, Weight currentWeight)
{
    const CornerStyle style = shape.cornerStyle();
    const auto mirrored = [horizontal, style](bool reversing) {
        return [horizontal, style, reversing](const ShapeGeometry& geometry) {
            return flippedGeometry(geometry, horizontal, style, reversing);
        };
    };
    // Phase is set in all weights at once by the setter above, so mirroring a single weight would
    // let the phases part wherever the mirror alters them.
    if (shape.geometryKind() == ShapeGeometry::Kind::wave) {
        shape.applyToAllWeights(
            [&](const ShapeGeometry& geometry, Weight) { return mirrored(false)(geometry); });
        return;
    }
    // The per-weight edit reaches all weights while they are linked, so their windings flip
    // together and no reversal is needed.
    if (shape.linkGeometryAcrossWeights()) {
        shape.editGeometryPerWeight(currentWeight, mirrored(false));
        return;
    }
    if (currentWeight == Weight::regular) {
        // Storing the untouched overrides again makes them follow Regular's reversed subpaths.
        shape.applyToAllWeights([&](const ShapeGeometry& geometry, Weight weight) {
            return weight == Weight::regular ? mirrored(true)(geometry) : geometry;
        });
        return;
    }
    // Unlinked, and the current weight is an override: it alone is mirrored, with its subpaths
    // reversed.
    shape.editGeometryPerWeight(currentWeight, mirrored(true));
}

void convertToEditablePathAcrossWeights(ShapeModel& shape)
{
    const ShapeGeometry base = shape.geometry();
    if (base.kind() == ShapeGeometry::Kind::text || base.kind() == ShapeGeometry::Kind::path)
        return;
    // All three geometries are collected before any is replaced, because the outlines have to be
    // worked out together to come out with matching points. Converting weight by weight would give
    // no such match.
    std::map<Weight, ShapeGeometry> byWeight;
    for (Weight weight : allWeights)
        byWeight.emplace(weight, shape.geometry(weight));
    const auto outlines = ShapeGeometry::pointCompatiblePaths(byWeight, shape.cornerStyle());
    const auto regular = outlines.find(Weight::regular);
    // Regular's outline is the source of the shared identifiers; without it the shape is left as
    // it was.
    if (regular == outlines.end())
        return;
    // Built once, before the edit. Regular is converted again inside the edit and adopts these
    // identifiers like the overrides do, so node 2 of subpath 0 ends up with one identifier in all
    // the weights.
    const PathGeometry reference = editablePath(regular->second);
    shape.applyToAllWeights([&](const ShapeGeometry& geometry, Weight weight) {
        const auto outline = outlines.find(weight);
        // A weight that got no outline keeps its geometry.
        if (outline == outlines.end())
            return geometry;
        return ShapeGeometry::path(adoptingIdentifiers(editablePath(outline->second), reference));
    });
}

// Works in three stages: check every entry, seed overrides where the weights will differ, then
// store. The checks come first so that a refused entry cannot leave some weights changed and
// others not.
void setGeometryAcrossWeights(ShapeModel& shape, const std::map<Weight, ShapeGeometry>& geometries)
{
    const auto regularEntry = geometries.find(Weight::regular);
    if (regularEntry == geometries.end())
        return;
    for (const auto& [weight, geometry] : geometries) {
        if (!hasJSONForm(geometry))
            return;
    }
    const ShapeGeometry& regular = regularEntry->second;
    for (Weight weight : allWeights) {
        const auto entry = geometries.find(weight);
        // The edit below writes only to overrides that exist, so a differing result for a weight
        // without one would be lost. With entries for Regular and black alone, ultralight has
        // none, so both overrides are seeded; black then takes its own entry and ultralight
        // Regular's. Three equal entries seed nothing, so weights that merely follow Regular go on
        // doing so.
        if (entry == geometries.end() || !(entry->second == regular)) {
            shape.seedMissingOverrides();
            break;
        }
    }
    const auto* regularPath = regular.as<PathGeometry>();
    shape.applyToAllWeights([&](const ShapeGeometry&, Weight weight) -> ShapeGeometry {
        if (weight == Weight::regular)
            return regular;
        const auto entry = geometries.find(weight);
        if (entry == geometries.end())
            return regular;
        // Conforming compares node structure, so it needs a path on both sides; any other pairing
        // is stored as given.
        if (!regularPath || !entry->second.as<PathGeometry>())
            return entry->second;
        auto conformed = ShapeModel::conformTopology(entry->second, regular, false);
        // Whatever conforming had to change is reported under the weight it concerns.
        for (const auto& difference : conformed.differences)
            shape.reportTopologyConform(difference, weight);
        // Identifiers are matched by index, which is meaningful only after conforming has lined
        // the two structures up.
        if (const auto* path = conformed.geometry.as<PathGeometry>())
            return ShapeGeometry::path(adoptingIdentifiers(*path, *regularPath));
        return conformed.geometry;
    });
}

} // namespace OrvaneCore
