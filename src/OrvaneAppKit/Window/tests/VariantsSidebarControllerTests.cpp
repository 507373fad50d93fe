/*
 * Drives the variants sidebar inside a test window and checks that its outline rows, the split
 * view and the toolbar agree with the document's view model. Three tests take the sidebar from a
 * window fixture's controller; the last builds one directly over a document. Changes come from the
 * view model, a posted notification, a click or a toolbar action, and settle() runs before the
 * outline or the pane is read wherever the window has to catch up. Reloading replaces the
 * outline's items, so the checks look rows up by index again instead of keeping item pointers.
 */
#include "ui/UiTestDriver.h"

#include "OrvaneAppKit/CompileStore/CompatibilityMonitor.h"
#include "OrvaneAppKit/CompileStore/tests/TestCompileHost.h"
#include "OrvaneAppKit/Window/MainToolbarLayout.h"
#include "OrvaneAppKit/Window/PaneView.h"
#include "OrvaneAppKit/Sidebar/VariantsSidebarController.h"
#include "OrvaneAppKit/Window/tests/WindowTestSupport.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "platform/foundation/NotificationCenter.h"

#include <QAction>
#include <gtest/gtest.h>

namespace {

using namespace OrvaneAppKit;
using OrvaneAppKit::Testing::WindowFixture;
using OrvaneTestSupport::UiTestDriver;

// Reads column 0 of the top-level rows in display order; child rows are not visited, and an empty
// outline gives an empty list.
QStringList rowTitles(const QTreeWidget& outline)
{
    QStringList titles;
    for (int index = 0; index < outline.topLevelItemCount(); ++index)
        titles << outline.topLevelItem(index)->text(0);
    return titles;
}

// The monitor's address goes along as the sender, which is what lets a listener tell one monitor
// from another. Callers check the rows straight after this returns, without settle(), so they rely
// on the reload happening during the post.
void postCompatibilityChange(const CompatibilityMonitor& monitor)
{
    platform::NotificationCenter::defaultCenter().post(
        std::string(CompatibilityMonitor::didChangeNotification), &monitor);
}

TEST(VariantsSidebarController, TheWindowsLeftPaneListsTheVariantsAndFollowsTheirChanges)
{
    WindowFixture f;
    VariantsSidebarController* sidebar = f.controller->variantsSidebarController();
    ASSERT_TRUE(sidebar);
    auto* pane = dynamic_cast<PaneView*>(f.controller->splitView()->widget(0));
    ASSERT_TRUE(pane);
    EXPECT_EQ(pane->content(), sidebar->view());
    QTreeWidget& outline = *sidebar->outline();
    EXPECT_EQ(rowTitles(outline), QStringList {"Primary"});

    const auto added = f.viewModel->addVariant(OrvaneViewModel::NewVariantKind::badge, false);
    ASSERT_TRUE(added);
    f.settle();
    ASSERT_EQ(outline.topLevelItemCount(), 2);
    EXPECT_EQ(outline.topLevelItem(1)->text(0), QString::fromStdString(added->nameSuffix()));
    // Adding a variant must not change which one is edited, so the bold mark is still on row 0
    // here and moves to row 1 only after the click below.
    EXPECT_TRUE(outline.topLevelItem(0)->font(0).bold()) << "the edited alternate is marked";

    // Choosing a row edits its alternate; the rows are made again after the click.
    f.controller->present();
    f.settle();
    QTreeWidgetItem* row = outline.topLevelItem(1);
    // visualItemRect answers in viewport coordinates, so the click is sent to the viewport and not
    // to the outline around it.
    UiTestDriver::click(*outline.viewport(), outline.visualItemRect(row).center());
    f.settle();
    EXPECT_EQ(f.viewModel->activeVariant(), added);
    ASSERT_EQ(outline.topLevelItemCount(), 2);
    EXPECT_TRUE(outline.topLevelItem(1)->font(0).bold());
    EXPECT_FALSE(outline.topLevelItem(0)->font(0).bold());
    EXPECT_EQ(outline.currentItem(), outline.topLevelItem(1));
}

TEST(VariantsSidebarController, ReloadsWhenItsMonitorReportsAndListensOnlyToTheBoundOne)
{
    WindowFixture f;
    VariantsSidebarController* sidebar = f.controller->variantsSidebarController();
    ASSERT_TRUE(sidebar);
    QTreeWidget& outline = *sidebar->outline();
    auto firstHost = std::make_shared<OrvaneAppKitTests::TestCompileHost>();
    auto secondHost = std::make_shared<OrvaneAppKitTests::TestCompileHost>();
    const auto first = CompatibilityMonitor::create(firstHost);
    const auto second = CompatibilityMonitor::create(secondHost);
    sidebar->setCompatibilityMonitor(first);
    EXPECT_EQ(sidebar->compatibilityMonitor(), first);

    // A row marked here survives exactly until the rows are made again.
    const auto mark = [&] { outline.topLevelItem(0)->setData(0, Qt::UserRole + 7, true); };
    // Data never set under a role reads back as an invalid QVariant, so a newly made row counts as
    // reloaded. Row 0 is fetched on each call because the item that was marked may be gone.
    const auto reloaded = [&] { return !outline.topLevelItem(0)->data(0, Qt::UserRole + 7).isValid(); };
    mark();
    postCompatibilityChange(*first);
    EXPECT_TRUE(reloaded());

    mark();
    sidebar->setCompatibilityMonitor(second);
    EXPECT_TRUE(reloaded()) << "binding reloads at once";
    // The binding has just wiped the mark, so it is set again; without this the row would still
    // look reloaded and the next check would fail.
    mark();
    postCompatibilityChange(*first);
    EXPECT_FALSE(reloaded()) << "the old monitor is no longer heard";
    postCompatibilityChange(*second);
    EXPECT_TRUE(reloaded());
    EXPECT_TRUE(outline.topLevelItem(0)->toolTip(0).isEmpty()) << "no warnings, no sign";
}

TEST(VariantsSidebarController, TheToolbarToggleCollapsesAndRestoresTheSidebar)
{
    WindowFixture f;
    f.controller->present();
    f.settle();
    QAction* toggle = nullptr;
    for (QAction* action : f.controller->toolbar()->actions()) {
        if (action->text() == QStringLiteral("Toggle Sidebar"))
            toggle = action;
    }
    ASSERT_TRUE(toggle);
    QWidget* view = f.controller->variantsSidebarController()->view();
    // value(0) gives 0 for an empty list, so the assertion below also stops the test if the
    // splitter has no panes.
    const int width = f.controller->splitView()->sizes().value(0);
    ASSERT_GT(width, 0);
    toggle->trigger();
    f.settle();
    EXPECT_EQ(f.controller->splitView()->sizes().value(0), 0);
    // A collapsed pane keeps its size outside the split view.
    EXPECT_FALSE(
        f.controller->splitView()->rect().intersects(f.controller->splitView()->widget(0)->geometry()));
    toggle->trigger();
    f.settle();
    // The restored pane is held to a minimum of 180, not to its earlier width, so it may come back
    // wider or narrower than before.
    EXPECT_GE(f.controller->splitView()->sizes().value(0), 180);
    EXPECT_TRUE(view->isVisible());
    EXPECT_GE(view->width(), 180);
}

TEST(VariantsSidebarController, AStandAloneSidebarGoesWithItsController)
{
    Testing::application();
    Testing::TestDocument document;
    OrvaneCore::SampleSymbol::populate(*document.controller, "sample");
    auto viewModel = document.open();
    // A QPointer turns null when its widget is destroyed, so finding it null after the block shows
    // that the view went with the controller.
    QPointer<QWidget> view;
    {
        VariantsSidebarController sidebar(viewModel);
        view = sidebar.view();
        EXPECT_EQ(sidebar.outline()->topLevelItemCount(), 1);
    }
    EXPECT_FALSE(view);
}

} // namespace
