/*
 * Exercises the variants sidebar mostly inside real document windows: what it lists, how a click
 * changes the edited alternate, when it refills its items, and how it collapses. One test feeds it
 * change signals by hand, while another waits for real background compiles to reach its thumbnails
 * and warning badges. The rest cover a sidebar without a window and the insert galleries of two
 * windows open at once. Most steps settle the window before looking at it, since layout and
 * refilling may lag behind the change.
 */
#include "ui/UiTestDriver.h"

#include "OrvaneAppKit/CompileStore/CompatibilityMonitor.h"
#include "OrvaneAppKit/CompileStore/tests/TestCompileHost.h"
#include "OrvaneAppKitWidgets/DocumentWindow/MainToolbarLayout.h"
#include "OrvaneAppKitWidgets/DocumentWindow/PaneView.h"
#include "OrvaneAppKitWidgets/DocumentWindow/tests/WindowTestSupport.h"
#include "OrvaneAppKitWidgets/Sidebar/AlternateItem.h"
#include "OrvaneAppKitWidgets/Sidebar/VariantsSidebarController.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/ImageModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Geometry/ShapeGeometry.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using namespace OrvaneAppKitWidgets;
using OrvaneAppKitWidgets::Testing::WindowFixture;
using OrvaneTestSupport::UiTestDriver;

// The accessible names of the sidebar's items, section by section.
QStringList itemNames(const RenameCommittingCollectionView& list)
{
    QStringList names;
    for (const auto& path : list.indexPathsForVisibleItems())
        names << list.item(path)->accessibleName();
    return names;
}

// Sends the monitor's change signal directly, so a test can provoke a reload without compiling
// anything. Callers look at the list right after it without settling, so they also require the
// reload to happen within the call.
void postCompatibilityChange(CompatibilityMonitor& monitor)
{
    monitor.didChange().send();
}

TEST(VariantsSidebarController, TheWindowsLeftPaneListsTheVariantsAndFollowsTheirChanges)
{
    WindowFixture f;
    VariantsSidebarController* sidebar = f.controller->variantsSidebarController();
    ASSERT_TRUE(sidebar);
    auto* pane = dynamic_cast<PaneView*>(f.controller->splitView()->widget(0));
    ASSERT_TRUE(pane);
    EXPECT_EQ(pane->content(), sidebar->view());
    RenameCommittingCollectionView& list = *sidebar->collection();
    EXPECT_EQ(itemNames(list), QStringList {"sample"});

    const auto added = f.viewModel->addVariant(OrvaneViewModel::NewVariantKind::badge, false);
    ASSERT_TRUE(added);
    f.settle();
    ASSERT_EQ(list.numberOfSections(), 2);
    // The new variant gets a section of its own after the first, and its item is named after the
    // symbol plus the variant's suffix. Adding it does not move the selection, as the next check
    // shows.
    EXPECT_EQ(list.item({1, 0})->accessibleName(), QString::fromStdString("sample" + added->nameSuffix()));
    EXPECT_TRUE(list.item({0, 0})->isSelected()) << "the edited alternate is marked";

    // Choosing an item edits its alternate.
    f.controller->present();
    // The click is aimed at the centre of the item's geometry, so the window has to be shown and
    // laid out first.
    f.settle();
    UiTestDriver::click(*list.contentView(), list.item({1, 0})->geometry().center());
    f.settle();
    EXPECT_EQ(f.viewModel->activeVariant(), added);
    ASSERT_EQ(list.numberOfSections(), 2);
    EXPECT_TRUE(list.item({1, 0})->isSelected());
    EXPECT_FALSE(list.item({0, 0})->isSelected());
}

