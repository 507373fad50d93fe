/*
 * Adds, reorders, deletes and duplicates variants through the view model and reads the outcome
 * back from the controller's collections. In most tests a sample symbol provides the primary
 * variant, which added variants show through a proxy and which can be neither moved nor deleted.
 * Commands wrapped in expectOneUndoStep are undone, compared with the earlier written document and
 * then redone, so the checks that follow see the command's result. Refused commands are checked by
 * comparing the written document before and after.
 */
#include "OrvaneAppKit/ViewModel/AdornmentSeedLibrary.h"
#include "OrvaneAppKit/ViewModel/tests/ViewModelTestSupport.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "platform/foundation/Data.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::VariantModel;
using Testing::TestDocument;

std::string encoded(OrvaneCore::OrvaneModelController& controller)
{
    const auto package = controller.makeFileWrapper();
    const auto* data = package ? package->child("data.json") : nullptr;
    if (!data || !data->regularFileContents())
        return {};
    // The view refers to bytes reached through package, so they are copied into the returned
    // string while package is still alive.
    return std::string(platform::stringView(*data->regularFileContents()));
}

// Keeps the order of its input, so a caller that does not care about order sorts the result
// itself.
std::vector<std::string> suffixes(const std::vector<std::shared_ptr<VariantModel>>& variants)
{
    std::vector<std::string> result;
    for (const auto& variant : variants)
        result.push_back(variant->nameSuffix());
    return result;
}

class VariantCommandTest : public ::testing::Test {
protected:
    template<typename Command> void expectOneUndoStep(const char* name, Command&& command)
    {
        const std::string before = encoded(*document.controller);
        document.undo->beginUndoGrouping();
        command();
        document.undo->endUndoGrouping();
        EXPECT_EQ(document.undo->undoActionName(), name);
        document.undo->undo();
        EXPECT_EQ(encoded(*document.controller), before) << name << " did not undo to the same model";
        // The redo puts the change back, so later steps of a test build on the command's result
        // instead of on the undone state.
        document.undo->redo();
    }

    TestDocument document;
};

TEST_F(VariantCommandTest, AddedVariantsTakeUniqueSuffixesAndShowThePrimarySymbol)
{
    const auto primary = OrvaneCore::SampleSymbol::populate(*document.controller, "heart");
    const auto viewModel = document.open();
    std::shared_ptr<VariantModel> first;
    // The first badge variant takes the plain suffix. The second, added below while that one
    // exists, finds it taken and gets .badge.2: numbering starts at 2.
    expectOneUndoStep(
        "Add Variant", [&] { first = viewModel->addVariant(OrvaneViewModel::NewVariantKind::badge); });
    const auto second = viewModel->addVariant(OrvaneViewModel::NewVariantKind::badge);
    EXPECT_EQ(first->nameSuffix(), ".badge");
    EXPECT_EQ(second->nameSuffix(), ".badge.2");
    EXPECT_EQ(second->role(), OrvaneCore::VariantRole::separate);
    EXPECT_EQ(viewModel->activeVariant(), second) << "the new variant is activated";

    const auto layers = second->primaryAlternate()->orderedLayers();
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[0]->name(), "Symbol");
    EXPECT_EQ(layers[1]->name(), "Badge");
    EXPECT_EQ(layers[1]->role(), OrvaneCore::LayerRole::badge);
    const auto proxies = document.controller->proxies()->all();
    // Both added variants have a proxy of the primary, so the right one is found by the layer it
    // sits on, here the lower Symbol layer.
    const auto proxy = std::ranges::find_if(
        proxies, [&](const auto& each) { return each->parentLayerID() == layers[0]->id(); });
    ASSERT_NE(proxy, proxies.end());
    EXPECT_EQ((*proxy)->targetID(), primary->id());
    EXPECT_EQ(second->primaryAlternate()->baseline(), primary->primaryAlternate()->baseline());
    auto dependants = suffixes(viewModel->variantsDependingOn(*primary));
    // Sorted because only the set of dependants matters here, not the order in which they are
    // returned.
    std::ranges::sort(dependants);
    EXPECT_EQ(dependants, (std::vector<std::string> {".badge", ".badge.2"}));
    // The second badge variant points at the primary and not at the first, so nothing depends on
    // the first.
    EXPECT_TRUE(viewModel->variantsDependingOn(*first).empty());
}

TEST_F(VariantCommandTest, ABlankVariantOfADocumentWithoutAlternatesHasOneEmptyLayer)
{
    // This variant has no alternate and so no content to show. The new variant therefore gets a
    // single plain layer and no proxy at all.
    document.controller->variants()->newObject();
    const auto viewModel = document.open();
    const auto blank = viewModel->addVariant(OrvaneViewModel::NewVariantKind::blank, false);
    const auto layers = blank->primaryAlternate()->orderedLayers();
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers[0]->name(), "Layer 1");
    EXPECT_EQ(blank->nameSuffix(), ".variant");
    EXPECT_TRUE(document.controller->proxies()->all().empty());
}

