/*
 * Drives canvas presses through the event context factory and checks where they lead: a user guide
 * or rotation anchor yields a drag context, and a double-click on a proxy opens it for editing in
 * place. The fixture shares one engine and one factory with the view model, so a test calls the
 * factory directly and then reads the effects back from the view model, the engine or the guide
 * items. Guide tests must sync the guide items after adding a guide and before looking one up.
 */
#include "KQCanvasCore/Interaction/GuideDragContext.h"
#include "OrvaneAppKit/CanvasItems/RotationAnchorItem.h"
#include "OrvaneAppKit/Commands/UserGuides.h"
#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneAppKit/Interaction/OrvaneEventContextFactory.h"
#include "OrvaneAppKit/Sync/IncrementalSync.h"
#include "OrvaneAppKit/ViewModel/tests/ViewModelTestSupport.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/VariantModel.h"

#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

using GuideSelection = CanvasPresentation::GuideSelection;

class SelectPreambleTest : public ::testing::Test {
protected:
    // The document is filled before the view model is made from its controller. The factory and
    // the view model need each other: the factory goes in through the services, and gets the view
    // model only once that exists.
    SelectPreambleTest()
    {
        OrvaneCore::SampleSymbol::populate(*document.controller, "heart");
        OrvaneViewModel::Services services;
        services.engine = engine;
        services.contextFactory = factory;
        services.preferences = std::make_shared<FixedCanvasPreferences>(CanvasPreferenceValues {});
        viewModel = OrvaneViewModel::make(document.controller, services);
        factory->setViewModel(viewModel);
    }
    // Relies on the view model's change handler being an IncrementalSync. With any other type the
    // cast yields null and there is nothing to dereference.
    GuideItems& guides() const
    {
        return *std::dynamic_pointer_cast<IncrementalSync>(viewModel->modelChangeHandler())->guideItems();
    }

    Testing::TestDocument document;
    std::shared_ptr<OrvaneLayoutEngine> engine = std::make_shared<OrvaneLayoutEngine>();
    std::shared_ptr<OrvaneEventContextFactory> factory = std::make_shared<OrvaneEventContextFactory>();
    std::shared_ptr<OrvaneViewModel> viewModel;
};

TEST_F(SelectPreambleTest, AGuideIsDraggedOnAPressAndEditedOnADoubleClick)
{
    UserGuides(*viewModel).addUserGuide(OrvaneCore::GuideLine::Axis::vertical, 300);
    guides().syncGuideItems();
    ASSERT_EQ(guides().guideItemsByID().size(), 1u);
    const auto& [id, guide] = *guides().guideItemsByID().begin();
    std::vector<std::pair<GuideSelection, platform::Point>> edits;
    // The callback appends to a local vector by reference, so it must not run after the test body
    // ends.
    guides().setOnEditGuide([&](const GuideSelection& selection, platform::Point point) {
        edits.emplace_back(selection, point);
    });
    // The x of 300 equals the guide's position, which puts the point on the vertical line; the y
    // of 20 is arbitrary.
    const platform::Point onGuide {300, 20};

    // A click count of 1 selects the guide at once, before any drag movement, and returns the
    // context that would move it. The editor callback must stay silent.
    auto routing = factory->selectPreamble(onGuide, guide, {}, 1, *engine);
    EXPECT_TRUE(routing.handled);
    EXPECT_TRUE(dynamic_cast<KQCanvasCore::GuideDragContext*>(routing.context.get()));
    EXPECT_EQ(viewModel->presentation().selectedGuide(), GuideSelection::userGuide(id));
    EXPECT_TRUE(guide->isSelectedGuide());
    EXPECT_TRUE(edits.empty());

    // With a click count of 2 the press is still handled but carries no context, so callers have
    // to test the two separately.
    routing = factory->selectPreamble(onGuide, guide, {}, 2, *engine);
    EXPECT_TRUE(routing.handled);
    EXPECT_FALSE(routing.context) << "the editor opens instead of a drag";
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(edits[0].first, GuideSelection::userGuide(id));
    EXPECT_EQ(edits[0].second, onGuide);

    // Nothing was hit, so the press is left unhandled, yet the call still has the side effect of
    // clearing the guide selection.
    routing = factory->selectPreamble({10, 10}, nullptr, {}, 1, *engine);
    EXPECT_FALSE(routing.handled);
    EXPECT_FALSE(viewModel->presentation().selectedGuide()) << "a press elsewhere ends the guide selection";
    EXPECT_FALSE(guide->isSelectedGuide()) << "and the guide is drawn unselected again";
}

