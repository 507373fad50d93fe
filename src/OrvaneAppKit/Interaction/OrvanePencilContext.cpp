/*
 * Gathers one stroke in m_samples, from pointer events or from captureInkSample, and hands it to
 * FreehandInkShapes on release. The first captured sample after a press discards the pointer
 * positions so far and shuts pointerSample off until the next mouseDown, so a stroke never mixes
 * the two sources. Changes to the samples are followed by notifyChange, and toolFeedback builds
 * the preview from the same samples.
 */
#include "OrvaneAppKit/Interaction/OrvanePencilContext.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Render/PathDescription.h"
#include "OrvaneAppKit/Sync/FreehandInkShapes.h"
#include "OrvaneAppKit/ViewModel/CommitDiscipline.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace OrvaneAppKit {

using namespace KQCanvasCore;

namespace {

double now()
{
    // The steady clock never runs backwards, so the time between two pointer samples is never
    // negative. Its epoch is arbitrary, which leaves only differences meaningful.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

OrvanePencilContext::OrvanePencilContext(
    std::weak_ptr<OrvaneViewModel> viewModel, platform::Color previewColour, double previewWidth)
    : m_viewModel(std::move(viewModel))
    , m_previewColour(std::move(previewColour))
    , m_previewWidth(previewWidth)
{
}

void OrvanePencilContext::append(InkSample sample)
{
    // Velocity is the distance from the previous sample over the seconds between them: a step of 3
    // across and 4 down in 0.01 s gives 500. The first sample has no predecessor and keeps the
    // velocity it came with.
    if (!m_samples.empty()) {
        const InkSample& last = m_samples.back();
        const double elapsed = sample.timestamp - last.timestamp;
        const double distance
            = std::hypot(sample.location.x - last.location.x, sample.location.y - last.location.y);
        // Two samples with the same timestamp get velocity 0 instead of a division by zero.
        sample.velocity = elapsed > 0 ? distance / elapsed : 0;
    }
    m_samples.push_back(sample);
}

void OrvanePencilContext::pointerSample(platform::Point point, BaseLayoutEngine& engine)
{
    if (m_capturedByView)
        return;
    InkSample sample;
    sample.location = point;
    sample.timestamp = now();
    append(sample);
    engine.notifyChange(LayoutContext::empty);
}

void OrvanePencilContext::mouseDown(platform::Point point, EventModifiers, int, BaseLayoutEngine& engine)
{
    m_samples.clear();
    // Must be cleared before pointerSample, which returns at once while it is set; a press after a
    // captured stroke would otherwise lose its starting point.
    m_capturedByView = false;
    pointerSample(point, engine);
}

void OrvanePencilContext::mouseDragged(platform::Point point, EventModifiers, BaseLayoutEngine& engine)
{
    pointerSample(point, engine);
}

void OrvanePencilContext::mouseUp(platform::Point point, EventModifiers, BaseLayoutEngine& engine)
{
    pointerSample(point, engine);
    // Emptying the member before the notice takes the preview away even when the stroke is then
    // dropped. If nothing was gathered, any_of below never calls its lambda, so front() is not
    // reached on an empty vector.
    std::vector<InkSample> taken = std::exchange(m_samples, {});
    engine.notifyChange(LayoutContext::empty);
    // A click without movement draws nothing.
    const bool moved = std::ranges::any_of(
        taken, [&](const InkSample& sample) { return sample.location != taken.front().location; });
    if (!moved)
        return;
    const auto viewModel = m_viewModel.lock();
    if (!viewModel)
        return;
    FreehandInkShapes(*viewModel).freehandInkDidFinish(RetainedInk {std::move(taken)});
    nameUndoStep(*viewModel->controller(), "Add Freehand Stroke");
}

void OrvanePencilContext::cancel(BaseLayoutEngine& engine)
{
    m_samples.clear();
    engine.notifyChange(LayoutContext::empty);
}

void OrvanePencilContext::captureInkSample(InkSample sample, BaseLayoutEngine& engine)
{
    if (!m_capturedByView) {
        m_capturedByView = true;
        m_samples.clear();
    }
    append(sample);
    engine.notifyChange(LayoutContext::empty);
}

RenderDescriptionRef OrvanePencilContext::toolFeedback(const BaseLayoutEngine&) const
{
    if (m_samples.empty())
        return nullptr;
    // A single sample gives a path with a move and no segment; each further sample adds one
    // straight line.
    platform::GraphicsPathBuilder builder;
    builder.moveTo(m_samples.front().location);
    for (std::size_t index = 1; index < m_samples.size(); ++index)
        builder.lineTo(m_samples[index].location);
    return std::make_shared<PathDescription>(PathDescription::withColours(builder.build(), std::nullopt,
        m_previewColour, m_previewWidth, platform::LineCap::round, platform::LineJoin::round, 10,
        std::nullopt, 0, StrokeAlignment::center, false, FillRule::nonZero));
}

} // namespace OrvaneAppKit