TEST_F(VariantCommandTest, MovingKeepsThePrimaryFirstAndRefusesNonMoves)
{
    OrvaneCore::SampleSymbol::populate(*document.controller, "heart");
    const auto viewModel = document.open();
    const auto a = viewModel->addVariant(OrvaneViewModel::NewVariantKind::custom, false);
    const auto b = viewModel->addVariant(OrvaneViewModel::NewVariantKind::custom, false);
    const auto c = viewModel->addVariant(OrvaneViewModel::NewVariantKind::custom, false);
    EXPECT_EQ(suffixes(viewModel->orderedVariants()),
        (std::vector<std::string> {"", ".variant", ".variant.2", ".variant.3"}));

    // Index 99 is taken as the last place, not refused. The order goes from primary, a, b, c to
    // primary, b, c, a, and the redo in the helper keeps it so.
    expectOneUndoStep("Reorder Variants", [&] { EXPECT_TRUE(viewModel->moveVariant(*a, 99)); });
    EXPECT_EQ(viewModel->orderedVariants().back(), a) << "beyond the end: last";
    const bool couldUndo = document.undo->canUndo();
    const std::string before = encoded(*document.controller);
    // After the move a is at index 3, so asking for 3 changes nothing and returns false. The next
    // two calls are refused because index 0 belongs to the primary: b may not take it and the
    // primary may not leave it.
    EXPECT_FALSE(viewModel->moveVariant(*a, 3)) << "its own index";
    EXPECT_FALSE(viewModel->moveVariant(*b, 0));
    EXPECT_FALSE(viewModel->moveVariant(*viewModel->primaryVariant(), 2));
    EXPECT_EQ(encoded(*document.controller), before);
    // A refused move must not leave an undo step behind either.
    EXPECT_EQ(document.undo->canUndo(), couldUndo);
    // With the order primary, b, c, a, this takes c from index 2 to 1, the first place a variant
    // other than the primary can have.
    EXPECT_TRUE(viewModel->moveVariant(*c, 1));
    EXPECT_EQ(viewModel->orderedVariants()[1], c);
}

TEST_F(VariantCommandTest, DeletingAVariantTakesEverythingOnItsLayersAndReactivatesThePrimary)
{
    const auto primary = OrvaneCore::SampleSymbol::populate(*document.controller, "heart");
    const auto viewModel = document.open();
    // Adding the variant also activates it, as asserted below, so deleting it forces the view
    // model to choose another active alternate.
    const auto doomed = viewModel->addVariant(OrvaneViewModel::NewVariantKind::slash);
    const auto layer = doomed->primaryAlternate()->orderedLayers().back();
    const auto group = document.controller->groups()->newObject(
        std::nullopt, [&](OrvaneCore::GroupModel& model) { model.setParentLayerID(layer->id()); });
    const auto adornment = document.controller->adornments()->newObject(
        std::nullopt, [&](OrvaneCore::AdornmentModel& model) { model.setParentLayerID(layer->id()); });
    // This group belongs to the adornment and not to a layer. A deletion that followed only layers
    // and their groups would leave it and its shape behind.
    const auto definition = document.controller->groups()->newObject(
        std::nullopt, [&](OrvaneCore::GroupModel& model) { model.setParentAdornmentID(adornment->id()); });
    document.controller->shapes()->newObject(
        std::nullopt, [&](OrvaneCore::ShapeModel& model) { model.setParentGroupID(definition->id()); });
    document.controller->slashes()->newObject(
        std::nullopt, [&](OrvaneCore::SlashModel& model) { model.setParentGroupID(group->id()); });
    document.controller->shapes()->newObject(
        std::nullopt, [&](OrvaneCore::ShapeModel& model) { model.setParentGroupID(group->id()); });
    // Counted after both shapes were added, one in the adornment's definition and one in the
    // layer's group, so the deletion must lower the count by exactly 2.
    const auto shapesBefore = document.controller->shapes()->all().size();
    ASSERT_EQ(viewModel->activeVariant(), doomed);

    expectOneUndoStep("Delete Variant", [&] { viewModel->deleteVariant(doomed); });
    EXPECT_TRUE(document.controller->adornments()->all().empty()) << "no orphaned adornment";
    EXPECT_TRUE(document.controller->slashes()->all().empty()) << "no orphaned slash";
    EXPECT_EQ(document.controller->shapes()->all().size(), shapesBefore - 2);
    EXPECT_FALSE(document.controller->groups()->objectWithID(definition->id())) << "no orphaned definition";
    EXPECT_EQ(document.controller->variants()->all().size(), 1u);
    EXPECT_EQ(viewModel->activeAlternate(), primary->primaryAlternate());

    // Deleting the primary is a silent refusal: the call returns and the count stays at 1.
    viewModel->deleteVariant(primary);
    EXPECT_EQ(document.controller->variants()->all().size(), 1u) << "the primary variant stays";
}

