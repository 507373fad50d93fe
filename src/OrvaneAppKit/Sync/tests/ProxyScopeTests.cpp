/*
 * Exercises editing the layers a proxy shows, in place on the canvas. The fixture builds a
 * document with one proxy, and most tests open a scope with ProxyScope::enter, which swaps the
 * proxy's single item for a container holding one item per shown source layer. The open scope is
 * state of the view model, so a fresh ProxyScope object sees it and the tests read it there. They
 * then leave the scope, rebuild, or change and delete models, and compare item identity, canvas
 * contents and selection.
 */
#include "OrvaneAppKit/Palette/LayersPaletteTree.h"
#include "OrvaneAppKit/Palette/PaletteSelection.h"
#include "OrvaneAppKit/Settings/OnionSkinPreferences.h"
#include "OrvaneAppKit/StructureCommands/WeightLinkToggle.h"
#include "OrvaneAppKit/Sync/IncrementalSync.h"
#include "OrvaneAppKit/Sync/ProxyScope.h"
#include "OrvaneAppKit/ViewModel/tests/ViewModelTestSupport.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/SlashModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "platform/foundation/UserDefaults.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::LayerModel;
using OrvaneCore::ProxyModel;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;

// A symbol whose active layer holds a proxy of a second variant; that variant's alternate has three
// layers, each with one circle, the middle one hidden.
class ProxyScopeTest : public ::testing::Test {
protected:
    // Layers 0 and 2 are the shown ones, and their circles span x 0 to 10 and 40 to 50. The width
    // checks in the tests build on these numbers.
    ProxyScopeTest()
    {
        primary = OrvaneCore::SampleSymbol::populate(*document.controller, "heart");
        viewModel = document.open();
        const auto variant = viewModel->addVariant(OrvaneViewModel::NewVariantKind::blank, false);
        target = variant->primaryAlternate();
        auto& controller = *document.controller;
        // The layers the new alternate came with go first, so that counts and indices in the tests
        // refer to just the three layers made below.
        for (const auto& layer : target->orderedLayers())
            controller.layers()->deleteObject(layer);
        for (std::int64_t index = 0; index < 3; ++index) {
            const auto layer = controller.layers()->newObject(std::nullopt, [&](LayerModel& made) {
                made.setAlternateID(target->id());
                // Z order grows with the index, so layers[0] is the bottom layer and layers[2] the
                // topmost.
                made.setZOrder(index);
                made.setVisible(index != 1);
            });
            layers.push_back(layer);
            circles.push_back(controller.shapes()->newObject(std::nullopt, [&](ShapeModel& shape) {
                shape.setParentLayerID(layer->id());
                shape.setGeometry(ShapeGeometry::ellipse(platform::Rect::make(20.0 * index, 0, 10, 10)));
                shape.setFill(OrvaneCore::Paint {OrvaneCore::MonoAssignment::solid,
                    OrvaneCore::TierAssignment::primary, OrvaneCore::MultiAssignment::tint()});
            }));
        }
        proxy = controller.proxies()->newObject(std::nullopt, [&](ProxyModel& made) {
            made.setParentLayerID(viewModel->activeLayer()->id());
            // The proxy names the variant rather than an alternate, and shows the variant's
            // primary alternate, which is held in target.
            made.setTargetID(variant->id());
        });
    }

    // Looks the item up on each call, because entering a scope takes it away and a rebuild
    // replaces it. The result is empty while the proxy has no item.
    std::shared_ptr<VariantProxyItem> proxyItem() const
    {
        return viewModel->items().proxyItemsByID()[proxy->id()];
    }
    // Asks the engine by identifier. The result is empty once the item has left the canvas, and
    // comparing it with the argument shows whether the engine still holds that very object.
    const KQCanvasCore::LayoutItemRef onCanvas(const KQCanvasCore::LayoutItemRef& item) const
    {
        return viewModel->engine()->itemWithID(item->id());
    }
    // A new object per call is enough, since what enter() changes is kept by the view model and
    // not by the ProxyScope.
    ProxyScope scope() { return ProxyScope(*viewModel); }

    Testing::TestDocument document;
    std::shared_ptr<OrvaneCore::VariantModel> primary;
    std::shared_ptr<OrvaneViewModel> viewModel;
    std::shared_ptr<OrvaneCore::AlternateModel> target;
    std::vector<std::shared_ptr<LayerModel>> layers;
    std::vector<std::shared_ptr<ShapeModel>> circles;
    std::shared_ptr<ProxyModel> proxy;
};

