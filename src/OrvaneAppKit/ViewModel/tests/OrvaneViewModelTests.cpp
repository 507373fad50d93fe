/*
 * Checks that an OrvaneViewModel, the document behind it and the canvas engine in front of it stay
 * in step. A test fills a TestDocument through its controller, calls open() to get the view model,
 * then changes one side and reads the result from another. Changes to the model arrive on the
 * existing canvas items or add and remove single items, while rebuild() replaces the items and has
 * to carry selection and editing scope over to the new ones. PostedNames records what the view
 * model announces from the moment it is created, so it is set up after open() and just before the
 * action under test. Canvas selection posts are mostly filtered out, since they accompany many
 * actions and would blur the exact lists compared.
 */
#include "OrvaneAppKit/ViewModel/tests/ViewModelTestSupport.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/SlashModel.h"
#include "OrvaneCore/Document/VariantModel.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;
using OrvaneCore::Weight;
using platform::Rect;
using Testing::PostedNames;
using Testing::TestDocument;

// Returns the first shape with the given name, or null if there is none. The callers dereference
// the result without a check, so they may ask just for names the populated sample contains, such
// as "Frame" and "Dot".
std::shared_ptr<ShapeModel> shapeNamed(const TestDocument& document, const std::string& name)
{
    for (const auto& shape : document.controller->shapes()->all()) {
        if (shape->name() == name)
            return shape;
    }
    return nullptr;
}

TEST(OrvaneViewModelTest, ConstructionWiresTheCanvasAndShowsThePrimaryAlternate)
{
    TestDocument document;
    const auto variant = OrvaneCore::SampleSymbol::populate(*document.controller, "sample");
    // The first two values set the grid: 10 divided into 4 subdivisions gives the spacing of 2.5
    // expected below. The last two, 3 and 30, come back as the plain and the shifted nudge step.
    const auto viewModel = document.open({10, 4, 3, 30});

    const auto& engine = *viewModel->engine();
    EXPECT_EQ(engine.canvasBounds(), OrvaneViewModel::fixedCanvasBounds());
    EXPECT_EQ(engine.eventContextFactory(), viewModel->contextFactory());
    EXPECT_EQ(engine.measurementHoverModifier(), KQCanvasCore::EventModifiers::option);
    // This has to be an ASSERT, because the next lines dereference the grid and would crash the
    // whole run if it were null.
    ASSERT_TRUE(engine.snapping().grid());
    EXPECT_EQ(engine.snapping().grid()->spacing, (platform::Size {2.5, 2.5}));
    EXPECT_EQ(engine.snapping().grid()->overridePolicy, KQCanvasCore::GridSnap::OverridePolicy::hardQuantize);
    EXPECT_EQ(viewModel->contextFactory()->nudgeStep, 3);
    EXPECT_EQ(viewModel->contextFactory()->nudgeShiftStep, 30);

    EXPECT_EQ(viewModel->primaryVariant(), variant);
    EXPECT_EQ(viewModel->activeVariant(), variant);
    EXPECT_EQ(viewModel->activeAlternate(), variant->primaryAlternate());
    // The stored ID stays empty although an alternate is active. It records an explicit choice
    // only, and activeAlternate() falls back to the primary alternate when there is none.
    EXPECT_FALSE(viewModel->activeAlternateID());
    EXPECT_EQ(viewModel->items().shapeItemsByID().count(), 2u);
    const auto layer = variant->primaryAlternate()->orderedLayers().front();
    // Canvas layers are keyed by the bare UUID of the layer model's ID, so a model and its canvas
    // counterpart can be matched without a lookup table. The shape item's parent below uses the
    // same value.
    EXPECT_TRUE(engine.layersByID().contains(layer->id().uuid));
    const auto frame = viewModel->items().item(*shapeNamed(document, "Frame"));
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->parentContainerID(), layer->id().uuid);
    // The view model is the delegate of the items it makes, which is how edits made on the canvas
    // find their way back to it.
    EXPECT_EQ(frame->editingDelegate(), viewModel);

    const auto alternate = variant->primaryAlternate();
    // The pivot is the middle of the drawing area: halfway between the margins in x and halfway
    // between baseline and capline in y. Margins of 10 and 80, for example, give x = 45. The
    // regular weight is read because a freshly opened view model presents that one.
    const platform::Point pivot {
        (alternate->leftMargin()[Weight::regular] + alternate->rightMargin()[Weight::regular]) / 2,
        (alternate->baseline() + alternate->capline()) / 2};
    EXPECT_EQ(viewModel->presentation().scalePivot(), pivot);

    const auto stroke = viewModel->drawingAttributes()->stroke();
    EXPECT_EQ(stroke.width(), OrvaneCore::StrokeStyle::defaultWidths());
    EXPECT_EQ(document.controller->shapes()->count(), 2u) << "the drawing style is in no collection";
}

