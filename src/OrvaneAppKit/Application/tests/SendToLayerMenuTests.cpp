/*
 * Checks that the Send to Layer menu is filled again from the shown alternate's layers whenever
 * its update handler runs.
 */
#include "OrvaneAppKit/Application/SendToLayerMenu.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"

#include <gtest/gtest.h>

namespace {

using OrvaneAppKit::SendToLayerMenu;

TEST(SendToLayerMenuTest, OneItemPerLayerFrontFirstEachCarryingItsLayerAndRefilledOnOpening)
{
    auto controller = OrvaneCore::OrvaneModelController::create();
    OrvaneCore::SampleSymbol::populate(*controller, "star");
    const auto first = controller->layers()->all().front();
    const auto alternate = first->alternate();
    ASSERT_TRUE(alternate);

    std::shared_ptr<OrvaneCore::AlternateModel> shown;
    // The callback captures shown by reference, so assigning it later changes what the next fill
    // sees. A null pointer gives an empty menu.
    auto item = SendToLayerMenu::makeMenuItem([&] { return shown; });
    EXPECT_EQ(item->title(), "Send to Layer");
    auto& menu = *item->submenu();
    menu.runUpdateHandler();
    EXPECT_TRUE(menu.items().empty()) << "no document";

    shown = alternate;
    // The new layer joins the same alternate with z order 1 and is listed above Layer 1, so the
    // front layer comes first.
    const auto top = controller->layers()->newObject(std::nullopt, [&](OrvaneCore::LayerModel& layer) {
        layer.setName("Top");
        layer.setAlternateID(alternate->id());
        layer.setZOrder(1);
    });
    menu.runUpdateHandler();
    ASSERT_EQ(menu.items().size(), 2U);
    EXPECT_EQ(menu.items()[0]->title(), "Top");
    EXPECT_EQ(menu.items()[1]->title(), "Layer 1");
    for (const auto& entry : menu.items())
        EXPECT_EQ(entry->action(), "sendSelectionToLayer:");
    // Casting through a pointer gives null instead of throwing when the type differs, and the type
    // must match exactly, shared_ptr included.
    const auto* carried
        = std::any_cast<std::shared_ptr<OrvaneCore::LayerModel>>(&menu.items()[0]->representedObject());
    ASSERT_TRUE(carried);
    EXPECT_EQ(*carried, top);
    EXPECT_TRUE(menu.autoenablesItems()) << "the window validates each layer";

    menu.runUpdateHandler();
    EXPECT_EQ(menu.items().size(), 2U) << "refilled, not appended";
}

} // namespace
