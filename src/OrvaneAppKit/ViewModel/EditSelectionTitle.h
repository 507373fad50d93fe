// The title of the command that enters the selected item for editing ("Edit Path", "Edit Text",
// "Edit Group Contents", "Edit Clip Contents", "Edit Proxy Contents"), or none when the selection
// cannot be entered. Menus read it to title and offer the command.
#pragma once

#include <optional>
#include <string>

namespace OrvaneAppKit {

class OrvaneViewModel;

std::optional<std::string> editSelectionTitle(const OrvaneViewModel& viewModel);

} // namespace OrvaneAppKit
