/*
 * Tests the context through which canvas operations read from and write to the document. Variant
 * numbers stand for weights: paths are read from a shape's geometry at a weight, and results are
 * written back as one compound shape. Notes about an operation surface as view model warnings, and
 * refusals as a beep. The fixture fills a sample document, builds the view model over it and then
 * creates the context from that view model.
 */
#include "KQCanvasCore/Operations/CanvasOperation.h"
#include "OrvaneAppKit/Commands/OrvaneOperationContext.h"
#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneAppKit/ViewModel/tests/ViewModelTestSupport.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace OrvaneAppKit;
using namespace KQCanvasCore;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;
using OrvaneCore::Weight;
using platform::Rect;

// Supplies a name for the messages under test; it is applicable to anything and is never run here.
struct NamedOperation final : CanvasOperation {
    std::string displayName() const override { return "Unite"; }
    bool isApplicable(const LayoutItems&, BaseLayoutEngine&, OperationContext&) const override
    {
        return true;
    }
};

class OrvaneOperationContextTest : public ::testing::Test {
protected:
    // The order matters: the document is filled before the view model is made, and the context
    // needs a finished view model. engine can be used here although it is declared further down,
    // since all members are initialised before this body runs.
    OrvaneOperationContextTest()
    {
        OrvaneCore::SampleSymbol::populate(*document.controller, "sample");
        OrvaneViewModel::Services services;
        services.engine = engine;
        services.preferences = std::make_shared<FixedCanvasPreferences>(CanvasPreferenceValues {});
        viewModel = OrvaneViewModel::make(document.controller, services);
        context = std::make_unique<OrvaneOperationContext>(viewModel);
    }

    // Returns the first match, or null if there is none. Null also serves as evidence that a
    // replaced shape has gone.
    std::shared_ptr<ShapeModel> shapeNamed(const std::string& name) const
    {
        for (const auto& shape : document.controller->shapes()->all()) {
            if (shape->name() == name)
                return shape;
        }
        return nullptr;
    }

    // Copies the current presentation and changes just the weight, so other settings survive. It
    // is applied through the view model's presentation, not directly on the engine.
    void show(Weight weight)
    {
        auto presentation = engine->presentation();
        presentation.weight = weight;
        viewModel->presentation().setPresentation(presentation);
    }

    Testing::TestDocument document;
    std::shared_ptr<OrvaneLayoutEngine> engine = std::make_shared<OrvaneLayoutEngine>();
    std::shared_ptr<OrvaneViewModel> viewModel;
    std::unique_ptr<OrvaneOperationContext> context;
};

TEST_F(OrvaneOperationContextTest, VariantsAreTheMasterWeights)
{
    EXPECT_EQ(context->variantCount(), 3);
    EXPECT_EQ(context->displayedVariant(), 1);
    show(Weight::black);
    EXPECT_EQ(context->displayedVariant(), 2);
}

TEST_F(OrvaneOperationContextTest, CanvasPathsReadEachWeightsModelGeometry)
{
    const auto dot = shapeNamed("Dot");
    ASSERT_TRUE(dot);
    const auto item = viewModel->items().item(*dot);
    ASSERT_TRUE(item);
    for (std::size_t index = 0; index < 3; ++index) {
        // The variant number is the position in allWeights, so reordering that array would change
        // which geometry each variant reads.
        const Weight weight = OrvaneCore::allWeights[index];
        // The expected path uses the shape's own corner style, since the path built from a
        // geometry depends on it.
        const Rect expected = dot->geometry(weight).graphicsPath(dot->cornerStyle()).pathBoundingBox();
        const Rect actual
            = context->canvasPath(*item, static_cast<int>(index), *engine).graphicsPath().pathBoundingBox();
        EXPECT_NEAR(actual.minX(), expected.minX(), 1e-6);
        EXPECT_NEAR(actual.width(), expected.width(), 1e-6);
    }
    // Variant 7 is outside the valid 0 to 2. It falls back to the path currently displayed and
    // doesn't fail.
    const Rect shown = engine->canvasPath(*item).graphicsPath().pathBoundingBox();
    EXPECT_EQ(context->canvasPath(*item, 7, *engine).graphicsPath().pathBoundingBox(), shown);
}

