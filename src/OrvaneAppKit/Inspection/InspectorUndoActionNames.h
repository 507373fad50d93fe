// The undo step an inspector write records is named after the property it changed ("Undo Stroke
// Width", "Redo Move Point"): one fixed table from inspector key to action name. Keys without a
// row get no name from it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace OrvaneAppKit::InspectorUndoActionNames {

// The seventy rows in their order.
const std::vector<std::pair<std::string, std::string>>& rows();
std::optional<std::string_view> name(std::string_view key);

} // namespace OrvaneAppKit::InspectorUndoActionNames
