/*
 * Checks the category outline through its model, its view and its two callbacks, with no real
 * source behind it. The fixture stores each load request, and a test answers the requests by index
 * in whatever order it needs, which is how late, failed and overtaken loads are staged. Selections
 * reported through onSelect are recorded beside them, so a test can also prove that nothing was
 * reported. Clicks go through the viewport at positions taken from the laid-out rows.
 */
#include "ui/UiTestDriver.h"

#include "OrvaneAppKitWidgets/Library/CategoryOutlineViewController.h"
#include "OrvaneAppKitWidgets/Sidebar/tests/SidebarTestSupport.h"

#include <QHeaderView>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

using namespace OrvaneAppKitWidgets;
using KQIconSourceContract::IconCategory;
using KQIconSourceContract::IconCategoryID;
using Categories = CategoryOutlineViewController::Categories;

// The identifier is also the title. With selectable set to false the category acts as a heading:
// it can be opened but not chosen.
IconCategory category(const char* id, bool hasChildren = false, bool selectable = true)
{
    return {{id}, id, std::nullopt, hasChildren, selectable, std::nullopt};
}

// An outline whose loads wait until the test answers them, and whose reports are recorded.
struct OutlineFixture {
    // One request for a list: no parent means the top level. Keeping done lets the test answer
    // long after the request, or after a newer one.
    struct Load {
        std::optional<IconCategoryID> parent;
        CategoryOutlineViewController::LoadDone done;
    };

    // Both handlers are in place before a test first reloads. The view gets a size and is shown
    // because the click tests need rows with real positions.
    OutlineFixture()
    {
        outline.loadChildren = [this](const std::optional<IconCategoryID>& parent,
                                   CategoryOutlineViewController::LoadDone done) {
            loads.push_back({parent, std::move(done)});
        };
        outline.onSelect = [this](const std::optional<IconCategoryID>& id) { reported.push_back(id); };
        outline.view()->resize(220, 400);
        outline.view()->show();
    }

    // The index counts all requests since the fixture was made, answered ones included, and an
    // index out of range throws. Passing no categories stands for a failed load, while an empty
    // list would be a successful one. Events are processed so that work posted by the answer is
    // done before the test looks.
    void answer(std::size_t load, std::optional<Categories> categories)
    {
        loads.at(load).done(std::move(categories));
        QApplication::processEvents();
    }

    QStringList titles(const QModelIndex& parent = {}) const
    {
        QStringList result;
        for (int row = 0; row < outline.model()->rowCount(parent); ++row)
            result << outline.model()->index(row, 0, parent).data().toString();
        return result;
    }

    // The index is a plain one, good until the model's rows change, so tests ask for it again
    // after a reload.
    QModelIndex row(int row, const QModelIndex& parent = {}) const
    {
        return outline.model()->index(row, 0, parent);
    }

    // Declared first because members are built in order and the outline's widgets need the
    // application to exist.
    QApplication& app = SidebarTesting::application();
    CategoryOutlineViewController outline;
    std::vector<Load> loads;
    std::vector<std::optional<IconCategoryID>> reported;
};

// Covers the look of the outline and the plain path of a click: the row under the pointer becomes
// the selection and is reported once.
TEST(CategoryOutlineViewController, IsAHeaderlessSourceListOfFixedRowsWhoseClickChoosesTheCategory)
{
    OutlineFixture fixture;
    auto& controller = fixture.outline;
    auto* scroll = dynamic_cast<QScrollArea*>(controller.view());
    ASSERT_TRUE(scroll);
    EXPECT_EQ(scroll->widget(), controller.outlineView());
    auto& outline = *controller.outlineView();
    EXPECT_TRUE(outline.isHeaderHidden());
    ASSERT_EQ(controller.model()->columnCount(), 1);
    EXPECT_EQ(controller.model()->horizontalHeaderItem(0)->text(), "category");
    EXPECT_EQ(outline.header()->sectionResizeMode(0), QHeaderView::Stretch);

    controller.reload();
    fixture.answer(0, Categories {category("Arrows"), category("Shapes"), category("Weather")});
    // The click position is read from the view next, so pending events are run first.
    QApplication::processEvents();
    const QRect second = outline.visualRect(fixture.row(1));
    EXPECT_EQ(second.height(), CategoryOutlineViewController::rowHeight);

    // Loading the list has already reported Arrows as the first choice; clearing the record leaves
    // just the click's report to count.
    fixture.reported.clear();
    OrvaneTestSupport::UiTestDriver::click(*outline.viewport(), second.center());
    ASSERT_EQ(fixture.reported.size(), 1u);
    EXPECT_EQ(fixture.reported[0], IconCategoryID {"Shapes"});
    EXPECT_EQ(controller.selectedCategory(), IconCategoryID {"Shapes"});
}

