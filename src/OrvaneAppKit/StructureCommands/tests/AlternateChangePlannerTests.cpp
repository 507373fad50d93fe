/*
 * Checks how a change of a variant's direction setting or of its locale sets is worked out as a
 * plan and then applied to the document. The tests compare the plan's restamps, creations,
 * rewrites and deletions with expected lists, and where they apply it, they look at the variant's
 * alternates afterwards. Planning comes first and reads the state of that moment, so the
 * alternates have to be set up before the plan is asked for. Alternates created by applying a plan
 * start as pristine proxies, while those drawn by hand count as edited, and the deletion tests
 * rest on that difference. The last test covers display names and needs no plan.
 */
#include "OrvaneAppKit/StructureCommands/AlternateChangePlanner.h"
#include "OrvaneAppKit/StructureCommands/ProxyAlternates.h"
#include "OrvaneAppKit/StructureCommands/tests/StructureCommandsTestSupport.h"

#include <algorithm>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::AlternateDirection;
using OrvaneCore::AlternateModel;
using OrvaneCore::VariantDirectionSetting;
using Strings = std::vector<std::string>;

class AlternateChangePlannerTest : public Testing::StructureCommandTest {
protected:
    // Opens the view model on the first call only, so a test can still prepare the document before
    // anything is shown. Code that dereferences viewModel directly has to come after a call of
    // this.
    AlternateChangePlanner planner()
    {
        if (!viewModel)
            open();
        return AlternateChangePlanner(*viewModel);
    }
    // The explicit undo group gathers whatever the plan changes, so one undo() takes the whole
    // plan back.
    void apply(const AlternateChangePlan& plan, std::string_view name = "Change Directions")
    {
        document.undo->beginUndoGrouping();
        planner().apply(plan, name);
        document.undo->endUndoGrouping();
    }
    // The primary left to right with a French alternate, then both directions applied: the
    // right-to-left default and the French right-to-left alternate are pristine proxies.
    void makeBothDirections()
    {
        // The left-to-right state is set by hand first, so that going to both directions has only
        // the right-to-left side to create. The variant ends with four alternates: the default and
        // French, in two directions.
        variant->setDirectionSetting(VariantDirectionSetting::leftToRight);
        primary->setDirection(AlternateDirection::leftToRight);
        addAlternate(AlternateDirection::leftToRight, {"fr"});
        apply(planner().plan(variant, VariantDirectionSetting::both));
    }
    std::shared_ptr<AlternateModel> find(AlternateDirection direction, Strings locales) const
    {
        return variant->alternate(direction, std::move(locales));
    }
};

TEST_F(AlternateChangePlannerTest, TheCurrentSettingAgainGivesAnEmptyPlanThatRecordsNothing)
{
    // The sample variant starts out fixed, so asking for fixed again changes nothing.
    const auto plan = planner().plan(variant, VariantDirectionSetting::fixed);
    EXPECT_TRUE(plan.isEmpty());
    // Setting up may have left undo steps; with these cleared, anything that can be undone later
    // must come from applying the plan.
    document.undo->removeAllActions();
    Testing::PostedNames posted(viewModel.get());
    apply(plan);
    EXPECT_FALSE(document.undo->canUndo());
    EXPECT_TRUE(posted.names.empty());
}

TEST_F(AlternateChangePlannerTest, AVariantWithoutAPrimaryAlternateOnlyStoresTheSetting)
{
    // A new variant has no alternates, so there is nothing to stamp with a direction and nothing
    // for a proxy to mirror.
    const auto bare = controller().variants()->newObject();
    const auto plan = planner().plan(bare, VariantDirectionSetting::both);
    EXPECT_EQ(plan.newSetting, VariantDirectionSetting::both);
    EXPECT_TRUE(plan.restamps.empty() && plan.creations.empty() && plan.editedDeletions.empty());
    apply(plan);
    EXPECT_EQ(bare->directionSetting(), VariantDirectionSetting::both);
    EXPECT_TRUE(bare->alternates().empty());
}