TEST_F(ProxyScopeTest, ProxiesGetItemsThatFollowWhatTheyShow)
{
    const auto item = proxyItem();
    ASSERT_TRUE(item);
    EXPECT_EQ(viewModel->items().item(proxy->id()), item);
    EXPECT_EQ(onCanvas(item), item);
    EXPECT_TRUE(item->dependsOnVariants().contains(target->id()));
    const double width = item->contentBounds().width();

    // The top circle now reaches from 40 to 100, so the shown circles span 100 instead of 50. That
    // is 50 more, which clears the margin of 40 checked below.
    circles[2]->setGeometry(ShapeGeometry::ellipse(platform::Rect::make(40, 0, 60, 10)));
    EXPECT_EQ(proxyItem(), item) << "refreshed in place";
    EXPECT_GT(item->contentBounds().width(), width + 40);

    // With the top layer hidden only the bottom circle, 10 wide, remains, which is narrower than
    // the 50 measured at the start.
    layers[2]->setVisible(false);
    EXPECT_LT(item->contentBounds().width(), width) << "a hidden layer of the target no longer shows";

    viewModel->rebuild();
    ASSERT_TRUE(proxyItem());
    // The old item is still held by the local pointer, so a new item cannot reuse its address and
    // the comparison is meaningful.
    EXPECT_NE(proxyItem(), item);
    EXPECT_EQ(viewModel->items().proxyItemsByID().count(), 1u);

    // Recording starts after the rebuild, so the count below covers only what the deletion posts.
    Testing::PostedNames posted(viewModel.get());
    document.controller->proxies()->deleteObject(proxy);
    EXPECT_TRUE(viewModel->items().proxyItemsByID().isEmpty());
    EXPECT_EQ(
        std::count(posted.names.begin(), posted.names.end(), Testing::PostedNames::structureDidChange), 1)
        << "the palette hears of it";
}

TEST_F(ProxyScopeTest, EnteringShowsEachShownLayerAndListsThemTopmostFirst)
{
    const auto item = proxyItem();
    // Read before entering, because the container has to take over this position in the host's
    // stacking order.
    const auto zIndex = item->zIndex();
    scope().enter(*item);

    const auto& state = viewModel->proxyScope();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->proxyID, proxy->id());
    ASSERT_EQ(state->items.size(), 2u) << "the hidden layer has no item";
    // The scope lists its items bottom first, the reverse of the order sourceLayers() gives
    // further down.
    EXPECT_EQ(state->items[0]->sourceLayerID(), layers[0]->id());
    EXPECT_EQ(state->items[1]->sourceLayerID(), layers[2]->id());
    // Z indices are numbered over the shown layers without a gap: the layers have z orders 0 and
    // 2, their items 0 and 1.
    EXPECT_EQ(state->items[0]->zIndex(), 0);
    EXPECT_EQ(state->items[1]->zIndex(), 1);
    EXPECT_EQ(state->items[0]->parentContainerID(), state->container->id());
    EXPECT_EQ(state->container->zIndex(), zIndex);
    EXPECT_EQ(state->container->parentContainerID(), state->hostContainerID);
    EXPECT_GT(state->container->frame().width(), 0) << "its bounds take in the layers, so clicks reach them";
    EXPECT_EQ(viewModel->engine()->scopes().currentEditingScope(), state->container);
    EXPECT_FALSE(proxyItem()) << "the proxy has no item of its own meanwhile";
    EXPECT_FALSE(onCanvas(item));
    EXPECT_TRUE(scope().isInScope(*proxy));

    const auto nodes = scope().sourceLayers(*proxy);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0]->layer(), layers[2]);
    EXPECT_EQ(nodes[1]->layer(), layers[0]);
    EXPECT_EQ(scope().sourceLayerNode(*proxy, *layers[0]), nodes[1]) << "one node per pair";

    // A second proxy cannot open a scope while this one is open.
    const auto other = document.controller->proxies()->newObject(std::nullopt, [&](ProxyModel& made) {
        // This proxy targets the alternate directly, while the fixture's proxy goes through the
        // variant.
        made.setParentLayerID(viewModel->activeLayer()->id());
        made.setTargetAlternateID(target->id());
    });
    const auto otherItem = viewModel->items().proxyItemsByID()[other->id()];
    ASSERT_TRUE(otherItem);
    scope().enter(*otherItem);
    EXPECT_EQ(viewModel->proxyScope()->proxyID, proxy->id());
    // The refused proxy keeps the same item, so the attempt has not taken it off the canvas.
    EXPECT_EQ(viewModel->items().proxyItemsByID()[other->id()], otherItem);
}