TEST(VariantsSidebarController, ReloadsWhenItsMonitorReportsAndListensOnlyToTheBoundOne)
{
    WindowFixture f;
    VariantsSidebarController* sidebar = f.controller->variantsSidebarController();
    ASSERT_TRUE(sidebar);
    RenameCommittingCollectionView& list = *sidebar->collection();
    // Each monitor has its own host, so the two share nothing and a reload can be traced to the
    // one that signalled.
    auto firstHost = std::make_shared<OrvaneAppKitTests::TestCompileHost>();
    auto secondHost = std::make_shared<OrvaneAppKitTests::TestCompileHost>();
    const auto first = CompatibilityMonitor::create(firstHost);
    const auto second = CompatibilityMonitor::create(secondHost);
    sidebar->setCompatibilityMonitor(first);
    EXPECT_EQ(sidebar->compatibilityMonitor(), first);

    // An item marked here keeps its mark exactly until the items are filled again.
    const auto mark = [&] { list.item({0, 0})->setAccessibleName(QStringLiteral("marked")); };
    const auto reloaded = [&] { return list.item({0, 0})->accessibleName() != QStringLiteral("marked"); };
    mark();
    postCompatibilityChange(*first);
    EXPECT_TRUE(reloaded());

    // Marked again because the reload just before wiped the mark; without this the next check
    // would pass whatever the binding did.
    mark();
    sidebar->setCompatibilityMonitor(second);
    EXPECT_TRUE(reloaded()) << "binding reloads at once";
    mark();
    // The test still holds the first monitor, so its signal really is sent. An unchanged mark
    // therefore means the sidebar stopped listening, not that the sender was gone.
    postCompatibilityChange(*first);
    EXPECT_FALSE(reloaded()) << "the old monitor is no longer heard";
    postCompatibilityChange(*second);
    EXPECT_TRUE(reloaded());
    EXPECT_TRUE(list.item({0, 0})->warningBadge()->isHidden()) << "no warnings, no sign";
}

// The window's own store and monitor drive its sidebar and indicator: an edit that only the
// background compile sees redraws the thumbnail, and the warnings the compile finds show.
TEST(VariantsSidebarController, InTheWindowTheBackgroundCompileRedrawsThumbnailsAndRaisesWarnings)
{
    WindowFixture f {WindowFixture::Compiling {}};
    f.controller->present();
    VariantsSidebarController* sidebar = f.controller->variantsSidebarController();
    ASSERT_TRUE(sidebar);
    const auto store = CompiledSymbolStore::of(f.editor);
    const auto alternate = f.variant->primaryAlternate();
    // True once everything has come to rest: the store is idle, no thumbnail is being rendered,
    // and the sidebar's thumbnail was drawn from the very symbol the store holds now. If the store
    // already has a newer symbol while the thumbnail still comes from the old one, the last
    // comparison fails and the wait goes on.
    const auto landed = [&] {
        const auto& sources = sidebar->thumbnailSources();
        const auto found = sources.find(alternate->id());
        return !store->isBusy() && !sidebar->isRenderingThumbnails() && found != sources.end()
            && found->second == store->symbol(alternate->id());
    };
    ASSERT_TRUE(f.compileUntil(landed));
    // Kept to tell the next compile's result from this one.
    const auto first = store->symbol(alternate->id());
    EXPECT_FALSE(f.controller->compatibilityBubble().isVisible());

    // A shape's new outline changes no item of the sidebar's own lists.
    auto shape = f.document.controller->shapes()->all().front();
    shape->setGeometry(OrvaneCore::ShapeGeometry::rectangle(platform::Rect::make(12, 14, 40, 50)));
    // Right after the edit the old result may still satisfy the resting condition, because the new
    // compile need not have begun. Requiring a different symbol first keeps the wait from ending
    // on the old thumbnail.
    ASSERT_TRUE(f.compileUntil([&] { return store->symbol(alternate->id()) != first && landed(); }))
        << "the thumbnail is drawn from the new compile";

    // A raster image does not export: the compile's warning reaches the badge and the indicator.
    f.document.controller->images()->newObject(std::nullopt, [&](OrvaneCore::ImageModel& image) {
        image.setParentLayerID(alternate->orderedLayers().front()->id());
    });
    // Only the indicator is waited for; the badge is checked straight afterwards, so it has to be
    // up to date by the time the indicator shows.
    ASSERT_TRUE(f.compileUntil([&] { return f.controller->compatibilityBubble().isVisible(); }));
    RenameCommittingCollectionView& list = *sidebar->collection();
    const auto path = list.indexPath(alternate->id());
    ASSERT_TRUE(path);
    EXPECT_FALSE(list.item(*path)->warningBadge()->isHidden());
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
    // A missing first pane would read as 0 here, so the check below also rules that out before the
    // toggle is tried.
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
    // The pane only has to come back at 180 or wider, not at its earlier width: one that was 220
    // wide and returns at 180 passes.
    EXPECT_GE(f.controller->splitView()->sizes().value(0), 180);
    EXPECT_TRUE(view->isVisible());
    EXPECT_GE(view->width(), 180);
}