TEST_F(AlternateChangePlannerTest, BothDirectionsRestampEveryAlternateAndMirrorTheDefault)
{
    // Like the primary, this one has no direction yet, so both need a stamp before they can have
    // right-to-left counterparts.
    const auto french = addAlternate(AlternateDirection::unspecified, {"fr"});
    const auto plan = planner().plan(variant, VariantDirectionSetting::both);
    EXPECT_EQ(plan.newSetting, VariantDirectionSetting::both);
    EXPECT_EQ(plan.restamps,
        (std::vector<AlternateChangePlan::Restamp> {
            {primary, AlternateDirection::leftToRight}, {french, AlternateDirection::leftToRight}}));
    // The order counts: the default comes before French because the French right-to-left proxy
    // targets the right-to-left default, which must exist by then.
    EXPECT_EQ(plan.creations,
        (std::vector<AlternateDescriptor> {
            {AlternateDirection::rightToLeft, {}}, {AlternateDirection::rightToLeft, {"fr"}}}));

    Testing::PostedNames posted(viewModel.get());
    apply(plan, "Change Direction");
    EXPECT_EQ(document.undo->undoActionName(), "Change Direction");
    EXPECT_GE(std::ranges::count(posted.names, Testing::PostedNames::modelDidChange), 1);
    EXPECT_EQ(primary->direction(), AlternateDirection::leftToRight);
    EXPECT_EQ(french->direction(), AlternateDirection::leftToRight);

    const auto mirrored = find(AlternateDirection::rightToLeft, {});
    const auto frenchRTL = find(AlternateDirection::rightToLeft, {"fr"});
    ASSERT_TRUE(mirrored && frenchRTL);
    ASSERT_TRUE(onlyProxy(*mirrored) && onlyProxy(*frenchRTL));
    // The flip happens once. The default is a mirrored proxy of the primary, and French reaches
    // the primary through that default with an identity placement; a second mirroring there would
    // turn the drawing back.
    EXPECT_EQ(onlyProxy(*mirrored)->targetAlternate(), primary);
    EXPECT_EQ(onlyProxy(*mirrored)->placement(), ProxyAlternates::mirrorPlacement());
    EXPECT_EQ(onlyProxy(*frenchRTL)->targetAlternate(), mirrored) << "by then the right-to-left default";
    EXPECT_TRUE(onlyProxy(*frenchRTL)->placement().regular.isIdentity());

    // Two alternates had become four; a single undo removes the two proxies and also restores the
    // setting and the primary's missing direction.
    document.undo->undo();
    EXPECT_EQ(variant->alternates().size(), 2u);
    EXPECT_EQ(variant->directionSetting(), VariantDirectionSetting::fixed);
    EXPECT_EQ(primary->direction(), AlternateDirection::unspecified);
}

TEST_F(AlternateChangePlannerTest, OneDirectionDeletesTheOthersKeepingPristineApartFromEdited)
{
    makeBothDirections();
    const auto mirrored = find(AlternateDirection::rightToLeft, {});
    const auto frenchRTL = find(AlternateDirection::rightToLeft, {"fr"});
    ASSERT_TRUE(mirrored && frenchRTL);
    // A layer of its own is enough to make this alternate edited, while the right-to-left default
    // stays a bare proxy.
    addLayer(*frenchRTL);

    const auto plan = planner().plan(variant, VariantDirectionSetting::leftToRight);
    // The alternates that stay are left to right already, so they need no new stamp.
    EXPECT_TRUE(plan.restamps.empty());
    EXPECT_EQ(plan.pristineDeletions, std::vector {mirrored});
    EXPECT_EQ(plan.editedDeletions, std::vector {frenchRTL});
    apply(plan);
    EXPECT_EQ(variant->alternates().size(), 2u);
    EXPECT_FALSE(find(AlternateDirection::rightToLeft, {}));
    // The local pointer keeps the deleted alternate alive, so its ID can still be compared with
    // those of the remaining layers.
    EXPECT_TRUE(std::ranges::none_of(controller().layers()->all(), [&](const auto& layer) {
        return layer->alternateID() == frenchRTL->id();
    })) << "a deleted alternate takes its layers along";
}

