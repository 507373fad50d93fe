// What the hover context reads of the factory that made it (the view model, the active tool, the
// pen, the message shown beside the pointer) and the hover findings it leaves there for the
// factory's cursor and its other contexts.
#pragma once

#include "KQCanvasCore/Snapping/SnapResult.h"
#include "OrvaneAppKit/CanvasItems/ToolKind.h"
#include "platform/graphics/Point.h"

#include <memory>
#include <optional>
#include <string>

namespace KQCanvasPaths {
class PenToolContext;
}

namespace OrvaneAppKit {

class OrvaneViewModel;

class HoverContextHost {
public:
    struct TransientMessage {
        std::string text;
        platform::Point anchor;
        friend bool operator==(const TransientMessage&, const TransientMessage&) = default;
    };

    virtual ~HoverContextHost() = default;

    virtual const std::weak_ptr<OrvaneViewModel>& viewModel() const = 0;
    virtual ToolKind activeToolKind() const = 0;
    // The pen's context while there is one.
    virtual KQCanvasPaths::PenToolContext* penTool() const = 0;
    virtual const std::optional<TransientMessage>& transientMessage() const = 0;

    // Written by the hover context.
    KQCanvasCore::SnapResult hoverSnapResult = KQCanvasCore::SnapResult::none();
    bool penHoverGrabsEndpoint = false;
};

} // namespace OrvaneAppKit
