/*
 * Drives the locale picker sheet and the variant pane's locale table with synthetic clicks and key
 * presses, then checks the codes handed back, the rows shown and the name of the undo step. One
 * fixture opens the sheet on a bare window and collects what its commit callback receives. The
 * other builds a document with two locale sets and points the shared InspectorServices at its own
 * window and scripted alert presenter. The shown sheet is reached through the static
 * LocalePickerSheet::active(), and a second one is refused while it is up, so both fixtures reject
 * a leftover sheet before their members go away.
 */
#include "OrvaneAppKit/Inspection/InspectorServices.h"
#include "OrvaneAppKitWidgets/Inspector/LocalePickerSheet.h"
#include "OrvaneAppKitWidgets/Inspector/VariantLocaleTable.h"
#include "OrvaneAppKitWidgets/Inspector/tests/InspectorTestSupport.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/SymbolLocale.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "platform/ui/Alert.h"

#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

namespace OrvaneAppKitWidgets {
namespace {

using namespace OrvaneAppKitWidgets::Testing;

// Opens picker sheets without any document behind them. The host must outlive the sheet it
// presents, because the commit callback writes into it.
struct PickerHost {
    // Comes before the window because members are initialised in declaration order and a QWidget
    // cannot be constructed until the QApplication exists.
    QApplication& app = Testing::application();
    QWidget window;
    // One entry per commit, holding that commit's whole list of codes, so the outer size tells how
    // often the callback ran.
    std::vector<std::vector<std::string>> commits;
    PickerHost() { window.resize(400, 500); }
    LocalePickerSheet* present(std::vector<std::string> selected = {}, std::set<std::string> used = {})
    {
        return LocalePickerSheet::present(&window, QStringLiteral("Add Locales"), selected, used,
            [this](const std::vector<std::string>& codes) { commits.push_back(codes); });
    }
    ~PickerHost()
    {
        // Ends a sheet the test left open while the commits vector still exists, and frees the
        // single slot so that the next test can present its own.
        if (auto* shown = LocalePickerSheet::active())
            shown->reject();
        QApplication::processEvents();
    }
};

TEST(LocalePickerSheetTest, FiltersAndCommitsTheCodesThatAreOnInListOrder)
{
    PickerHost host;
    auto* picker = host.present({}, {"ja"});
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->windowTitle(), "Add Locales");
    // The total is pinned to a number as well as compared with the checkboxes, so a change to the
    // list of locales must change this test too.
    const auto all = OrvaneCore::SymbolLocale::allLocales().size();
    EXPECT_EQ(all, 58u);
    EXPECT_EQ(picker->shownCheckboxes().size(), all);
    picker->applyFilter(QStringLiteral("   "));
    EXPECT_EQ(picker->shownCheckboxes().size(), all) << "only blanks: everything";
    UiTestDriver::typeText(*picker->filterField(), "ARA");
    // The field was given "ARA" while the expected count is worked out with "ara", so the two
    // agree only if letter case makes no difference to the filter.
    std::size_t matching = 0;
    for (const auto& locale : OrvaneCore::SymbolLocale::allLocales())
        matching += locale.matches("ara") ? 1 : 0;
    EXPECT_EQ(picker->shownCheckboxes().size(), matching);
    EXPECT_FALSE(picker->checkbox("ar")->isHidden());

    auto* japanese = picker->checkbox("ja");
    EXPECT_FALSE(japanese->isEnabled());
    EXPECT_EQ(japanese->toolTip(), "Already used by another locale set");
    EXPECT_FALSE(picker->okButton()->isEnabled());
    UiTestDriver::pressKey(*picker, Qt::Key_Return);
    EXPECT_TRUE(host.commits.empty()) << "nothing on: Return does nothing";

