// Homing, direct containers and owning layers; groups, their per-weight geometry and clip masks.

#include "DocumentTestSupport.h"

#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/ImageModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/SlashModel.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace OrvaneCore::DocumentTesting {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

struct Tree : ::testing::Test {
    std::shared_ptr<TestController> controller = TestController::make();
    std::shared_ptr<LayerModel> layer = controller->make<LayerModel>();
};

TEST_F(Tree, WalksPassThroughGroupsAndClipMasksToTheLayer)
{
    auto group = controller->make<GroupModel>();
    group->home(layer);
    auto clip = controller->make<ClipMaskModel>();
    clip->home(group);
    auto image = controller->make<ImageModel>();
    image->home(clip, std::nullopt);
    EXPECT_EQ(image->clipRole(), 1);
    EXPECT_EQ(image->parentContainer(), clip);
    EXPECT_EQ(image->owningLayer(), layer);
    EXPECT_EQ(clip->childImages(), std::vector {image});

    auto proxy = controller->make<ProxyModel>();
    proxy->home(group);
    EXPECT_EQ(proxy->owningLayer(), layer);
    auto otherLayer = controller->make<LayerModel>();
    proxy->setParentLayer(otherLayer);
    EXPECT_EQ(proxy->owningLayer(), otherLayer);
    EXPECT_EQ(proxy->parentContainer(), group);

    image->setParentGroup(group);
    EXPECT_EQ(image->parentContainer(), group);
}

TEST_F(Tree, HomingClearsTheOtherLinksButKeepsTheRole)
{
    auto clip = controller->make<ClipMaskModel>();
    auto image = controller->make<ImageModel>();
    image->home(clip, 0);
    EXPECT_TRUE(image->isInMaskSlot());
    image->home(layer);
    EXPECT_FALSE(image->clipMaskID().has_value());
    EXPECT_EQ(image->clipRole(), 0);
    ReportedKeys<ImageModel> reports(*controller->collection<ImageModel>());
    image->home(layer);
    EXPECT_TRUE(reports.keys.empty());
}

TEST_F(Tree, NothingHeldAndDefinitionContentHaveNoContainer)
{
    auto loose = controller->make<ImageModel>();
    EXPECT_EQ(loose->parentContainer(), nullptr);
    EXPECT_EQ(loose->owningLayer(), nullptr);
    auto adornment = controller->make<AdornmentModel>();
    auto definition
        = controller->make<GroupModel>([&](GroupModel& g) { g.setParentAdornmentID(adornment->id()); });
    EXPECT_EQ(definition->parentContainer(), nullptr);
    EXPECT_EQ(definition->owningLayer(), nullptr);
    EXPECT_EQ(adornment->definition(), definition);
}

TEST_F(Tree, CyclesAreRefusedAndBoundedWalksAnswerNothing)
{
    auto outer = controller->make<GroupModel>();
    outer->home(layer);
    auto inner = controller->make<GroupModel>();
    EXPECT_TRUE(inner->home(outer));
    EXPECT_FALSE(outer->home(inner));
    EXPECT_FALSE(outer->home(outer));
    EXPECT_EQ(outer->parentLayer(), layer);
    auto clip = controller->make<ClipMaskModel>();
    clip->home(inner);
    EXPECT_FALSE(outer->home(clip, 1));

    // A damaged document may hold a cycle already.
    outer->setParentGroupID(inner->id());
    EXPECT_EQ(inner->owningLayer(), nullptr);
    EXPECT_EQ(inner->owningDefinitionInstance(), nullptr);
    auto slash = controller->make<SlashModel>();
    slash->home(inner);
    EXPECT_EQ(slash->owningLayer(), nullptr);
}

TEST(GroupModel, NewGroupReadsItsDefaults)
{
    GroupModel group(KQFile::ModelID::random(GroupModel::modelType()));
    EXPECT_EQ(group.name(), "Group");
    EXPECT_EQ(group.scale(), (platform::Size {1, 1}));
    EXPECT_FALSE(group.baseTransform().center.has_value());
    EXPECT_FALSE(group.colourOverride().has_value());
    EXPECT_EQ(group.knockout(), Knockout::none());
    EXPECT_FALSE(group.adornmentKind().has_value());
    EXPECT_EQ(group.clipRole(), 1);
    group.setRotationCenter({1, nan});
    EXPECT_FALSE(group.baseTransform().center.has_value());
}

TEST(GroupModel, AnchorFractionsClampTheCell)
{
    for (const auto& [cell, expected] : std::vector<std::pair<std::int64_t, platform::Point>> {
             {0, {0, 0}}, {4, {0.5, 0.5}}, {5, {1, 0.5}}, {7, {0.5, 1}}, {-3, {0, 0}}, {12, {1, 1}}}) {
        EXPECT_EQ(anchorFractions(cell), expected) << cell;
    }
}

