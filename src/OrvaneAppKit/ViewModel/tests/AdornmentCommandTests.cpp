/*
 * Checks the commands that insert adornments and slashes and those that detach them into ordinary
 * groups and line shapes. The fixture opens a document with one empty layer, the tests place
 * objects on it through the model, run a command and then read the result back from the layer.
 * Undo is checked by comparing the encoded package before the command and after one undo, so a
 * leftover in the saved data shows up whichever object holds it.
 */
#include "OrvaneAppKit/Commands/AdornmentCommands.h"
#include "OrvaneAppKit/ViewModel/tests/ViewModelTestSupport.h"
#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/SlashModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/foundation/Data.h"

#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::AdornmentKind;
using OrvaneCore::AdornmentModel;
using OrvaneCore::GroupModel;
using OrvaneCore::InstancePlacement;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;
using OrvaneCore::Weight;
using OrvaneCore::Weighted;
using platform::Rect;

// The saved form of the whole model as text, taken from data.json in the package wrapper. It gives
// an empty string when the package, that entry or its contents are absent.
std::string encoded(OrvaneCore::OrvaneModelController& controller)
{
    const auto package = controller.makeFileWrapper();
    const auto* data = package ? package->child("data.json") : nullptr;
    return data && data->regularFileContents()
        ? std::string(platform::stringView(*data->regularFileContents()))
        : std::string();
}

class AdornmentCommandTest : public ::testing::Test {
protected:
    // The layer is created before the document is opened, so the view model starts with content
    // and the insert commands have this layer to work on.
    AdornmentCommandTest()
    {
        layer = OrvaneCore::SampleSymbol::populateEmpty(*document.controller, "heart").layer;
        viewModel = document.open();
    }

    // Runs the command inside one undo group, then undoes once and expects the text from before
    // the command. The closing redo puts the command's result back, so the checks after this call
    // see the changed model.
    template<typename Command> void expectOneUndoStep(const std::string& name, Command&& command)
    {
        const std::string before = encoded(*document.controller);
        document.undo->beginUndoGrouping();
        command();
        document.undo->endUndoGrouping();
        EXPECT_EQ(document.undo->undoActionName(), name);
        document.undo->undo();
        EXPECT_EQ(encoded(*document.controller), before) << name << " did not undo to the same model";
        document.undo->redo();
    }

    // An adornment whose definition holds one square stroked 2 wide at every weight.
    std::shared_ptr<AdornmentModel> adornment(const Weighted<InstancePlacement>& placement)
    {
        // The adornment comes first because the definition group refers to it by id, and the shape
        // in turn refers to the group. No kind is set, and with that default a detach is named
        // "Detach Badge".
        const auto made
            = document.controller->adornments()->newObject(std::nullopt, [&](AdornmentModel& model) {
                  model.setParentLayerID(layer->id());
                  model.setZOrder(4);
                  model.setPlacement(placement);
              });
        const auto definition = document.controller->groups()->newObject(
            std::nullopt, [&](GroupModel& group) { group.setParentAdornmentID(made->id()); });
        // The square's corner lies on the origin, so a scale changes its size but not its corner,
        // and an offset shows directly in x and y.
        document.controller->shapes()->newObject(std::nullopt, [&](ShapeModel& shape) {
            shape.setParentGroupID(definition->id());
            shape.setGeometry(ShapeGeometry::rectangle(Rect::make(0, 0, 10, 10)));
            shape.setFill(OrvaneCore::Paint {OrvaneCore::MonoAssignment::solid,
                OrvaneCore::TierAssignment::primary, OrvaneCore::MultiAssignment::tint()});
            shape.modifyStroke([](auto& stroke) { stroke.setWidth(Weighted<double>(2.0)); });
        });
        return made;
    }

    // Null unless exactly one group sits directly on the layer, so a stray second group fails a
    // test just as a missing one does.
    std::shared_ptr<GroupModel> detachedGroup() const
    {
        const auto groups = layer->childGroups();
        return groups.size() == 1 ? groups[0] : nullptr;
    }

    Testing::TestDocument document;
    std::shared_ptr<OrvaneCore::LayerModel> layer;
    std::shared_ptr<OrvaneViewModel> viewModel;
};

