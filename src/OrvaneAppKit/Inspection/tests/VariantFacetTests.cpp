/*
 * Checks how the inspector shows a variant and changes its suffix and direction. Writes go through
 * the selection proxy to the variant model, and may pass through two shared services on the way: a
 * beep for a refused rename and an alert before an edited alternate is deleted. The fixture
 * replaces both services with recording ones, so tests can count beeps, script the answer to an
 * alert and read its text.
 */
#include "OrvaneAppKit/Inspection/AlternatePlanConfirmation.h"
#include "OrvaneAppKit/Inspection/InspectorServices.h"
#include "OrvaneAppKit/Inspection/tests/SelectionProxyTestSupport.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "platform/ui/Alert.h"

#include <algorithm>

namespace OrvaneAppKit::Testing {
namespace {

using OrvaneCore::AlternateDirection;
using OrvaneCore::VariantDirectionSetting;

// Points the shared services at its own members, so they must be installed and removed with the
// fixture.
class VariantFacetTest : public SelectionProxyTest {
protected:
    platform::HeadlessAlertPresenter alerts;
    int beeps = 0;
    std::shared_ptr<OrvaneCore::VariantModel> variant = skeleton.variant;

    void SetUp() override
    {
        SelectionProxyTest::SetUp();
        auto& services = InspectorServices::shared();
        services.alerts = &alerts;
        services.beep = [this] { ++beeps; };
    }
    // The shared services outlive the fixture but hold a pointer to its alerts and a lambda that
    // captures it. Resetting them here keeps a later test from calling into a destroyed object.
    void TearDown() override
    {
        InspectorServices::shared() = {};
        SelectionProxyTest::TearDown();
    }
    // Adds an alternate to the fixture's variant, with a z order taken from the number of
    // alternates that the variant reports at that moment.
    std::shared_ptr<OrvaneCore::AlternateModel> addAlternate(
        AlternateDirection direction, std::vector<std::string> localeSet)
    {
        return controller().alternates()->newObject(std::nullopt, [&](OrvaneCore::AlternateModel& made) {
            made.setParentVariantID(variant->id());
            made.setZOrder(static_cast<std::int64_t>(variant->alternates().size()));
            made.setDirection(direction);
            made.setLocaleSet(std::move(localeSet));
        });
    }
    // A variant in both directions whose right-to-left alternate has been drawn in (it is no
    // plain stand-in for the primary), so that going back to one direction deletes it.
    std::shared_ptr<OrvaneCore::AlternateModel> bothDirectionsWithAnEditedAlternate()
    {
        variant->setDirectionSetting(VariantDirectionSetting::both);
        viewModel->activeAlternate()->setDirection(AlternateDirection::leftToRight);
        auto edited = addAlternate(AlternateDirection::rightToLeft, {});
        // The setup above changes the model too. Clearing the stack lets the test use canUndo to
        // ask whether the proxy write alone recorded anything.
        document.undo->removeAllActions();
        return edited;
    }
};

// Leaves out openFrontmost on purpose, so each key has to answer without a document behind it.
TEST_F(VariantFacetTest, WithoutADocumentTheKeysServeTheirOwnValues)
{
    const std::pair<const char*, InspectorValue> cases[] {
        {"variantEnabled", false},
        {"variantIsPrimary", false},
        {"variantDirectionIndex", std::int64_t {0}},
        {"variantNamePrefix", ""},
        {"variantLocaleSetsToken", ""},
        {"variantSuffix", InspectorValue::noSelection()},
    };
    for (const auto& [key, expected] : cases) {
        SCOPED_TRACE(key);
        EXPECT_EQ(read(key), expected);
    }
}

// The stored suffix ".fill" is split for display: its dot moves to the end of the prefix, "star.",
// and the editable field holds just "fill". In the locale token, "+" joins the locales of one
// alternate and "|" separates alternates.
TEST_F(VariantFacetTest, TheActiveVariantShowsItsNameRoleDirectionAndLocaleSets)
{
    controller().documentIfLoaded()->setSymbolName("star");
    variant->setNameSuffix(".fill");
    variant->setDirectionSetting(VariantDirectionSetting::rightToLeft);
    addAlternate(AlternateDirection::unspecified, {"en", "fr"});
    addAlternate(AlternateDirection::unspecified, {"ja"});
    openFrontmost();
    EXPECT_EQ(read("variantEnabled"), InspectorValue(true));
    EXPECT_EQ(read("variantIsPrimary"), InspectorValue(true));
    EXPECT_EQ(read("variantNamePrefix"), InspectorValue("star."));
    EXPECT_EQ(read("variantSuffix"), InspectorValue("fill"));
    EXPECT_EQ(read("variantDirectionIndex"), InspectorValue(std::int64_t {2}));
    EXPECT_EQ(read("variantLocaleSetsToken"), InspectorValue("en+fr|ja"));
}

// Each refused text beeps once, hence 2 after two writes. "Outline" would make a plausible suffix,
// so its refusal comes from the variant being primary and not from its characters.
TEST_F(VariantFacetTest, RenamingThePrimaryIsRefusedWithABeepAndTheFieldShowsTheStoredSuffix)
{
    openFrontmost();
    ProxyRecorder recorder(*proxy);
    for (const InspectorValue& typed : {InspectorValue("Outline"), InspectorValue("!!!")}) {
        write("variantSuffix", typed);
        EXPECT_EQ(proxy->value("variantSuffix"), InspectorValue(""));
    }
    EXPECT_EQ(beeps, 2);
    EXPECT_TRUE(recorder.notified("variantSuffix"));
    EXPECT_FALSE(document.undo->canUndo());
    // A value that is no text is ignored without a sound.
    write("variantSuffix", 3);
    EXPECT_EQ(beeps, 2);
}

// Going to both directions deletes no edited alternate, so the change applies without a question.
TEST_F(VariantFacetTest, ADirectionChangeWithoutEditedDeletionsAppliesAtOnceAsOneUndoStep)
{
    openFrontmost();
    const auto before = storedDataJSON();
    write("variantDirectionIndex", 3);
    EXPECT_TRUE(alerts.presented().empty());
    EXPECT_EQ(variant->directionSetting(), VariantDirectionSetting::both);
    EXPECT_EQ(proxy->value("variantDirectionIndex"), InspectorValue(std::int64_t {3}));
    EXPECT_EQ(document.undo->undoActionName(), "Change Variant Direction");
    document.undo->undo();
    EXPECT_EQ(storedDataJSON(), before);

    // Out of range or no number: nothing happens.
    for (const InspectorValue& wrong : {InspectorValue(4), InspectorValue(-1), InspectorValue("2")}) {
        // The string "2" is refused although the number 2 is a valid index: this key doesn't parse
        // text.
        write("variantDirectionIndex", wrong);
        EXPECT_EQ(variant->directionSetting(), VariantDirectionSetting::fixed);
    }
    EXPECT_FALSE(document.undo->canUndo());
}

TEST_F(VariantFacetTest, DeletingAnEditedAlternateAsksFirstAndCancelKeepsTheModel)
{
    openFrontmost();
    const auto edited = bothDirectionsWithAnEditedAlternate();
    const auto before = storedDataJSON();
    // The scripted number is an index into the alert's buttons: 0 picks Cancel and 1, used further
    // down, picks Delete.
    alerts.script({0});
    write("variantDirectionIndex", 1);
    // Stops the test if no alert was shown, since front() on an empty list is undefined.
    ASSERT_EQ(alerts.presented().size(), 1u);
    const auto& asked = alerts.presented().front();
    EXPECT_EQ(
        asked.messageText, "Delete the edited alternate \u201c" + alternateDisplayName(*edited) + "\u201d?");
    EXPECT_EQ(asked.informativeText, "You have drawn in this alternate; its artwork will be deleted.");
    EXPECT_EQ(asked.buttons, (std::vector<std::string> {"Cancel", "Delete"}));
    EXPECT_EQ(storedDataJSON(), before);
    // The stored direction is still both, so the control must go back to 3 and not stay on the 1
    // that was picked.
    EXPECT_EQ(proxy->value("variantDirectionIndex"), InspectorValue(std::int64_t {3}));
    EXPECT_FALSE(document.undo->canUndo());

    alerts.script({1});
    write("variantDirectionIndex", 1);
    EXPECT_EQ(variant->directionSetting(), VariantDirectionSetting::leftToRight);
    EXPECT_EQ(std::ranges::count(variant->alternates(), edited), 0);
    EXPECT_EQ(document.undo->undoActionName(), "Change Variant Direction");
    document.undo->undo();
    // One undo brings back the deleted alternate along with the direction, as both belong to the
    // same step.
    EXPECT_EQ(storedDataJSON(), before);
}

// Checks the wording directly, without a model. The count comes from the number of names and not
// from commas: "RTL" and "ar, he" make 2 alternates, though the joined text reads like three.
TEST_F(VariantFacetTest, TheDeletionQuestionCountsSeveralAlternatesAndWarnsAboutProxiesElsewhere)
{
    const auto several = alternateDeletionAlert({"RTL", "ar, he"}, true);
    EXPECT_EQ(several.messageText, "Delete 2 edited alternates?");
    EXPECT_EQ(several.informativeText,
        "You have drawn in RTL, ar, he; their artwork will be deleted. Proxies elsewhere will fall back to "
        "the primary alternate.");
    EXPECT_EQ(alternateDeletionAlert({"Default"}, false).messageText,
        "Delete the edited alternate \u201cDefault\u201d?");
}

} // namespace
} // namespace OrvaneAppKit::Testing
