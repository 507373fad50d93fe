// The edits inspectors, palettes and menus hand to the model-first commit: each is run inside one
// change group and named by its caller (the names each answers are the ones the caller passes).
// None opens an undo group of its own.
#pragma once

#include "KQFile/ModelObject.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Values/Weight.h"

#include <cstdint>
#include <memory>
#include <string>

namespace OrvaneAppKit::InspectorEdits {

// Shapes, groups, images and clip masks; anything else is left alone. The answer is the undo name:
// "Unlock Object" / "Lock Object", "Hide Object" / "Show Object".
std::string toggleLock(KQFile::CollectableModelObject& object, bool isLocked);
std::string toggleVisibility(KQFile::CollectableModelObject& object, bool isVisible);
// "Hide Layer" / "Show Layer" and "Unlock Layer" / "Lock Layer".
std::string toggleLayerVisibility(OrvaneCore::LayerModel& layer);
std::string toggleLayerLock(OrvaneCore::LayerModel& layer);
// A menu position outside the roles changes nothing.
void setLayerRole(OrvaneCore::LayerModel& layer, std::int64_t index);
// Also forgets the alternate the proxy was pinned to.
void retargetProxy(OrvaneCore::ProxyModel& proxy, const OrvaneCore::VariantModel& variant);
// Every weight takes the value at the given weight, and the weights are linked.
void resetMarginsAcrossWeights(OrvaneCore::AlternateModel& alternate, OrvaneCore::Weight weight);
void resetRotationAnchorAcrossWeights(OrvaneCore::AlternateModel& alternate, OrvaneCore::Weight weight);
// "Link Weights" / "Unlink Weights".
std::string linkRotationAnchor(OrvaneCore::AlternateModel& alternate, bool linked);

} // namespace OrvaneAppKit::InspectorEdits