TEST(GroupModel, AdornmentKindReading)
{
    for (const auto& [raw, kind] : std::vector<std::pair<std::string, std::optional<AdornmentKind>>> {
             {"enclosure.circle", AdornmentKind::enclosure}, {"slash", AdornmentKind::slash},
             {"Slash", std::nullopt}, {"Badge", std::nullopt}, {"", std::nullopt}}) {
        EXPECT_EQ(adornmentKindFromRaw(raw), kind) << raw;
    }
    EXPECT_FALSE(fromRawValue<AdornmentKind>("enclosure.circle").has_value());
    EXPECT_TRUE(sfLayerTags(AdornmentKind::enclosure).empty());
    EXPECT_EQ(displayName(AdornmentKind::badgePlate), "Badge");
    EXPECT_EQ(matchingRole(AdornmentKind::slash), LayerRole::slash);
}

TEST_F(Tree, OwningDefinitionInstanceWalksParentGroups)
{
    auto adornment = controller->make<AdornmentModel>();
    auto definition
        = controller->make<GroupModel>([&](GroupModel& g) { g.setParentAdornmentID(adornment->id()); });
    auto middle = controller->make<GroupModel>([&](GroupModel& g) { g.setParentGroupID(definition->id()); });
    auto deep = controller->make<GroupModel>([&](GroupModel& g) { g.setParentGroupID(middle->id()); });
    EXPECT_EQ(deep->owningDefinitionInstance(), adornment);
    auto plain = controller->make<GroupModel>([&](GroupModel& g) { g.setParentLayerID(layer->id()); });
    EXPECT_EQ(plain->owningDefinitionInstance(), nullptr);
}

struct WeightFixture : ::testing::Test {
    std::shared_ptr<TestController> controller = TestController::make();
    std::shared_ptr<GroupModel> group = controller->make<GroupModel>();
    PerWeightGroupValues record() const
    {
        return decodeCachedJSON<PerWeightGroupValues>(group->weightValuesJSON())
            .value_or(PerWeightGroupValues {});
    }
};

TEST_F(WeightFixture, NewGroupFollowsRegularEverywhere)
{
    EXPECT_EQ(group->offset(Weight::black), (platform::Point {0, 0}));
    EXPECT_EQ(group->scale(Weight::ultralight), (platform::Size {1, 1}));
    EXPECT_FALSE(group->transform(Weight::ultralight).center.has_value());
    EXPECT_FALSE(group->hasPerWeightGeometry());
    EXPECT_EQ(group->weightValuesJSON().text(), "");
}

TEST_F(WeightFixture, LinkedEditWritesAnEmptyRecordAndUnlinkedEditMakesOneOverride)
{
    group->setOffset({5, 0}, Weight::black);
    EXPECT_EQ(group->weightValuesJSON().text(), "{}");
    EXPECT_EQ(group->offset(), (platform::Point {5, 0}));

    group->setLinkGeometryAcrossWeightsFlag(false);
    group->setOffset({9, 0}, Weight::black);
    EXPECT_EQ(record().overriddenWeights(), std::vector {Weight::black});
    EXPECT_EQ(group->offset(Weight::black), (platform::Point {9, 0}));
    EXPECT_EQ(group->offset(Weight::ultralight), (platform::Point {5, 0}));
    EXPECT_EQ(group->scale(Weight::black), (platform::Size {1, 1}));
}

TEST_F(WeightFixture, UnlinkingMaterialisesAndLinkingKeepsOverrides)
{
    group->setLinkGeometryAcrossWeights(false);
    EXPECT_TRUE(group->hasPerWeightGeometry());
    EXPECT_FALSE(group->hasGeometryDivergence());
    group->setLinkGeometryAcrossWeights(true);
    EXPECT_EQ(record().overriddenWeights().size(), 2U);
}

TEST_F(WeightFixture, LinkedEditsKeepOrEraseDifferencesAsTheyShould)
{
    group->setOffsetOnly({1, 1}, Weight::black);
    group->setLinkGeometryAcrossWeightsFlag(true);
    group->applyOffsetDelta({1, 0}, Weight::regular);
    EXPECT_EQ(group->offset(Weight::black), (platform::Point {2, 1}));
    EXPECT_EQ(group->offset(Weight::regular), (platform::Point {1, 0}));
    group->setOffset({7, 7}, Weight::ultralight);
    EXPECT_EQ(group->offset(Weight::black), (platform::Point {7, 7}));
    EXPECT_EQ(group->offset(Weight::ultralight), (platform::Point {7, 7}));
}