// Each case gives the answer to the top-level load and the category that must end up chosen, with
// no value where nothing can be chosen.
TEST(CategoryOutlineViewController, AReloadChoosesTheFirstSelectableCategoryOrNoneAndReportsIt)
{
    const struct {
        const char* name;
        std::optional<Categories> answer;
        std::optional<IconCategoryID> chosen;
    } cases[] = {
        {"first row", Categories {category("Arrows"), category("Shapes")}, IconCategoryID {"Arrows"}},
        {"past a heading", Categories {category("Sets", true, false), category("Shapes")},
            IconCategoryID {"Shapes"}},
        {"only headings", Categories {category("Sets", true, false), category("More", false, false)},
            std::nullopt},
        {"failed load", std::nullopt, std::nullopt},
    };
    // A fresh fixture for each case keeps load indexes starting at 0 and the record of reports
    // empty.
    for (const auto& each : cases) {
        OutlineFixture fixture;
        fixture.outline.reload();
        ASSERT_EQ(fixture.loads.size(), 1u) << each.name;
        EXPECT_EQ(fixture.loads[0].parent, std::nullopt) << each.name;
        EXPECT_TRUE(fixture.reported.empty()) << each.name << ": nothing is chosen before the list arrives";
        fixture.answer(0, each.answer);
        // A failed load must leave no rows, just as an empty list would.
        EXPECT_EQ(fixture.titles().size(), each.answer ? int(each.answer->size()) : 0) << each.name;
        ASSERT_FALSE(fixture.reported.empty()) << each.name;
        EXPECT_EQ(fixture.reported.back(), each.chosen) << each.name;
        // The outline may report more than once, so every report is compared, not just the last.
        // In the case past a heading, for example, a passing report of Sets would fail here.
        for (const auto& report : fixture.reported)
            EXPECT_EQ(report, each.chosen) << each.name << ": no other choice is reported on the way";
        EXPECT_EQ(fixture.outline.selectedCategory(), each.chosen) << each.name;
    }
}

// Two reloads in a row leave two loads open at once, and the answers are then given in the wrong
// order.
TEST(CategoryOutlineViewController, AReloadDropsTheOldRowsAtOnceAndALateListOfAnEarlierOneNeverLands)
{
    OutlineFixture fixture;
    fixture.outline.reload();
    fixture.answer(0, Categories {category("Old")});
    fixture.reported.clear();

    fixture.outline.reload();
    EXPECT_TRUE(fixture.titles().isEmpty());
    EXPECT_TRUE(fixture.reported.empty()) << "dropping the old rows reports no choice";
    fixture.outline.reload();
    ASSERT_EQ(fixture.loads.size(), 3u);
    // Load 0 brought Old, and loads 1 and 2 belong to the two reloads. Answering 2 first and 1
    // second shows that the earlier request is ignored even though it arrives last.
    fixture.answer(2, Categories {category("Newer")});
    fixture.answer(1, Categories {category("Stale")});
    EXPECT_EQ(fixture.titles(), QStringList {"Newer"});
    EXPECT_EQ(fixture.reported, (std::vector<std::optional<IconCategoryID>> {IconCategoryID {"Newer"}}));

    // Without a loader, as between two sources: emptied, nothing asked for, nothing reported.
    fixture.outline.loadChildren = nullptr;
    fixture.outline.reload();
    EXPECT_TRUE(fixture.titles().isEmpty());
    // The counts are unchanged from before: three loads and the single report of Newer.
    EXPECT_EQ(fixture.loads.size(), 3u);
    EXPECT_EQ(fixture.reported.size(), 1u);
}

