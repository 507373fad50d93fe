/*
 * Checks that the provider makes canvas and text menus while the view model lives and none once it
 * has gone. The canvas menu asks the callback for its offers once.
 */
#include "OrvaneAppKit/ViewModel/tests/ViewModelTestSupport.h"
#include "OrvaneAppKitWidgets/DocumentWindow/EditorCanvasMenuProvider.h"

#include <gtest/gtest.h>

namespace OrvaneAppKitWidgets {
namespace {

TEST(EditorCanvasMenuProviderTest, MenusComeFromTheDocumentWhileItLives)
{
    Testing::TestDocument document;
    OrvaneCore::SampleSymbol::populateEmpty(*document.controller, "sample");
    auto viewModel = document.open();
    int asked = 0;
    EditorCanvasMenuProvider provider(viewModel, [&] {
        ++asked;
        return CanvasMenuOffers {};
    });
    auto& engine = *viewModel->engine();
    const auto menu = provider.canvasContextMenu({500, 500}, std::nullopt, engine);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->items().front()->title(), "Paste");
    EXPECT_EQ(asked, 1);
    const auto text = provider.textEditingContextMenu(engine);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->items().size(), 3u);

    // Kept so that the last two calls still have a live engine to pass. If the provider owned the
    // view model, the reset would not end it and menus would still come.
    const auto keptEngine = viewModel->engine();
    viewModel.reset();
    EXPECT_FALSE(provider.canvasContextMenu({500, 500}, std::nullopt, *keptEngine));
    EXPECT_FALSE(provider.textEditingContextMenu(*keptEngine));
}

} // namespace
} // namespace OrvaneAppKitWidgets
