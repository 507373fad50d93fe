/*
 * Runs long random sequences of editing commands on a populated sample symbol and checks two rules
 * after them. After each step, no alternate may have weights whose point structures differ, and
 * the variant must still have a primary alternate. After the whole run, undoing everything must
 * give back the same encoded objects as before. The random choices come from a generator seeded by
 * the test parameter, and each step returns a label, so a failure prints the path that led to it.
 * Model, view model, pasteboard and anchor editor are shared by all steps of a run, which lets one
 * command meet the state left by another.
 */
#include "OrvaneAppKit/StructureCommands/AlternateChangePlanner.h"
#include "OrvaneAppKit/StructureCommands/RotationAnchorEditing.h"
#include "OrvaneAppKit/StructureCommands/StyleCommands.h"
#include "OrvaneAppKit/StructureCommands/WeightLinkToggle.h"
#include "OrvaneAppKit/ViewModel/tests/ViewModelTestSupport.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Template/SFSymbolExporter.h"
#include "platform/ui/Pasteboard.h"

#include <gtest/gtest.h>
#include <map>
#include <random>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::AlternateDirection;
using OrvaneCore::VariantDirectionSetting;
using OrvaneCore::Weight;

// Every stored object the structure commands can change, by identifier text, with its coded fields.
std::map<std::string, KQFile::ObjectDictionary> storedObjects(
    const OrvaneCore::OrvaneModelController& controller)
{
    // The map is ordered by identifier, so two snapshots compare equal whatever order the
    // collections list their objects in. An object that does not encode is left out of the
    // snapshot.
    std::map<std::string, KQFile::ObjectDictionary> objects;
    // The collections hold different model types, so the lambda is generic. It needs just an
    // identifier and an encode method from each object.
    auto take = [&](const auto& collection) {
        for (const auto& object : collection->all()) {
            if (auto fields = object->encode())
                objects[object->id().stringValue()] = *fields;
        }
    };
    take(controller.variants());
    take(controller.alternates());
    take(controller.layers());
    take(controller.shapes());
    take(controller.proxies());
    return objects;
}

// Random runs of the structure, link, style and anchor commands on the sample symbol: none may leave
// an alternate whose weights differ in point structure, and undoing every step gives back the
// document as it was.
class StructureCommandSequenceTest : public ::testing::TestWithParam<unsigned> {
protected:
    // Declaration order is also the set-up order: the symbol is populated in the document before a
    // view model is opened on it.
    Testing::TestDocument document;
    std::shared_ptr<OrvaneCore::VariantModel> variant
        = OrvaneCore::SampleSymbol::populate(*document.controller, "sample");
    std::shared_ptr<OrvaneViewModel> viewModel = document.open();
    // Seeded from the test parameter, so a seed makes the same draws again. Adding or removing a
    // draw in any step shifts all choices after it.
    std::mt19937 random {GetParam()};
    platform::MemoryPasteboard pasteboard;