// Follows the children of a category through opening, closing and loading, then through a failed
// load and a reload. The load count after each step is what proves that a list is not asked for
// again.
TEST(CategoryOutlineViewController, ACategoryReadsItsChildrenOnceWhenFirstOpened)
{
    OutlineFixture fixture;
    auto& outline = *fixture.outline.outlineView();
    auto* model = fixture.outline.model();
    fixture.outline.reload();
    fixture.answer(0, Categories {category("Arrows", true), category("Shapes"), category("Empty", true)});
    // These indexes are kept across several steps, which works because the top-level rows stay in
    // place until the reload near the end.
    const QModelIndex arrows = fixture.row(0);
    const QModelIndex empty = fixture.row(2);
    EXPECT_EQ(fixture.loads.size(), 1u) << "nothing below the top level is read before it is opened";
    // Arrows counts as having children before any are loaded, which is what lets the view offer to
    // open it.
    EXPECT_TRUE(model->hasChildren(arrows));
    EXPECT_FALSE(model->hasChildren(fixture.row(1)));

    // Opened twice while its children load: one load, and the row is open when they arrive.
    outline.expand(arrows);
    outline.collapse(arrows);
    outline.expand(arrows);
    ASSERT_EQ(fixture.loads.size(), 2u);
    EXPECT_EQ(fixture.loads[1].parent, IconCategoryID {"Arrows"});
    // Closing the row while its load is under way does not cancel the wish to open it: the
    // arriving children open it again.
    outline.collapse(arrows);
    fixture.answer(1, Categories {category("Left"), category("Right", true)});
    EXPECT_EQ(fixture.titles(arrows), (QStringList {"Left", "Right"}));
    EXPECT_TRUE(outline.isExpanded(arrows));
    EXPECT_TRUE(model->hasChildren(fixture.row(1, arrows)));
    outline.collapse(arrows);
    outline.expand(arrows);
    EXPECT_EQ(fixture.loads.size(), 2u) << "loaded once";

    // A category that claims children and has none, or whose load failed, can no longer open and
    // is not asked again.
    outline.expand(empty);
    ASSERT_EQ(fixture.loads.size(), 3u);
    // Load 2 is the one for Empty. After the failure the row must drop its claim to have children,
    // or the view would still offer to open it.
    fixture.answer(2, std::nullopt);
    EXPECT_FALSE(model->hasChildren(empty));
    EXPECT_FALSE(outline.isExpanded(empty));
    outline.expand(empty);
    EXPECT_EQ(fixture.loads.size(), 3u);

    // Children of a row that a reload has taken away never land.
    outline.expand(fixture.row(1, arrows));
    ASSERT_EQ(fixture.loads.size(), 4u);
    fixture.outline.reload();
    fixture.answer(4, Categories {category("Fresh")});
    fixture.answer(3, Categories {category("Late")});
    EXPECT_EQ(fixture.titles(), QStringList {"Fresh"});
    // Fresh now stands where Arrows stood, so this also rules out that the late children were
    // attached by position.
    EXPECT_FALSE(model->hasChildren(fixture.row(0)));
}

