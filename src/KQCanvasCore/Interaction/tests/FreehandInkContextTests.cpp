// The freehand ink context on its own: speeds derived between samples, the live line, and the
// stroke handed over once, or dropped when cancelled or when the delegate is gone.
#include "KQCanvasCore/Interaction/FreehandInkContext.h"
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Render/PathDescription.h"

#include <gtest/gtest.h>

namespace KQCanvasCore {
namespace {

// Keeps a copy of each stroke, so the tests can count deliveries and read the samples after the
// context has dropped its own.
class RecordingInkDelegate final : public FreehandInkDelegate {
public:
    void freehandInkDidFinish(const RetainedInk& ink, BaseLayoutEngine&) override { strokes.push_back(ink); }
    std::vector<RetainedInk> strokes;
};

// Runs one context through a finished, a cancelled and an undeliverable stroke, so leftovers from
// one would show in the next.
TEST(FreehandInkContext, DerivesSpeedsPreviewsAndHandsOverTheStroke)
{
    BaseLayoutEngine engine;
    auto delegate = std::make_shared<RecordingInkDelegate>();
    FreehandInkContext context(delegate, platform::Color::sRGB(1, 0, 0), 3);
    context.mouseDown({0, 0}, {}, 1, engine);
    // The press alone adds no sample, so there is nothing to preview yet.
    EXPECT_EQ(context.toolFeedback(engine), nullptr);
    context.captureInkSample({{0, 0}, 1, {}, 7, 1.0}, engine);
    // The distance from {0, 0} to {6, 8} is 10, covered in 0.05 of a time unit, which gives a
    // speed of 200 in place of the 0 passed in. The repeated sample has no elapsed time, and its
    // speed is set to 0 instead of being divided by zero.
    context.captureInkSample({{6, 8}, 1, {}, 0, 1.05}, engine);
    context.captureInkSample({{6, 8}, 1, {}, 0, 1.05}, engine);
    ASSERT_EQ(context.samples().size(), 3u);
    EXPECT_EQ(context.samples()[0].velocity, 7) << "the first sample keeps its own";
    EXPECT_NEAR(context.samples()[1].velocity, 200, 1e-9);
    EXPECT_EQ(context.samples()[2].velocity, 0) << "no time passed";
    const auto preview = std::dynamic_pointer_cast<const PathDescription>(context.toolFeedback(engine));
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->lineWidth(), 3);
    EXPECT_EQ(preview->lineCap(), platform::LineCap::round);
    EXPECT_FALSE(preview->fill());

    context.mouseUp({6, 8}, {}, engine);
    ASSERT_EQ(delegate->strokes.size(), 1u);
    EXPECT_EQ(delegate->strokes[0].samples.size(), 3u);
    EXPECT_EQ(context.toolFeedback(engine), nullptr);

    context.mouseDown({0, 0}, {}, 1, engine);
    context.captureInkSample({{1, 1}, 1, {}, 0, 2}, engine);
    context.cancel(engine);
    // The release after a cancel must deliver nothing, so the count stays at one.
    context.mouseUp({1, 1}, {}, engine);
    EXPECT_EQ(delegate->strokes.size(), 1u) << "a cancelled stroke is not handed over";

    context.captureInkSample({{1, 1}, 1, {}, 0, 2}, engine);
    // From here the recorded strokes can no longer be read, so the check turns to the context's
    // samples, which the release must clear anyway.
    delegate.reset();
    context.mouseUp({1, 1}, {}, engine);
    EXPECT_TRUE(context.samples().empty()) << "dropped without a delegate";
}

} // namespace
} // namespace KQCanvasCore
