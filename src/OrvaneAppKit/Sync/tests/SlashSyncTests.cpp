/*
 * Follows one slash through its life: creation, a geometry change, a rebuild and deletion. After
 * each step the test compares the item SlashSync holds under the slash's identifier with the
 * earlier one or with what the engine finds.
 */
#include "OrvaneAppKit/Sync/IncrementalSync.h"
#include "OrvaneAppKit/ViewModel/tests/ViewModelTestSupport.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/SlashModel.h"

#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::SlashGeometry;
using OrvaneCore::SlashModel;
using OrvaneCore::Weighted;

TEST(SlashSyncTest, SlashesGetOneItemEachThatFollowsTheirModel)
{
    Testing::TestDocument document;
    OrvaneCore::SampleSymbol::populate(*document.controller, "sample");
    const auto viewModel = document.open();
    const auto layer = viewModel->activeLayer();
    auto& sync = *std::dynamic_pointer_cast<IncrementalSync>(viewModel->modelChangeHandler())->slashSync();

    const auto slash = document.controller->slashes()->newObject(std::nullopt, [&](SlashModel& made) {
        made.setParentLayerID(layer->id());
        made.setGeometry(Weighted<SlashGeometry>(SlashGeometry::between({0, 0}, {40, 40})));
    });
    // Looked up without an explicit refresh, so creating the model must have made the item
    // already.
    const auto item = sync.slashItemsByID()[slash->id()];
    ASSERT_TRUE(item);
    EXPECT_EQ(item->parentContainerID(), layer->id().uuid);
    const auto before = item->frame();

    // Moving the end point from 40 to 80 in both directions has to widen the frame of the existing
    // item.
    slash->setGeometry(Weighted<SlashGeometry>(SlashGeometry::between({0, 0}, {80, 80})));
    EXPECT_EQ(sync.slashItemsByID()[slash->id()], item) << "updated, not remade";
    EXPECT_GT(item->frame().width(), before.width());

    viewModel->rebuild();
    const auto rebuilt = sync.slashItemsByID()[slash->id()];
    ASSERT_TRUE(rebuilt);
    // The earlier pointer keeps the old item alive, so a different address proves a new object.
    EXPECT_NE(rebuilt, item);
    EXPECT_EQ(viewModel->engine()->itemWithID(rebuilt->id()), rebuilt);
    EXPECT_EQ(sync.slashItemsByID().values().size(), 1u) << "the old item left with the rebuild";

    document.controller->slashes()->deleteObject(slash);
    EXPECT_FALSE(sync.slashItemsByID()[slash->id()]);
    EXPECT_FALSE(viewModel->engine()->itemWithID(rebuilt->id()));
}

} // namespace
} // namespace OrvaneAppKit
