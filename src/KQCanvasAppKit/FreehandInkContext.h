// The mouse context of the freehand ink tool: while the button is down it collects the pointer's
// samples and derives each one's speed, shows the stroke as a live polyline, and on mouse-up hands
// the whole stroke to its delegate, which turns it into a shape. No smoothing, no items of its own.
#pragma once

#include "KQCanvasCore/Layout/EventContexts.h"
#include "KQCanvasCore/Layout/InkCapturing.h"
#include "KQCanvasCore/Layout/RetainedInk.h"
#include "platform/graphics/Color.h"

#include <memory>
#include <vector>

namespace KQCanvasAppKit {

class FreehandInkDelegate {
public:
    virtual ~FreehandInkDelegate() = default;
    virtual void freehandInkDidFinish(
        const KQCanvasCore::RetainedInk& ink, KQCanvasCore::BaseLayoutEngine& engine)
        = 0;
};

class FreehandInkContext final : public KQCanvasCore::MouseEventContext, public KQCanvasCore::InkCapturing {
public:
    FreehandInkContext(const std::shared_ptr<FreehandInkDelegate>& delegate, platform::Color previewColour,
        double previewWidth);

    void mouseDown(platform::Point point, KQCanvasCore::EventModifiers modifiers, int clickCount,
        KQCanvasCore::BaseLayoutEngine& engine) override;
    void mouseDragged(platform::Point point, KQCanvasCore::EventModifiers modifiers,
        KQCanvasCore::BaseLayoutEngine& engine) override;
    void mouseUp(platform::Point point, KQCanvasCore::EventModifiers modifiers,
        KQCanvasCore::BaseLayoutEngine& engine) override;
    void cancel(KQCanvasCore::BaseLayoutEngine& engine) override;
    KQCanvasCore::RenderDescriptionRef toolFeedback(
        const KQCanvasCore::BaseLayoutEngine& engine) const override;

    void captureInkSample(KQCanvasCore::InkSample sample, KQCanvasCore::BaseLayoutEngine& engine) override;

    const std::vector<KQCanvasCore::InkSample>& samples() const { return m_samples; }

    platform::Color previewColour;
    double previewWidth;

private:
    std::weak_ptr<FreehandInkDelegate> m_delegate;
    std::vector<KQCanvasCore::InkSample> m_samples;
};

} // namespace KQCanvasAppKit