TEST_F(AdornmentCommandTest, DetachingBakesEachWeightsPlacementIntoAnOrdinaryGroup)
{
    InstancePlacement black;
    black.scale = 2;
    black.offsetX = 10;
    // The values after the flag run ultralight, regular, black, so only black is scaled and moved.
    const auto placed = adornment({true, {}, {}, black});
    AdornmentCommands commands(*viewModel);
    expectOneUndoStep("Detach Badge", [&] { EXPECT_TRUE(commands.detachAdornmentInstance(placed)); });

    EXPECT_TRUE(document.controller->adornments()->all().empty());
    const auto group = detachedGroup();
    ASSERT_TRUE(group);
    EXPECT_FALSE(group->parentAdornmentID()) << "no definition of anything";
    EXPECT_EQ(group->zOrder(), 4);
    EXPECT_EQ(document.controller->groups()->all().size(), 1u) << "the definition went with the adornment";
    const auto shape = group->childShapes().at(0);
    EXPECT_EQ(shape->geometry(Weight::regular), ShapeGeometry::rectangle(Rect::make(0, 0, 10, 10)));
    // Scale comes first, then offset: x is 2 * 0 + 10 = 10 and the side is 2 * 10 = 20. The stroke
    // follows the scale as well, so black goes from 2 to 4 while the other weights keep 2.
    EXPECT_EQ(shape->geometry(Weight::black), ShapeGeometry::rectangle(Rect::make(10, 0, 20, 20)));
    EXPECT_EQ(shape->stroke().width(), (Weighted<double> {true, 2, 2, 4}));
}

TEST_F(AdornmentCommandTest, EqualScalesKeepASharedStrokeWidth)
{
    InstancePlacement half;
    half.scale = 0.5;
    adornment(Weighted(half));
    EXPECT_TRUE(AdornmentCommands(*viewModel)
                    .detachAdornmentInstance(document.controller->adornments()->all().at(0)));
    // The width of 2 times 0.5 is 1 at every weight, so it stays one shared value and is not split
    // into three equal ones.
    EXPECT_EQ(detachedGroup()->childShapes().at(0)->stroke().width(), Weighted<double>(1.0));
}

TEST_F(AdornmentCommandTest, AFlipMirrorsOnlyItsWeightAndATinyRotationSetsNoTransform)
{
    InstancePlacement flipped;
    flipped.flippedH = true;
    flipped.offsetX = 4;
    InstancePlacement tiny;
    // A rotation this small counts as none: the ultralight rotation must come out as exactly 0,
    // while the 0.3 at black is kept.
    tiny.rotation = 1e-12;
    InstancePlacement turned;
    turned.rotation = 0.3;
    // Ultralight gets the tiny rotation, regular the flip and black the real turn, so a transform
    // that leaks from one weight to another is noticed.
    const auto placed = adornment({true, tiny, flipped, turned});
    AdornmentCommands(*viewModel).detachAdornmentInstance(placed);
    const auto group = detachedGroup();
    ASSERT_TRUE(group);
    // The square's centre (5, 5) is the reference centre; the flipped weight's pivot is 4 + 5.
    EXPECT_EQ(group->scale(Weight::regular), (platform::Size {-1, 1}));
    // Mirroring about x = 9 maps x to 18 - x, which is a scale of -1 followed by an offset of 18.
    // The square moved by 4 spans 4 to 14 and lands on the same span again.
    EXPECT_EQ(group->offset(Weight::regular), (platform::Point {18, 0}));
    EXPECT_EQ(group->scale(Weight::ultralight), (platform::Size {1, 1}));
    EXPECT_EQ(group->transform(Weight::ultralight).rotation, 0);
    EXPECT_EQ(group->transform(Weight::black).rotation, 0.3);
    EXPECT_EQ(group->transform(Weight::black).center, (platform::Point {5, 5}));
}

TEST_F(AdornmentCommandTest, NamesAndRefusals)
{
    const auto unreadable = adornment(Weighted(InstancePlacement {}));
    // Without a kind the undo name falls back to the general word, but the detach itself still
    // works.
    unreadable->setKind(std::nullopt);
    AdornmentCommands commands(*viewModel);
    expectOneUndoStep("Detach Adornment", [&] { commands.detachAdornmentInstance(unreadable); });

    // This one has a layer but no definition group, so there is no content to turn into objects.
    const auto bare = document.controller->adornments()->newObject(
        std::nullopt, [&](AdornmentModel& model) { model.setParentLayerID(layer->id()); });
    // Both states are read after the bare adornment was made, so they show that the refusal itself
    // changes neither the model nor whether undo is available.
    const bool couldUndo = document.undo->canUndo();
    const std::string before = encoded(*document.controller);
    EXPECT_FALSE(commands.detachAdornmentInstance(bare)) << "nothing to detach without a definition";
    EXPECT_EQ(encoded(*document.controller), before);
    EXPECT_EQ(document.undo->canUndo(), couldUndo);
}