TEST_F(SelectPreambleTest, SelectingAnObjectByAnotherRouteEndsTheGuideSelection)
{
    UserGuides(*viewModel).addUserGuide(OrvaneCore::GuideLine::Axis::vertical, 300);
    guides().syncGuideItems();
    const auto& [id, guide] = *guides().guideItemsByID().begin();
    // Only the side effect matters here: the press selects the guide, and the returned routing is
    // dropped.
    factory->selectPreamble({300, 20}, guide, {}, 1, *engine);
    ASSERT_TRUE(guide->isSelectedGuide());

    // As the layers palette does: the selection changes without a press on the canvas.
    const auto& shapes = viewModel->items().shapeItemsByID();
    ASSERT_FALSE(shapes.isEmpty());
    // This goes straight to the engine's selection and never through selectPreamble, so the guide
    // selection has to end in response to the selection change itself.
    engine->selection().select({shapes.begin()->second}, false);
    EXPECT_FALSE(viewModel->presentation().selectedGuide());
    EXPECT_FALSE(guide->isSelectedGuide()) << "the guide is drawn unselected again";
}

TEST_F(SelectPreambleTest, TheRotationAnchorIsDraggedAndItsDropStored)
{
    auto anchor
        = std::make_shared<RotationAnchorItem>(platform::UUID::random(), engine->defaultLayer()->id());
    const auto alternate = viewModel->activeAlternate();
    // The stored anchor can differ by weight. Reading it at the presentation's weight makes the
    // drag start from the same value that is read back after the drop.
    anchor->setCentre(alternate->rotationAnchor().value(viewModel->presentation().presentation().weight));
    engine->add({anchor});
    const auto start = anchor->centre();

    auto routing = factory->selectPreamble(start, anchor, {}, 1, *engine);
    ASSERT_TRUE(routing.handled);
    ASSERT_TRUE(dynamic_cast<RotationAnchorDragContext*>(routing.context.get()));
    auto& drag = *routing.context;
    drag.mouseDown(start, {}, 1, *engine);
    const platform::Point to {start.x + 37, start.y + 11};
    // The pointer moves by 37 and 11 with control held in both events, and the drop is expected at
    // exactly that point, not at a nearby snapped one.
    drag.mouseDragged(to, KQCanvasCore::EventModifiers::control, *engine);
    drag.mouseUp(to, KQCanvasCore::EventModifiers::control, *engine);
    const auto stored = alternate->rotationAnchor().value(viewModel->presentation().presentation().weight);
    EXPECT_NEAR(stored.x, to.x, 1e-9);
    EXPECT_NEAR(stored.y, to.y, 1e-9);
}

TEST_F(SelectPreambleTest, ADoubleClickOnAProxyEditsItInPlace)
{
    const auto variant = viewModel->addVariant(OrvaneViewModel::NewVariantKind::custom, false);
    // The layer belongs to the new variant's primary alternate, so the rectangle added below
    // becomes content of the variant and not of the active layer.
    const auto layer = document.controller->layers()->newObject(std::nullopt,
        [&](OrvaneCore::LayerModel& made) { made.setAlternateID(variant->primaryAlternate()->id()); });
    document.controller->shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& shape) {
        shape.setParentLayerID(layer->id());
        shape.setGeometry(OrvaneCore::ShapeGeometry::rectangle(platform::Rect::make(0, 0, 10, 10)));
        shape.setFill(OrvaneCore::Paint {OrvaneCore::MonoAssignment::solid,
            OrvaneCore::TierAssignment::primary, OrvaneCore::MultiAssignment::tint()});
    });
    // The proxy lies on the active layer and refers to the variant by its ID alone.
    const auto proxy
        = document.controller->proxies()->newObject(std::nullopt, [&](OrvaneCore::ProxyModel& made) {
              made.setParentLayerID(viewModel->activeLayer()->id());
              made.setTargetID(variant->id());
          });
    // No sync is requested here, unlike for guides: creating the model must already have produced
    // its canvas item.
    const auto item = viewModel->items().proxyItemsByID()[proxy->id()];
    ASSERT_TRUE(item);
    EXPECT_TRUE(factory->enterScopeOnDoubleClick(item, {0, 0}, *engine));
    ASSERT_TRUE(viewModel->proxyScope());
    // The scope is held in two places, the view model and the engine, and both must name the same
    // container.
    EXPECT_EQ(viewModel->proxyScope()->proxyID, proxy->id());
    EXPECT_EQ(engine->scopes().currentEditingScope(), viewModel->proxyScope()->container);
}

} // namespace
} // namespace OrvaneAppKit