// Choosing from code differs from a click in that it is silent, and it fails for a category that
// the view does not show at that moment.
TEST(CategoryOutlineViewController, SelectCategoryFindsOnlyShownRowsAndReportsNothing)
{
    OutlineFixture fixture;
    auto& outline = *fixture.outline.outlineView();
    fixture.outline.reload();
    fixture.answer(0, Categories {category("Arrows", true), category("Shapes", true)});
    outline.expand(fixture.row(0));
    outline.expand(fixture.row(1));
    // Load 1 is for the children of Arrows and load 2 for those of Shapes, in the order the rows
    // were opened.
    fixture.answer(1, Categories {category("Left")});
    fixture.answer(2, Categories {category("Round")});
    // Round is now in the model but hidden under a closed row, so the miss below is about what is
    // shown and not about what is loaded.
    outline.collapse(fixture.row(1));
    fixture.reported.clear();

    EXPECT_TRUE(fixture.outline.selectCategory(IconCategoryID {"Left"}));
    EXPECT_EQ(fixture.outline.selectedCategory(), IconCategoryID {"Left"});
    EXPECT_FALSE(fixture.outline.selectCategory(IconCategoryID {"Round"})) << "inside a closed category";
    EXPECT_FALSE(fixture.outline.selectCategory(IconCategoryID {"left"})) << "identifiers match exactly";
    EXPECT_EQ(fixture.outline.selectedCategory(), IconCategoryID {"Left"}) << "a miss changes nothing";
    EXPECT_TRUE(fixture.outline.selectCategory(IconCategoryID {"Shapes"}));
    EXPECT_EQ(fixture.outline.selectedCategory(), IconCategoryID {"Shapes"});
    // No category is a valid request: it clears the selection and counts as a success, unlike an
    // identifier that is not found.
    EXPECT_TRUE(fixture.outline.selectCategory(std::nullopt));
    EXPECT_EQ(fixture.outline.selectedCategory(), std::nullopt);
    EXPECT_TRUE(fixture.reported.empty()) << "the caller passes the category on itself";
}

// A heading reacts to a click by opening or closing, and the selection must come through both
// unchanged and unreported.
TEST(CategoryOutlineViewController, AClickOnAHeadingOpensItAndKeepsTheChosenCategory)
{
    OutlineFixture fixture;
    auto& outline = *fixture.outline.outlineView();
    fixture.outline.reload();
    fixture.answer(0, Categories {category("Shapes"), category("Sets", true, false)});
    // The reload chose Shapes by itself, which gives the click on the heading a selection it could
    // disturb.
    ASSERT_EQ(fixture.outline.selectedCategory(), IconCategoryID {"Shapes"});
    fixture.reported.clear();
    const QModelIndex sets = fixture.row(1);

    OrvaneTestSupport::UiTestDriver::click(*outline.viewport(), outline.visualRect(sets).center());
    EXPECT_TRUE(outline.isExpanded(sets));
    // Load 0 was the top level, so the second load is the one for the children of Sets, started by
    // the click.
    ASSERT_EQ(fixture.loads.size(), 2u);
    fixture.answer(1, Categories {category("Solid")});
    EXPECT_EQ(fixture.outline.selectedCategory(), IconCategoryID {"Shapes"}) << "a heading is not chosen";
    EXPECT_TRUE(fixture.reported.empty());

    OrvaneTestSupport::UiTestDriver::click(*outline.viewport(), outline.visualRect(sets).center());
    EXPECT_FALSE(outline.isExpanded(sets)) << "a second click closes it";
    OrvaneTestSupport::UiTestDriver::click(*outline.viewport(), outline.visualRect(fixture.row(0)).center());
    EXPECT_FALSE(outline.isExpanded(fixture.row(0))) << "a row that cannot open stays as it is";
}

// Compares a drawable icon, one with no data and a category without an icon; the last two must
// both give no picture.
TEST(CategoryOutlineViewController, ACategoryIconIsDrawnBesideItsTitle)
{
    OutlineFixture fixture;
    auto drawn = category("Drawn");
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">)"
                            R"(<rect width="10" height="10"/></svg>)";
    // The square fills its whole view box, so the rendered picture has visible content.
    drawn.icon = KQIconSourceContract::IconRendition::svg(platform::Data(svg.begin(), svg.end()), true);
    auto broken = category("Broken");
    // Empty data stands for an icon that cannot be drawn; the row must still appear, just without
    // a picture.
    broken.icon = KQIconSourceContract::IconRendition::svg(platform::Data(), false);
    fixture.outline.reload();
    fixture.answer(0, Categories {drawn, broken, category("None")});
    const QPixmap picture = fixture.row(0).data(Qt::DecorationRole).value<QPixmap>();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(36, 36)) << "18 points at twice the pixels";
    EXPECT_TRUE(fixture.row(1).data(Qt::DecorationRole).value<QPixmap>().isNull());
    EXPECT_TRUE(fixture.row(2).data(Qt::DecorationRole).value<QPixmap>().isNull());
}

} // namespace