TEST_F(AlternateChangePlannerTest, FixedRestampsThePrimarysDirectionAndDeletesTheOther)
{
    makeBothDirections();
    const auto french = find(AlternateDirection::leftToRight, {"fr"});
    const auto plan = planner().plan(variant, VariantDirectionSetting::fixed);
    // The primary is left to right, so that side survives and loses its direction, and the
    // right-to-left side goes. Four alternates less two pristine ones leave two.
    EXPECT_EQ(plan.restamps,
        (std::vector<AlternateChangePlan::Restamp> {
            {primary, AlternateDirection::unspecified}, {french, AlternateDirection::unspecified}}));
    EXPECT_EQ(plan.pristineDeletions.size(), 2u);
    apply(plan);
    EXPECT_EQ(variant->alternates().size(), 2u);
    EXPECT_EQ(primary->direction(), AlternateDirection::unspecified);
}

TEST_F(AlternateChangePlannerTest, ProxiesInOtherVariantsOfADeletedAlternateAreListed)
{
    makeBothDirections();
    const auto mirrored = find(AlternateDirection::rightToLeft, {});
    const auto other = controller().variants()->newObject(std::nullopt,
        [](OrvaneCore::VariantModel& made) { made.setRole(OrvaneCore::VariantRole::separate); });
    const auto otherAlternate = addAlternate(AlternateDirection::unspecified, {}, other);
    // This proxy lies in a layer of the other variant but shows the alternate about to be deleted,
    // which makes it a dependent from outside.
    const auto outside = controller().proxies()->newObject(std::nullopt, [&](OrvaneCore::ProxyModel& proxy) {
        proxy.setParentLayerID(otherAlternate->orderedLayers().front()->id());
        proxy.setTargetID(variant->id());
        proxy.setTargetAlternateID(mirrored->id());
    });
    // The same target, but placed in the variant's own layer, so the plan must not list it.
    controller().proxies()->newObject(std::nullopt, [&](OrvaneCore::ProxyModel& proxy) {
        proxy.setParentLayerID(skeleton.layer->id());
        proxy.setTargetAlternateID(mirrored->id());
    });

    const auto plan = planner().plan(variant, VariantDirectionSetting::leftToRight);
    EXPECT_EQ(plan.outsideDependents, std::vector {outside});
    apply(plan);
    EXPECT_TRUE(controller().proxies()->objectWithID(outside->id())) << "left for the caller to deal with";
}

TEST_F(AlternateChangePlannerTest, DeletingTheActiveAlternateActivatesThePrimary)
{
    makeBothDirections();
    const auto mirrored = find(AlternateDirection::rightToLeft, {});
    // The box lies in the primary's layer. It has no canvas item while the mirrored alternate is
    // active, so its appearance later proves that the canvas was rebuilt and not just the active
    // ID changed.
    const auto box = addBox(*skeleton.layer, platform::Rect::make(0, 0, 10, 10));
    viewModel->setActiveAlternate(mirrored);
    ASSERT_EQ(viewModel->activeAlternate(), mirrored);
    ASSERT_FALSE(viewModel->items().item(*box));
    apply(planner().plan(variant, VariantDirectionSetting::leftToRight));
    EXPECT_EQ(viewModel->activeAlternateID(), primary->id());
    EXPECT_TRUE(viewModel->items().item(*box)) << "the canvas shows the primary";
}