TEST(OrvaneViewModelTest, GridSubdivisionsBelowOneCountAsOne)
{
    // One grid setting and the spacing it must lead to, the same in both directions.
    struct Case {
        std::int64_t subdivisions;
        double expected;
    };
    // With a grid of 10, four subdivisions give 10 / 4 = 2.5. The values 0, -3 and 1 all leave the
    // spacing at 10, because the divisor is never taken below one. Dividing by the raw value would
    // give an infinite spacing for 0 and a negative one for -3.
    for (const Case& testCase : {Case {0, 10}, Case {-3, 10}, Case {1, 10}, Case {4, 2.5}}) {
        TestDocument document;
        const auto viewModel = document.open({10, testCase.subdivisions, 1, 10});
        const auto& grid = *viewModel->engine()->snapping().grid();
        EXPECT_EQ(grid.spacing, (platform::Size {testCase.expected, testCase.expected}))
            << testCase.subdivisions;
        // Snapping is switched on so that the point really passes through the grid arithmetic. A
        // spacing of zero or infinity would show up there as a coordinate that is not finite.
        viewModel->engine()->snapping().setSnapsToGrid(true);
        const auto snapped = viewModel->engine()->snapping().gridSnappedCreationPoint({13.2, -7.7}, {});
        EXPECT_TRUE(std::isfinite(snapped.x) && std::isfinite(snapped.y)) << testCase.subdivisions;
    }
}

TEST(OrvaneViewModelTest, DocumentWithoutVariantsHasNothingToEdit)
{
    // The document is left empty on purpose: each accessor has to answer with null or an empty
    // value rather than rely on a variant being there.
    TestDocument document;
    const auto viewModel = document.open();
    EXPECT_FALSE(viewModel->primaryVariant());
    EXPECT_FALSE(viewModel->activeAlternate());
    EXPECT_FALSE(viewModel->activeVariant());
    EXPECT_FALSE(viewModel->activeLayer());
    EXPECT_TRUE(viewModel->items().shapeItemsByID().isEmpty());
    // Without an alternate there are no margins or guides to take a middle from, so the pivot is
    // the origin.
    EXPECT_EQ(viewModel->presentation().scalePivot(), (platform::Point {}));

    PostedNames posted(viewModel.get());
    // Rebuilding with nothing to show must still work, and it still announces the model change
    // exactly once so that listeners can clear what they display.
    viewModel->rebuild();
    EXPECT_EQ(posted.without(Testing::PostedNames::canvasSelectionDidChange),
        std::vector<std::string> {Testing::PostedNames::modelDidChange});
}

TEST(OrvaneViewModelTest, PrimaryVariantIsTheFirstWithThePrimaryRoleElseTheFirst)
{
    TestDocument document;
    auto& variants = *document.controller->variants();
    const auto separate = variants.newObject(std::nullopt,
        [](OrvaneCore::VariantModel& variant) { variant.setRole(OrvaneCore::VariantRole::separate); });
    const auto viewModel = document.open();
    // The only variant has the separate role, so this is the fallback to the first variant and not
    // a match by role.
    EXPECT_EQ(viewModel->primaryVariant(), separate);
    // No role is set here, so a new variant has the primary role by default. It wins over the
    // older variant, and it does so without a rebuild, which shows that the answer is worked out
    // from the document on each call.
    const auto primary = variants.newObject();
    EXPECT_EQ(viewModel->primaryVariant(), primary);
}

TEST(OrvaneViewModelTest, SwitchingAlternatesRebuildsAndAStaleAlternateFallsBackToThePrimary)
{
    TestDocument document;
    const auto variant = OrvaneCore::SampleSymbol::populate(*document.controller, "sample");
    const auto primary = variant->primaryAlternate();
    // Adds a second alternate to the same variant. Its z order of 1 keeps it behind the sample's
    // own alternate, which must remain the primary one for the fallback at the end to mean
    // anything.
    const auto second = OrvaneCore::SampleSymbol::makePrimaryAlternate(*document.controller, *variant);
    second->setZOrder(1);
    const auto viewModel = document.open();
    // A selected item makes a needless rebuild or a cleared selection visible in the steps that
    // follow.
    viewModel->engine()->selection().select(
        KQCanvasCore::LayoutItems {viewModel->items().item(*shapeNamed(document, "Dot"))}, false);

    PostedNames posted(viewModel.get());
    // The primary alternate is active here by fallback, not by a stored ID. Choosing it explicitly
    // must still count as no change, so nothing is posted and the selection survives.
    viewModel->setActiveAlternate(primary);
    EXPECT_TRUE(posted.names.empty()) << "already active";
    EXPECT_EQ(viewModel->engine()->selection().selectedItems().size(), 1u);

    viewModel->setActiveAlternate(second);
    // The lists are compared as vectors, so the order counts too: the rebuild is announced first,
    // then the variant, then the layer. A listener to the later two therefore finds the new items
    // already in place.
    EXPECT_EQ(posted.without(Testing::PostedNames::canvasSelectionDidChange),
        (std::vector<std::string> {Testing::PostedNames::modelDidChange,
            Testing::PostedNames::activeVariantDidChange, Testing::PostedNames::activeLayerDidChange}));
    EXPECT_EQ(viewModel->activeAlternate(), second);
    EXPECT_TRUE(viewModel->items().shapeItemsByID().isEmpty()) << "the second alternate has no drawing";
    EXPECT_TRUE(viewModel->engine()->selection().selectedItems().empty());
    EXPECT_FALSE(viewModel->activeLayerID()) << "an alternate without layers has no active layer";

    // Deleting the alternate does not clear the stored ID. The lookup finds nothing under it and
    // falls back to the primary alternate, so code that needs the alternate actually shown must
    // ask activeAlternate() and not compare IDs.
    document.controller->alternates()->deleteObject(second);
    EXPECT_EQ(viewModel->activeAlternate(), primary);
    EXPECT_EQ(viewModel->activeAlternateID(), second->id());
}

