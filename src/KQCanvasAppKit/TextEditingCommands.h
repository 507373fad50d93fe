// The text editing command a key press stands for while text is edited on the canvas ("moveLeft:",
// "deleteBackward:", "insertNewline:", "cancelOperation:" and the others), from the platform's
// standard key bindings; none for keys that type text or mean nothing to text.
#pragma once

#include <optional>
#include <string_view>

class QKeyEvent;

namespace KQCanvasAppKit {

std::optional<std::string_view> textEditingCommand(const QKeyEvent& event);

} // namespace KQCanvasAppKit