TEST_F(ProxyScopeTest, ChangesOfTheTargetRefreshTheScopeKeepingItsItems)
{
    scope().enter(*proxyItem());
    // This is a copy of the list, so it still holds the old items when the refresh changes the
    // scope's own list.
    const auto before = viewModel->proxyScope()->items;
    const auto bottom = before[0];

    circles[0]->setGeometry(ShapeGeometry::ellipse(platform::Rect::make(0, 0, 30, 10)));
    ASSERT_TRUE(viewModel->proxyScope());
    EXPECT_EQ(viewModel->proxyScope()->items, before) << "the same objects, updated";

    // Hiding the top layer shrinks the list from two items to one. The remaining item must be the
    // one made on entering.
    layers[2]->setVisible(false);
    ASSERT_TRUE(viewModel->proxyScope());
    const auto& after = viewModel->proxyScope()->items;
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0], bottom);
    EXPECT_FALSE(onCanvas(before[1])) << "the hidden layer's item left the canvas";
}

TEST_F(ProxyScopeTest, WhileInScopeTheFirstSourceLayerIsTheWeightLinkSubject)
{
    EXPECT_FALSE(WeightLinkToggle(*viewModel).selectedLinkAcrossWeights()) << "nothing selected";
    scope().enter(*proxyItem());
    ASSERT_TRUE(viewModel->proxyScope());
    // With an empty selection, the value read next can come only from the open scope.
    ASSERT_TRUE(viewModel->engine()->selection().selectedItems().empty());
    const auto link = WeightLinkToggle(*viewModel).selectedLinkAcrossWeights();
    // Tests that there is a value at all; the link itself may be on or off, and the toggle below
    // works from either.
    ASSERT_TRUE(link);
    WeightLinkToggle(*viewModel).setSelectedLinkAcrossWeights(!*link);
    EXPECT_EQ(WeightLinkToggle(*viewModel).selectedLinkAcrossWeights(), !*link);
}

TEST_F(ProxyScopeTest, LeavingTheEditingScopeBringsTheProxyBackSelected)
{
    scope().enter(*proxyItem());
    // Copied because leaving clears the view model's state, while the container and items are
    // still needed for the checks.
    const auto state = *viewModel->proxyScope();

    // The scope is left through the engine and not through ProxyScope, so the view model has to
    // react to the engine's change of scope.
    viewModel->engine()->scopes().exitAllEditingScopes();

    EXPECT_FALSE(viewModel->proxyScope());
    EXPECT_FALSE(onCanvas(state.container));
    for (const auto& item : state.items)
        EXPECT_FALSE(onCanvas(item));
    const auto item = proxyItem();
    ASSERT_TRUE(item) << "made again";
    EXPECT_EQ(viewModel->engine()->selection().selectedItems(), (KQCanvasCore::LayoutItems {item}));
}

TEST_F(ProxyScopeTest, DeletingOrRebuildingClosesTheScopeWithoutReselecting)
{
    scope().enter(*proxyItem());
    auto state = *viewModel->proxyScope();
    // A rebuild closes the scope as a side effect. Unlike leaving it, this must not select the
    // proxy's new item.
    viewModel->rebuild();
    EXPECT_FALSE(viewModel->proxyScope());
    EXPECT_FALSE(onCanvas(state.container));
    ASSERT_TRUE(proxyItem()) << "the rebuild made it again";
    EXPECT_TRUE(viewModel->engine()->selection().selectedItems().empty());

    // The rebuild replaced the items, so the scope is entered again with the new item and the
    // state copied anew.
    scope().enter(*proxyItem());
    state = *viewModel->proxyScope();
    document.controller->proxies()->deleteObject(proxy);
    EXPECT_FALSE(viewModel->proxyScope());
    EXPECT_FALSE(onCanvas(state.container));
    EXPECT_FALSE(onCanvas(state.items.front()));
    EXPECT_TRUE(viewModel->items().proxyItemsByID().isEmpty());
    EXPECT_TRUE(viewModel->engine()->selection().selectedItems().empty());
    // The engine's editing scope has to close too, as its container is gone from the canvas.
    EXPECT_FALSE(viewModel->engine()->scopes().currentEditingScope());
}

