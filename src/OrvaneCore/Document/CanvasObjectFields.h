// The stored fields every object drawn on an alternate's canvas has in common (shapes, groups,
// clip masks and images): its place in the stacking order, the lock and visibility switches, the
// rotation and shears of its base transform, and its parent links with the clip slot. The model
// classes' field structs derive from it, so a member is reached the same way as their own, and
// their field tables start from its rows.
#pragma once

#include "KQFile/ModelID.h"
#include "KQFile/RelationshipDescriptor.h"
#include "OrvaneCore/Document/ModelFields.h"
#include "platform/graphics/Point.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace OrvaneCore {

struct CanvasObjectFields {
    std::int64_t zOrder = 0;
    bool isLocked = false;
    bool isVisible = true;
    double rotation = 0;
    double shearX = 0;
    double shearY = 0;
    platform::Point rotationCenter {
        std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
    std::optional<KQFile::ModelID> parentLayerID;
    std::optional<KQFile::ModelID> parentGroupID;
    std::optional<KQFile::ModelID> clipMaskID;
    std::int64_t clipRole = 1;
};

const FieldTable<CanvasObjectFields>& canvasObjectFieldTable();

} // namespace OrvaneCore
