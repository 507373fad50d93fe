// The cascades that delete a container's contents with it: everything a group, a clip mask or a
// layer holds, and an adornment with its definition's groups. Every relationship only nullifies
// on deletion, so what a container holds is deleted here explicitly; the canvas items go through
// the sync.
#pragma once

#include "OrvaneCore/Package/OrvaneModelController.h"

#include <memory>

namespace OrvaneCore {
class AdornmentModel;
class ClipMaskModel;
class GroupModel;
class LayerModel;
} // namespace OrvaneCore

namespace OrvaneAppKit::ModelDeletion {

void deleteContents(OrvaneCore::OrvaneModelController& controller, const OrvaneCore::GroupModel& group);
void deleteContents(OrvaneCore::OrvaneModelController& controller, const OrvaneCore::ClipMaskModel& clipMask);
void deleteContents(OrvaneCore::OrvaneModelController& controller, const OrvaneCore::LayerModel& layer);
// Nothing for no adornment.
void deleteAdornment(OrvaneCore::OrvaneModelController& controller,
    const std::shared_ptr<OrvaneCore::AdornmentModel>& adornment);

} // namespace OrvaneAppKit::ModelDeletion