TEST_F(ProxyScopeTest, RefusedForProxiesWithoutTargetOrShowingTheirOwnAlternate)
{
    const auto own = viewModel->activeAlternate();
    // This proxy sits in a layer of the very alternate it targets, so showing its layers would
    // mean showing itself inside itself.
    const auto selfTargeting = document.controller->proxies()->newObject(std::nullopt, [&](ProxyModel& made) {
        made.setParentLayerID(viewModel->activeLayer()->id());
        made.setTargetAlternateID(own->id());
    });
    const auto aimless = document.controller->proxies()->newObject(
        std::nullopt, [&](ProxyModel& made) { made.setParentLayerID(viewModel->activeLayer()->id()); });
    for (const auto& each : {selfTargeting, aimless}) {
        const auto item = viewModel->items().proxyItemsByID()[each->id()];
        // Both kinds of proxy still get an item on the canvas; only entering is refused.
        ASSERT_TRUE(item);
        scope().enter(*item);
        EXPECT_FALSE(viewModel->proxyScope());
        EXPECT_EQ(viewModel->items().proxyItemsByID()[each->id()], item);
        EXPECT_TRUE(scope().sourceLayers(*each).empty());
    }
}

TEST_F(ProxyScopeTest, PaletteRowsOfSourceLayersSelectTheirItemsWhileInScope)
{
    LayersPaletteTree tree(*viewModel);
    PaletteSelection selection(*viewModel, tree);
    const PaletteNode proxyNode(std::static_pointer_cast<KQFile::CollectableModelObject>(proxy));
    // Rows run topmost first and leave out the hidden layer, so rows[0] stands for layers[2] and
    // rows[1] for layers[0].
    const auto rows = tree.paletteChildren(proxyNode);
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_TRUE(rows[0].proxySourceLayer());
    EXPECT_EQ(tree.paletteSelectionScope(rows[0]), PaletteSelectionScope::proxy(proxy->id()));
    EXPECT_TRUE(tree.inSameSelectionScope(rows[0], rows[1]));
    EXPECT_FALSE(tree.paletteNodeID(rows[0]));

    selection.selectPaletteNode(rows[0]);
    EXPECT_EQ(viewModel->engine()->selection().selectedItems(), (KQCanvasCore::LayoutItems {proxyItem()}))
        << "outside the scope a source layer stands for its proxy";

    // Entering the proxy's row opens the same scope that ProxyScope::enter does.
    selection.enterPaletteNode(proxyNode);
    ASSERT_TRUE(viewModel->proxyScope());
    selection.selectPaletteNode(rows[0]);
    // Scope items run bottom first and rows topmost first, so the first row belongs to the last
    // item, items[1].
    const auto top = viewModel->proxyScope()->items[1];
    EXPECT_EQ(top->sourceLayerID(), layers[2]->id());
    EXPECT_EQ(viewModel->engine()->selection().selectedItems(), (KQCanvasCore::LayoutItems {top}));
    EXPECT_TRUE(viewModel->proxyScope()) << "selecting inside the scope keeps it open";
}

TEST_F(ProxyScopeTest, OnionSkinTakesTheScopeItemsAfterTheSealedItems)
{
    auto& defaults = platform::UserDefaults::standard();
    // The standard defaults are shared by the whole process, so the key is removed again at the
    // end of the test.
    defaults.set(OnionSkinPreferences::modeKey, "always");
    const auto slash
        = document.controller->slashes()->newObject(std::nullopt, [&](OrvaneCore::SlashModel& made) {
              made.setParentLayerID(viewModel->activeLayer()->id());
              made.setGeometry(OrvaneCore::Weighted<OrvaneCore::SlashGeometry>(
                  OrvaneCore::SlashGeometry::between({0, 0}, {40, 40})));
          });
    const auto slashItem = viewModel->items().item(slash->id());
    ASSERT_TRUE(slashItem) << "slash items are found by model identifier";
    const auto& onion
        = *std::dynamic_pointer_cast<IncrementalSync>(viewModel->modelChangeHandler())->onionSkin();
    // Collects the targets anew on each call, so the same lambda serves before and after entering.
    auto mirrors = [&] {
        std::vector<KQCanvasCore::LayoutItemRef> found;
        for (const auto& target : onion.sealedTargets())
            found.push_back(target.mirror);
        return found;
    };
    EXPECT_EQ(mirrors(), (std::vector<KQCanvasCore::LayoutItemRef> {proxyItem(), slashItem}));

    scope().enter(*proxyItem());
    const auto& items = viewModel->proxyScope()->items;
    // The proxy's item drops out of the front, and the two scope items follow the slash item,
    // bottom layer first.
    EXPECT_EQ(mirrors(), (std::vector<KQCanvasCore::LayoutItemRef> {slashItem, items[0], items[1]}));
    defaults.remove(OnionSkinPreferences::modeKey);
}

} // namespace
} // namespace OrvaneAppKit
