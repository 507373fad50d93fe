/*
 * Tests the variants sidebar against a real document, from the model to the list and back. Clicks,
 * menus, renames, drags and deletions go through the controller and are checked in the model, the
 * undo name and the list; changes made in the model are checked in the list after settle(), which
 * lets pending updates run. Thumbnails and warnings also need compileAndLand(), since they are
 * made from compiled symbols. Alerts, beeps and the pasteboard are replaced by recorders in the
 * fixture. Variants are addressed by section and alternates by item, with the primary variant in
 * section 0.
 */
#include "ui/UiTestDriver.h"

#include "OrvaneAppKit/CompileStore/CompatibilityMonitor.h"
#include "OrvaneAppKit/StructureCommands/AlternateChangePlanner.h"
#include "OrvaneAppKitWidgets/Sidebar/AlternateItem.h"
#include "OrvaneAppKitWidgets/Sidebar/RoundedSectionBackgroundView.h"
#include "OrvaneAppKitWidgets/Sidebar/VariantNameEditView.h"
#include "OrvaneAppKitWidgets/Sidebar/VariantNameTokenField.h"
#include "OrvaneAppKitWidgets/Sidebar/VariantSectionHeaderView.h"
#include "OrvaneAppKitWidgets/Sidebar/tests/SidebarTestSupport.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/ImageModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "platform/ui/PasteboardType.h"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using namespace OrvaneAppKitWidgets;
using OrvaneAppKitWidgets::SidebarTesting::SidebarFixture;
using OrvaneCore::VariantDirectionSetting;
using OrvaneTestSupport::UiTestDriver;
using Target = RenameCommittingCollectionView::ContextTarget;

// The plan is made from the variant as it is now and applied at once under the given step name; a
// plan kept across another change could describe alternates that have since changed.
void changeDirections(OrvaneViewModel& viewModel, const std::shared_ptr<OrvaneCore::VariantModel>& variant,
    VariantDirectionSetting setting)
{
    AlternateChangePlanner planner(viewModel);
    planner.apply(planner.plan(variant, setting), "Change Variant Direction");
}

// The list becomes one locale set, not one set for each locale: four codes in one call share an
// alternate, while {"de"} and {"fr"} in two calls give two.
void addLocales(OrvaneViewModel& viewModel, const std::shared_ptr<OrvaneCore::VariantModel>& variant,
    std::vector<std::string> locales)
{
    AlternateChangePlanner planner(viewModel);
    planner.apply(planner.planAddingLocaleSet(std::move(locales), variant), "Add Locales");
}

// Separators appear as "-", so one comparison covers both the entries and their grouping.
QStringList menuTitles(const QMenu& menu)
{
    QStringList titles;
    for (const auto* action : menu.actions())
        titles << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return titles;
}

// The title must match exactly, including an ellipsis character at its end. The result is null
// when there is no such entry, and the callers use it without a check.
QAction* menuAction(const QMenu& menu, const QString& title)
{
    for (auto* action : menu.actions()) {
        if (action->text() == title)
            return action;
    }
    return nullptr;
}

