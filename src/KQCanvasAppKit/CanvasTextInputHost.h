// What the text input of the canvas needs of the view it serves: the engine and renderer it
// edits and draws the caret through, the widget that takes the keyboard and the input method, the
// view's record of composed input and character positions, and its coordinate mappings.
#pragma once

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "platform/graphics/Point.h"

#include <memory>

class QWidget;

namespace KQCanvasRenderer {
class CanvasRenderer;
}

namespace KQCanvasAppKit {

class CanvasTextInputHost {
public:
    virtual ~CanvasTextInputHost() = default;

    virtual const std::shared_ptr<KQCanvasCore::BaseLayoutEngine>& engine() const = 0;
    virtual const std::shared_ptr<KQCanvasRenderer::CanvasRenderer>& renderer() const = 0;
    // Focused and given the input method while text is edited; redrawn when the caret blinks.
    virtual QWidget& textInputWidget() = 0;
    virtual void discardMarkedInput() = 0;
    virtual void invalidateCharacterCoordinates() = 0;
    virtual platform::Point canvasPoint(platform::Point viewPoint) const = 0;
    virtual platform::Point viewPoint(platform::Point canvasPoint) const = 0;
    virtual platform::Point widgetPoint(platform::Point viewPoint) const = 0;
    virtual platform::Point viewPointFromWidget(platform::Point widgetPoint) const = 0;
};

} // namespace KQCanvasAppKit
