/*
 * Pins down the values that objects have before anyone changes them: the tools and stroke of a
 * freshly opened view model, a bare layout engine and event context factory, and slash and proxy
 * items. The engine, factory and items are const and are read straight after construction, so what
 * is seen are their declared defaults. A change to one of these defaults shows up here first, even
 * where no other behaviour changes.
 */
#include "OrvaneAppKit/CanvasItems/SlashItem.h"
#include "OrvaneAppKit/CanvasItems/VariantProxyItem.h"
#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneAppKit/Interaction/OrvaneEventContextFactory.h"
#include "OrvaneAppKit/ViewModel/tests/ViewModelTestSupport.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/SlashModel.h"

#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::Weight;
using Testing::TestDocument;

TEST(DeclaredDefaultsTest, ANewViewModelProposesTheFactoryShapesAndDrawingStyle)
{
    TestDocument document;
    OrvaneCore::SampleSymbol::populate(*document.controller, "heart");
    const auto viewModel = document.open();
    EXPECT_EQ(viewModel->tools().defaultPolygonSides(), 6);
    EXPECT_EQ(viewModel->tools().defaultStarPoints(), 5);
    // The ratio is compared exactly, without a tolerance, so the default must be the literal value
    // and not a rounded result.
    EXPECT_EQ(viewModel->tools().defaultStarInnerRatio(), 0.45);
    EXPECT_EQ(viewModel->tools().defaultStarCurvature(), 0);
    EXPECT_EQ(viewModel->tools().defaultWaveQuarterCycles(), 8);
    EXPECT_EQ(viewModel->tools().defaultWavePhase(), OrvaneCore::WavePhase::crest);
    EXPECT_EQ(viewModel->tools().currentTool(), ToolKind::select);

    const auto stroke = viewModel->drawingAttributes()->stroke();
    EXPECT_EQ(stroke.cap, OrvaneCore::StrokeCap::round);
    EXPECT_EQ(stroke.join, OrvaneCore::StrokeJoin::round);
    EXPECT_EQ(stroke.miterLimit(), 10);
    EXPECT_FALSE(stroke.dash());
}

TEST(DeclaredDefaultsTest, TheEditorsEngineAndContextFactoryStartNeutral)
{
    const OrvaneLayoutEngine engine;
    // Comparing with a value-initialised context covers its fields together, including those added
    // to the comparison later.
    EXPECT_EQ(engine.presentation(), OrvaneCore::PresentationContext {});
    EXPECT_TRUE(engine.eraseErasesGrid()) << "the grid is not redrawn over knockouts until turned off";
    EXPECT_TRUE(engine.outlinesInvisibleShapes());
    EXPECT_FALSE(engine.guidesLocked);
    EXPECT_TRUE(engine.variableThresholdsByShape.empty());
    // Zero counts show that constructing an engine neither solves nor warms any fillets.
    EXPECT_EQ(engine.innerFillets().solveCount(), 0u);
    EXPECT_EQ(engine.innerFillets().warmedCount(), 0u);

    const OrvaneEventContextFactory factory;
    EXPECT_EQ(factory.activeTool, ToolKind::select);
    EXPECT_EQ(factory.penTool(), nullptr);
    EXPECT_FALSE(factory.transientMessage());
    // The factory holds the view model weakly; with none assigned the reference is already
    // expired, so callers must expect that state.
    EXPECT_TRUE(factory.viewModel().expired());
}

TEST(DeclaredDefaultsTest, SlashAndProxyItemsStartFromIdentityPlacements)
{
    TestDocument document;
    // The empty setup leaves the model at its own defaults, and the item is read before anything
    // has been baked or compiled.
    const auto slash
        = document.controller->slashes()->newObject(std::nullopt, [](OrvaneCore::SlashModel&) {});
    const SlashItem slashItem(slash, platform::UUID {});
    EXPECT_EQ(slashItem.bakedWeight(), Weight::regular);
    // Not variable because each weight holds the same default geometry, as the loop below
    // confirms.
    EXPECT_FALSE(slashItem.bakedGeometry().isVariable());
    for (const Weight weight : OrvaneCore::allWeights)
        EXPECT_EQ(slashItem.bakedGeometry()[weight], OrvaneCore::SlashGeometry::defaultGeometry());
    EXPECT_EQ(slashItem.bakedFrame(), platform::Rect::make(0, 0, 0, 0));
    EXPECT_EQ(slashItem.bakedMargin(), 0);
    EXPECT_TRUE(slashItem.restCompiled().empty());
    EXPECT_FALSE(slashItem.unitPaint());

    const auto proxy
        = document.controller->proxies()->newObject(std::nullopt, [](OrvaneCore::ProxyModel&) {});
    const VariantProxyItem proxyItem(proxy, platform::UUID {});
    EXPECT_EQ(proxyItem.bakedWeight(), Weight::regular);
    // Identity, not a zero matrix, so a proxy that has not been baked leaves points where they
    // are.
    EXPECT_EQ(proxyItem.bakedTransform(), platform::AffineTransform::identity());
    EXPECT_EQ(proxyItem.contentBounds(), platform::Rect::make(0, 0, 0, 0));
    EXPECT_EQ(proxyItem.referenceCentre(), platform::Point {});
    EXPECT_TRUE(proxyItem.compiled().empty());
    // No dependencies are known yet, although the item already has its proxy model.
    EXPECT_TRUE(proxyItem.dependsOnVariants().empty());
    EXPECT_FALSE(proxyItem.unitPaint());
}

} // namespace
} // namespace OrvaneAppKit
