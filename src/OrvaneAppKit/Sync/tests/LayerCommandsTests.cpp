/*
 * Checks the layer commands at two levels: the static helpers for naming and reordering run on
 * plain values, while the other tests act through a view model opened on a test document. A
 * command changes the layer models, and the tests read the result back as names, zOrder numbers or
 * the front-to-back palette order. Tests that undo a command wrap it in an undo group of their
 * own, so one undo takes back all it wrote.
 */
#include "OrvaneAppKit/StructureCommands/LayerCommands.h"
#include "OrvaneAppKit/ViewModel/tests/ViewModelTestSupport.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/VariantModel.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::LayerModel;

// A trailing lower-case "copy", with or without a whole number, is the counter; other names get "
// copy" appended. A bare "copy" counts as the first, so the next is 2. Signs are read as part of
// the number (-1 gives 0, +7 gives 8), and rebuilding the name leaves a single space before
// "copy". Digits too long for the counter are treated as ordinary text, so that name gains a
// second "copy".
TEST(LayerCommandsTest, DuplicateNamesCountCopies)
{
    struct Case {
        const char* name;
        const char* duplicate;
    };
    const Case cases[] = {
        {"Layer 2", "Layer 2 copy"},
        {"Layer 2 copy", "Layer 2 copy 2"},
        {"Layer copy 2", "Layer copy 3"},
        {"Layer  copy 2", "Layer copy 3"},
        {"Layer copy -1", "Layer copy 0"},
        {"Layer copy +7", "Layer copy 8"},
        {"copy", "copy 2"},
        {"Layer copy x", "Layer copy x copy"},
        {"Layer Copy", "Layer Copy copy"},
        {"", " copy"},
        {"Layer copy 99999999999999999999", "Layer copy 99999999999999999999 copy"},
        // Past the largest number the counter wraps instead of giving the source's own name again.
        {"Layer copy 9223372036854775807", "Layer copy -9223372036854775808"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(LayerCommands::duplicateName(each.name), each.duplicate) << each.name;
}

// The target is an index into the list as it stands before the move. For 'a' to 3, one moved entry
// lies before the target, so it goes in at 3 - 1 = 2 among b, c, d. Targets outside the list are
// clamped: 99 becomes the end and -4 the start.
TEST(LayerCommandsTest, ReorderingCountsTheMovedEntriesBeforeTheTarget)
{
    const std::vector<char> list {'a', 'b', 'c', 'd'};
    auto move = [&](std::vector<char> moving, std::ptrdiff_t target) {
        // The predicate picks out the list's moved entries, while the vector gives the order in
        // which they go back in: {c, a} stays c, a although the list has a first.
        return LayerCommands::reordered(list, moving, target,
            [&](char each) { return std::find(moving.begin(), moving.end(), each) != moving.end(); });
    };
    EXPECT_EQ(move({'a'}, 3), (std::vector<char> {'b', 'c', 'a', 'd'})) << "top layer to index 3 lands third";
    EXPECT_EQ(move({'d'}, 0), (std::vector<char> {'d', 'a', 'b', 'c'}));
    EXPECT_EQ(move({'a'}, 99), (std::vector<char> {'b', 'c', 'd', 'a'})) << "clamped to the end";
    EXPECT_EQ(move({'c', 'a'}, -4), (std::vector<char> {'c', 'a', 'b', 'd'})) << "in the given order";
}

// Members are initialised in the order declared, and each step needs the one before: the document
// is filled, then opened, then the commands and the active alternate are taken from the view
// model. Reordering them would use a member before it exists.
struct LayerSample {
    Testing::TestDocument document;
    std::shared_ptr<OrvaneCore::VariantModel> variant
        = OrvaneCore::SampleSymbol::populate(*document.controller, "sample");
    std::shared_ptr<OrvaneViewModel> viewModel = document.open();
    LayerCommands commands {*viewModel};
    std::shared_ptr<OrvaneCore::AlternateModel> alternate = viewModel->activeAlternate();

    std::vector<std::string> paletteNames() const
    {
        std::vector<std::string> names;
        for (const auto& layer : LayerCommands::paletteLayers(*alternate))
            names.push_back(layer->name());
        return names;
    }
};

TEST(LayerCommandsTest, AddLayerIsFrontMostAndActive)
{
    LayerSample sample;
    // New layers count up from the highest zOrder, not from the number of layers: with the
    // sample's one layer at 4, the two additions get 5 and 6.
    sample.alternate->orderedLayers().front()->setZOrder(4);
    sample.commands.addLayer();
    const auto layer = sample.commands.addLayer();
    EXPECT_EQ(layer->name(), "Layer 3");
    EXPECT_EQ(layer->zOrder(), 6);
    EXPECT_EQ(sample.viewModel->activeLayer(), layer);
    EXPECT_EQ(sample.paletteNames().front(), "Layer 3");
}

TEST(LayerCommandsTest, AddLayerInAnEmptyDocumentMakesAPrimaryVariantFirst)
{
    Testing::TestDocument document;
    auto viewModel = document.open();
    LayerCommands commands(*viewModel);
    const auto layer = commands.addLayer();
    // Stops the test unless there is exactly one variant, since front() on an empty collection is
    // undefined.
    ASSERT_EQ(document.controller->variants()->all().size(), 1u);
    EXPECT_EQ(document.controller->variants()->all().front()->role(), OrvaneCore::VariantRole::primary);
    EXPECT_EQ(layer->name(), "Layer 1");
    EXPECT_EQ(layer->zOrder(), 0);
}

TEST(LayerCommandsTest, ReorderLayersRenumbersFrontToBackAsOneUndoStep)
{
    LayerSample sample;
    sample.commands.addLayer();
    sample.commands.addLayer();
    sample.commands.addLayer();
    ASSERT_EQ(sample.paletteNames(), (std::vector<std::string> {"Layer 4", "Layer 3", "Layer 2", "Layer 1"}));
    const auto top = LayerCommands::paletteLayers(*sample.alternate).front();
    auto& undo = *sample.document.undo;
    undo.beginUndoGrouping();
    // The top layer itself lies before index 3, so it lands at index 2, ahead of "Layer 1".
    sample.commands.reorderLayers({top}, 3);
    undo.endUndoGrouping();
    EXPECT_EQ(sample.paletteNames(), (std::vector<std::string> {"Layer 3", "Layer 2", "Layer 4", "Layer 1"}));
    EXPECT_EQ(undo.undoActionName(), "Reorder Layers");
    undo.undo();
    EXPECT_EQ(sample.paletteNames(), (std::vector<std::string> {"Layer 4", "Layer 3", "Layer 2", "Layer 1"}));
}

TEST(LayerCommandsTest, ReorderingLeavesLayersThatKeepTheirPlaceUnwritten)
{
    LayerSample sample;
    sample.commands.addLayer();
    sample.commands.addLayer();
    sample.commands.addLayer();
    const auto palette = LayerCommands::paletteLayers(*sample.alternate);
    std::vector<std::string> written;
    // Subscribed after the three layers are added, so their own zOrder writes are not recorded.
    auto token = sample.document.controller->layers()->changePublisher().subscribe(
        [&](const KQFile::ModelCollectionChange<LayerModel>& change) {
            // Changes may arrive as groups nested to any depth. The collector is a named
            // std::function because it has to call itself.
            std::function<void(const KQFile::ModelCollectionChange<LayerModel>&)> collect
                = [&](const auto& each) {
                      if (each.kind == KQFile::ModelCollectionChange<LayerModel>::Kind::group) {
                          for (const auto& nested : each.changes)
                              collect(nested);
                      } else if (each.object && each.key == "zOrder") {
                          written.push_back(each.object->name());
                      }
                  };
            collect(change);
        });
    // Swapping the two middle layers: the front and back layers keep their numbers.
    sample.commands.reorderLayers({palette[2]}, 1);
    EXPECT_EQ(sample.paletteNames(), (std::vector<std::string> {"Layer 4", "Layer 2", "Layer 3", "Layer 1"}));
    // Sorting makes the check independent of the order of the writes. Duplicates stay in the list,
    // so a layer written twice would fail too.
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string> {"Layer 2", "Layer 3"}));
}