int postsOf(const std::vector<std::string>& names, const std::string& name)
{
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

TEST(VariantsSidebarController, ListsThePrimaryVariantFirstThenSeparateOnesWithTheirSectionShapes)
{
    SidebarFixture f;
    const auto early = f.addSeparate();
    // Lower than the other variants, so sorting by z-order alone would put this one above the
    // primary variant.
    early->setZOrder(-5);
    const auto later = f.addSeparate();
    changeDirections(*f.viewModel, later, VariantDirectionSetting::both);
    auto& sidebar = f.makeSidebar();
    auto& list = f.list();

    ASSERT_EQ(list.numberOfSections(), 3);
    EXPECT_EQ(list.sectionIdentifier(0), f.primary->id()) << "a lower z-order never goes above the primary";
    EXPECT_EQ(list.sectionIdentifier(1), early->id());
    EXPECT_EQ(list.sectionIdentifier(2), later->id());
    // One alternate for each direction.
    EXPECT_EQ(list.numberOfItems(2), 2);

    // A one-alternate variant: no header or background, 114 points; several: header, background, 112.
    EXPECT_EQ(list.item({0, 0})->height(), 114);
    EXPECT_FALSE(list.header(0));
    EXPECT_FALSE(list.background(0));
    EXPECT_EQ(list.item({2, 0})->height(), 112);
    ASSERT_TRUE(list.header(2));
    EXPECT_EQ(list.header(2)->height(), 24);
    EXPECT_TRUE(list.background(2));
    // In Qt, bottom() is the last row inside the rectangle, so the 1 has to come off as well to
    // leave the 8 free points between the items.
    EXPECT_EQ(list.item({2, 1})->y() - list.item({2, 0})->geometry().bottom() - 1, 8);
    EXPECT_FALSE(list.item({2, 0})->nameEdit()->isVisibleTo(list.item({2, 0}))) << "the header names it";

    // A one-alternate variant that keeps one direction shows its pill and grows to 134.
    changeDirections(*f.viewModel, early, VariantDirectionSetting::rightToLeft);
    // The list takes up the model change only when pending updates run.
    f.settle();
    // The pill row adds 20 points to the 114 of the plain item.
    EXPECT_EQ(list.item({1, 0})->height(), 134);
    EXPECT_EQ(list.item({1, 0})->pillTexts, QStringList {"RTL"});
    EXPECT_FALSE(sidebar.isRenaming());
}

TEST(VariantsSidebarController, TheSelectionFollowsTheActiveAlternateBothWaysWithoutEchoes)
{
    SidebarFixture f;
    const auto other = f.addSeparate();
    f.makeSidebar();
    auto& list = f.list();
    EXPECT_TRUE(list.item({0, 0})->isSelected());

    // Created after the sidebar, so posts made while it was set up are not counted.
    Testing::PostedNames posted(f.viewModel.get());
    UiTestDriver::click(*list.contentView(), list.item({1, 0})->geometry().center());
    f.settle();
    EXPECT_EQ(f.viewModel->activeAlternate(), other->primaryAlternate());
    EXPECT_EQ(postsOf(posted.names, Testing::PostedNames::activeVariantDidChange), 1);
    // The same item again: the count must stay at 1.
    UiTestDriver::click(*list.contentView(), list.item({1, 0})->geometry().center());
    f.settle();
    EXPECT_EQ(postsOf(posted.names, Testing::PostedNames::activeVariantDidChange), 1)
        << "re-selecting is no change";

    // From the canvas or a menu: the list follows without setting the alternate back.
    f.viewModel->setActiveAlternate(f.primary->primaryAlternate());
    f.settle();
    // One more than before. If the list answered by setting the alternate again, an echo would
    // show as a third post.
    EXPECT_EQ(postsOf(posted.names, Testing::PostedNames::activeVariantDidChange), 2);
    EXPECT_TRUE(list.item({0, 0})->isSelected());
    EXPECT_FALSE(list.item({1, 0})->isSelected());
}

TEST(VariantsSidebarController, DeletesASeparateVariantAfterAskingButNeverThePrimaryAlone)
{
    SidebarFixture f;
    const auto separate = f.addSeparate();
    auto& sidebar = f.makeSidebar();
    // The suffix carries its own full stop, so the two parts join without one.
    const std::string name = "heart" + separate->nameSuffix();

    // The only alternate of the primary variant: nothing to delete.
    EXPECT_FALSE(sidebar.deleteButton()->isEnabled());
    // Called directly, past the disabled button: the action itself must also refuse, without
    // asking.
    sidebar.deleteClicked();
    EXPECT_TRUE(f.alerts.presented().empty());

    f.viewModel->setActiveAlternate(separate->primaryAlternate());
    f.settle();
    EXPECT_TRUE(sidebar.deleteButton()->isEnabled());
    // The script answers by button index: 0 is Cancel and, further down, 1 is Delete.
    f.alerts.script({0});
    sidebar.deleteClicked();
    ASSERT_EQ(f.alerts.presented().size(), 1u);
    const auto& asked = f.alerts.presented().back();
    EXPECT_EQ(asked.messageText, "Delete \u201C" + name + "\u201D?");
    EXPECT_EQ(asked.informativeText, "This variant and its layers will be deleted.");
    EXPECT_EQ(asked.buttons, (std::vector<std::string> {"Cancel", "Delete"}));
    EXPECT_EQ(f.document.controller->variants()->objectWithID(separate->id()), separate) << "Cancel keeps it";

    f.document.undo->beginUndoGrouping();
    f.alerts.script({1});
    sidebar.deleteClicked();
    f.document.undo->endUndoGrouping();
    f.settle();
    // The lookup by id finds nothing any more, and the list is back to the primary variant's
    // section.
    EXPECT_FALSE(f.document.controller->variants()->objectWithID(separate->id()));
    EXPECT_EQ(f.document.undo->undoActionName(), "Delete Variant");
    EXPECT_EQ(f.list().numberOfSections(), 1);
}

// The wording depends on what the deletion takes along: a whole family, one localised alternate,
// or a choice between the two. Here the separate variant has its primary alternate plus de and fr,
// and the primary variant has one for ja.
TEST(VariantsSidebarController, TheDeleteQuestionNamesWhatGoesWithTheAlternate)
{
    SidebarFixture f;
    const auto family = f.addSeparate();
    addLocales(*f.viewModel, family, {"de"});
    addLocales(*f.viewModel, family, {"fr"});
    addLocales(*f.viewModel, f.primary, {"ja"});
    auto& sidebar = f.makeSidebar();
    const std::string name = "heart" + family->nameSuffix();
    ASSERT_EQ(family->alternates().size(), 3u);

    // The primary alternate of a separate variant takes its whole family.
    const auto whole = sidebar.deleteAction(*family->primaryAlternate());
    EXPECT_EQ(whole.kind, SidebarDeleteAction::Kind::variantOnly);
    // The count includes the primary alternate itself: 1 + de + fr.
    EXPECT_EQ(whole.alternateCount, 3);
    sidebar.confirmDeleteAlternate(family->primaryAlternate());
    ASSERT_EQ(f.alerts.presented().size(), 1u);
    EXPECT_EQ(f.alerts.presented()[0].messageText, "Delete \u201C" + name + "\u201D and its 3 alternates?");
    EXPECT_EQ(f.alerts.presented()[0].informativeText,
        "The primary alternate can\u2019t be removed on its own, so the whole family is deleted together.");
    EXPECT_EQ(f.alerts.presented()[0].buttons, (std::vector<std::string> {"Cancel", "Delete All " + name}));

    // A localised alternate of the primary variant goes alone, without the whole-variant choice.
    std::shared_ptr<OrvaneCore::AlternateModel> japanese;
    // Looked up by its locale, so the test does not depend on the order of the alternates.
    for (const auto& each : f.primary->alternates()) {
        if (each->localeSet() == std::vector<std::string> {"ja"})
            japanese = each;
    }
    ASSERT_TRUE(japanese);
    // The primary alternate of the primary variant cannot be deleted, even with a second alternate
    // beside it.
    EXPECT_EQ(sidebar.deleteAction(*f.primary->primaryAlternate()).kind, SidebarDeleteAction::Kind::none);
    f.document.undo->beginUndoGrouping();
    // Index 1 is "Delete ja" in this alert, as the button list below shows.
    f.alerts.script({1});
    sidebar.confirmDeleteAlternate(japanese);
    f.document.undo->endUndoGrouping();
    const auto& chooser = f.alerts.presented().back();
    EXPECT_EQ(chooser.messageText, "Delete from \u201Cheart\u201D?");
    EXPECT_EQ(chooser.informativeText, "\u201CDelete ja\u201D removes just that alternate.");
    EXPECT_EQ(chooser.buttons, (std::vector<std::string> {"Cancel", "Delete ja"}));
    f.settle();
    EXPECT_EQ(f.primary->alternates().size(), 1u);
    EXPECT_EQ(f.document.undo->undoActionName(), "Remove Locales");

    // A localised alternate of a separate variant offers the whole variant as well.
    const auto german = sidebar.deleteAction(*family->orderedAlternates().at(1));
    ASSERT_EQ(german.kind, SidebarDeleteAction::Kind::chooser);
    // Only the alert is built here, with an invented dependant, and nothing is shown or deleted.
    // The search text spans the joint between two sentences, so it also checks that the dependants
    // come after the whole-variant choice.
    const auto offered = SidebarDeleteAlerts::chooser(name, german, {"heart.a"});
    EXPECT_EQ(offered.buttons.back(), "Delete All " + name);
    EXPECT_NE(offered.informativeText.find(
                  " \u201CDelete All " + name + "\u201D removes the whole variant. heart.a proxies"),
        std::string::npos)
        << offered.informativeText;
}

// Without dependants the text is returned unchanged. One name takes "proxies", and several are
// joined by commas and take "proxy".
TEST(VariantsSidebarController, TheDependantsSentenceNamesEveryVariantThatShowsThisOne)
{
    EXPECT_EQ(SidebarDeleteAlerts::withDependants("Gone.", {}), "Gone.");
    EXPECT_EQ(SidebarDeleteAlerts::withDependants("Gone.", {"heart.fill"}),
        "Gone. heart.fill proxies this variant; their proxy layers will show nothing until retargeted.");
    EXPECT_EQ(SidebarDeleteAlerts::withDependants("Gone.", {"heart.a", "heart.b"}),
        "Gone. heart.a, heart.b proxy this variant; their proxy layers will show nothing until retargeted.");
}

TEST(VariantsSidebarController, RenamesInPlaceAsABaseNameTokenAndASuffix)
{
    SidebarFixture f;
    const auto separate = f.addSeparate();
    const auto other = f.addSeparate();
    f.makeSidebar();
    auto& list = f.list();
    // This pointer and the field taken from it serve until the rename is committed, which
    // refreshes the list; the checks after that ask the list again.
    auto* item = list.item({1, 0});
    EXPECT_EQ(item->accessibleName(), QString::fromStdString("heart" + separate->nameSuffix()));

    // A double click edits the name: the base name is a token, only the suffix is selected.
    f.sidebar->view()->window()->activateWindow();
    // The last argument is the click count, so the two calls form a double click: a first press
    // and then the second.
    UiTestDriver::click(*list.contentView(), item->geometry().center(), Qt::LeftButton, {}, 1);
    UiTestDriver::click(*list.contentView(), item->geometry().center(), Qt::LeftButton, {}, 2);
    f.settle();
    auto* field = item->nameEdit()->tokenField();
    ASSERT_TRUE(item->nameEdit()->isEditing());
    EXPECT_TRUE(f.sidebar->isRenaming());
    EXPECT_EQ(field->token()->text(), "heart");
    // substr(1) drops the full stop, which is not part of the selection.
    EXPECT_EQ(field->editor()->selectedText(), QString::fromStdString(separate->nameSuffix().substr(1)));

    // Model changes while typing leave the list alone.
    f.viewModel->addVariant(OrvaneViewModel::NewVariantKind::blank, nullptr, false);
    f.settle();
    // The model has four variants by now, but the refresh is held back while the name is being
    // edited; it shows after the commit below.
    EXPECT_EQ(list.numberOfSections(), 3);

    // The commit happens inside the key press, so the group has to be open before Return is sent.
    f.document.undo->beginUndoGrouping();
    UiTestDriver::typeText(*field->editor(), "outline");
    UiTestDriver::pressKey(*field->editor(), Qt::Key_Return);
    f.document.undo->endUndoGrouping();
    f.settle();
    EXPECT_EQ(separate->nameSuffix(), ".outline");
    EXPECT_EQ(f.document.undo->undoActionName(), "Rename Variant");
    EXPECT_FALSE(f.sidebar->isRenaming());
    EXPECT_EQ(list.numberOfSections(), 4) << "the rename refreshes the list";
    EXPECT_EQ(f.beeps, 0);

    // A suffix another variant has is refused with a beep; the old name shows again.
    f.sidebar->commitRename(QString::fromStdString(other->nameSuffix()), separate->id());
    EXPECT_EQ(f.beeps, 1);
    EXPECT_EQ(separate->nameSuffix(), ".outline");
    // Just spaces and full stops, so no name is left after cleaning. The beeps add up over the
    // test, hence 2.
    f.sidebar->commitRename(QStringLiteral("  ...  "), separate->id());
    EXPECT_EQ(f.beeps, 2) << "a name that sanitises to nothing";

    // The primary variant's name is the symbol's.
    f.sidebar->commitRename(QStringLiteral("Star Fill"), f.primary->id());
    EXPECT_EQ(f.document.controller->document()->symbolName(), "star.fill");
    EXPECT_EQ(list.item({0, 0})->nameEdit()->displayText(), "star.fill");
}

TEST(VariantsSidebarController, PillsShowDirectionsAndTheFirstThreeLocales)
{
    SidebarFixture f;
    const auto family = f.addSeparate();
    changeDirections(*f.viewModel, family, VariantDirectionSetting::both);
    addLocales(*f.viewModel, family, {"de", "fr", "it", "ja"});
    f.makeSidebar();
    auto& list = f.list();
    // Keyed by pill texts, so the items can be found whatever their order in the section.
    std::map<QStringList, AlternateItem*> byPills;
    for (int index = 0; index < list.numberOfItems(1); ++index)
        byPills[list.item({1, index})->pillTexts] = list.item({1, index});
    ASSERT_TRUE(byPills.contains(QStringList {"LTR"}));
    ASSERT_TRUE(byPills.contains(QStringList {"RTL"}));
    // Four locales: the first three are named and the remaining 4 - 3 = 1 is shown as "+1". With
    // the direction that makes the five pills expected below.
    const QStringList localised {"LTR", "de", "fr", "it", "+1"};
    ASSERT_TRUE(byPills.contains(localised)) << list.numberOfItems(1);
    auto* item = byPills[localised];
    const auto pills = item->pills();
    ASSERT_EQ(pills.size(), 5u);
    // The tool tip of the last pill gives the full list, including the locale that has no pill of
    // its own.
    EXPECT_EQ(pills.back()->toolTip(), "de, fr, it, ja");
    ASSERT_TRUE(pills.front()->imageView()) << "the direction pill has its arrow";
    const auto* row = pills.front()->layout();
    // Compares places in the layout, since a higher index comes later in the row.
    EXPECT_GT(row->indexOf(pills.front()->imageView()), row->indexOf(pills.front()->label()))
        << "after the text for LTR";
    EXPECT_TRUE(item->pillRow()->isVisible());
    EXPECT_GT(item->pillRow()->width(), 60) << "the row is laid out under the thumbnail";
    // bottom() + 1 is the first row below the thumbnail, and 4 is the gap.
    EXPECT_EQ(item->pillRow()->y(), item->thumbView()->geometry().bottom() + 1 + 4);
    EXPECT_TRUE(item->warningBadge()->isHidden()) << "warnings show on the primary alternate only";
    // The name is followed by a comma and more text, so alternates of one family do not share a
    // bare name.
    EXPECT_TRUE(
        item->accessibleName().startsWith(QString::fromStdString("heart" + family->nameSuffix() + ", ")));
    // No double-click renaming inside a family: its header renames it.
    EXPECT_FALSE(item->onDoubleClick);
}

// Building a menu already changes the active alternate, so the entries, which act on the active
// variant, apply to the one that was clicked.
TEST(VariantsSidebarController, ContextMenusActOnTheClickedVariantAfterMakingItActive)
{
    SidebarFixture f;
    const auto family = f.addSeparate();
    addLocales(*f.viewModel, family, {"de"});
    auto& sidebar = f.makeSidebar();
    const std::string name = "heart" + family->nameSuffix();

    auto itemMenu = sidebar.contextMenu(Target::alternate({1, 1}));
    ASSERT_TRUE(itemMenu);
    // Checked before an entry is triggered: opening the menu was enough.
    EXPECT_EQ(f.viewModel->activeVariant(), family);
    EXPECT_EQ(menuTitles(*itemMenu),
        (QStringList {"Rename", "Duplicate Variant", "Delete\u2026", "-", "Insert Proxy of", "-",
            "Copy Symbol Name", "-", "Add"}));
    EXPECT_TRUE(menuAction(*itemMenu, "Delete\u2026")->isEnabled());
    // Even from a localised alternate, the name copied is that of the variant.
    menuAction(*itemMenu, "Copy Symbol Name")->trigger();
    EXPECT_EQ(f.pasteboard.string(platform::PasteboardType::utf8PlainText), name);

    f.document.undo->beginUndoGrouping();
    menuAction(*itemMenu, "Duplicate Variant")->trigger();
    f.document.undo->endUndoGrouping();
    f.settle();
    EXPECT_EQ(f.document.undo->undoActionName(), "Duplicate Variant");
    // The primary variant, the family and its copy.
    EXPECT_EQ(f.list().numberOfSections(), 3);

    auto primaryHeader = sidebar.makeHeaderMenu(f.primary);
    // The primary variant's header offers the deletion but keeps it disabled.
    EXPECT_FALSE(menuAction(*primaryHeader, "Delete All heart\u2026")->isEnabled());
    // Moves the activity away from the family, so the next check shows that the header menu brings
    // it back.
    f.viewModel->setActiveAlternate(f.primary->primaryAlternate());
    auto header = sidebar.contextMenu(Target::header(1));
    EXPECT_EQ(f.viewModel->activeAlternate(), family->primaryAlternate());
    EXPECT_EQ(menuTitles(*header),
        (QStringList {"Rename Variant", QString::fromStdString("Delete All " + name + "\u2026")}));
    EXPECT_TRUE(header->actions().back()->isEnabled());

    auto background = sidebar.contextMenu(Target::background());
    EXPECT_EQ(menuTitles(*background),
        (QStringList {
            "Slash", "Badge\u2026", "Enclosure\u2026", "-", "Custom (based on primary)", "Empty Variant"}));
    f.document.undo->beginUndoGrouping();
    menuAction(*background, "Slash")->trigger();
    f.document.undo->endUndoGrouping();
    f.settle();
    EXPECT_EQ(f.document.undo->undoActionName(), "Add Variant");
    EXPECT_EQ(f.list().numberOfSections(), 4);
    // The new variant takes the last section, index 3 of 4, and becomes active without a click.
    EXPECT_EQ(f.viewModel->activeVariant()->id(), *f.list().sectionIdentifier(3))
        << "the new variant is active";
}

// Follows the order of calls in a drag: canDrag, pasteboardWriter, dragWillBegin, then
// validateDrop for each position, acceptDrop, and dragEnded in the end. The model changes in
// acceptDrop; until then the new order exists only as a preview.
TEST(VariantsSidebarController, DraggingASectionPreviewsTheOrderAndDropsAsOneReorder)
{
    SidebarFixture f;
    const auto a = f.addSeparate();
    const auto b = f.addSeparate();
    auto& sidebar = f.makeSidebar();
    auto& list = f.list();
    // The text form of the variant's id identifies it on the pasteboard, and the drop methods take
    // the same text.
    const QString payload = QString::fromStdString(b->id().description());

    EXPECT_FALSE(sidebar.canDrag({0, 0})) << "the primary variant never moves";
    ASSERT_TRUE(sidebar.canDrag({2, 0}));
    EXPECT_EQ(sidebar.pasteboardWriter({2, 0}), payload);
    EXPECT_TRUE(list.item({2, 0})->sectionDragImage) << "the whole section is the drag image";
    sidebar.dragWillBegin({2, 0});
    EXPECT_EQ(sidebar.draggingVariantID(), b->id());
    // The item stays in the list but is hidden while it is dragged; dragEnded() shows it again.
    EXPECT_TRUE(list.item({2, 0})->isHidden());

    // Above the primary: no place, the list stays as the model has it.
    EXPECT_FALSE(sidebar.validateDrop(payload, 1));
    EXPECT_FALSE(sidebar.dragPreviewOrder());
    // Between the primary and a: previewed as primary, b, a.
    const double betweenFirstAndSecond
        = (sidebar.sectionFrame(0).maxY() + sidebar.sectionFrame(1).minY()) / 2;
    EXPECT_TRUE(sidebar.validateDrop(payload, betweenFirstAndSecond));
    ASSERT_TRUE(sidebar.dragPreviewOrder());
    EXPECT_EQ(
        *sidebar.dragPreviewOrder(), (std::vector<KQFile::ModelID> {f.primary->id(), b->id(), a->id()}));
    // The list already shows b in second place, while the z-orders are still the old ones.
    EXPECT_EQ(list.sectionIdentifier(1), b->id());

    f.document.undo->beginUndoGrouping();
    // No position is passed: the drop applies the order previewed last, so validateDrop() has to
    // come first.
    EXPECT_TRUE(sidebar.acceptDrop(payload));
    f.document.undo->endUndoGrouping();
    sidebar.dragEnded();
    f.settle();
    EXPECT_EQ(f.document.undo->undoActionName(), "Reorder Variants");
    // The separate variants are numbered in their new order, b with 1 and a with 2.
    EXPECT_EQ(b->zOrder(), 1);
    EXPECT_EQ(a->zOrder(), 2);
    EXPECT_FALSE(sidebar.draggingVariantID());
    EXPECT_FALSE(list.item({1, 0})->isHidden());
    EXPECT_EQ(list.sectionIdentifier(1), b->id());

    // Dropped where it already was: nothing changes and nothing is recorded.
    const bool couldUndo = f.document.undo->canUndo();
    f.document.undo->undo();
    f.settle();
    ASSERT_TRUE(couldUndo);
    // The undo has put a back into section 1. Hovering over its own middle is a valid drop, but
    // there is no preview order, and acceptDrop() reports that nothing was done.
    sidebar.dragWillBegin({1, 0});
    EXPECT_TRUE(
        sidebar.validateDrop(QString::fromStdString(a->id().description()), sidebar.sectionFrame(1).midY()));
    EXPECT_FALSE(sidebar.dragPreviewOrder());
    EXPECT_FALSE(sidebar.acceptDrop(QString::fromStdString(a->id().description())));
    sidebar.dragEnded();
    EXPECT_EQ(a->zOrder(), 1);
    // A section that does not exist is answered with false.
    EXPECT_FALSE(sidebar.canDrag({9, 0}));
}

// Watches two counters: landings count the thumbnails that arrived, and full renders count the
// passes that redraw the whole set. An edit inside the same framing may raise only the first, and
// a new framing side has to raise the second.
TEST(VariantsSidebarController, EveryAlternateGetsARealThumbnailAndAnEditRendersOnlyItsOwn)
{
    SidebarFixture f;
    const auto family = f.addSeparate();
    addLocales(*f.viewModel, family, {"de"});
    auto& sidebar = f.makeSidebar();
    ASSERT_TRUE(f.compileAndLand());
    const auto alternates = sidebar.allAlternates();
    // The primary variant's alternate and the two of the family.
    ASSERT_EQ(alternates.size(), 3u);
    for (const auto& alternate : alternates) {
        ASSERT_TRUE(sidebar.thumbnails().contains(alternate->id()));
        // Each thumbnail remembers the compiled symbol it was drawn from; equality with the store
        // shows that it is up to date.
        EXPECT_EQ(sidebar.thumbnailSources().at(alternate->id()), f.store()->symbol(alternate->id()));
    }
    // The sample's thumbnail is drawn ink on the white canvas, not a placeholder.
    const QImage picture = sidebar.thumbnails().at(f.primary->primaryAlternate()->id()).toImage();
    EXPECT_EQ(picture.width(), 168);
    // Pixels darker than mid grey count as ink. More than 200 of them rule out an empty picture.
    int inked = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            inked += qGray(picture.pixel(x, y)) < 128 ? 1 : 0;
    }
    EXPECT_GT(inked, 200);
    EXPECT_FALSE(f.list().item({0, 0})->thumbnail().isNull());

    // An edit of one alternate that keeps the framing side re-renders that alternate only.
    const auto fullRenders = sidebar.fullRenderCount();
    const auto landings = sidebar.landingCount();
    const auto edited = f.primary->primaryAlternate();
    const auto before = f.store()->symbol(edited->id());
    // The sample's shapes are all on the primary alternate; the other alternates are empty.
    const auto shapes = f.document.controller->shapes()->all();
    ASSERT_FALSE(shapes.empty());
    // Hiding a shape changes what is drawn but neither the margins nor the guides, so the framing
    // side stays the same.
    shapes.front()->setVisible(false);
    ASSERT_TRUE(f.compileAndLand());
    EXPECT_EQ(sidebar.fullRenderCount(), fullRenders);
    // A difference of 1 out of three alternates: the other two kept their compiled symbols.
    EXPECT_EQ(sidebar.landingCount() - landings, 1) << "the unchanged alternates are not drawn again";
    EXPECT_NE(sidebar.thumbnailSources().at(edited->id()), before);

    // Moving a margin so that the framing side changes re-renders every thumbnail.
    auto right = edited->rightMargin();
    // The three weights move together, so the box grows by 400 whichever of them is the widest.
    right.regular += 400;
    right.ultralight += 400;
    right.black += 400;
    edited->setRightMargin(right);
    f.settle();
    // The full pass starts with the margin change itself, before the new compile has landed.
    EXPECT_GT(sidebar.fullRenderCount(), fullRenders);
    ASSERT_TRUE(f.compileAndLand());
    // Once the compile has landed, the thumbnails must have caught up with the symbols in the
    // store.
    for (const auto& alternate : alternates)
        EXPECT_EQ(sidebar.thumbnailSources().at(alternate->id()), f.store()->symbol(alternate->id()));
}