    // Turn on Hebrew, then Arabic after filtering Hebrew out of view: both are committed, in list
    // order; Escape in the filter clears it and keeps the sheet.
    picker->checkbox("he")->setChecked(true);
    picker->checkbox("ar")->setChecked(true);
    // Lookup by code still reaches a checkbox that the filter hides, and hiding leaves its state
    // alone. That is why "he" is part of the commit below.
    EXPECT_TRUE(picker->checkbox("he")->isHidden());
    // With text in the filter, Escape is used up by clearing it. The next test presses it on an
    // empty filter, and there it ends the sheet.
    UiTestDriver::pressKey(*picker->filterField(), Qt::Key_Escape);
    EXPECT_EQ(picker->filterField()->text(), "");
    EXPECT_TRUE(picker->isVisible());
    EXPECT_TRUE(picker->okButton()->isEnabled());
    UiTestDriver::click(*picker->okButton(), QPoint(5, 5));
    ASSERT_EQ(host.commits.size(), 1u);
    // "he" was turned on before "ar", yet "ar" comes first: the commit follows the order of the
    // locale list, not the order of the clicks.
    EXPECT_EQ(host.commits[0], (std::vector<std::string> {"ar", "he"}));
    EXPECT_FALSE(LocalePickerSheet::active());
}

TEST(LocalePickerSheetTest, ASecondSheetIsRefusedWhileOneIsShown)
{
    PickerHost host;
    // A QPointer turns null when its object is destroyed, so the check after the refused second
    // call really tells whether the first sheet is still alive.
    QPointer<LocalePickerSheet> first = host.present({"fr"});
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->checkbox("fr")->isChecked());
    EXPECT_EQ(host.present(), nullptr);
    QApplication::processEvents();
    ASSERT_TRUE(first) << "the shown sheet lives on";
    EXPECT_EQ(LocalePickerSheet::active(), first.data());
    // Escape with an empty filter cancels without committing.
    UiTestDriver::pressKey(*first->filterField(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(LocalePickerSheet::active());
    EXPECT_TRUE(host.commits.empty());
    // This sheet stays open until the host's destructor rejects it.
    EXPECT_TRUE(host.present()) << "once it has ended a new one is shown";
    EXPECT_EQ(LocalePickerSheet::present(nullptr, QStringLiteral("x"), {}, {}, {}), nullptr)
        << "no document window: nothing";
}

// The variant pane's table over a real document whose variant carries two locale sets.
struct LocalisedDocument : InspectedDocument {
    QWidget documentWindow;
    // Stands in for real alert windows: answers are scripted beforehand, and what was asked can be
    // counted afterwards.
    platform::HeadlessAlertPresenter alerts;
    LocalisedDocument()
    {
        // Makes one alternate per locale set, which gives the table its two starting rows.
        for (const auto& set : std::vector<std::vector<std::string>> {{"ar", "he"}, {"ja"}}) {
            f.document.controller->alternates()->newObject(
                std::nullopt, [&](OrvaneCore::AlternateModel& made) {
                    made.setParentVariantID(f.variant->id());
                    made.setZOrder(static_cast<std::int64_t>(f.variant->alternates().size()));
                    made.setLocaleSet(set);
                });
        }
        f.settle();
        // Cleared after settling, so that building the fixture does not count and undoSteps() in
        // the test sees the table's edits alone.
        f.document.undo->removeAllActions();
        // Refreshed last, so that a table built on the proxy starts from the sets just added.
        proxy.refresh(SelectionProxy::allKeys());
        documentWindow.resize(500, 500);
        // Whatever view model it is asked about, the answer is this one window, which gives the
        // table something to present its sheet on. The lambda captures the fixture, so it must not
        // outlive it.
        InspectorServices::shared().windowShowing
            = [this](const OrvaneViewModel&) -> const void* { return &documentWindow; };
        InspectorServices::shared().alerts = &alerts;
    }
    ~LocalisedDocument()
    {
        if (auto* shown = LocalePickerSheet::active())
            shown->reject();
        QApplication::processEvents();
        // The services are shared by the whole process and refer to members of this fixture. Both
        // entries are reset here, before those members are destroyed, or a later test would reach
        // a dead window or presenter.
        InspectorServices::shared().windowShowing = nullptr;
        InspectorServices::shared().alerts = nullptr;
    }
};

TEST(VariantLocaleTableTest, ListsAddsEditsAndRemovesTheVariantsLocaleSets)
{
    LocalisedDocument d;
    VariantLocaleTable table(d.proxy);
    ASSERT_EQ(table.table()->count(), 2);
    EXPECT_EQ(table.table()->item(0)->text(), "ar + he");
    EXPECT_EQ(table.table()->item(0)->toolTip(), VariantLocaleTable::rowToolTip({"ar", "he"}));
    EXPECT_TRUE(table.table()->item(0)->toolTip().contains(QStringLiteral(", ")));
    EXPECT_TRUE(table.addButton()->isEnabled());
    EXPECT_FALSE(table.removeButton()->isEnabled()) << "no row selected";

    // Adding offers every used code disabled; committing adds one set as one step.
    UiTestDriver::click(*table.addButton(), QPoint(5, 5));
    auto* picker = LocalePickerSheet::active();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->windowTitle(), "Add Locales");
    for (const char* code : {"ar", "he", "ja"})
        EXPECT_FALSE(picker->checkbox(code)->isEnabled()) << code;
    picker->checkbox("fr")->setChecked(true);
    d.asOneEvent([&] { UiTestDriver::click(*picker->okButton(), QPoint(5, 5)); });
    ASSERT_EQ(table.table()->count(), 3);
    EXPECT_EQ(d.f.document.undo->undoActionName(), "Add Locales");

    // Editing "ar + he" selects its codes and leaves only the other sets' codes disabled.
    d.proxy.refresh(SelectionProxy::allKeys());
    // The row is looked up by its codes, so the test does not depend on where the added set was
    // placed. Subtracting iterators from separate calls needs localeSets() to return a reference
    // to one and the same container.
    const int arabic = int(
        std::find(table.localeSets().begin(), table.localeSets().end(), std::vector<std::string> {"ar", "he"})
        - table.localeSets().begin());
    table.editLocaleSet(arabic);
    // The earlier sheet ended with its OK click, so its pointer is stale and the active one has to
    // be fetched again.
    picker = LocalePickerSheet::active();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->windowTitle(), "Edit Locales");
    EXPECT_TRUE(picker->checkbox("ar")->isChecked());
    EXPECT_TRUE(picker->checkbox("he")->isEnabled());
    EXPECT_FALSE(picker->checkbox("ja")->isEnabled());
    picker->checkbox("he")->setChecked(false);
    d.asOneEvent([&] { UiTestDriver::click(*picker->okButton(), QPoint(5, 5)); });
    EXPECT_EQ(d.f.document.undo->undoActionName(), "Edit Locales");
    const auto& sets = table.localeSets();
    // The set was {"ar", "he"}; with "he" turned off, the same set is now {"ar"}.
    EXPECT_NE(std::find(sets.begin(), sets.end(), std::vector<std::string> {"ar"}), sets.end());

