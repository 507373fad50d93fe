// The mouse context of the freehand ink tool: while the button is down it collects the pointer's
// samples, fed by the canvas view, and derives each one's speed, shows the stroke as a live
// polyline, and on mouse-up hands the whole stroke to its delegate, which turns it into a shape.
// No smoothing, no items of its own.
#pragma once

#include "KQCanvasCore/Layout/EventContexts.h"
#include "KQCanvasCore/Layout/InkCapturing.h"
#include "KQCanvasCore/Layout/RetainedInk.h"
#include "platform/graphics/Color.h"

#include <memory>
#include <vector>

namespace KQCanvasCore {

class FreehandInkDelegate {
public:
    virtual ~FreehandInkDelegate() = default;
    virtual void freehandInkDidFinish(const RetainedInk& ink, BaseLayoutEngine& engine) = 0;
};

class FreehandInkContext final : public MouseEventContext, public InkCapturing {
public:
    FreehandInkContext(const std::shared_ptr<FreehandInkDelegate>& delegate, platform::Color previewColour,
        double previewWidth);

    void mouseDown(
        platform::Point point, EventModifiers modifiers, int clickCount, BaseLayoutEngine& engine) override;
    void mouseDragged(platform::Point point, EventModifiers modifiers, BaseLayoutEngine& engine) override;
    void mouseUp(platform::Point point, EventModifiers modifiers, BaseLayoutEngine& engine) override;
    void cancel(BaseLayoutEngine& engine) override;
    RenderDescriptionRef toolFeedback(const BaseLayoutEngine& engine) const override;

    void captureInkSample(InkSample sample, BaseLayoutEngine& engine) override;

    const std::vector<InkSample>& samples() const { return m_samples; }

    platform::Color previewColour;
    double previewWidth;

private:
    std::weak_ptr<FreehandInkDelegate> m_delegate;
    std::vector<InkSample> m_samples;
};

} // namespace KQCanvasCore
