// Unit settings between shapes and colour-overriding containers, and the lift of old documents.

#include "PackageTestSupport.h"

#include <gtest/gtest.h>

namespace OrvaneCore::PackageTesting {
namespace {

struct Scene {
    std::shared_ptr<OrvaneModelController> controller = OrvaneModelController::create();

    std::shared_ptr<GroupModel> unit(const std::string& name, std::shared_ptr<GroupModel> parent = nullptr)
    {
        auto group = controller->groups()->newObject();
        group->setName(name);
        group->setParentGroup(parent);
        group->setOverridesChildColours(true);
        group->setColourOverride(ColorOverride {Paint::defaultPaint(), std::nullopt});
        return group;
    }
    std::shared_ptr<ShapeModel> shape(
        const std::string& name, std::shared_ptr<GroupModel> parent, std::int64_t zOrder)
    {
        auto shape = controller->shapes()->newObject();
        shape->setName(name);
        shape->setParentGroup(parent);
        shape->setZOrder(zOrder);
        return shape;
    }
};

std::vector<std::string> names(const std::vector<std::shared_ptr<ShapeModel>>& shapes)
{
    std::vector<std::string> result;
    for (const auto& shape : shapes)
        result.push_back(shape->name());
    return result;
}

TEST(OverrideLift, NestedUnitsLiftIntoTheOutermostOnly)
{
    Scene scene;
    auto outer = scene.unit("Outer");
    auto inner = scene.unit("Inner", outer);
    inner->setZOrder(1);
    scene.shape("B", outer, 2)->setCanRotate(true);
    scene.shape("A", outer, 0);
    scene.shape("C", inner, 0)->setCanPulse(true);

    EXPECT_EQ(names(OrvaneModelController::drawnShapes(outer)), (std::vector<std::string> {"A", "C", "B"}));
    const auto sources = OrvaneModelController::settingsSources(outer, false);
    ASSERT_EQ(sources.size(), 3u);
    EXPECT_EQ(sources[1], OrvaneModelController::Source::unit(inner));

    const auto messages = scene.controller->liftUnitSettings();
    EXPECT_EQ(messages,
        std::vector<std::string> {
            "\u201COuter\u201D now owns its shapes' knockout and animation settings, and they "
            "didn't all agree on Can Pulse (now on) and Can Rotate (now on). Check the group's "
            "settings in the inspector."});
    EXPECT_TRUE(outer->canPulse());
    EXPECT_TRUE(outer->canRotate());
    EXPECT_FALSE(inner->canPulse());
    EXPECT_FALSE(scene.controller->liftMetContainerLoop());
}

TEST(OverrideLift, TakeChoosesAndNotesWhereSourcesDisagree)
{
    Scene scene;
    auto badge = scene.unit("");
    auto ring = scene.shape("Ring", badge, 0);
    auto dot = scene.shape("Dot", badge, 1);
    ring->setKnockout(Knockout {false, Weighted<double>(1.0)});
    dot->setKnockout(Knockout {false, Weighted<double>(2.0)});
    ring->setTags({"a", "b"});
    dot->setTags({"b", "a"});
    dot->setValueDrivenShadingStep(true);
    const auto notes = OrvaneModelController::takeUnitSettings(
        OrvaneModelController::settingsSources(badge, false), badge);
    EXPECT_EQ(notes,
        (std::vector<std::string> {"knockout (it now uses \u201CRing\u201D's)",
            "the Variable Rendering step (now on)", "Magic Replace tags (it now uses \u201CRing\u201D's)"}));
    EXPECT_EQ(badge->knockout(), (Knockout {false, Weighted<double>(1.0)}));
    EXPECT_EQ(badge->tags(), (std::vector<std::string> {"a", "b"}));
    EXPECT_TRUE(badge->isValueDrivenShadingStep());

    // An enabled knockout wins over the first source's; the lift message begins with “”.
    dot->setKnockout(Knockout {true, Weighted<double>(3.0)});
    const auto messages = scene.controller->liftUnitSettings();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].starts_with("\u201C\u201D now owns")) << messages[0];
    EXPECT_NE(messages[0].find("knockout (it now uses \u201C"
                               "Dot\u201D's), the Variable Rendering step (now on) and "
                               "Magic Replace tags"),
        std::string::npos)
        << messages[0];
    EXPECT_TRUE(badge->knockout().enabled);

    // Agreeing sources give no notes; no sources change nothing.
    EXPECT_TRUE(OrvaneModelController::takeUnitSettings({}, badge).empty());
    EXPECT_TRUE(
        OrvaneModelController::takeUnitSettings({OrvaneModelController::Source::shape(ring)}, badge).empty());
}

