/*
 * Edits the subpath lists of all weights in step. Most edits first read Regular's stored path,
 * turn the caller's identifiers into positions there, and then apply those positions to each
 * weight that is a path. Overrides are not searched by identifier, so the positions have to mean
 * the same subpath in every weight. Requests that name nothing usable return before anything is
 * stored.
 */
#include "OrvaneCore/Shape/ShapeModelSubpaths.h"

#include "OrvaneCore/Document/DecodeCache.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Values/JSONForm.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace OrvaneCore {

using KQCanvasPaths::PathSubpath;

namespace {

// Regular's path as stored, without the fallback geometry: nothing when the text does not read or
// holds another kind.
std::optional<PathGeometry> storedBasePath(const ShapeModel& shape)
{
    auto stored = decodeCachedJSON<ShapeGeometry>(shape.geometryJSON());
    if (!stored)
        return std::nullopt;
    if (auto* path = stored->as<PathGeometry>())
        return std::move(*path);
    return std::nullopt;
}

// Applies a path edit to every weight; geometries of other kinds are left as they are.
void editEveryPath(ShapeModel& shape, const std::function<PathGeometry(const PathGeometry&)>& edit)
{
    shape.applyToAllWeights([&edit](const ShapeGeometry& geometry, Weight) {
        const auto* path = geometry.as<PathGeometry>();
        return path ? ShapeGeometry::path(edit(*path)) : geometry;
    });
}

// The subpaths at the indices, in the order listed; nothing when none is in range or the
// geometry is not a path.
std::optional<ShapeGeometry> subset(const ShapeGeometry& geometry, const std::vector<int>& indices)
{
    const auto* path = geometry.as<PathGeometry>();
    if (!path)
        return std::nullopt;
    PathGeometry result;
    for (int index : indices) {
        // Indices {2, 0, 2, 9} on a path of three subpaths give subpaths 2, 0 and 2 again, each
        // copied with its identifier.
        if (index >= 0 && static_cast<std::size_t>(index) < path->subpaths.size())
            result.subpaths.push_back(path->subpaths[static_cast<std::size_t>(index)]);
    }
    if (result.subpaths.empty())
        return std::nullopt;
    return ShapeGeometry::path(std::move(result));
}

// Base indices, ascending, of the subpaths whose identifier is in the set.
std::vector<int> indicesOf(const PathGeometry& path, const SubpathIDSet& ids)
{
    // The ascending order is a rule, not a detail: moveSubpaths and removeSubpaths run a binary
    // search over this list.
    std::vector<int> indices;
    for (std::size_t index = 0; index < path.subpaths.size(); ++index) {
        if (ids.contains(path.subpaths[index].id))
            indices.push_back(static_cast<int>(index));
    }
    return indices;
}

const PathSubpath& member(const Weighted<PathSubpath>& subpath, Weight weight)
{
    return subpath.value(weight);
}

} // namespace

int pathSubpathCount(const ShapeModel& shape)
{
    const auto path = storedBasePath(shape);
    return path ? static_cast<int>(path->subpaths.size()) : 0;
}

bool canBreakApart(const ShapeModel& shape)
{
    return pathSubpathCount(shape) > 1;
}

void reduceToFirstSubpath(ShapeModel& shape)
{
    // Without a readable Regular path the edit could only write the fallback geometry over a
    // stored text that does not read, and conforming drops path overrides of another base anyway.
    if (!storedBasePath(shape))
        return;
    // A path without subpaths, or a geometry that is not a path, yields no subset and is put back
    // as it was.
    shape.applyToAllWeights(
        [](const ShapeGeometry& geometry, Weight) { return subset(geometry, {0}).value_or(geometry); });
}

void copySubpaths(const ShapeModel& source, const std::vector<int>& baseIndices, ShapeModel& target)
{
    const ShapeGeometry base = source.geometry();
    // Regular is set first, so that the overrides stored at the end meet the structure they have
    // to follow. The indices are applied to each weight separately, and a weight in which none is
    // in range keeps its whole geometry.
    target.setGeometry(subset(base, baseIndices).value_or(base));
    target.setBaseTransform(source.baseTransform());
    target.setLinkGeometryAcrossWeightsFlag(source.linkGeometryAcrossWeights());
    PerWeightShapeValues copied;
    const PerWeightShapeValues values = source.weightValues();
    for (Weight weight : values.overriddenWeights()) {
        // The dereference relies on overriddenWeights() naming only weights that hold a value.
        // Weights without an override get none in the target either.
        const ShapeWeightValue& value = *values.value(weight);
        copied.set(ShapeWeightValue {subset(value.geometry, baseIndices).value_or(value.geometry),
                       value.transform, std::nullopt},
            weight);
    }
    target.setWeightValues(copied);
}

void copySubpath(const ShapeModel& source, int baseIndex, ShapeModel& target)
{
    copySubpaths(source, {baseIndex}, target);
}