// Destroys the sidebar while renders are still running. Their completions arrive later and must do
// nothing with the sidebar that is gone.
TEST(VariantsSidebarController, RendersInFlightWhenTheSidebarGoesLandNothing)
{
    SidebarFixture f;
    f.makeSidebar();
    ASSERT_TRUE(f.compileAndLand());
    f.sidebar->refreshThumbnails();
    // Makes sure that work is really under way; otherwise the reset below would test nothing.
    EXPECT_TRUE(f.sidebar->isRenderingThumbnails());
    f.sidebar.reset();
    // The completions find the sidebar gone.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    f.settle();
    // There is no value left to compare: getting here without a crash is the result.
    SUCCEED();
}

} // namespace

namespace {

using namespace OrvaneAppKitWidgets;
using OrvaneAppKitWidgets::SidebarTesting::SidebarFixture;

// The warning arises in the German alternate but is shown by the family's primary alternate, which
// speaks for the whole variant. Neither the German item nor the primary variant may show it.
TEST(VariantsSidebarController, AVariantsWarningsShowOnItsPrimaryAlternatesBadge)
{
    SidebarFixture f;
    const auto family = f.addSeparate();
    AlternateChangePlanner planner(*f.viewModel);
    planner.apply(planner.planAddingLocaleSet({"de"}, family), "Add Locales");
    std::shared_ptr<OrvaneCore::AlternateModel> german;
    // Of the family's two alternates, the German one is the one that has locales.
    for (const auto& each : family->alternates()) {
        if (!each->localeSet().empty())
            german = each;
    }
    ASSERT_TRUE(german);
    // A raster image on the German alternate does not export.
    f.document.controller->images()->newObject(std::nullopt, [&](OrvaneCore::ImageModel& image) {
        image.setParentLayerID(german->orderedLayers().front()->id());
    });
    auto& sidebar = f.makeSidebar();
    // Connected before the compile, so the monitor is in place when the results land.
    sidebar.setCompatibilityMonitor(CompatibilityMonitor::create(f.editor));
    ASSERT_TRUE(f.compileAndLand());
    f.settle();
    auto& list = f.list();
    // The items are found by id, as their order inside the family is not what is tested.
    // Dereferencing relies on both alternates being in the list.
    const auto primaryPath = *list.indexPath(family->primaryAlternate()->id());
    const auto germanPath = *list.indexPath(german->id());
    auto* badge = list.item(primaryPath)->warningBadge();
    EXPECT_FALSE(badge->isHidden());
    // The tool tip carries the text of the warning, which shows that the badge is there for this
    // image and not for some other reason.
    EXPECT_NE(badge->toolTip().indexOf("contains a raster image"), -1) << badge->toolTip().toStdString();
    EXPECT_TRUE(list.item(germanPath)->warningBadge()->isHidden());
    EXPECT_TRUE(list.item({0, 0})->warningBadge()->isHidden()) << "the primary variant has none";
}

} // namespace
