// Finding the colour override and layer paint of a drawn object, the shapes under a container,
// and seeding a shape's part in an override.

#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Package/ColorOverrideResolution.h"
#include "OrvaneCore/Package/DescendantShapes.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Package/OverrideParticipation.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <gtest/gtest.h>

namespace OrvaneCore {
namespace {

// Only the hierarchical part of the paint departs from its default, so overrides made with
// different tiers compare unequal and a test can tell by value which container supplied the
// result.
ColorOverride overrideWithFill(TierAssignment tier)
{
    Paint paint;
    paint.hierarchical = tier;
    return ColorOverride {paint, std::nullopt};
}

// The controller has to stay declared before the layer: members are initialised in declaration
// order, and the layer's initialiser already calls the controller.
struct Scene {
    std::shared_ptr<OrvaneModelController> controller = OrvaneModelController::create();
    std::shared_ptr<LayerModel> layer = controller->layers()->newObject();

    // The switch and the value are set independently, so a group can hold a value while not
    // overriding, or override with no value. No layer link is made here; a test that needs one
    // sets it itself.
    std::shared_ptr<GroupModel> group(const std::string& name, bool overriding,
        std::optional<ColorOverride> value, std::shared_ptr<GroupModel> parent = nullptr)
    {
        auto group = controller->groups()->newObject();
        group->setName(name);
        group->setParentGroup(parent);
        group->setOverridesChildColours(overriding);
        group->setColourOverride(value);
        return group;
    }
    // The clip mask gets no name, so a test that reads its display name sees the text used for an
    // unnamed one.
    std::shared_ptr<ClipMaskModel> clip(bool overriding, std::optional<ColorOverride> value)
    {
        auto clip = controller->clipMasks()->newObject();
        clip->setOverridesChildColours(overriding);
        clip->setColourOverride(value);
        return clip;
    }
    std::shared_ptr<ShapeModel> shape(const std::string& name)
    {
        auto shape = controller->shapes()->newObject();
        shape->setName(name);
        return shape;
    }
};

// Gives the tests one text to compare whether or not a container was found. As "none" stands for
// no container, no group in these tests may bear that name.
std::string containerName(const ColorOverrideResolution::Resolved& resolved)
{
    if (!resolved.overrideContainer)
        return "none";
    return resolved.overrideContainer->displayName();
}

// The shape S sits in A, which sits in B. A container counts only with its switch on and a value
// present, and of those that count the outer one wins.
TEST(ColorOverrideResolution, OutermostOverridingGroupWins)
{
    const auto innerValue = overrideWithFill(TierAssignment::secondary);
    const auto outerValue = overrideWithFill(TierAssignment::tertiary);
    struct Case {
        bool innerOverrides;
        bool innerHasText;
        bool outerOverrides;
        std::string expected;
    };
    // The second flag tells whether A holds an override value; B holds one in each row. In the
    // fourth row A's switch is on with nothing to apply and B is off, so the answer is "none"; in
    // the fifth A has a value but is switched off, with the same answer.
    const Case cases[] = {
        {true, true, true, "B"},
        {true, true, false, "A"},
        {true, false, true, "B"},
        {true, false, false, "none"},
        {false, true, false, "none"},
        {false, true, true, "B"},
    };
    for (const auto& c : cases) {
        // Each row builds its own scene, so no links or switches carry over from the row before.
        Scene scene;
        auto b = scene.group("B", c.outerOverrides, outerValue);
        auto a = scene.group(
            "A", c.innerOverrides, c.innerHasText ? std::optional(innerValue) : std::nullopt, b);
        auto shape = scene.shape("S");
        shape->setParentGroup(a);
        const auto resolved = inheritedColourResolution(*shape);
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(containerName(resolved), c.expected);
        // The expected value is derived from the expected name, so a resolution that named one
        // container but returned the other's value would fail.
        const std::optional<ColorOverride> expectedValue = c.expected == "B" ? std::optional(outerValue)
            : c.expected == "A"                                              ? std::optional(innerValue)
                                                                             : std::nullopt;
        EXPECT_EQ(resolved.groupOverride, expectedValue);
        EXPECT_EQ(inheritedColourOverride(*shape), expectedValue);
    }
}

TEST(ColorOverrideResolution, LayerPaintComesFromTheLastContainerVisited)
{
    Scene scene;
    Paint composite;
    composite.multicolour = Paint::eraseEverywhere().multicolour;
    scene.layer->setCompositePaint(composite);

    auto direct = scene.shape("Direct");
    direct->setParentLayer(scene.layer);
    auto resolved = inheritedColourResolution(*direct);
    // A shape placed straight in a layer passes no override container, so there is no override and
    // the layer's paint comes through unchanged.
    EXPECT_FALSE(resolved.groupOverride);
    EXPECT_EQ(resolved.layerCompositePaint, composite);

    // A group without a layer link hides the layer passed in; one above it with a link restores it.
    auto inner = scene.group("Inner", false, std::nullopt);
    resolved = ColorOverrideResolution::resolve(inner, nullptr, scene.layer);
    EXPECT_FALSE(resolved.layerCompositePaint);
    auto outer = scene.group("Outer", false, std::nullopt);
    outer->setParentLayer(scene.layer);
    inner->setParentGroup(outer);
    // The layer argument is null this time, so the paint can only have come from Outer's own link,
    // reached by going up from Inner.
    resolved = ColorOverrideResolution::resolve(inner, nullptr, nullptr);
    EXPECT_EQ(resolved.layerCompositePaint, composite);
}

// Both containers override at first, with different tiers. The group is reached after the clip
// mask and so replaces its value; with the group switched off, the clip mask's value is what
// remains.
TEST(ColorOverrideResolution, ClipMaskIsVisitedBeforeItsGroup)
{
    Scene scene;
    const auto groupValue = overrideWithFill(TierAssignment::secondary);
    auto group = scene.group("G", true, groupValue);
    auto clip = scene.clip(true, overrideWithFill(TierAssignment::tertiary));
    clip->setParentGroup(group);
    auto shape = scene.shape("S");
    shape->setClipMask(clip);
    auto resolved = inheritedColourResolution(*shape);
    EXPECT_EQ(resolved.groupOverride, groupValue);
    EXPECT_EQ(containerName(resolved), "G");

    group->setOverridesChildColours(false);
    resolved = inheritedColourResolution(*shape);
    EXPECT_EQ(containerName(resolved), "Clipping Group");

    // A clip mask passed beside a group is reached only through the group's own links.
    auto other = scene.group("Other", false, std::nullopt);
    // The clip mask still overrides with a value of its own, yet nothing is found: Other has no
    // link to it, and passing it as an argument does not make it a container of Other.
    resolved = ColorOverrideResolution::resolve(other, clip, nullptr);
    EXPECT_FALSE(resolved.groupOverride);
}

TEST(ColorOverrideResolution, LiveOverrideFollowsTheSwitch)
{
    Scene scene;
    const auto value = overrideWithFill(TierAssignment::secondary);
    auto group = scene.group("G", false, value);
    // The value is stored from the start, so this shows that a stored value alone does not apply;
    // turning on the switch is enough to bring it out.
    EXPECT_FALSE(ColorOverrideContainer(group).liveColourOverride());
    group->setOverridesChildColours(true);
    EXPECT_EQ(ColorOverrideContainer(group).liveColourOverride(), value);
}

TEST(ColorOverrideResolution, CyclesOfContainerLinksEnd)
{
    Scene scene;
    const auto value = overrideWithFill(TierAssignment::secondary);
    auto a = scene.group("A", true, value);
    auto b = scene.group("B", false, std::nullopt, a);
    // B was created inside A, so this link closes the loop and can only be made once both groups
    // exist.
    a->setParentGroup(b);
    auto shape = scene.shape("S");
    shape->setParentGroup(b);
    shape->setZOrder(0);
    // Going up from S meets B, which is off, then A, which supplies the value, then B again. The
    // walk has to stop there or it would never return.
    EXPECT_EQ(inheritedColourOverride(*shape), value);
    // Going down, A holds B and B holds both S and A. A count of 1 shows that the walk ends and
    // that S is not collected again on a second pass.
    EXPECT_EQ(allDescendantShapes(*a).size(), 1u);

    auto clip = scene.clip(true, value);
    // The shortest loop, a clip mask that is its own container, has to end in both directions as
    // well.
    clip->setClipMask(clip);
    auto clipped = scene.shape("C");
    clipped->setClipMask(clip);
    EXPECT_EQ(inheritedColourOverride(*clipped), value);
    EXPECT_EQ(allDescendantShapes(*clip).size(), 1u);
}

TEST(DescendantShapes, DirectShapesComeFirstThenGroupsThenClips)
{
    Scene scene;
    auto group = scene.group("G", false, std::nullopt);
    EXPECT_TRUE(allDescendantShapes(*group).empty());

    auto sub = scene.group("Sub", false, std::nullopt, group);
    auto clip = scene.clip(false, std::nullopt);
    clip->setParentGroup(group);
    for (const auto* name : {"Sub 1", "Sub 2"})
        scene.shape(name)->setParentGroup(sub);
    scene.shape("Clipped")->setClipMask(clip);
    // The direct shape is created last and still has to come first, so the expected order cannot
    // be mere creation order.
    scene.shape("Direct")->setParentGroup(group);

    std::vector<std::string> names;
    for (const auto& shape : allDescendantShapes(*group))
        names.push_back(shape->name());
    // The size check must stop the test on failure, since taking the front or back of an empty
    // vector is undefined. The order of the two shapes in Sub is left open.
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names.front(), "Direct");
    EXPECT_EQ(names.back(), "Clipped");
}

// The fill is solid in one mode and none in another, so its seeded flag depends on the mode passed
// in. The stroke erases, and an erasing paint counts as shown.
TEST(OverrideParticipation, SeedsFromThePaintsShownInTheViewedMode)
{
    Scene scene;
    auto shape = scene.shape("S");
    Paint fill;
    fill.monochrome = MonoAssignment::solid;
    fill.hierarchical = TierAssignment::none;
    shape->setFill(fill);
    auto stroke = shape->stroke();
    stroke.paint = Paint::eraseEverywhere();
    shape->setStroke(stroke);

    OverrideParticipation::seed(*shape, RenderMode::palette);
    EXPECT_FALSE(shape->hasFill());
    EXPECT_TRUE(shape->hasStroke());
    // Seeding again replaces the earlier answer: the fill goes from off to on although its paint
    // has not changed.
    OverrideParticipation::seed(*shape, RenderMode::monochrome);
    EXPECT_TRUE(shape->hasFill());
}

} // namespace
} // namespace OrvaneCore