TEST_F(OrvaneOperationContextTest, ReplacingMakesOneCompoundShapeInOneGroup)
{
    const auto frame = viewModel->items().item(*shapeNamed("Frame"));
    const auto dot = viewModel->items().item(*shapeNamed("Dot"));
    // Counts deliveries from the shapes' change publisher. Removing two shapes and adding one must
    // arrive as a single batch.
    int batches = 0;
    auto token = document.controller->shapes()->changePublisher().subscribe([&](const auto&) { ++batches; });
    Testing::PostedNames posted(viewModel.get());
    const std::vector<Path> paths {
        Path(platform::GraphicsPath::rect(Rect::make(0, 0, 1, 1)), FillRule::nonZero),
        Path(platform::GraphicsPath::rect(Rect::make(0, 0, 2, 2)), FillRule::nonZero)};

    // With null as the third argument there is no item to take a style from, and the new shape
    // ends up with neither fill nor stroke paint.
    context->replaceItems({frame, dot}, paths, nullptr, *engine);

    EXPECT_EQ(batches, 1);
    const auto compound = shapeNamed("Compound Path");
    ASSERT_TRUE(compound);
    EXPECT_EQ(document.controller->shapes()->count(), 1u);
    EXPECT_EQ(compound->geometry().bounds(), Rect::make(0, 0, 2, 2));
    EXPECT_TRUE(compound->fill().isNoneEverywhere());
    EXPECT_TRUE(compound->stroke().paint.isNoneEverywhere());
    EXPECT_EQ(compound->parentLayerID(), viewModel->activeLayer()->id());
    const auto selected = engine->selection().selectedItems();
    ASSERT_EQ(selected.size(), 1u);
    // The new shape's item already exists and is selected when replaceItems returns, so a caller
    // needn't refresh anything first.
    EXPECT_EQ(selected[0], viewModel->items().item(*compound));
    EXPECT_EQ(std::ranges::count(posted.names, Testing::PostedNames::modelDidChange), 1);
}

TEST_F(OrvaneOperationContextTest, ThreePathsGiveEachWeightItsOwnGeometry)
{
    const auto frame = viewModel->items().item(*shapeNamed("Frame"));
    const std::vector<Path> paths {
        Path(platform::GraphicsPath::rect(Rect::make(0, 0, 1, 1)), FillRule::nonZero),
        Path(platform::GraphicsPath::rect(Rect::make(0, 0, 2, 2)), FillRule::nonZero),
        Path(platform::GraphicsPath::rect(Rect::make(0, 0, 3, 3)), FillRule::nonZero)};
    // Three paths match the three variants, so they are assigned by position: widths 1, 2 and 3 go
    // to variants 0, 1 and 2, which gives ultralight 1 and black 3.
    context->replaceItems({frame}, paths, frame, *engine);
    const auto compound = shapeNamed("Compound Path");
    ASSERT_TRUE(compound);
    EXPECT_EQ(compound->geometry(Weight::ultralight).bounds().width(), 1);
    EXPECT_EQ(compound->geometry(Weight::black).bounds().width(), 3);
    // Frame is both the item being replaced and the one passed as the third argument; the latter
    // doesn't save it from removal.
    EXPECT_FALSE(shapeNamed("Frame"));
}

TEST_F(OrvaneOperationContextTest, DroppedPerWeightGeometryIsAWarning)
{
    std::vector<OrvaneWarning> warnings;
    auto token = viewModel->warningsRaised().connect(
        [&](const std::vector<OrvaneWarning>& list) { warnings = list; });
    // The title is built from the operation's display name, as it stands at the start and in lower
    // case within the sentence.
    context->reportOperationNote(NamedOperation {}, OperationNote::perVariantGeometryDropped());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].title,
        "Unite couldn't keep per-weight geometry: The selected shapes overlap differently at some weights, "
        "so "
        "the result uses the Regular weight's unite at every weight.");

    int beeps = 0;
    // beep is a replaceable callback, so the test can count calls without making a sound.
    context->beep = [&] { ++beeps; };
    context->reportInvalidOperation(NamedOperation {}, "Nothing to unite.");
    EXPECT_EQ(beeps, 1);
}

} // namespace