TEST(OrvaneViewModelTest, ActiveLayerIsTheFirstUnlockedVisibleLayerElseTheFirst)
{
    TestDocument document;
    const auto variant = OrvaneCore::SampleSymbol::populate(*document.controller, "sample");
    const auto alternate = OrvaneCore::SampleSymbol::makePrimaryAlternate(*document.controller, *variant);
    alternate->setZOrder(1);
    // Adds a layer to the second alternate with the three properties the choice depends on. They
    // are set inside the initializer, so the layer is complete when newObject returns it.
    auto addLayer = [&](std::int64_t z, bool locked, bool visible) {
        return document.controller->layers()->newObject(std::nullopt, [&](OrvaneCore::LayerModel& layer) {
            layer.setAlternateID(alternate->id());
            layer.setZOrder(z);
            layer.setLocked(locked);
            layer.setVisible(visible);
        });
    };
    const auto lockedLayer = addLayer(0, true, true);
    const auto hiddenLayer = addLayer(1, false, false);
    const auto viewModel = document.open();
    viewModel->setActiveAlternate(alternate);
    // Neither layer qualifies, one being locked and the other hidden, so the first in order is
    // taken. That is the locked layer with z order 0: an active layer can therefore be locked, and
    // callers cannot take it for editable.
    EXPECT_EQ(viewModel->activeLayerID(), alternate->orderedLayers().front()->id());

    // The new layer comes last in z order but is the first that is both unlocked and visible, so
    // it is preferred over the two before it.
    const auto open = addLayer(2, false, true);
    EXPECT_EQ(OrvaneViewModel::preferredLayer(*alternate), open);
    EXPECT_NE(lockedLayer, hiddenLayer);
}

TEST(OrvaneViewModelTest, ToolChangesAndDefaultsPostOnlyWhenTheValueChanges)
{
    TestDocument document;
    const auto viewModel = document.open();
    PostedNames posted(viewModel.get());

    // The select tool is the one a new view model starts with, so setting it again is no change
    // and posts nothing.
    viewModel->tools().setCurrentTool(ToolKind::select);
    EXPECT_TRUE(posted.without(Testing::PostedNames::canvasSelectionDidChange).empty());
    viewModel->tools().setCurrentTool(ToolKind::star);
    // The tool is handed on to the context factory, the object the engine uses as its event
    // context factory, so canvas events see the same tool as the view model.
    EXPECT_EQ(viewModel->contextFactory()->activeTool, ToolKind::star);
    // The flag holds only while the setter is at work. If it stayed set, later code would believe
    // a tool change was still going on.
    EXPECT_FALSE(viewModel->tools().isChangingTool());
    EXPECT_EQ(posted.without(Testing::PostedNames::canvasSelectionDidChange),
        std::vector<std::string> {Testing::PostedNames::currentToolDidChange});

    posted.names.clear();
    // These are the values the defaults start with: 5 points, 6 sides and the crest phase. Writing
    // them again must stay silent.
    viewModel->tools().setDefaultStarPoints(5);
    viewModel->tools().setDefaultPolygonSides(6);
    viewModel->tools().setDefaultWavePhase(OrvaneCore::WavePhase::crest);
    EXPECT_TRUE(posted.names.empty());
    // Four setters follow and four posts are expected. The second NaN counts as a change as well,
    // because the check for an equal value uses ordinary floating-point comparison and NaN differs
    // from itself.
    viewModel->tools().setDefaultStarPoints(8);
    viewModel->tools().setDefaultStarInnerRatio(std::nan(""));
    viewModel->tools().setDefaultStarInnerRatio(std::nan(""));
    viewModel->tools().setDefaultWaveQuarterCycles(3);
    EXPECT_EQ(posted.names, std::vector<std::string>(4, Testing::PostedNames::toolDefaultsDidChange))
        << "NaN never equals the stored value";
    EXPECT_EQ(viewModel->tools().defaultStarPoints(), 8);
}

TEST(OrvaneViewModelTest, WarningsArePostedOnlyWhenThereAreAny)
{
    TestDocument document;
    const auto viewModel = document.open();
    std::vector<std::vector<OrvaneWarning>> received;
    auto token = viewModel->warningsRaised().connect(
        [&](const std::vector<OrvaneWarning>& list) { received.push_back(list); });
    // An empty list is dropped before the signal, so a receiver can open its warning display
    // without first checking for content.
    viewModel->raiseWarnings({});
    EXPECT_TRUE(received.empty());
    viewModel->raiseWarnings({"A font is missing."});
    // One call arrives as one list, however many warnings it holds. The plain string fills the
    // first field of the warning and leaves the second empty.
    EXPECT_EQ(received, (std::vector<std::vector<OrvaneWarning>> {{{"A font is missing.", ""}}}))
        << "each text is a row's title";
}

