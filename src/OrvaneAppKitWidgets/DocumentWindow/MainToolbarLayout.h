// The main toolbar of a document window: its item identifiers with their labels, the default order
// and the allowed items. Identifiers that are not the window's own (a stale one from an older
// configuration) make no item.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OrvaneAppKitWidgets::MainToolbarLayout {

inline constexpr std::string_view toolbarIdentifier = "OrvaneMainToolbar";
inline constexpr std::string_view toggleSidebar = "toggleSidebar";
inline constexpr std::string_view sidebarTrackingSeparator = "sidebarTrackingSeparator";
inline constexpr std::string_view space = "space";
inline constexpr std::string_view flexibleSpace = "flexibleSpace";

// The eight items of the window, in the order an item is looked up.
const std::vector<std::string>& windowItemIdentifiers();
const std::vector<std::string>& defaultItemIdentifiers();
const std::vector<std::string>& allowedItemIdentifiers();
// Label, palette label and tooltip of one of the window's items.
std::optional<std::string> label(std::string_view identifier);
// The three centred segmented controls.
bool isCentred(std::string_view identifier);

} // namespace OrvaneAppKitWidgets::MainToolbarLayout