TEST_F(AdornmentCommandTest, ADetachedSlashBecomesALineShapeWithItsWeights)
{
    const auto shared
        = document.controller->slashes()->newObject(std::nullopt, [&](OrvaneCore::SlashModel& slash) {
              slash.setName("Cut");
              slash.setParentLayerID(layer->id());
              slash.setZOrder(2);
              slash.setGeometry(Weighted(OrvaneCore::SlashGeometry::between({0, 0}, {10, 10})));
          });
    const auto perWeight
        = document.controller->slashes()->newObject(std::nullopt, [&](OrvaneCore::SlashModel& slash) {
              slash.setParentLayerID(layer->id());
              // The flag has to survive the detach: it becomes linkGeometryAcrossWeights on the
              // line shape, while the slash above keeps its link.
              slash.setLinkedAcrossWeights(false);
              slash.setGeometry({true, OrvaneCore::SlashGeometry::between({0, 0}, {1, 1}),
                  OrvaneCore::SlashGeometry::between({0, 0}, {2, 2}),
                  OrvaneCore::SlashGeometry::between({0, 0}, {3, 3})});
          });
    AdornmentCommands commands(*viewModel);
    expectOneUndoStep("Detach Slash", [&] { EXPECT_TRUE(commands.detachSlash(shared)); });
    commands.detachSlash(perWeight);
    EXPECT_TRUE(document.controller->slashes()->all().empty());

    // The second slash was given no name, so whatever is not called "Cut" is taken as the ramp.
    // The assertion below stops the test before a null is dereferenced if either is missing.
    std::shared_ptr<ShapeModel> cut, ramp;
    for (const auto& shape : layer->childShapes())
        (shape->name() == "Cut" ? cut : ramp) = shape;
    ASSERT_TRUE(cut && ramp);
    EXPECT_EQ(cut->zOrder(), 2);
    // A line is drawn by its stroke alone, so the new shape must have no fill at any weight.
    EXPECT_TRUE(cut->fill().isNoneEverywhere());
    EXPECT_FALSE(cut->hasPerWeightGeometry());
    EXPECT_EQ(cut->geometry(Weight::black), ShapeGeometry::line({0, 0}, {10, 10}));
    EXPECT_TRUE(cut->linkGeometryAcrossWeights());
    EXPECT_EQ(ramp->geometry(Weight::ultralight), ShapeGeometry::line({0, 0}, {1, 1}));
    EXPECT_EQ(ramp->geometry(Weight::black), ShapeGeometry::line({0, 0}, {3, 3}));
    EXPECT_FALSE(ramp->linkGeometryAcrossWeights());
}

TEST_F(AdornmentCommandTest, InsertingPutsTheLibrarysSeedOnTheActiveLayer)
{
    AdornmentCommands commands(*viewModel);
    // Without a seed argument the command finds the seed for the kind itself; an explicit nullopt,
    // as further down, means there is none.
    expectOneUndoStep("Insert Adornment", [&] { commands.insertAdornmentObject(AdornmentKind::badgePlate); });
    ASSERT_EQ(layer->childAdornments().size(), 1u);
    EXPECT_EQ(layer->childAdornments()[0]->kind(), AdornmentKind::badgePlate);
    EXPECT_FALSE(layer->childAdornments()[0]->definition()->childShapes().empty());
    // The slash kind makes a slash object and not an adornment, which is why the adornment count
    // is still 1 at the end.
    commands.insertAdornmentObject(AdornmentKind::slash);
    EXPECT_EQ(layer->childSlashes().size(), 1u);
    commands.insertAdornmentObject(AdornmentKind::enclosure, std::nullopt);
    EXPECT_EQ(layer->childAdornments().size(), 1u) << "no seed, nothing inserted";
}

} // namespace
} // namespace OrvaneAppKit