TEST(OrvaneViewModelTest, RebuildRestoresTheSelectionAndPresentsTheChosenWeight)
{
    TestDocument document;
    OrvaneCore::SampleSymbol::populate(*document.controller, "sample");
    const auto dot = shapeNamed(document, "Dot");
    // The dot gets a different outline for each master: its own geometry, a small ellipse and a
    // large one. The distinct bounds make it possible to tell from the item's frame which weight
    // is shown.
    const auto thin = ShapeGeometry::ellipse(Rect::make(30, 30, 10, 10));
    const auto bold = ShapeGeometry::ellipse(Rect::make(24, 24, 22, 22));
    dot->setMasterGeometries(dot->geometry(), thin, bold);
    const auto viewModel = document.open();
    // The old item is kept so that its address can be compared later. Holding it also keeps it
    // alive, so a new item cannot reuse the address and look like the old one.
    const auto before = viewModel->items().item(*dot);
    viewModel->selectInCanvas(dot);

    PostedNames posted(viewModel.get());
    auto presentation = viewModel->presentation().presentation();
    presentation.weight = Weight::black;
    // A new weight leads to a rebuild, since the shapes need other outlines. The presentation is
    // read, changed and set as a whole, which leaves its other values as they were.
    viewModel->presentation().setPresentation(presentation);
    const auto after = viewModel->items().item(*dot);
    ASSERT_TRUE(after);
    EXPECT_NE(after, before);
    // Black takes the third master geometry, so the frame is the 22 by 22 ellipse at (24, 24).
    EXPECT_EQ(after->frame(), bold.bounds());
    // The selection must hold the new item. The old one no longer stands for the dot on the
    // canvas, so restoring has to go by model ID and not by pointer.
    EXPECT_EQ(viewModel->engine()->selection().selectedItems(), KQCanvasCore::LayoutItems {after});
    EXPECT_EQ(viewModel->engine()->items().size(), 4u) << "two shapes and the selected dot's two ghosts";
    EXPECT_EQ(posted.without(Testing::PostedNames::canvasSelectionDidChange),
        (std::vector<std::string> {
            Testing::PostedNames::modelDidChange, Testing::PostedNames::presentationDidChange}));

    // A random ID matches no item, and then the selection is left alone instead of being cleared.
    // Clearing needs the explicit null passed to selectInCanvas() below.
    viewModel->selectItems({KQFile::ModelID::random(ShapeModel::modelType())});
    EXPECT_EQ(viewModel->engine()->selection().selectedItems().size(), 1u)
        << "nothing found, nothing changed";
    viewModel->selectInCanvas(nullptr);
    EXPECT_TRUE(viewModel->engine()->selection().selectedItems().empty());
}

TEST(OrvaneViewModelTest, RebuildNestsGroupMembersAndRestoresTheGroupScope)
{
    TestDocument document;
    const auto variant = OrvaneCore::SampleSymbol::populate(*document.controller, "sample");
    const auto layer = variant->primaryAlternate()->orderedLayers().front();
    const auto group
        = document.controller->groups()->newObject(std::nullopt, [&](OrvaneCore::GroupModel& model) {
              // The group sits in the layer and shifts its content by 100 to the right; the
              // member's own geometry stays in the group's coordinates.
              model.setParentLayerID(layer->id());
              model.setOffset({100, 0});
          });
    const auto inner = document.controller->shapes()->newObject(std::nullopt, [&](ShapeModel& shape) {
        shape.setGeometry(ShapeGeometry::rectangle(Rect::make(0, 0, 4, 4)));
        // The member names both a layer and a group. The group takes precedence as its parent on
        // the canvas, as the check on parentContainerID shows.
        shape.setParentLayerID(layer->id());
        shape.setParentGroupID(group->id());
    });
    const auto viewModel = document.open();
    const auto groupItem = viewModel->items().groupItemsByID()[group->id()];
    ASSERT_TRUE(groupItem);
    EXPECT_EQ(groupItem->parentContainerID(), layer->id().uuid);
    EXPECT_EQ(viewModel->items().item(*inner)->parentContainerID(), groupItem->id());
    // The group's frame is worked out from its content: the member's (0, 0, 4, 4) moved by the
    // offset (100, 0).
    EXPECT_EQ(groupItem->frame(), Rect::make(100, 0, 4, 4));

    // Editing inside the group with the member selected is the state the rebuild has to carry
    // over, although both items are replaced.
    viewModel->engine()->scopes().enterEditingScope(groupItem);
    viewModel->engine()->selection().select(
        KQCanvasCore::LayoutItems {viewModel->items().item(*inner)}, false);
    viewModel->rebuild();
    const auto rebuilt = viewModel->items().groupItemsByID()[group->id()];
    EXPECT_NE(rebuilt, groupItem);
    // The scope must point at the new group item. Keeping the old one would leave the user editing
    // inside a container that is no longer on the canvas.
    EXPECT_EQ(viewModel->engine()->scopes().currentEditingScope(), rebuilt);
    EXPECT_EQ(viewModel->engine()->selection().selectedItems(),
        KQCanvasCore::LayoutItems {viewModel->items().item(*inner)});

    // The offset is changed on the model alone, with no rebuild() call, and the frame still moves
    // from 100 to 120.
    group->setOffset({120, 0});
    EXPECT_EQ(viewModel->items().groupItemsByID()[group->id()]->frame(), Rect::make(120, 0, 4, 4))
        << "outside change";
}