TEST_F(VariantCommandTest, DuplicatingCopiesEveryAlternateWithItsContentAsOneStep)
{
    const auto primary = OrvaneCore::SampleSymbol::populate(*document.controller, "heart");
    const auto viewModel = document.open();
    const auto sourceLayer = primary->primaryAlternate()->orderedLayers().at(0);
    // The group gets a z-order of 9, a value that numbering the copies afresh from the bottom
    // would be unlikely to give, so the check below can tell kept from reassigned.
    const auto group
        = document.controller->groups()->newObject(std::nullopt, [&](OrvaneCore::GroupModel& model) {
              model.setParentLayerID(sourceLayer->id());
              model.setZOrder(9);
          });
    // The proxy sits inside the group, not on the layer, so it is copied only if duplication
    // descends into groups.
    document.controller->proxies()->newObject(std::nullopt, [&](OrvaneCore::ProxyModel& model) {
        model.setName("nested");
        model.setParentGroupID(group->id());
    });
    const auto shapesBefore = document.controller->shapes()->all().size();

    std::shared_ptr<VariantModel> copy;
    expectOneUndoStep("Duplicate Variant", [&] { copy = viewModel->duplicateVariant(*primary); });
    // An undo and a redo have run since copy was assigned, so the variant now in the document is
    // fetched again. A duplicate goes last in the order.
    copy = viewModel->orderedVariants().back();
    EXPECT_EQ(copy->nameSuffix(), ".copy");
    EXPECT_EQ(copy->role(), OrvaneCore::VariantRole::separate);
    EXPECT_EQ(viewModel->activeVariant(), copy);
    const auto layers = copy->primaryAlternate()->orderedLayers();
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers[0]->name(), sourceLayer->name());
    // The sample symbol's variant owns all the shapes there are, so one full copy doubles the
    // count.
    EXPECT_EQ(document.controller->shapes()->all().size(), 2 * shapesBefore);
    ASSERT_EQ(layers[0]->childGroups().size(), 1u);
    EXPECT_EQ(layers[0]->childGroups()[0]->zOrder(), 9) << "z-orders kept";
    EXPECT_EQ(layers[0]->childGroups()[0]->childProxies().size(), 1u) << "a proxy in a group goes with it";
    EXPECT_EQ(sourceLayer->childShapes().size(), layers[0]->childShapes().size());
}

TEST_F(VariantCommandTest, DuplicateSuffixesFollowTheSource)
{
    const auto primary = OrvaneCore::SampleSymbol::populate(*document.controller, "heart");
    const auto viewModel = document.open();
    const auto fill = viewModel->addVariant(OrvaneViewModel::NewVariantKind::custom, false);
    fill->setNameSuffix(".fill");
    const auto lone = viewModel->addVariant(OrvaneViewModel::NewVariantKind::custom, false);
    lone->setNameSuffix(".");
    // The source's suffix is extended with .copy, and a second duplicate of the same source adds a
    // number: .fill.copy, then .fill.copy.2.
    EXPECT_EQ(viewModel->duplicateVariant(*fill)->nameSuffix(), ".fill.copy");
    EXPECT_EQ(viewModel->duplicateVariant(*fill)->nameSuffix(), ".fill.copy.2");
    // A suffix of just a dot counts as no name, so the result is .copy and not two dots in a row.
    // That takes .copy, which is why the primary's duplicate on the next line gets .copy.2; the
    // order of these calls matters.
    EXPECT_EQ(viewModel->duplicateVariant(*lone)->nameSuffix(), ".copy");
    EXPECT_EQ(viewModel->duplicateVariant(*primary)->nameSuffix(), ".copy.2");

    const auto empty = document.controller->variants()->newObject();
    // Taken after the bare variant was added, so the comparison covers only the refused
    // duplication, which returns null.
    const std::string before = encoded(*document.controller);
    EXPECT_FALSE(viewModel->duplicateVariant(*empty)) << "nothing to copy without alternates";
    EXPECT_EQ(encoded(*document.controller), before);
}

TEST_F(VariantCommandTest, AVariantFromAPresetIsOneStepThatUndoesCompletely)
{
    OrvaneCore::SampleSymbol::populate(*document.controller, "heart");
    const auto viewModel = document.open();
    const auto presets = AdornmentSeedLibrary::presets("enclosure.", OrvaneCore::AdornmentKind::enclosure);
    // front() on an empty list is undefined, so the test stops here if no preset matches.
    ASSERT_FALSE(presets.empty());
    std::shared_ptr<VariantModel> variant;
    expectOneUndoStep("Add Variant", [&] {
        variant = viewModel->addVariant(OrvaneViewModel::NewVariantKind::enclosure, &presets.front(), true);
    });
    // The helper has redone the step, so the preset's adornment is back, and exactly once.
    EXPECT_EQ(document.controller->adornments()->all().size(), 1u);
}

} // namespace
} // namespace OrvaneAppKit
