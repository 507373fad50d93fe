// What the editor knows of each of its twelve canvas tools: its stored name, the key that picks
// it and what the tools palette shows for it.
#pragma once

#include "OrvaneAppKit/CanvasItems/ToolKind.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OrvaneAppKit {

struct ToolKinds {
    ToolKinds() = delete;

    // In declaration order.
    static const std::array<ToolKind, 12>& allCases();
    // The first tool whose key or, failing that, one of whose alternate keys is exactly the text.
    static std::optional<ToolKind> forShortcut(std::string_view key);
    static std::optional<ToolKind> fromRawValue(std::string_view rawValue);
};

std::string_view rawValue(ToolKind tool);
std::string_view displayName(ToolKind tool);
// What the tool makes, as the undo step that adds it names it ("Add Freehand Stroke").
std::string_view creationName(ToolKind tool);
std::string_view shortcutKey(ToolKind tool);
std::vector<std::string_view> alternateShortcutKeys(ToolKind tool);
// The name of the system symbol the palette draws for the tool.
std::string_view symbolName(ToolKind tool);
// The tools that draw a new shape by dragging out its frame.
bool isShapeTool(ToolKind tool);

} // namespace OrvaneAppKit

template<> struct std::hash<OrvaneAppKit::ToolKind> {
    std::size_t operator()(OrvaneAppKit::ToolKind tool) const noexcept
    {
        return std::hash<std::string_view> {}(OrvaneAppKit::rawValue(tool));
    }
};