TEST_F(AlternateChangePlannerTest, LocaleSetsAreSortedAndMayNotShareACode)
{
    // Set directly and not through a plan, so no right-to-left alternates exist here and the later
    // removal finds just the Dutch one.
    variant->setDirectionSetting(VariantDirectionSetting::both);
    primary->setDirection(AlternateDirection::leftToRight);
    const auto dutch = addAlternate(AlternateDirection::leftToRight, {"nl"});
    addAlternate(AlternateDirection::leftToRight, {"de"});

    // With both directions in use, one new locale set asks for two alternates, left to right
    // first.
    const auto adding = planner().planAddingLocaleSet({"en", "fr"}, variant);
    EXPECT_EQ(adding.creations,
        (std::vector<AlternateDescriptor> {{AlternateDirection::leftToRight, {"en", "fr"}},
            {AlternateDirection::rightToLeft, {"en", "fr"}}}));
    EXPECT_FALSE(adding.newSetting);

    struct Case {
        const char* what;
        AlternateChangePlan plan;
    };
    // One conflicting code rejects the whole set: "fr" is free, but "nl" is taken, so nothing is
    // planned. In the same way "it" cannot be taken along with "de".
    const std::vector<Case> empties {
        {"adding a used code", planner().planAddingLocaleSet({"fr", "nl"}, variant)},
        {"adding no codes", planner().planAddingLocaleSet({}, variant)},
        {"replacing by the same set", planner().planReplacingLocaleSet({"nl"}, {"nl"}, variant)},
        {"replacing by no codes", planner().planReplacingLocaleSet({"nl"}, {}, variant)},
        {"replacing by another set's code", planner().planReplacingLocaleSet({"nl"}, {"de", "it"}, variant)},
        {"removing the defaults", planner().planRemovingLocaleSet({}, variant)},
    };
    for (const auto& [what, plan] : empties)
        EXPECT_TRUE(plan.isEmpty()) << what;

    // "nl" is no conflict here because it belongs to the set being replaced. The codes come out
    // sorted, and the existing alternate is rewritten, not exchanged for a new one.
    const auto replacing = planner().planReplacingLocaleSet({"nl"}, {"nl", "be"}, variant);
    EXPECT_EQ(
        replacing.localeRewrites, (std::vector<AlternateChangePlan::LocaleRewrite> {{dutch, {"be", "nl"}}}));
    apply(replacing);
    EXPECT_EQ(dutch->localeSet(), (Strings {"be", "nl"}));

    // The set is found although its codes are given in another order than the stored "be", "nl".
    const auto removing = planner().planRemovingLocaleSet({"nl", "be"}, variant);
    EXPECT_EQ(removing.editedDeletions, std::vector {dutch}) << "drawn in by hand, so not pristine";
    EXPECT_FALSE(removing.newSetting);
}

TEST_F(AlternateChangePlannerTest, AddingALocaleSetUnderOneDirectionCreatesOneAlternate)
{
    // The variant is still fixed, so the new alternate has no direction, and the codes are stored
    // sorted as "de", "en".
    const auto plan = planner().planAddingLocaleSet({"en", "de"}, variant);
    EXPECT_EQ(
        plan.creations, (std::vector<AlternateDescriptor> {{AlternateDirection::unspecified, {"de", "en"}}}));
    apply(plan);
    const auto made = find(AlternateDirection::unspecified, {"de", "en"});
    ASSERT_TRUE(made);
    EXPECT_TRUE(ProxyAlternates::isPristineAlternate(*made));
    EXPECT_EQ(onlyProxy(*made)->targetAlternate(), primary);
}

TEST_F(AlternateChangePlannerTest, DisplayNames)
{
    struct Case {
        VariantDirectionSetting setting;
        AlternateDirection direction;
        Strings codes;
        const char* title;
    };
    // The direction appears only under both: in brackets after the codes, or alone when there are
    // none. Without codes or a direction to show, the title is "Default".
    const std::vector<Case> cases {
        {VariantDirectionSetting::both, AlternateDirection::leftToRight, {"en", "fr"}, "en, fr (LTR)"},
        {VariantDirectionSetting::both, AlternateDirection::rightToLeft, {}, "RTL"},
        {VariantDirectionSetting::both, AlternateDirection::unspecified, {}, "Default"},
        {VariantDirectionSetting::both, AlternateDirection::unspecified, {"ja"}, "ja"},
        {VariantDirectionSetting::leftToRight, AlternateDirection::leftToRight, {}, "Default"},
        {VariantDirectionSetting::fixed, AlternateDirection::unspecified, {"ja"}, "ja"},
    };
    // The rows share one primary, so setting, direction and codes are all written anew; otherwise
    // a row would inherit values from the one before.
    for (const auto& each : cases) {
        variant->setDirectionSetting(each.setting);
        primary->setDirection(each.direction);
        primary->setLocaleSet(each.codes);
        EXPECT_EQ(alternateDisplayName(*primary), each.title);
    }
    // This alternate is put in no variant, so there is no direction setting to consult and the
    // codes alone make the title.
    const auto orphan = controller().alternates()->newObject();
    orphan->setLocaleSet({"de"});
    EXPECT_EQ(alternateDisplayName(*orphan), "de");
}

} // namespace
} // namespace OrvaneAppKit