TEST(OrvaneViewModelTest, RebuildSelectsTheNewItemsOfSelectedProxiesAndSlashes)
{
    TestDocument document;
    OrvaneCore::SampleSymbol::populate(*document.controller, "sample");
    const auto viewModel = document.open();
    // The new variant serves only as the target of the proxy. The sample stays on the canvas,
    // since the dot's item is looked up there further down.
    const auto target = viewModel->addVariant(OrvaneViewModel::NewVariantKind::blank, false);
    const auto layer = viewModel->activeLayer();
    const auto group = document.controller->groups()->newObject(
        std::nullopt, [&](OrvaneCore::GroupModel& model) { model.setParentLayerID(layer->id()); });
    const auto proxy
        = document.controller->proxies()->newObject(std::nullopt, [&](OrvaneCore::ProxyModel& made) {
              // The proxy gets a group as parent and the slash a layer, so the selection covers a
              // nested item and a top-level one next to the plain shape.
              made.setParentGroupID(group->id());
              made.setTargetID(target->id());
          });
    const auto slash
        = document.controller->slashes()->newObject(std::nullopt, [&](OrvaneCore::SlashModel& made) {
              made.setParentLayerID(layer->id());
              made.setGeometry(OrvaneCore::Weighted<OrvaneCore::SlashGeometry>(
                  OrvaneCore::SlashGeometry::between({0, 0}, {40, 40})));
          });
    const auto dot = shapeNamed(document, "Dot");
    const std::vector<KQFile::ModelID> selected {proxy->id(), slash->id(), dot->id()};
    // Looks the items up by ID at the time of the call and keeps the order of the IDs. Called
    // before and after the rebuild, it gives two lists whose entries can be compared by index.
    auto items = [&] {
        KQCanvasCore::LayoutItems found;
        for (const auto& id : selected)
            found.push_back(viewModel->items().item(id));
        return found;
    };
    const auto before = items();
    // A missing item would be a null pointer in the list handed to the selection, so the test
    // stops here if one was not found.
    ASSERT_TRUE(std::ranges::none_of(before, [](const auto& item) { return !item; }));
    viewModel->engine()->selection().select(before, false);

    viewModel->rebuild();
    const auto after = items();
    for (std::size_t index = 0; index < selected.size(); ++index) {
        ASSERT_TRUE(after[index]) << index;
        EXPECT_NE(after[index], before[index]) << index << ": made again by the rebuild";
    }
    // The order of the selected items is no part of what is checked, so both lists are sorted by
    // address before comparing. The list is taken by value, which leaves the caller's own order
    // alone.
    auto sorted = [](KQCanvasCore::LayoutItems list) {
        std::ranges::sort(list, std::less {}, [](const auto& item) { return item.get(); });
        return list;
    };
    EXPECT_EQ(sorted(viewModel->engine()->selection().selectedItems()), sorted(after));

    // The slash is selected by itself so that its restoration cannot depend on a shape or proxy
    // being restored along with it.
    viewModel->engine()->selection().select(
        KQCanvasCore::LayoutItems {viewModel->items().item(slash->id())}, false);
    viewModel->rebuild();
    EXPECT_EQ(viewModel->engine()->selection().selectedItems(),
        KQCanvasCore::LayoutItems {viewModel->items().item(slash->id())})
        << "a slash alone";
}

TEST(OrvaneViewModelTest, ClipMaskMembersLandInTheSlotOfTheirRole)
{
    TestDocument document;
    const auto variant = OrvaneCore::SampleSymbol::populate(*document.controller, "sample");
    const auto layer = variant->primaryAlternate()->orderedLayers().front();
    const auto clip = document.controller->clipMasks()->newObject(
        std::nullopt, [&](OrvaneCore::ClipMaskModel& model) { model.setParentLayerID(layer->id()); });
    // Makes a shape that belongs to the clip mask by ID and role alone. No layer is set, so its
    // place on the canvas follows entirely from those two values.
    auto member = [&](std::int64_t role) {
        return document.controller->shapes()->newObject(std::nullopt, [&](ShapeModel& shape) {
            shape.setGeometry(ShapeGeometry::rectangle(Rect::make(0, 0, 4, 4)));
            shape.setClipMaskID(clip->id());
            shape.setClipRole(role);
        });
    };
    const auto mask = member(0);
    const auto content = member(1);
    // Role 0 goes to the mask slot and role 1 to the content slot. The value 7 has no slot of its
    // own and lands in the content slot, so a shape with an unknown role still appears.
    const auto other = member(7);
    const auto viewModel = document.open();
    const auto clipItem = viewModel->items().clipItemsByID()[clip->id()];
    ASSERT_TRUE(clipItem);
    // One clip mask brings two slot items, one for the mask and one for the content.
    EXPECT_EQ(viewModel->items().clipSlotItems().size(), 2u);
    EXPECT_EQ(viewModel->items().item(*mask)->parentContainerID(), clipItem->maskSlotID());
    EXPECT_EQ(viewModel->items().item(*content)->parentContainerID(), clipItem->contentSlotID());
    EXPECT_EQ(viewModel->items().item(*other)->parentContainerID(), clipItem->contentSlotID());

    // The engine finds items under their general type, but a scope has to be a container, hence
    // the cast. The slot is entered, not the clip item around it.
    viewModel->engine()->scopes().enterEditingScope(std::dynamic_pointer_cast<KQCanvasCore::ContainerItem>(
        viewModel->engine()->findItem(clipItem->contentSlotID())));
    // The scope is described by the clip mask's model ID and a flag, false here for the content
    // slot. Such a description stays valid when the slot items are replaced, which is what allows
    // the slot to be entered again.
    EXPECT_EQ(viewModel->currentClipSlotScope(), (OrvaneViewModel::ClipSlotScope {clip->id(), false}));
    viewModel->rebuild();
    EXPECT_EQ(viewModel->currentClipSlotScope(), (OrvaneViewModel::ClipSlotScope {clip->id(), false}))
        << "the slot being edited is entered again";
}

