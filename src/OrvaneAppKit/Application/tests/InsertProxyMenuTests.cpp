/*
 * Checks the menu that offers a proxy of each variant, or of each alternate where a variant has
 * several. Each test fills a model controller with sample symbols, wraps it in the source that
 * sourceOf makes, and lets the menu fill itself through its update handler or a direct rebuild.
 * The source carries callbacks beside the controller, so a test can change one answer and rebuild
 * to see its effect.
 */
#include "OrvaneAppKit/Application/InsertProxyMenu.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"

#include <gtest/gtest.h>

namespace {

using OrvaneAppKit::InsertProxyMenu;

// The controller must already hold a variant with a primary alternate, since the first variant is
// dereferenced here. Variants without a name suffix are refused, so plain "star" ends up disabled
// and "star.fill" enabled.
InsertProxyMenu::Source sourceOf(const std::shared_ptr<OrvaneCore::OrvaneModelController>& controller)
{
    InsertProxyMenu::Source source;
    source.controller = controller;
    source.activeAlternate = controller->variants()->all().front()->primaryAlternate();
    source.canAddItems = true;
    source.canInsertProxyOfVariant
        = [](const OrvaneCore::VariantModel& variant) { return !variant.nameSuffix().empty(); };
    source.canInsertProxyOfAlternate = [](const OrvaneCore::AlternateModel&) { return true; };
    source.alternateTitle = [](const OrvaneCore::AlternateModel& alternate) {
        return "alt " + std::to_string(alternate.zOrder());
    };
    return source;
}

TEST(InsertProxyMenuTest, OneVariantWithoutSuffixIsTitledWithTheSymbolNameAlone)
{
    auto controller = OrvaneCore::OrvaneModelController::create();
    OrvaneCore::SampleSymbol::populate(*controller, "star");
    auto item = InsertProxyMenu::makeMenuItem("Proxy of", [&] { return sourceOf(controller); });
    auto& menu = *item->submenu();
    menu.runUpdateHandler();
    ASSERT_EQ(menu.items().size(), 1u);
    EXPECT_EQ(menu.items()[0]->title(), "star");
    EXPECT_EQ(menu.items()[0]->action(), "insertProxyOfVariant:");
    EXPECT_FALSE(menu.items()[0]->isEnabled());
    EXPECT_FALSE(menu.autoenablesItems());
}

TEST(InsertProxyMenuTest, PrimaryVariantsFirstAndSeveralAlternatesOpenASubmenu)
{
    auto controller = OrvaneCore::OrvaneModelController::create();
    OrvaneCore::SampleSymbol::populate(*controller, "star");
    auto separate = OrvaneCore::SampleSymbol::populateEmpty(*controller, "star").variant;
    separate->setRole(OrvaneCore::VariantRole::separate);
    // The variant is still listed second below despite its negative z-order, because primary
    // variants come before separate ones.
    separate->setZOrder(-5);
    separate->setNameSuffix(".fill");
    // The submenu expected below needs two alternates; with a single one the variant would be a
    // direct item, as in the test above.
    OrvaneCore::SampleSymbol::makePrimaryAlternate(*controller, *separate);

    auto source = sourceOf(controller);
    platform::Menu menu("Proxy of");
    InsertProxyMenu::rebuild(menu, source);
    ASSERT_EQ(menu.items().size(), 2u);
    EXPECT_EQ(menu.items()[0]->title(), "star");
    const auto& multiple = *menu.items()[1];
    EXPECT_EQ(multiple.title(), "star.fill");
    ASSERT_TRUE(multiple.submenu());
    EXPECT_TRUE(multiple.action().empty());
    ASSERT_EQ(multiple.submenu()->items().size(), 2u);
    EXPECT_EQ(multiple.submenu()->items()[0]->action(), "insertProxyOfAlternate:");
    EXPECT_TRUE(multiple.isEnabled());

    // Nothing may be added: every item is disabled, the variant's too.
    source.canAddItems = false;
    // Items are fetched from the menu again after a rebuild, since the reference taken before it
    // may point to an item the menu has dropped.
    InsertProxyMenu::rebuild(menu, source);
    EXPECT_FALSE(menu.items()[1]->isEnabled());
    EXPECT_FALSE(menu.items()[1]->submenu()->items()[0]->isEnabled());

    // No frontmost document: an empty menu.
    InsertProxyMenu::rebuild(menu, {});
    EXPECT_TRUE(menu.items().empty());
}

} // namespace
