/*
 * Checks guide drawing by recording graphics operations as strings and counting them, so no pixels
 * are compared. FixedSource supplies the guides and flags that the renderer reads, and the
 * fixture's frame() renders one full pass at a given scale. Separate tests cover the centre line
 * geometry, the sample text outlines and the source that reads from a live view model.
 */
#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneAppKit/EditorEngine/tests/EditorTestSupport.h"
#include "OrvaneAppKit/ViewModel/CentreGuideLine.h"
#include "OrvaneAppKit/ViewModel/OrvaneGuideRenderer.h"
#include "OrvaneAppKit/ViewModel/ViewModelGuideSource.h"
#include "OrvaneAppKit/ViewModel/tests/ViewModelTestSupport.h"
#include "platform/graphics/RecordingGraphicsContext.h"
#include "platform/text/FontDatabase.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace OrvaneAppKit;
using OrvaneCore::PresentationContext;
using platform::Rect;

// Answers the renderer from plain fields, so assigning a field changes what the next frame draws.
// By default there are no guides and no selected margin, with orthogonal centre lines on and
// diagonal ones off. prepared counts the calls made before drawing.
struct FixedSource final : GuideRendererSource {
    std::shared_ptr<OrvaneLayoutEngine> engine;
    std::optional<CanvasPresentation::CanvasGuides> guides;
    std::optional<CanvasPresentation::MarginSide> margin;
    bool orthogonal = true;
    bool diagonal = false;
    int prepared = 0;

    std::shared_ptr<const OrvaneLayoutEngine> editorEngine() const override { return engine; }
    std::optional<CanvasPresentation::CanvasGuides> displayGuides() const override { return guides; }
    std::optional<CanvasPresentation::MarginSide> selectedMargin() const override { return margin; }
    bool centreGuidesOrthogonal() const override { return orthogonal; }
    bool centreGuidesDiagonal() const override { return diagonal; }
    void prepareItemsForDrawing() override { ++prepared; }
};

class OrvaneGuideRendererTest : public Testing::EditorTest {
protected:
    OrvaneGuideRendererTest()
    {
        source->engine = engine;
        renderer.setSource(source);
        renderer.setEngine(engine);
        PresentationContext presentation;
        // Keeps sample glyphs out of the recorded operations, so the counts below don't depend on
        // fonts.
        presentation.previewTextEnabled = false;
        engine->setPresentation(presentation);
    }

    // The scale goes both to the engine and into the pass's transform, and the two must agree:
    // widths fixed in view points are divided by the scale before they are recorded. The
    // operations are returned by value because the recording context ends with this call.
    std::vector<std::string> frame(double scale)
    {
        engine->setViewScale(scale);
        platform::RecordingGraphicsContext context({400, 300});
        renderer.render(KQCanvasRenderer::CanvasRenderPass::make(context, Rect::make(0, 0, 400, 300),
            Rect::make(0, 0, 400, 300), platform::AffineTransform::scale(scale, scale), 1));
        return context.operations();
    }

    static int count(const std::vector<std::string>& operations, const std::string& operation)
    {
        return static_cast<int>(std::ranges::count(operations, operation));
    }

    std::shared_ptr<FixedSource> source = std::make_shared<FixedSource>();
    OrvaneGuideRenderer renderer;
};

TEST(CentreGuideLine, AxesThenDiagonalsOfTheMarginBox)
{
    // The first two numbers are y positions and the last two x positions: the box runs from 20 to
    // 80 vertically and from 10 to 50 horizontally. Its centre is ((10 + 50) / 2, (80 + 20) / 2) =
    // (30, 50), the point shared by both axes.
    const CanvasPresentation::CanvasGuides guides {80, 20, 10, 50};
    const auto axes = CentreGuideLine::lines(guides, true, false);
    ASSERT_EQ(axes.size(), 2u);
    EXPECT_EQ(axes[0], (CentreGuideLine {{30, 50}, {1, 0}}));
    EXPECT_EQ(axes[1], (CentreGuideLine {{30, 50}, {0, 1}}));
    const auto all = CentreGuideLine::lines(guides, true, true);
    ASSERT_EQ(all.size(), 4u);
    // Diagonal directions are the box's width and height, 50 - 10 = 40 and 80 - 20 = 60, and are
    // not normalised.
    EXPECT_EQ(all[2].direction, (platform::Point {40, 60}));
    EXPECT_EQ(all[3].direction, (platform::Point {40, -60}));
    // Both margins are at x 10, so the box has no width and no diagonals are produced.
    EXPECT_TRUE(CentreGuideLine::lines({80, 20, 10, 10}, false, true).empty());
    EXPECT_TRUE(CentreGuideLine::lines(guides, false, false).empty());
}