TEST(OrvaneViewModelTest, TextShapesGetTextItems)
{
    TestDocument document;
    const auto variant = OrvaneCore::SampleSymbol::populate(*document.controller, "sample");
    const auto layer = variant->primaryAlternate()->orderedLayers().front();
    OrvaneCore::TextGeometry text;
    text.string = "Hi";
    text.fontSize = 20;
    text.baseline = {10, 40};
    const auto shape = document.controller->shapes()->newObject(std::nullopt, [&](ShapeModel& model) {
        model.setGeometry(ShapeGeometry::text(text));
        model.setParentLayerID(layer->id());
    });
    const auto viewModel = document.open();
    // The two lookups differ. Asking with the shape model finds shape items only and gives null
    // for text, while asking with the ID further down finds the text item as well.
    EXPECT_FALSE(viewModel->items().item(*shape)) << "no shape item for text";
    const auto textItem = viewModel->items().textItemsByID()[shape->id()];
    ASSERT_TRUE(textItem);
    EXPECT_EQ(viewModel->items().item(shape->id()), textItem);
    // Only the local copy changes here; the canvas hears of it through setGeometry(). The item
    // fetched earlier shows the new baseline, so it was updated in place and not replaced.
    text.baseline = {30, 40};
    shape->setGeometry(ShapeGeometry::text(text));
    EXPECT_EQ(textItem->textGeometry(Weight::regular).baseline, (platform::Point {30, 40}));
}

TEST(OrvaneViewModelTest, AdornmentsGetItemsThatFollowTheirPlacement)
{
    TestDocument document;
    const auto variant = OrvaneCore::SampleSymbol::populate(*document.controller, "sample");
    const auto layer = variant->primaryAlternate()->orderedLayers().front();
    const auto adornment = document.controller->adornments()->newObject(
        std::nullopt, [&](OrvaneCore::AdornmentModel& model) { model.setParentLayerID(layer->id()); });
    const auto definition
        = document.controller->groups()->newObject(std::nullopt, [&](OrvaneCore::GroupModel& group) {
              // The definition group hangs on the adornment and not on a layer. The shape made
              // next belongs to this group, so the adornment's drawing consists of that one filled
              // rectangle.
              group.setParentAdornmentID(adornment->id());
              group.setAdornmentKind(OrvaneCore::AdornmentKind::badgePlate);
          });
    document.controller->shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& shape) {
        shape.setGeometry(OrvaneCore::ShapeGeometry::rectangle(Rect::make(0, 0, 10, 10)));
        shape.setFill(OrvaneCore::Paint {OrvaneCore::MonoAssignment::solid,
            OrvaneCore::TierAssignment::primary, OrvaneCore::MultiAssignment::tint()});
        shape.setParentGroupID(definition->id());
    });
    const auto viewModel = document.open();
    const auto item = viewModel->items().adornmentInstanceItemsByID()[adornment->id()];
    ASSERT_TRUE(item);
    EXPECT_EQ(item->parentContainerID(), layer->id().uuid);
    // One compiled entry corresponds to the single rectangle in the definition, and the frame
    // below is that rectangle's bounds.
    EXPECT_EQ(item->compiled().size(), 1u) << "the definition compiled for the item";
    EXPECT_EQ(item->frame(), Rect::make(0, 0, 10, 10));

    OrvaneCore::InstancePlacement moved;
    // Only the x offset differs from the default placement, so the frame keeps its size and moves
    // from 0 to 5. The item is the one fetched before the change.
    moved.offsetX = 5;
    adornment->setPlacement(OrvaneCore::Weighted<OrvaneCore::InstancePlacement>(moved));
    EXPECT_EQ(item->frame(), Rect::make(5, 0, 10, 10)) << "re-baked from the new placement";
}

TEST(OrvaneViewModelTest, ImagesAppearAndFollowTheirModel)
{
    TestDocument document;
    const auto variant = OrvaneCore::SampleSymbol::populate(*document.controller, "sample");
    const auto layer = variant->primaryAlternate()->orderedLayers().front();
    const auto image
        = document.controller->images()->newObject(std::nullopt, [&](OrvaneCore::ImageModel& model) {
              model.setParentLayerID(layer->id());
              model.setFrame(Rect::make(1, 2, 30, 20));
          });
    const auto viewModel = document.open();
    ASSERT_TRUE(viewModel->items().item(*image));
    EXPECT_EQ(viewModel->items().item(*image)->frame(), Rect::make(1, 2, 30, 20));
    // The item is fetched again for each check, so this test asks only that the canvas shows the
    // new frame, not that the same item object is kept.
    image->setFrame(Rect::make(5, 5, 10, 10));
    EXPECT_EQ(viewModel->items().item(*image)->frame(), Rect::make(5, 5, 10, 10));
    document.controller->images()->deleteObject(image);
    // The deleted model is still held by the local pointer, so its ID can be read and used to show
    // that the item is gone.
    EXPECT_FALSE(viewModel->items().item(image->id()));
}

