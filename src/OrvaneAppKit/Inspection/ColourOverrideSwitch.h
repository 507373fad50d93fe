// Turning a group's or clip mask's child-colour override on or off. On, the container takes the
// unit settings of the shapes it shows, gets an override seeded from the paints of its first shape
// when it has none yet, and every shape it draws seeds its participation from the rendering mode
// on screen; off, the settings go back to the shapes and the override is removed.
#pragma once

#include "OrvaneCore/Values/RenderMode.h"

#include <memory>

namespace OrvaneCore {
class ClipMaskModel;
class GroupModel;
} // namespace OrvaneCore

namespace OrvaneAppKit::ColourOverrideSwitch {

// Runs inside the caller's change group.
void setOverridesChildColours(
    bool on, const std::shared_ptr<OrvaneCore::GroupModel>& group, OrvaneCore::RenderMode viewedMode);
void setOverridesChildColours(
    bool on, const std::shared_ptr<OrvaneCore::ClipMaskModel>& clipMask, OrvaneCore::RenderMode viewedMode);

} // namespace OrvaneAppKit::ColourOverrideSwitch