TEST_F(WeightFixture, TranslateMovesEveryWeightAndSingleWeightSettersLeaveOthers)
{
    group->setOffsetOnly({4, 0}, Weight::regular);
    EXPECT_EQ(group->offset(Weight::black), (platform::Point {0, 0}));
    group->setLinkGeometryAcrossWeightsFlag(false);
    group->translateAsObject({1, 2});
    EXPECT_EQ(group->offset(Weight::black), (platform::Point {1, 2}));
    EXPECT_EQ(group->offset(Weight::regular), (platform::Point {5, 2}));
}

TEST_F(WeightFixture, ResetAndCollapse)
{
    group->setOffsetOnly({4, 4}, Weight::black);
    group->setLinkGeometryAcrossWeightsFlag(false);
    group->collapseWeights();
    EXPECT_FALSE(group->linkGeometryAcrossWeights());
    EXPECT_EQ(group->offset(Weight::black), group->offset(Weight::regular));

    group->setOffsetOnly({4, 4}, Weight::black);
    group->resetGeometryAcrossWeights(Weight::black);
    EXPECT_EQ(group->offset(), (platform::Point {4, 4}));
    EXPECT_EQ(group->weightValuesJSON().text(), "{}");
    EXPECT_TRUE(group->linkGeometryAcrossWeights());
}

TEST_F(WeightFixture, DivergenceSeesACentreThatRegularLacks)
{
    group->setTransformOnly(ObjectTransform {0, 0, 0, platform::Point {1, 1}}, Weight::ultralight);
    EXPECT_TRUE(group->hasGeometryDivergence());
}

TEST_F(WeightFixture, NonFiniteOverrideIsRefusedKeepingTheOtherWeights)
{
    group->setOffsetOnly({4, 4}, Weight::black);
    const std::string before = group->weightValuesJSON().text();
    group->setOffsetOnly({nan, 0}, Weight::ultralight);
    EXPECT_EQ(group->weightValuesJSON().text(), before);
    EXPECT_EQ(group->offset(Weight::black), (platform::Point {4, 4}));
}

TEST(GroupGesture, WorkedExampleAndTranslationOfUnscaledAxis)
{
    const GroupWeightValue value {{10, 0}, {1, 1}, {}};
    WeightGestureDelta delta;
    delta.scaleX = 2;
    delta.anchorX = 0.5;
    const auto result = GroupModel::applyingGesture(value, delta, platform::Rect::make(0, 0, 20, 20));
    EXPECT_EQ(result.offset, (platform::Point {0, 0}));
    EXPECT_EQ(result.scale, (platform::Size {2, 1}));

    WeightGestureDelta move;
    move.translationX = 3;
    EXPECT_EQ(GroupModel::applyingGesture(value, move, platform::Rect::make(0, 0, 20, 20)).offset.x, 13);
    move.scaleX = 2;
    EXPECT_EQ(GroupModel::applyingGesture(value, move, platform::Rect::make(0, 0, 20, 20)).offset.x, 10);
}

TEST(ClipMaskModel, SlotsAndTranslation)
{
    auto controller = TestController::make();
    auto first = controller->make<ClipMaskModel>();
    auto second = controller->make<ClipMaskModel>();
    EXPECT_NE(first->maskSlotIDString(), first->contentSlotIDString());
    EXPECT_NE(first->maskSlotIDString(), second->maskSlotIDString());

    first->setMaskSlotIDString("not a uuid");
    EXPECT_EQ(first->maskSlotID(), first->maskSlotID());
    EXPECT_NE(first->maskSlotID(), second->maskSlotID());
    EXPECT_NE(first->maskSlotID(), first->cloned()->maskSlotID());

    first->setOffset({10, 10});
    ReportedKeys<ClipMaskModel> reports(*controller->collection<ClipMaskModel>());
    first->translateAsObject({3, -2});
    EXPECT_EQ(first->offset(), (platform::Point {13, 8}));
    EXPECT_EQ(reports.keys, std::vector<std::string> {"offset"});

    ClipMaskModel decoded(KQFile::ModelID::random(ClipMaskModel::modelType()));
    const std::string kept = decoded.maskSlotIDString();
    decoded.decode({});
    EXPECT_EQ(decoded.maskSlotIDString(), kept);
}

TEST_F(Tree, ClipMaskListsBothSlotsAndNestedMasksFindTheirLayer)
{
    auto outer = controller->make<ClipMaskModel>();
    outer->home(layer);
    auto inner = controller->make<ClipMaskModel>();
    inner->home(outer, 0);
    EXPECT_EQ(inner->owningLayer(), layer);
    auto maskImage = controller->make<ImageModel>();
    maskImage->home(outer, 0);
    auto contentImage = controller->make<ImageModel>();
    contentImage->home(outer, 1);
    EXPECT_EQ(outer->childImages().size(), 2U);
}

} // namespace
} // namespace OrvaneCore::DocumentTesting
