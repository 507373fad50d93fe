// What a finished gesture hands the engine: the items it changed and, when the gesture knows it,
// the name of the undo step that records it ("Move", "Resize" and the like).
#pragma once

#include "KQCanvasCore/Layout/LayoutItem.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace KQCanvasCore {

struct FinishedEdit {
    LayoutItems items;
    // None leaves the naming to the committer.
    std::optional<std::string> actionName;

    friend bool operator==(const FinishedEdit&, const FinishedEdit&) = default;
};

} // namespace KQCanvasCore

template<> struct std::hash<KQCanvasCore::FinishedEdit> {
    std::size_t operator()(const KQCanvasCore::FinishedEdit& edit) const noexcept
    {
        std::size_t seed = std::hash<std::optional<std::string>> {}(edit.actionName);
        for (const auto& item : edit.items) {
            const std::size_t each = std::hash<const KQCanvasCore::LayoutItem*> {}(item.get());
            seed ^= each + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
        }
        return seed;
    }
};