TEST(OrvaneViewModelTest, PathEditsCommitAsOneStepAndTheRebuildReentersThePath)
{
    TestDocument document;
    const auto variant = OrvaneCore::SampleSymbol::populate(*document.controller, "sample");
    const auto layer = variant->primaryAlternate()->orderedLayers().front();
    // The rectangle is turned into a path first, because only an editable path has nodes that can
    // be entered, selected and moved.
    const auto square = *ShapeGeometry::rectangle(Rect::make(0, 0, 20, 20))
                             .asEditablePath(OrvaneCore::CornerStyle::circular);
    const auto shape = document.controller->shapes()->newObject(std::nullopt, [&](ShapeModel& model) {
        model.setGeometry(square);
        model.setParentLayerID(layer->id());
    });
    const auto viewModel = document.open();
    const auto item = viewModel->items().item(*shape);
    // Node IDs belong to the path geometry and so outlive the canvas item. The selection check
    // after the rebuild relies on this: it pairs the new item's ID with this same node ID.
    const auto nodeID = item->editablePathGeometry()->subpaths[0].nodes[0].id;
    auto& engine = *viewModel->engine();
    // The path is entered as the element host first, and then one of its nodes is selected. The
    // rebuild has to bring back both levels.
    engine.selection().enterElementHost(item);
    engine.selection().select(
        std::vector {KQCanvasCore::SelectionID::makeElement(item->id(), nodeID)}, false);

    // The group encloses replacing the geometry and committing it, so that a single undo() takes
    // back the whole edit.
    document.undo->beginUndoGrouping();
    // Works on a copy of the path and hands it back to the item. After the commit the model's
    // geometry holds the moved node too.
    auto path = *item->editablePathGeometry();
    path.moveNode(nodeID, {-5, -5});
    item->replacePathGeometry(path);
    item->commitPathEdit();
    document.undo->endUndoGrouping();
    EXPECT_EQ(document.undo->undoActionName(), "Edit Path");
    EXPECT_EQ(shape->geometry().as<KQCanvasPaths::PathGeometry>()->subpaths[0].nodes[0].point,
        (platform::Point {-5, -5}));

    viewModel->rebuild();
    const auto rebuilt = viewModel->items().item(*shape);
    EXPECT_NE(rebuilt, item);
    // Both the host and the selected node must refer to the new item, which the line above shows
    // to be a different object.
    EXPECT_EQ(engine.selection().activeElementHost(), rebuilt);
    EXPECT_EQ(engine.selection().selectedSelectionIDs(),
        std::vector {KQCanvasCore::SelectionID::makeElement(rebuilt->id(), nodeID)});

    // The lock is set outside the group above and so becomes an undo step of its own. That is why
    // two undo() calls are needed below to get back to the square.
    layer->setLocked(true);
    EXPECT_NE(engine.selection().activeElementHost(), viewModel->items().item(*shape))
        << "a locked layer is not edited again";

    document.undo->undo();
    document.undo->undo();
    EXPECT_EQ(shape->geometry(), square) << "the lock, then the path edit as one step";
}

TEST(OrvaneViewModelTest, OutsideModelChangesReachTheCanvas)
{
    TestDocument document;
    const auto variant = OrvaneCore::SampleSymbol::populate(*document.controller, "sample");
    const auto layer = variant->primaryAlternate()->orderedLayers().front();
    const auto viewModel = document.open();
    PostedNames posted(viewModel.get());

    const auto dot = shapeNamed(document, "Dot");
    // A new geometry is passed straight to the existing item. Nothing structural changes, so no
    // post asks listeners to refresh their lists.
    dot->setGeometry(ShapeGeometry::ellipse(Rect::make(0, 0, 8, 8)));
    EXPECT_EQ(viewModel->items().item(*dot)->frame(), Rect::make(0, 0, 8, 8));
    EXPECT_TRUE(posted.without(Testing::PostedNames::canvasSelectionDidChange).empty()) << "not structural";

    const auto added = document.controller->shapes()->newObject(std::nullopt, [&](ShapeModel& shape) {
        shape.setGeometry(ShapeGeometry::rectangle(Rect::make(1, 2, 3, 4)));
        shape.setParentLayerID(layer->id());
    });
    const auto addedItem = viewModel->items().item(*added);
    ASSERT_TRUE(addedItem);
    EXPECT_EQ(addedItem->parentContainerID(), layer->id().uuid);
    // Adding a shape posts one structure change, even though the initializer sets two properties,
    // and no modelDidChange, which would mean a full rebuild.
    EXPECT_EQ(posted.without(Testing::PostedNames::canvasSelectionDidChange),
        std::vector<std::string> {Testing::PostedNames::structureDidChange});

    document.controller->shapes()->deleteObject(added);
    EXPECT_FALSE(viewModel->items().item(added->id()));
    // The item must leave both the view model's index and the engine. If it stayed in the engine,
    // the canvas would go on showing a shape the document no longer has.
    EXPECT_FALSE(viewModel->engine()->findItem(added->id().uuid));

    // While the mutating flag is set, model changes are not passed on to the canvas. The model's
    // dot moves to (50, 50), its item stays at (0, 0), and clearing the flag does not catch up, so
    // code that sets the flag must refresh the items it touches.
    viewModel->setMutating(true);
    dot->setGeometry(ShapeGeometry::ellipse(Rect::make(50, 50, 8, 8)));
    viewModel->setMutating(false);
    EXPECT_EQ(viewModel->items().item(*dot)->frame(), Rect::make(0, 0, 8, 8))
        << "the mutating command refreshes itself";

    document.controller->layers()->newObject(std::nullopt, [&](OrvaneCore::LayerModel& second) {
        second.setAlternateID(variant->primaryAlternate()->id());
        second.setZOrder(5);
    });
    // The sample's one layer and the new one make two.
    EXPECT_EQ(viewModel->layerSync().allMirrors().size(), 2u) << "a new layer gets its canvas layer";
    // The dot's item is still out of date from the step before, which makes it a probe: a full
    // rebuild would have read the model and shown (50, 50).
    EXPECT_EQ(viewModel->items().item(*dot)->frame(), Rect::make(0, 0, 8, 8))
        << "the other items are not rebuilt";
}