    // A right click on a row selects it and offers two items; below the rows, none.
    std::unique_ptr<QMenu> menu(table.contextMenu(1));
    // An ASSERT, because actions()[1] is triggered further down and needs the second item to
    // exist. The unique_ptr owns the menu, so the table must hand out one that the caller may
    // delete.
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), "Edit Locales\u2026");
    EXPECT_EQ(table.table()->currentRow(), 1);
    EXPECT_TRUE(table.removeButton()->isEnabled());
    // Row 7 lies past the three rows and stands for a click below them. The result is still a menu
    // object, just one without actions.
    std::unique_ptr<QMenu> empty(table.contextMenu(7));
    EXPECT_TRUE(empty->actions().isEmpty());

    // Removing a set whose alternates may hold artwork asks first; "Delete" carries it out.
    const auto before = table.localeSets().size();
    // The presenter keeps everything it has been asked, so the count is taken first and compared
    // with one more afterwards.
    const auto asked = d.alerts.presented().size();
    // The answer has to be queued before the item is triggered, since the alert comes up while the
    // trigger runs.
    d.alerts.script({1});
    d.asOneEvent([&] { menu->actions()[1]->trigger(); });
    d.proxy.refresh(SelectionProxy::allKeys());
    EXPECT_EQ(d.alerts.presented().size(), asked + 1);
    EXPECT_EQ(table.localeSets().size(), before - 1);
    EXPECT_EQ(d.f.document.undo->undoActionName(), "Remove Locales");
    // The add, the edit and the removal make one step each. Opening sheets and menus adds none.
    EXPECT_EQ(d.undoSteps(), 3u);

    // Without a document the table empties and both buttons go.
    d.tracker.setCurrentViewModel(nullptr);
    EXPECT_EQ(table.table()->count(), 0);
    EXPECT_FALSE(table.addButton()->isEnabled());
    EXPECT_FALSE(table.removeButton()->isEnabled());
}

} // namespace
} // namespace OrvaneAppKitWidgets