TEST(LayerCommandsTest, RenameTrimsAndIgnoresBlankNames)
{
    LayerSample sample;
    const auto layer = sample.viewModel->activeLayer();
    sample.commands.rename(*layer, "  Artwork\n");
    EXPECT_EQ(layer->name(), "Artwork");
    // Trimming leaves nothing here, and an empty result keeps the earlier name.
    sample.commands.rename(*layer, " \t\n");
    EXPECT_EQ(layer->name(), "Artwork");
}

TEST(LayerCommandsTest, LayerColourStoresRgbAndTintsTheCanvasLayerWithAlpha)
{
    LayerSample sample;
    const auto layer = sample.viewModel->activeLayer();
    sample.commands.setLayerColour(*layer, 0.25, 0.5, 0.75, 0.5);
    EXPECT_EQ(layer->colourRed(), 0.25);
    EXPECT_EQ(layer->colourGreen(), 0.5);
    EXPECT_EQ(layer->colourBlue(), 0.75);
    // The alpha is checked here, on the canvas layer's tint; the model is checked for red, green
    // and blue.
    const auto canvasLayer = sample.viewModel->layerSync()[layer->id()];
    ASSERT_TRUE(canvasLayer);
    EXPECT_EQ(canvasLayer->tintColor(), (OrvaneCore::RGBAColor {0.25, 0.5, 0.75, 0.5}.color()));
}