TEST(VariantsSidebarController, AStandAloneSidebarGoesWithItsController)
{
    // Qt needs an application object before any widget is made, and no window fixture is used
    // here.
    OrvaneAppKitWidgets::Testing::application();
    OrvaneAppKitWidgets::Testing::TestDocument document;
    OrvaneCore::SampleSymbol::populate(*document.controller, "sample");
    auto viewModel = document.open();
    // A QPointer turns null when its widget is destroyed. The inner scope ends the controller
    // while the document and view model live on, so a null pointer afterwards shows that the view
    // went with its controller.
    QPointer<QWidget> view;
    {
        VariantsSidebarController sidebar(viewModel);
        view = sidebar.view();
        EXPECT_EQ(sidebar.collection()->numberOfSections(), 1);
    }
    EXPECT_FALSE(view);
}

} // namespace

namespace {

using namespace OrvaneAppKitWidgets;
using OrvaneAppKitWidgets::Testing::WindowFixture;

TEST(VariantsSidebarController, EachWindowKeepsItsOwnInsertGalleryAndInsertsTheChosenBadge)
{
    WindowFixture first;
    WindowFixture second;
    first.controller->present();
    second.controller->present();
    first.settle();
    ASSERT_TRUE(first.controller->performAction("insertBadgeAdornment:", nullptr));
    ASSERT_TRUE(second.controller->performAction("insertEnclosureAdornment:", nullptr));
    first.settle();
    // Both galleries carry the same object name, but the search covers only the given window's
    // children, so each result belongs to its own window.
    auto* mine = first.controller->window()->findChild<QDialog*>(QStringLiteral("variantGallery"));
    auto* theirs = second.controller->window()->findChild<QDialog*>(QStringLiteral("variantGallery"));
    ASSERT_TRUE(mine);
    ASSERT_TRUE(theirs);
    EXPECT_EQ(mine->windowTitle(), "Insert Badge");
    EXPECT_EQ(theirs->windowTitle(), "Insert Enclosure");

    // The other window's sheet ends; this one's gallery is still there and still works.
    theirs->reject();
    first.settle();
    ASSERT_TRUE(first.controller->window()->findChild<QDialog*>(QStringLiteral("variantGallery")));
    auto* grid = mine->findChild<QListWidget*>(QStringLiteral("galleryGrid"));
    ASSERT_TRUE(grid);
    grid->item(0)->setSelected(true);
    // The group is open around the click, so the insertion is recorded inside it; the action name
    // is read only after the group has been closed.
    first.document.undo->beginUndoGrouping();
    mine->findChild<QPushButton*>(QStringLiteral("galleryOK"))->click();
    first.document.undo->endUndoGrouping();
    first.settle();
    EXPECT_EQ(first.document.undo->undoActionName(), "Insert Adornment");
    EXPECT_EQ(first.document.controller->adornments()->all().size(), 1u);
}

} // namespace
