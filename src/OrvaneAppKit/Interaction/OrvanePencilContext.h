// The pencil: while the button is down it gathers the pointer's samples and shows them as a thin
// line in the accent colour; on release the stroke becomes a shape of retained ink, one undo step.
#pragma once

#include "KQCanvasCore/Layout/EventContexts.h"
#include "KQCanvasCore/Layout/InkCapturing.h"
#include "platform/graphics/Color.h"

#include <memory>
#include <vector>

namespace OrvaneAppKit {

class OrvaneViewModel;

class OrvanePencilContext final : public KQCanvasCore::MouseEventContext, public KQCanvasCore::InkCapturing {
public:
    OrvanePencilContext(
        std::weak_ptr<OrvaneViewModel> viewModel, platform::Color previewColour, double previewWidth);

    void mouseDown(platform::Point point, KQCanvasCore::EventModifiers modifiers, int clickCount,
        KQCanvasCore::BaseLayoutEngine& engine) override;
    void mouseDragged(platform::Point point, KQCanvasCore::EventModifiers modifiers,
        KQCanvasCore::BaseLayoutEngine& engine) override;
    void mouseUp(platform::Point point, KQCanvasCore::EventModifiers modifiers,
        KQCanvasCore::BaseLayoutEngine& engine) override;
    void cancel(KQCanvasCore::BaseLayoutEngine& engine) override;
    KQCanvasCore::RenderDescriptionRef toolFeedback(
        const KQCanvasCore::BaseLayoutEngine& engine) const override;

    // Samples from the canvas view, with pressure and tilt, replace the plain pointer positions.
    void captureInkSample(KQCanvasCore::InkSample sample, KQCanvasCore::BaseLayoutEngine& engine) override;

    const std::vector<KQCanvasCore::InkSample>& samples() const { return m_samples; }

private:
    void append(KQCanvasCore::InkSample sample);
    void pointerSample(platform::Point point, KQCanvasCore::BaseLayoutEngine& engine);

    std::weak_ptr<OrvaneViewModel> m_viewModel;
    platform::Color m_previewColour;
    double m_previewWidth;
    bool m_capturedByView = false;
    std::vector<KQCanvasCore::InkSample> m_samples;
};

} // namespace OrvaneAppKit
