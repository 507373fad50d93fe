// The one rule set by which the document window enables its menu items: for an action and the data
// of its item, whether the item is enabled, its check mark and, for a few items, its title. An
// action the window does not know is enabled.
#pragma once

#include "OrvaneAppKitWidgets/DocumentWindow/EditorCommandState.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <optional>
#include <string>
#include <string_view>

namespace OrvaneAppKitWidgets {

struct MenuItemValidation {
    bool enabled = true;
    std::optional<bool> checked;
    std::optional<std::string> title;

    friend bool operator==(const MenuItemValidation&, const MenuItemValidation&) = default;
};

MenuItemValidation validateMenuAction(
    std::string_view action, const MenuItemPayload& item, const EditorCommandState& state);

// Whether every movable model of the selection lies on the layer; true for none.
bool selectionLiesOnLayer(const EditorCommandState& state, const KQFile::ModelID& layer);

} // namespace OrvaneAppKitWidgets
