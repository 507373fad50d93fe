// Moves and resizes copied content in the stored model, weight by weight, so that placed content
// (a proxy's target, an adornment's definition, a seed's artwork) becomes ordinary objects that
// look where the placement showed them: every master weight w maps a point p to S(w)·p + T(w).
// Geometry, offsets, frames, rotation centres, stroke widths and the placements of nested
// proxies, adornments and slashes are rewritten; no matrix is put on the objects themselves.
// Values stored once for all weights (rotation centres, image frames, clip-mask offsets) take the
// presented weight's transform. Runs inside the caller's change group.
#pragma once

#include "OrvaneCore/Values/ValueHashing.h"
#include "OrvaneCore/Values/Weight.h"
#include "platform/graphics/Point.h"

#include <array>

namespace OrvaneCore {
class ClipMaskModel;
class GroupModel;
} // namespace OrvaneCore

namespace OrvaneAppKit {

struct WeightScaleTranslation {
    double scale = 1;
    platform::Point translation;

    platform::Point apply(platform::Point point) const
    {
        return {scale * point.x + translation.x, scale * point.y + translation.y};
    }

    friend bool operator==(const WeightScaleTranslation&, const WeightScaleTranslation&) = default;
};

struct WeightTransform {
    // By weight, in the order ultralight, regular, black.
    std::array<WeightScaleTranslation, 3> weights;

    static WeightTransform identity() { return {}; }
    const WeightScaleTranslation& operator[](OrvaneCore::Weight weight) const
    {
        return weights[static_cast<std::size_t>(weight)];
    }
    WeightScaleTranslation& operator[](OrvaneCore::Weight weight)
    {
        return weights[static_cast<std::size_t>(weight)];
    }

    friend bool operator==(const WeightTransform&, const WeightTransform&) = default;
};

struct WeightTransformBake {
    WeightTransform transform;
    // The weight whose transform the values stored once take.
    OrvaneCore::Weight presentationWeight = OrvaneCore::Weight::regular;
    // Whether stroke and knockout widths scale with the content.
    bool scalesStrokes = true;

    // The group and everything below it. With `translateTop` the group's own offsets take the
    // translation; below it only the scale applies, the nearest translated container carrying it.
    void bakeGroup(OrvaneCore::GroupModel& group, bool translateTop) const;
    void bakeClipMask(OrvaneCore::ClipMaskModel& clipMask, bool translateTop) const;
    // The direct children of a group in the group's own frame, each taking the whole transform;
    // the group itself keeps its placement.
    void bakeDefinitionGroup(const OrvaneCore::GroupModel& group) const;

    friend bool operator==(const WeightTransformBake&, const WeightTransformBake&) = default;
};

} // namespace OrvaneAppKit

template<> struct std::hash<OrvaneAppKit::WeightScaleTranslation> {
    std::size_t operator()(const OrvaneAppKit::WeightScaleTranslation& value) const noexcept
    {
        return OrvaneCore::hashMembers(value.scale, value.translation.x, value.translation.y);
    }
};

template<> struct std::hash<OrvaneAppKit::WeightTransform> {
    std::size_t operator()(const OrvaneAppKit::WeightTransform& value) const noexcept
    {
        const std::hash<OrvaneAppKit::WeightScaleTranslation> hash;
        return OrvaneCore::hashMembers(
            hash(value.weights[0]), hash(value.weights[1]), hash(value.weights[2]));
    }
};

template<> struct std::hash<OrvaneAppKit::WeightTransformBake> {
    std::size_t operator()(const OrvaneAppKit::WeightTransformBake& value) const noexcept
    {
        return OrvaneCore::hashMembers(std::hash<OrvaneAppKit::WeightTransform> {}(value.transform),
            static_cast<int>(value.presentationWeight), value.scalesStrokes);
    }
};