    // The list must not be empty: size() - 1 would wrap round to the largest index. The result
    // refers into the list, so with a temporary list it has to be used or copied within the same
    // expression, as the callers do.
    template<typename T> const T& pick(const std::vector<T>& choices)
    {
        return choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)];
    }
    bool coin() { return std::bernoulli_distribution(0.5)(random); }

    std::vector<std::shared_ptr<OrvaneCore::ShapeModel>> shapesOnCanvas() const
    {
        std::vector<std::shared_ptr<OrvaneCore::ShapeModel>> shapes;
        for (const auto& shape : document.controller->shapes()->all()) {
            // Shapes without an item in the view model are left out, so callers can look up the
            // item of any shape returned here and select it.
            if (viewModel->items().item(*shape))
                shapes.push_back(shape);
        }
        return shapes;
    }
    // Tosses a coin for each shape on the canvas. The result may be empty, so the commands also
    // get run with nothing selected.
    void selectSome()
    {
        KQCanvasCore::LayoutItems items;
        for (const auto& shape : shapesOnCanvas()) {
            if (coin())
                items.push_back(viewModel->items().item(*shape));
        }
        viewModel->engine()->selection().select(items, false);
    }
    // Asks the exporter's own comparison about the compiled layers of each alternate and returns
    // the identifiers of those that fail, so that a failing assertion names them.
    std::vector<std::string> divergingAlternates() const
    {
        std::vector<std::string> diverging;
        for (const auto& alternate : document.controller->alternates()->all()) {
            if (OrvaneCore::SFSymbolExporter::pointStructureDiverges(
                    viewModel->previewCompile().compiledLayers(alternate).layers))
                diverging.push_back(alternate->id().stringValue());
        }
        return diverging;
    }
    // Carries out one random command and returns its label. The anchor editor is passed in because
    // its editing state carries over from step to step, while the other command objects are made
    // anew for each use.
    std::string step(RotationAnchorEditing& anchor)
    {
        AlternateChangePlanner planner(*viewModel);
        // Both bounds are included, so there are nine outcomes: 0 to 7 have a case of their own
        // and 8 lands in the default.
        switch (std::uniform_int_distribution(0, 8)(random)) {
        case 0: {
            const auto setting
                = pick(std::vector {VariantDirectionSetting::fixed, VariantDirectionSetting::leftToRight,
                    VariantDirectionSetting::rightToLeft, VariantDirectionSetting::both});
            planner.apply(planner.plan(variant, setting), "Change Direction");
            return "direction";
        }
        case 1:
            planner.apply(
                planner.planAddingLocaleSet(
                    pick(std::vector<std::vector<std::string>> {{"fr"}, {"de"}, {"ko", "ja"}}), variant),
                "Add Locales");
            return "add locales";
        case 2: {
            // Without a locale set there is nothing to pick from, and the step passes as a
            // labelled one without a change.
            const auto sets = variant->localeSets();
            if (!sets.empty())
                planner.apply(planner.planRemovingLocaleSet(pick(sets), variant), "Remove Locales");
            return "remove locales";
        }
        case 3:
            selectSome();
            WeightLinkToggle(*viewModel).setSelectedLinkAcrossWeights(coin());
            return "link";
        case 4:
            selectSome();
            WeightLinkToggle(*viewModel).resetSelectedGeometryAcrossWeights();
            return "reset across weights";
        case 5: {
            const auto shapes = shapesOnCanvas();
            if (shapes.empty())
                return "no style";
            // Copying wants a single shape, so one is selected first. The selection is then drawn
            // again for the paste and may be empty or contain the source itself.
            viewModel->engine()->selection().select({viewModel->items().item(*pick(shapes))}, false);
            StyleCommands(*viewModel).copyStyle(pasteboard);
            selectSome();
            StyleCommands(*viewModel).pasteStyle(pasteboard);
            return "style";
        }
        case 6:
            anchor.setEditing(true);
            // The coin is tossed before the item is tested, so this draw happens whether or not an
            // anchor item exists. Without an item, or on the other side of the coin, the anchor is
            // reset across the weights instead.
            if (coin() && anchor.item()) {
                anchor.item()->setCentre({std::uniform_real_distribution(-20.0, 90.0)(random), 35});
                anchor.commit(*anchor.item());
            } else {
                anchor.resetAcrossWeights();
            }
            return "anchor";
        case 7:
            // Picking relies on the variant having at least one alternate, which the test confirms
            // after each step by asking for the primary one.
            viewModel->setActiveAlternate(pick(variant->orderedAlternates()));
            return "activate";
        default:
            // Changing the weight in the presentation lets the steps after it run while a
            // different weight is showing.
            viewModel->presentation().modifyPresentation([&](OrvaneCore::PresentationContext& presentation) {
                presentation.weight = pick(std::vector {Weight::ultralight, Weight::regular, Weight::black});
            });
            return "weight";
        }
    }
};

TEST_P(StructureCommandSequenceTest, NoStepLeavesTheWeightsIncompatibleAndUndoRestoresAll)
{
    // The sample has to start out compatible, or the first failure would be blamed on a step that
    // did not cause it.
    ASSERT_TRUE(divergingAlternates().empty());
    // Emptying the history before the snapshot ties the two together: undoing until nothing is
    // left then ends at this state and not before the symbol was populated.
    document.undo->removeAllActions();
    const auto initial = storedObjects(*document.controller);
    RotationAnchorEditing anchor(*viewModel);
    std::vector<std::string> done;
    for (int index = 0; index < 40; ++index) {
        // One group per step keeps all changes of a command together on the undo stack.
        document.undo->beginUndoGrouping();
        done.push_back(step(anchor));
        document.undo->endUndoGrouping();
        // A fatal assertion ends the run at the first bad step, so the last label printed is the
        // one that broke the rule.
        ASSERT_EQ(divergingAlternates(), std::vector<std::string> {})
            << "after " << ::testing::PrintToString(done);
        ASSERT_TRUE(variant->primaryAlternate());
    }
    // The anchor steps turn editing on and none turns it off, so it is ended here before the
    // history is unwound.
    anchor.setEditing(false);
    while (document.undo->canUndo())
        document.undo->undo();
    EXPECT_EQ(storedObjects(*document.controller), initial) << ::testing::PrintToString(done);
}

// Four seeds of 40 steps each give 160 random steps in all.
INSTANTIATE_TEST_SUITE_P(Seeds, StructureCommandSequenceTest, ::testing::Values(1u, 7u, 42u, 2027u));

} // namespace
} // namespace OrvaneAppKit
