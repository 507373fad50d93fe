// The loading of a source's categories into the sidebar: asked of the source set, on the runner,
// and emptied at once when the source changes.
#include "OrvaneAppKit/SymbolLibrary/tests/SymbolLibraryTestSupport.h"
#include "OrvaneAppKitWidgets/Library/CategoryLoader.h"
#include "OrvaneAppKitWidgets/Library/CategoryOutlineViewController.h"
#include "OrvaneAppKitWidgets/Sidebar/tests/SidebarTestSupport.h"

#include <QStandardItemModel>
#include <QTreeView>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace OrvaneAppKitWidgets;
using KQIconSourceContract::IconCategory;
using KQIconSourceContract::IconCategoryID;
using OrvaneAppKit::testing::HeldRunner;
using OrvaneAppKit::testing::ScriptedProvider;

// The identifier doubles as the title, so a test can compare the sidebar's titles with the names
// it passed in. These categories are all selectable.
IconCategory sourceCategory(const char* id, bool hasChildren = false)
{
    return {{id}, id, std::nullopt, hasChildren, true, std::nullopt};
}

// Fills the top level only; a test that opens a category adds its children to childCategories
// itself.
std::shared_ptr<ScriptedProvider> providerOf(std::vector<IconCategory> top)
{
    auto provider = std::make_shared<ScriptedProvider>();
    provider->topCategories = std::move(top);
    return provider;
}

// Reads one level of the model, the top one by default, without descending into children.
QStringList sidebarTitles(const CategoryOutlineViewController& sidebar, const QModelIndex& parent = {})
{
    QStringList result;
    for (int row = 0; row < sidebar.model()->rowCount(parent); ++row)
        result << sidebar.model()->index(row, 0, parent).data().toString();
    return result;
}

// The held runner keeps each call until the test finishes it, which lets the test look at the
// sidebar both before and after the source answers.
TEST(CategoryLoader, ReadsTheSourcesCategoriesOnTheRunnerAndTheirChildrenFromTheSameSource)
{
    SidebarTesting::application();
    CategoryOutlineViewController sidebar;
    sidebar.view()->show();
    auto runner = std::make_shared<HeldRunner>();
    CategoryLoader loader(sidebar, runner);
    auto first = providerOf({sourceCategory("Arrows", true), sourceCategory("Shapes")});
    first->childCategories["Arrows"] = {sourceCategory("Left")};

    loader.setProvider(first);
    ASSERT_EQ(runner->calls.size(), 1u);
    EXPECT_TRUE(sidebarTitles(sidebar).isEmpty()) << "nothing lands before the source answers";
    runner->finishAll();
    EXPECT_EQ(sidebarTitles(sidebar), (QStringList {"Arrows", "Shapes"}));

    // Opening Arrows, the first row, makes the second call; the provider's own count then shows
    // that its children were read once.
    sidebar.outlineView()->expand(sidebar.model()->index(0, 0));
    ASSERT_EQ(runner->calls.size(), 2u);
    runner->finishAll();
    EXPECT_EQ(first->childLoads["Arrows"], 1);
    EXPECT_EQ(sidebarTitles(sidebar, sidebar.model()->index(0, 0)), QStringList {"Left"});
}

// Covers both ways an old source could leak into the sidebar: rows that stay after the change, and
// a list that arrives after a newer one.
TEST(CategoryLoader, AChangeOfSourceEmptiesTheSidebarAtOnceAndTheOldSourcesListNeverLands)
{
    SidebarTesting::application();
    CategoryOutlineViewController sidebar;
    sidebar.view()->show();
    auto runner = std::make_shared<HeldRunner>();
    auto loader = std::make_unique<CategoryLoader>(sidebar, runner);
    loader->setProvider(providerOf({sourceCategory("Old")}));
    runner->finishAll();
    ASSERT_EQ(sidebarTitles(sidebar), QStringList {"Old"});

    // Between two sources: emptied at once, with nothing to load from.
    loader->setProvider(nullptr);
    EXPECT_TRUE(sidebarTitles(sidebar).isEmpty());
    EXPECT_FALSE(sidebar.loadChildren);
    // The null provider made no call, so the calls so far number one, for Old.
    EXPECT_EQ(runner->pending(), 0u);

    loader->setProvider(providerOf({sourceCategory("Stale")}));
    loader->setProvider(providerOf({sourceCategory("New")}));
    ASSERT_EQ(runner->calls.size(), 3u);
    // Call 0 was for Old, so 1 belongs to Stale and 2 to New. Finishing 2 before 1 makes the
    // outdated list arrive last, when it could overwrite the right one.
    runner->finish(2);
    runner->finish(1);
    EXPECT_EQ(sidebarTitles(sidebar), QStringList {"New"});

    // Destroying the loader must also clear the handler it installed, or opening a row later would
    // call into a loader that is gone.
    loader.reset();
    EXPECT_FALSE(sidebar.loadChildren) << "the sidebar outlives the loader and asks nothing of it";
}

} // namespace