TEST_F(OrvaneGuideRendererTest, GuidesAreOneViewPointWideAndASelectedMarginTwo)
{
    // A frame without guides at the same scale is the baseline to subtract, so operations
    // unrelated to the guides cancel out.
    const auto unguided = frame(4);
    source->guides = CanvasPresentation::CanvasGuides {80, 20, 10, 50};
    source->margin = CanvasPresentation::MarginSide::right;
    const auto operations = frame(4);
    // At scale 4 one view point is 1 / 4 = 0.25 canvas units and the selected margin's two are
    // 0.5. Six lines are stroked but 0.25 is set just twice, so several lines share one width
    // setting; resetting the width for each line would break these counts.
    EXPECT_EQ(count(operations, "setLineWidth 0.25") - count(unguided, "setLineWidth 0.25"), 2);
    EXPECT_EQ(count(operations, "setLineWidth 0.5") - count(unguided, "setLineWidth 0.5"), 1);
    // Baseline, cap line, two centre lines and two margins.
    EXPECT_EQ(count(operations, "strokePath") - count(unguided, "strokePath"), 6);
    // Preparation runs once per frame, including the first frame, which had no guides.
    EXPECT_EQ(source->prepared, 2);
}

TEST_F(OrvaneGuideRendererTest, WithoutGuidesOnlyTheBackgroundAndItemsAreDrawn)
{
    const auto operations = frame(1);
    EXPECT_EQ(count(operations, "strokePath"), 0);
    EXPECT_EQ(operations.front(), "saveState");
}

TEST_F(OrvaneGuideRendererTest, DarkCanvasPaintsItsBackgroundAndCasing)
{
    PresentationContext dark = engine->presentation();
    dark.canvasColourScheme = OrvaneCore::CanvasColorScheme::dark;
    engine->setPresentation(dark);
    frame(1);
    EXPECT_EQ(renderer.base().editingChromeCasingColor, platform::Color::sRGB(0.13, 0.13, 0.14));
    engine->setViewScale(0);
    source->guides = CanvasPresentation::CanvasGuides {80, 20, 10, 50};
    // At scale 0 a width of one view point would be 1 / 0, so nothing is stroked even though
    // guides are present.
    EXPECT_EQ(count(frame(0), "strokePath"), 0);
}

TEST(OrvaneGuideRendererSampleText, CapitalsSpanTheCapHeight)
{
    // Passes if the fixture's font configuration is accepted or, failing that, a shared database
    // is already available; the glyph outlines below need one of the two.
    ASSERT_TRUE(platform::FontDatabase::useConfigurationFileForShared(
                    std::filesystem::path(ORVANE_FIXTURES_DIR) / "fonts" / "fonts.conf")
        || platform::FontDatabase::shared());
    PresentationContext presentation;
    presentation.previewText = "H";
    const CanvasPresentation::CanvasGuides guides {80, 20, 10, 50};
    const auto glyphs = OrvaneGuideRenderer::sampleTextGlyphs(presentation, guides);
    ASSERT_TRUE(glyphs);
    const Rect box = glyphs->pathBoundingBox();
    // y grows downwards, so the letter's largest y rests on the baseline at 80 and its height
    // fills the 60 units up to the cap line at 20. The outline starts at x 74 or beyond, clear of
    // the right margin at 50.
    EXPECT_NEAR(box.maxY(), 80, 0.5);
    EXPECT_NEAR(box.height(), 60, 1);
    EXPECT_GE(box.minX(), 74);

    // Each setting is put back before the next is broken, so every refusal has a single cause:
    // empty text, disabled text, then a cap line level with the baseline, which leaves no height
    // to scale to.
    presentation.previewText.clear();
    EXPECT_FALSE(OrvaneGuideRenderer::sampleTextGlyphs(presentation, guides));
    presentation.previewText = "H";
    presentation.previewTextEnabled = false;
    EXPECT_FALSE(OrvaneGuideRenderer::sampleTextGlyphs(presentation, guides));
    presentation.previewTextEnabled = true;
    EXPECT_FALSE(OrvaneGuideRenderer::sampleTextGlyphs(presentation, {20, 20, 10, 50}));
}

} // namespace

namespace {

TEST(ViewModelGuideSource, ReadsTheDocumentsGuidesAndSelectedMargin)
{
    Testing::TestDocument document;
    OrvaneCore::SampleSymbol::populate(*document.controller, "sample");
    OrvaneViewModel::Services services;
    services.engine = std::make_shared<OrvaneLayoutEngine>();
    services.preferences = std::make_shared<FixedCanvasPreferences>(CanvasPreferenceValues {});
    auto viewModel = OrvaneViewModel::make(document.controller, services);
    ViewModelGuideSource source(viewModel);

    EXPECT_EQ(source.editorEngine(), viewModel->engine());
    EXPECT_EQ(source.displayGuides(), viewModel->presentation().displayGuides());
    EXPECT_FALSE(source.selectedMargin());
    viewModel->presentation().selectGuide(CanvasPresentation::GuideSelection::rightMargin());
    EXPECT_EQ(source.selectedMargin(), CanvasPresentation::MarginSide::right);
    // A user guide is a valid selection but not a margin, so the source reports no margin, just as
    // when nothing is selected.
    viewModel->presentation().selectGuide(
        CanvasPresentation::GuideSelection::userGuide(platform::UUID::random()));
    EXPECT_FALSE(source.selectedMargin());
    // The source must not keep the view model alive. The engine itself still exists, held by
    // services, so the empty answers come from the view model being gone.
    viewModel.reset();
    EXPECT_FALSE(source.editorEngine());
    EXPECT_FALSE(source.displayGuides());
}

} // namespace