TEST(OverrideLift, HiddenShapesCountOnlyWhenNothingIsShown)
{
    Scene scene;
    auto badge = scene.unit("Badge");
    auto hidden = scene.controller->groups()->newObject();
    hidden->setParentGroup(badge);
    hidden->setVisible(false);
    auto shown = scene.shape("Shown", badge, 0);
    auto tucked = scene.shape("Tucked", hidden, 0);
    tucked->setCanPulse(true);
    EXPECT_TRUE(scene.controller->liftUnitSettings().empty());
    EXPECT_FALSE(badge->canPulse());

    shown->setVisible(false);
    scene.controller->liftUnitSettings();
    EXPECT_TRUE(badge->canPulse());
    EXPECT_EQ(OrvaneModelController::settingsSources(badge, true).size(), 2u);
}

TEST(OverrideLift, ClipMaskMembersInTheMaskRoleAreNotDrawn)
{
    Scene scene;
    auto clip = scene.controller->clipMasks()->newObject();
    clip->setOverridesChildColours(true);
    clip->setColourOverride(ColorOverride {std::nullopt, Paint::defaultPaint()});
    auto mask = scene.controller->shapes()->newObject();
    mask->setName("Mask");
    mask->setClipMask(clip);
    mask->setClipRole(0);
    mask->setCanPulse(true);
    auto content = scene.controller->shapes()->newObject();
    content->setName("Content");
    content->setClipMask(clip);
    EXPECT_EQ(names(OrvaneModelController::drawnShapes(clip)), std::vector<std::string> {"Content"});
    EXPECT_TRUE(scene.controller->liftUnitSettings().empty());
    EXPECT_FALSE(clip->canPulse());
}

TEST(OverrideLift, GiveWritesTheContainersSettingsIntoItsSources)
{
    Scene scene;
    auto outer = scene.unit("Outer");
    auto inner = scene.unit("Inner", outer);
    auto shape = scene.shape("A", outer, 0);
    auto below = scene.shape("B", inner, 0);
    outer->setCanPulse(true);
    outer->setTags({"t"});
    outer->setKnockout(Knockout {true, Weighted<double>(2.0)});
    OrvaneModelController::giveUnitSettings(outer);
    EXPECT_TRUE(shape->canPulse());
    EXPECT_EQ(shape->tags(), std::vector<std::string> {"t"});
    EXPECT_EQ(shape->knockout(), (Knockout {true, Weighted<double>(2.0)}));
    EXPECT_TRUE(inner->canPulse());
    EXPECT_FALSE(below->canPulse());
}

TEST(OverrideLift, ContainerLoopsAreBoundedAndReportedOnce)
{
    // A damaged version-9 file: two groups that are each other's parent, one of them a colour
    // unit, and a unit nested in itself.
    const std::string colourOverride
        = R"({\"fill\":{\"hierarchical\":{\"primary\":{}},\"monochrome\":\"solid\",\"multicolour\":{\"tint\":{}}}})";
    const std::string data = std::string(R"({"version": 9, "objects": {"GroupModel": [)") + R"({"_id": ")"
        + id("GroupModel", 1) + R"(", "name": "One", "parentGroupID": ")" + id("GroupModel", 2)
        + R"(", "overridesChildColours": true, "colourOverrideJSON": ")" + colourOverride + R"("},)"
        + R"({"_id": ")" + id("GroupModel", 2) + R"(", "name": "Two", "parentGroupID": ")"
        + id("GroupModel", 1) + R"("},)" + R"({"_id": ")" + id("GroupModel", 3)
        + R"(", "name": "Self", "parentGroupID": ")" + id("GroupModel", 3)
        + R"(", "overridesChildColours": true, "colourOverrideJSON": ")" + colourOverride + R"("}],)"
        + R"("ShapeModel": [{"_id": ")" + id("ShapeModel", 1)
        + R"(", "name": "S", "canPulse": true, "parentGroupID": ")" + id("GroupModel", 2) + R"("}]}})";
    auto controller = OrvaneModelController::create();
    const auto messages = controller->read(packageWithData(data), {});
    ASSERT_TRUE(messages.has_value());
    EXPECT_EQ(*messages,
        std::vector<std::string> {
            "Some groups or clipping groups are placed inside themselves; the loop was ignored "
            "when their settings were upgraded."});
    EXPECT_TRUE(controller->liftMetContainerLoop());
    const auto self = controller->groups()->objectWithID(modelID("GroupModel", 3));
    EXPECT_TRUE(OrvaneModelController::drawnShapes(self).empty());
    EXPECT_EQ(names(OrvaneModelController::drawnShapes(
                  controller->groups()->objectWithID(modelID("GroupModel", 1)))),
        std::vector<std::string> {"S"});
}

} // namespace
} // namespace OrvaneCore::PackageTesting
