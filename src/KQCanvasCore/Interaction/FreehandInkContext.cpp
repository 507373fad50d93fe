/*
 * Samples arrive through captureInkSample, not through the mouse events: a press only empties the
 * list and a drag event does nothing. Each captured sample asks for a redraw, and toolFeedback
 * builds the line afresh from the whole list. Release and cancel both empty the list before
 * notifying, so a redraw finds no stroke left.
 */
#include "KQCanvasCore/Interaction/FreehandInkContext.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Render/PathDescription.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <cmath>
#include <utility>

namespace KQCanvasCore {

FreehandInkContext::FreehandInkContext(
    const std::shared_ptr<FreehandInkDelegate>& delegate, platform::Color previewColour, double previewWidth)
    : previewColour(std::move(previewColour))
    , previewWidth(previewWidth)
    , m_delegate(delegate)
{
}

void FreehandInkContext::mouseDown(platform::Point, EventModifiers, int, BaseLayoutEngine&)
{
    m_samples.clear();
}

void FreehandInkContext::mouseDragged(platform::Point, EventModifiers, BaseLayoutEngine&) { }

void FreehandInkContext::mouseUp(platform::Point, EventModifiers, BaseLayoutEngine& engine)
{
    // Moving the samples out first makes toolFeedback return null by the time the notification
    // below goes out.
    std::vector<InkSample> taken = std::exchange(m_samples, {});
    if (taken.empty())
        return;
    // The live line goes, whether or not the delegate makes anything of the stroke.
    engine.notifyChange(LayoutContext::empty);
    // The delegate is held weakly, so a stroke that outlives it is dropped; the lock keeps it
    // alive during the call.
    if (const std::shared_ptr<FreehandInkDelegate> delegate = m_delegate.lock())
        delegate->freehandInkDidFinish(RetainedInk {std::move(taken)}, engine);
}

void FreehandInkContext::cancel(BaseLayoutEngine& engine)
{
    // The exchange clears the list and tells in one step whether a line was showing; if not, no
    // redraw is requested.
    if (std::exchange(m_samples, {}).empty())
        return;
    engine.notifyChange(LayoutContext::empty);
}

void FreehandInkContext::captureInkSample(InkSample sample, BaseLayoutEngine& engine)
{
    if (!m_samples.empty()) {
        const InkSample& last = m_samples.back();
        const double elapsed = sample.timestamp - last.timestamp;
        const double distance
            = std::hypot(sample.location.x - last.location.x, sample.location.y - last.location.y);
        // Speed is distance over time since the previous sample: (3, 4) away after 0.01 gives 500.
        // Equal or backward timestamps give 0 rather than a division by zero or a negative speed.
        // The first sample keeps the velocity it came with.
        sample.velocity = elapsed > 0 ? distance / elapsed : 0;
    }
    m_samples.push_back(sample);
    // Whatever draws the engine's tool feedback redraws the longer line.
    engine.notifyChange(LayoutContext::empty);
}

RenderDescriptionRef FreehandInkContext::toolFeedback(const BaseLayoutEngine&) const
{
    if (m_samples.empty())
        return nullptr;
    platform::GraphicsPathBuilder builder;
    // A lone sample yields a path with a starting point and no segment.
    builder.moveTo(m_samples.front().location);
    for (std::size_t index = 1; index < m_samples.size(); ++index)
        builder.lineTo(m_samples[index].location);
    return std::make_shared<PathDescription>(PathDescription::withColours(builder.build(), std::nullopt,
        previewColour, previewWidth, platform::LineCap::round, platform::LineJoin::round, 10, std::nullopt, 0,
        StrokeAlignment::center, false, FillRule::nonZero));
}

} // namespace KQCanvasCore
