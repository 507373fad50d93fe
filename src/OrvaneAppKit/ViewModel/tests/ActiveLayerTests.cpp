/*
 * Checks how the active layer and the canvas selection keep in step with each other. Making a
 * layer active cuts the selection down to what lies on it, while a selection wholly off the active
 * layer pulls the active layer over to its own. The tests count activeLayerDidChange in a recorder
 * created just before the steps they measure, so the set-up adds nothing to the count.
 */
#include "OrvaneAppKit/StructureCommands/LayerCommands.h"
#include "OrvaneAppKit/ViewModel/ActiveLayer.h"
#include "OrvaneAppKit/ViewModel/tests/ViewModelTestSupport.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/VariantModel.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

TEST(ActiveLayerTest, AnEmptyDocumentGetsAVariantAlternateAndLayerSilently)
{
    // Nothing is populated here, so ensureActiveLayer has to create the whole chain from variant
    // to layer. The new layer becomes the active one without a notification.
    Testing::TestDocument document;
    auto viewModel = document.open();
    Testing::PostedNames posted(viewModel.get());
    const auto layer = ActiveLayer(*viewModel).ensureActiveLayer();
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->name(), "Layer 1");
    EXPECT_EQ(document.controller->variants()->all().size(), 1u);
    EXPECT_EQ(viewModel->activeLayerID(), layer->id());
    EXPECT_EQ(
        std::count(posted.names.begin(), posted.names.end(), Testing::PostedNames::activeLayerDidChange), 0);
}

// Frame stays on the first layer, Dot moves to a second one.
struct TwoLayers {
    // The members initialise in declaration order, and that order matters: the sample goes in
    // before the document is opened, and the first layer is read before addLayer makes the second.
    Testing::TestDocument document;
    std::shared_ptr<OrvaneCore::VariantModel> variant
        = OrvaneCore::SampleSymbol::populate(*document.controller, "sample");
    std::shared_ptr<OrvaneViewModel> viewModel = document.open();
    std::shared_ptr<OrvaneCore::LayerModel> first = viewModel->activeLayer();
    std::shared_ptr<OrvaneCore::LayerModel> second = LayerCommands(*viewModel).addLayer();
    ActiveLayer active {*viewModel};

    TwoLayers() { shape("Dot")->setParentLayerID(second->id()); }

    // Null when no shape has the name. item() dereferences the result, so pass it only names the
    // sample holds, such as Frame and Dot.
    std::shared_ptr<OrvaneCore::ShapeModel> shape(const std::string& name) const
    {
        for (const auto& each : document.controller->shapes()->all()) {
            if (each->name() == name)
                return each;
        }
        return nullptr;
    }
    KQCanvasCore::LayoutItemRef item(const std::string& name) const
    {
        return viewModel->items().item(*shape(name));
    }
};

TEST(ActiveLayerTest, ActivatingALayerNarrowsTheSelectionToIt)
{
    TwoLayers sample;
    auto& engine = *sample.viewModel->engine();
    // The selection spans both layers, so activating the second has something to drop: Frame goes
    // and Dot stays.
    engine.selection().select(KQCanvasCore::LayoutItems {sample.item("Frame"), sample.item("Dot")}, false);
    Testing::PostedNames posted(sample.viewModel.get());
    sample.active.setActiveLayer(*sample.second);
    EXPECT_EQ(engine.selection().selectedItems(), KQCanvasCore::LayoutItems {sample.item("Dot")});
    sample.active.setActiveLayer(*sample.second);
    EXPECT_EQ(engine.selection().selectedItems(), KQCanvasCore::LayoutItems {sample.item("Dot")});
    EXPECT_EQ(
        std::count(posted.names.begin(), posted.names.end(), Testing::PostedNames::activeLayerDidChange), 2)
        << "posted also when already active";
}

TEST(ActiveLayerTest, TheActiveLayerFollowsASelectionThatLeavesIt)
{
    TwoLayers sample;
    auto& engine = *sample.viewModel->engine();
    sample.active.setActiveLayer(*sample.second);
    // Frame is off the active layer but Dot is on it, and one item there is enough to keep the
    // layer active.
    engine.selection().select(KQCanvasCore::LayoutItems {sample.item("Frame"), sample.item("Dot")}, false);
    sample.active.followSelectionLayer();
    EXPECT_EQ(sample.viewModel->activeLayer(), sample.second) << "the selection touches the active layer";

    // The count of 1 covers both the selecting and the explicit followSelectionLayer call, so
    // following a layer that is already active must not post again.
    Testing::PostedNames posted(sample.viewModel.get());
    engine.selection().select(KQCanvasCore::LayoutItems {sample.item("Frame")}, false);
    sample.active.followSelectionLayer();
    EXPECT_EQ(sample.viewModel->activeLayer(), sample.first);
    EXPECT_EQ(
        std::count(posted.names.begin(), posted.names.end(), Testing::PostedNames::activeLayerDidChange), 1);
    // Following the selection leaves it alone, unlike setActiveLayer, which narrows it.
    EXPECT_EQ(engine.selection().selectedItems().size(), 1u);
}

TEST(ActiveLayerTest, SelectingOnTheCanvasMovesTheActiveLayer)
{
    TwoLayers sample;
    sample.active.setActiveLayer(*sample.second);
    Testing::PostedNames posted(sample.viewModel.get());
    // No followSelectionLayer call here: selecting through the engine must be enough to move the
    // active layer.
    sample.viewModel->engine()->selection().select(KQCanvasCore::LayoutItems {sample.item("Frame")}, false);
    EXPECT_EQ(sample.viewModel->activeLayer(), sample.first);
    EXPECT_EQ(
        std::count(posted.names.begin(), posted.names.end(), Testing::PostedNames::activeLayerDidChange), 1);
}

} // namespace
} // namespace OrvaneAppKit
