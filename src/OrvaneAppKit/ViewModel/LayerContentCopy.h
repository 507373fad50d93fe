// Deep copies of a layer's content under another container, with fresh identifiers and every
// reference among the copies (parents, clip masks, definition groups) pointing at the copies; the
// source may belong to another document, as a seed document does.
#pragma once

#include "KQFile/ModelID.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace OrvaneCore {
class GroupModel;
class LayerModel;
class OrvaneModelController;
} // namespace OrvaneCore

namespace OrvaneAppKit {

// How the copied top-level objects are put into their new container.
struct LayerContentDestination {
    // "parentGroupID" or "parentLayerID": the one parent link the copied roots keep.
    std::string_view parentField;
    KQFile::ModelID container;
    // Without kept z-orders the roots are numbered from the base in their stacking order.
    bool keepsZOrders = true;
    std::int64_t zOrderBase = 0;
};

// Copies the groups, shapes, clip masks, images, adornments and slashes directly in the layer
// (proxies directly in it are left to the caller) with everything below them into the controller,
// inside the caller's change group. Answers how many top-level objects were copied; 0 when the
// layer holds none or the copy could not be written or read, and then nothing is inserted.
std::int64_t copyLayerContent(OrvaneCore::OrvaneModelController& controller,
    const OrvaneCore::LayerModel& source, const LayerContentDestination& destination);

// A copy of the group with everything below it, as an ordinary group in no container: without its
// parent, clip-mask and adornment links. Nothing when the copy could not be written or read.
std::shared_ptr<OrvaneCore::GroupModel> copyGroupSubtree(
    OrvaneCore::OrvaneModelController& controller, const OrvaneCore::GroupModel& group);

} // namespace OrvaneAppKit
