// The application-wide grid, snapping and guide-lock settings, with their factory values, and
// their application to a document's canvas when its window is set up; the editor's two drawing
// preferences (outlining invisible shapes, erasers erasing the grid) go along.
#pragma once

#include "platform/foundation/DefaultsValue.h"

#include <string_view>

namespace platform {
class UserDefaults;
}

namespace OrvaneAppKit {

class OrvaneLayoutEngine;

namespace SnappingPreferences {

inline constexpr std::string_view gridVisibleKey = "Orvane.grid.visible";
inline constexpr std::string_view gridSnapsKey = "Orvane.grid.snaps";
inline constexpr std::string_view smartGuidesKey = "Orvane.snap.smartGuides";
inline constexpr std::string_view guidesLockedKey = "Orvane.guides.locked";
inline constexpr std::string_view outlineInvisibleShapesKey = "ORVOutlineInvisibleShapes";
inline constexpr std::string_view eraseErasesGridKey = "ORVEraseErasesGrid";

// The factory values of the four settings, registered at launch.
platform::DefaultsValue::Dictionary defaults();
// Smart guides snap unless turned off, even without the factory values; a change of either drawing
// preference redraws the canvas once.
void apply(OrvaneLayoutEngine& engine, const platform::UserDefaults& settings);

} // namespace SnappingPreferences

} // namespace OrvaneAppKit