TEST(LayerCommandsTest, NewObjectsMayGoOnlyIntoAnUnlockedVisibleLayer)
{
    LayerSample sample;
    const auto layer = sample.viewModel->activeLayer();
    EXPECT_TRUE(sample.commands.canAddItems());
    layer->setVisible(false);
    EXPECT_FALSE(sample.commands.canAddItems());
    // Made visible again first, so that the next refusal can come only from the lock.
    layer->setVisible(true);
    layer->setLocked(true);
    EXPECT_FALSE(sample.commands.canAddItems());

    // With no layer yet, nothing is hidden or locked, and adding is allowed.
    Testing::TestDocument empty;
    auto viewModel = empty.open();
    EXPECT_TRUE(LayerCommands(*viewModel).canAddItems());
}

TEST(LayerCommandsTest, DuplicateLayerCopiesWhatSelectAllPicksIntoALayerJustInFront)
{
    Testing::TestDocument document;
    const auto variant = OrvaneCore::SampleSymbol::populate(*document.controller, "sample");
    const auto viewModel = document.open();
    LayerCommands commands(*viewModel);
    // Taken before the additions, because addLayer makes its new layer the active one.
    const auto source = viewModel->activeLayer();
    const auto back = commands.addLayer();
    // Puts one layer behind the source, with another added in front below. A duplicate merely
    // placed front-most would then not be the source's direct neighbour.
    back->setZOrder(-5);
    const auto front = commands.addLayer();
    source->setColourRed(0.25);
    source->setLocked(false);
    const auto shapesBefore = document.controller->shapes()->all().size();
    const auto locked = document.controller->shapes()->all().front();
    locked->setLocked(true);

    auto& undo = *document.undo;
    undo.beginUndoGrouping();
    const auto duplicate = commands.duplicateLayer(source);
    undo.endUndoGrouping();
    ASSERT_TRUE(duplicate);
    EXPECT_EQ(undo.undoActionName(), "Duplicate Layer");
    EXPECT_EQ(duplicate->name(), LayerCommands::duplicateName(source->name()));
    EXPECT_EQ(duplicate->colourRed(), 0.25);
    EXPECT_EQ(duplicate->childShapes().size(), 1u) << "the locked shape is not copied";
    EXPECT_EQ(document.controller->shapes()->all().size(), shapesBefore + 1);
    const auto order = LayerCommands::paletteLayers(*viewModel->activeAlternate());
    const auto at = std::find(order.begin(), order.end(), source) - order.begin();
    // Guards the index below: at 0, at - 1 would turn into a huge unsigned value.
    ASSERT_GT(at, 0);
    EXPECT_EQ(order[static_cast<std::size_t>(at - 1)], duplicate);
    EXPECT_TRUE(viewModel->engine()->selection().selectedItems().empty());

    undo.undo();
    EXPECT_EQ(document.controller->shapes()->all().size(), shapesBefore);

    // A hidden source is refused with a null result, and no empty layer is left behind.
    source->setVisible(false);
    const auto layers = document.controller->layers()->all().size();
    EXPECT_FALSE(commands.duplicateLayer(source));
    EXPECT_EQ(document.controller->layers()->all().size(), layers);
    EXPECT_NE(front, nullptr);
}

} // namespace
} // namespace OrvaneAppKit
