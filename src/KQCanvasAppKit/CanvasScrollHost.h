// What the views inside the canvas scroll view (the canvas view and the guide rulers) ask of it:
// the magnification and the clip origin they draw and measure at, scrolling and zooming on the
// user's behalf, the viewport that takes wheel events, and the news that the canvas grew or shrank.
#pragma once

#include "platform/graphics/Point.h"
#include "platform/ui/InputEvent.h"

class QWidget;

namespace KQCanvasAppKit {

class CanvasScrollHost {
public:
    virtual ~CanvasScrollHost() = default;

    virtual double magnification() const = 0;
    virtual double actualSizeMagnification() const = 0;
    // The view point at the viewport's top left.
    virtual platform::Point clipOrigin() const = 0;
    virtual void scrollClipTo(platform::Point origin) = 0;
    virtual void zoomIn() = 0;
    virtual void zoomOut() = 0;
    virtual void zoomToActualSize() = 0;
    virtual void zoomToFit() = 0;
    // A pinch step: the change of magnification as a fraction, about a viewport point.
    virtual void magnify(platform::EventPhase phase, double delta, platform::Point anchor) = 0;
    // The widget wheel and pinch events go to.
    virtual QWidget* eventViewport() const = 0;
    // After a change of the engine's canvas bounds.
    virtual void canvasBoundsDidChange() = 0;
};

} // namespace KQCanvasAppKit
