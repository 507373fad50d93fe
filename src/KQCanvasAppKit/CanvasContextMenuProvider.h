// Builds the canvas's context menus: one for a point of the canvas with what was hit there, and
// one while text is being edited. Menus are the platform's menu model; none means no menu.
#pragma once

#include "KQCanvasCore/Values/SelectionID.h"
#include "platform/graphics/Point.h"
#include "platform/ui/Menu.h"

#include <memory>
#include <optional>

namespace KQCanvasCore {
class BaseLayoutEngine;
}

namespace KQCanvasAppKit {

class CanvasContextMenuProvider {
public:
    virtual ~CanvasContextMenuProvider() = default;
    virtual std::shared_ptr<platform::Menu> canvasContextMenu(platform::Point canvasPoint,
        const std::optional<KQCanvasCore::SelectionID>& hit, KQCanvasCore::BaseLayoutEngine& engine)
        = 0;
    virtual std::shared_ptr<platform::Menu> textEditingContextMenu(KQCanvasCore::BaseLayoutEngine&)
    {
        return nullptr;
    }
};

} // namespace KQCanvasAppKit
