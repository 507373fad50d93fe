// Matches the features of moving things, already shifted by the proposed move, against target
// features: every match within reach is scored, the best wins, and a best line is combined with
// the best line crossing it, so that a point can land on a corner of two edges or guides.
#pragma once

#include "KQCanvasCore/Snapping/MovingSnapFeatures.h"
#include "KQCanvasCore/Snapping/SnapFeature.h"
#include "KQCanvasCore/Snapping/SnapResult.h"
#include "KQCanvasCore/Snapping/SnapTargetIndex.h"

#include <span>

namespace KQCanvasCore::SnapResolver {

// The reach is in canvas points and inclusive. With pointAxisAlignment, moving anchors also align
// in x or y with any target point.
SnapResult resolve(std::span<const SnapFeature> movingFeatures, std::span<const SnapFeature> targets,
    double threshold, bool pointAxisAlignment);
// The same answer, with each moving point matched only against the targets the index of `targets`
// finds within its reach.
SnapResult resolve(std::span<const SnapFeature> movingFeatures, std::span<const SnapFeature> targets,
    const SnapTargetIndex& index, double threshold, bool pointAxisAlignment);
// The same answer for the captured features moved by the offset, without moving them all: with
// more moving points than targets, each target looks up the moving points within its reach,
// else each moving point looks up its targets in the index.
SnapResult resolve(const MovingSnapFeatures& moving, platform::Point offset,
    std::span<const SnapFeature> targets, const SnapTargetIndex& index, double threshold,
    bool pointAxisAlignment);

} // namespace KQCanvasCore::SnapResolver
