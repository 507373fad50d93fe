// Brings every read document to one form of sealed content: a sealed slash group whose content is
// a stroked line becomes a slash object (the group and its content go); every other sealed group
// keeps its content as a plain group. Runs after reading, with undo registration off, so nothing
// of it can be undone.
#pragma once

#include "OrvaneCore/Package/OrvaneModelController.h"

#include <memory>

namespace OrvaneAppKit::SealedGroupNormalisation {

void normaliseSealedGroups(OrvaneCore::OrvaneModelController& controller);
// False, and nothing changed, when the group has no stroked line that is a line at every weight.
bool convertSealedSlashGroup(
    const std::shared_ptr<OrvaneCore::GroupModel>& group, OrvaneCore::OrvaneModelController& controller);
// Everything the group holds, nested groups and clip masks with their content.
void deleteGroupContent(const OrvaneCore::GroupModel& group, OrvaneCore::OrvaneModelController& controller);

} // namespace OrvaneAppKit::SealedGroupNormalisation
