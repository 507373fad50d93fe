// Which groups are removed as empty, and the locale catalogue.

#include "DocumentTestSupport.h"

#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/EmptyGroups.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/ImageModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/SlashModel.h"
#include "OrvaneCore/Document/SymbolLocale.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace OrvaneCore::DocumentTesting {
namespace {

// The framework builds a new fixture for each test, so each one starts with its own controller and
// no groups from another test can turn up in its result.
struct EmptyGroups : ::testing::Test {
    std::shared_ptr<TestController> controller = TestController::make();

    // The parent is linked by identifier inside the setup callback. Without a parent no link is
    // written and the group stands at the top.
    std::shared_ptr<GroupModel> group(const std::shared_ptr<GroupModel>& parent = nullptr)
    {
        return controller->make<GroupModel>([&](GroupModel& g) {
            if (parent)
                g.setParentGroupID(parent->id());
        });
    }
    // Groups named in exempt are to be kept. The result order matters, since the tests compare
    // whole vectors, and the shared pointers compare by identity, so the very same objects must
    // come back.
    std::vector<std::shared_ptr<GroupModel>> removable(std::unordered_set<KQFile::ModelID> exempt = {})
    {
        return emptyGroupsToRemove(*controller, exempt);
    }
};

// An image counts as content, so only the second group is listed. The first check covers a
// controller that holds no groups at all.
TEST_F(EmptyGroups, NoGroupsAndGroupsWithContent)
{
    EXPECT_TRUE(removable().empty());
    auto holder = group();
    controller->make<ImageModel>([&](ImageModel& i) { i.setParentGroupID(holder->id()); });
    auto empty = group();
    EXPECT_EQ(removable(), std::vector {empty});
}

TEST_F(EmptyGroups, NestedEmptyGroupsGoInnermostFirst)
{
    auto g1 = group();
    auto g2 = group(g1);
    auto g3 = group(g2);
    // A group that holds nothing but removable groups is removable too. With g1 holding g2 and g2
    // holding g3, the list is g3, g2, g1, so a caller working from front to back meets each child
    // before its parent.
    EXPECT_EQ(removable(), (std::vector {g3, g2, g1}));
    // Exempting the innermost group makes it content of g2, and g2 then keeps g1, so the whole
    // chain stays.
    EXPECT_TRUE(removable({g3->id()}).empty());
}

TEST_F(EmptyGroups, DefinitionsAndTheirContentAreSpared)
{
    // These groups have no children and would be listed as empty if their adornment kind did not
    // spare them.
    for (const char* kind : {"slash", "badgePlate", "enclosure", "enclosure.square"}) {
        auto definition = group();
        definition->setAdornmentKindRaw(kind);
    }
    auto adornment = controller->make<AdornmentModel>();
    auto owned
        = controller->make<GroupModel>([&](GroupModel& g) { g.setParentAdornmentID(adornment->id()); });
    // This child has no adornment link of its own. It is spared because its parent belongs to an
    // adornment, so the rule has to look up the chain and not just at the group itself.
    group(owned);
    EXPECT_TRUE(removable().empty());
}

TEST_F(EmptyGroups, PlacedChildrenKeepAGroup)
{
    auto withProxy = group();
    controller->make<ProxyModel>([&](ProxyModel& p) { p.setParentGroupID(withProxy->id()); });
    auto withSlash = group();
    controller->make<SlashModel>([&](SlashModel& s) { s.setParentGroupID(withSlash->id()); });
    auto withAdornment = group();
    controller->make<AdornmentModel>([&](AdornmentModel& a) { a.setParentGroupID(withAdornment->id()); });
    auto withClip = group();
    controller->make<ClipMaskModel>([&](ClipMaskModel& c) { c.setParentGroupID(withClip->id()); });
    // Each of the four groups holds exactly one child of a different class. If one class did not
    // count as content, its group would appear here.
    EXPECT_TRUE(removable().empty());
}

TEST(SymbolLocale, CatalogueIsSortedAndComplete)
{
    const auto& locales = SymbolLocale::allLocales();
    ASSERT_EQ(locales.size(), 58U);
    // The order is that of the display names, not of the identifiers.
    EXPECT_TRUE(std::is_sorted(locales.begin(), locales.end(),
        [](const auto& a, const auto& b) { return a.displayName < b.displayName; }));
    // Lookup by identifier is exact, including case: "fr-CA" is found and "FR-ca" is not. An
    // unknown identifier gives an empty optional.
    EXPECT_TRUE(SymbolLocale::displayNameFor("fr-CA").has_value());
    EXPECT_FALSE(SymbolLocale::displayNameFor("FR-ca").has_value());
    EXPECT_FALSE(SymbolLocale::displayNameFor("xx").has_value());
}

TEST(SymbolLocale, SearchIgnoresCaseAndDiacriticsAndTrimsOnlySpaces)
{
    const SymbolLocale australia {"en-AU", "English (Australia)"};
    const SymbolLocale bokmal {"nb", "Norwegian Bokmål"};
    const SymbolLocale latinAmerica {"es-419", "Spanish (Latin America)"};
    const SymbolLocale traditional {"zh-Hant", "Chinese, Traditional"};
    // Spaces and tabs are trimmed from the query, which leaves it empty here, and an empty query
    // matches.
    EXPECT_TRUE(australia.matches(" \t "));
    EXPECT_TRUE(australia.matches("ENGLISH"));
    EXPECT_TRUE(bokmal.matches("bokmal"));
    // The digits occur only in the identifier "es-419", so the search covers identifiers as well
    // as names. The same goes for "hant" below.
    EXPECT_TRUE(latinAmerica.matches("419"));
    EXPECT_TRUE(traditional.matches("hant"));
    EXPECT_TRUE(australia.matches("  aus  "));
    // A newline is not trimmed. It stays part of the query and no longer matches the name.
    EXPECT_FALSE(australia.matches("\nEnglish"));
    EXPECT_FALSE(australia.matches("French"));
}

} // namespace
} // namespace OrvaneCore::DocumentTesting
