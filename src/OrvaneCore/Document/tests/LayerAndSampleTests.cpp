// Layers (role, tint, composite paint, child lists) and the sample skeleton of a new document.

#include "DocumentTestSupport.h"

#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/ImageModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Shape/SampleSymbol.h"

#include <gtest/gtest.h>

namespace OrvaneCore::DocumentTesting {
namespace {

TEST(LayerModel, RoleReadsOnlyExactRawValuesAndNoneIsStoredEmpty)
{
    auto controller = TestController::make();
    auto layer = controller->make<LayerModel>();
    // Raw values match case-sensitively: "badge" gives the role, while "Badge" and the empty text
    // both read as none.
    for (const auto& [raw, role] :
        std::vector<std::pair<std::string, LayerRole>> {{"badge", LayerRole::badge},
            {"Badge", LayerRole::none}, {"none", LayerRole::none}, {"", LayerRole::none}}) {
        layer->setRoleRaw(raw);
        EXPECT_EQ(layer->role(), role) << raw;
    }
    // The none role is held as empty text, not as the word "none".
    layer->setRole(LayerRole::none);
    EXPECT_EQ(layer->roleRaw(), "");
    // The writes above have registered undo steps. Clearing them first means that canUndo() below
    // answers for the repeated write alone, which must register nothing.
    controller->undo().removeAllActions();
    layer->setRole(LayerRole::none);
    EXPECT_FALSE(controller->undo().canUndo());
}

TEST(LayerModel, PaletteColourWritesOnlyChangedComponents)
{
    auto controller = TestController::make();
    auto layer = controller->make<LayerModel>();
    // The subscription lasts as long as this recorder, so it must stay in scope while the setter
    // runs.
    ReportedKeys<LayerModel> reports(*controller->collection<LayerModel>());
    // Red and blue already hold 0.5, so green is the one component reported. The alpha of 0.25 is
    // not stored: the colour reads back with alpha 1 and no report is sent for it.
    layer->setPaletteColour({0.5, 0.25, 0.5, 0.25});
    EXPECT_EQ(reports.keys, std::vector<std::string> {"colourGreen"});
    EXPECT_EQ(layer->paletteColour(), (RGBAColor {0.5, 0.25, 0.5, 1}));
}

TEST(LayerModel, CompositePaintMakesTheLayerCompositeAsAUnit)
{
    auto controller = TestController::make();
    auto layer = controller->make<LayerModel>();
    EXPECT_FALSE(layer->compositesAsUnit());
    // A default-constructed paint is enough. What counts is that a paint is present, not what it
    // contains.
    layer->setCompositePaint(Paint {});
    EXPECT_TRUE(layer->compositesAsUnit());
    layer->setCompositePaint(std::nullopt);
    EXPECT_EQ(layer->compositePaintJSON().text(), "");
    // Text that does not parse as a paint counts as no paint, so stored text alone does not make
    // the layer a unit.
    layer->setCompositePaintJSON(JSONText("not json"));
    EXPECT_FALSE(layer->compositesAsUnit());
}

TEST(LayerModel, ChildListsHoldDirectChildrenOnly)
{
    auto controller = TestController::make();
    auto layer = controller->make<LayerModel>();
    auto group = controller->make<GroupModel>([&](GroupModel& g) { g.setParentLayerID(layer->id()); });
    auto direct = controller->make<ImageModel>([&](ImageModel& i) { i.setParentLayerID(layer->id()); });
    // This image reaches the layer only through the group, so it must be missing from
    // childImages() below.
    controller->make<ImageModel>([&](ImageModel& i) { i.setParentGroupID(group->id()); });
    auto proxy = controller->make<ProxyModel>([&](ProxyModel& p) { p.setParentLayerID(layer->id()); });
    EXPECT_EQ(layer->childImages(), std::vector {direct});
    EXPECT_EQ(layer->childGroups(), std::vector {group});
    EXPECT_EQ(layer->childProxies(), std::vector {proxy});
    EXPECT_TRUE(layer->childSlashes().empty());
    // Children point to their parent by identifier. The clone has a new identifier and belongs to
    // no collection, so it finds no children, though the original has a group.
    EXPECT_TRUE(layer->cloned()->childGroups().empty());
}

TEST(LayerModel, DecodingKeepsMissingFieldsAndRefusesANumericLink)
{
    // The layer is built directly, without a controller, so decoding is tested with no collection
    // or undo manager behind it.
    LayerModel layer(KQFile::ModelID::random(LayerModel::modelType()));
    layer.setName("Kept");
    // The record has no name, so the name set before must survive. A number is not a valid link,
    // so alternateID stays unset.
    layer.decode({{"alternateID", KQFile::ObjectValue(3)}});
    EXPECT_EQ(layer.name(), "Kept");
    EXPECT_FALSE(layer.alternateID().has_value());
    EXPECT_EQ(layer.encode()->size(), 10U);
}

TEST(LayerModel, OrderedLayersSortStablyByZOrder)
{
    auto controller = TestController::make();
    auto alternate = controller->make<AlternateModel>();
    std::vector<std::shared_ptr<LayerModel>> made;
    // The repeated values create ties: two layers share z 0 and two share z 1, which is what shows
    // whether the sort is stable.
    for (std::int64_t z : {1, 0, 1, 0})
        made.push_back(controller->make<LayerModel>([&](LayerModel& l) {
            l.setAlternateID(alternate->id());
            l.setZOrder(z);
        }));
    // Ties are expected in the order that layers() returns, which need not be the order of
    // creation, so the expectation is built from this list.
    const auto byID = alternate->layers();
    const auto ordered = alternate->orderedLayers();
    ASSERT_EQ(ordered.size(), 4U);
    std::vector<std::shared_ptr<LayerModel>> expected;
    // One pass per z value gives the stable order by definition. If layers() returned a, b, c, d
    // with z 1, 0, 1, 0, the result would be b, d, a, c.
    for (std::int64_t z : {0, 1}) {
        for (const auto& layer : byID) {
            if (layer->zOrder() == z)
                expected.push_back(layer);
        }
    }
    EXPECT_EQ(ordered, expected);
    // An alternate outside any collection has nowhere to look for layers and must return an empty
    // list.
    AlternateModel loose(KQFile::ModelID::random(AlternateModel::modelType()));
    EXPECT_TRUE(loose.orderedLayers().empty());
}

TEST(SampleSymbol, PopulateEmptyBuildsTheSkeleton)
{
    auto controller = TestController::make();
    const auto skeleton = SampleSymbol::populateEmpty(*controller, "");
    // The count is asserted first because front() on an empty list is undefined. The same holds
    // for the alternates below.
    ASSERT_EQ(controller->collection<DocumentModel>()->count(), 1U);
    EXPECT_EQ(controller->collection<DocumentModel>()->all().front()->symbolName(), "");
    ASSERT_EQ(controller->collection<VariantModel>()->count(), 1U);
    EXPECT_EQ(skeleton.variant->role(), VariantRole::primary);
    const auto alternates = skeleton.variant->alternates();
    ASSERT_EQ(alternates.size(), 1U);
    const auto& alternate = alternates.front();
    // The baseline and capline at 70 and 0, with the margins at 0 and 70, span a square of 70 by
    // 70.
    EXPECT_EQ(alternate->baseline(), 70);
    EXPECT_EQ(alternate->capline(), 0);
    EXPECT_EQ(alternate->leftMargin(), Weighted<double>(0.0));
    EXPECT_EQ(alternate->rightMargin(), Weighted<double>(70.0));
    // The index has already moved to 1 with one layer made.
    EXPECT_EQ(alternate->nextLayerColourIndex(), 1);
    EXPECT_EQ(alternate->orderedLayers(), std::vector {skeleton.layer});
    EXPECT_EQ(skeleton.layer->name(), "Layer 1");
    EXPECT_EQ(skeleton.layer->paletteColour(), (RGBAColor {0.18, 0.659, 0.318, 1}));
    EXPECT_TRUE(alternate->isPrimary());
}

TEST(SampleSymbol, DoesNotLookAtWhatTheDocumentHolds)
{
    auto controller = TestController::make();
    const auto first = SampleSymbol::populateEmpty(*controller, "star");
    // A second call with the same name adds another variant but no second document, so the counts
    // end at two and one.
    SampleSymbol::populateEmpty(*controller, "star");
    EXPECT_EQ(controller->collection<VariantModel>()->count(), 2U);
    EXPECT_EQ(controller->collection<DocumentModel>()->count(), 1U);
    // The variant already has an alternate from populateEmpty. The call adds another instead of
    // returning the existing one.
    SampleSymbol::makePrimaryAlternate(*controller, *first.variant);
    EXPECT_EQ(first.variant->alternates().size(), 2U);
}

TEST(SampleSymbol, CreationIsUndoableUnlessRegistrationIsOff)
{
    auto controller = TestController::make();
    // Registration is off for the whole creation, so none of the new objects leaves an undo step.
    // The enable call below balances this one before canUndo() is asked.
    controller->undo().disableUndoRegistration();
    SampleSymbol::populateEmpty(*controller, "untitled");
    controller->undo().enableUndoRegistration();
    EXPECT_FALSE(controller->undo().canUndo());
}

} // namespace
} // namespace OrvaneCore::DocumentTesting