void insertSubpaths(
    ShapeModel& shape, const std::vector<Weighted<PathSubpath>>& subpaths, std::optional<int> atBaseIndex)
{
    if (subpaths.empty() || !storedBasePath(shape))
        return;
    // Checked before anything is stored: a member that cannot be stored would otherwise leave
    // the weights with different subpath lists, and the next store would drop the overrides.
    for (const auto& subpath : subpaths) {
        for (Weight weight : allWeights) {
            if (!hasJSONForm(member(subpath, weight)))
                return;
        }
    }
    // The edit below reaches only overrides that exist, so without seeding the differing members
    // for ultralight and black would have nowhere to go. Equal members need no override.
    if (std::ranges::any_of(subpaths, [](const auto& subpath) { return subpath.isVariable(); }))
        shape.seedMissingOverrides();
    shape.applyToAllWeights([&](const ShapeGeometry& geometry, Weight weight) {
        const auto* path = geometry.as<PathGeometry>();
        if (!path)
            return geometry;
        PathGeometry edited = *path;
        // Counted per weight and signed, so that a negative index clamps to the front: with three
        // subpaths, -2 inserts at 0, and 7 or no index at 3.
        const auto count = static_cast<std::ptrdiff_t>(edited.subpaths.size());
        const std::ptrdiff_t position
            = atBaseIndex ? std::clamp<std::ptrdiff_t>(*atBaseIndex, 0, count) : count;
        // Gathered first and inserted in one go, which keeps the given order at a single position.
        std::vector<PathSubpath> inserted;
        inserted.reserve(subpaths.size());
        for (const auto& subpath : subpaths)
            inserted.push_back(member(subpath, weight));
        edited.subpaths.insert(edited.subpaths.begin() + position, inserted.begin(), inserted.end());
        return ShapeGeometry::path(std::move(edited));
    });
}

void appendSubpaths(ShapeModel& shape, const std::vector<Weighted<PathSubpath>>& subpaths)
{
    insertSubpaths(shape, subpaths, std::nullopt);
}

void appendSubpath(ShapeModel& shape, const PathSubpath& subpath)
{
    // The false flag marks the element as not variable, so no overrides are made for it.
    appendSubpaths(shape, {Weighted<PathSubpath>(false, subpath, subpath, subpath)});
}

void moveSubpaths(ShapeModel& shape, const SubpathIDSet& baseIDs, int toBaseIndex)
{
    const auto base = storedBasePath(shape);
    if (!base)
        return;
    const std::vector<int> selected = indicesOf(*base, baseIDs);
    if (selected.empty())
        return;
    const int count = static_cast<int>(base->subpaths.size());
    const int target = std::clamp(toBaseIndex, 0, count);
    // The target counts positions in the list before the move, so each selected subpath below it
    // shifts the insertion point down by one. Moving {1, 3} of five subpaths to 4: the rest is {0,
    // 2, 4}, two selected lie below, and the block goes in at 4 - 2 = 2, giving {0, 2, 1, 3, 4}.
    const auto below = std::ranges::count_if(selected, [target](int index) { return index < target; });

    std::vector<int> order;
    for (int index = 0; index < count; ++index) {
        if (!std::ranges::binary_search(selected, index))
            order.push_back(index);
    }
    order.insert(order.begin() + (target - below), selected.begin(), selected.end());

    // Dropping a subpath just before or just after itself ends here: moving {1} to 1 or to 2 gives
    // back the same order.
    bool unchanged = true;
    for (int index = 0; index < count; ++index)
        unchanged = unchanged && order[static_cast<std::size_t>(index)] == index;
    if (unchanged)
        return;

    editEveryPath(shape, [&order](const PathGeometry& path) {
        // The order holds positions in Regular's list; on a path of another length it could read
        // past the end or lose subpaths, so such a path is left alone.
        if (path.subpaths.size() != order.size())
            return path;
        PathGeometry permuted;
        permuted.subpaths.reserve(order.size());
        for (int index : order)
            permuted.subpaths.push_back(path.subpaths[static_cast<std::size_t>(index)]);
        return permuted;
    });
}

void moveSubpath(ShapeModel& shape, const platform::UUID& baseID, int toBaseIndex)
{
    moveSubpaths(shape, SubpathIDSet {baseID}, toBaseIndex);
}

void removeSubpaths(ShapeModel& shape, const SubpathIDSet& baseIDs)
{
    const auto base = storedBasePath(shape);
    if (!base)
        return;
    const std::vector<int> removed = indicesOf(*base, baseIDs);
    // Identifiers that Regular does not know are ignored; if none is left, or all subpaths would
    // go, nothing is removed.
    if (removed.empty() || removed.size() >= base->subpaths.size())
        return;
    editEveryPath(shape, [&removed](const PathGeometry& path) {
        PathGeometry kept;
        for (std::size_t index = 0; index < path.subpaths.size(); ++index) {
            // Positions beyond Regular's list are never in the removed set, so extra subpaths of a
            // longer path stay.
            if (!std::ranges::binary_search(removed, static_cast<int>(index)))
                kept.subpaths.push_back(path.subpaths[index]);
        }
        return kept;
    });
}

void reverseSubpath(ShapeModel& shape, const platform::UUID& baseID)
{
    const auto base = storedBasePath(shape);
    if (!base)
        return;
    const auto position = base->locateSubpath(baseID);
    // An unknown identifier has no position and changes nothing.
    if (!position)
        return;
    const auto index = static_cast<std::size_t>(*position);
    editEveryPath(shape, [index](const PathGeometry& path) {
        // Guards a path shorter than Regular's, which has no subpath at this position.
        if (path.subpaths.size() <= index)
            return path;
        PathGeometry reversed = path;
        reversed.subpaths[index] = path.subpaths[index].reversed();
        return reversed;
    });
}

} // namespace OrvaneCore