TEST(OrvaneViewModelTest, EngineChangesPostSelectionChangesExceptForOnionMaintenance)
{
    TestDocument document;
    OrvaneCore::SampleSymbol::populate(*document.controller, "sample");
    const auto viewModel = document.open();
    PostedNames posted(viewModel.get());
    auto& engine = *viewModel->engine();

    // The change is reported inside a batch that carries the onion maintenance origin, and the
    // view model recognizes it by that. Nothing at all may be posted, so the recorded names are
    // checked without a filter.
    engine.performBatchUpdates(OrvaneViewModel::onionMaintenanceOrigin(), [&] { engine.notifyChange({}); });
    EXPECT_TRUE(posted.names.empty());

    // Set by hand to show that a change of selection ends shear mode; the mode must not carry over
    // to the newly selected item.
    viewModel->contextFactory()->shearMode = true;
    engine.selection().select(
        KQCanvasCore::LayoutItems {viewModel->items().item(*shapeNamed(document, "Frame"))}, false);
    EXPECT_EQ(posted.names, std::vector<std::string> {Testing::PostedNames::canvasSelectionDidChange});
    EXPECT_FALSE(viewModel->contextFactory()->shearMode);
}

TEST(OrvaneViewModelTest, FinishedDragIsWrittenBackAsOneUndoStep)
{
    TestDocument document;
    OrvaneCore::SampleSymbol::populate(*document.controller, "sample");
    const auto frame = shapeNamed(document, "Frame");
    const auto original = frame->geometry();
    const auto viewModel = document.open();
    const auto item = viewModel->items().item(*frame);

    document.undo->beginUndoGrouping();
    // The move is followed by an absolute frame, so the frame alone decides the end result. Both
    // steps act on the canvas item, as a drag in progress does.
    item->applyMove({10, 0});
    item->setFrame(Rect::make(15, 5, 70, 60));
    // Reports the drag as finished. The model then holds the item's final frame, with the corner
    // radius still at 14 although the size has changed.
    viewModel->engine()->finishedModifying({item});
    document.undo->endUndoGrouping();
    EXPECT_EQ(frame->geometry(),
        ShapeGeometry::roundedRectangle(Rect::make(15, 5, 70, 60), OrvaneCore::CornerRadii::uniform(14)));
    // The flag has to be released after the write-back. If it stayed set, the undo below would
    // change the model without reaching the item.
    EXPECT_FALSE(viewModel->isMutating());

    document.undo->undo();
    EXPECT_EQ(frame->geometry(), original);
    EXPECT_EQ(viewModel->items().item(*frame)->frame(), original.bounds()) << "the undo reaches the item";
}

TEST(OrvaneViewModelTest, ADragOfSeveralItemsInOneEventIsOneUndoStep)
{
    TestDocument document;
    // Undo steps registered during the same event are joined into one group, so this test opens no
    // group itself.
    document.undo->setGroupsByEvent(true);
    OrvaneCore::SampleSymbol::populate(*document.controller, "sample");
    const auto frame = shapeNamed(document, "Frame");
    const auto dot = shapeNamed(document, "Dot");
    const auto frameBefore = frame->geometry();
    const auto dotBefore = dot->geometry();
    const auto viewModel = document.open();
    // Running the drag as a task on the queue makes it one event. The lambda captures locals by
    // reference, which works because runUntilIdle() runs it before they go out of scope.
    document.queue->async([&] {
        const KQCanvasCore::LayoutItems moved {
            viewModel->items().item(*frame), viewModel->items().item(*dot)};
        // The list holds items under their general type, so each is cast to ShapeItem to reach
        // applyMove().
        for (const auto& each : moved)
            std::dynamic_pointer_cast<ShapeItem>(each)->applyMove({4, 4});
        viewModel->engine()->finishedModifying(moved);
    });
    document.queue->runUntilIdle();
    EXPECT_NE(frame->geometry(), frameBefore);
    EXPECT_NE(dot->geometry(), dotBefore);
    // One undo must bring back both shapes. If each item had a step of its own, one of the two
    // would still be moved after this call.
    document.undo->undo();
    EXPECT_EQ(frame->geometry(), frameBefore);
    EXPECT_EQ(dot->geometry(), dotBefore);
}

} // namespace
} // namespace OrvaneAppKit
